#pragma once

class Class1;

// The operations of the role rules and the project clock that the login and the attendance day call. They are
// empty until the main window's menus and the project clock exist; each program window reaches them only through
// this one object (Forms::operations()).
class DashboardOperations
{
public:
    virtual ~DashboardOperations() = default;

    // Hides the menus that need a signed-in day (Users, Setup, Edit, Pending Requests, Requests, Change Password).
    virtual void menuesSignout(Class1&) {}
    // Menus and toolbar buttons by role, the dashboard's calendars and its projects list and day sheet.
    virtual void menuesTapon(Class1&) {}
    // The role's toolbar and status-bar switches from "Settings.mdb".
    virtual void ToolBars() {}
    // The running project task on the dashboard's clock; one left running on an earlier day is closed.
    virtual void Checked(Class1&) {}
    // Clocks out the running project task at the server's time.
    virtual void CheckOut(Class1&) {}
};
