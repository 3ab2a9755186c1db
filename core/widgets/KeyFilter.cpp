#include "core/widgets/KeyFilter.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>

#include <algorithm>

namespace {

using Accepts = std::function<bool(const QString&, QChar)>;

class KeyFilter : public QObject
{
public:
    struct Rule
    {
        Accepts accepts;
        bool beep = true;
        bool refuseControl = false; // Ctrl keys and the control characters they type
        std::function<void()> accepted;
    };

    KeyFilter(QWidget* box, std::function<QString()> text, Rule rule)
        : QObject(box), m_box(box), m_text(std::move(text)), m_rule(std::move(rule))
    {
        box->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_box || event->type() != QEvent::KeyPress)
            return false;
        const bool refused = refuse(*static_cast<QKeyEvent*>(event));
        if (!refused && m_rule.accepted)
            m_rule.accepted();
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
        const bool control = !typed.at(0).isPrint() || (key.modifiers() & (Qt::ControlModifier | Qt::MetaModifier));
        if (control)
            return m_rule.refuseControl && drop();
        QString current = m_text();
        for (const QChar c : typed) {
            if (!m_rule.accepts(current, c))
                return drop();
            current += c;
        }
        return false;
    }

    bool drop() const
    {
        if (m_rule.beep)
            QApplication::beep();
        return true;
    }

    QWidget* m_box;
    std::function<QString()> m_text;
    Rule m_rule;
};

KeyFilter::Rule nameRule(trevo::NameRule rule)
{
    const bool name = rule != trevo::NameRule::FreeText;
    return {[rule](const QString& text, QChar c) { return trevo::acceptsKey(rule, text, c); }, name, name, {}};
}

class ProperCaseOnLeave : public QObject
{
public:
    explicit ProperCaseOnLeave(QLineEdit* box) : QObject(box), m_box(box) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::FocusOut)
            m_box->setText(trevo::properCase(m_box->text()));
        return false;
    }

private:
    QLineEdit* m_box;
};

} // namespace

namespace trevo {

void installKeyFilter(QLineEdit* box, std::function<bool(const QString& text, QChar key)> accepts, bool beep)
{
    if (box)
        new KeyFilter(box, [box] { return box->text(); }, {std::move(accepts), beep, false, {}});
}

void installKeyFilter(QLineEdit* box, NameRule rule, std::function<void()> accepted)
{
    if (!box)
        return;
    KeyFilter::Rule filter = nameRule(rule);
    filter.accepted = std::move(accepted);
    new KeyFilter(
        box, [box] { return box->text(); }, std::move(filter));
}

void installKeyFilter(QComboBox* box, NameRule rule)
{
    if (box && box->lineEdit())
        installKeyFilter(box->lineEdit(), rule);
}

void installKeyFilter(QPlainTextEdit* box, NameRule rule)
{
    if (box)
        new KeyFilter(
            box, [box] { return box->toPlainText(); }, nameRule(rule));
}

void installProperCase(QLineEdit* box)
{
    if (box)
        box->installEventFilter(new ProperCaseOnLeave(box));
}

void limitLength(QPlainTextEdit* box, int length, bool dropApostrophe)
{
    // The text is looked at after each change, so that pasted text is held to the rule too.
    QObject::connect(box, &QPlainTextEdit::textChanged, box, [box, length, dropApostrophe] {
        const QString text = box->toPlainText();
        QString kept = text;
        if (dropApostrophe)
            kept.remove(QLatin1Char('\''));
        kept.truncate(length);
        if (kept == text)
            return;
        QTextCursor cursor = box->textCursor();
        const int position =
            std::min(cursor.position() - int(text.size() - kept.size()), static_cast<int>(kept.size()));
        box->setPlainText(kept);
        cursor = box->textCursor();
        cursor.setPosition(std::max(position, 0));
        box->setTextCursor(cursor);
    });
}

} // namespace trevo
