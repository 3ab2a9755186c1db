#include "core/widgets/ccrpDtp.h"

#include "core/widgets/DateText.h"
#include "core/widgets/FieldTip.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>

namespace trevo {

ccrpDtp::ccrpDtp(QWidget* parent) : QDateTimeEdit(parent)
{
    // Texts and month names do not follow the workstation's language.
    setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    setCalendarPopup(true);
    setDateTimeRange(minimumValue(), maximumValue());
    setTimeSpec(Qt::LocalTime);
    setFormat(dtpShortDate);
    connect(this, &QDateTimeEdit::dateTimeChanged, this, [this](const QDateTime& value) {
        if (showsTime())
            m_time = value.time();
        // Enter re-reads the text and reports the value again: only a new value is a change.
        if (value == m_reported)
            return;
        m_reported = value;
        if (!m_setting)
            emit Change();
    });
}

QDateTime ccrpDtp::minimumValue()
{
    return QDateTime(QDate(1601, 1, 1), QTime(0, 0));
}

QDateTime ccrpDtp::maximumValue()
{
    return QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59));
}

QDateTime ccrpDtp::Value() const
{
    return showsTime() ? dateTime() : QDateTime(date(), m_time);
}

bool ccrpDtp::setValue(const QDateTime& value)
{
    if (!value.isValid() || value < minimumValue() || value > maximumValue())
        return false;
    dropTyping();
    m_setting = true;
    setDateTime(value);
    m_setting = false;
    m_time = value.time();
    return true;
}

bool ccrpDtp::setValue(const QString& text)
{
    const std::optional<QDateTime> value = trevo::dateTimeFromText(text);
    return value && setValue(*value);
}

void ccrpDtp::setFormat(int format)
{
    m_format = format;
    switch (format) {
    case dtpLongDate:
        setDisplayFormat(QStringLiteral("dddd, MMMM d, yyyy"));
        break;
    case dtpShortDate:
        setDisplayFormat(QStringLiteral("M/d/yyyy"));
        break;
    case dtpTime:
        setDisplayFormat(QStringLiteral("h:mm:ss AP"));
        break;
    default:
        break;
    }
}

std::optional<QDateTime> ccrpDtp::typedValue(const QString& text) const
{
    const QString typed = text.simplified();
    std::optional<QDateTime> value;
    if (showsDate() && showsTime()) {
        value = trevo::dateTimeFromText(typed);
        if (!value) {
            const QDateTime shown = locale().toDateTime(typed, displayFormat());
            if (shown.isValid())
                value = shown;
        }
    } else if (showsDate()) {
        std::optional<QDate> day = trevo::dateFromText(typed);
        // The long date as shown, with or without its weekday, the month's name whole or short.
        for (const QString& format : {displayFormat(), QStringLiteral("MMMM d, yyyy"), QStringLiteral("MMM d, yyyy")}) {
            if (day)
                break;
            const QDate shown = locale().toDate(typed, format);
            if (shown.isValid())
                day = shown;
        }
        if (day)
            value = QDateTime(*day, m_time);
    } else if (const std::optional<QTime> time = trevo::timeOfDayFromText(typed)) {
        value = QDateTime(date(), *time);
    }
    if (!value || *value < minimumValue() || *value > maximumValue())
        return std::nullopt;
    return value;
}

QValidator::State ccrpDtp::validate(QString& input, int& pos) const
{
    // While the user types, the text is his; it is read when he is done.
    if (m_typing)
        return QValidator::Intermediate;
    return QDateTimeEdit::validate(input, pos);
}

bool ccrpDtp::typesFreely(const QKeyEvent* event) const
{
    if (event->matches(QKeySequence::Paste) || event->matches(QKeySequence::Cut))
        return true;
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    switch (event->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
        return true;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
        return m_typing;
    default:
        return !event->text().isEmpty() && event->text().at(0).isPrint();
    }
}

void ccrpDtp::startTyping()
{
    if (m_typing)
        return;
    m_typing = true;
    if (m_tip)
        m_tip->hide(); // told; the user types again
    // The edit's own reading of its parts must not rewrite or move through a text that is half typed.
    lineEdit()->blockSignals(true);
}

void ccrpDtp::dropTyping()
{
    if (!m_typing)
        return;
    m_typing = false;
    QLineEdit* line = lineEdit();
    line->blockSignals(false);
    line->setText(textFromDateTime(dateTime()));
}

bool ccrpDtp::endTyping()
{
    if (!m_typing)
        return true;
    const QString typed = lineEdit()->text();
    const std::optional<QDateTime> value = typedValue(typed);
    dropTyping();
    if (!value) {
        QApplication::beep();
        // The typing often ends because the user left the field: the note must outlast that change of focus.
        if (!m_tip)
            m_tip = new FieldTip(this);
        m_tip->showText(tr("\"%1\" is not a date. Type it as month/day/year, for example %2.")
                            .arg(typed.simplified(), textFromDateTime(dateTime())));
        emit Refused(typed);
        return false;
    }
    // The value changes only when the date does; a shown value typed again only tidies the text.
    setDateTime(showsTime() ? *value : QDateTime(value->date(), dateTime().time()));
    m_time = value->time();
    lineEdit()->setText(textFromDateTime(dateTime()));
    return true;
}

void ccrpDtp::keyPressEvent(QKeyEvent* event)
{
    if (isReadOnly() || !isEnabled()) {
        QDateTimeEdit::keyPressEvent(event);
        return;
    }
    if (typesFreely(event)) {
        startTyping();
        QCoreApplication::sendEvent(lineEdit(), event);
        event->accept();
        return;
    }
    if (m_typing && event->key() == Qt::Key_Escape) {
        dropTyping(); // back to the value held; the window is not closed by it
        event->accept();
        return;
    }
    endTyping();
    QDateTimeEdit::keyPressEvent(event);
}

void ccrpDtp::focusOutEvent(QFocusEvent* event)
{
    endTyping();
    QDateTimeEdit::focusOutEvent(event);
}

void ccrpDtp::mousePressEvent(QMouseEvent* event)
{
    endTyping();
    QDateTimeEdit::mousePressEvent(event);
}

void ccrpDtp::wheelEvent(QWheelEvent* event)
{
    endTyping();
    QDateTimeEdit::wheelEvent(event);
}

bool ccrpDtp::focusNextPrevChild(bool next)
{
    // Tab leaves the picker, as it leaves every other field; the arrow keys move between the parts.
    endTyping();
    return QWidget::focusNextPrevChild(next);
}

} // namespace trevo
