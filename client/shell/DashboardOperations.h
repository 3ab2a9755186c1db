#pragma once

class Class1;

// The operations of the project clock, the dashboard's sheets and its periodic cycle that the
// login and the attendance day call. They are empty until the main window's menus and the dashboard's panes
// exist; each program window reaches them only through this one object (Forms::operations()).
class DashboardOperations
{
public:
    virtual ~DashboardOperations() = default;

    // The running project task on the dashboard's clock; one left running on an earlier day is closed.
    virtual void Checked(Class1&) {}
    // The month's attendance sheet.
    virtual void DailyAttend(Class1&) {}
    // The dashboard's month calendar is set to the server date just read.
    virtual void setCalendarMonth(Class1&) {}
    // Clocks out the running project task at the server's time.
    virtual void CheckOut(Class1&) {}
    // A tick of the dashboard's timer: every sixth one sends the heartbeat and checks the day, the task and
    // the signed-in count.
    virtual void timerTick(Class1&) {}
};
