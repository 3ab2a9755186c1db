#include "LoginNameFilter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

namespace trevo {

namespace {
bool allowedInLoginName(QChar c)
{
    return c == QLatin1Char(' ') || (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
           (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
}

class LoginNameFilter : public QObject
{
public:
    LoginNameFilter(QLineEdit* box, std::function<void()> accepted)
        : QObject(box), m_box(box), m_accepted(std::move(accepted))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_box || event->type() != QEvent::KeyPress)
            return false;
        const bool refused = refuse(*static_cast<QKeyEvent*>(event));
        if (!refused && m_accepted)
            m_accepted();
        return refused;
    }

private:
    bool refuse(const QKeyEvent& key) const
    {
        switch (key.key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Escape:
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Backspace:
        case Qt::Key_Delete:
            return false;
        default:
            break;
        }
        const QString text = key.text();
        if (text.isEmpty())
            return false;
        // A control key (Ctrl+V and the like) types a control character, which is refused as well.
        if (key.modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) {
            QApplication::beep();
            return true;
        }
        if (m_box->text().isEmpty() && text == QLatin1String(" ")) {
            QApplication::beep();
            m_box->clear();
            return true;
        }
        for (const QChar c : text) {
            if (!allowedInLoginName(c)) {
                QApplication::beep();
                return true;
            }
        }
        return false;
    }

    QLineEdit* m_box;
    std::function<void()> m_accepted;
};
} // namespace

void installLoginNameFilter(QLineEdit* box, std::function<void()> accepted)
{
    if (box)
        box->installEventFilter(new LoginNameFilter(box, std::move(accepted)));
}

} // namespace trevo
