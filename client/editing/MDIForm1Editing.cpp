// The frame's hooks for the windows of the record editors. A hook that returns an empty factory leaves its
// command (menu item and toolbar button) disabled; the window's own work fills it in, for instance
// `return [this] { return new Form2(m_forms); };`.
#include "MDIForm1.h"

// "Edit User Attendance"
MDIForm1::ChildFactory MDIForm1::newForm17()
{
    return {};
}

// "Edit User Project Sheet"
MDIForm1::ChildFactory MDIForm1::newForm18()
{
    return {};
}
