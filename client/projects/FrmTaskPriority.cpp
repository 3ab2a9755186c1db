/*
 * Collects a new task for a project and hands it to NewProjectTasks. Load resets the fields for
 * each showing and decides, from the logged-in user and the stored account, whether the assignment
 * frame appears. Choosing Assign fills the member list from the project's active members and takes
 * the selected member's id as assignee; Assign Me drops it. OK builds a NewTaskRequest, and report
 * turns the outcome into a message and decides whether the dialog closes, stays open or hands a
 * deactivated account to the frame.
 */
#include "client/projects/FrmTaskPriority.h"
#include "ui_FrmTaskPriority.h"

#include "client/shell/Class1.h"
#include "client/shell/FailureMessages.h"
#include "client/shell/Forms.h"
#include "client/shell/MDIForm1.h"

#include "core/InputRules.h"
#include "core/TimeText.h"
#include "core/widgets/CancelButton.h"
#include "core/widgets/CommonRoutines.h"
#include "core/widgets/HelpKey.h"
#include "core/widgets/MessageBox.h"
#include "core/widgets/WindowPlacement.h"

#include <QRegularExpressionValidator>

namespace trevo::client {

namespace {
const QString kHelpTopic = QStringLiteral("4-2PerformingCommonTasks.htm");
const QString kSpacedTitle = QStringLiteral(" Varnel Trevo");
} // namespace

FrmTaskPriority::FrmTaskPriority(Forms& forms, QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::FrmTaskPriority>()), m_forms(forms)
{
    m_ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setModal(true);
    m_ui->LblLogin->hide();
    m_ui->Lbllabel->hide();
    // The priority list is three rows tall: with a font height of 14 and a frame width of 1, a row
    // is 18 and the height 3 * 18 + 2 = 56.
    const int row = m_ui->List1->fontMetrics().height() + 4;
    m_ui->List1->setFixedHeight(3 * row + 2 * m_ui->List1->frameWidth());
    // A task name holds letters, digits and blanks and never begins with a digit or a blank; whatever else is typed
    // or pasted is dropped without a sound.
    m_ui->TxtTaskName->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[A-Za-z][A-Za-z0-9 ]*")), m_ui->TxtTaskName));
    // The filter watches for focus leaving the name box, to put the name into proper case.
    m_ui->TxtTaskName->installEventFilter(this);
    onHelpKey(this, [] { ShowHelpTopic(helpFilePath(), kHelpTopic); });

    ListView* members = m_ui->LtLoginName;
    members->ColumnHeaders().Add(QStringLiteral(" Login Name"));
    members->ColumnHeaders().Add(QStringLiteral("Name "));
    members->setView(ListView::lvwReport);
    FormatListView(members);
    // The member list stays disabled until the Assign option is clicked; its filter hands the
    // choice on when focus leaves it.
    members->setEnabled(false);
    // A click takes the clicked row at once, so the label and assignee follow it without waiting
    // for focus to leave.
    connect(members, &ListView::ItemClick, this, [this](ListItem*) { takeSelectedMember(); });
    members->installEventFilter(this);
}

FrmTaskPriority::~FrmTaskPriority() = default;

Class1& FrmTaskPriority::data()
{
    return m_data.get(m_forms);
}

bool FrmTaskPriority::Load(const QString& project, const LoggedInUser& user)
{
    setApplicationHelpFile(helpFilePath() + QStringLiteral("::text3.txt"));
    // A failed read and a missing account both end as an empty account here, and Load returns
    // false.
    const std::optional<StoredAccount> account = readAccount(data().connection(), user.empId).value_or(std::nullopt);
    if (!account)
        return false;
    m_project = project;
    m_user = user;
    // The dialog is kept for the whole run, so an assignee chosen on an earlier showing is dropped
    // here.
    m_assignee.reset();
    // Only an administrator whose account still says so assigns tasks to others.
    m_administrator = user.isAdministrator() && account->isActiveAdministrator();

    m_ui->TxtTaskName->clear();
    m_ui->List1->setCurrentRow(0);
    setEndDate(QDate::currentDate());
    m_ui->OptAssignMe->setChecked(true);
    m_ui->LtLoginName->ListItems().Clear();
    m_ui->LtLoginName->setEnabled(false);
    m_ui->Lbllabel->hide();
    if (m_administrator) {
        m_ui->lblMessage->setText(QStringLiteral("Use this window to add a new task. This task can only be assigned "
                                                 "to those users who are a member of this project or administrators."));
    } else {
        m_ui->lblMessage->setText(QStringLiteral("Use this window to add a new task. According to your priviliges "
                                                 "you can only assign this task to yourself."));
    }
    // Non-administrators never see the assignment frame; on_CmdOK_clicked also checks
    // m_administrator, so only an administrator's request carries an assignee.
    m_ui->FramAssign->setVisible(m_administrator);
    m_ui->TxtTaskName->setFocus();
    adjustSize();
    centreOnScreen(this);
    return true;
}

// The member list's columns take their share of the list's width once the list has its size.
void FrmTaskPriority::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    ListView* members = m_ui->LtLoginName;
    // Items are counted from 1. Example: a list 560 wide gives columns of 200 and 350, leaving 10
    // unused.
    members->ColumnHeaders().Item(1).setWidth(members->Width() / 2.8);
    members->ColumnHeaders().Item(2).setWidth(members->Width() / 1.6);
}

