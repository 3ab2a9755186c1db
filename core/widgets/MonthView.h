#pragma once

#include <QCalendarWidget>
#include <QDateTime>

namespace trevo {

// The month calendar of the windows. Its Value is a date that keeps the time of day it was set with. The scroll
// arrows move the value into the month they show. With titleOnly it shows just the month, the year and the arrows.
class MonthView : public QCalendarWidget
{
    Q_OBJECT
    Q_PROPERTY(QDateTime Value READ Value WRITE setValue)
    Q_PROPERTY(bool titleOnly READ titleOnly WRITE setTitleOnly)

public:
    explicit MonthView(QWidget* parent = nullptr);

    QDateTime Value() const { return QDateTime(selectedDate(), m_time); }
    void setValue(const QDateTime& value);
    void setValue(const QDate& date) { setValue(QDateTime(date, QTime(0, 0))); }
    int Month() const { return selectedDate().month(); }
    int Year() const { return selectedDate().year(); }

    bool titleOnly() const { return m_titleOnly; }
    void setTitleOnly(bool on);

signals:
    // The user clicked a day.
    void DateClick(const QDate& date);
    // The user changed the month (arrows, month menu, year); the value has moved into that month.
    void Click();

private:
    QTime m_time = QTime(0, 0);
    bool m_setting = false;
    bool m_titleOnly = false;
};

} // namespace trevo
