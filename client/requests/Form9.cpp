/*
 * Lets the administrator decide pending correction requests on two tabs, each described by a Panel
 * that holds its widget pointers, column titles, listed requests and chosen request. The public
 * names are thin wrappers over the shared helpers titles, fill and apply. fill lists the pending
 * requests of the panel's kind, and a double-click copies one into the panel's detail boxes. Save
 * requires a decision; apply then reads and checks the new times when the decision is Accepted,
 * reads the server's time and calls decideCorrection. A refusal leaves the panel untouched, while
 * success refills the grid and empties the panel. Only the current tab's save button is shown.
 */
#include "client/requests/Form9.h"
#include "ui_Form9.h"

#include "client/shell/Class1.h"
#include "client/shell/FailureMessages.h"

#include "core/widgets/DateText.h"
#include "core/widgets/MSFlexGrid.h"
#include "core/widgets/MessageBox.h"
#include "core/Requests.h"
#include "core/TimeText.h"
#include "core/widgets/ccrpDtp.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace trevo::client {

Form9::Form9(Forms& forms, const trevo::LoggedInUser& user, QWidget* parent)
    : DecisionWindow(forms, user, parent), m_ui(std::make_unique<Ui::Form9>())
{
    m_ui->setupUi(this);
    Ui::Form9& ui = *m_ui;
    // The kind chooses which requests findPendingCorrections returns and whether fill adds project
    // and task cells.
    m_attendance.kind = CorrectionKind::Attendance;
    // Eleven titles with widths, in the order fill builds cells: four employee cells, date, the
    // four times, comments, status.
    m_attendance.columns = {
        {QStringLiteral("User ID"), 10},   {QStringLiteral("First Name"), 23},  {QStringLiteral("Last Name"), 29},
        {QStringLiteral("Job Title"), 19}, {QStringLiteral(" Date  "), 24},     {QStringLiteral("Time In"), 20},
        {QStringLiteral("Time Out"), 17},  {QStringLiteral("New Time In"), 16}, {QStringLiteral("New Time Out"), 17},
        {QStringLiteral("Comments"), 24},  {QStringLiteral("Status"), 19}};
    // The attendance panel leaves project and task null, which pick and save test before touching
    // them.
    m_attendance.grid = ui.MSFlexGrid1;
    m_attendance.userId = ui.Text1;
    m_attendance.name = ui.Text2;
    m_attendance.jobTitle = ui.Text3;
    m_attendance.date = ui.DTPicker1;
    m_attendance.timeIn = ui.Text4;
    m_attendance.timeOut = ui.Text5;
    m_attendance.newTimeIn = ui.Text6;
    m_attendance.newTimeOut = ui.Text7;
    m_attendance.comments = ui.Text8;
    m_attendance.decision = ui.Combo1;
    m_attendance.save = ui.Cmdsave;
    m_attendance.startOnly = ui.LblStartOnly;

    m_project.kind = CorrectionKind::ProjectTime;
    // Thirteen columns: the attendance layout plus Project and Task after Job Title, matching the
    // two cells fill inserts for ProjectTime.
    m_project.columns = {
        {QStringLiteral("User ID"), 10},        {QStringLiteral("First Name"), 23},   {QStringLiteral("Last Name"), 29},
        {QStringLiteral("Job Title "), 19},     {QStringLiteral("Project "), 14},     {QStringLiteral("Task "), 14},
        {QStringLiteral("Date"), 23},           {QStringLiteral("Start Time"), 24},   {QStringLiteral("End Time"), 18},
        {QStringLiteral("New Start Time"), 16}, {QStringLiteral("New End Time"), 17}, {QStringLiteral("Comments"), 24},
        {QStringLiteral("Status"), 19}};
    m_project.grid = ui.MSFlexGrid2;
    m_project.userId = ui.Text9;
    m_project.name = ui.Text10;
    m_project.jobTitle = ui.Text11;
    m_project.date = ui.DTPicker2;
    m_project.project = ui.Text12;
    m_project.task = ui.Text13;
    m_project.timeIn = ui.Text14;
    m_project.timeOut = ui.Text15;
    m_project.newTimeIn = ui.Text16;
    m_project.newTimeOut = ui.Text17;
    m_project.comments = ui.Text18;
    m_project.decision = ui.Combo2;
    m_project.save = ui.CmdSave1;
    m_project.startOnly = ui.LblStartOnly1;

    // The lambda keeps a pointer to a member Panel, so it stays valid while the window exists.
    for (Panel* panel : {&m_attendance, &m_project}) {
        setUpGrid(panel->grid, panel->columns);
        panel->save->setEnabled(false);
        // Until a request is chosen the picker shows the workstation's day.
        panel->date->setValue(QDate::currentDate());
        connect(panel->grid, &MSFlexGrid::DblClick, this, [this, panel] { pick(*panel); });
    }
}

Form9::~Form9() = default;

// Any kind other than Attendance gets the project list.
const QList<trevo::CorrectionRequest>& Form9::listed(CorrectionKind kind) const
{
    return kind == CorrectionKind::Attendance ? m_attendance.listed : m_project.listed;
}

