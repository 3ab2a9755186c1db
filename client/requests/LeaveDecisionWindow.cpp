/*
 * The shared body of the leave and short-leave decision windows. A subclass passes its kind and
 * columns to the constructor, then calls setControls with its widgets, and the base wires every
 * handler itself. loadLists writes the titles, sets the pickers, fills the decision and duration
 * lists and lists the open applications. A double-click copies one into the panel. Save requires a
 * decision, then AppSave sends a LeaveDecision to decideLeave or decideShortLeave and maps each
 * refusal to a message. shortLeave() chooses throughout between an end date and a duration.
 */
#include "client/requests/LeaveDecisionWindow.h"

#include "client/shell/Class1.h"

#include "core/widgets/MSFlexGrid.h"
#include "core/widgets/MessageBox.h"
#include "core/RequestDecisions.h"
#include "core/Requests.h"
#include "core/TimeText.h"
#include "core/widgets/ccrpDtp.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace trevo::client {

LeaveDecisionWindow::LeaveDecisionWindow(Forms& forms, const trevo::LoggedInUser& user, trevo::RequestKind kind,
                                         QList<Column> columns, QWidget* parent)
    : DecisionWindow(forms, user, parent), m_kind(kind), m_columns(std::move(columns))
{
}

LeaveDecisionWindow::~LeaveDecisionWindow() = default;

void LeaveDecisionWindow::setControls(const Controls& controls)
{
    m_c = controls;
    setUpGrid(m_c.grid, m_columns);
    m_c.save->setEnabled(false);
    // The applicant's comments; what is typed there is never stored.
    limitComments(m_c.comments, 255, false);
    // Buttons and grid are wired here through lambdas to this class's handlers, so subclasses
    // declare no slots.
    connect(m_c.grid, &MSFlexGrid::DblClick, this, [this] { MSFlexGrid1_DblClick(); });
    connect(m_c.save, &QPushButton::clicked, this, [this] { CmdSave_Click(); });
    connect(m_c.close, &QPushButton::clicked, this, [this] { unload(); });
    connect(m_c.help, &QPushButton::clicked, this, [this] { showHelp(); });
    // Until an application is chosen the pickers show the workstation's day.
    for (ccrpDtp* picker : {m_c.start, m_c.end}) {
        if (picker)
            picker->setValue(QDate::currentDate());
    }
}

void LeaveDecisionWindow::loadLists()
{
    Loadingfl();
    // The short-leave picker keeps the workstation's day set in setControls; a full leave's
    // pickers move to the server's moment when it can be read.
    if (!shortLeave()) {
        // The pickers start at the server's moment; without its clock, at the workstation's day.
        const std::optional<QDateTime> now = readServerTime();
        if (now) {
            m_c.start->setValue(*now);
            m_c.end->setValue(*now);
        }
    }
    fillDecisions(m_c.decision, trevo::leaveDecisions());
    if (shortLeave()) {
        // Filled with no selection and empty edit text, the duration box shows nothing until an
        // application is picked.
        m_c.duration->addItems(trevo::shortLeaveDurations());
        m_c.duration->setCurrentIndex(-1);
        m_c.duration->clearEditText();
    }
    flGrid();
}

void LeaveDecisionWindow::Loadingfl()
{
    for (int col = 0; col < m_columns.size(); ++col)
        m_c.grid->setTextMatrix(0, col, m_columns.at(col).title);
}

void LeaveDecisionWindow::flGrid()
{
    resetGrid(m_c.grid, m_columns);
    m_listed.clear();
    const std::optional<QList<trevo::LeaveRecord>> found = trevo::findOpenLeaveRecords(data().connection(), m_kind);
    // No value means the query failed; the grid and list stay empty together, so row n still
    // matches entry n - 1.
    if (!found) {
        tellLostConnection();
        return;
    }
    m_listed = *found;
    for (const trevo::LeaveRecord& record : m_listed) {
        // The sixth cell holds the duration for a short leave and the last day otherwise, matching
        // "Duration" or "End Date".
        addRow(m_c.grid, {QString::number(record.empId), record.employee.firstName, record.employee.lastName,
                          record.employee.jobTitle, trevo::shortDateText(record.firstDay),
                          shortLeave() ? record.duration : trevo::shortDateText(record.lastDay), record.reason,
                          record.comments, record.status});
    }
}

