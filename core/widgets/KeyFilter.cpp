#include "KeyFilter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

class KeyFilter : public QObject
{
public:
    KeyFilter(QLineEdit* box, std::function<bool(const QString&, QChar)> accepts, bool beep)
        : QObject(box), m_box(box), m_accepts(std::move(accepts)), m_beep(beep)
    {
        box->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_box || event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        // Keys that type nothing (Backspace, arrows, Enter, shortcuts) pass.
        if (key->text().isEmpty() || !key->text().at(0).isPrint())
            return false;
        for (const QChar c : key->text()) {
            if (!m_accepts(m_box->text(), c)) {
                if (m_beep)
                    QApplication::beep();
                return true;
            }
        }
        return false;
    }

private:
    QLineEdit* m_box;
    std::function<bool(const QString&, QChar)> m_accepts;
    bool m_beep;
};

} // namespace

namespace trevo {

void installKeyFilter(QLineEdit* box, std::function<bool(const QString& text, QChar key)> accepts, bool beep)
{
    new KeyFilter(box, std::move(accepts), beep);
}

} // namespace trevo
