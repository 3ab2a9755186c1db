#pragma once

#include <QDateTimeEdit>

#include <optional>

namespace trevo {

class FieldTip;

// The date picker of the windows: a date-and-time value from 1/1/1601 to 12/31/9999 with a calendar pop-up. It
// keeps the time of day of a value set with one, also while it shows only the date.
//
// What the user types is read as a whole when the typing ends (Enter, Tab, leaving the field, the arrows or the
// pop-up): a typed date is the date the picker holds, with or without leading zeros; text that is no date is
// refused with a beep and a note over the field that stays after the focus has moved on, and the picker keeps its
// value. The arrow keys still step the part under the cursor.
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

    // The value a typed text stands for, keeping the time of day (or the date, for a time picker); nothing when
    // the text is no date (no time) or lies outside the range.
    std::optional<QDateTime> typedValue(const QString& text) const;

signals:
    // The user changed the value (typing, the arrows or the calendar); setValue does not raise it.
    void Change();
    // A typed text was not taken: the picker kept its value.
    void Refused(const QString& text);

protected:
    QValidator::State validate(QString& input, int& pos) const override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    bool showsTime() const { return displayedSections() & QDateTimeEdit::TimeSections_Mask; }
    bool showsDate() const { return displayedSections() & QDateTimeEdit::DateSections_Mask; }
    bool typesFreely(const QKeyEvent* event) const;
    void startTyping();
    // Takes the typed text, or refuses it; true when the picker holds what was typed (or nothing was typed).
    bool endTyping();
    void dropTyping();

    int m_format = dtpShortDate;
    // The time of day of the value; the edit itself drops it while it shows the date alone.
    QTime m_time = QTime(0, 0);
    bool m_setting = false;
    QDateTime m_reported; // the value last reported by the edit
    // The user is typing: the edit holds his text as it stands, read once he is done.
    bool m_typing = false;
    FieldTip* m_tip = nullptr; // why the last typed text was refused
};

} // namespace trevo