void FrmTaskPriority::setEndDate(const QDate& date)
{
    m_ui->DTPicker1->setValue(date);
}

void FrmTaskPriority::setLblLogin(const QString& text)
{
    m_ui->LblLogin->setText(text);
}

void FrmTaskPriority::on_OptAssign_clicked()
{
    ListView* members = m_ui->LtLoginName;
    // The list and assignee are reset before the read, so a failed read leaves an enabled empty
    // list, no one chosen and no message.
    members->ListItems().Clear();
    members->setEnabled(true);
    m_ui->Lbllabel->show();
    m_assignee.reset();
    const std::optional<QList<ProjectMember>> found = activeProjectMembers(data().connection(), m_project);
    if (!found)
        return;
    // An empty membership is not a read failure: the message explains how to assign the project,
    // and the list stays empty.
    if (found->isEmpty()) {
        messageBox(QStringLiteral("Currently this project is not assigned to any user. Only administrators "
                                  "have the right to work on this project without being assigned. Please "
                                  "first assign this project to a user through 'Projects menu- Assign "
                                  "Projects'"),
                   MsgButtons::Ok, MsgIcon::Exclamation, kTitle, this);
        return;
    }
    for (const ProjectMember& member : *found) {
        ListItem* item = members->ListItems().Add(member.loginName);
        item->setSubItems(1, member.fullName);
        // The tag carries the member's employee id; takeSelectedMember reads it back as the
        // assignee.
        item->setTag(member.empId);
    }
    // Items are counted from 1, so this selects the first member, and taking it at once puts a
    // member's name in the label straight away.
    members->ListItems().Item(1)->setSelected(true);
    takeSelectedMember();
}

void FrmTaskPriority::on_OptAssignMe_clicked()
{
    m_ui->LblLogin->setText(m_user.fullName());
    m_assignee.reset();
    m_ui->LtLoginName->ListItems().Clear();
    m_ui->LtLoginName->setEnabled(false);
}

void FrmTaskPriority::takeSelectedMember()
{
    // With no selection the earlier assignee and label stay as they were.
    const ListItem* item = m_ui->LtLoginName->SelectedItem();
    if (!item)
        return;
    m_ui->LblLogin->setText(item->SubItems(1));
    m_assignee = item->Tag().toInt();
}

void FrmTaskPriority::on_CmdOK_clicked()
{
    // The validator already refuses a leading blank; the check after trimming catches an empty box
    // before anything is read from the database.
    if (m_ui->TxtTaskName->text().trimmed().isEmpty()) {
        messageBox(QStringLiteral("Please enter a new task name."), MsgButtons::Ok, MsgIcon::Exclamation, kSpacedTitle,
                   this);
        m_ui->TxtTaskName->setFocus();
        return;
    }
    Class1& object = data();
    // A clock that cannot be read does not stop OK here: an invalid QDateTime goes to
    // NewProjectTasks, and its result decides what happens.
    const QDateTime serverNow = object.readServerTime().value_or(QDateTime());
    if (!m_ui->OptAssign->isChecked())
        m_ui->LblLogin->setText(m_user.fullName());

    NewTaskRequest request;
    request.project = m_project;
    request.task = m_ui->TxtTaskName->text().trimmed();
    request.endDate = m_ui->DTPicker1->Value().date();
    // With no current priority row, "Normal" is sent.
    request.priority = m_ui->List1->currentItem() ? m_ui->List1->currentItem()->text() : QStringLiteral("Normal");
    request.creatorId = m_user.empId;
    // Only this case sets assigneeId; otherwise the request keeps its default. With Assign checked
    // but no member taken, an empty m_assignee is passed on.
    if (m_administrator && m_ui->OptAssign->isChecked())
        request.assigneeId = m_assignee;
    const NewTaskResult result = object.NewProjectTasks(request, serverNow);
    // report returns false to keep the dialog open for another try. Of the outcomes it lets
    // through, Added closes the dialog with accept and Failed with reject.
    if (!report(result))
        return;
    if (result.outcome == NewTaskOutcome::Added)
        accept();
    else
        reject();
}

