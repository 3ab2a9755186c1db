// The frame's hooks for the windows of the record editors.
#include "MDIForm1.h"

#include "Form1.h"
#include "Form17.h"
#include "Form18.h"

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
