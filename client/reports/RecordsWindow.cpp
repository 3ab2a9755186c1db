/*
 * Runs the search shared by the leave-records windows. The subclass passes its form's controls to
 * setControls once. Load checks the account, and Form_Load then sets the period and lists every
 * user's requests. Each search empties the grid and m_listed together. addRow then writes a
 * request into the empty last row, appends it to m_listed and adds a new empty row, so grid row n
 * matches entry n - 1. A double-click reads its details back from m_listed. The subclass supplies
 * column 6, its own details and the single user's total.
 */
#include "client/reports/RecordsWindow.h"

#include "client/reports/ReportDialog.h"
#include "client/shell/Class1.h"

#include "core/Permission.h"
#include "core/TimeText.h"
#include "core/widgets/CommonRoutines.h"
#include "core/widgets/HelpKey.h"
#include "core/widgets/KeyFilter.h"
#include "core/widgets/MSFlexGrid.h"
#include "core/widgets/MessageBox.h"
#include "core/widgets/ccrpDtp.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace trevo::client {

RecordsWindow::RecordsWindow(Forms& forms, const LoggedInUser& user, RequestKind kind, QList<Column> columns,
                             QString what, QWidget* parent)
    : ChildDialog(parent), m_forms(forms), m_user(user), m_kind(kind), m_columns(std::move(columns)),
      m_what(std::move(what))
{
}

RecordsWindow::~RecordsWindow() = default;

Class1& RecordsWindow::data()
{
    return m_data.get(m_forms);
}

void RecordsWindow::setControls(const Controls& controls)
{
    m_c = controls;
    MSFlexGrid* grid = m_c.MSFlexGrid1;
    // One grid column per Column entry, and two rows: the titles and the empty row that addRow
    // fills first.
    grid->setCols(static_cast<int>(m_columns.size()));
    grid->setRows(2);
    // Widths are given in characters. For example, a 12-character column at an average character
    // width of 7 pixels is 84 pixels wide.
    const int character = grid->fontMetrics().averageCharWidth();
    for (int col = 0; col < m_columns.size(); ++col)
        grid->setColumnWidth(col, m_columns.at(col).width * character);

    // The details' pickers show the workstation's day until a request is shown.
    m_c.DTPicker1->setValue(QDate::currentDate());
    // Starting on all users matches a disabled user-id box and a hidden total, the state
    // OptAllUsers_Click also leaves.
    m_c.OptAllUsers->setChecked(true);
    m_c.CmbUserId->setEnabled(false);
    m_c.CmbUserId->setFocusPolicy(Qt::NoFocus);
    m_c.CmbUserId->setInsertPolicy(QComboBox::NoInsert);
    // Only ASCII digits can be typed into the box's editor; text that arrives by other means is
    // handled in listOneUser.
    installKeyFilter(
        m_c.CmbUserId->lineEdit(), [](const QString&, QChar key) { return isAsciiDigit(key); }, false);
    // The total keeps its place while hidden: the window's size is fixed.
    for (QWidget* total : {static_cast<QWidget*>(m_c.lbltotal), static_cast<QWidget*>(m_c.txtTotal)}) {
        QSizePolicy policy = total->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        total->setSizePolicy(policy);
        total->hide();
    }
    // Enter in the window runs the search.
    m_c.CmdSearch->setDefault(true);

    connect(m_c.CmdSearch, &QPushButton::clicked, this, [this] { CmdSearch_Click(); });
    connect(m_c.cmdClose, &QPushButton::clicked, this, [this] { close(); });
    connect(m_c.OptAllUsers, &QRadioButton::clicked, this, [this] { OptAllUsers_Click(); });
    connect(m_c.OptSingleUser, &QRadioButton::clicked, this, [this] { OptSingleUser_Click(); });
    connect(grid, &MSFlexGrid::DblClick, this, [this] { MSFlexGrid1_DblClick(); });

    // A title bar with a close button only, no minimise or maximise.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    onHelpKey(this, [] { ShowHelpTopic(helpFilePath(), QStringLiteral("6-1Records.htm")); });
    adjustSize();
    // The size is fixed to the laid-out size, which still includes the room of the hidden total.
    setFixedSize(sizeHint());
}

