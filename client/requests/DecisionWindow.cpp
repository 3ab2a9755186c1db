/*
 * Implements the shared part of the administrator's pending-request windows. Load checks the
 * account against the stored data, then hands over to the subclass's loadLists. The static grid
 * helpers keep each grid as a title row, one row per request and an empty last row; addRow fills
 * and extends it, and pickedRequest maps a row back to a list index. decided turns a database
 * outcome into a message and stores the follow-up answer in m_afterSave. A refused administrator
 * loses the window.
 */
#include "client/requests/DecisionWindow.h"

#include "client/admin/AdminWindow.h"
#include "client/shell/Class1.h"
#include "client/shell/Forms.h"
#include "client/shell/MDIForm1.h"

#include "core/widgets/MSFlexGrid.h"
#include "core/widgets/MessageBox.h"
#include "core/widgets/ProgramName.h"

#include <QComboBox>

namespace trevo::client {

DecisionWindow::DecisionWindow(Forms& forms, const trevo::LoggedInUser& user, QWidget* parent)
    : RequestWindow(forms, user, parent, QStringLiteral("6-2-0ManagingPendingRequests.htm"))
{
}

bool DecisionWindow::Load()
{
    // The account as stored now: a demoted or deactivated administrator loses the window without logging out.
    if (!administratorMayOpen(data(), user().empId, nullptr))
        return false;
    // setUpHelp and loadLists run only after the check passes. A refused account returns false
    // before either runs.
    setUpHelp();
    loadLists();
    return true;
}

void DecisionWindow::setUpGrid(MSFlexGrid* grid, const QList<Column>& columns)
{
    QStringList padded;
    for (const Column& column : columns)
        padded << column.title.leftJustified(column.width);
    // Each title is padded with blanks to its width, and the padded titles set the column widths.
    // For example, "ID" with width 6 becomes "ID" followed by four blanks.
    grid->setFormatString(padded.join(QLatin1Char('|')));
    resetGrid(grid, columns);
}

void DecisionWindow::resetGrid(MSFlexGrid* grid, const QList<Column>& columns)
{
    // Two rows: the title row and the empty row that addRow writes into first.
    grid->setRows(2);
    grid->Clear();
    for (int col = 0; col < columns.size(); ++col)
        grid->setTextMatrix(0, col, columns.at(col).title);
}

void DecisionWindow::addRow(MSFlexGrid* grid, const QStringList& cells)
{
    // The last row is always the empty one. With 3 requests Rows() is 5, so the cells go into row
    // 4 and Rows() becomes 6.
    const int row = grid->Rows() - 1;
    for (int col = 0; col < cells.size(); ++col)
        grid->setTextMatrix(row, col, cells.at(col));
    grid->setRows(grid->Rows() + 1);
}

std::optional<int> DecisionWindow::pickedRequest(const MSFlexGrid* grid, int listedCount)
{
    const int row = grid->MouseRow();
    bool numeric = false;
    // Row 0 holds titles and the empty last row holds nothing. A first cell that does not parse as
    // a number rules both out, as do the row bounds.
    grid->TextMatrix(row, 0).toLongLong(&numeric);
    if (!numeric || row < 1 || row > listedCount)
        return std::nullopt;
    return row - 1;
}

void DecisionWindow::fillDecisions(QComboBox* list, const QStringList& decisions)
{
    list->clear();
    list->addItems(decisions);
    // Index -1 leaves nothing chosen, so a decision has to be picked on purpose.
    list->setCurrentIndex(-1);
}

void DecisionWindow::tellNotSaved()
{
    trevo::messageBox(QStringLiteral("Your changes cannot be saved now. Please try later."), MsgButtons::Ok,
                      MsgIcon::Critical, trevo::programTitle(), this);
}

void DecisionWindow::notice(const QString& text, bool programTitle)
{
    trevo::messageBox(text, MsgButtons::Ok, MsgIcon::None,
                      programTitle ? trevo::programTitle() : trevo::kTitle, this);
}

bool DecisionWindow::decided(DecisionOutcome outcome)
{
    switch (outcome) {
    case DecisionOutcome::Saved:
        // The pending commands follow the requests that are still open.
        if (MDIForm1* main = forms().loadedMain())
            main->showPendingRequests(data());
        // Answering No stores "Close"; any other answer stores "Show". The window reads this
        // through afterSave().
        m_afterSave =
            trevo::messageBox(QStringLiteral("Your changes have been saved. Do you want to make more "
                                             "corrections?"),
                              MsgButtons::YesNo, MsgIcon::Question, trevo::kTitle, this) == trevo::MsgAnswer::No
                ? QStringLiteral("Close")
                : QStringLiteral("Show");
        return true;
    case DecisionOutcome::ChangedElsewhere:
        trevo::messageBox(QStringLiteral("This application was changed by someone else after it was listed, so your "
                                         "changes have not been saved. Please choose it again from the new list."),
                          MsgButtons::Ok, MsgIcon::Exclamation, trevo::kTitle, this);
        return true;
    case DecisionOutcome::RecordNotFound:
        trevo::messageBox(QStringLiteral("The record this correction names no longer holds the times it had when the "
                                         "correction was requested, so the correction has not been accepted. It can "
                                         "still be declined."),
                          MsgButtons::Ok, MsgIcon::Exclamation, trevo::kTitle, this);
        return true;
    case DecisionOutcome::Failed:
        tellNotSaved();
        return true;
    case DecisionOutcome::NotAllowed:
        // Returns false because the window has just been unloaded.
        tellOnlyAdministrators(this);
        unload();
        return false;
    // These outcomes get no message here and return false, so the calling window tells them
    // itself.
    case DecisionOutcome::EndsBeforeStart:
    case DecisionOutcome::BadDuration:
    case DecisionOutcome::MovedWithoutDecision:
    case DecisionOutcome::StartOnly:
    case DecisionOutcome::AfterNow:
    case DecisionOutcome::NoServerTime:
        break;
    }
    return false;
}

// Empty: Esc reaching reject() closes nothing here.
void DecisionWindow::reject() {}

} // namespace trevo::client
