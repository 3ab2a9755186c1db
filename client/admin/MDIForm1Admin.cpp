// The frame's hooks for the windows of user and company administration.
#include "client/shell/MDIForm1.h"

#include "client/shell/Form1.h"
#include "client/admin/Form10.h"
#include "client/admin/Form12.h"
#include "client/admin/Form15.h"

namespace trevo::client {

// "User Management"
MDIForm1::ChildFactory MDIForm1::newForm10()
{
    return [this]() -> QWidget* {
        auto* window = new Form10(m_forms, m_form1->user().empId);
        connect(window, &Form10::hint, this, &MDIForm1::showHint);
        return ChildDialog::opened(window);
    };
}

// "Edit User Information"
MDIForm1::ChildFactory MDIForm1::newForm15()
{
    return [this]() -> QWidget* { return ChildDialog::opened(new Form15(m_forms, m_form1->user().empId)); };
}

// the company name (its Setup item is never shown)
MDIForm1::ChildFactory MDIForm1::newForm12()
{
    return [this]() -> QWidget* {
        auto* window = new Form12(m_forms, m_form1->user().empId);
        connect(window, &Form12::hint, this, &MDIForm1::showHint);
        connect(window, &Form12::companyNameSaved, m_form1, &Form1::setCompanyName);
        return ChildDialog::opened(window);
    };
}

} // namespace trevo::client