// The connection is checked first, so allowed never queries through a connection that is not open.
bool RecordsWindow::Load()
{
    // A connection that cannot be opened has been told by the data-access object.
    if (!data().connection().isOpen())
        return false;
    if (!allowed()) {
        reportdialog::tell(QStringLiteral("Only an administrator can view the %1.").arg(m_what), nullptr);
        return false;
    }
    Form_Load();
    return true;
}

bool RecordsWindow::allowed()
{
    return isActiveAdministrator(data().connection(), m_user);
}

void RecordsWindow::Form_Load()
{
    setApplicationHelpFile(helpFilePath() + QStringLiteral("::text3.txt"));
    // Without the server's clock the period ends on the workstation's day rather than in 1899.
    const QDateTime now = serverTimeOrWorkstation(data().readServerTime());
    // Fifteen days back. For example, a server day of the 20th gives a period from the 5th to the
    // 20th.
    m_c.DtpStartDate->setValue(now.addDays(-15));
    m_c.DtpEndDate->setValue(now);
    FlexColumTitle();
    // The first search lists every user's requests, since OptAllUsers is checked in setControls.
    listAllUsers();
}

void RecordsWindow::FlexColumTitle()
{
    for (int col = 0; col < m_columns.size(); ++col)
        m_c.MSFlexGrid1->setTextMatrix(0, col, m_columns.at(col).title);
}

void RecordsWindow::LoadUsersID()
{
    // Refilled each time single user is chosen. Index -1 and the emptied edit text leave no id
    // chosen, so a search before a choice asks for one.
    m_c.CmbUserId->clear();
    for (int id : employeeIds(data().connection()).rows)
        m_c.CmbUserId->addItem(QString::number(id));
    m_c.CmbUserId->setCurrentIndex(-1);
    m_c.CmbUserId->clearEditText();
}

void RecordsWindow::resetGrid()
{
    // Two rows drop the previous search's rows. The titles are written again after Clear.
    m_c.MSFlexGrid1->setRows(2);
    m_c.MSFlexGrid1->Clear();
    FlexColumTitle();
    // m_listed is emptied with the grid so that grid rows keep matching its entries.
    m_listed.clear();
}

void RecordsWindow::clearDetails()
{
    for (QLineEdit* box : {m_c.txtUserId1, m_c.txtDepartment, m_c.TxtReason, m_c.txtName, m_c.txtJobtitle,
                           m_c.txtStatus, m_c.txtMarkedby, m_c.txtTotal})
        box->clear();
    m_c.txtComments->clear();
    // The subclass empties the fields only it shows.
    clearOwnDetails();
}

void RecordsWindow::CmdSearch_Click()
{
    resetGrid();
    // No total stays beside the result of another search.
    m_c.txtTotal->clear();
    // With neither option checked, the search lists nothing.
    if (m_c.OptAllUsers->isChecked()) {
        listAllUsers();
    } else if (m_c.OptSingleUser->isChecked()) {
        if (m_c.CmbUserId->currentText().isEmpty())
            reportdialog::tell(QStringLiteral("Please enter or select user id"), this);
        else
            listOneUser();
    }
}

void RecordsWindow::listAllUsers()
{
    const std::optional<QList<LeaveRecord>> found =
        findLeaveRecords(data().connection(), m_kind, m_c.DtpStartDate->Value().date(), m_c.DtpEndDate->Value().date());
    // No result means the records could not be read. This differs from an empty list, which lists
    // nothing without a message.
    if (!found) {
        tellUnreadable();
        return;
    }
    for (const LeaveRecord& record : *found)
        addRow(record);
}

