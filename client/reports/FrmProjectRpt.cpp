/*
 * A report dialog offering seven project report kinds, one per option button, which the kinds()
 * table ties to a report control, a template, a title and the parameters that kind needs. Choosing
 * a kind enables only the inputs it uses and reloads or clears the task and user lists; moving to
 * another project reloads the tasks when Single Task is chosen. On View the inputs are checked in
 * turn (project, task, dates, user) and the kind's parameter names become fields in the table's
 * order. Administrators get every project and user, others only their own projects and themselves.
 */
#include "client/reports/FrmProjectRpt.h"
#include "ui_FrmProjectRpt.h"

#include "client/shell/Class1.h"

#include "core/widgets/CommonRoutines.h"
#include "core/widgets/CrystalReport.h"
#include "core/Database.h"
#include "core/widgets/ListView.h"
#include "core/Permission.h"
#include "core/ReportLists.h"
#include "core/TimeText.h"

#include <QButtonGroup>

namespace trevo::client {

namespace {

// The seven kinds, in the order of their option buttons: option, report control, template, title, parameters.
struct ProjectKind
{
    const char* option;
    const char* control;
    const char* file;
    const char* title;
    // The fields on_CmdView_clicked passes, in this order; each known name maps to one input, and
    // a name it does not know adds no field.
    QStringList parameters;
};

// These values are both the option buttons' ids and the rows of kinds(), so this order must match
// the table's; KindCount bounds the loop that registers them.
enum { UserSummary, UserDetail, UserTasks, SingleUser, TaskSummary, TaskDetail, SingleTask, KindCount };

const QList<ProjectKind>& kinds()
{
    // Built on every call but used only to initialise the static table on the first call; later
    // calls return that same table.
    const QStringList period{QStringLiteral("ProjectName"), QStringLiteral("StartDate"), QStringLiteral("EndDate")};
    static const QList<ProjectKind> table{
        {"OptUserSummary", "UserwiseSummaryRpt", "SingleProjectWorkSheet.rpt", "User Summary Of Project", period},
        {"OptUserDetail", "UserwiseDetailRpt", "AllUDetailSingleProjectWorkSheet.rpt", "User-Wise Project Details",
         period},
        {"OptUserwiseTasks", "UserwiseTasksSummaryRpt", "UAllTasksDetailProjectWorkSheet.rpt", "Task Details-User-Wise",
         period},
        {"OptSingleUser",
         "SingleUserRpt",
         "UserProjectTask.rpt",
         "Single User Project Report",
         {QStringLiteral("name"), QStringLiteral("ProjectName")}},
        {"OptTaskSummary", "TaskwiseSummaryRpt", "AllTasksSingleProjectWorkSheet.rpt", "Task Wise Project Summary",
         period},
        {"OptTaskDetail", "TaskwiseDetailRpt", "AllTasksDetailSingleProjectWorkSheet.rpt",
         "Task-Wise Detailed Project Report", period},
        {"OptSingleTask",
         "SingleTaskRpt",
         "SingleTaskDetailProjectWorkSheet.rpt",
         "Single Task-Detailed Project Report",
         {QStringLiteral("ProjectName"), QStringLiteral("Task"), QStringLiteral("StartDate"),
          QStringLiteral("EndDate")}},
    };
    return table;
}

} // namespace

FrmProjectRpt::FrmProjectRpt(Forms& forms, const trevo::LoggedInUser& user, QWidget* parent)
    : ReportDialog(forms, user, parent), m_ui(std::make_unique<Ui::FrmProjectRpt>())
{
    m_ui->setupUi(this);
    m_options = new QButtonGroup(this);
    // The button id equals the table index, so checkedId() indexes kinds() directly.
    for (int kind = 0; kind < KindCount; ++kind) {
        const ProjectKind& k = kinds().at(kind);
        m_options->addButton(findChild<QRadioButton*>(QLatin1String(k.option)), kind);
        addReport(QLatin1String(k.control), QLatin1String(k.file), QLatin1String(k.title));
    }
    // idClicked is emitted on clicks, not on setChecked, so chooseKind runs when a kind is
    // clicked.
    connect(m_options, &QButtonGroup::idClicked, this, &FrmProjectRpt::chooseKind);
    setUpDialog([this] { on_CmdHelp_clicked(); });
    Form_Load();
}

FrmProjectRpt::~FrmProjectRpt() = default;

void FrmProjectRpt::Form_Load()
{
    const QDate today = QDate::currentDate();
    m_ui->DTPicker1->setValue(today.addDays(-1));
    m_ui->DTPicker2->setValue(today);
    // Both start disabled; chooseKind enables them for the kinds that use them.
    m_ui->LtTask->setEnabled(false);
    m_ui->LtVLoginName->setEnabled(false);

    ListView* users = m_ui->LtVLoginName;
    // A list 280 wide gives columns of 100 and 140.
    users->ColumnHeaders().Add(QStringLiteral("User ID"), users->Width() / 2.8);
    users->ColumnHeaders().Add(QStringLiteral("Login Name"), users->Width() / 2.0);
    users->setView(ListView::lvwReport);
    FormatListView(users);

    // The role as stored now: a demoted administrator reports on his own projects only.
    m_administrator = trevo::isActiveAdministrator(data().connection(), user());
    if (m_administrator)
        LoadProjectName();
    else
        LoadUserProject();
}

// Making the first row current gives View and LoadProjectTask a current item; an empty list leaves
// none.
void FrmProjectRpt::fillList(QListWidget* list, const QStringList& names)
{
    list->clear();
    list->addItems(names);
    if (list->count() > 0)
        list->setCurrentRow(0);
}

void FrmProjectRpt::LoadProjectName()
{
    // Refilling LtProject changes its current row, which runs on_LtProject_currentRowChanged and
    // reloads tasks when Single Task is chosen.
    fillList(m_ui->LtProject, trevo::reportProjects(data().connection()));
}

void FrmProjectRpt::LoadUserProject()
{
    fillList(m_ui->LtProject, trevo::reportUserProjects(data().connection(), user().empId));
}

// The tasks follow LtProject's current row; with no project the task list is emptied rather than
// queried.
void FrmProjectRpt::LoadProjectTask()
{
    const QListWidgetItem* project = m_ui->LtProject->currentItem();
    if (!project) {
        m_ui->LtTask->clear();
        return;
    }
    fillList(m_ui->LtTask, trevo::reportProjectTasks(data().connection(), project->text()));
}

void FrmProjectRpt::LoadLoginName()
{
    appendUsers(m_ui->LtVLoginName, 0);
}

int FrmProjectRpt::chosenKind() const
{
    // -1 while no option is checked.
    return m_options->checkedId();
}

void FrmProjectRpt::chooseKind(int kind)
{
    switch (kind) {
    case SingleTask:
        m_ui->DTPicker1->setEnabled(true);
        m_ui->DTPicker2->setEnabled(true);
        m_ui->LtTask->setEnabled(true);
        m_ui->LtVLoginName->setEnabled(false);
        // Switching kind does not move the project row, so its tasks are loaded here.
        LoadProjectTask();
        m_ui->LtVLoginName->ListItems().Clear();
        break;
    case SingleUser:
        m_ui->LtVLoginName->ListItems().Clear();
        if (m_administrator) {
            // The user list was cleared just above, so the users appended here are not listed
            // twice.
            LoadProjectName();
            LoadLoginName();
        } else {
            ListItem* own = m_ui->LtVLoginName->ListItems().Add(QString::number(user().empId));
            own->setSubItems(1, user().loginName);
            own->setTag(user().empId);
            LoadUserProject();
        }
        // The single-user report's parameters are name and ProjectName only, so the date pickers
        // are disabled.
        m_ui->DTPicker1->setEnabled(false);
        m_ui->DTPicker2->setEnabled(false);
        m_ui->LtTask->setEnabled(false);
        m_ui->LtTask->clear();
        m_ui->LtVLoginName->setEnabled(true);
        break;
    // The five remaining kinds use only the project and the period.
    default:
        m_ui->DTPicker1->setEnabled(true);
        m_ui->DTPicker2->setEnabled(true);
        m_ui->LtTask->setEnabled(false);
        m_ui->LtVLoginName->setEnabled(false);
        m_ui->LtTask->clear();
        m_ui->LtVLoginName->ListItems().Clear();
        break;
    }
}

void FrmProjectRpt::on_LtProject_currentRowChanged(int)
{
    // The old project's tasks are always dropped; only Single Task loads the new project's, so
    // every other kind keeps the task list empty.
    m_ui->LtTask->clear();
    if (chosenKind() == SingleTask)
        LoadProjectTask();
}

void FrmProjectRpt::on_CmdView_clicked()
{
    const int kind = chosenKind();
    const QListWidgetItem* project = m_ui->LtProject->currentItem();
    // The checks run project, task, dates, user, so the first missing input is the one the user is
    // told about.
    if (!project || project->text().isEmpty()) {
        reportdialog::tell(QStringLiteral("There is no any project to be added"), this);
        return;
    }
    const QListWidgetItem* task = m_ui->LtTask->currentItem();
    if (kind == SingleTask && (!task || task->text().isEmpty())) {
        reportdialog::tell(
            QStringLiteral("There is no any task of this project. Please select other project which has task"), this);
        return;
    }
    const QDate start = m_ui->DTPicker1->Value().date();
    const QDate end = m_ui->DTPicker2->Value().date();
    // Single User takes no dates, so a reversed period does not stop it; for the others equal
    // dates fail too: the 3rd to the 3rd is not start < end.
    if (kind != SingleUser && !(start < end)) {
        reportdialog::tell(QStringLiteral("Start date must be less than end date."), this);
        return;
    }
    QString login;
    if (kind == SingleUser) {
        const ListItem* row = m_ui->LtVLoginName->SelectedItem();
        if (!row) {
            reportdialog::tell(QStringLiteral("Please select a user"), this);
            return;
        }
        // Anyone but an administrator reports on himself, whatever the list holds.
        login = m_administrator ? row->SubItems(1) : user().loginName;
    }

    const ProjectKind& k = kinds().at(kind);
    QStringList fields;
    // For Single Task the order is ProjectName, Task, StartDate, EndDate. task is read only for
    // the Task parameter, which only Single Task lists, and that kind checked it above.
    for (const QString& parameter : k.parameters) {
        if (parameter == QLatin1String("ProjectName"))
            fields << QStringLiteral("ProjectName; ") + project->text() + QStringLiteral(";True");
        else if (parameter == QLatin1String("StartDate"))
            fields << QStringLiteral("StartDate; ") + trevo::dateText(start) + QStringLiteral(";True");
        else if (parameter == QLatin1String("EndDate"))
            fields << QStringLiteral("EndDate; ") + trevo::dateText(end) + QStringLiteral(";true");
        else if (parameter == QLatin1String("Task"))
            fields << QStringLiteral("Task; ") + task->text() + QStringLiteral(";True");
        else if (parameter == QLatin1String("name"))
            fields << QStringLiteral("name; ") + login + QStringLiteral(";True");
    }
    // Runs the report control registered for this kind in the constructor, with a connection
    // string built from the current connection.
    reportdialog::run(*control(QLatin1String(k.control)), trevo::connectionString(data().connection()),
                      QLatin1String(k.file), fields);
}

void FrmProjectRpt::on_CmdCancel_clicked()
{
    reject();
}

void FrmProjectRpt::on_CmdHelp_clicked()
{
    reportdialog::showReportsHelp(user());
}

} // namespace trevo::client
