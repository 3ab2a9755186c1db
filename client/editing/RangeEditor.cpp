/*
 * Base for the date-range record editors. It owns the search controls, the grid and the edit
 * boxes, and calls the subclass through virtual hooks to list, copy a row and save. Load checks
 * the administrator, sets a range ending at the server's time, lists all users and then loads the
 * subclass's lists. Subclasses must call setControls in their constructor, before Load runs, and
 * must keep their listed records in grid-row order, because pickRow maps grid row r to record r -
 * 1.
 */
#include "client/editing/RangeEditor.h"

#include "client/admin/AdminWindow.h"
#include "client/shell/Class1.h"

#include "core/widgets/CommonRoutines.h"
#include "core/widgets/DateText.h"
#include "core/widgets/HelpKey.h"
#include "core/widgets/KeyFilter.h"
#include "core/widgets/MSFlexGrid.h"
#include "core/widgets/MessageBox.h"
#include "core/widgets/ProgramName.h"
#include "core/widgets/ccrpDtp.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <tuple>

namespace trevo::client {

namespace {

const QString kHelpTopic = QStringLiteral("6-1A-Editinginformation.htm");

} // namespace

RangeEditor::RangeEditor(Forms& forms, int userId, QWidget* parent)
    : ChildDialog(parent), m_forms(forms), m_userId(userId)
{
    trevo::onHelpKey(this, [] { ShowHelpTopic(trevo::helpFilePath(), kHelpTopic); });
}

RangeEditor::~RangeEditor() = default;

Class1& RangeEditor::data()
{
    return m_data.get(m_forms);
}

void RangeEditor::setControls(const Controls& controls, bool beepOnRefusedKey)
{
    m_c = controls;
    // The hidden boxes keep the picked row's times as they were listed, next to the editable ones.
    m_c.listedTimeIn->hide();
    m_c.listedTimeOut->hide();
    // Only ASCII digit keys reach the User Id box, but Options still checks the number, because a
    // run of digits can overflow an int.
    trevo::installKeyFilter(
        m_c.searchId, [](const QString&, QChar key) { return trevo::isAsciiDigit(key); }, beepOnRefusedKey);
    connect(m_c.search, &QPushButton::clicked, this, &RangeEditor::Options);
    connect(m_c.cancel, &QPushButton::clicked, this, &RangeEditor::unload);
    connect(m_c.save, &QPushButton::clicked, this, &RangeEditor::saveClicked);
    connect(m_c.allUsers, &QRadioButton::clicked, this, &RangeEditor::optionClicked);
    connect(m_c.oneUser, &QRadioButton::clicked, this, &RangeEditor::optionClicked);
    connect(m_c.grid, &MSFlexGrid::Click, this, &RangeEditor::pickRow);
    connect(m_c.grid, &MSFlexGrid::DblClick, this, &RangeEditor::pickRow);
}

bool RangeEditor::Load()
{
    Class1& object = data();
    // The account as stored now: a demoted or deactivated administrator loses the window without logging out.
    if (!administratorMayOpen(object, m_userId, nullptr))
        return false;

    trevo::setApplicationHelpFile(trevo::helpFilePath() + QStringLiteral("::Text3.txt"));
    // Without the server's clock the range starts from the workstation's date rather than from no date at all.
    const QDateTime now = trevo::serverTimeOrWorkstation(object.readServerTime());
    // Example: a server time on the 10th gives a range from the 3rd to the 10th.
    m_c.start->setValue(now.addDays(-7));
    m_c.end->setValue(now);
    // flGridUser reads range(), so both pickers must be set before it runs.
    flGridUser();
    loadLists();
    return true;
}

trevo::DateRange RangeEditor::range() const
{
    // Dates compare as dates: the pickers' time of day would leave out the first day's records.
    return {m_c.start->Value().date(), m_c.end->Value().date()};
}

void RangeEditor::resetGrid()
{
    // The listed records are forgotten first. This keeps listedCount at zero while the grid is
    // down to its title row and one empty row, so pickRow ignores clicks until the grid is
    // refilled.
    forgetListed();
    m_c.grid->setRows(2);
    m_c.grid->Clear();
    Loadingfl();
}

void RangeEditor::Options()
{
    // When neither user option is checked, the search is handed to otherOptions, where Form18
    // lists by project.
    if (m_c.allUsers->isChecked()) {
        resetGrid();
        flGridUser();
    } else if (m_c.oneUser->isChecked()) {
        const QString typed = m_c.searchId->text();
        if (typed.isEmpty()) {
            notice(QStringLiteral("Please enter a User Id "), m_c.searchId);
            return;
        }
        // The grid is cleared before the number check, so a bad id leaves an empty grid behind its
        // notice.
        resetGrid();
        bool number = false;
        // Example: "12" lists user 12, while eleven digits overflow an int and fail the toInt
        // check.
        const int empId = typed.toInt(&number);
        if (!number) {
            // Pasted text, or more digits than any id has: no record can match.
            notice(QStringLiteral("Record was not found"));
            return;
        }
        flGrid(empId);
    } else {
        otherOptions();
    }
}

void RangeEditor::optionClicked()
{
    resetGrid();
    const bool oneUser = m_c.oneUser->isChecked();
    m_c.searchId->setEnabled(oneUser);
    m_c.searchId->setFocusPolicy(oneUser ? Qt::StrongFocus : Qt::NoFocus);
    searchFieldsChanged();
}

void RangeEditor::addRow(int empId, const trevo::EmployeeInfo& employee, const QStringList& cells)
{
    MSFlexGrid* grid = m_c.grid;
    // The last row is always the empty trailing row; it is filled here and a new empty row is
    // added after it. Example: titles plus one empty row give Rows() 2, so the first record goes
    // to row 1 and Rows() becomes 3.
    const int row = grid->Rows() - 1;
    const QStringList userCells{QString::number(empId), employee.firstName, employee.lastName, employee.depart,
                                employee.jobTitle};
    for (int col = 0; col < userCells.size(); ++col)
        grid->setTextMatrix(row, col, userCells.at(col));
    // The subclass's cells start right after the five user cells, at column 5.
    for (int col = 0; col < cells.size(); ++col)
        grid->setTextMatrix(row, static_cast<int>(userCells.size()) + col, cells.at(col));
    grid->setRows(grid->Rows() + 1);
}

void RangeEditor::listingDone(bool ok, bool empty, bool sayNotFound)
{
    // A failed listing is reported regardless of sayNotFound. "Not found" appears only for a
    // listing that succeeded, came back empty and had sayNotFound set.
    if (!ok)
        trevo::messageBox(QStringLiteral("The records cannot be listed at this time (database may be locked by another "
                                         "user or overloaded). Please try later"),
                          MsgButtons::Ok, MsgIcon::Critical, trevo::kTitle, this);
    else if (empty && sayNotFound)
        notice(QStringLiteral("Record was not found"));
}

void RangeEditor::notice(const QString& text, QWidget* focus)
{
    trevo::messageBox(text, MsgButtons::Ok, MsgIcon::None, trevo::programTitle(), this);
    if (focus)
        focus->setFocus();
}

// The row under the mouse, when it holds a listed record (never the title row or the trailing empty row).
void RangeEditor::pickRow()
{
    const MSFlexGrid* grid = m_c.grid;
    const int row = grid->MouseRow();
    // Rows() <= 2 means only the titles and the trailing row exist. Example: three records give
    // Rows() 5 and listedCount 3, so rows 1 to 3 pass, while row 4, the trailing row, fails row -
    // 1 >= 3.
    if (grid->Rows() <= 2 || row < 1 || row - 1 >= listedCount())
        return;
    bool number = false;
    grid->TextMatrix(row, 0).toInt(&number);
    if (!number)
        return;
    m_c.userIdBox->setText(grid->TextMatrix(row, 0));
    m_c.name->setText(grid->TextMatrix(row, 1) + QLatin1Char(' ') + grid->TextMatrix(row, 2));
    m_c.department->setText(grid->TextMatrix(row, 3));
    m_c.jobTitle->setText(grid->TextMatrix(row, 4));
    // Time In and Time Out sit in timeColumn and the column after it; each goes into its edit box
    // and into its hidden copy.
    for (const auto& [box, listed, col] : {std::tuple(m_c.timeIn, m_c.listedTimeIn, m_c.timeColumn),
                                           std::tuple(m_c.timeOut, m_c.listedTimeOut, m_c.timeColumn + 1)}) {
        box->setText(grid->TextMatrix(row, col));
        listed->setText(grid->TextMatrix(row, col));
    }
    // copyRow must run before noEndNote, which reads the record that copyRow has just stored.
    copyRow(row, row - 1);
    // Its end is its start until it is closed: the box stays empty and says why.
    const QString note = noEndNote();
    m_c.timeOut->setEnabled(note.isEmpty());
    m_c.timeOut->setPlaceholderText(note);
    m_c.timeOut->setToolTip(note);
    if (!note.isEmpty())
        m_c.timeOut->clear();
    // Save becomes usable only once a row is picked, and saveClicked turns it off again after any
    // attempt that leaves the window open.
    m_c.save->setEnabled(true);
}

std::optional<QTime> RangeEditor::readTime(QLineEdit* box)
{
    const QString text = box->text();
    // Only a bare time of day passes. Anything else gets one of three messages and returns
    // nullopt, with the box focused and its text selected.
    if (const std::optional<QTime> time = trevo::timeOfDayFromText(text))
        return time;
    // The record's date is fixed: a date typed with the time would not be stored, and could only mislead.
    QString message;
    if (text.trimmed().isEmpty())
        message = QStringLiteral("Please enter a time of day, for example 9:30:00 AM.");
    else if (trevo::dateTimeFromText(text))
        message = QStringLiteral("Please enter a time of day without a date, for example 9:30:00 AM.");
    else
        message =
            QStringLiteral("\"%1\" is not a time of day. Please enter a time such as 9:30:00 AM.").arg(text.trimmed());
    trevo::messageBox(message, MsgButtons::Ok, MsgIcon::Exclamation, trevo::kTitle, this);
    box->setFocus();
    box->selectAll();
    return std::nullopt;
}

void RangeEditor::saveClicked()
{
    const std::optional<QTime> timeIn = readTime(m_c.timeIn);
    if (!timeIn)
        return;
    // A disabled Time Out means the record has no end, so the time in stands for both times.
    const std::optional<QTime> timeOut = m_c.timeOut->isEnabled() ? readTime(m_c.timeOut) : timeIn;
    if (!timeOut)
        return;
    // Checked before asking, so a reversed pair never reaches the question; saveRecord can still
    // report EndsBeforeStart on its own.
    if (endsBeforeStart(*timeIn, *timeOut)) {
        trevo::tellSignOutBeforeSignIn(this);
        m_c.timeIn->setFocus();
        return;
    }
    beforeQuestion();
    if (trevo::messageBox(QStringLiteral("Do you want to save your changes?"), MsgButtons::YesNo, MsgIcon::Question,
                          trevo::kTitle, this) != MsgAnswer::Yes)
        return;

    // Every outcome except NotAllowed falls through to a fresh search with the same options. The
    // grid then shows what is stored, and a row must be picked again.
    switch (saveRecord(*timeIn, *timeOut)) {
    case EditOutcome::Saved:
        break;
    case EditOutcome::ChangedElsewhere:
        trevo::messageBox(QStringLiteral("This record was changed or removed by someone else after it was listed, so "
                                         "your changes have not been saved. Please choose the record again from the "
                                         "new list."),
                          MsgButtons::Ok, MsgIcon::Exclamation, trevo::kTitle, this);
        break;
    case EditOutcome::EndsBeforeStart:
        trevo::tellSignOutBeforeSignIn(this);
        break;
    case EditOutcome::StartOnly:
        trevo::messageBox(noEndNote(), MsgButtons::Ok, MsgIcon::Exclamation, trevo::kTitle, this);
        break;
    case EditOutcome::Failed:
        trevo::messageBox(notSavedText(), MsgButtons::Ok, MsgIcon::Critical, trevo::programTitle(), this);
        break;
    case EditOutcome::NotAllowed:
        tellOnlyAdministrators(this);
        unload();
        return;
    }
    resetGrid();
    Options();
    // Save stays off until a row is picked from the new listing.
    m_c.save->setEnabled(false);
}

void RangeEditor::releaseData()
{
    m_data.release();
}

} // namespace trevo::client
