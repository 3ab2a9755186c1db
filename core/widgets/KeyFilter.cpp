#include "core/widgets/KeyFilter.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>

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

// What stays of a box's text when a key is typed: the selection gives way to it.
QString keptByTyping(const QLineEdit* box)
{
    QString text = box->text();
    if (box->hasSelectedText())
        text.remove(box->selectionStart(), box->selectedText().size());
    return text;
}

QString keptByTyping(const QPlainTextEdit* box)
{
    QString text = box->toPlainText();
    const QTextCursor cursor = box->textCursor();
    if (cursor.hasSelection())
        text.remove(cursor.selectionStart(), cursor.selectionEnd() - cursor.selectionStart());
    return text;
}

// A change of a box's text held to the rule as if its new letters had been typed one by one.
struct Held
{
    QString text;
    qsizetype cursor = 0; // after the last letter kept
    bool dropped = false;
};

Held holdArrival(const QString& before, const QString& now, const Accepts& accepts)
{
    // What came in is what the two texts do not share at their start and end.
    const qsizetype shorter = std::min(before.size(), now.size());
    qsizetype head = 0;
    while (head < shorter && before.at(head) == now.at(head))
        ++head;
    qsizetype tail = 0;
    while (tail < shorter - head && before.at(before.size() - 1 - tail) == now.at(now.size() - 1 - tail))
        ++tail;
    const QString start = now.left(head);
    const QString end = now.right(tail);
    QString current = start + end;
    QString kept;
    bool dropped = false;
    for (const QChar c : QStringView(now).mid(head, now.size() - head - tail)) {
        if (accepts(current, c)) {
            kept += c;
            current += c;
        } else {
            dropped = true;
        }
    }
    return {start + kept + end, head + kept.size(), dropped};
}

// Holds to the rule whatever else brings text into a line box: a paste by Shift+Insert, the context menu or the
// middle button, a drop, an input method. Each such change is a user's edit (textEdited) and is corrected at once,
// before anything can act on it; the box then stays silent until the edit's own handling is over, so that no one
// hears of the refused text after the corrected one.
class ArrivalGuard : public QObject
{
public:
    ArrivalGuard(QLineEdit* box, Accepts accepts, bool beep)
        : QObject(box), m_box(box), m_accepts(std::move(accepts)), m_beep(beep), m_last(box->text())
    {
        connect(box, &QLineEdit::textEdited, this, [this](const QString& now) { edited(now); });
        // The box's own text: the argument of a report that comes late may be the refused one.
        connect(box, &QLineEdit::textChanged, this, [this] { m_last = m_box->text(); });
        box->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent*) override
    {
        speak(); // the edit's handling is over once the box has anything new to do
        return false;
    }

private:
    void edited(const QString& now)
    {
        const Held held = holdArrival(m_last, now, m_accepts);
        if (!held.dropped)
            return;
        if (m_beep)
            QApplication::beep();
        m_box->setText(held.text);
        m_box->setCursorPosition(static_cast<int>(held.cursor));
        if (!m_silent) {
            m_silent = true;
            m_wasBlocked = m_box->blockSignals(true);
            QMetaObject::invokeMethod(
                this, [this] { speak(); }, Qt::QueuedConnection);
        }
    }

    void speak()
    {
        if (!m_silent)
            return;
        m_silent = false;
        m_box->blockSignals(m_wasBlocked);
    }

    QLineEdit* m_box;
    Accepts m_accepts;
    bool m_beep;
    QString m_last;
    bool m_silent = false;
    bool m_wasBlocked = false;
};

// A multi-line box's text after every change: the letters the user brought in (typed, pasted, dropped) held to the
// rule, then at most `length` letters (no limit when negative). Text the program sets is not held to the rule; it
// empties the box's undo history, which an edit of the user's never does. The cursor stays where the text changed.
void holdText(QPlainTextEdit* box, Accepts accepts, bool beep, int length)
{
    auto last = std::make_shared<QString>(box->toPlainText());
    QObject::connect(box, &QPlainTextEdit::textChanged, box, [box, accepts = std::move(accepts), beep, length, last] {
        const QString text = box->toPlainText();
        Held held{text, box->textCursor().position(), false};
        if (box->document()->isUndoAvailable())
            held = holdArrival(*last, text, accepts);
        if (held.dropped && beep)
            QApplication::beep();
        if (length >= 0 && held.text.size() > length) {
            held.text.truncate(length);
            held.cursor = std::min(held.cursor, held.text.size());
        }
        *last = held.text;
        if (held.text == text)
            return;
        box->setPlainText(held.text);
        QTextCursor cursor = box->textCursor();
        cursor.setPosition(static_cast<int>(held.cursor));
        box->setTextCursor(cursor);
    });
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
    if (!box)
        return;
    new ArrivalGuard(box, accepts, beep);
    new KeyFilter(box, [box] { return keptByTyping(box); }, {std::move(accepts), beep, false, {}});
}

void installKeyFilter(QLineEdit* box, NameRule rule, std::function<void()> accepted)
{
    if (!box)
        return;
    KeyFilter::Rule filter = nameRule(rule);
    filter.accepted = std::move(accepted);
    new ArrivalGuard(box, filter.accepts, filter.beep);
    new KeyFilter(
        box, [box] { return keptByTyping(box); }, std::move(filter));
}

void installKeyFilter(QComboBox* box, NameRule rule)
{
    if (box && box->lineEdit())
        installKeyFilter(box->lineEdit(), rule);
}

void installKeyFilter(QPlainTextEdit* box, NameRule rule)
{
    if (!box)
        return;
    KeyFilter::Rule filter = nameRule(rule);
    holdText(box, filter.accepts, filter.beep, -1);
    new KeyFilter(
        box, [box] { return keptByTyping(box); }, std::move(filter));
}

void installProperCase(QLineEdit* box)
{
    if (box)
        box->installEventFilter(new ProperCaseOnLeave(box));
}

void limitLength(QPlainTextEdit* box, int length, bool dropApostrophe)
{
    holdText(
        box, [dropApostrophe](const QString&, QChar c) { return !dropApostrophe || c != QLatin1Char('\''); }, false,
        length);
}

} // namespace trevo
