#include "ccrpDtp.h"

#include "DateText.h"

#include <QLocale>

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