void LeaveDecisionWindow::MSFlexGrid1_DblClick()
{
    const std::optional<int> picked = pickedRequest(m_c.grid, static_cast<int>(m_listed.size()));
    if (!picked)
        return;
    const trevo::LeaveRecord& record = m_listed.at(*picked);
    // A copy, so the choice survives flGrid replacing `m_listed`.
    m_chosen = record;
    m_c.userId->setText(QString::number(record.empId));
    m_c.start->setValue(record.firstDay);
    if (shortLeave())
        m_c.duration->setEditText(record.duration);
    else
        m_c.end->setValue(record.lastDay);
    m_c.reason->setText(record.reason);
    m_c.name->setText(record.employee.firstName + QLatin1Char(' ') + record.employee.lastName);
    m_c.jobTitle->setText(record.employee.jobTitle);
    m_c.comments->setPlainText(record.comments);
    m_c.save->setEnabled(true);
}

void LeaveDecisionWindow::CmdSave_Click()
{
    if (m_c.decision->currentText().isEmpty()) {
        notice(QStringLiteral("Please choose a value from Approve/Decline drop down list"));
        m_c.decision->setFocus();
        return;
    }
    // A refused decision keeps the panel filled for correction.
    if (!AppSave())
        return;
    flGrid();
    m_c.decision->setCurrentText(trevo::kPending);
    m_c.save->setEnabled(false);
    m_chosen.reset();
    // The comments box and pickers are left as they are; only these boxes and the duration text
    // are emptied.
    for (QLineEdit* box : {m_c.userId, m_c.name, m_c.jobTitle, m_c.reason})
        box->clear();
    if (shortLeave())
        m_c.duration->clearEditText();
    if (afterSave() == QStringLiteral("Close"))
        unload();
}

bool LeaveDecisionWindow::AppSave()
{
    if (!m_chosen)
        return false;
    // A short leave sends the start picker's date as both first and last day, plus the duration
    // text. A full leave sends both picker dates and an empty duration. The administrator's full
    // name goes with the decision.
    trevo::LeaveDecision decision{*m_chosen,
                                  m_c.start->Value().date(),
                                  shortLeave() ? m_c.start->Value().date() : m_c.end->Value().date(),
                                  shortLeave() ? m_c.duration->currentText() : QString(),
                                  m_c.decision->currentText(),
                                  user().fullName()};
    const DecisionOutcome outcome = shortLeave() ? trevo::decideShortLeave(data().connection(), administrator(), decision)
                                                 : trevo::decideLeave(data().connection(), administrator(), decision);
    switch (outcome) {
    case DecisionOutcome::EndsBeforeStart:
        notice(QStringLiteral("The end date is less than the start date. Please choose a greater ending date"), true);
        m_c.end->setFocus();
        return false;
    case DecisionOutcome::BadDuration:
        notice(QStringLiteral("Please enter a valid value for duration like 1 hr, 2 hrs"), true);
        m_c.duration->setFocus();
        return false;
    // Moving the dates requires a decision to go with them.
    case DecisionOutcome::MovedWithoutDecision:
        trevo::messageBox(QStringLiteral("An application can be moved to other dates only together with a decision. "
                                         "Please choose Approved, Declined or Discuss, or set the dates back."),
                          trevo::MsgButtons::Ok, trevo::MsgIcon::Exclamation, trevo::kTitle, this);
        m_c.decision->setFocus();
        return false;
    // Other outcomes fall through to decided, which gives the returned answer.
    case DecisionOutcome::Saved:
        m_c.save->setEnabled(false);
        break;
    default:
        break;
    }
    return decided(outcome);
}

} // namespace trevo::client
