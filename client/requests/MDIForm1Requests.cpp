// The frame's hooks for the windows of the requests and their decisions. The windows are opened for the logged-in
// user the dashboard holds.
#include "client/shell/MDIForm1.h"

#include "client/shell/Form1.h"
#include "client/requests/Form2.h"
#include "client/requests/Form3.h"
#include "client/requests/Form5.h"
#include "client/requests/Form6.h"
#include "client/requests/Form7.h"
#include "client/requests/Form9.h"

namespace trevo::client {

// "Request for Leave"
MDIForm1::ChildFactory MDIForm1::newForm2()
{
    return [this] { return new Form2(m_forms, m_form1->user()); };
}

// "Request for Correction"
MDIForm1::ChildFactory MDIForm1::newForm3()
{
    return [this] { return new Form3(m_forms, m_form1->user()); };
}

// "Request for Short Leave"
MDIForm1::ChildFactory MDIForm1::newForm5()
{
    return [this] { return new Form5(m_forms, m_form1->user()); };
}

// The decision windows open only for an account that is still an active administrator.

// "Pending Leave Applications"
MDIForm1::ChildFactory MDIForm1::newForm6()
{
    return [this] { return ChildDialog::opened(new Form6(m_forms, m_form1->user())); };
}

// "Pending  Corrections"
MDIForm1::ChildFactory MDIForm1::newForm9()
{
    return [this] { return ChildDialog::opened(new Form9(m_forms, m_form1->user())); };
}

// "Pending Short Leave Applications"
MDIForm1::ChildFactory MDIForm1::newForm7()
{
    return [this] { return ChildDialog::opened(new Form7(m_forms, m_form1->user())); };
}

} // namespace trevo::client
