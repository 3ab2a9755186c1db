// The frame's hooks for the windows of the requests and their decisions. A hook that returns an empty factory leaves
// its command (menu item and toolbar button) disabled; the window's own work fills it in, for instance `return [this] {
// return new Form2(m_forms); };`.
#include "MDIForm1.h"

// "Request for Leave"
MDIForm1::ChildFactory MDIForm1::newForm2()
{
    return {};
}

// "Request for Correction"
MDIForm1::ChildFactory MDIForm1::newForm3()
{
    return {};
}

// "Request for Short Leave"
MDIForm1::ChildFactory MDIForm1::newForm5()
{
    return {};
}

// "Pending Leave Applications"
MDIForm1::ChildFactory MDIForm1::newForm6()
{
    return {};
}

// "Pending  Corrections"
MDIForm1::ChildFactory MDIForm1::newForm9()
{
    return {};
}

// "Pending Short Leave Applications"
MDIForm1::ChildFactory MDIForm1::newForm7()
{
    return {};
}