// Titles and rows for both grids, then the same decision list in both boxes. Only the attendance
// save button is shown, for the first tab; on_SSTab1_Click swaps the buttons on each tab change.
void Form9::loadLists()
{
    Loadingfl();
    flGrid();
    Loadingfl1();
    flGrid1();
    fillDecisions(m_ui->Combo1, trevo::correctionDecisions());
    fillDecisions(m_ui->Combo2, trevo::correctionDecisions());
    m_ui->Cmdsave->show();
    m_ui->CmdSave1->hide();
}

void Form9::Loadingfl()
{
    titles(m_attendance);
}

void Form9::Loadingfl1()
{
    titles(m_project);
}

void Form9::flGrid()
{
    fill(m_attendance);
}

void Form9::flGrid1()
{
    fill(m_project);
}

bool Form9::AppSave()
{
    return apply(m_attendance);
}

bool Form9::AppSave1()
{
    return apply(m_project);
}

void Form9::titles(Panel& panel)
{
    for (int col = 0; col < panel.columns.size(); ++col)
        panel.grid->setTextMatrix(0, col, panel.columns.at(col).title);
}

void Form9::fill(Panel& panel)
{
    // Grid and list are emptied together, so after a lost connection both stay empty and row n
    // still matches entry n - 1.
    resetGrid(panel.grid, panel.columns);
    panel.listed.clear();
    const std::optional<QList<trevo::CorrectionRequest>> found = trevo::findPendingCorrections(data().connection(), panel.kind);
    // No value means the query failed; an empty list simply leaves the grid without data rows.
    if (!found) {
        tellLostConnection();
        return;
    }
    panel.listed = *found;
    for (const trevo::CorrectionRequest& r : panel.listed) {
        QStringList cells{QString::number(r.empId), r.employee.firstName, r.employee.lastName, r.employee.jobTitle};
        if (panel.kind == CorrectionKind::ProjectTime)
            cells << r.project << r.task;
        cells << trevo::shortDateText(r.day) << trevo::timeText(r.timeIn) << trevo::timeText(r.timeOut)
              << trevo::timeText(r.newTimeIn) << trevo::timeText(r.newTimeOut) << r.comments << r.status;
        addRow(panel.grid, cells);
    }
}

void Form9::pick(Panel& panel)
{
    // When no listed request is picked, the panel keeps its earlier contents.
    const std::optional<int> picked = pickedRequest(panel.grid, static_cast<int>(panel.listed.size()));
    if (!picked)
        return;
    const trevo::CorrectionRequest& r = panel.listed.at(*picked);
    // A copy, so the choice survives fill replacing `listed`.
    panel.chosen = r;
    panel.userId->setText(QString::number(r.empId));
    panel.name->setText(r.employee.firstName + QLatin1Char(' ') + r.employee.lastName);
    panel.jobTitle->setText(r.employee.jobTitle);
    panel.date->setValue(r.day);
    // Only the project panel has these boxes; task is set together with project.
    if (panel.project) {
        panel.project->setText(r.project);
        panel.task->setText(r.task);
    }
    panel.timeIn->setText(trevo::timeText(r.timeIn));
    panel.timeOut->setText(trevo::timeText(r.timeOut));
    panel.newTimeIn->setText(trevo::timeText(r.newTimeIn));
    panel.newTimeOut->setText(trevo::timeText(r.newTimeOut));
    panel.comments->setPlainText(r.comments);
    panel.save->setEnabled(true);
    // A record with no end yet takes a new start only; one asked about its start only keeps its end unless one is
    // typed.
    const bool attendance = panel.kind == CorrectionKind::Attendance;
    panel.newTimeOut->setEnabled(!r.recordOpen);
    if (r.recordOpen)
        panel.startOnly->setText(attendance
                                     ? QStringLiteral("This day has not been signed out yet: only its sign-in time "
                                                      "is corrected.")
                                     : QStringLiteral("This record is still running: only its start time is "
                                                      "corrected."));
    else
        panel.startOnly->setText(attendance ? QStringLiteral("Only the sign-in time was asked for: with no new time "
                                                             "out the day keeps its time out.")
                                            : QStringLiteral("Only the start time was asked for: with no new end "
                                                             "time the record keeps its end time."));
    // An open record always shows the note. A closed one shows it only when no valid new time out
    // was asked for; with 08:00 in and no new out, the keeps-its-end text appears.
    panel.startOnly->setVisible(r.recordOpen || !r.newTimeOut.isValid());
}

void Form9::on_SSTab1_Click(int)
{
    // Each tab shows only its own save button, so a click always saves the visible panel.
    const bool project = m_ui->SSTab1->currentWidget() == m_ui->tabProject;
    (project ? m_ui->Cmdsave : m_ui->CmdSave1)->hide();
    (project ? m_ui->CmdSave1 : m_ui->Cmdsave)->show();
}

void Form9::on_Cmdsave_clicked()
{
    save(m_attendance);
}

