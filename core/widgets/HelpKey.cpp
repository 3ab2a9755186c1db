/*
 * Runs a window's help action when F1 is released over any control in it. It does this through an
 * application-wide event filter that the window owns.
 */
#include "core/widgets/HelpKey.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace trevo {

namespace {
// Watches the whole application, since a key release goes to the control that has the focus first.
class HelpKeyWatch : public QObject
{
public:
    HelpKeyWatch(QWidget* window, std::function<void()> action)
        : QObject(window), m_window(window), m_action(std::move(action))
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Only a real, non-repeated F1 release counts, so holding the key down fires the action
        // once; modifiers are not checked.
        if (event->type() != QEvent::KeyRelease || static_cast<QKeyEvent*>(event)->key() != Qt::Key_F1 ||
            static_cast<QKeyEvent*>(event)->isAutoRepeat())
            return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        // Events for other windows pass on untouched. A match returns true, so no later handler
        // sees that release.
        if (!widget || (widget != m_window && !m_window->isAncestorOf(widget)))
            return false;
        m_action();
        return true;
    }

private:
    QWidget* m_window;
    std::function<void()> m_action;
};
} // namespace

void onHelpKey(QWidget* window, std::function<void()> action)
{
    if (window)
        new HelpKeyWatch(window, std::move(action));
}

} // namespace trevo
