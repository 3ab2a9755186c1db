#pragma once

#include "core/DataAccess.h"
#include "core/LoginCheck.h"

#include <QDate>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <memory>

namespace Ui {
class Form1;
}
namespace trevo {
struct ProjectsInProgress;
struct Sheet;
struct TimeRecord;
} // namespace trevo
class QTimer;
class QWindow;

namespace trevo::client {

class Class1;
class Forms;
class FrmTaskPriority;

// The dashboard inside the main window: projects in progress, the Timer pane, the month's attendance sheet and
// the day's project timesheet, and the six-second cycle. It owns the logged-in user: the login hands the user in,
// and every window that needs him asks the dashboard. Its hidden fields show the same values.
class Form1 : public QWidget
{
    Q_OBJECT
public:
    explicit Form1(Forms& forms, QWidget* parent = nullptr);
    ~Form1() override;

    Class1& data();

    void setUser(const trevo::LoggedInUser& user);
    const trevo::LoggedInUser& user() const { return m_user; }

    // Timer1 runs the periodic cycle; only a login starts it.
    void startTimer();
    void stopTimer();
    bool timerActive() const;

    // The month and the day the sheets show; setting them reloads nothing.
    QDate monthViewDate() const;
    QDate dayPickerDate() const;
    void setServerDate(const QDateTime& serverTime); // MonthView2 and DTPicker1
    void setCalendarMonth(const QDateTime& serverTime);
    void setProjectListToolTip(const QString& text);
    // The company's name (`LabCompany`).
    void setCompanyName(const QString& name);

    // The dashboard's lists, refilled from scratch with what `data` reads (the window that asks lends its
    // data-access object); each returns whether its rows could be read (a list that could not be read stays
    // empty). The month's attendance sheet of the month calendar; false also when the server's clock could not be
    // read.
    bool fillAttendanceSheet(Class1& data);
    // The own project-time records of the day picker's day.
    bool fillOwnDaySheet(Class1& data);
    // The projects list, the project combo and the members' log of the day: the user's projects, or every project
    // in progress (administrator).
    bool fillProjects(Class1& data);

    // The Timer pane. The chosen project and task list item (empty when none is chosen).
    QString projectChoice() const;
    QString taskChoice() const;
    void setTaskItems(const QStringList& items); // none chosen afterwards
    void focusProjectChoice();
    // The running record as `data` finds it (one left running on an earlier day is closed) shown on the pane. A
    // failure is told, a deactivated account ends the session; false when the pane could not be brought up to date
    // with the server's clock.
    bool checkRunningRecord(Class1& data);
    // A record closed: the pane back to Clock In, the day picker on the server's day, the lists refilled.
    void clockStopped(Class1& data);
    // The projects and the own day sheet after a record was opened or closed.
    void refillAfterClock(Class1& data);
    // Clock In state (no record running) or Clock Out state (the record shown, Mark Complete, the blinking label).
    void setClockRunning(bool running);
    // Only the clock button ("Clock Out" or "Clock In"); the next check sets the rest of the pane.
    void setClockButton(bool clockOut);
    // Returns the value it is given and flips it: the blinking label's switch.
    bool Text2See(bool& value);

    // Builds the columns of the four lists and stripes them.
    void ListSettings();
    // The periodic cycle's counter goes back to 0.
    void timet();

signals:
    // The windows opened from the dashboard, which the main window opens: the project window of the selected
    // project (a click or double-click on the projects list) and the leave-request window (the label "3." of the
    // Timer pane).
    void projectWindowRequested(const QString& projectName);
    void leaveRequestWindowRequested();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void on_Timer1_timeout();
    void on_DTPicker1_Change();
    void on_MonthView2_DateClick();
    void on_MonthView2_Click();
    void on_ListView1_Click();
    void on_ListView1_DblClick();
    void on_ProComb_activated(int index);
    void on_CmdChecked_clicked();
    void on_CmdComplettask_clicked();
    void on_CmdNew_clicked();
    void on_Timer2_timeout();

private:
    // One cycle: the heartbeat, then while each step succeeds the open-day check, the running task and the
    // signed-in count.
    void cycle();
    bool cycleBlocked() const;
    void clearPreviousUser();
    void sizeColumns();
    void placeProjectsSplitter();
    void showHint(const QString& text);
    void showAttendanceSheet(const trevo::Sheet& sheet);
    void showOwnDaySheet(const trevo::Sheet& sheet);
    void showProjects(const trevo::ProjectsInProgress& projects);
    void setDayPickerDate(const QDateTime& serverTime); // DTPicker1 alone; reloads nothing
    // The running record's project, task, start date and start time.
    void showRunningRecord(const trevo::TimeRecord& record);
    // The Timer pane's acts, told here: the task list of the chosen project, and Clock In.
    void loadTaskItems();
    void clockIn();

    std::unique_ptr<Ui::Form1> m_ui;
    Forms& m_forms;
    trevo::DataObject<Class1> m_data;
    trevo::LoggedInUser m_user;
    QTimer* m_timer;
    QTimer* m_timer2;
    FrmTaskPriority* m_newTask = nullptr; // kept once opened, with its data-access object
    qint16 RefreshTick = 0;
    bool SplitterDrag = false; // one flag for the three splitters
    bool SwitchVal = false;    // the blinking label's switch; kept when Timer2 stops
    bool m_inCycle = false;
    bool m_clockOut = false; // the clock button clocks out
    bool m_columnsSized = false;
    bool m_projectsPlaced = false;
    QPointer<QWindow> m_frameWatched; // the frame's window, whose first showing on the screen lays the panes out
};

} // namespace trevo::client
