/*
 * Shows tasks in four tabs that share one list widget, which tabChosen moves onto the current
 * tab's page before rebuilding its columns and rows through listTab. On the Marked and Completed
 * tabs the selected task is marked completed or re-initiated, after which the list is read again.
 * On the Delayed tab Reset or a double click opens FrmDelayTasks through the frame with the picked
 * task's fields; that dialog calls DelayList and DelayedTasks back after a reset, and closeEvent
 * closes it with this window.
 */
#include "client/projects/TaskForm.h"
#include "ui_TaskForm.h"

#include "client/shell/Class1.h"
#include "client/shell/FailureMessages.h"
#include "client/shell/Forms.h"
#include "client/projects/FrmDelayTasks.h"
#include "client/shell/MDIForm1.h"
#include "client/projects/ProjectWindows.h"

#include "core/widgets/CommonRoutines.h"
#include "core/widgets/HelpKey.h"
#include "core/widgets/ListView.h"
#include "core/widgets/MessageBox.h"

#include <QCloseEvent>
#include <QVBoxLayout>

namespace trevo::client {

namespace {
const QString kHelpTopic = QStringLiteral("6-4ManagingTasks.htm");
const QString kTask = QStringLiteral("Task ");
const QString kDelayDialog = QStringLiteral("FrmDelayTasks");

// The values are SSTab1's tab indexes, and the TaskTab(index) casts rely on TaskTab being numbered
// the same way.
enum Tab { InProgressTab = 0, MarkedTab = 1, CompletedTab = 2, DelayedTab = 3 };
} // namespace

TaskForm::TaskForm(Forms& forms, const trevo::LoggedInUser& user, QWidget* parent)
    : AdminWindow(forms, user.empId, parent), m_ui(std::make_unique<Ui::TaskForm>()), m_user(user)
{
    m_ui->setupUi(this);
    trevo::onHelpKey(this, [] { ShowHelpTopic(trevo::helpFilePath(), kHelpTopic); });
    m_ui->ListView1->setHeaderSort(true);
    connect(m_ui->SSTab1, &QTabWidget::currentChanged, this, [this] { tabChosen(); });
    // A double click on any tab lands in deadlineReset, which ignores it except on the Delayed
    // tab.
    connect(m_ui->ListView1, &ListView::DblClick, this, [this] { deadlineReset(); });
}

TaskForm::~TaskForm() = default;

bool TaskForm::Load()
{
    trevo::setApplicationHelpFile(trevo::helpFilePath() + QStringLiteral("::text3.txt"));
    data().conection();
    if (!administratorStill())
        return false;
    // tabChosen is called directly because currentChanged does not fire when the index is already
    // the one set.
    m_ui->SSTab1->setTab(InProgressTab);
    tabChosen();
    return true;
}

int TaskForm::rowCount() const
{
    return m_ui->ListView1->ListItems().Count();
}

// The one list goes with the tab now shown; its commands follow the tab and its rows.
void TaskForm::tabChosen()
{
    const int tab = m_ui->SSTab1->currentIndex();
    QWidget* page = m_ui->SSTab1->widget(tab);
    // The list is moved into the page's layout with stretch 1 only when it sits on another page;
    // the layout is cast to QVBoxLayout, so each page needs one.
    if (m_ui->ListView1->parentWidget() != page)
        static_cast<QVBoxLayout*>(page->layout())->addWidget(m_ui->ListView1, 1);
    m_ui->ListView1->show();
    listTab(TaskTab(tab));
    // In Progress shows no command; Marked shows Completed and Re-initiate; Completed shows
    // Re-initiate; Delayed shows Reset. Each is enabled only when the list has rows.
    const bool rows = rowCount() > 0;
    m_ui->CmdCompleted->setVisible(tab == MarkedTab);
    m_ui->CmdReInprogress->setVisible(tab == MarkedTab || tab == CompletedTab);
    m_ui->cmdReset->setVisible(tab == DelayedTab);
    m_ui->CmdCompleted->setEnabled(rows);
    m_ui->CmdReInprogress->setEnabled(rows);
    m_ui->cmdReset->setEnabled(rows);
    projects::setTabChain(
        {m_ui->ListView1, m_ui->CmdCompleted, m_ui->CmdReInprogress, m_ui->cmdReset, m_ui->CmdCancel, m_ui->CmdHelp});
}

// ---- Columns and rows ----

void TaskForm::setColumns(TaskTab tab)
{
    // Every tab has Project Name, Task, its own columns, then Status; the Completed tab, for
    // example, has 2 + 4 + 1 = 7 columns.
    QStringList headers{QStringLiteral("Project Name"), kTask};
    switch (tab) {
    case TaskTab::InProgress:
        headers << QStringLiteral("Added by") << QStringLiteral("Assigned to");
        break;
    case TaskTab::Marked:
        headers << QStringLiteral("Added by") << QStringLiteral("Assigned to") << QStringLiteral("Marked by");
        break;
    case TaskTab::Completed:
        headers << QStringLiteral("Added by") << QStringLiteral("Assigned to") << QStringLiteral("Marked by")
                << QStringLiteral("Accepted by");
        break;
    case TaskTab::Delayed:
        headers << QStringLiteral("Start Date") << QStringLiteral("Deadline") << QStringLiteral("Assigned to");
        break;
    }
    headers << QStringLiteral("Status");
    ListView* list = m_ui->ListView1;
    list->ColumnHeaders().Clear();
    // Clearing the headers also clears the rows, so setColumns always leaves an empty list;
    // DelayList relies on this before DelayedTasks fills it.
    list->ListItems().Clear();
    const int width = list->Width();
    for (qsizetype i = 0; i < headers.size(); ++i)
        list->ColumnHeaders().Add(headers.at(i), i == 0 ? width / 5.0 : -1);
    list->setView(ListView::lvwReport);
    FormatListView(list);
}

void TaskForm::fillRows(TaskTab tab, const QDate& today)
{
    const std::optional<QList<trevo::TaskRow>> rows = trevo::listTasks(data().connection(), tab, today);
    if (!rows) {
        projects::tellReadFailure(this);
        return;
    }
    for (const trevo::TaskRow& row : *rows) {
        // The project is the item's text and cells become sub-items from 1, so on the Delayed tab
        // the task is sub-item 1 and the deadline sub-item 3, the indexes ListViewProjectTask
        // reads.
        QStringList cells{row.task};
        switch (tab) {
        case TaskTab::InProgress:
            cells << row.owner << row.assignTo;
            break;
        case TaskTab::Marked:
            cells << row.owner << row.assignTo << row.markedBy;
            break;
        case TaskTab::Completed:
            cells << row.owner << row.assignTo << row.markedBy << row.completedBy;
            break;
        case TaskTab::Delayed:
            cells << projects::dateText(row.startDate) << projects::dateText(row.endDate) << row.assignTo;
            break;
        }
        cells << row.status;
        ListItem* item = m_ui->ListView1->ListItems().Add(row.project);
        // The record id in the tag is what the completion, re-initiation and deadline reset
        // commands act on.
        item->setTag(row.recordId);
        for (qsizetype i = 0; i < cells.size(); ++i)
            item->setSubItems(int(i + 1), cells.at(i));
    }
}

void TaskForm::listTab(TaskTab tab)
{
    if (tab == TaskTab::Delayed) {
        DelayList();
        DelayedTasks();
        return;
    }
    setColumns(tab);
    fillRows(tab);
}

void TaskForm::DelayList()
{
    setColumns(TaskTab::Delayed);
}

// Late is judged by the server's date; without it the tab stays empty.
void TaskForm::DelayedTasks()
{
    Class1& object = data();
    // ServerTime() reports whether the clock was read; the date used then comes from
    // ServerTimeDate.
    if (!object.ServerTime()) {
        clockUnread(this);
        return;
    }
    fillRows(TaskTab::Delayed, object.ServerTimeDate.date());
}

bool TaskForm::ListViewProjectTask()
{
    const ListItem* item = m_ui->ListView1->SelectedItem();
    if (!item)
        return false;
    // The fields stay in members because the factory lambda in deadlineReset reads them when the
    // frame creates the dialog.
    ProjName = item->Text();
    Task = item->SubItems(1);
    DeadLine = item->SubItems(3);
    pickedTask = item->Tag().toLongLong();
    return true;
}

// ---- Commands ----

void TaskForm::changeSelected(bool accept)
{
    const ListItem* item = m_ui->ListView1->SelectedItem();
    if (!item) {
        trevo::messageBox(QStringLiteral("Please select a task."), MsgButtons::Ok, MsgIcon::Exclamation, trevo::kTitle,
                          this);
        m_ui->ListView1->setFocus();
        return;
    }
    const qint64 id = item->Tag().toLongLong();
    Class1& object = data();
    // A connection that cannot be reopened counts as a failed write.
    const trevo::WriteOutcome outcome =
        !object.reopen() ? trevo::WriteOutcome::Failed
        : accept         ? trevo::acceptTask(object.connection(), administrator(), id, m_user.fullName())
                         : trevo::reinitiateTask(object.connection(), administrator(), id);
    if (outcome == trevo::WriteOutcome::NotAllowed) {
        refuseAdministrator();
        return;
    }
    const bool done = outcome == trevo::WriteOutcome::Done;
    // The list shows the tasks as they are now, also when another administrator changed this one first.
    listTab(TaskTab(m_ui->SSTab1->currentIndex()));
    // Reset is not shown on these tabs, so only these two buttons follow the new row count.
    const bool rows = rowCount() > 0;
    m_ui->CmdCompleted->setEnabled(rows);
    m_ui->CmdReInprogress->setEnabled(rows);
    if (done)
        trevo::messageBox(accept ? QStringLiteral("Task successfully marked completed.")
                                 : QStringLiteral("Task successfully re-initiated."),
                          MsgButtons::Ok, MsgIcon::Information, trevo::kTitle, this);
    else
        trevo::messageBox(accept
                              ? QStringLiteral("This task cannot be marked completed at this time. Please try later.")
                              : QStringLiteral("This task cannot be re-initiated at this time. Please try later."),
                          MsgButtons::Ok, MsgIcon::Critical, trevo::kTitle, this);
}

void TaskForm::on_CmdCompleted_clicked()
{
    changeSelected(true);
}

void TaskForm::on_CmdReInprogress_clicked()
{
    changeSelected(false);
}

void TaskForm::on_cmdReset_clicked()
{
    deadlineReset();
}

// Reset and a double click on the Delayed tab: the picked task goes to the deadline reset dialog, and this window
// waits, disabled, until the dialog goes.
void TaskForm::deadlineReset()
{
    // Guards the double click, which arrives on every tab, and an empty list.
    if (m_ui->SSTab1->currentIndex() != DelayedTab || rowCount() == 0)
        return;
    if (!ListViewProjectTask()) {
        trevo::messageBox(QStringLiteral("Please select a task."), MsgButtons::Ok, MsgIcon::Exclamation, trevo::kTitle,
                          this);
        m_ui->ListView1->setFocus();
        return;
    }
    // With no loaded frame nothing opens and no message is shown.
    MDIForm1* main = m_forms.loadedMain();
    if (!main)
        return;
    // The dialog is registered under kDelayDialog, the name closeEvent uses to find it again.
    main->loadChild(
        kDelayDialog,
        [this]() -> QWidget* {
            return ChildDialog::opened(
                new FrmDelayTasks(m_forms, m_user.empId, this, pickedTask, ProjName, Task, DeadLine));
        },
        this, MDIForm1::ChildBorder::Fixed);
}

void TaskForm::on_CmdCancel_clicked()
{
    unload();
}

void TaskForm::on_CmdHelp_clicked()
{
    ShowHelpTopic(trevo::helpFilePath(), kHelpTopic);
}

// The deadline reset dialog goes with this window.
void TaskForm::closeEvent(QCloseEvent* event)
{
    // The dialog is closed before the base class handles the event.
    if (MDIForm1* main = m_forms.loadedMain()) {
        if (QWidget* dialog = main->childWindow(kDelayDialog))
            dialog->close();
    }
    AdminWindow::closeEvent(event);
}

} // namespace trevo::client
