// The frame's hooks for the windows of projects and tasks. Each window checks, as it opens, that the logged-in user
// is still an active administrator; when he is not, nothing opens.
#include "client/shell/MDIForm1.h"

#include "client/shell/Form1.h"
#include "client/projects/Form13.h"
#include "client/projects/Form16.h"
#include "client/projects/ProjectWindows.h"
#include "client/projects/TaskForm.h"

namespace trevo::client {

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

} // namespace trevo::client
