// The windows of the leave records and the reports (the report dialogs are shown modal). The records windows open
// only for an account that is still an active administrator.
#include "client/Features.h"

#include "client/reports/FrmAttendanceRpt.h"
#include "client/reports/FrmProjectRpt.h"
#include "client/reports/frmAllinfoRpt.h"
#include "client/reports/frmLeaveRecords.h"
#include "client/reports/frmShortLeaveRecords.h"
#include "client/shell/MDIForm1.h"

namespace trevo::client {

void registerReportCommands(MDIForm1& frame)
{
    // "Leave Applications", "Short Leave Applications"
    frame.addWindow(QStringLiteral("frmLeaveRecords"),
                    [&frame] { return ChildDialog::opened(new frmLeaveRecords(frame.forms(), frame.user())); });
    frame.addWindow(QStringLiteral("frmShortLeaveRecords"),
                    [&frame] { return ChildDialog::opened(new frmShortLeaveRecords(frame.forms(), frame.user())); });
    frame.addWindowCommand("mnuLeaveApplication", "", QStringLiteral("frmLeaveRecords"));
    frame.addWindowCommand("mnuShortLeaveApplications", "", QStringLiteral("frmShortLeaveRecords"));

    // "User Information Report", "Attendance and Work Summary", "Project Report"
    frame.addDialogCommand("mnualluserReport", "",
                           [&frame] { return new frmAllinfoRpt(frame.forms(), frame.user(), &frame); });
    frame.addDialogCommand("mnuAttendanceReport", "AttendanceReport",
                           [&frame] { return new FrmAttendanceRpt(frame.forms(), frame.user(), &frame); });
    frame.addDialogCommand("mnuProjectReport", "ProjectReport",
                           [&frame] { return new FrmProjectRpt(frame.forms(), frame.user(), &frame); });
}

} // namespace trevo::client
