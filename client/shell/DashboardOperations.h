#pragma once

class Class1;

// The operations of the project clock that the login and the attendance day call. They are empty until the
// project clock exists; each program window reaches them only through this one object (Forms::operations()).
class DashboardOperations
{
public:
    virtual ~DashboardOperations() = default;

    // The running project task on the dashboard's clock; one left running on an earlier day is closed.
    virtual void Checked(Class1&) {}
    // Clocks out the running project task at the server's time.
    virtual void CheckOut(Class1&) {}
};
