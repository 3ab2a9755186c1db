#include "core/widgets/MonthView.h"

#include "core/widgets/ccrpDtp.h"

#include <QAbstractItemView>
#include <QLocale>
#include <QToolButton>

namespace trevo {

MonthView::MonthView(QWidget* parent) : QCalendarWidget(parent)
{
    setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    setFirstDayOfWeek(Qt::Sunday);
    setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    setDateRange(ccrpDtp::minimumValue().date(), ccrpDtp::maximumValue().date());
    connect(this, &QCalendarWidget::clicked, this, [this](QDate date) {
        if (!m_setting)
            emit DateClick(date);
    });
    connect(this, &QCalendarWidget::currentPageChanged, this, [this](int year, int month) {
        const QDate selected = selectedDate();
        // A page change that follows the selection (a day of the next month clicked, a key) is not a scroll.
        if (m_setting || (selected.year() == year && selected.month() == month))
            return;
        const QDate first(year, month, 1);
        const QDate moved(year, month, std::min(selected.day(), first.daysInMonth()));
        m_setting = true;
        setSelectedDate(moved);
        m_setting = false;
        emit Click();
    });
}

void MonthView::setValue(const QDateTime& value)
{
    if (!value.isValid() || value.date() < minimumDate() || value.date() > maximumDate())
        return;
    m_setting = true;
    setSelectedDate(value.date());
    m_setting = false;
    m_time = value.time();
}

void MonthView::setTitleOnly(bool on)
{
    m_titleOnly = on;
    auto* days = findChild<QAbstractItemView*>();
    if (days)
        days->setVisible(!on);
    // Without the days the keyboard comes to the month's button (Space opens the months), not to the hidden days,
    // where Tab would stop for good.
    auto* month = findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton"));
    if (month) {
        month->setFocusPolicy(on ? Qt::TabFocus : Qt::NoFocus);
        setFocusProxy(on ? static_cast<QWidget*>(month) : days);
    }
    if (QWidget* title = findChild<QWidget*>(QStringLiteral("qt_calendar_navigationbar")))
        setMaximumHeight(on ? title->sizeHint().height() : QWIDGETSIZE_MAX);
}

} // namespace trevo
