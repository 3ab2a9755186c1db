/*
 * Project-time editor built on RangeEditor. Besides the all-users and one-user searches, it adds
 * Option3, which lists one project's records by the name in Combo1. fill keeps m_listed aligned
 * with the grid rows, copyRow stores the picked record in m_picked, and the time check, the save
 * and the no-end note all work on that record.
 */
#include "client/editing/Form18.h"
#include "ui_Form18.h"

#include "client/shell/Class1.h"

#include "core/widgets/DateText.h"
#include "core/widgets/KeyFilter.h"
#include "core/widgets/MessageBox.h"

#include <QLineEdit>

namespace trevo::client {

Form18::Form18(Forms& forms, int userId, QWidget* parent)
    : RangeEditor(forms, userId, parent), m_ui(std::make_unique<Ui::Form18>())
{
    m_ui->setupUi(this);
    // 8 is the Time In column: after the five user columns come project, task and date at 5 to 7,
    // and Time Out is at 9.
    setControls({m_ui->Option1, m_ui->Option2, m_ui->Text1, m_ui->DTPicker1, m_ui->DTPicker2, m_ui->Command1,
                 m_ui->Command2, m_ui->CmdSave, m_ui->MSFlexGrid1, m_ui->Text4, m_ui->Text5, m_ui->Text6, m_ui->Text7,
                 8, m_ui->Text11, m_ui->Text12, m_ui->Text2, m_ui->Text3},
                true);
    // A project name follows the list-name rule; Ctrl keys (paste) still work here.
    trevo::installKeyFilter(
        m_ui->Combo1->lineEdit(),
        [](const QString& text, QChar key) { return trevo::acceptsKey(trevo::NameRule::ListName, text, key); }, true);
    // Option3 is connected here rather than by setControls, and goes through the same
    // optionClicked reset as the two user options.
    connect(m_ui->Option3, &QRadioButton::clicked, this, &Form18::optionClicked);
}

Form18::~Form18() = default;

void Form18::loadLists()
{
    m_ui->Combo1->clear();
    const std::optional<QStringList> names = trevo::companyProjectNames(data().connection());
    // A failed read leaves Combo1 empty after the clear and shows a warning. Load still returns
    // true, so the window opens without projects.
    if (!names) {
        trevo::messageBox(QStringLiteral("The projects cannot be listed at this time (database may be locked by "
                                         "another user or overloaded). Please try later"),
                          trevo::MsgButtons::Ok, trevo::MsgIcon::Critical, trevo::kTitle, this);
        return;
    }
    m_ui->Combo1->addItems(*names);
    m_ui->Combo1->setEditText(QString());
}

void Form18::Loadingfl()
{
    const QStringList titles{QStringLiteral("User ID"),    QStringLiteral("First Name"), QStringLiteral("Last Name"),
                             QStringLiteral("Department"), QStringLiteral("Job Title"),  QStringLiteral("Project "),
                             QStringLiteral("Tasks"),      QStringLiteral("Date "),      QStringLiteral("Time In "),
                             QStringLiteral("Time Out")};
    for (int col = 0; col < titles.size(); ++col)
        m_ui->MSFlexGrid1->setTextMatrix(0, col, titles.at(col));
}

void Form18::flGridUser()
{
    // No user and no project filter; an empty result here shows no not-found notice.
    fill(trevo::listProjectTime(data().connection(), {range(), std::nullopt, std::nullopt}), false);
}

void Form18::flGrid(int empId)
{
    fill(trevo::listProjectTime(data().connection(), {range(), empId, std::nullopt}), true);
}

void Form18::flGridProject()
{
    // The project filter is Combo1's current text, which may be typed as well as chosen.
    fill(trevo::listProjectTime(data().connection(), {range(), std::nullopt, m_ui->Combo1->currentText()}), true);
}

void Form18::fill(const trevo::Listing<ProjectTimeRecord>& listing, bool sayNotFound)
{
    m_listed.clear();
    for (const auto& [record, employee] : listing.rows) {
        addRow(record.empId, employee,
               {record.projectName, record.projectTask, trevo::shortDateText(record.startDate),
                trevo::timeText(record.startTime), trevo::timeText(record.endTime)});
        m_listed.append(record);
    }
    listingDone(listing.ok, listing.rows.isEmpty(), sayNotFound);
}

bool Form18::otherOptions()
{
    // Only the project option is handled here; with it unchecked, no search is made.
    if (!m_ui->Option3->isChecked())
        return false;
    // An empty project name asks for one and focuses Combo1, and the current grid is kept.
    if (m_ui->Combo1->currentText().isEmpty()) {
        notice(QStringLiteral("Please select a project"), m_ui->Combo1);
        return true;
    }
    resetGrid();
    flGridProject();
    return true;
}

void Form18::searchFieldsChanged()
{
    const bool project = m_ui->Option3->isChecked();
    m_ui->Combo1->setEnabled(project);
    // A disabled Combo1 also leaves the tab order, as the User Id box does in optionClicked.
    m_ui->Combo1->setFocusPolicy(project ? Qt::StrongFocus : Qt::NoFocus);
}

void Form18::copyRow(int row, int index)
{
    const MSFlexGrid* grid = m_ui->MSFlexGrid1;
    m_picked = m_listed.at(index);
    // Columns 5, 6 and 7 hold the project, task and date. They are shown for reference only, since
    // saveRecord sends only the two times.
    m_ui->Text8->setText(grid->TextMatrix(row, 5));
    m_ui->Text9->setText(grid->TextMatrix(row, 6));
    m_ui->Text10->setText(grid->TextMatrix(row, 7));
}

bool Form18::endsBeforeStart(const QTime& timeIn, const QTime& timeOut) const
{
    return trevo::projectTimeSpan(m_picked, timeIn, timeOut).endsBeforeStart();
}

trevo::EditOutcome Form18::saveRecord(const QTime& timeIn, const QTime& timeOut)
{
    // Unlike attendance, only the two times are sent along with the picked record.
    return trevo::saveProjectTime(data().connection(), administrator(), m_picked, timeIn, timeOut).outcome;
}

QString Form18::noEndNote() const
{
    // A still-running record makes pickRow disable Time Out, and saveClicked then passes its start
    // time as the end as well.
    return trevo::hasNoEnd(m_picked)
               ? QStringLiteral("This record is still running: only its start time can be corrected.")
               : QString();
}

QString Form18::notSavedText() const
{
    return QStringLiteral("Not Saved");
}

} // namespace trevo::client
