/*
 * A report dialog that registers four attendance report kinds, fills a user list and, on View,
 * picks one kind from two choices (all users or one, summary or detail) and runs it with a list of
 * parameter fields. The administrator flag, read once at load, decides what the list holds and
 * whether the selected row counts; for anyone else the signed-in user's own login is used. The
 * period defaults to yesterday through today.
 */
#include "client/reports/FrmAttendanceRpt.h"
#include "ui_FrmAttendanceRpt.h"

#include "client/shell/Class1.h"

#include "core/widgets/CommonRoutines.h"
#include "core/widgets/CrystalReport.h"
#include "core/Database.h"
#include "core/widgets/ListView.h"
#include "core/Permission.h"
#include "core/TimeText.h"

#include <QApplication>
#include <QStyle>

namespace trevo::client {

namespace {
// The tag of the all-users row: it is known by this, never by its texts ("All Users" is also a login name).
constexpr int kAllUsers = -1;

// One report: the name of its report control, its template file and its window title; the four
// constants below are the kinds the dialog registers.
struct AttendanceKind
{
    const char* control;
    const char* file;
    const char* title;
};
const AttendanceKind kAllSummary{"WorkSumrpt", "AllUseSummaryWorkSum.rpt", "Attendance and Work Summary"};
const AttendanceKind kAllDetail{"WorkDetailRpt", "AllUserDetailWorkSum.rpt", "Detailed Attendance and Work Report"};
const AttendanceKind kOneSummary{"SUattendanceSumRpt", "SingleUserSummaryAttendance.rpt",
                                 "Attendance and Work Summary"};
const AttendanceKind kOneDetail{"SuAttendanceRpt", "SingleUserAttendance.rpt", "Detailed Attendance and Work Report"};
} // namespace

FrmAttendanceRpt::FrmAttendanceRpt(Forms& forms, const trevo::LoggedInUser& user, QWidget* parent)
    : ReportDialog(forms, user, parent), m_ui(std::make_unique<Ui::FrmAttendanceRpt>())
{
    m_ui->setupUi(this);
    for (const AttendanceKind& kind : {kAllSummary, kAllDetail, kOneSummary, kOneDetail})
        addReport(QLatin1String(kind.control), QLatin1String(kind.file), QLatin1String(kind.title));
    setUpDialog([this] { on_CmdHelp_clicked(); });
    Form_Load();
}

FrmAttendanceRpt::~FrmAttendanceRpt() = default;

void FrmAttendanceRpt::Form_Load()
{
    ListView* list = m_ui->ListView1;
    // The columns take shares of the list's width: a list 290 wide gives about 100 for the ID and
    // about 161 for the name.
    const int width = qRound(double(list->Width()));
    list->ColumnHeaders().Add(QStringLiteral("User ID"), width / 2.9);
    list->ColumnHeaders().Add(QStringLiteral("Login Name"), width / 1.8);
    list->setView(ListView::lvwReport);
    FormatListView(list);
    QStyle* style = QApplication::style();
    list->setSmallIcons(
        ImageList{style->standardIcon(QStyle::SP_DirHomeIcon), style->standardIcon(QStyle::SP_FileIcon)});
    list->setHeaderSort(true);

    // The role as stored now, for an administrator who logged in as one.
    m_administrator = trevo::isActiveAdministrator(data().connection(), user());
    if (m_administrator) {
        ListItem* all = list->ListItems().Add(QStringLiteral("0"), 0, 1);
        all->setSubItems(1, QStringLiteral("All Users"));
        all->setTag(kAllUsers);
        // The user rows come after the all-users row, which therefore stays the first row.
        LoadLoginName();
    } else {
        ListItem* own = list->ListItems().Add(QString::number(user().empId), 0, 2);
        own->setSubItems(1, user().loginName);
        own->setTag(user().empId);
    }

    // The client's local date, not the server's.
    const QDate today = QDate::currentDate();
    m_ui->DTPicker1->setValue(today.addDays(-1));
    m_ui->DTPicker2->setValue(today);
    // A preselected row lets View run at once; the check guards an empty list.
    if (ListItem* first = list->ListItems().Item(1))
        first->setSelected(true);
}

void FrmAttendanceRpt::LoadLoginName()
{
    appendUsers(m_ui->ListView1, 2);
}

void FrmAttendanceRpt::on_CmdView_clicked()
{
    const QDate start = m_ui->DTPicker1->Value().date();
    const QDate end = m_ui->DTPicker2->Value().date();
    // Equal dates are refused too: a period from the 5th to the 5th fails start < end.
    if (!(start < end)) {
        reportdialog::tell(QStringLiteral("Start date must be less than end date."), this);
        return;
    }
    const ListItem* row = m_ui->ListView1->SelectedItem();
    if (!row) {
        reportdialog::tell(QStringLiteral("Please select a user"), this);
        return;
    }
    // A non-administrator's row never counts as all users, whatever its tag.
    const bool allUsers = m_administrator && row->Tag().toInt() == kAllUsers;
    // Anyone but an administrator reports on himself, whatever the list holds.
    const QString login = m_administrator ? row->SubItems(1) : user().loginName;
    const bool detailed = m_ui->OptDetail->isChecked();
    const AttendanceKind& kind =
        allUsers ? (detailed ? kAllDetail : kAllSummary) : (detailed ? kOneDetail : kOneSummary);

    // Each field reads "name; value;flag". The all-users templates take no user name, so for them
    // only the period is passed.
    QStringList fields;
    if (!allUsers)
        fields << QStringLiteral("name; ") + login + QStringLiteral(";True");
    fields << QStringLiteral("StartDate; ") + trevo::dateText(start) + QStringLiteral(";True")
           << QStringLiteral("EndDate; ") + trevo::dateText(end) + QStringLiteral(";true");
    // control() finds the report control registered under kind.control in the constructor; the
    // connection string is built from the data object's current connection.
    reportdialog::run(*control(QLatin1String(kind.control)), trevo::connectionString(data().connection()),
                      QLatin1String(kind.file), fields);
}

void FrmAttendanceRpt::on_CmdCancel_clicked()
{
    reject();
}

void FrmAttendanceRpt::on_CmdHelp_clicked()
{
    reportdialog::showReportsHelp(user());
}

} // namespace trevo::client
