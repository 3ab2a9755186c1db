// The frame's hooks for the windows of the leave records and the reports (the report dialogs are shown modal). The
// records windows open only for an account that is still an active administrator.
#include "client/shell/MDIForm1.h"

#include "client/shell/Form1.h"
#include "client/reports/FrmAttendanceRpt.h"
#include "client/reports/FrmProjectRpt.h"
#include "client/reports/frmAllinfoRpt.h"
#include "client/reports/frmLeaveRecords.h"
#include "client/reports/frmShortLeaveRecords.h"

namespace trevo::client {

// "Leave Applications"
MDIForm1::ChildFactory MDIForm1::newfrmLeaveRecords()
{
    return [this] { return ChildDialog::opened(new frmLeaveRecords(m_forms, m_form1->user())); };
}

// "Short Leave Applications"
MDIForm1::ChildFactory MDIForm1::newfrmShortLeaveRecords()
{
    return [this] { return ChildDialog::opened(new frmShortLeaveRecords(m_forms, m_form1->user())); };
}

// "User Information Report"
MDIForm1::DialogFactory MDIForm1::newfrmAllinfoRpt()
{
    return [this] { return new frmAllinfoRpt(m_forms, m_form1->user(), this); };
}

// "Attendance and Work Summary"
MDIForm1::DialogFactory MDIForm1::newFrmAttendanceRpt()
{
    return [this] { return new FrmAttendanceRpt(m_forms, m_form1->user(), this); };
}

// "Project Report"
MDIForm1::DialogFactory MDIForm1::newFrmProjectRpt()
{
    return [this] { return new FrmProjectRpt(m_forms, m_form1->user(), this); };
}

} // namespace trevo::client
