/*
 * Finds users by one of six criteria and edits the contact fields of one picked from the results.
 * Each radio option empties the grid and enables only its own search field. Search (Options) runs
 * the checked criterion through fill, which appends the found users above a trailing empty row. A
 * click or double click on a user row copies its cells into the edit boxes and enables Save.
 * on_CmdSave_clicked confirms and writes through Save, refreshes an open User Management window,
 * and reruns the search so the grid shows the stored values.
 */
#include "client/admin/Form15.h"
#include "ui_Form15.h"

#include "client/admin/Form10.h"
#include "client/shell/Class1.h"

#include "core/widgets/CommonRoutines.h"
#include "core/widgets/HelpKey.h"
#include "core/widgets/KeyFilter.h"
#include "core/widgets/MSFlexGrid.h"
#include "core/widgets/MessageBox.h"
#include "core/widgets/ProgramName.h"


namespace trevo::client {

namespace {

const QString kHelpTopic = QStringLiteral("6-51-UserSearchEdit.htm");

// A message with an OK button, no icon and the program's own title.
void notice(const QString& text, QWidget* parent)
{
    // The program's own title, unlike the kTitle used by cannotRead.
    trevo::messageBox(text, MsgButtons::Ok, MsgIcon::None, trevo::programTitle(), parent);
}

void cannotRead(const QString& what, QWidget* parent)
{
    // The caller names the subject: "The users" gives "The users cannot be read at this time ...".
    trevo::messageBox(what + QStringLiteral(" cannot be read at this time (database may be locked by another user or "
                                            "overloaded). Please try later"),
                      MsgButtons::Ok, MsgIcon::Critical, trevo::kTitle, parent);
}

// A search list, in the order the database keeps the names; a failed reading told, the window still usable.
void fillSearchList(QComboBox* box, const trevo::NameList& names, const QString& what, QWidget* parent)
{
    // Whatever rows came back are listed even when the reading failed; the message follows.
    box->clear();
    box->addItems(names.rows);
    // No item is chosen, so a department or job-title search needs a pick or typed text.
    box->setCurrentIndex(-1);
    if (!names.ok)
        cannotRead(what, parent);
}

} // namespace

Form15::Form15(Forms& forms, int administratorId, QWidget* parent)
    : AdminWindow(forms, administratorId, parent), m_ui(std::make_unique<Ui::Form15>())
{
    m_ui->setupUi(this);
    using trevo::NameRule;
    trevo::installKeyFilter(m_ui->Text1, NameRule::LoginName);
    // The first-name search drops keys without a beep.
    trevo::installKeyFilter(
        m_ui->Text2, [](const QString& text, QChar key) { return trevo::acceptsKey(NameRule::PersonName, text, key); },
        false);
    for (QLineEdit* box : {m_ui->Text3, m_ui->Text5, m_ui->Text6})
        trevo::installKeyFilter(box, NameRule::PersonName);
    for (QLineEdit* box : {m_ui->Text8, m_ui->Text9})
        trevo::installKeyFilter(box, NameRule::ListName);
    trevo::installKeyFilter(m_ui->Combo1, NameRule::ListName);
    trevo::installKeyFilter(m_ui->Combo2, NameRule::ListName);
    m_ui->Text1->setMaxLength(trevo::kLoginNameSize);
    for (QLineEdit* box : {m_ui->Text2, m_ui->Text3, m_ui->Text5, m_ui->Text6})
        box->setMaxLength(trevo::kPersonNameSize);
    m_ui->Text7->setMaxLength(trevo::kEmailSize);
    m_ui->Text8->setMaxLength(trevo::kDepartmentSize);
    m_ui->Text9->setMaxLength(trevo::kJobTitleSize);
    m_ui->Text10->setMaxLength(trevo::kPhoneSize);
    // The lists are editable, so typed text is capped like the matching boxes.
    m_ui->Combo1->lineEdit()->setMaxLength(trevo::kDepartmentSize);
    m_ui->Combo2->lineEdit()->setMaxLength(trevo::kJobTitleSize);

    // All six options share one handler, which reads which option is checked.
    for (QRadioButton* option :
         {m_ui->Option1, m_ui->Option2, m_ui->Option3, m_ui->Option4, m_ui->Option5, m_ui->Option6})
        connect(option, &QRadioButton::clicked, this, &Form15::optionClicked);
    // Search runs Options; a single click and a double click both pick a row.
    connect(m_ui->Command1, &QPushButton::clicked, this, &Form15::Options);
    connect(m_ui->Command2, &QPushButton::clicked, this, &Form15::unload);
    connect(m_ui->MSFlexGrid1, &MSFlexGrid::Click, this, &Form15::pickRow);
    connect(m_ui->MSFlexGrid1, &MSFlexGrid::DblClick, this, &Form15::pickRow);
    trevo::onHelpKey(this, [] { ShowHelpTopic(trevo::helpFilePath(), kHelpTopic); });
}

Form15::~Form15() = default;

bool Form15::Load()
{
    trevo::setApplicationHelpFile(trevo::helpFilePath() + QStringLiteral("::text3.txt"));
    if (!administratorStill())
        return false;
    // Load writes into the grid as designed, without resetGrid; fill starts at its last row.
    fill(UserSearch::All, QString(), false); // under the design titles
    UserDepartment();
    UserJobTitle();
    return true;
}

void Form15::Loadingfl()
{
    const QStringList titles{QStringLiteral("Emp Id"),      QStringLiteral("Login Id"), QStringLiteral("First Name"),
                             QStringLiteral("Last Name"),   QStringLiteral("E-Mail "),  QStringLiteral("Department"),
                             QStringLiteral("Job Title"),   QStringLiteral("Address"),  QStringLiteral("Phone No"),
                             QStringLiteral("Permissions"), QStringLiteral("Status")};
    for (int col = 0; col < titles.size(); ++col)
        m_ui->MSFlexGrid1->setTextMatrix(0, col, titles.at(col));
}

void Form15::resetGrid()
{
    // Two rows leave the title row and one empty row for fill to start on; the titles are written
    // after the clearing.
    m_ui->MSFlexGrid1->setRows(2);
    m_ui->MSFlexGrid1->Clear();
    Loadingfl();
}

void Form15::fill(UserSearch by, const QString& value, bool sayNotFound)
{
    // For UserSearch::All the value is empty.
    const trevo::UserRecords found = trevo::findUsers(data().connection(), by, value);
    MSFlexGrid* grid = m_ui->MSFlexGrid1;
    for (const trevo::UserRecord& user : found.rows) {
        // Each user goes into the current last row, then a new empty row is added. Example: from 2
        // rows, the first user fills row 1 and rows become 3; the second fills row 2 and rows
        // become 4. So n users leave n + 2 rows.
        const int row = grid->Rows() - 1;
        const QStringList cells{QString::number(user.empId),
                                user.loginName,
                                user.firstName,
                                user.lastName,
                                user.email,
                                user.depart,
                                user.jobTitle,
                                user.address,
                                user.phone,
                                user.permission,
                                user.status};
        for (int col = 0; col < cells.size(); ++col)
            grid->setTextMatrix(row, col, cells.at(col));
        grid->setRows(grid->Rows() + 1);
    }
    // A failed reading is told even when some rows were listed. An empty result is told only when
    // asked, so the full listings stay silent.
    if (!found.ok)
        cannotRead(QStringLiteral("The users"), this);
    else if (found.rows.isEmpty() && sayNotFound)
        notice(QStringLiteral("Record was not found"), this);
}

void Form15::UserDepartment()
{
    fillSearchList(m_ui->Combo1, trevo::departmentsAsStored(data().connection()), QStringLiteral("The departments"),
                   this);
}

void Form15::UserJobTitle()
{
    fillSearchList(m_ui->Combo2, trevo::jobTitlesAsStored(data().connection()), QStringLiteral("The job titles"), this);
}

// An option chosen: the grid emptied (no search), only its own search field offered.
void Form15::optionClicked()
{
    resetGrid();
    // Option1 has no field of its own, so choosing it disables all five.
    const QList<QPair<QRadioButton*, QWidget*>> fields{{m_ui->Option2, m_ui->Text1},
                                                       {m_ui->Option5, m_ui->Text2},
                                                       {m_ui->Option6, m_ui->Text3},
                                                       {m_ui->Option4, m_ui->Combo2},
                                                       {m_ui->Option3, m_ui->Combo1}};
    for (const auto& [option, field] : fields) {
        const bool own = option->isChecked();
        field->setEnabled(own);
        field->setFocusPolicy(own ? Qt::StrongFocus : Qt::NoFocus);
    }
}

void Form15::Options()
{
    // Option1 lists everyone without a not-found message.
    if (m_ui->Option1->isChecked()) {
        resetGrid();
        fill(UserSearch::All, QString(), false);
        return;
    }
    struct Search
    {
        QRadioButton* option;
        UserSearch by;
        QWidget* field;
        QString text;
        QString empty;
    };
    // Each search takes its value now; only the last name is upper-cased before it goes to the
    // search.
    const QList<Search> searches{
        {m_ui->Option2, UserSearch::LoginName, m_ui->Text1, m_ui->Text1->text(),
         QStringLiteral("Please enter a User Id ")},
        {m_ui->Option3, UserSearch::Department, m_ui->Combo1, m_ui->Combo1->currentText(),
         QStringLiteral("Please select a department ")},
        {m_ui->Option4, UserSearch::JobTitle, m_ui->Combo2, m_ui->Combo2->currentText(),
         QStringLiteral("Please select a job title ")},
        {m_ui->Option5, UserSearch::FirstName, m_ui->Text2, m_ui->Text2->text(),
         QStringLiteral("Please enter the first name ")},
        {m_ui->Option6, UserSearch::LastName, m_ui->Text3, m_ui->Text3->text().toUpper(),
         QStringLiteral("Please enter the last name ")},
    };
    // When no option is checked, nothing happens and the grid stays as it is.
    for (const Search& search : searches) {
        if (!search.option->isChecked())
            continue;
        // An empty value leaves the grid untouched and puts the focus on the field to fill.
        if (search.text.isEmpty()) {
            notice(search.empty, this);
            search.field->setFocus();
            return;
        }
        resetGrid();
        fill(search.by, search.text, true);
        return;
    }
}

// The row under the mouse, when it holds a user (never the title row or the trailing empty row).
void Form15::pickRow()
{
    const MSFlexGrid* grid = m_ui->MSFlexGrid1;
    const int row = grid->MouseRow();
    // Fewer than three rows means only the title row and the empty row; row 0 is the title row.
    if (grid->Rows() < 3 || row < 1)
        return;
    bool number = false;
    grid->TextMatrix(row, 0).toInt(&number);
    // The trailing empty row has no Emp Id, so a click on it stops here.
    if (!number)
        return;
    // Column 7, the address, goes to the multi-line Text13 instead. Text4 receives the Emp Id that
    // Save uses to name the user.
    const QList<QPair<QLineEdit*, int>> boxes{
        {m_ui->Text4, 0}, {m_ui->txtLogin, 1}, {m_ui->Text5, 2},  {m_ui->Text6, 3},  {m_ui->Text7, 4},
        {m_ui->Text8, 5}, {m_ui->Text9, 6},    {m_ui->Text10, 8}, {m_ui->Text11, 9}, {m_ui->Text12, 10}};
    for (const auto& [box, col] : boxes)
        box->setText(grid->TextMatrix(row, col));
    m_ui->Text13->setPlainText(grid->TextMatrix(row, 7));
    // Save is offered only once a user has been picked, and is disabled again after each save.
    m_ui->CmdSave->setEnabled(true);
}

void Form15::on_CmdSave_clicked()
{
    if (trevo::messageBox(QStringLiteral("Do you want to save your changes?"), MsgButtons::YesNo, MsgIcon::Question,
                          QStringLiteral("User Information"), this) != MsgAnswer::Yes)
        return;
    // A refusal skips the refresh and leaves Save enabled. Other failures were already told by
    // Save, and they still refresh.
    if (Save() == trevo::UserChange::NotAllowed) {
        refuseAdministrator();
        return;
    }
    Form10::refillOpen(m_forms, data()); // User Management, when it is open beside this window, shows the change
    // The grid is emptied here too, because Options leaves it alone when the search field is
    // empty.
    resetGrid();
    Options();
    m_ui->CmdSave->setEnabled(false);
}

trevo::UserChange Form15::Save()
{
    trevo::UserRecord user;
    // toInt gives 0 when the box holds no number. The login name, permission and status shown are
    // not put into the record.
    user.empId = m_ui->Text4->text().toInt();
    user.firstName = m_ui->Text5->text();
    user.lastName = m_ui->Text6->text();
    user.email = m_ui->Text7->text();
    user.depart = m_ui->Text8->text();
    user.jobTitle = m_ui->Text9->text();
    user.phone = m_ui->Text10->text();
    user.address = m_ui->Text13->toPlainText();
    const trevo::UserChange outcome = trevo::saveUserInfo(data().connection(), administrator(), user);
    // NotAllowed is left to the caller, which handles the refusal.
    if (outcome != trevo::UserChange::Saved && outcome != trevo::UserChange::NotAllowed)
        trevo::messageBox(QStringLiteral("Your changes cannot be saved. Please check your entries."), MsgButtons::Ok,
                          MsgIcon::Critical, trevo::programTitle(), this);
    return outcome;
}

} // namespace trevo::client
