/*
 * Attendance editor built on RangeEditor. It supplies the grid titles, the leave lists, the
 * attendance listing and the save, while RangeEditor runs the search, the row picking and the save
 * question. fill rebuilds m_listed in step with the grid rows, so a picked row maps to a record by
 * index. copyRow keeps that record in m_picked, and endsBeforeStart, saveRecord and noEndNote all
 * work on it.
 */
#include "client/editing/Form17.h"
#include "ui_Form17.h"

#include "client/shell/Class1.h"

#include "core/widgets/DateText.h"

namespace trevo::client {

Form17::Form17(Forms& forms, int userId, QWidget* parent)
    : RangeEditor(forms, userId, parent), m_ui(std::make_unique<Ui::Form17>())
{
    m_ui->setupUi(this);
    // 6 is the grid column of Time In: five user columns come first, then the date at column 5,
    // and Time Out follows at 7.
    setControls({m_ui->Option1, m_ui->Option2, m_ui->Text1, m_ui->DTPicker1, m_ui->DTPicker2, m_ui->Command1,
                 m_ui->Command2, m_ui->CmdSave, m_ui->MSFlexGrid1, m_ui->Text4, m_ui->Text5, m_ui->Text6, m_ui->Text7,
                 6, m_ui->Text10, m_ui->Text11, m_ui->Text2, m_ui->Text3},
                false);
}

Form17::~Form17() = default;

void Form17::loadLists()
{
    m_ui->CmbLeave->addItems({QStringLiteral(" "), QStringLiteral("Annual"), QStringLiteral("Casual"),
                              QStringLiteral("Exam & study"), QStringLiteral("Sick"), QStringLiteral("Time in lieu"),
                              QStringLiteral("Other"), QStringLiteral("Urgent work")});
    m_ui->CmbShortLeave->addItems({QStringLiteral(" "), QStringLiteral(" 1 hr"), QStringLiteral(" 2 hrs"),
                                   QStringLiteral(" 3 hrs"), QStringLiteral(" 4 hrs"), QStringLiteral(" 5 hrs"),
                                   QStringLiteral(" 6 hrs")});
    m_ui->CmbLeaveStatus->addItems({QStringLiteral(" "), QStringLiteral("Pending"), QStringLiteral("Approved"),
                                    QStringLiteral("Declined"), QStringLiteral("Discuss")});
    // The boxes start empty; the lists are offered, not chosen.
    for (QComboBox* box : {m_ui->CmbLeave, m_ui->CmbShortLeave, m_ui->CmbLeaveStatus})
        box->setEditText(QString());
}

void Form17::Loadingfl()
{
    // This column order must match fill and copyRow: date at 5, times at 6 and 7, then short
    // leave, leave and leave status at 8, 9 and 10.
    const QStringList titles{QStringLiteral("User ID"),    QStringLiteral("First Name"),  QStringLiteral("Last Name"),
                             QStringLiteral("Department"), QStringLiteral("Job Title"),   QStringLiteral("Date    "),
                             QStringLiteral("Time In "),   QStringLiteral("Time Out"),    QStringLiteral("Short Leave"),
                             QStringLiteral("Leave"),      QStringLiteral("Leave Status")};
    for (int col = 0; col < titles.size(); ++col)
        m_ui->MSFlexGrid1->setTextMatrix(0, col, titles.at(col));
}

void Form17::flGridUser()
{
    fill(trevo::listAttendance(data().connection(), range()), false);
}

void Form17::flGrid(int empId)
{
    fill(trevo::listAttendance(data().connection(), range(), empId), true);
}

void Form17::fill(const trevo::Listing<AttendanceRecord>& listing, bool sayNotFound)
{
    m_listed.clear();
    for (const auto& [record, employee] : listing.rows) {
        // A day that a leave request entered has no times: both midnight.
        const bool noTimes = record.taponTime == QTime(0, 0) && record.signOutTime == QTime(0, 0);
        const QString zero = QStringLiteral("00:00:00");
        // addRow writes the five user columns first, so these six cells land in columns 5 to 10,
        // and record.comments goes under the Leave Status title.
        addRow(record.empId, employee,
               {trevo::shortDateText(record.taponDate), noTimes ? zero : trevo::timeText(record.taponTime),
                noTimes ? zero : trevo::timeText(record.signOutTime), record.shortLeave, record.leave,
                record.comments});
        m_listed.append(record);
    }
    // A failed listing is always reported. An empty one is announced only when flGrid searched a
    // single user.
    listingDone(listing.ok, listing.rows.isEmpty(), sayNotFound);
}

void Form17::copyRow(int row, int index)
{
    const MSFlexGrid* grid = m_ui->MSFlexGrid1;
    // index is row - 1, as pickRow computes it, so the grid row and its record stay paired.
    m_picked = m_listed.at(index);
    m_ui->Text8->setText(grid->TextMatrix(row, 5));
    m_ui->CmbShortLeave->setEditText(grid->TextMatrix(row, 8));
    m_ui->CmbLeave->setEditText(grid->TextMatrix(row, 9));
    m_ui->CmbLeaveStatus->setEditText(grid->TextMatrix(row, 10));
}

bool Form17::endsBeforeStart(const QTime& timeIn, const QTime& timeOut) const
{
    return trevo::attendanceSpan(m_picked, timeIn, timeOut).endsBeforeStart();
}

void Form17::beforeQuestion()
{
    for (QComboBox* box : {m_ui->CmbShortLeave, m_ui->CmbLeave, m_ui->CmbLeaveStatus}) {
        // An empty box is given two spaces before the question, so saveRecord reads that text
        // rather than an empty string.
        if (box->currentText().isEmpty())
            box->setEditText(QStringLiteral("  "));
    }
}

trevo::EditOutcome Form17::saveRecord(const QTime& timeIn, const QTime& timeOut)
{
    // The three lists are sent by their current text, whether chosen or typed, not by item index.
    return trevo::saveAttendance(data().connection(), administrator(), m_picked,
                                 {timeIn, timeOut, m_ui->CmbShortLeave->currentText(), m_ui->CmbLeave->currentText(),
                                  m_ui->CmbLeaveStatus->currentText()})
        .outcome;
}

QString Form17::noEndNote() const
{
    // A day with no sign-out yet gets a note. This makes pickRow disable the Time Out box, and
    // saveClicked then uses the time in as the time out too.
    return trevo::hasNoEnd(m_picked)
               ? QStringLiteral("This day has not been signed out yet: only its sign-in time can be corrected.")
               : QString();
}

QString Form17::notSavedText() const
{
    return QStringLiteral("Your changes cannot be saved now. Please try later");
}

} // namespace trevo::client
