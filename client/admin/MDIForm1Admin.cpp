// The frame's hooks for the windows of user and company administration. A hook that returns an empty factory leaves its
// command (menu item and toolbar button) disabled; the window's own work fills it in, for instance
// `return [this] { return new Form2(m_forms); };`.
#include "MDIForm1.h"

// "User Management"
MDIForm1::ChildFactory MDIForm1::newForm10()
{
    return {};
}

// "Edit User Information"
MDIForm1::ChildFactory MDIForm1::newForm15()
{
    return {};
}

// the company name (its Setup item is never shown)
MDIForm1::ChildFactory MDIForm1::newForm12()
{
    return {};
}