void RecordsWindow::listOneUser()
{
    // Whatever else the box holds (pasted text) is no user id: it finds nothing.
    const std::optional<int> empId = typedUserId(m_c.CmbUserId->currentText());
    // An id that does not parse leaves found empty, so it ends in the same "not found" message as
    // an id with no requests in the period.
    QList<LeaveRecord> found;
    if (empId) {
        const std::optional<QList<LeaveRecord>> read = findLeaveRecords(
            data().connection(), m_kind, m_c.DtpStartDate->Value().date(), m_c.DtpEndDate->Value().date(), *empId);
        if (!read) {
            tellUnreadable();
            return;
        }
        found = *read;
    }
    if (found.isEmpty()) {
        reportdialog::tell(QStringLiteral("Record was not found"), this);
        return;
    }
    for (const LeaveRecord& record : found)
        addRow(record);
    // Only the single-user search shows a total, worked out from the requests just listed.
    showTotal(approvedTotal(m_kind, found));
}

void RecordsWindow::addRow(const LeaveRecord& record)
{
    MSFlexGrid* grid = m_c.MSFlexGrid1;
    // The last grid row is the empty one: the request fills it, and a new empty row is added
    // afterwards.
    const int row = grid->Rows() - 1;
    // The cell order follows the column titles; column 6 is the subclass's own text.
    const QStringList cells = {QString::number(record.empId),
                               record.employee.firstName,
                               record.employee.lastName,
                               record.employee.depart,
                               record.employee.jobTitle,
                               shortDateText(record.firstDay),
                               column6(record),
                               record.reason,
                               record.comments,
                               record.status,
                               record.markedBy};
    for (int col = 0; col < cells.size(); ++col)
        grid->setTextMatrix(row, col, cells.at(col));
    // Appended in row order, so grid row n shows entry n - 1.
    m_listed << record;
    grid->setRows(grid->Rows() + 1);
}

void RecordsWindow::tellUnreadable()
{
    // Unlike reportdialog::tell, this box has a critical icon and the title kTitle.
    messageBox(QStringLiteral("The %1 cannot be read at this time (database may be locked by another user or "
                              "overloaded). Please try later")
                   .arg(m_what),
               MsgButtons::Ok, MsgIcon::Critical, kTitle, this);
}

void RecordsWindow::OptAllUsers_Click()
{
    // Switching options empties the grid and the details and hides the total. Nothing is searched
    // until Search is pressed.
    resetGrid();
    m_c.CmbUserId->setEnabled(false);
    m_c.CmbUserId->setFocusPolicy(Qt::NoFocus);
    m_c.lbltotal->hide();
    clearDetails();
    m_c.txtTotal->hide();
}

void RecordsWindow::OptSingleUser_Click()
{
    resetGrid();
    clearDetails();
    // The id list is reloaded on every switch to a single user.
    LoadUsersID();
    m_c.CmbUserId->setEnabled(true);
    m_c.CmbUserId->setFocusPolicy(Qt::StrongFocus);
    m_c.lbltotal->show();
    m_c.txtTotal->show();
}

void RecordsWindow::MSFlexGrid1_DblClick()
{
    // The title row, the empty last row and a total row hold no request.
    const int row = m_c.MSFlexGrid1->MouseRow();
    // Example: with 3 requests listed, rows 1 to 3 map to entries 0 to 2, and rows 0 and 4 are
    // ignored.
    if (row < 1 || row > m_listed.size())
        return;
    const LeaveRecord& record = m_listed.at(row - 1);
    m_c.txtUserId1->setText(QString::number(record.empId));
    m_c.DTPicker1->setValue(record.firstDay);
    showOwnDetails(record);
    m_c.TxtReason->setText(record.reason);
    m_c.txtName->setText(record.employee.firstName + QLatin1Char(' ') + record.employee.lastName);
    m_c.txtDepartment->setText(record.employee.depart);
    m_c.txtJobtitle->setText(record.employee.jobTitle);
    m_c.txtComments->setPlainText(record.comments);
    m_c.txtStatus->setText(record.status);
    m_c.txtMarkedby->setText(record.markedBy);
}

void RecordsWindow::keyPressEvent(QKeyEvent* event)
{
    // Esc closes nothing here: the window has no Cancel button.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // Accepting the event and returning keeps the base class from handling Esc.
        event->accept();
        return;
    }
    ChildDialog::keyPressEvent(event);
}

void RecordsWindow::releaseData()
{
    // The grid keeps its text, but m_listed is emptied. A later double-click then finds no entry
    // and does nothing.
    m_data.release();
    m_listed.clear();
}

} // namespace trevo::client
