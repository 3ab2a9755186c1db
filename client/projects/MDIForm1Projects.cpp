// The frame's hooks for the windows of projects and tasks. Each window checks, as it opens, that the logged-in user
// is still an active administrator; when he is not, nothing opens.
#include "MDIForm1.h"

#include "Form1.h"
#include "Form13.h"
#include "Form16.h"
#include "ProjectWindows.h"
#include "TaskForm.h"

// "Manage Projects"
MDIForm1::ChildFactory MDIForm1::newForm13()
{
    return [this]() -> QWidget* { return ChildDialog::opened(new Form13(m_forms, m_form1->user().empId)); };
}

// "Assign Projects"
MDIForm1::ChildFactory MDIForm1::newForm16()
{
    return [this]() -> QWidget* { return ChildDialog::opened(new Form16(m_forms, m_form1->user().empId)); };
}

// "Tasks"
MDIForm1::ChildFactory MDIForm1::newTaskForm()
{
    return [this]() -> QWidget* { return ChildDialog::opened(new TaskForm(m_forms, m_form1->user())); };
}
