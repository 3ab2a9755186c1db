#include "KeyFilter.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <functional>

namespace trevo {

namespace {

class KeyFilter : public QObject
{
public:
    KeyFilter(QObject* box, NameRule rule, std::function<QString()> text)
        : QObject(box), m_rule(rule), m_text(std::move(text))
    {
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto& key = *static_cast<QKeyEvent*>(event);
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
            return refuse(quiet);
        QString current = m_text();
        for (const QChar c : typed) {
            if (!acceptsKey(m_rule, current, c))
                return refuse(quiet);
            current += c;
        }
        return false;
    }

private:
    static bool refuse(bool quiet)
    {
        if (!quiet)
            QApplication::beep();
        return true;
    }

    NameRule m_rule;
    std::function<QString()> m_text;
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

void installKeyFilter(QLineEdit* box, NameRule rule)
{
    if (box)
        box->installEventFilter(new KeyFilter(box, rule, [box] { return box->text(); }));
}

void installKeyFilter(QComboBox* box, NameRule rule)
{
    if (box && box->lineEdit())
        installKeyFilter(box->lineEdit(), rule);
}

void installKeyFilter(QPlainTextEdit* box, NameRule rule)
{
    if (box)
        box->installEventFilter(new KeyFilter(box, rule, [box] { return box->toPlainText(); }));
}

void installProperCase(QLineEdit* box)
{
    if (box)
        box->installEventFilter(new ProperCaseOnLeave(box));
}

} // namespace trevo
