/*
 * Runs the employee's time-correction form, which has an attendance tab and a project tab.
 * Choosing a date reloads that tab's records from the database. On the attendance tab a start time
 * picks one row. On the project tab the project, then the task, then the start time narrow the
 * records down to one, and each step clears every choice after it. The chosen row is held in
 * m_attendanceRow or m_taskRecord, and only then is that tab's Send enabled. sendCorrection parses
 * the typed times and stores the request against that row.
 */
#include "client/requests/Form3.h"
#include "ui_Form3.h"

#include "client/shell/Class1.h"
#include "client/shell/Forms.h"
#include "client/shell/MDIForm1.h"

#include "core/widgets/DateText.h"
#include "core/widgets/MessageBox.h"
#include "core/widgets/ProgramName.h"
#include "core/TimeText.h"

namespace trevo::client {

namespace {

// Edit text shown in the time lists until a start time is chosen.
const QString kSelectStartTime = QStringLiteral("Select Start Time");

// The window's plain boxes have no title of their own; those with an icon are titled "Varnel Trevo".
void message(QWidget* parent, const QString& text, trevo::MsgIcon icon = trevo::MsgIcon::None)
{
    trevo::messageBox(text, trevo::MsgButtons::Ok, icon,
                      icon == trevo::MsgIcon::None ? trevo::programTitle() : trevo::kTitle, parent);
}

void disableAndEmpty(std::initializer_list<QLineEdit*> boxes)
{
    for (QLineEdit* box : boxes) {
        box->setEnabled(false);
        box->clear();
    }
}

} // namespace

Form3::Form3(Forms& forms, const trevo::LoggedInUser& user, QWidget* parent)
    : RequestWindow(forms, user, parent), m_ui(std::make_unique<Ui::Form3>())
{
    m_ui->setupUi(this);
    limitComments(m_ui->Text5);
    limitComments(m_ui->Text6);
    // A date picked on the attendance picker reloads its sign-in times; a date on the project
    // picker reloads its project list.
    onDateChosen(m_ui->DTPicker1, [this] {
        Attend();
        m_ui->Text2->clear();
    });
    onDateChosen(m_ui->DTPicker2, [this] { Projects(); });

    // Load
    setUpHelp();
    // The window records no moment of its own: without the server's clock the pickers start at the workstation's
    // date.
    const QDateTime now = trevo::serverTimeOrWorkstation(readServerTime());
    const QString id = QString::number(user.empId);
    m_ui->LabId->setText(id);
    m_ui->LabId1->setText(id);
    m_ui->Labname1->setText(user.fullName());
    m_ui->Labname2->setText(user.fullName());
    m_ui->DTPicker1->setValue(now);
    m_ui->DTPicker2->setValue(now);
    // The attendance tab's Send shows at the start and the project tab's is hidden, until
    // on_SSTab1_Click swaps them.
    m_ui->cmdsend1->show();
    m_ui->CmdSend2->hide();
}

Form3::~Form3() = default;

void Form3::tellNoEvent()
{
    message(this, QStringLiteral("There is no event associated with this date"), trevo::MsgIcon::Information);
}

void Form3::tellNotUpdated()
{
    message(this, QStringLiteral("Please check your entries again. Varnel Trevo cannot update the data"));
}

void Form3::on_SSTab1_Click(int)
{
    // Only the current tab's Send shows; the controls of the other tab leave the tab order with their page.
    const bool projects = m_ui->SSTab1->currentWidget() == m_ui->tabProjects;
    m_ui->cmdsend1->setVisible(!projects);
    m_ui->CmdSend2->setVisible(projects);
}

void Form3::clearAttendanceRow()
{
    // Resetting the row means the attendance Send returns without sending until a new time is
    // chosen.
    m_attendanceRow.reset();
    m_ui->LblOpenDay->hide();
    m_ui->Text8->clear();
    m_ui->Text9->clear();
    disableAndEmpty({m_ui->Text2});
    m_ui->cmdsend1->setEnabled(false);
}

void Form3::Attend()
{
    m_ui->CombTime->clear();
    clearAttendanceRow();
    // nullopt means the query failed, which is told as a lost connection. An empty list means
    // there is no record on that date.
    const std::optional<QList<trevo::AttendanceRow>> found =
        trevo::attendanceRowsOf(data().connection(), user().empId, m_ui->DTPicker1->Value().date());
    if (!found) {
        tellLostConnection();
        return;
    }
    if (found->isEmpty()) {
        tellNoEvent();
        return;
    }
    for (const trevo::AttendanceRow& row : *found)
        m_ui->CombTime->addItem(trevo::timeText(row.taponTime), row.recordId);
    m_ui->CombTime->setCurrentIndex(-1);
    m_ui->CombTime->setEditText(kSelectStartTime);
}

void Form3::on_CombTime_activated(int)
{
    AttendTime();
}

void Form3::AttendTime()
{
    clearAttendanceRow();
    // The rows are read again and matched on the chosen id, not on the list index. If the chosen
    // id is no longer among them, no row is set and the user is told there is no event.
    const qint64 chosen = m_ui->CombTime->currentData().toLongLong();
    const std::optional<QList<trevo::AttendanceRow>> found =
        trevo::attendanceRowsOf(data().connection(), user().empId, m_ui->DTPicker1->Value().date());
    if (!found) {
        tellLostConnection();
        return;
    }
    for (const trevo::AttendanceRow& row : *found) {
        if (row.recordId != chosen)
            continue;
        m_attendanceRow = row;
        m_ui->Text8->setText(trevo::timeText(row.taponTime));
        m_ui->Text9->setText(trevo::timeText(row.signOutTime));
        m_ui->cmdsend1->setEnabled(true);
        // A day not signed out yet has no sign-out to correct: the request asks for its sign-in time only.
        m_ui->LblOpenDay->setVisible(row.open);
        // For a closed day the new sign-out box starts at the current sign-out and can be edited.
        // For an open day it stays disabled and empty from clearAttendanceRow.
        if (!row.open) {
            m_ui->Text2->setText(trevo::timeText(row.signOutTime));
            m_ui->Text2->setEnabled(true);
        }
        return;
    }
    tellNoEvent();
}

void Form3::clearTaskChoice()
{
    m_ui->Combo2->clear();
    // The task and start-time lists are emptied and disabled whenever a higher choice changes, so
    // each level must be picked again in order.
    m_ui->Combo2->setEnabled(false);
    m_ui->Combo3->clear();
    m_ui->Combo3->setEnabled(false);
    clearStartTime();
}

void Form3::clearStartTime()
{
    m_taskRecord.reset();
    m_ui->LblRunningRecord->hide();
    disableAndEmpty({m_ui->Text3, m_ui->Text4});
    m_ui->Text7->clear();
    m_ui->CmdSend2->setEnabled(false);
}

void Form3::Projects()
{
    m_ui->Combo1->clear();
    clearTaskChoice();
    const std::optional<QList<trevo::TaskRecord>> found =
        trevo::taskRecordsOf(data().connection(), user().empId, m_ui->DTPicker2->Value().date());
    if (!found) {
        m_ui->Combo1->setEnabled(false);
        tellLostConnection();
        return;
    }
    if (found->isEmpty()) {
        m_ui->Combo1->setEnabled(false);
        tellNoEvent();
        return;
    }
    // One item per record: a project worked on several times that day is listed as often.
    for (const trevo::TaskRecord& record : *found)
        m_ui->Combo1->addItem(record.project);
    m_ui->Combo1->setCurrentIndex(-1);
    m_ui->Combo1->setEnabled(true);
}

void Form3::on_Combo1_activated(int)
{
    Tasks();
}

void Form3::Tasks()
{
    clearTaskChoice();
    const std::optional<QList<trevo::TaskRecord>> found =
        trevo::taskRecordsOf(data().connection(), user().empId, m_ui->DTPicker2->Value().date(), m_ui->Combo1->currentText());
    if (!found) {
        tellLostConnection();
        return;
    }
    if (found->isEmpty()) {
        m_ui->Combo1->setFocus();
        message(this, QStringLiteral("Please select a project name"));
        return;
    }
    for (const trevo::TaskRecord& record : *found)
        m_ui->Combo2->addItem(record.task);
    m_ui->Combo2->setCurrentIndex(-1);
    m_ui->Combo2->setEnabled(true);
}

void Form3::on_Combo2_activated(int)
{
    TasksTime();
}

void Form3::TasksTime()
{
    m_ui->Combo3->clear();
    m_ui->Combo3->setEnabled(false);
    clearStartTime();
    const std::optional<QList<trevo::TaskRecord>> found =
        trevo::taskRecordsOf(data().connection(), user().empId, m_ui->DTPicker2->Value().date(), m_ui->Combo1->currentText(),
                             m_ui->Combo2->currentText());
    if (!found) {
        message(this, QStringLiteral("Please select a task "));
        return;
    }
    if (found->isEmpty()) {
        m_ui->Combo2->setFocus();
        message(this, QStringLiteral("Please select a task. "));
        return;
    }
    for (const trevo::TaskRecord& record : *found)
        m_ui->Combo3->addItem(trevo::timeText(record.startTime), record.recordId);
    m_ui->Combo3->setCurrentIndex(-1);
    m_ui->Combo3->setEditText(kSelectStartTime);
    m_ui->Combo3->setEnabled(true);
}

void Form3::on_Combo3_activated(int)
{
    SelectTime();
}

void Form3::SelectTime()
{
    clearStartTime();
    // The chosen item's data is the record id stored by TasksTime. The records are read again and
    // matched on that id.
    const qint64 chosen = m_ui->Combo3->currentData().toLongLong();
    const std::optional<QList<trevo::TaskRecord>> found =
        trevo::taskRecordsOf(data().connection(), user().empId, m_ui->DTPicker2->Value().date(), m_ui->Combo1->currentText(),
                             m_ui->Combo2->currentText());
    if (!found) {
        tellLostConnection();
        return;
    }
    for (const trevo::TaskRecord& record : *found) {
        if (record.recordId != chosen)
            continue;
        m_taskRecord = record;
        m_ui->Text4->setText(trevo::timeText(record.endTime));
        m_ui->Text3->setText(trevo::timeText(record.startTime));
        m_ui->CmdSend2->setEnabled(true);
        // A record still running has no end to correct: the request asks for its start time only.
        m_ui->LblRunningRecord->setVisible(record.running);
        // For a running record the end box stays disabled and empty from clearStartTime, which
        // fits the start-only request.
        m_ui->Text7->setEnabled(!record.running);
        if (!record.running)
            m_ui->Text7->setText(trevo::timeText(record.endTime));
        return;
    }
    m_ui->Combo3->setFocus();
    message(this, QStringLiteral("Please select the start time "));
}

// The Send of either tab: the typed times are checked before anything else, then the request is stored on a fresh
// connection, and the tab's Send waits for the record to be chosen again.
void Form3::sendCorrection(QPushButton* send, const QString& start, const QString& end, QWidget* endBox, bool startOnly,
                           const std::function<trevo::CorrectionOutcome(const QTime&, const QTime&)>& store)
{
    const std::optional<QTime> from = trevo::timeOfDayFromText(start);
    // For a start-only request the end is an empty QTime that is never parsed. Any text in the end
    // box is ignored, and the order check below is skipped.
    const std::optional<QTime> to = startOnly ? std::optional<QTime>(QTime()) : trevo::timeOfDayFromText(end);
    if (!from || !to) {
        tellNotUpdated();
        return;
    }
    // For example, a start of 09:30 with an end of 08:00 is refused and focus moves to the end
    // box; equal times pass.
    if (!startOnly && *to < *from) {
        trevo::tellSignOutBeforeSignIn(this);
        endBox->setFocus();
        return;
    }
    // A record that changed since it was listed is not marked, and the request is not stored.
    const trevo::CorrectionOutcome outcome = data().conection() ? store(*from, *to) : trevo::CorrectionOutcome::Failed;
    if (outcome == trevo::CorrectionOutcome::NotAllowed) {
        // NotAllowed hands the account to the main window's deactivation handling, and this form
        // shows no message of its own.
        forms().main()->accountDeactivated(data());
        return;
    }
    if (outcome != trevo::CorrectionOutcome::Sent) {
        tellNotUpdated();
        return;
    }
    send->setEnabled(false);
    message(this, QStringLiteral("Your application has been sent to the administrator."));
}

// The attendance Send
void Form3::on_cmdsend1_clicked()
{
    // Nothing is sent unless the attendance tab is current and a sign-in time has been chosen.
    if (m_ui->SSTab1->currentWidget() != m_ui->tabAttendance || !m_attendanceRow)
        return;
    // The row is copied, so the lambda sends the chosen row's id and old times. row.open makes the
    // request start-only.
    const trevo::AttendanceRow row = *m_attendanceRow;
    sendCorrection(m_ui->cmdsend1, m_ui->CombTime->currentText(), m_ui->Text2->text(), m_ui->Text2, row.open,
                   [&](const QTime& newIn, const QTime& newOut) {
                       return trevo::sendAttendanceCorrection(data().connection(), {user().empId, m_ui->DTPicker1->Value().date(),
                                                                          row.recordId, row.taponTime, row.signOutTime,
                                                                          newIn, newOut, m_ui->Text5->toPlainText()});
                   });
}

// The project Send
void Form3::on_CmdSend2_clicked()
{
    // Here only a chosen record is required; the current tab is not checked.
    if (!m_taskRecord)
        return;
    // The record is copied as on the attendance side. record.running makes the request start-only,
    // and Combo3's text gives the new start.
    const trevo::TaskRecord record = *m_taskRecord;
    sendCorrection(m_ui->CmdSend2, m_ui->Combo3->currentText(), m_ui->Text7->text(), m_ui->Text7, record.running,
                   [&](const QTime& newStart, const QTime& newEnd) {
                       return trevo::sendProjectCorrection(data().connection(), {user().empId, m_ui->DTPicker2->Value().date(),
                                                                       record.recordId, record.project, record.task,
                                                                       record.startTime, record.endTime, newStart,
                                                                       newEnd, m_ui->Text6->toPlainText()});
                   });
}

void Form3::on_CmdClose_clicked()
{
    unload();
}

void Form3::on_CmdHelp_clicked()
{
    showHelp();
}

} // namespace trevo::client
