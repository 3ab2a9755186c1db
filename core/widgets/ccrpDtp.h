#pragma once

#include <QDateTimeEdit>

// The date picker of the windows: a date-and-time value from 1/1/1601 to 12/31/9999 with a calendar pop-up. It
// keeps the time of day of a value set with one, also while it shows only the date.
class ccrpDtp : public QDateTimeEdit
{
    Q_OBJECT
    Q_PROPERTY(QDateTime Value READ Value WRITE setValue)
    Q_PROPERTY(int Format READ Format WRITE setFormat)

public:
    enum FormatKind { dtpLongDate = 0, dtpShortDate = 1, dtpTime = 2, dtpCustom = 3 };

    explicit ccrpDtp(QWidget* parent = nullptr);

    static QDateTime minimumValue();
    static QDateTime maximumValue();

    QDateTime Value() const;
    // A value outside the range, or not a valid date, is refused: false, and the picker keeps its value.
    bool setValue(const QDateTime& value);
    bool setValue(const QDate& date) { return setValue(QDateTime(date, QTime(0, 0))); }
    // From a date text: "11/26/2003", "11/26/2003 9:30:00 AM", "2003-11-26" or "2003-11-26 21:30:00".
    bool setValue(const QString& text);

    // Long date "Wednesday, November 26, 2003", short date "11/26/2003", time "9:30:00 AM", or the display
    // format set with setDisplayFormat.
    int Format() const { return m_format; }
    void setFormat(int format);

signals:
    // The user changed the value (typing, the arrows or the calendar); setValue does not raise it.
    void Change();

private:
    bool showsTime() const { return displayedSections() & QDateTimeEdit::TimeSections_Mask; }

    int m_format = dtpShortDate;
    // The time of day of the value; the edit itself drops it while it shows the date alone.
    QTime m_time = QTime(0, 0);
    bool m_setting = false;
};
