// The frame's hooks for the windows of projects and tasks. A hook that returns an empty factory leaves its
// command (menu item and toolbar button) disabled; the window's own work fills it in, for instance
// `return [this] { return new Form2(m_forms); };`.
#include "MDIForm1.h"

// "Manage Projects"
MDIForm1::ChildFactory MDIForm1::newForm13()
{
    return {};
}

// "Assign Projects"
MDIForm1::ChildFactory MDIForm1::newForm16()
{
    return {};
}

// "Tasks"
MDIForm1::ChildFactory MDIForm1::newTaskForm()
{
    return {};
}