bool FrmTaskPriority::report(const NewTaskResult& result)
{
    const auto critical = [this](const QString& text, const QString& title = kTitle) {
        messageBox(text, MsgButtons::Ok, MsgIcon::Critical, title, this);
    };
    switch (result.outcome) {
    case NewTaskOutcome::Added:
        m_ui->TxtTaskName->clear();
        messageBox(QStringLiteral("Task successfully added. "), MsgButtons::Ok, MsgIcon::Information, kTitle, this);
        return true;
    case NewTaskOutcome::NoName:
        messageBox(QStringLiteral("Please enter a new task name."), MsgButtons::Ok, MsgIcon::Exclamation, kSpacedTitle,
                   this);
        m_ui->TxtTaskName->setFocus();
        return false;
    case NewTaskOutcome::NoServerTime:
        clockUnread(this);
        return false;
    case NewTaskOutcome::EndBeforeToday:
        critical(QStringLiteral("Please choose a date that is equal or greater than the task start date of ") +
                 trevo::dateText(result.today));
        m_ui->DTPicker1->setFocus();
        return false;
    case NewTaskOutcome::ProjectDelayed:
        critical(QStringLiteral("Please note that this project is delayed. The deadline for this project was ") +
                 shortDateText(result.deadline) +
                 QStringLiteral(". Unless you define another deadline for this project that is greater or equal "
                                "than today's date you will not be able to create a new task. To define a new "
                                "deadline: On the Projects menu, click Manage Projects, then go to Delayed "
                                "Projects and choose a new deadline (Administrators only)."));
        return false;
    case NewTaskOutcome::EndAfterDeadline:
        critical(QStringLiteral("Please choose a date that is less or equal than the project end date of ") +
                 shortDateText(result.deadline));
        m_ui->DTPicker1->setFocus();
        return false;
    case NewTaskOutcome::Duplicate:
        // The message asks for another name: the dialog stays open with what was typed.
        messageBox(QStringLiteral("This task already exists in this project. Please enter a new task name. "),
                   MsgButtons::Ok, MsgIcon::Information, kTitle, this);
        m_ui->TxtTaskName->setFocus();
        m_ui->TxtTaskName->selectAll();
        return false;
    case NewTaskOutcome::AssigneeNotMember:
        messageBox(QStringLiteral("The chosen user is no longer an active member of this project. Please "
                                  "choose another user."),
                   MsgButtons::Ok, MsgIcon::Exclamation, kTitle, this);
        // The member list is read again, so the departed member goes and the first current member
        // is taken.
        on_OptAssign_clicked();
        return false;
    case NewTaskOutcome::NotAllowed:
        // The dialog is rejected first, so it is out of the way before the frame deals with the
        // deactivated account.
        reject();
        m_forms.main()->accountDeactivated(data());
        return false;
    case NewTaskOutcome::Failed:
        break;
    }
    // Failed is the only outcome that leaves the switch; after its message report returns true, so
    // OK ends the dialog with reject.
    critical(QStringLiteral("This task cannot be created at this time (database may be locked by another user or "
                            "overloaded). Please try later"),
             kSpacedTitle);
    return true;
}

void FrmTaskPriority::keyPressEvent(QKeyEvent* event)
{
    if (!pressCancelButton(this, event))
        QDialog::keyPressEvent(event);
}

void FrmTaskPriority::on_CmdCancel_clicked()
{
    reject();
}

// The member list hands its choice on when it is left; the task name is put into proper case when it is left.
bool FrmTaskPriority::eventFilter(QObject* watched, QEvent* event)
{
    // Only focus-out events matter, and only from the two widgets whose filters the constructor
    // installed.
    if (event->type() == QEvent::FocusOut) {
        if (watched == m_ui->LtLoginName)
            takeSelectedMember();
        else if (watched == m_ui->TxtTaskName)
            m_ui->TxtTaskName->setText(properCase(m_ui->TxtTaskName->text()));
    }
    // The event is always passed on, so the filter never swallows it.
    return QDialog::eventFilter(watched, event);
}

} // namespace trevo::client
