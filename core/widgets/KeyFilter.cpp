#include "KeyFilter.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace trevo {

namespace {

class KeyFilter : public QObject
{
public:
    KeyFilter(QObject* box, NameRule rule, std::function<QString()> text, std::function<void()> accepted)
        : QObject(box), m_rule(rule), m_text(std::move(text)), m_accepted(std::move(accepted))
    {
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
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
        const QString typed = key.text();
        if (typed.isEmpty())
            return false;
        const bool quiet = m_rule == NameRule::FreeText;
        if (!quiet && (key.modifiers() & (Qt::ControlModifier | Qt::MetaModifier)))
            return drop(quiet);
        QString current = m_text();
        for (const QChar c : typed) {
            if (!acceptsKey(m_rule, current, c))
                return drop(quiet);
            current += c;
        }
        return false;
    }

    static bool drop(bool quiet)
    {
        if (!quiet)
            QApplication::beep();
        return true;
    }

    NameRule m_rule;
    std::function<QString()> m_text;
    std::function<void()> m_accepted;
};

class ProperCaseOnLeave : public QObject
{
public:
    explicit ProperCaseOnLeave(QLineEdit* box) : QObject(box), m_box(box) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::FocusOut)
            m_box->setText(properCase(m_box->text()));
        return false;
    }

private:
    QLineEdit* m_box;
};

} // namespace

void installKeyFilter(QLineEdit* box, NameRule rule, std::function<void()> accepted)
{
    if (box)
        box->installEventFilter(new KeyFilter(
            box, rule, [box] { return box->text(); }, std::move(accepted)));
}

void installKeyFilter(QComboBox* box, NameRule rule)
{
    if (box && box->lineEdit())
        installKeyFilter(box->lineEdit(), rule);
}

void installKeyFilter(QPlainTextEdit* box, NameRule rule)
{
    if (box)
        box->installEventFilter(new KeyFilter(box, rule, [box] { return box->toPlainText(); }, {}));
}

void installProperCase(QLineEdit* box)
{
    if (box)
        box->installEventFilter(new ProperCaseOnLeave(box));
}

} // namespace trevo
