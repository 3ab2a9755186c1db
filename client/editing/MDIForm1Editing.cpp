// The frame's hooks for the windows of the record editors.
#include "client/shell/MDIForm1.h"

#include "client/shell/Form1.h"
#include "client/editing/Form17.h"
#include "client/editing/Form18.h"

namespace trevo::client {

// "Edit User Attendance"
MDIForm1::ChildFactory MDIForm1::newForm17()
{
    return [this]() -> QWidget* { return ChildDialog::opened(new Form17(m_forms, m_form1->user().empId)); };
}

// "Edit User Project Sheet"
MDIForm1::ChildFactory MDIForm1::newForm18()
{
    return [this]() -> QWidget* { return ChildDialog::opened(new Form18(m_forms, m_form1->user().empId)); };
}

} // namespace trevo::client
