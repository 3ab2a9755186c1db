/*
 * The user information report dialog. The user picks a status in List1, and View runs the AllUser
 * report with that status as parameter 1. Administrator rights are checked against the database
 * twice: in exec before the dialog opens, and again before each run. So rights withdrawn while the
 * dialog is open stop the report. A toolbar that is never shown maps its button indices to the
 * same runs, to cancel and to help.
 */
#include "client/reports/frmAllinfoRpt.h"
#include "ui_frmAllinfoRpt.h"

#include "client/shell/Class1.h"

#include "core/widgets/CommonRoutines.h"
#include "core/widgets/CrystalReport.h"
#include "core/Database.h"
#include "core/Permission.h"

#include "core/widgets/IndexedToolBar.h"

namespace trevo::client {

namespace {
const QString kOnlyAdministrators = QStringLiteral("Only an administrator can view the user information report.");
}

frmAllinfoRpt::frmAllinfoRpt(Forms& forms, const trevo::LoggedInUser& user, QWidget* parent)
    : ReportDialog(forms, user, parent), m_ui(std::make_unique<Ui::frmAllinfoRpt>())
{
    m_ui->setupUi(this);
    // m_report keeps this control. runReport names the same template file again when it runs the
    // report.
    m_report = addReport(QStringLiteral("Allinforpt"), QStringLiteral("AllUser.rpt"),
                         QStringLiteral("User Information Report"));

    // Its buttons are never seen: the toolbar lies outside the window.
    m_toolbar = new IndexedToolBar(this);
    m_toolbar->setObjectName(QStringLiteral("asxToolbar1"));
    m_toolbar->addButton(QStringLiteral("Print"), QStringLiteral("Print"), QIcon(), QStringLiteral("  Print   "));
    m_toolbar->addButton(QStringLiteral("Preview"), QStringLiteral("Print Preview"), QIcon(),
                         QStringLiteral("Preview "));
    m_toolbar->addButton(QStringLiteral("Cancel"), QStringLiteral("Cancel"), QIcon(), QStringLiteral("&Cancel"));
    m_toolbar->addButton(QStringLiteral("Help"), QStringLiteral("help"), QIcon(), QStringLiteral("&Help "));
    m_toolbar->setButtonVisible(1, false);
    connect(m_toolbar, &IndexedToolBar::buttonClick, this, [this](int index) { asxToolbar1_ButtonClick(index); });
    m_toolbar->hide();

    setUpDialog([this] { on_CmdHelp_clicked(); });
    // Row 0 is made current, so a status is chosen from the start.
    m_ui->List1->setCurrentRow(0);
}

frmAllinfoRpt::~frmAllinfoRpt() = default;

bool frmAllinfoRpt::allowed()
{
    // Asked of the database on each call, not taken from the user's state at login.
    if (trevo::isActiveAdministrator(data().connection(), user()))
        return true;
    reportdialog::tell(kOnlyAdministrators, this);
    return false;
}

int frmAllinfoRpt::exec()
{
    // A refused account gets the message and the dialog is never shown; the result is Rejected.
    if (!allowed())
        return QDialog::Rejected;
    return QDialog::exec();
}

void frmAllinfoRpt::runReport(int destination)
{
    const QListWidgetItem* item = m_ui->List1->currentItem();
    // A current row that is not selected counts as no choice.
    const QString status = item && item->isSelected() ? item->text() : QString();
    if (status.isEmpty()) {
        reportdialog::tell(QStringLiteral("Please select status of users"), this);
        return;
    }
    // Checked after the status, so an empty choice is reported without a database query.
    if (!allowed())
        return;
    // Example: the status Active gives the field "status ;Active ;true", set as parameter 1.
    reportdialog::run(*m_report, trevo::connectionString(data().connection()), QStringLiteral("AllUser.rpt"),
                      {QStringLiteral("status ;") + status + QStringLiteral(" ;true")}, destination, 1);
}

void frmAllinfoRpt::asxToolbar1_ButtonClick(int index)
{
    switch (index) {
    // Index 1 runs with destination 1. Index 2 runs with destination 0, the one View uses.
    case 1:
        runReport(1);
        break;
    case 2:
        runReport(0);
        break;
    case 3:
        reject();
        break;
    case 4:
        ShowHelpTopic(trevo::helpFilePath(QStringLiteral("trevo help.chm")), QStringLiteral("Reports Management.htm"));
        break;
    default:
        break;
    }
}

void frmAllinfoRpt::on_CmdView_clicked()
{
    runReport(0);
}

void frmAllinfoRpt::on_CmdCancel_clicked()
{
    reject();
}

void frmAllinfoRpt::on_CmdHelp_clicked()
{
    ShowHelpTopic(trevo::helpFilePath(), QStringLiteral("6-6Reports-Administration.htm"));
}

} // namespace trevo::client