void Form9::on_CmdSave1_clicked()
{
    save(m_project);
}

void Form9::save(Panel& panel)
{
    // An empty decision writes nothing and sends focus to the list.
    if (panel.decision->currentText().isEmpty()) {
        notice(QStringLiteral("You haven't accepted or declined this correction. Please select a value"));
        panel.decision->setFocus();
        return;
    }
    // When apply refuses, the boxes stay filled so the administrator can fix them and save again.
    if (!apply(panel))
        return;
    // The grid is reloaded from the database so it matches what is now stored.
    fill(panel);
    panel.decision->setCurrentText(trevo::kPending);
    panel.save->setEnabled(false);
    panel.chosen.reset();
    panel.startOnly->hide();
    panel.newTimeOut->setEnabled(true);
    // Project and task are null on the attendance panel, hence the test.
    for (QLineEdit* box : {panel.userId, panel.name, panel.jobTitle, panel.project, panel.task, panel.timeIn,
                           panel.timeOut, panel.newTimeIn, panel.newTimeOut}) {
        if (box)
            box->clear();
    }
    // The attendance tab keeps the last comment; the project tab empties it.
    if (panel.kind == CorrectionKind::ProjectTime)
        panel.comments->clear();
    // The answer of afterSave decides whether the window closes or stays open for the next
    // request.
    if (afterSave() == QStringLiteral("Close"))
        unload();
}

bool Form9::apply(Panel& panel)
{
    // Without a picked request nothing is written; AppSave and AppSave1 can reach here without a
    // pick.
    if (!panel.chosen)
        return false;
    const QString decision = panel.decision->currentText();
    std::optional<QTime> newTimeIn;
    std::optional<QTime> newTimeOut;
    // Only an acceptance reads the new times; any other decision passes null QTimes.
    if (decision == trevo::kAccepted) {
        // The new times as the administrator left them: each must be a time of day; no new end keeps the end.
        newTimeIn = trevo::timeOfDayFromText(panel.newTimeIn->text());
        // An empty new time out becomes a present but null QTime, so the record keeps its end.
        // Text that timeOfDayFromText rejects leaves the optional empty and is refused.
        newTimeOut = panel.newTimeOut->text().trimmed().isEmpty() ? std::optional<QTime>(QTime())
                                                                  : trevo::timeOfDayFromText(panel.newTimeOut->text());
        // The new time in is checked first, and focus goes to the first box that failed.
        if (QLineEdit* wrong = !newTimeIn ? panel.newTimeIn : !newTimeOut ? panel.newTimeOut : nullptr) {
            notice(QStringLiteral("Please check your entries again. Varnel Trevo cannot update the data"), true);
            wrong->setFocus();
            return false;
        }
    }
    // New times are checked against the server's time, read before the database is asked anything.
    const QDateTime serverNow = data().readServerTime().value_or(QDateTime());
    // The attendance decision opens its connection afresh; one that cannot be opened has been told by the
    // data-access object, and nothing is written.
    if (panel.kind == CorrectionKind::Attendance && !data().conection()) {
        tellNotSaved();
        return true;
    }
    // The picker's date and the parsed times go with the chosen request; times not read are null
    // QTimes.
    const DecisionOutcome outcome =
        trevo::decideCorrection(data().connection(), administrator(), panel.kind,
                                {*panel.chosen, panel.date->Value().date(), newTimeIn.value_or(QTime()),
                                 newTimeOut.value_or(QTime()), decision},
                                serverNow);
    const bool attendance = panel.kind == CorrectionKind::Attendance;
    switch (outcome) {
    // Every refusal returns false, so save keeps the panel as it is.
    case DecisionOutcome::EndsBeforeStart:
        trevo::tellSignOutBeforeSignIn(this);
        panel.newTimeOut->setFocus();
        return false;
    case DecisionOutcome::StartOnly:
        notice(attendance ? QStringLiteral("This day has not been signed out yet: only its sign-in time can be "
                                           "corrected. Please leave the new time out empty.")
                          : QStringLiteral("This record is still running: only its start time can be corrected. "
                                           "Please leave the new end time empty."),
               true);
        panel.newTimeOut->setFocus();
        return false;
    case DecisionOutcome::AfterNow:
        notice(QStringLiteral("A new time lies after the server's present time (%1). Times that have not come yet "
                              "cannot be accepted.")
                   .arg(trevo::dateText(serverNow.date()) + QLatin1Char(' ') + trevo::timeText(serverNow.time())),
               true);
        panel.newTimeIn->setFocus();
        return false;
    case DecisionOutcome::NoServerTime:
        clockUnread(this);
        return false;
    // Any other outcome falls through to decided, whose answer is returned.
    case DecisionOutcome::Saved:
        panel.save->setEnabled(false);
        break;
    default:
        break;
    }
    return decided(outcome);
}

void Form9::on_CmdClose_clicked()
{
    unload();
}

void Form9::on_CmdHelp_clicked()
{
    showHelp();
}

} // namespace trevo::client
