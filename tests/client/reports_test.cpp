// The reports: the report layer (parameter texts, templates, the filled reports, pages and PDF files) and the
// project, attendance and user-information report dialogs.
#include "core/AttendanceDay.h"
#include "core/DataAccess.h"
#include "core/Database.h"
#include "core/DayStatus.h"
#include "tests/client/TestSupport.h"
#include "tests/support/Fixture.h"

#include "client/reports/FrmAttendanceRpt.h"
#include "client/reports/FrmProjectRpt.h"
#include "client/reports/frmAllinfoRpt.h"
#include "core/RequestDecisions.h"
#include "core/Requests.h"
#include "core/Sheets.h"
#include "core/TimeText.h"
#include "core/platform/BusyWhileWaiting.h"
#include "core/platform/ProgramFolder.h"
#include "core/platform/ReportRun.h"
#include "core/platform/ReportTemplate.h"
#include "core/widgets/CrystalReport.h"
#include "core/widgets/ListView.h"
#include "core/widgets/MessageBox.h"
#include "core/widgets/ReportPages.h"
#include "core/widgets/ReportPreview.h"
#include "core/widgets/ccrpDtp.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPaintEngine>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <climits>
#include <memory>

using namespace trevo;
using namespace trevo::client;

namespace {

// Sign-out dates with a meaning of their own in Empattendance. kOpen marks a day still open: the
// reports show "open" and add no hours. kRequest marks rows written for leave requests, which are
// no attendance. The templates receive these dates through fixed parameters, which is why
// shippedTemplates checks that their queries hold no "9999".
const QString kOpen = QStringLiteral("9999-12-12");
const QString kRequest = QStringLiteral("9999-10-10");

// The templates beside the programs, as the build copies them.
QString shippedTemplate(const QString& name)
{
    // TREVO_REPORTS_DIR is a compile-time definition naming the folder of the templates.
    return QDir(QStringLiteral(TREVO_REPORTS_DIR)).filePath(name);
}

// Puts the shipped templates into the fixture's program folder, where the dialogs look for them.
void installTemplates()
{
    // Copies every .rpt file. The existing copy is removed first because QFile::copy does not
    // overwrite, so a template removed or damaged by an earlier test is restored.
    const QDir source(QStringLiteral(TREVO_REPORTS_DIR));
    for (const QString& name : source.entryList({QStringLiteral("*.rpt")}, QDir::Files)) {
        const QString target = QDir(Fixture::instance().programFolder()).filePath(name);
        QFile::remove(target);
        QFile::copy(source.filePath(name), target);
    }
}

// Stores a project-time record whose hours and minutes are taken as given, not worked out from the
// times. A running record is given "Check In" and no time. Corrections is stored blank.
void addTask(int empId, const QString& project, const QString& task, const QString& day, const QString& start,
             const QString& end, int hours, int minutes, const QString& status = QStringLiteral("Check Out"))
{
    QVERIFY(Fixture::instance().exec(
        QStringLiteral("insert into Tasks (Emp_Id, Projectname, Projecttasks, StartDate, StartTime, EndTime, Status, "
                       "Corrections, Hours, Minutes) values (?, ?, ?, ?, ?, ?, ?, ' ', ?, ?)"),
        {empId, project, task, day, start, end, status, hours, minutes}));
}

// Stores an attendance row. Comments carries the word of a decided request ("Approved",
// "Pending"), which the reports show as the approval column. ApprovedBy stays blank, and
// ShortLeave keeps the leading blank of values such as " 2 hrs".
void addAttendance(int empId, const QString& day, const QString& in, const QString& outDate, const QString& out,
                   int hours, int minutes, const QString& shortLeave = QStringLiteral(" "),
                   const QString& leave = QStringLiteral(" "), const QString& comments = QStringLiteral(" "))
{
    QVERIFY(Fixture::instance().exec(
        QStringLiteral("insert into Empattendance (Emp_Id, Tapondate, Tapontime, SignOutdate, SignOuttime, "
                       "ShortLeave, Leave, Comments, ApprovedBy, DailyHours, DailyMinutes) "
                       "values (?, ?, ?, ?, ?, ?, ?, ?, ' ', ?, ?)"),
        {empId, day, in, outDate, out, shortLeave, leave, comments, hours, minutes}));
}

// Two users and a month of project time: carried minutes, both ends of the period, a running record, rows of
// another project and outside the period.
void projectFixture()
{
    Fixture& f = Fixture::instance();
    // On a reset fixture the first two people get ids 1 and 2, the ids the expected report lines
    // show.
    const int ann = f.addPerson(QStringLiteral("ann"), QStringLiteral("Ann"), QStringLiteral("Lee"));
    const int bob = f.addPerson(QStringLiteral("bob"), QStringLiteral("Bob"), QStringLiteral("Hart"));
    const QString alpha = QStringLiteral("Alpha");
    const QString design = QStringLiteral("Design");
    const QString build = QStringLiteral("Build");
    // Ann's Alpha time in January is 1:40 + 0:50 + 1:00 + 0:00 (running) = 3:30. Of that, Design
    // has 1:40 + 0:50 = 2:30, the 90 minutes carried into an hour.
    addTask(ann, alpha, design, QStringLiteral("2004-01-01"), QStringLiteral("09:00:00"), QStringLiteral("10:40:00"), 1,
            40);
    addTask(ann, alpha, design, QStringLiteral("2004-01-02"), QStringLiteral("09:00:00"), QStringLiteral("09:50:00"), 0,
            50);
    addTask(ann, alpha, build, QStringLiteral("2004-01-31"), QStringLiteral("13:00:00"), QStringLiteral("14:00:00"), 1,
            0);
    // A running record on 1/20 with no hours: the detailed reports list it as "running" and add
    // nothing for it.
    addTask(ann, alpha, build, QStringLiteral("2004-01-20"), QStringLiteral("15:00:00"), QStringLiteral("15:00:00"), 0,
            0, QStringLiteral("Check In"));
    addTask(bob, alpha, build, QStringLiteral("2004-01-15"), QStringLiteral("10:00:00"), QStringLiteral("10:30:00"), 0,
            30);
    // Bob's 2/1 and 12/31 records fall outside the January period, leaving his 0:30 of 1/15, so
    // the project's total is 3:30 + 0:30 = 4:00.
    addTask(bob, alpha, build, QStringLiteral("2004-02-01"), QStringLiteral("08:00:00"), QStringLiteral("13:00:00"), 5,
            0);
    addTask(bob, alpha, design, QStringLiteral("2003-12-31"), QStringLiteral("08:00:00"), QStringLiteral("09:00:00"), 1,
            0);
    // Time on another project, left out of every Alpha report.
    addTask(ann, QStringLiteral("Beta"), design, QStringLiteral("2004-01-10"), QStringLiteral("08:00:00"),
            QStringLiteral("11:00:00"), 3, 0);
}

// Ann's month: two rows on one day, an approved short leave, approved and pending leave rows entered by requests,
// a day still open, project time on a day without attendance; and a user whose login name is "All Users".
void attendanceFixture()
{
    Fixture& f = Fixture::instance();
    const int ann = f.addPerson(QStringLiteral("ann"), QStringLiteral("Ann"), QStringLiteral("Lee"));
    // A second user whose login is "All Users", to check that the name is taken as a login and not
    // as everyone.
    const int other = f.addPerson(QStringLiteral("All Users"), QStringLiteral("Al"), QStringLiteral("Users"));
    // Two rows on 1/1: the day counts once as attended, and its hours are 8:30 + 1:45.
    addAttendance(ann, QStringLiteral("2004-01-01"), QStringLiteral("09:00:00"), QStringLiteral("2004-01-01"),
                  QStringLiteral("17:30:00"), 8, 30);
    addAttendance(ann, QStringLiteral("2004-01-01"), QStringLiteral("18:00:00"), QStringLiteral("2004-01-01"),
                  QStringLiteral("19:45:00"), 1, 45);
    // An approved short leave of 2 hrs on a worked day of 8:10. Ann's worked time is 8:30 + 1:45 +
    // 8:10 = 18:25.
    addAttendance(ann, QStringLiteral("2004-01-02"), QStringLiteral("08:50:00"), QStringLiteral("2004-01-02"),
                  QStringLiteral("17:00:00"), 8, 10, QStringLiteral(" 2 hrs"), QStringLiteral(" "),
                  QStringLiteral("Approved"));
    // Rows written by leave requests, marked by kRequest, count as no attendance. The approved
    // Sick day gives the one leave day; the pending Personal day gives none.
    addAttendance(ann, QStringLiteral("2004-01-05"), QStringLiteral("00:00:00"), kRequest, QStringLiteral("00:00:00"),
                  0, 0, QStringLiteral(" "), QStringLiteral("Sick"), QStringLiteral("Approved"));
    addAttendance(ann, QStringLiteral("2004-01-06"), QStringLiteral("00:00:00"), kRequest, QStringLiteral("00:00:00"),
                  0, 0, QStringLiteral(" "), QStringLiteral("Personal"), QStringLiteral("Pending"));
    // A day still open counts as attended, so ann's attended days are 1/1, 1/2 and 1/31 (three),
    // and it adds no hours.
    addAttendance(ann, QStringLiteral("2004-01-31"), QStringLiteral("09:15:00"), kOpen, QStringLiteral("09:15:00"), 0,
                  0);
    // After the period, so left out of January.
    addAttendance(ann, QStringLiteral("2004-02-01"), QStringLiteral("09:00:00"), QStringLiteral("2004-02-01"),
                  QStringLiteral("10:00:00"), 1, 0);
    // The project time of 1:40 + 2:30 on 1/1 is shown once, as 4:10 on that day's first row. The
    // 1:00 on 1/3, where there is no attendance, gets a line of its own. Ann's project time is
    // 5:10.
    addTask(ann, QStringLiteral("Alpha"), QStringLiteral("Design"), QStringLiteral("2004-01-01"),
            QStringLiteral("09:00:00"), QStringLiteral("10:40:00"), 1, 40);
    addTask(ann, QStringLiteral("Alpha"), QStringLiteral("Build"), QStringLiteral("2004-01-01"),
            QStringLiteral("11:00:00"), QStringLiteral("13:30:00"), 2, 30);
    addTask(ann, QStringLiteral("Alpha"), QStringLiteral("Build"), QStringLiteral("2004-01-03"),
            QStringLiteral("10:00:00"), QStringLiteral("11:00:00"), 1, 0);
    // The same day as one of ann's: the totals of all users count it for each of them.
    addAttendance(other, QStringLiteral("2004-01-01"), QStringLiteral("09:00:00"), QStringLiteral("2004-01-01"),
                  QStringLiteral("10:00:00"), 1, 0);
}

// Beside the attendance fixture: several records on a day without attendance, records of an id without an account,
// a record without hours, records beside the period, and another user's records on a listed day.
void projectTimeAroundTheDays()
{
    // Ids 1 and 2 are ann and the "All Users" user of attendanceFixture, which must run first; id
    // 99 has no account. These records land where the old and new period queries could differ.
    addTask(2, QStringLiteral("Alpha"), QStringLiteral("Build"), QStringLiteral("2004-01-07"),
            QStringLiteral("09:00:00"), QStringLiteral("10:00:00"), 1, 0);
    addTask(2, QStringLiteral("Beta"), QStringLiteral("Design"), QStringLiteral("2004-01-07"),
            QStringLiteral("11:00:00"), QStringLiteral("11:20:00"), 0, 20);
    addTask(2, QStringLiteral("Beta"), QStringLiteral("Design"), QStringLiteral("2004-01-01"),
            QStringLiteral("12:00:00"), QStringLiteral("12:45:00"), 0, 45);
    addTask(99, QStringLiteral("Beta"), QStringLiteral("Design"), QStringLiteral("2004-01-08"),
            QStringLiteral("09:00:00"), QStringLiteral("10:00:00"), 1, 0);
    addTask(1, QStringLiteral("Beta"), QStringLiteral("Design"), QStringLiteral("2004-02-01"),
            QStringLiteral("09:00:00"), QStringLiteral("10:00:00"), 1, 0);
    addTask(1, QStringLiteral("Beta"), QStringLiteral("Design"), QStringLiteral("2003-12-31"),
            QStringLiteral("09:00:00"), QStringLiteral("10:00:00"), 1, 0);
    // A record inserted without Corrections, Hours or Minutes, so those columns keep whatever the
    // table gives them.
    QVERIFY(Fixture::instance().exec(
        QStringLiteral("insert into Tasks (Emp_Id, Projectname, Projecttasks, StartDate, StartTime, EndTime, Status) "
                       "values (1, 'Alpha', 'Build', '2004-01-02', '09:00:00', '09:00:00', 'Check In')")));
    // Attendance of the id without an account, which no Employees row joins.
    addAttendance(99, QStringLiteral("2004-01-08"), QStringLiteral("09:00:00"), QStringLiteral("2004-01-08"),
                  QStringLiteral("10:00:00"), 1, 0);
}

// Seven users with a month each, long enough that groups go on over page breaks: days with and without project
// time, two rows on a day, request rows, open days, approved and pending leave and short leave.
void manyPagesFixture()
{
    Fixture& f = Fixture::instance();
    // User u gets 31 - 3u days from 1/1 (31, 28, ... 13), so the groups differ in length and cross
    // page breaks at different points.
    for (int u = 0; u < 7; ++u) {
        const int id = f.addPerson(QStringLiteral("u%1").arg(u), QStringLiteral("User"), QString::number(u));
        for (int d = 0; d < 31 - 3 * u; ++d) {
            const QString day = QDate(2004, 1, 1).addDays(d).toString(Qt::ISODate);
            // kind cycles with day and user. 0 is a request row of Annual leave (approved on odd
            // days, pending on even). 1 is an open day and 2 has no attendance. 3 is a worked day
            // with an approved 3-hr short leave, 4 a worked day with a second evening row, and the
            // rest plain worked days. The sign-in minute 10 + d stays two digits for every d up to
            // 30.
            const int kind = (d + u) % 9;
            if (kind == 0)
                addAttendance(id, day, QStringLiteral("00:00:00"), kRequest, QStringLiteral("00:00:00"), 0, 0,
                              QStringLiteral(" "), QStringLiteral("Annual"),
                              d % 2 ? QStringLiteral("Approved") : QStringLiteral("Pending"));
            else if (kind == 1)
                addAttendance(id, day, QStringLiteral("09:00:00"), kOpen, QStringLiteral("09:00:00"), 0, 0);
            else if (kind != 2)
                addAttendance(id, day, QStringLiteral("08:%1:00").arg(10 + d, 2, 10, QLatin1Char('0')), day,
                              QStringLiteral("17:00:00"), 8, d % 60,
                              kind == 3 ? QStringLiteral(" 3 hrs") : QStringLiteral(" "), QStringLiteral(" "),
                              kind == 3 ? QStringLiteral("Approved") : QStringLiteral(" "));
            if (kind == 4)
                addAttendance(id, day, QStringLiteral("18:00:00"), day, QStringLiteral("19:00:00"), 1, 0);
            // Project time on kinds 1, 2, 4, 5, 7 and 8, of kind hours and 5u minutes; kind-2 days
            // have project time and no attendance.
            if (kind % 3 != 0)
                addTask(id, QStringLiteral("Alpha"), QStringLiteral("Build"), day, QStringLiteral("10:00:00"),
                        QStringLiteral("11:00:00"), kind, 5 * u);
        }
    }
}

// Three users on the same days over several tasks of a project (one named in lower case, one not in ASCII, one
// user's name with a quote), a running record, minutes that carry into hours, records of another project and
// beside the period, and attendance on some of the days: the distinct days and users of a project or of a user
// are fewer than those of its groups added up.
void sharedDaysFixture()
{
    Fixture& f = Fixture::instance();
    // Three users: the second has a quote in the last name and the third has non-ASCII letters, so
    // both pass through the queries as text.
    const QList<int> users{f.addPerson(QStringLiteral("ann"), QStringLiteral("Ann"), QStringLiteral("Lee")),
                           f.addPerson(QStringLiteral("bob"), QStringLiteral("Bob"), QStringLiteral("O'Hara")),
                           f.addPerson(QStringLiteral("cy"), QStringLiteral("Cy"), QStringLiteral("Öztürk"))};
    // Four tasks, one in lower case and one with non-ASCII letters, so task grouping and sorting
    // meet both.
    const QStringList tasks{QStringLiteral("Build"), QStringLiteral("design"), QStringLiteral("Überprüfung"),
                            QStringLiteral("Plan")};
    // Twelve days from 1/5 to 1/16. On each, every user works 1:50 on task (d + u) mod 4, so the
    // three users spread over all tasks on shared days.
    for (int d = 0; d < 12; ++d) {
        const QString day = QDate(2004, 1, 5).addDays(d).toString(Qt::ISODate);
        for (int u = 0; u < users.size(); ++u) {
            addTask(users.at(u), QStringLiteral("Alpha"), tasks.at((d + u) % tasks.size()), day,
                    QStringLiteral("09:00:00"), QStringLiteral("10:50:00"), 1, 50);
            // When (d + u) is a multiple of 3, 0:35 is added on the next task. With the 1:50, the
            // minutes carry into hours in the totals.
            if ((d + u) % 3 == 0)
                addTask(users.at(u), QStringLiteral("Alpha"), tasks.at((d + u + 1) % tasks.size()), day,
                        QStringLiteral("11:00:00"), QStringLiteral("11:35:00"), 0, 35);
            // Attendance for the first two users on days where d is not a multiple of 4. Some
            // project days therefore have none, and the third user has no attendance except the
            // open day below.
            if (u != 2 && d % 4 != 0)
                addAttendance(users.at(u), day, QStringLiteral("08:30:00"), day, QStringLiteral("17:10:00"), 8, 40);
        }
    }
    // A running record of the second user on a day after the twelve.
    addTask(users.at(1), QStringLiteral("Alpha"), QStringLiteral("design"), QStringLiteral("2004-01-20"),
            QStringLiteral("15:00:00"), QStringLiteral("15:00:00"), 0, 0, QStringLiteral("Check In"));
    addAttendance(users.at(2), QStringLiteral("2004-01-20"), QStringLiteral("08:00:00"), kOpen,
                  QStringLiteral("08:00:00"), 0, 0);
    // Beta time and a record before the period, both to be left out of Alpha's January reports.
    addTask(users.at(0), QStringLiteral("Beta"), QStringLiteral("Build"), QStringLiteral("2004-01-06"),
            QStringLiteral("13:00:00"), QStringLiteral("14:00:00"), 1, 0);
    addTask(users.at(2), QStringLiteral("Alpha"), QStringLiteral("Build"), QStringLiteral("2003-12-31"),
            QStringLiteral("13:00:00"), QStringLiteral("14:00:00"), 1, 0);
}

// Records of thousands of hours (as a correction may leave them): totals of seven digits of hours and minutes that
// carry into them.
void largeSumsFixture()
{
    Fixture& f = Fixture::instance();
    const int ann = f.addPerson(QStringLiteral("ann"), QStringLiteral("Ann"), QStringLiteral("Lee"));
    const int bob = f.addPerson(QStringLiteral("bob"), QStringLiteral("Bob"), QStringLiteral("Hart"));
    // Six days from 1/1 for each user. Per user, the project records add 6 × 199999 hours and 45 +
    // ... + 50 = 285 minutes, giving 1199998:45. Attendance adds 250000 + ... + 250005 hours and 6
    // × 59 minutes, giving 1500020:54.
    for (int d = 0; d < 6; ++d) {
        const QString day = QDate(2004, 1, 1).addDays(d).toString(Qt::ISODate);
        for (int id : {ann, bob}) {
            addAttendance(id, day, QStringLiteral("00:10:00"), day, QStringLiteral("23:55:00"), 250000 + d, 59);
            // The task alternates between Test on even days and Build on odd days.
            addTask(id, QStringLiteral("Alpha"), d % 2 ? QStringLiteral("Build") : QStringLiteral("Test"), day,
                    QStringLiteral("00:15:00"), QStringLiteral("23:50:00"), 199999, 45 + d);
        }
    }
}

// Every group of every template changes: each project-time record and attendance day once more, and the first user
// no longer active. The records added are those above the keys returned.
std::optional<QPair<int, int>> changeEveryGroup()
{
    // Reads the highest RecordId of both tables, copies every row of each into the same table once
    // more, and makes user 1 inactive. Every group a report summed before now has other rows. Any
    // failing step returns nullopt.
    Fixture& f = Fixture::instance();
    QPair<int, int> before;
    QSqlDatabase db = openSharedDatabase();
    // Expects one row holding both maxima; read is false when the query fails.
    const bool read = readRows(db,
                               QStringLiteral("select (select max(RecordId) from Tasks), (select max(RecordId) from "
                                              "Empattendance)"),
                               {}, [&](const QSqlQuery& row) {
                                   before = {row.value(0).toInt(), row.value(1).toInt()};
                               });
    // The connection is closed before the fixture's writes.
    closeConnection(db);
    if (!read ||
        !f.exec(QStringLiteral("insert into Tasks (Emp_Id, Projectname, Projecttasks, StartDate, StartTime, EndTime, "
                               "Status, Corrections, Hours, Minutes) select Emp_Id, Projectname, Projecttasks, "
                               "StartDate, StartTime, EndTime, Status, Corrections, Hours, Minutes from Tasks")) ||
        !f.exec(QStringLiteral("insert into Empattendance (Emp_Id, Tapondate, Tapontime, SignOutdate, SignOuttime, "
                               "ShortLeave, Leave, Comments, ApprovedBy, DailyHours, DailyMinutes) select Emp_Id, "
                               "Tapondate, Tapontime, SignOutdate, SignOuttime, ShortLeave, Leave, Comments, "
                               "ApprovedBy, DailyHours, DailyMinutes from Empattendance")) ||
        !f.exec(QStringLiteral("update Employees set Status = 'Inactive' where Emp_Id = 1")))
        return std::nullopt;
    // The maxima taken before copying; the rows above them are the copies.
    return before;
}

bool undoChange(const QPair<int, int>& before)
{
    Fixture& f = Fixture::instance();
    // Deletes the copies by their RecordId above the saved maxima and makes user 1 active again.
    // Returns false as soon as one statement fails.
    return f.exec(QStringLiteral("delete from Tasks where RecordId > ?"), {before.first}) &&
           f.exec(QStringLiteral("delete from Empattendance where RecordId > ?"), {before.second}) &&
           f.exec(QStringLiteral("update Employees set Status = 'Active' where Emp_Id = 1"));
}

// Totals of seven digits of hours: three users with 260 days each of nearly ten thousand hours, at work and on the
// project, and an approved short leave of two thousand hours every tenth day.
void largeFiguresFixture()
{
    Fixture& f = Fixture::instance();
    // One transaction around the 1560 inserts (3 users × 260 days × 2 rows), committed below.
    QVERIFY(f.exec(QStringLiteral("begin")));
    for (const char* login : {"ann", "bob", "cid"}) {
        const int id = f.addPerson(QLatin1String(login), QStringLiteral("Employee"), QLatin1String(login));
        for (int d = 0; d < 260; ++d) {
            const QString day = QDate(2004, 1, 1).addDays(d).toString(Qt::ISODate);
            // Every tenth day, 26 of the 260, carries an approved short leave of 2000 hrs: 52000
            // hours per user.
            const bool leave = d % 10 == 0;
            // 260 days of 9999:59 per user come to 2599740 hours and 15340 minutes, i.e.
            // 2599995:40; three users make 7799987:00. The project records give the same figures.
            addAttendance(id, day, QStringLiteral("08:00:00"), day, QStringLiteral("17:00:00"), 9999, 59,
                          leave ? QStringLiteral(" 2000 hrs") : QStringLiteral(" "), QStringLiteral(" "),
                          leave ? QStringLiteral("Approved") : QStringLiteral(" "));
            addTask(id, QStringLiteral("Alpha"), QStringLiteral("Design"), day, QStringLiteral("09:00:00"),
                    QStringLiteral("10:00:00"), 9999, 59);
        }
    }
    QVERIFY(f.exec(QStringLiteral("commit")));
}

// The texts a painter draws on it, each with the span it takes on its line (device units, 288 to the inch).
class TextRecorder : public QPaintDevice
{
public:
    // One drawn text: the page it was painted on, its text, and its start, end and baseline in
    // device units.
    struct Piece
    {
        int page = 0;
        QString text;
        double left = 0, right = 0, baseline = 0;
    };
    // 4 device units per point makes 288 units per inch, the resolution that metric reports.
    static constexpr double kScale = 4; // device units per point

    // The engine keeps a pointer back to this device and adds to pieces as the painter draws.
    explicit TextRecorder(const QSizeF& points) : m_points(points), m_engine(this) {}
    // The engine is mutable because paintEngine is const while painting changes the engine.
    QPaintEngine* paintEngine() const override { return &m_engine; }

    // Filled by the engine in painting order. The caller sets page before each page is painted.
    QList<Piece> pieces;
    int page = 0;

    // Every piece that overlaps another on its line, or goes beyond the page's sides.
    QStringList overlaps() const
    {
        // Each pair of pieces is checked once. A piece is beyond the page when it starts more than
        // half a unit left of 0 or ends more than half a unit past the page width. Two pieces
        // overlap when they share a page, their baselines lie within half a unit, and their spans
        // cross by more than half a unit.
        QStringList found;
        for (qsizetype i = 0; i < pieces.size(); ++i) {
            const Piece& a = pieces.at(i);
            if (a.left < -0.5 || a.right > m_points.width() * kScale + 0.5)
                found << QStringLiteral("page %1: \"%2\" beyond the page").arg(a.page + 1).arg(a.text);
            for (qsizetype j = i + 1; j < pieces.size(); ++j) {
                const Piece& b = pieces.at(j);
                if (a.page == b.page && qAbs(a.baseline - b.baseline) < 0.5 && a.left < b.right - 0.5 &&
                    b.left < a.right - 0.5)
                    found << QStringLiteral("page %1: \"%2\" over \"%3\"").arg(a.page + 1).arg(a.text, b.text);
            }
        }
        return found;
    }
    // The texts in painting order, the form used by missing() and by comparisons between two
    // paintings.
    QStringList texts() const
    {
        QStringList all;
        for (const Piece& p : pieces)
            all << p.text;
        return all;
    }

protected:
    // Width and height in device units are the page's points times 4. The millimetre sizes take 72
    // points and 25.4 mm to the inch. Example: a width of 595 points gives 2380 units and 209 mm.
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return int(m_points.width() * kScale);
        case PdmHeight:
            return int(m_points.height() * kScale);
        case PdmWidthMM:
            return int(m_points.width() / 72 * 25.4);
        case PdmHeightMM:
            return int(m_points.height() / 72 * 25.4);
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            // Both resolutions are 72 points per inch times 4, i.e. 288 dots per inch.
            return int(72 * kScale);
        case PdmDepth:
            return 32;
        case PdmNumColors:
            return INT_MAX;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            // With the pixel ratio of 1 reported above, the scaled ratio is the scale factor
            // itself.
            return int(devicePixelRatioFScale());
        default:
            return 0;
        }
    }

private:
    class Engine : public QPaintEngine
    {
    public:
        // The engine claims every feature, so QPainter leaves the drawing to it instead of
        // emulating, and text arrives at drawTextItem. begin and end accept any device.
        explicit Engine(TextRecorder* recorder) : QPaintEngine(QPaintEngine::AllFeatures), m_recorder(recorder) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState&) override {}
        // Everything but text is ignored.
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawPath(const QPainterPath&) override {}
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        void drawLines(const QLineF*, int) override {}
        void drawRects(const QRectF*, int) override {}
        void drawTextItem(const QPointF& at, const QTextItem& item) override
        {
            // The item's origin is mapped into device units by the painter's transform. Its width
            // is scaled by the horizontal factor only, which holds while the transform has no
            // rotation or shear.
            const QPointF start = painter()->transform().map(at);
            const double width = item.width() * painter()->transform().m11();
            // Each item becomes one piece on the recorder's current page.
            m_recorder->pieces.append({m_recorder->page, item.text(), start.x(), start.x() + width, start.y()});
        }
        // User marks an engine of its own kind, not one of Qt's.
        Type type() const override { return QPaintEngine::User; }

    private:
        TextRecorder* m_recorder;
    };

    QSizeF m_points;
    mutable Engine m_engine;
};

// The texts of every page, as painted.
std::unique_ptr<TextRecorder> paintedTexts(const ReportPages& pages, const QSizeF& points)
{
    // One painter per page, ended when each loop pass closes, before the next page starts.
    // recorder->page is set first so the pieces are tagged with their page, and paintPage gets
    // kScale so it draws in the recorder's device units.
    auto recorder = std::make_unique<TextRecorder>(points);
    for (int page = 0; page < pages.pageCount(); ++page) {
        recorder->page = page;
        QPainter painter(recorder.get());
        pages.paintPage(painter, page, TextRecorder::kScale);
    }
    return recorder;
}

// The totals of the report: the figures of its group footers and its grand total.
QStringList totalsOf(const ReportResult& result)
{
    // Only the figures of group footers and the grand total, not their captions or details; empty
    // cells are skipped.
    QStringList totals;
    for (const ReportLine& line : result.lines) {
        if (line.kind == ReportLine::GroupFooter || line.kind == ReportLine::GrandTotal) {
            for (const QString& cell : line.cells) {
                if (!cell.isEmpty())
                    totals << cell;
            }
        }
    }
    return totals;
}

// What of `wanted` the painted texts do not hold whole.
QStringList missing(const QStringList& wanted, const QStringList& texts)
{
    // A wanted text counts as shown only when a single painted piece equals it whole. A total
    // drawn shortened, or split across pieces, is missing.
    QStringList gone;
    for (const QString& w : wanted) {
        if (!texts.contains(w))
            gone << w;
    }
    return gone;
}

// View on the attendance dialog with the detailed report of all users chosen: its preview, shown and painted at a
// fixed size; null when none opened.
ReportPreview* viewAllUsersDetailed(FrmAttendanceRpt& dialog)
{
    // Clicking View runs the detailed report of all users. Its control is the one named
    // WorkDetailRpt, whose last preview is null when no report opened.
    control<QPushButton>(&dialog, "CmdView")->click();
    ReportPreview* preview = dialog.control(QStringLiteral("WorkDetailRpt"))->lastPreview();
    if (!preview)
        return nullptr;
    // A fixed size keeps the page layout the same from run to run. grab() paints the preview, and
    // painting is when the rows of the page shown are read.
    preview->resize(900, 700);
    preview->show();
    if (!QTest::qWaitForWindowExposed(preview))
        return nullptr;
    preview->grab();
    return preview;
}

// Runs a shipped template through the data source, as the report control does.
ReportOutcome run(const QString& file, const QStringList& fields)
{
    // qFatal stops the whole test program on a template that does not load, since no test of it
    // can go on.
    const TemplateLoad load = loadReportTemplate(shippedTemplate(file));
    if (load.status != TemplateLoad::Loaded)
        qFatal("template %s: %s", qPrintable(file), qPrintable(load.detail));
    // The field texts are keyed 0, 1, 2 ... in the given order, the form the report controls pass.
    QMap<int, QString> indexed;
    for (int i = 0; i < fields.size(); ++i)
        indexed.insert(i, fields.at(i));
    QSqlDatabase db = openSharedDatabase();
    // The report runs at a fixed moment, 2/2/2004 10:05.
    ReportOutcome outcome = runReport(db, load.report, indexed, QDateTime(QDate(2004, 2, 2), QTime(10, 5)));
    closeConnection(db);
    return outcome;
}

// The first name is the login and the last name "X"; the dialogs use the id, login and permission.
LoggedInUser loggedIn(int empId, const QString& login, const QString& permission)
{
    LoggedInUser user;
    user.empId = empId;
    user.loginName = login;
    user.permission = permission;
    user.firstName = login;
    user.lastName = QStringLiteral("X");
    return user;
}

// The project fixture with the project and task lists the dialog reads, and an administrator (id 3).
LoggedInUser projectDialogFixture()
{
    // Projects are stored Beta first and Alpha second; the dialog lists them as Alpha, Beta. Only
    // Alpha has a task, Design, and only ann (id 1) is assigned to Alpha. The administrator, added
    // after ann and bob, gets id 3.
    projectFixture();
    Fixture& f = Fixture::instance();
    for (const char* project : {"Beta", "Alpha"})
        f.exec(QStringLiteral("insert into CompanyProjects (ProjectName, Status) values (?, 'In progress')"),
               {QLatin1String(project)});
    f.exec(QStringLiteral("insert into UserTasks (UserProject, UserTask) values ('Alpha', 'Design')"));
    f.exec(QStringLiteral("insert into UserProject (Emp_Id, UserProject) values (1, 'Alpha')"));
    const int boss = f.addPerson(QStringLiteral("boss"), QStringLiteral("Big"), QStringLiteral("Boss"),
                                 QStringLiteral("Administrator"));
    return loggedIn(boss, QStringLiteral("boss"), QStringLiteral("Administrator"));
}

void setPeriod(QWidget* dialog, const QDate& start, const QDate& end)
{
    // DTPicker1 is the period's start and DTPicker2 its end in the project and attendance dialogs.
    control<ccrpDtp>(dialog, "DTPicker1")->setValue(start);
    control<ccrpDtp>(dialog, "DTPicker2")->setValue(end);
}

// Selects the list row whose login name is `login`.
void selectUser(ListView* list, const QString& login)
{
    // ListItems is counted from 1, and SubItems(1) is the login column. Every row with that login
    // is selected.
    for (int n = 1; n <= list->ListItems().Count(); ++n) {
        if (list->ListItems().Item(n)->SubItems(1) == login)
            list->ListItems().Item(n)->setSelected(true);
    }
}

QStringList listTexts(QListWidget* list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

QStringList userRows(ListView* list)
{
    QStringList rows;
    // Each row as "id/login", for example "1/ann", from the row's text and its login column.
    for (int n = 1; n <= list->ListItems().Count(); ++n)
        rows << list->ListItems().Item(n)->Text() + QLatin1Char('/') + list->ListItems().Item(n)->SubItems(1);
    return rows;
}

QStringList fieldTexts(const QMap<int, QString>& fields)
{
    QStringList texts;
    // QMap iterates in ascending key order, so the texts come out as "0: ...", "1: ..." in index
    // order.
    for (auto it = fields.begin(); it != fields.end(); ++it)
        texts << QStringLiteral("%1: %2").arg(it.key()).arg(it.value());
    return texts;
}

// Parameter texts as the dialogs write them: name, value and flag, separated by semicolons, with a
// blank before the value. The end date's flag is in lower case, as the dialogs pass it.
const QString kProject = QStringLiteral("ProjectName; Alpha;True");
const QString kStart = QStringLiteral("StartDate; 01/01/2004;True");
const QString kEnd = QStringLiteral("EndDate; 01/31/2004;true");

} // namespace

// init resets the database and reinstalls the templates before every test function, since some
// tests remove or damage a template or add rows.
class ReportsTest : public QObject
{
    Q_OBJECT

private:
    // The shared fixture; f.reset() in init gives each test an empty database.
    Fixture& f = Fixture::instance();

private slots:
    void init()
    {
        f.reset();
        installTemplates();
    }

    // ---- the report layer ----

    void parameterTexts_data()
    {
        // text is the input; readable says whether it must parse. When it does, name, value and
        // flag are what it must give.
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("flag");
        // What the rows show of the parser. The name comes before the first semicolon and the flag
        // after the last; the value between them keeps its inner semicolons. Name and value are
        // trimmed, and the flag is True or False in any case. Example: "Task; Plan; review;True"
        // gives the value "Plan; review".
        QTest::newRow("project") << "ProjectName; Alpha;True" << true << "ProjectName"
                                 << "Alpha" << true;
        QTest::newRow("end date, lower-case flag") << "EndDate; 01/31/2004;true" << true << "EndDate"
                                                   << "01/31/2004" << true;
        QTest::newRow("status, blanks before") << "status ;Active ;true" << true << "status"
                                               << "Active" << true;
        QTest::newRow("value with blanks inside") << "name; All Users;True" << true << "name"
                                                  << "All Users" << true;
        QTest::newRow("semicolon in the value") << "Task; Plan; review;True" << true << "Task"
                                                << "Plan; review" << true;
        QTest::newRow("flag in capitals") << "Task; x;TRUE" << true << "Task"
                                          << "x" << true;
        QTest::newRow("false flag") << "Task; x;False" << true << "Task"
                                    << "x" << false;
        // An empty value is read. A blank name, a missing flag or a flag other than True or False
        // makes the text unreadable.
        QTest::newRow("empty value") << "ProjectName; ;True" << true << "ProjectName"
                                     << "" << true;
        QTest::newRow("one semicolon") << "ProjectName; Alpha" << false << ""
                                       << "" << false;
        QTest::newRow("no name") << " ; Alpha;True" << false << ""
                                 << "" << false;
        QTest::newRow("unknown flag") << "ProjectName; Alpha;yes" << false << ""
                                      << "" << false;
    }

    void parameterTexts()
    {
        QFETCH(QString, text);
        QFETCH(bool, readable);
        const std::optional<ParameterField> field = parseParameterField(text);
        QCOMPARE(field.has_value(), readable);
        // For an unreadable text only the nullopt result is checked.
        if (!readable)
            return;
        // QTEST compares with the column of the same name in the current data row.
        QTEST(field->name, "name");
        QTEST(field->value, "value");
        QTEST(field->flag, "flag");
    }

    void shippedTemplates_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("parameters");
        // The parameter names each dialog sends, in order. The order matters because
        // shippedTemplates compares the whole list.
        const QStringList period{QStringLiteral("ProjectName"), QStringLiteral("StartDate"), QStringLiteral("EndDate")};
        const QStringList dates{QStringLiteral("StartDate"), QStringLiteral("EndDate")};
        const QStringList userDates{QStringLiteral("name"), QStringLiteral("StartDate"), QStringLiteral("EndDate")};
        // One row per template, twelve in all, with the title it must carry and the parameters it
        // asks for. The rows are numbered rather than named, and the same data drives
        // pdfOfEveryReport and everyTotalWhole.
        QTest::newRow("1") << "SingleProjectWorkSheet.rpt"
                           << "User Summary Of Project" << period;
        QTest::newRow("2") << "AllUDetailSingleProjectWorkSheet.rpt"
                           << "User-Wise Project Details" << period;
        QTest::newRow("3") << "UAllTasksDetailProjectWorkSheet.rpt"
                           << "Task Details-User-Wise" << period;
        QTest::newRow("4") << "UserProjectTask.rpt"
                           << "Single User Project Report"
                           << QStringList{QStringLiteral("name"), QStringLiteral("ProjectName")};
        QTest::newRow("5") << "AllTasksSingleProjectWorkSheet.rpt"
                           << "Task Wise Project Summary" << period;
        QTest::newRow("6") << "AllTasksDetailSingleProjectWorkSheet.rpt"
                           << "Task-Wise Detailed Project Report" << period;
        QTest::newRow("7") << "SingleTaskDetailProjectWorkSheet.rpt"
                           << "Single Task-Detailed Project Report"
                           << QStringList{QStringLiteral("ProjectName"), QStringLiteral("Task"),
                                          QStringLiteral("StartDate"), QStringLiteral("EndDate")};
        QTest::newRow("8") << "AllUseSummaryWorkSum.rpt"
                           << "Attendance and Work Summary" << dates;
        QTest::newRow("9") << "AllUserDetailWorkSum.rpt"
                           << "Detailed Attendance and Work Report" << dates;
        QTest::newRow("10") << "SingleUserSummaryAttendance.rpt"
                            << "Attendance and Work Summary" << userDates;
        QTest::newRow("11") << "SingleUserAttendance.rpt"
                            << "Detailed Attendance and Work Report" << userDates;
        QTest::newRow("12") << "AllUser.rpt"
                            << "User Information Report" << QStringList{QStringLiteral("status")};
    }

    // Every template loads, asks for exactly what its dialog passes, and binds everything by name.
    void shippedTemplates()
    {
        QFETCH(QString, file);
        // shippedTemplate reads straight from the templates' folder, not from the program folder
        // init copies into.
        const TemplateLoad load = loadReportTemplate(shippedTemplate(file));
        QVERIFY2(load.status == TemplateLoad::Loaded, qPrintable(load.detail));
        QTEST(load.report.title, "title");
        QStringList asked;
        // Fixed parameters, such as the OpenDay marker, are set by the report layer itself, so
        // they are left out of what the dialogs must pass.
        for (const ReportParameter& p : load.report.parameters) {
            if (!p.isFixed())
                asked << p.name;
        }
        QTEST(asked, "parameters");
        // Queries name their parameters: a '?' would be positional, and the marker dates must come
        // through parameters, not as literal dates.
        QVERIFY(!load.report.query.contains(QLatin1Char('?')));
        QVERIFY(!load.report.query.contains(QLatin1String("9999")));
    }

    void brokenTemplates_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("detail");
        // The start of a template with the right format and title; each row adds what makes it
        // broken.
        const QByteArray head = R"({"format": "trevo-report 1", "title": "T", )";
        // Each row gives the JSON and a piece of the detail message it must produce.
        QTest::newRow("not JSON") << QByteArray("{ title: T") << "not valid JSON";
        QTest::newRow("other format") << QByteArray(R"({"format": "x", "title": "T"})") << "not of the format";
        QTest::newRow("no query") << head + R"("columns": [{"caption": "A", "field": "a"}]})"
                                  << "has no \"query\"";
        QTest::newRow("undeclared parameter")
            << head + R"("query": "select a from X where a = :Who", "columns": [{"caption": "A", "field": "a"}]})"
            << "uses :Who";
        QTest::newRow("positional parameter")
            << head + R"("query": "select a from X where a = ?", "columns": [{"caption": "A", "field": "a"}]})"
            << "has a \"?\"";
        QTest::newRow("unknown format")
            << head + R"("query": "select a from X", "columns": [{"caption": "A", "field": "a", "format": "x"}]})"
            << "unknown format";
        QTest::newRow("no columns") << head + R"("query": "select a from X"})"
                                    << "no columns";
        // A template read by groups, with its group levels and columns still to come.
        const QByteArray grouped = head + "\"query\": \"select a, b from X\", \"summary\": {\"query\": "
                                          "\"select a, 1 as n, 1 as t from X\", \"rows\": \"n\"}, ";
        // Built on grouped, which has a summary query with "rows" naming its row-count field.
        // These rows combine group levels, the details flag and totals in ways the loader refuses
        // with the quoted detail.
        QTest::newRow("summary of two group levels, a line for each row")
            << grouped + "\"groups\": [{\"key\": \"a\"}, {\"key\": \"b\"}], "
                         "\"columns\": [{\"caption\": \"A\", \"field\": \"a\"}]}"
            << "only one when there is a line for each row";
        QTest::newRow("summary of two group levels, a total across the inner groups")
            << grouped + "\"groups\": [{\"key\": \"a\"}, {\"key\": \"b\"}], \"details\": false, "
                         "\"columns\": [{\"caption\": \"A\", \"field\": \"b\", \"total\": {\"kind\": "
                         "\"countDistinct\", \"oncePer\": [\"b\"], \"summary\": \"t\"}}]}"
            << "counts across groups";
        QTest::newRow("summary with figures for some levels only")
            << grouped + "\"groups\": [{\"key\": \"a\"}, {\"key\": \"b\"}], \"details\": false, "
                         "\"columns\": [{\"caption\": \"A\", \"field\": \"b\", \"total\": {\"kind\": "
                         "\"countDistinct\", \"summary\": [\"t\", \"t\"]}}]}"
            << "names 2 fields";
        QTest::newRow("summary without a total's figure")
            << grouped + "\"groups\": [{\"key\": \"a\"}], \"columns\": [{\"caption\": \"A\", "
                         "\"field\": \"b\", \"total\": {\"kind\": \"sum\"}}]}"
            << "names no summary field";
        QTest::newRow("summary of a total across groups")
            << grouped + "\"groups\": [{\"key\": \"a\"}], \"columns\": [{\"caption\": \"A\", "
                         "\"field\": \"b\", \"total\": {\"kind\": \"countDistinct\", \"summary\": \"t\"}}]}"
            << "counts across groups";
    }

    void brokenTemplates()
    {
        QFETCH(QByteArray, json);
        // parseReportTemplate reads bytes without a file. Every row must give Broken and a detail
        // holding the expected words.
        const TemplateLoad load = parseReportTemplate(json);
        QCOMPARE(load.status, TemplateLoad::Broken);
        QFETCH(QString, detail);
        QVERIFY2(load.detail.contains(detail), qPrintable(load.detail));
    }

    // A placeholder inside quoted text is text, not a parameter.
    void placeholders()
    {
        // ':Not' lies inside quotes and is text; :One appears twice.
        const QString query = QStringLiteral("select ':Not' as a from T where b = :One and c in (:Two, :One)");
        // Placeholders are listed in order of appearance, repeats included, and positionalQuery
        // turns each into its own '?'. Values bound in the listed order therefore land in the
        // right places; periodQueriesAsBefore binds this way.
        QCOMPARE(queryPlaceholders(query), (QStringList{"One", "Two", "One"}));
        QCOMPARE(positionalQuery(query), QStringLiteral("select ':Not' as a from T where b = ? and c in (?, ?)"));
    }

    void badParameters_data()
    {
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QString>("detail");
        // Each row gives the field texts passed to AllTasksSingleProjectWorkSheet.rpt, which asks
        // for ProjectName, StartDate and EndDate, and a piece of the refusal's detail.
        QTest::newRow("missing end date") << QStringList{kProject, kStart} << "no value was given for \"EndDate\"";
        QTest::newRow("unknown name") << QStringList{kProject, kStart, kEnd, QStringLiteral("Who; x;True")}
                                      << "no parameter \"Who\"";
        // OpenDay is a fixed parameter of the template, so a field naming it is refused like an
        // unknown name.
        QTest::newRow("a marker of the template")
            << QStringList{kProject, kStart, kEnd, QStringLiteral("OpenDay; 01/01/2004;True")}
            << "no parameter \"OpenDay\"";
        // Dates must be written as MM/DD/YYYY; an ISO date is refused.
        QTest::newRow("not a date") << QStringList{kProject, QStringLiteral("StartDate; 2004-01-01;True"), kEnd}
                                    << "\"2004-01-01\" is not a date";
        QTest::newRow("unreadable text") << QStringList{kProject, kStart, QStringLiteral("EndDate 01/31/2004")}
                                         << "cannot be read";
    }

    void badParameters()
    {
        QFETCH(QStringList, fields);
        QFETCH(QString, detail);
        // Fields are keyed by their position in the list.
        const ReportOutcome outcome = run(QStringLiteral("AllTasksSingleProjectWorkSheet.rpt"), fields);
        QCOMPARE(outcome.status, ReportOutcome::BadParameters);
        QVERIFY2(outcome.detail.contains(detail), qPrintable(outcome.detail));
    }

    // The figures of the project reports: minutes carried into hours, both ends of the period, a running record
    // that adds nothing, nothing from another project or outside the period.
    void projectFigures_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QStringList>("lines");
        const QStringList period{kProject, kStart, kEnd};
        // Each user line holds id, login, name, a count of days, a count of records and the time.
        // Ann's 3:30 and bob's 0:30 add up to the project's 4:00.
        QTest::newRow("user summary") << "SingleProjectWorkSheet.rpt" << period
                                      << QStringList{"1 | ann | Ann Lee | 4 | 4 | 3:30",
                                                     "2 | bob | Bob Hart | 1 | 1 | 0:30",
                                                     "Total of the project | 5 | 5 | 4:00"};
        QTest::newRow("user details") << "AllUDetailSingleProjectWorkSheet.rpt" << period
                                      << QStringList{"ann - Ann Lee (User ID 1)",
                                                     "01/01/2004 | Design | 9:00 AM | 10:40 AM | 1:40",
                                                     "01/02/2004 | Design | 9:00 AM | 9:50 AM | 0:50",
                                                     "01/20/2004 | Build | 3:00 PM | running | running",
                                                     "01/31/2004 | Build | 1:00 PM | 2:00 PM | 1:00",
                                                     "Total for ann | 3:30",
                                                     "bob - Bob Hart (User ID 2)",
                                                     "01/15/2004 | Build | 10:00 AM | 10:30 AM | 0:30",
                                                     "Total for bob | 0:30",
                                                     "Total of the project | 4:00"};
        // The date of each task group is its earliest: ann's Build is 01/20 (of 1/20 and 1/31),
        // her Design 01/01.
        QTest::newRow("user task details")
            << "UAllTasksDetailProjectWorkSheet.rpt" << period
            << QStringList{"ann - Ann Lee (User ID 1)",          "Build | 01/20/2004 | 2 | 2 | 1:00",
                           "Design | 01/01/2004 | 2 | 2 | 2:30", "Total for ann | 4 | 4 | 3:30",
                           "bob - Bob Hart (User ID 2)",         "Build | 01/15/2004 | 1 | 1 | 0:30",
                           "Total for bob | 1 | 1 | 0:30",       "Total of the project | 5 | 5 | 4:00"};
        // No period: the report covers every date of the user in the project. "ANN" in upper case
        // still finds ann. Bob's records and Beta are left out.
        QTest::newRow("single user, every date")
            << "UserProjectTask.rpt" << QStringList{QStringLiteral("name; ANN;True"), kProject}
            << QStringList{"Task: Build",
                           "01/20/2004 | 3:00 PM | running | Check In | running",
                           "01/31/2004 | 1:00 PM | 2:00 PM | Check Out | 1:00",
                           "Total for Build | 1:00",
                           "Task: Design",
                           "01/01/2004 | 9:00 AM | 10:40 AM | Check Out | 1:40",
                           "01/02/2004 | 9:00 AM | 9:50 AM | Check Out | 0:50",
                           "Total for Design | 2:30",
                           "Total of the user in the project | 3:30"};
        // The project total's first figure, users, is 2, not 2 + 1, because ann worked on both
        // tasks and is counted once. The days are 5, the distinct dates of both tasks. Build's
        // 1:30 is 0:30 + 1:00 + 0:00; Design's 2:30 is 1:40 + 0:50.
        QTest::newRow("task summary") << "AllTasksSingleProjectWorkSheet.rpt" << period
                                      << QStringList{"Build | 2 | 3 | 3 | 1:30", "Design | 1 | 2 | 2 | 2:30",
                                                     "Total of the project | 2 | 5 | 5 | 4:00"};
        // Within a task, lines are ordered by date. The running record shows "running" in both
        // time columns.
        QTest::newRow("task details") << "AllTasksDetailSingleProjectWorkSheet.rpt" << period
                                      << QStringList{"Task: Build",
                                                     "01/15/2004 | 2 | bob | 10:00 AM | 10:30 AM | 0:30",
                                                     "01/20/2004 | 1 | ann | 3:00 PM | running | running",
                                                     "01/31/2004 | 1 | ann | 1:00 PM | 2:00 PM | 1:00",
                                                     "Total for Build | 1:30",
                                                     "Task: Design",
                                                     "01/01/2004 | 1 | ann | 9:00 AM | 10:40 AM | 1:40",
                                                     "01/02/2004 | 1 | ann | 9:00 AM | 9:50 AM | 0:50",
                                                     "Total for Design | 2:30",
                                                     "Total of the project | 4:00"};
        // Only Design's records, both of them ann's.
        QTest::newRow("single task") << "SingleTaskDetailProjectWorkSheet.rpt"
                                     << QStringList{kProject, QStringLiteral("Task; Design;True"), kStart, kEnd}
                                     << QStringList{"ann - Ann Lee (User ID 1)",
                                                    "01/01/2004 | 9:00 AM | 10:40 AM | Check Out | 1:40",
                                                    "01/02/2004 | 9:00 AM | 9:50 AM | Check Out | 0:50",
                                                    "Total for ann | 2:30", "Total of the task | 2:30"};
    }

    void projectFigures()
    {
        projectFixture();
        QFETCH(QString, file);
        QFETCH(QStringList, fields);
        const ReportOutcome outcome = run(file, fields);
        QVERIFY2(outcome.status == ReportOutcome::Done, qPrintable(outcome.detail));
        QTEST(outcome.result.plainLines(), "lines");
    }

    // Attendance: a day attended per distinct sign-in date, request rows are no attendance, an open day shows
    // "open" and adds nothing, leave days and short leave only when approved, project time once per day (also on
    // a day without attendance), both ends of the period included.
    void attendanceFigures_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QStringList>("lines");
        // On ann's lines, the day's project time of 4:10 stands on the first row of 1/1 only. 1/3
        // has project time and no attendance; request rows show their leave word and status and no
        // times; the open day shows "open". The total reads 3 attended days, 18:25 worked, 1 leave
        // day, 2:00 of short leave and 5:10 of project time.
        const QStringList detailAnn{"ann - Ann Lee (User ID 1)",
                                    "01/01/2004 | 9:00 AM | 5:30 PM | 8:30 |  |  |  | 4:10",
                                    "01/01/2004 | 6:00 PM | 7:45 PM | 1:45 |  |  |  | ",
                                    "01/02/2004 | 8:50 AM | 5:00 PM | 8:10 |  | 2 hrs | Approved | ",
                                    "01/03/2004 |  |  |  |  |  |  | 1:00",
                                    "01/05/2004 |  |  |  | Sick |  | Approved | ",
                                    "01/06/2004 |  |  |  | Personal |  | Pending | ",
                                    "01/31/2004 | 9:15 AM | open | open |  |  |  | ",
                                    "Total for ann - Ann Lee | 3 attended | 18:25 | 1 days | 2:00 | 5:10"};
        // All users add up column by column: 3 + 1 days, and 18:25 + 1:00 = 19:25 worked. The
        // project time is ann's alone, 5:10.
        QTest::newRow("all users, summary") << "AllUseSummaryWorkSum.rpt" << QStringList{kStart, kEnd}
                                            << QStringList{"1 | ann | Ann Lee | 3 | 18:25 | 1 | 2:00 | 5:10",
                                                           "2 | All Users | Al Users | 1 | 1:00 | 0 | 0:00 | 0:00",
                                                           "Total of all users | 4 | 19:25 | 1 | 2:00 | 5:10"};
        QTest::newRow("all users, detailed")
            << "AllUserDetailWorkSum.rpt" << QStringList{kStart, kEnd}
            << detailAnn + QStringList{"All Users - Al Users (User ID 2)",
                                       "01/01/2004 | 9:00 AM | 10:00 AM | 1:00 |  |  |  | ",
                                       "Total for All Users - Al Users | 1 attended | 1:00 | 0 days | 0:00 | 0:00",
                                       "Total of all users | 4 attended | 19:25 | 1 days | 2:00 | 5:10"};
        QTest::newRow("one user, summary")
            << "SingleUserSummaryAttendance.rpt" << QStringList{QStringLiteral("name; ann;True"), kStart, kEnd}
            << QStringList{"1 | ann | Ann Lee | 3 | 18:25 | 1 | 2:00 | 5:10",
                           "Total of the user | 3 | 18:25 | 1 | 2:00 | 5:10"};
        QTest::newRow("one user, detailed")
            << "SingleUserAttendance.rpt" << QStringList{QStringLiteral("name; ann;True"), kStart, kEnd}
            << detailAnn + QStringList{"Total of the user | 3 attended | 18:25 | 1 days | 2:00 | 5:10"};
        // "All Users" given as the name selects the user with that login only.
        QTest::newRow("the user named All Users")
            << "SingleUserSummaryAttendance.rpt" << QStringList{QStringLiteral("name; All Users;True"), kStart, kEnd}
            << QStringList{"2 | All Users | Al Users | 1 | 1:00 | 0 | 0:00 | 0:00",
                           "Total of the user | 1 | 1:00 | 0 | 0:00 | 0:00"};
    }

    void attendanceFigures()
    {
        // The attendance fixture is added before the fields are fetched; every row runs its
        // template on the same data.
        attendanceFixture();
        QFETCH(QString, file);
        QFETCH(QStringList, fields);
        const ReportOutcome outcome = run(file, fields);
        // QVERIFY2 prints the outcome's detail when the run did not finish.
        QVERIFY2(outcome.status == ReportOutcome::Done, qPrintable(outcome.detail));
        QTEST(outcome.result.plainLines(), "lines");
    }

    // A correction accepted while the day was still open corrects its sign-in and leaves it open: the sheet, the
    // report and the desk show no hours for it; once signed out, the same hours in all three.
    void openDayCorrectionShowsOneFigureEverywhere()
    {
        const int ann = f.addPerson(QStringLiteral("ann"), QStringLiteral("Ann"), QStringLiteral("Lee"));
        const QDate day(2004, 1, 20);
        // An open day signed in at 9:40, still carrying the open marker as its sign-out date.
        const int row = f.addDay(ann, day, QTime(9, 40), kOpenDay, QTime(9, 40));
        QSqlDatabase db = openSharedDatabase();
        // The correction asks for a sign-in of 9:00 and no sign-out, since the day is open.
        QCOMPARE(sendAttendanceCorrection(db, {ann, day, row, QTime(9, 40), QTime(9, 40), QTime(9, 0), QTime(), {}}),
                 CorrectionOutcome::Sent);
        const std::optional<QList<CorrectionRequest>> pending = findPendingCorrections(db, CorrectionKind::Attendance);
        // The first pending correction is accepted at noon while the day is still open; the
        // decision keeps 9:00 and no time out.
        QCOMPARE(decideCorrection(db, f.administrator(), CorrectionKind::Attendance,
                                  {pending.value().first(), day, QTime(9, 0), QTime(), kAccepted},
                                  QDateTime(day, QTime(12, 0))),
                 DecisionOutcome::Saved);
        // Sheet: Time Out and Hours; report: its line of the day; desk: the hours of the day.
        const auto figures = [&] {
            const Sheet sheet = attendanceSheet(db, ann, day, QDateTime(day, QTime(18, 0)));
            const QList<SheetCell>& cells = sheet.rows.first().cells;
            const ReportOutcome report =
                run(QStringLiteral("SingleUserAttendance.rpt"), {QStringLiteral("name; ann;True"), kStart, kEnd});
            const EmployeeDay desk = activeEmployeesOnDay(db, day).rows.first();
            return QStringList{cells.at(2).text + QLatin1Char('/') + cells.at(3).text, report.result.plainLines().at(1),
                               sumText(desk.hours, desk.minutes)};
        };
        // While the day is open, the sheet's cells are blank. The report shows the corrected
        // sign-in 9:00 AM, "open" and the Accepted word, and the desk shows 0:00.
        QCOMPARE(figures(), (QStringList{" / ", "01/20/2004 | 9:00 AM | open | open |  |  | Accepted | ", "0:00"}));

        // Signing out at 17:30 closes the day from the corrected sign-in: 17:30 - 9:00 = 8:30 in
        // all three.
        QCOMPARE(signOut(db, {ann, Right::Session}, ann, QDateTime(day, QTime(17, 30))).outcome,
                 SignOutOutcome::Closed);
        QCOMPARE(figures(),
                 (QStringList{"5:30:00 PM/8:30", "01/20/2004 | 9:00 AM | 5:30 PM | 8:30 |  |  | Accepted | ", "8:30"}));
        closeConnection(db);
    }

    // Whatever a later request or act does on a day, an approved leave or short leave stays approved: the sheet shows
    // its word, the report counts it, and the sheet, the report and the desk show the same hours. A correction shows
    // its own word only on a row that carries no leave. Acts in order: "in" 9:00 AM, "out" 5:00 PM, "short" (2 hrs)
    // or "leave" requested, "approve" it, "correct" (asks 8:30 AM for 9:00 AM), "accept" or "decline" that.
    void laterActsKeepTheLeaveDecided_data()
    {
        QTest::addColumn<QStringList>("acts");
        QTest::addColumn<QStringList>("figures");
        // The day's report line for a short leave: %1 is the sign-in and %2 the hours. These are
        // 8:30 when the 8:30 AM correction is accepted, and 8:00 (5:00 PM - 9:00 AM) when it is
        // declined.
        const QString shortLine = QStringLiteral("01/20/2004 | %1 | 5:00 PM | %2 |  | 2 hrs | Approved | ");
        // Each row gives the acts in order, then four figures. These are the sheet's cells joined
        // by '|', the report's line of the day, the total's worked hours, leave days and
        // short-leave hours, and the desk's hours.
        QTest::newRow("short leave, then a correction accepted")
            << QStringList{"in", "out", "short", "approve", "correct", "accept"}
            << QStringList{"8:30:00 AM|5:00:00 PM|8:30| 2 hrs| |Approved|Big Boss", shortLine.arg("8:30 AM", "8:30"),
                           "8:30 | 0 days | 2:00", "8:30"};
        QTest::newRow("short leave, then a correction declined")
            << QStringList{"in", "out", "short", "approve", "correct", "decline"}
            << QStringList{"9:00:00 AM|5:00:00 PM|8:00| 2 hrs| |Approved|Big Boss", shortLine.arg("9:00 AM", "8:00"),
                           "8:00 | 0 days | 2:00", "8:00"};
        // The correction is sent before the short leave and decided after it is approved; the
        // result is the same as when it comes later.
        QTest::newRow("a correction waiting when the short leave is decided")
            << QStringList{"in", "out", "correct", "short", "approve", "accept"}
            << QStringList{"8:30:00 AM|5:00:00 PM|8:30| 2 hrs| |Approved|Big Boss", shortLine.arg("8:30 AM", "8:30"),
                           "8:30 | 0 days | 2:00", "8:30"};
        // The short leave is approved before any attendance, so signing in takes over the row the
        // request wrote.
        QTest::newRow("short leave approved ahead, then the day worked")
            << QStringList{"short", "approve", "in", "out"}
            << QStringList{"9:00:00 AM|5:00:00 PM|8:00| 2 hrs| |Approved|Big Boss", shortLine.arg("9:00 AM", "8:00"),
                           "8:00 | 0 days | 2:00", "8:00"};
        // An approved leave counts one leave day and keeps "Approved" although a correction is
        // accepted afterwards.
        QTest::newRow("leave, then a correction accepted")
            << QStringList{"in", "out", "leave", "approve", "correct", "accept"}
            << QStringList{"8:30:00 AM|5:00:00 PM|8:30| |Annual|Approved|Big Boss",
                           "01/20/2004 | 8:30 AM | 5:00 PM | 8:30 | Annual |  | Approved | ", "8:30 | 1 days | 0:00",
                           "8:30"};
        // With no leave on the row, the correction's own word, Accepted, shows, and Marked By
        // stays blank.
        QTest::newRow("a correction alone")
            << QStringList{"in", "out", "correct", "accept"}
            << QStringList{"8:30:00 AM|5:00:00 PM|8:30| | |Accepted| ",
                           "01/20/2004 | 8:30 AM | 5:00 PM | 8:30 |  |  | Accepted | ", "8:30 | 0 days | 0:00", "8:30"};
    }
    void laterActsKeepTheLeaveDecided()
    {
        QFETCH(QStringList, acts);
        QFETCH(QStringList, figures);
        const int ann = f.addPerson(QStringLiteral("ann"), QStringLiteral("Ann"), QStringLiteral("Lee"));
        const QDate day(2004, 1, 20);
        // Ann acting in her own session, for signing in and out.
        const Actor own{ann, Right::Session};
        QSqlDatabase db = openSharedDatabase();
        // The kind the next "approve" decides. A "leave" act switches it, so that approve finds
        // the right open request.
        RequestKind asked = RequestKind::ShortLeave;
        for (const QString& act : acts) {
            if (act == QLatin1String("in")) {
                const SignInOutcome in = signIn(db, own, ann, QDateTime(day, QTime(9, 0)));
                // Either outcome is right: a plain sign-in adds a row, and a sign-in on a day with
                // an approved request takes that row over.
                QVERIFY(in == SignInOutcome::Inserted || in == SignInOutcome::TookOverRequestRow);
            } else if (act == QLatin1String("out")) {
                QCOMPARE(signOut(db, own, ann, QDateTime(day, QTime(17, 0))).outcome, SignOutOutcome::Closed);
            } else if (act == QLatin1String("short")) {
                QCOMPARE(sendShortLeave(db, {ann, day, QStringLiteral(" 2 hrs"), QStringLiteral(" Sick "), {}}),
                         WriteOutcome::Done);
            } else if (act == QLatin1String("leave")) {
                asked = RequestKind::Leave;
                QCOMPARE(sendLeave(db, {ann, day, day, QStringLiteral("Annual"), {}}), WriteOutcome::Done);
            } else if (act == QLatin1String("approve")) {
                // The decision keeps the asked day, passes a duration of " 2 hrs", and approves in
                // the name of "Big Boss", which the sheet's Marked By column shows.
                const LeaveDecision decision{findOpenLeaveRecords(db, asked).value().first(),
                                             day,
                                             day,
                                             QStringLiteral(" 2 hrs"),
                                             kApproved,
                                             QStringLiteral("Big Boss")};
                QCOMPARE(asked == RequestKind::Leave ? decideLeave(db, f.administrator(), decision)
                                                     : decideShortLeave(db, f.administrator(), decision),
                         DecisionOutcome::Saved);
            } else if (act == QLatin1String("correct")) {
                // The RecordId of ann's attendance row for the day, which the correction must
                // name. The day has one row, as the sheet check below confirms.
                const int row =
                    f.scalar(QStringLiteral("select RecordId from Empattendance where Emp_Id = ?"), {ann}).toInt();
                QCOMPARE(sendAttendanceCorrection(
                             db, {ann, day, row, QTime(9, 0), QTime(17, 0), QTime(8, 30), QTime(17, 0), {}}),
                         CorrectionOutcome::Sent);
            } else {
                // Any other act is "accept" or "decline" of the first pending attendance
                // correction, decided at 18:00 with the times the request asked for.
                const CorrectionRequest request =
                    findPendingCorrections(db, CorrectionKind::Attendance).value().first();
                QCOMPARE(decideCorrection(db, f.administrator(), CorrectionKind::Attendance,
                                          {request, day, request.newTimeIn, request.newTimeOut,
                                           act == QLatin1String("accept") ? kAccepted : kDeclined},
                                          QDateTime(day, QTime(18, 0))),
                         DecisionOutcome::Saved);
            }
        }
        // The sheet's cells from Time In to Marked By; the report's line of the day and the total's worked hours,
        // leave days and short-leave hours; the desk's hours of the day.
        const Sheet sheet = attendanceSheet(db, ann, day, QDateTime(day, QTime(18, 0)));
        // One row only: no act may add a second row for the day.
        QCOMPARE(sheet.rows.size(), 1);
        QStringList cells;
        // Cell 0 is skipped, so the cells run from Time In to Marked By.
        for (int i = 1; i < sheet.rows.first().cells.size(); ++i)
            cells << sheet.rows.first().cells.at(i).text;
        const QStringList lines =
            run(QStringLiteral("SingleUserAttendance.rpt"), {QStringLiteral("name; ann;True"), kStart, kEnd})
                .result.plainLines();
        const EmployeeDay desk = activeEmployeesOnDay(db, day).rows.first();
        closeConnection(db);
        // Four lines: the user's header, the day, the user's total and the total of the user.
        // Sections 2 to 4 of the last line are worked hours, leave days and short-leave hours.
        // Example: "... | 1 attended | 8:30 | 0 days | 2:00 | ..." gives "8:30 | 0 days | 2:00".
        QCOMPARE(lines.size(), 4);
        QCOMPARE((QStringList{cells.join(QLatin1Char('|')), lines.at(1),
                              lines.last().section(QStringLiteral(" | "), 2, 4), sumText(desk.hours, desk.minutes)}),
                 figures);
    }

    // A decision that moves a request to other days leaves the days as a request for those days would have: the
    // days moved to carry its marks (a request row where the user has none), the days moved off keep nothing of it.
    // Ann asked for the 20th (no attendance yet); the administrator approves the 22nd instead (and the 23rd for the
    // leave). The desk, the sheet and the report agree on where the leave lies.
    void movedDecisionMovesTheDays_data()
    {
        QTest::addColumn<bool>("shortLeave");
        QTest::addColumn<QStringList>("sheet");
        QTest::addColumn<QString>("total");
        // A leave decided for 1/22 to 1/23: the sheet lists both days, the later first, as leave
        // rows marked by the decider. The total shows two leave days and no hours.
        QTest::newRow("leave") << false
                               << QStringList{"1/23/2004|     |     | | |Annual|Approved|Big Boss",
                                              "1/22/2004|     |     | | |Annual|Approved|Big Boss"}
                               << "0:00 | 2 days | 0:00";
        // A short leave decided for 1/22: one row carrying 2 hrs, and 2:00 of short leave in the
        // total.
        QTest::newRow("short leave") << true << QStringList{"1/22/2004|     |     | | 2 hrs| |Approved|Big Boss"}
                                     << "0:00 | 0 days | 2:00";
    }
    void movedDecisionMovesTheDays()
    {
        QFETCH(bool, shortLeave);
        QFETCH(QStringList, sheet);
        QFETCH(QString, total);
        const int ann = f.addPerson(QStringLiteral("ann"), QStringLiteral("Ann"), QStringLiteral("Lee"));
        const QDate asked(2004, 1, 20);
        const QDate first(2004, 1, 22);
        // The short leave takes one day; the leave takes two, 1/22 and 1/23.
        const QDate last = shortLeave ? first : first.addDays(1);
        QSqlDatabase db = openSharedDatabase();
        QCOMPARE(shortLeave ? sendShortLeave(db, {ann, asked, QStringLiteral(" 2 hrs"), QStringLiteral(" Sick "), {}})
                            : sendLeave(db, {ann, asked, asked, QStringLiteral("Annual"), {}}),
                 WriteOutcome::Done);
        const RequestKind kind = shortLeave ? RequestKind::ShortLeave : RequestKind::Leave;
        // The decision moves the request from the 20th to first..last and approves it.
        const LeaveDecision decision{findOpenLeaveRecords(db, kind).value().first(),
                                     first,
                                     last,
                                     QStringLiteral(" 2 hrs"),
                                     kApproved,
                                     QStringLiteral("Big Boss")};
        QCOMPARE(shortLeave ? decideShortLeave(db, f.administrator(), decision)
                            : decideLeave(db, f.administrator(), decision),
                 DecisionOutcome::Saved);

        // The desk on the day asked and on the day decided; the sheet of the month (the days lie ahead of its
        // moment); the report's totals of worked hours, leave days and short-leave hours.
        const auto deskSays = [&](const QDate& day) {
            // The desk's status for ann on a day, read from the first row of that day's list.
            return activeEmployeesOnDay(db, day).rows.first().status == DayStatus::OnLeave
                       ? QStringLiteral("on leave")
                       : QStringLiteral("not on leave");
        };
        const QStringList desk{deskSays(asked), deskSays(first)};
        QStringList rows;
        // Each sheet row's cells are joined by '|' to compare with the data row's list.
        for (const SheetRow& row : attendanceSheet(db, ann, asked, QDateTime(asked, QTime(9, 0))).rows) {
            QStringList cells;
            for (const SheetCell& cell : row.cells)
                cells << cell.text;
            rows << cells.join(QLatin1Char('|'));
        }
        const QStringList lines =
            run(QStringLiteral("SingleUserAttendance.rpt"), {QStringLiteral("name; ann;True"), kStart, kEnd})
                .result.plainLines();
        closeConnection(db);
        // The asked day is not on leave and the decided day is; then come the sheet's rows and the
        // report's total.
        const QStringList expected = QStringList{"not on leave", "on leave"} + sheet + QStringList{total};
        QCOMPARE(desk + rows + QStringList{lines.last().section(QStringLiteral(" | "), 2, 4)}, expected);
    }

    // The period reports once read each day's project time from sums of every user's records joined to the days;
    // they now sum a day's records where the day is listed. The rows must be the same where they could differ:
    // several records on a day without attendance, records of an id without an account, a record without hours,
    // records beside the period, two rows on one day, and another user's records on a listed day.
    void periodQueriesAsBefore_data()
    {
        // Each row gives a template and the query the period reports used before, to be run on the
        // same data.
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("before");
        // The days of the period with the sums of the project time joined to them, as both queries began.
        const QString days = QStringLiteral(
            "select e.Emp_Id as Emp_Id, cast(e.login_name || ' - ' || e.first_name || ' ' || e.last_name as "
            "varchar(255)) as UserCaption, a.Tapondate as Day, a.Tapontime as SignIn, a.SignOuttime as "
            "SignOut, a.DailyHours * 60 + a.DailyMinutes as WorkedMinutes, case when a.SignOutdate = :OpenDay "
            "then 1 else 0 end as OpenDay, case when a.SignOutdate = :RequestDay then 1 else 0 end as "
            "RequestRow, case when a.SignOutdate = :RequestDay then 0 else 1 end as Attended, cast(a.Leave as "
            "varchar(255)) as Leave, case trim(a.ShortLeave) when '1 hr' then 1 when '2 hrs' then 2 when '3 "
            "hrs' then 3 when '4 hrs' then 4 when '5 hrs' then 5 when '6 hrs' then 6 else 0 end as "
            "ShortLeaveHours, cast(a.Comments as varchar(255)) as Comments, case when a.Comments = 'Approved' "
            "then 1 else 0 end as Approved, case when a.Comments = 'Approved' and coalesce(trim(a.Leave), '') "
            "<> '' then 1 else 0 end as LeaveDay, w.WorkMinutes as WorkMinutes from Employees e join "
            "Empattendance a on a.Emp_Id = e.Emp_Id left join (select Emp_Id, StartDate, sum(Hours * 60 + "
            "Minutes) as WorkMinutes from Tasks where StartDate between :StartDate and :EndDate group by "
            "Emp_Id, StartDate) w on w.Emp_Id = a.Emp_Id and w.StartDate = a.Tapondate where a.Tapondate "
            "between :StartDate and :EndDate ");
        // The old all-users query: the days with their summed project time, plus one line of the
        // day's sum for each user and date with project time but no attendance row. Rows are
        // ordered by user, day and sign-in.
        QTest::newRow("all users")
            << "AllUserDetailWorkSum.rpt"
            << days +
                   QStringLiteral(
                       "union all select e.Emp_Id, e.login_name || ' - ' || e.first_name || ' ' || e.last_name, "
                       "t.StartDate, null, null, null, 0, 0, 0, ' ', 0, ' ', 0, 0, sum(t.Hours * 60 + t.Minutes) from "
                       "Employees e join Tasks t on t.Emp_Id = e.Emp_Id where t.StartDate between :StartDate and "
                       ":EndDate and not exists (select a.Emp_Id from Empattendance a where a.Emp_Id = t.Emp_Id and "
                       "a.Tapondate = t.StartDate) group by e.Emp_Id, e.login_name, e.first_name, e.last_name, "
                       "t.StartDate order by Emp_Id, Day, SignIn");
        // The same, with every part limited to the login given as :name.
        QTest::newRow("one user")
            << "SingleUserAttendance.rpt"
            << days +
                   QStringLiteral(
                       "and e.login_name = :name union all select e.Emp_Id, e.login_name || ' - ' || e.first_name || ' "
                       "' "
                       "|| e.last_name, t.StartDate, null, null, null, 0, 0, 0, ' ', 0, ' ', 0, 0, sum(t.Hours * 60 + "
                       "t.Minutes) from Employees e join Tasks t on t.Emp_Id = e.Emp_Id where t.StartDate between "
                       ":StartDate and :EndDate and e.login_name = :name and not exists (select a.Emp_Id from "
                       "Empattendance a where a.Emp_Id = t.Emp_Id and a.Tapondate = t.StartDate) group by e.Emp_Id, "
                       "e.login_name, e.first_name, e.last_name, t.StartDate order by Emp_Id, Day, SignIn");
    }

    void periodQueriesAsBefore()
    {
        QFETCH(QString, file);
        QFETCH(QString, before);
        // The attendance fixture gives ids 1 and 2, which projectTimeAroundTheDays relies on.
        attendanceFixture();
        projectTimeAroundTheDays();

        const TemplateLoad load = loadReportTemplate(shippedTemplate(file));
        QVERIFY(load.status == TemplateLoad::Loaded);
        // Values for every placeholder either query may use, markers included; a name missing from
        // the hash would bind an invalid value.
        const QHash<QString, QVariant> values{{QStringLiteral("StartDate"), QDate(2004, 1, 1)},
                                              {QStringLiteral("EndDate"), QDate(2004, 1, 31)},
                                              {QStringLiteral("OpenDay"), kOpenDay},
                                              {QStringLiteral("RequestDay"), kRequestDay},
                                              {QStringLiteral("name"), QStringLiteral("ann")}};
        QSqlDatabase db = openSharedDatabase();
        // Binds values in the order queryPlaceholders lists, each repeat getting its value again.
        // It then reads every column of every row as text, with null shown as "(null)" so that a
        // null and an empty text differ.
        auto rowsOf = [&](const QString& query) {
            QVariantList bound;
            for (const QString& name : queryPlaceholders(query))
                bound << values.value(name);
            QStringList rows;
            readRows(db, positionalQuery(query), bound, [&](const QSqlQuery& row) {
                QStringList cells;
                for (int i = 0; i < row.record().count(); ++i)
                    cells << (row.value(i).isNull() ? QStringLiteral("(null)") : row.value(i).toString());
                rows << cells.join(QLatin1String(" | "));
            });
            return rows;
        };
        const QStringList now = rowsOf(load.report.query);
        // At least seven rows, so two queries that both find nothing cannot pass as equal.
        QVERIFY(now.size() >= 7);
        // Compared row for row, in order, with every column.
        QCOMPARE(now, rowsOf(before));
        closeConnection(db);
    }

    // A report read by groups shows what the whole run shows: the same lines (headers, footers and totals from the
    // summary at once, the details as their pages are read, in any order), the same pages with the same lines. When
    // the rows changed after the summary, reading a page fails and leaves the lines as they were. Every template
    // reads by groups.
    void readByGroupsAsWhole_data()
    {
        // Each row gives the fixture to build, the period's end, and the user and task for the
        // templates that ask for them.
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("task");
        QTest::newRow("attendance") << "attendance"
                                    << "01/31/2004"
                                    << "ann"
                                    << "Design";
        QTest::newRow("project time around the days") << "around"
                                                      << "01/31/2004"
                                                      << "ann"
                                                      << "Build";
        QTest::newRow("project fixture") << "project"
                                         << "01/31/2004"
                                         << "bob"
                                         << "Build";
        QTest::newRow("many pages") << "many"
                                    << "01/31/2004"
                                    << "u2"
                                    << "Build";
        // The many-pages data over a single day.
        QTest::newRow("one day") << "many"
                                 << "01/01/2004"
                                 << "u0"
                                 << "Build";
        QTest::newRow("shared days") << "shared"
                                     << "01/31/2004"
                                     << "bob"
                                     << "design";
        // A whole year as the period, for the seven-digit sums.
        QTest::newRow("large sums") << "large"
                                    << "12/31/2004"
                                    << "ann"
                                    << "Build";
    }
    void readByGroupsAsWhole()
    {
        QFETCH(QString, fixture);
        QFETCH(QString, end);
        QFETCH(QString, user);
        QFETCH(QString, task);
        // "project" adds one attendance row for user 1 so the attendance templates have data;
        // "attendance" and "around" both build the attendance fixture.
        if (fixture == QLatin1String("project")) {
            projectFixture();
            addAttendance(1, QStringLiteral("2004-01-02"), QStringLiteral("09:00:00"), QStringLiteral("2004-01-02"),
                          QStringLiteral("17:00:00"), 8, 0);
        } else if (fixture == QLatin1String("many")) {
            manyPagesFixture();
        } else if (fixture == QLatin1String("shared")) {
            sharedDaysFixture();
        } else if (fixture == QLatin1String("large")) {
            largeSumsFixture();
        } else {
            attendanceFixture();
            if (fixture == QLatin1String("around"))
                projectTimeAroundTheDays();
        }
        // Values by parameter name; StartDate is 01/01/2004 in every row.
        const QHash<QString, QString> values{{QStringLiteral("ProjectName"), QStringLiteral("Alpha")},
                                             {QStringLiteral("StartDate"), QStringLiteral("01/01/2004")},
                                             {QStringLiteral("EndDate"), end},
                                             {QStringLiteral("name"), user},
                                             {QStringLiteral("Task"), task},
                                             {QStringLiteral("status"), QStringLiteral("Active")}};
        // Both runs use the same moment, so what each report prints of it matches.
        const QDateTime ran(QDate(2004, 2, 2), QTime(10, 5));
        const QDir folder(QStringLiteral(TREVO_REPORTS_DIR));
        const QStringList names = folder.entryList({QStringLiteral("*.rpt")}, QDir::Files);
        // Exactly twelve templates, the ones shippedTemplates_data names.
        QCOMPARE(names.size(), 12);
        for (const QString& name : names) {
            const TemplateLoad load = loadReportTemplate(folder.filePath(name));
            // Every template must declare that it reads by groups; the template's name is printed
            // on failure.
            QVERIFY2(load.report.readsByGroups(), qPrintable(name));
            QMap<int, QString> fields;
            // Fields are built in the template's parameter order and keyed from 0, as the dialogs
            // pass them.
            for (const ReportParameter& p : load.report.parameters) {
                if (!p.isFixed())
                    fields.insert(int(fields.size()), QStringLiteral("%1; %2;True").arg(p.name, values.value(p.name)));
            }
            QSqlDatabase db = openSharedDatabase();
            // The whole run reads every row. The summary run reads the headers, footers and totals
            // and leaves the details to be read page by page.
            const ReportOutcome whole = runReport(db, load.report, fields, ran);
            const ReportOutcome summary = runReportSummary(db, load.report, fields, ran);
            QVERIFY2(summary.status == whole.status, qPrintable(name + QLatin1Char(' ') + summary.detail));
            // A template with nothing to show for this data is skipped, once both runs agree on
            // that.
            if (whole.status == ReportOutcome::Empty) {
                closeConnection(db);
                continue;
            }
            QVERIFY2(whole.status == ReportOutcome::Done, qPrintable(name));
            // The grouped report belongs to the summary outcome; readLines and readAll fill its
            // result() further.
            GroupedReport& grouped = *summary.grouped;
            const ReportResult& byGroups = grouped.result();
            // Right after the summary, the row count, company, parameters and number of lines
            // already match; only details may still be empty.
            QCOMPARE(byGroups.rowCount, whole.result.rowCount);
            QCOMPARE(byGroups.company, whole.result.company);
            QCOMPARE(byGroups.parameters, whole.result.parameters);
            QCOMPARE(byGroups.lines.size(), whole.result.lines.size());
            QStringList laidOut, expected;
            for (int i = 0; i < byGroups.lines.size(); ++i) {
                // Compared now: every line that is not a detail, plus every line of a template
                // without details, which has nothing left to read.
                if (whole.result.lines.at(i).kind != ReportLine::Detail || !load.report.details) {
                    laidOut << byGroups.plainLines().at(i);
                    expected << whole.result.plainLines().at(i);
                }
            }
            QCOMPARE(laidOut, expected);

            // Both layouts use the default paper for the report's orientation.
            const QSizeF paper = ReportPages::defaultPagePoints(whole.result.landscape);
            const ReportPages pagesWhole(whole.result, paper);
            const ReportPages pagesByGroups(byGroups, paper);
            // The summary gives the same page count as the whole run.
            QCOMPARE(pagesByGroups.pageCount(), pagesWhole.pageCount());
            // The last page first, then from the first on, as a user may move.
            QList<int> order{pagesByGroups.pageCount() - 1};
            for (int page = 0; page < pagesByGroups.pageCount(); ++page) {
                // Page breaks are laid out from the summary alone and must equal those of the
                // whole run, page by page.
                const QList<int> lines = pagesByGroups.pageLines(page);
                QCOMPARE(lines, pagesWhole.pageLines(page));
                order << page;
            }
            // order is the last page, then every page from the first, so the last page is read
            // twice: reading a page already read must leave it as it is.
            for (int page : order) {
                const QList<int> lines = pagesByGroups.pageLines(page);
                // Reads the rows for the lines from the page's first to its last; after that, each
                // of those lines must equal the whole run's.
                QVERIFY(grouped.readLines(db, lines.first(), lines.last()));
                for (int line : lines)
                    QCOMPARE(byGroups.plainLines().at(line), whole.result.plainLines().at(line));
            }
            // Once every page has been read, the grouped result equals the whole run line for
            // line.
            QCOMPARE(byGroups.plainLines(), whole.result.plainLines());

            // Rows changed after the summary: no group reads any more. A report of group totals has nothing to read.
            if (load.report.details) {
                // A fresh summary, then every group is changed behind it. readAll must fail and
                // leave the lines as they were, and undoChange restores the rows for the next
                // template.
                const ReportOutcome before = runReportSummary(db, load.report, fields, ran);
                const std::optional<QPair<int, int>> changed = changeEveryGroup();
                QVERIFY(changed);
                const QStringList unread = before.grouped->result().plainLines();
                QVERIFY2(!before.grouped->readAll(db), qPrintable(name));
                QCOMPARE(before.grouped->result().plainLines(), unread);
                QVERIFY(undoChange(*changed));
            }
            closeConnection(db);
        }
    }

    // The users of the chosen status with their details, never a password; the page header names the status.
    void userInformation()
    {
        // Ann, id 1, is an administrator; old, added next as inactive, gets id 2; bob gets id 3.
        f.addPerson(QStringLiteral("ann"), QStringLiteral("Ann"), QStringLiteral("Lee"),
                    QStringLiteral("Administrator"));
        Fixture::User old;
        old.login = QStringLiteral("old");
        old.first = QStringLiteral("Old");
        old.last = QStringLiteral("Timer");
        old.status = QStringLiteral("Inactive");
        f.addUser(old);
        f.addPerson(QStringLiteral("bob"), QStringLiteral("Bob"), QStringLiteral("Hart"));
        // "status ;Active ;true" is trimmed to the name status and the value Active.
        const ReportOutcome outcome = run(QStringLiteral("AllUser.rpt"), {QStringLiteral("status ;Active ;true")});
        QVERIFY2(outcome.status == ReportOutcome::Done, qPrintable(outcome.detail));
        // Only the active users, in id order, followed by a count of 2.
        QCOMPARE(outcome.result.plainLines(),
                 (QStringList{"1 | ann | Ann Lee | (None) | Staff | Clerk | (None) | (None) | Administrator",
                              "3 | bob | Bob Hart | (None) | Staff | Clerk | (None) | (None) | User",
                              "Number of users | 2 users"}));
        // The header prints the status as a caption with its value.
        QCOMPARE(outcome.result.parameters, (QList<QPair<QString, QString>>{{"Status", "Active"}}));
        // The company printed on the report, as the fixture stores it.
        QCOMPARE(outcome.result.company, QStringLiteral("Varnel Test"));
        // No stored password-hash text appears in any line.
        QVERIFY(!outcome.result.plainLines().join(QLatin1Char('\n')).contains(QLatin1String("$argon2")));
        const ReportOutcome inactive = run(QStringLiteral("AllUser.rpt"), {QStringLiteral("status ;Inactive ;true")});
        // With Inactive, only old (id 2) is listed; its line starts "2 | ol".
        QCOMPARE(inactive.result.plainLines().first().left(6), QStringLiteral("2 | ol"));
    }

    void emptyReport()
    {
        projectFixture();
        // No project named Gamma exists, so the run finds no rows and reports Empty rather than
        // Done.
        const ReportOutcome outcome = run(QStringLiteral("SingleProjectWorkSheet.rpt"),
                                          {QStringLiteral("ProjectName; Gamma;True"), kStart, kEnd});
        QCOMPARE(outcome.status, ReportOutcome::Empty);
    }

    // Long reports break into pages that repeat the open group's header; every template's report saves as a PDF
    // with pages.
    void pages()
    {
        const int ann = f.addPerson(QStringLiteral("ann"), QStringLiteral("Ann"), QStringLiteral("Lee"));
        // 120 one-hour records on consecutive days from 1/1, all inside the year's period.
        for (int day = 0; day < 120; ++day)
            addTask(ann, QStringLiteral("Alpha"), QStringLiteral("Design"),
                    QDate(2004, 1, 1).addDays(day).toString(Qt::ISODate), QStringLiteral("09:00:00"),
                    QStringLiteral("10:00:00"), 1, 0);
        const ReportOutcome outcome = run(QStringLiteral("AllUDetailSingleProjectWorkSheet.rpt"),
                                          {kProject, kStart, QStringLiteral("EndDate; 12/31/2004;true")});
        QVERIFY(outcome.status == ReportOutcome::Done);
        // 123 lines: the user's header, 120 details, the user's total and the project's total.
        QCOMPARE(outcome.result.lines.size(), 123);
        const ReportPages portrait(outcome.result, ReportPages::defaultPagePoints(false));
        QVERIFY(portrait.pageCount() >= 2);
        // Landscape pages hold fewer lines, so the same report needs more of them.
        QVERIFY(ReportPages(outcome.result, ReportPages::defaultPagePoints(true)).pageCount() > portrait.pageCount());
    }

    // The same twelve rows as shippedTemplates_data.
    void pdfOfEveryReport_data() { shippedTemplates_data(); }

    void pdfOfEveryReport()
    {
        const QString pdfinfo = QStandardPaths::findExecutable(QStringLiteral("pdfinfo"));
        // Skipped where pdfinfo cannot be found on the path.
        if (pdfinfo.isEmpty())
            QSKIP("pdfinfo (poppler-utils) is not installed; scripts/install-deps installs it");
        QFETCH(QString, file);
        QFETCH(QStringList, parameters);
        projectFixture();
        // An attendance row for user 1 so the attendance templates find data in January.
        addAttendance(1, QStringLiteral("2004-01-02"), QStringLiteral("09:00:00"), QStringLiteral("2004-01-02"),
                      QStringLiteral("17:00:00"), 8, 0);
        QMap<QString, QString> values{{"ProjectName", "Alpha"}, {"StartDate", "01/01/2004"}, {"EndDate", "01/31/2004"},
                                      {"name", "ann"},          {"Task", "Design"},          {"status", "Active"}};
        // One field per parameter the template asks for, in its order, each as "name; value;True".
        QStringList fields;
        for (const QString& p : parameters)
            fields << p + QStringLiteral("; ") + values.value(p) + QStringLiteral(";True");
        const ReportOutcome outcome = run(file, fields);
        QVERIFY2(outcome.status == ReportOutcome::Done, qPrintable(outcome.detail));

        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
        QVERIFY(saveReportPdf(outcome.result, pdf));
        // pdfinfo prints the PDF's properties: the page count must be above 0, and the report's
        // title must appear among them.
        QProcess info;
        info.start(pdfinfo, {pdf});
        // Waits up to 30 s; a pdfinfo that hangs fails here.
        QVERIFY(info.waitForFinished(30000));
        QCOMPARE(info.exitCode(), 0);
        const QString text = QString::fromUtf8(info.readAllStandardOutput());
        const QRegularExpressionMatch pages = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(text);
        QVERIFY2(pages.hasMatch(), qPrintable(text));
        QVERIFY(pages.captured(1).toInt() > 0);
        QVERIFY(text.contains(outcome.result.title));
        // The save below cannot open its file, so QPainter prints this warning. ignoreMessage
        // expects it and keeps it out of the output, and saveReportPdf returns false.
        QTest::ignoreMessage(QtWarningMsg, "QPainter::begin(): Returned false");
        QVERIFY(!saveReportPdf(outcome.result, dir.filePath(QStringLiteral("no such folder/report.pdf"))));
    }

    // Totals of seven digits of hours, and the caption of each total, stand whole on the pages, painted as the
    // preview and the printer paint them, and in the saved PDF; no text runs into another. A report read by groups
    // keeps them whole from its summary on, and the lines read later find their room too.
    void everyTotalWhole_data() { shippedTemplates_data(); }
    void everyTotalWhole()
    {
        QFETCH(QString, file);
        QFETCH(QStringList, parameters);
        // Seven-digit totals for every template.
        largeFiguresFixture();
        const QMap<QString, QString> values{{"ProjectName", "Alpha"},  {"StartDate", "01/01/2004"},
                                            {"EndDate", "12/31/2004"}, {"name", "ann"},
                                            {"Task", "Design"},        {"status", "Active"}};
        QMap<int, QString> fields;
        // Fields keyed by position, one per asked parameter.
        for (const QString& p : parameters)
            fields.insert(int(fields.size()), p + QStringLiteral("; ") + values.value(p) + QStringLiteral(";True"));
        // A moment after the year of data.
        const QDateTime ran(QDate(2005, 1, 3), QTime(10, 5));
        const TemplateLoad load = loadReportTemplate(shippedTemplate(file));
        QSqlDatabase db = openSharedDatabase();
        const ReportOutcome outcome = runReport(db, load.report, fields, ran);
        QVERIFY2(outcome.status == ReportOutcome::Done, qPrintable(outcome.detail));
        const ReportResult& result = outcome.result;
        const QStringList totals = totalsOf(result);
        QVERIFY(!totals.isEmpty());
        // The user information report has counts only, so it is left out. Every other report must
        // have a total of seven hour digits and two minute digits as a whole word, such as
        // 7799987:00.
        if (file != QLatin1String("AllUser.rpt"))
            QVERIFY2(totals.join(QLatin1Char(' ')).contains(QRegularExpression(QStringLiteral("\\b\\d{7}:\\d\\d\\b"))),
                     qPrintable(totals.join(QLatin1Char(' '))));
        QStringList captions;
        // The text of every line that is not a detail: group headers, footers and totals with
        // their captions.
        for (const ReportLine& line : result.lines) {
            if (line.kind != ReportLine::Detail)
                captions << line.text;
        }

        const QSizeF paper = ReportPages::defaultPagePoints(result.landscape);
        const ReportPages pages(result, paper);
        const std::unique_ptr<TextRecorder> painted = paintedTexts(pages, paper);
        // Every total painted whole as one piece.
        QCOMPARE(missing(totals, painted->texts()), QStringList());
        // Captions are checked word by word, since the painter may draw a caption in more than one
        // piece.
        const QString drawn = painted->texts().join(QLatin1Char(' '));
        for (const QString& caption : captions) {
            for (const QString& word : caption.split(QLatin1Char(' '), Qt::SkipEmptyParts))
                QVERIFY2(drawn.contains(word), qPrintable(caption));
        }
        // No two pieces overlap on a line, and none runs off the page.
        QCOMPARE(painted->overlaps(), QStringList());

        const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        // The painting checks above run even where poppler's tools are absent; only the PDF part
        // is skipped.
        if (pdftotext.isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed; scripts/install-deps installs it");
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
        QVERIFY(saveReportPdf(result, pdf));
        QProcess text;
        // -layout keeps the page's columns apart with blanks, and "-" writes the text to standard
        // output.
        text.start(pdftotext, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        QVERIFY(text.waitForFinished(60000));
        QCOMPARE(text.exitCode(), 0);
        const QString inPdf = QString::fromUtf8(text.readAllStandardOutput());
        QStringList notInPdf;
        for (const QString& total : totals) {
            // A total must stand between blanks or line ends, so one shortened or run into its
            // neighbour is not found. The total is escaped because it is matched as a pattern.
            if (!inPdf.contains(
                    QRegularExpression(QStringLiteral("(^|\\s)%1(\\s|$)").arg(QRegularExpression::escape(total)))))
                notInPdf << total;
        }
        QCOMPARE(notInPdf, QStringList());

        // Only templates read by groups are checked from their summary.
        if (load.report.readsByGroups()) {
            // From the summary: the same totals on the same pages, the details not read yet.
            const ReportOutcome summary = runReportSummary(db, load.report, fields, ran);
            // The summary already carries every total, so the pages laid out from it must show
            // them all before any detail is read.
            QVERIFY(summary.status == ReportOutcome::Done);
            GroupedReport& grouped = *summary.grouped;
            const ReportPages byGroups(grouped.result(), paper);
            QCOMPARE(byGroups.pageCount(), pages.pageCount());
            QCOMPARE(missing(totals, paintedTexts(byGroups, paper)->texts()), QStringList());
            // Read afterwards, the lines fit the columns laid out before them.
            QVERIFY(grouped.readAll(db));
            // After readAll the painting equals the whole run's piece for piece, so the details
            // read later fit the columns the summary laid out.
            const std::unique_ptr<TextRecorder> read = paintedTexts(byGroups, paper);
            QCOMPARE(read->texts(), painted->texts());
            QCOMPARE(read->overlaps(), QStringList());
        }
        closeConnection(db);
    }

    // Figures too wide for the page even with the names' columns at their captions' width: the table's type is
    // set smaller and every figure stays whole; a name too long even then is shortened, and says so with "…".
    void figuresWiderThanThePage()
    {
        // A result built without any template: a wide name column and three figure columns.
        ReportResult result;
        result.title = QStringLiteral("Wide");
        result.captions = {QStringLiteral("Name"), QStringLiteral("Days"), QStringLiteral("Hours"),
                           QStringLiteral("Work")};
        // Relative widths: the name column is three times as wide as each figure column.
        result.widths = {3, 1, 1, 1};
        result.alignRight = {false, true, true, true};
        result.figures = {false, true, true, true};
        const QString name = QStringLiteral("Maximiliana Wolfeschlegelsteinhausenbergerdorff-Vandenberghe of the "
                                            "Northern Branch Office");
        result.lines << ReportLine{ReportLine::Detail,
                                   0,
                                   QString(),
                                   {name, QStringLiteral("12"), QStringLiteral("96:00"), QStringLiteral("90:00")}};
        // The grand total's figures are far too wide for their columns at the normal type size.
        const QStringList huge{QString(), QStringLiteral("123456789012345678901234567890"),
                               QStringLiteral("98765432109876543210987654321:00"),
                               QStringLiteral("11111111111111111111111111111:59")};
        result.lines << ReportLine{ReportLine::GrandTotal, -1, QStringLiteral("Total"), huge};
        const QSizeF paper = ReportPages::defaultPagePoints(false);
        const std::unique_ptr<TextRecorder> painted = paintedTexts(ReportPages(result, paper), paper);
        // Every figure, huge or ordinary, must be painted whole.
        QCOMPARE(missing(huge.mid(1) + QStringList{"12", "96:00", "90:00"}, painted->texts()), QStringList());
        QCOMPARE(painted->overlaps(), QStringList());
        // Pieces ending in an ellipsis (U+2026) are the shortened ones. There must be exactly one,
        // and without its ellipsis it must be a start of the long name.
        const QStringList shortened = painted->texts().filter(QRegularExpression(QStringLiteral("\u2026$")));
        QCOMPARE(shortened.size(), 1);
        QVERIFY(name.startsWith(shortened.first().chopped(1)));
    }

    // ---- the report dialogs ----

    // What each of the twelve kinds hands its report control: control, template, parameter texts by index.
    void dialogParameterTexts_data()
    {
        // Each row gives the dialog, the radio button to click and the login to select. It then
        // gives the report control that must run, with its template, title and parameter texts as
        // "index: text".
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("fields");
        const QString p = QStringLiteral("0: ProjectName; Alpha;True");
        // The period's texts, indexes 0 to 2, with the end date's flag in lower case.
        const QStringList period{p, "1: StartDate; 01/01/2004;True", "2: EndDate; 01/31/2004;true"};
        QTest::newRow("user summary") << "project"
                                      << "OptUserSummary"
                                      << ""
                                      << "UserwiseSummaryRpt"
                                      << "SingleProjectWorkSheet.rpt"
                                      << "User Summary Of Project" << period;
        QTest::newRow("user detail") << "project"
                                     << "OptUserDetail"
                                     << ""
                                     << "UserwiseDetailRpt"
                                     << "AllUDetailSingleProjectWorkSheet.rpt"
                                     << "User-Wise Project Details" << period;
        QTest::newRow("user tasks") << "project"
                                    << "OptUserwiseTasks"
                                    << ""
                                    << "UserwiseTasksSummaryRpt"
                                    << "UAllTasksDetailProjectWorkSheet.rpt"
                                    << "Task Details-User-Wise" << period;
        QTest::newRow("single user") << "project"
                                     << "OptSingleUser"
                                     << "ann"
                                     << "SingleUserRpt"
                                     << "UserProjectTask.rpt"
                                     << "Single User Project Report"
                                     << QStringList{"0: name; ann;True", "1: ProjectName; Alpha;True"};
        QTest::newRow("task summary") << "project"
                                      << "OptTaskSummary"
                                      << ""
                                      << "TaskwiseSummaryRpt"
                                      << "AllTasksSingleProjectWorkSheet.rpt"
                                      << "Task Wise Project Summary" << period;
        QTest::newRow("task detail") << "project"
                                     << "OptTaskDetail"
                                     << ""
                                     << "TaskwiseDetailRpt"
                                     << "AllTasksDetailSingleProjectWorkSheet.rpt"
                                     << "Task-Wise Detailed Project Report" << period;
        QTest::newRow("single task") << "project"
                                     << "OptSingleTask"
                                     << ""
                                     << "SingleTaskRpt"
                                     << "SingleTaskDetailProjectWorkSheet.rpt"
                                     << "Single Task-Detailed Project Report"
                                     << QStringList{p, "1: Task; Design;True", "2: StartDate; 01/01/2004;True",
                                                    "3: EndDate; 01/31/2004;true"};
        const QStringList dates{"0: StartDate; 01/01/2004;True", "1: EndDate; 01/31/2004;true"};
        const QStringList userDates{"0: name; ann;True", "1: StartDate; 01/01/2004;True",
                                    "2: EndDate; 01/31/2004;true"};
        // "All Users" here selects the dialog's all-users row; projectDialogFixture adds no user
        // with that login.
        QTest::newRow("all users summary") << "attendance"
                                           << "OptSummary"
                                           << "All Users"
                                           << "WorkSumrpt"
                                           << "AllUseSummaryWorkSum.rpt"
                                           << "Attendance and Work Summary" << dates;
        QTest::newRow("all users detail") << "attendance"
                                          << "OptDetail"
                                          << "All Users"
                                          << "WorkDetailRpt"
                                          << "AllUserDetailWorkSum.rpt"
                                          << "Detailed Attendance and Work Report" << dates;
        QTest::newRow("one user summary") << "attendance"
                                          << "OptSummary"
                                          << "ann"
                                          << "SUattendanceSumRpt"
                                          << "SingleUserSummaryAttendance.rpt"
                                          << "Attendance and Work Summary" << userDates;
        QTest::newRow("one user detail") << "attendance"
                                         << "OptDetail"
                                         << "ann"
                                         << "SuAttendanceRpt"
                                         << "SingleUserAttendance.rpt"
                                         << "Detailed Attendance and Work Report" << userDates;
        // The user information dialog passes its one text under index 1, not 0.
        QTest::newRow("user information") << "users"
                                          << ""
                                          << ""
                                          << "Allinforpt"
                                          << "AllUser.rpt"
                                          << "User Information Report" << QStringList{"1: status ;Active ;true"};
    }

    void dialogParameterTexts()
    {
        QFETCH(QString, dialog);
        QFETCH(QString, option);
        QFETCH(QString, user);
        // Ann (1), bob (2) and the administrator (3); the attendance row below gives the
        // attendance reports data in January.
        const LoggedInUser boss = projectDialogFixture();
        addAttendance(1, QStringLiteral("2004-01-02"), QStringLiteral("09:00:00"), QStringLiteral("2004-01-02"),
                      QStringLiteral("17:00:00"), 8, 0);
        ShellUnderTest shell;
        // ReportRecorder collects the report runs while it exists; attempts that fail are not
        // recorded, as templateFailures shows.
        ReportRecorder reports;
        std::unique_ptr<QDialog> window;
        if (dialog == QLatin1String("project"))
            window = std::make_unique<FrmProjectRpt>(*shell.forms, boss);
        else if (dialog == QLatin1String("attendance"))
            window = std::make_unique<FrmAttendanceRpt>(*shell.forms, boss);
        else
            window = std::make_unique<frmAllinfoRpt>(*shell.forms, boss);
        // The user information dialog has no period.
        if (dialog != QLatin1String("users"))
            setPeriod(window.get(), QDate(2004, 1, 1), QDate(2004, 1, 31));
        if (!option.isEmpty())
            control<QRadioButton>(window.get(), qPrintable(option))->click();
        // The dialog's ListView is its user list.
        if (!user.isEmpty())
            selectUser(window->findChild<ListView*>(), user);
        control<QPushButton>(window.get(), "CmdView")->click();

        // No message box: every check of View passed.
        QCOMPARE(shell.boxes.texts(), QStringList());
        // Exactly one run for the one click.
        QCOMPARE(reports.runs.size(), 1);
        const ReportRunRecord& run = reports.runs.first();
        QFETCH(QString, control);
        QFETCH(QString, file);
        QTEST(run.title, "title");
        // The result carries the same title as the run.
        QCOMPARE(run.result.title, run.title);
        // The control named in the row must exist, must hold the template as its stored file name,
        // and must run it from the program folder that init copied the templates into.
        QVERIFY(window->findChild<CrystalReport*>(control));
        QCOMPARE(window->findChild<CrystalReport*>(control)->storedFileName(), file);
        QCOMPARE(run.templateFile, QDir(f.programFolder()).filePath(file));
        QCOMPARE(run.connection, QStringLiteral("DSN=Vrq;UID=Admin"));
        // Destination 0 is where View sends the report; toolbar button 1 of the user information
        // dialog sends to 1.
        QCOMPARE(run.destination, 0);
        QTEST(fieldTexts(run.parameterFields), "fields");
        // The run laid out at least one page.
        QVERIFY(run.pages > 0);
        // The dialog is neither accepted nor rejected; it stays open for another report.
        QVERIFY(window->result() == 0); // the dialog stays
    }

    // The project dialog: lists by role, the kinds' effect on the controls, and the checks of View in order.
    void projectDialog()
    {
        const LoggedInUser boss = projectDialogFixture();
        ShellUnderTest shell;
        ReportRecorder reports;
        {
            FrmProjectRpt dialog(*shell.forms, boss);
            // Listed in name order although Beta was stored first; the first project is current.
            QCOMPARE(listTexts(control<QListWidget>(&dialog, "LtProject")), (QStringList{"Alpha", "Beta"}));
            QCOMPARE(control<QListWidget>(&dialog, "LtProject")->currentRow(), 0);
            // The start picker's default is yesterday at midnight.
            QCOMPARE(control<ccrpDtp>(&dialog, "DTPicker1")->Value(),
                     QDateTime(QDate::currentDate().addDays(-1), QTime(0, 0)));
            QVERIFY(!control<QListWidget>(&dialog, "LtTask")->isEnabled());
            // Neither the task list nor the user list is usable until a kind needs it.
            QVERIFY(!control<ListView>(&dialog, "LtVLoginName")->isEnabled());

            // Equal dates are refused; "Single user" has no dates and lists every user.
            setPeriod(&dialog, QDate(2004, 1, 5), QDate(2004, 1, 5));
            // With equal dates, View shows a message without an icon and runs nothing.
            control<QPushButton>(&dialog, "CmdView")->click();
            QCOMPARE(shell.boxes.texts(), QStringList{"Start date must be less than end date."});
            QCOMPARE(shell.boxes.records().first().icon, MsgIcon::None);
            // Row 1 is chosen before Single user so that the kind's reset of the project list to
            // row 0 shows.
            control<QListWidget>(&dialog, "LtProject")->setCurrentRow(1);
            control<QRadioButton>(&dialog, "OptSingleUser")->click();
            QCOMPARE(control<QListWidget>(&dialog, "LtProject")->currentRow(), 0);
            // Every user (ann, bob and the administrator) in id order.
            QCOMPARE(userRows(control<ListView>(&dialog, "LtVLoginName")), (QStringList{"1/ann", "2/bob", "3/boss"}));
            // Single user takes no dates, so the picker is disabled.
            QVERIFY(!control<ccrpDtp>(&dialog, "DTPicker1")->isEnabled());
            // Clearing the boxes' record lets the next comparison see only the new message.
            shell.boxes.clear();
            control<QPushButton>(&dialog, "CmdView")->click();
            QCOMPARE(shell.boxes.texts(), QStringList{"Please select a user"});

            // Leaving "Single user" empties the user list; a task is needed for "Single task".
            control<QRadioButton>(&dialog, "OptTaskSummary")->click();
            // The user list is emptied and the pickers are enabled again.
            QCOMPARE(control<ListView>(&dialog, "LtVLoginName")->ListItems().Count(), 0);
            QVERIFY(control<ccrpDtp>(&dialog, "DTPicker1")->isEnabled());
            control<QRadioButton>(&dialog, "OptSingleTask")->click();
            // The task list shows the tasks of the current project: Alpha's one task.
            QCOMPARE(listTexts(control<QListWidget>(&dialog, "LtTask")), QStringList{"Design"});
            control<QListWidget>(&dialog, "LtProject")->setCurrentRow(1);
            shell.boxes.clear();
            // Beta has no task, so Single task is refused and nothing runs.
            control<QPushButton>(&dialog, "CmdView")->click();
            QCOMPARE(shell.boxes.texts(),
                     QStringList{"There is no any task of this project. Please select other project which has task"});
            QVERIFY(reports.runs.isEmpty());
        }
        // An employee sees his own projects and, under "Single user", himself alone; with no project every kind
        // is refused first for that.
        const LoggedInUser ann = loggedIn(1, QStringLiteral("ann"), QStringLiteral("User"));
        // An employee's dialog lists only the projects assigned to him; ann has Alpha.
        FrmProjectRpt own(*shell.forms, ann);
        QCOMPARE(listTexts(control<QListWidget>(&own, "LtProject")), QStringList{"Alpha"});
        control<QRadioButton>(&own, "OptSingleUser")->click();
        QCOMPARE(userRows(control<ListView>(&own, "LtVLoginName")), QStringList{"1/ann"});
        // With the assignments gone, a dialog made afterwards has no project.
        f.exec(QStringLiteral("delete from UserProject"));
        FrmProjectRpt none(*shell.forms, ann);
        shell.boxes.clear();
        // Each kind is refused with the same message before its own checks: three messages in all.
        for (const char* option : {"OptUserSummary", "OptSingleUser", "OptSingleTask"}) {
            control<QRadioButton>(&none, option)->click();
            control<QPushButton>(&none, "CmdView")->click();
        }
        QCOMPARE(shell.boxes.texts(), QStringList(3, QStringLiteral("There is no any project to be added")));
        QVERIFY(reports.runs.isEmpty());
    }

    // "All Users" is a legal login name: its owner, as an employee or picked by an administrator, gets his own
    // rows only. An administrator's all-users row is known by what it is, not by its text; a demoted
    // administrator who is still logged in gets his own row only.
    void attendanceAllUsersName()
    {
        attendanceFixture();
        const int boss = f.addPerson(QStringLiteral("boss"), QStringLiteral("Big"), QStringLiteral("Boss"),
                                     QStringLiteral("Administrator"));
        ShellUnderTest shell;
        ReportRecorder reports;
        // The single-user summary of the "All Users" user: 1 attended day and 1:00 worked.
        const QStringList own{"2 | All Users | Al Users | 1 | 1:00 | 0 | 0:00 | 0:00",
                              "Total of the user | 1 | 1:00 | 0 | 0:00 | 0:00"};

        // The employee whose login is "All Users" sees only his own row, id 2.
        FrmAttendanceRpt employee(*shell.forms, loggedIn(2, QStringLiteral("All Users"), QStringLiteral("User")));
        QCOMPARE(userRows(control<ListView>(&employee, "ListView1")), QStringList{"2/All Users"});
        setPeriod(&employee, QDate(2004, 1, 1), QDate(2004, 1, 31));
        control<QPushButton>(&employee, "CmdView")->click();
        QCOMPARE(reports.runs.size(), 1);
        QCOMPARE(reports.runs.last().title, QStringLiteral("Attendance and Work Summary"));
        // The field names his login as the value, and the result has only his lines.
        QCOMPARE(reports.runs.last().parameterFields.value(0), QStringLiteral("name; All Users;True"));
        QCOMPARE(reports.runs.last().result.plainLines(), own);

        FrmAttendanceRpt admin(*shell.forms, loggedIn(boss, QStringLiteral("boss"), QStringLiteral("Administrator")));
        // An administrator's list starts with the all-users row (id 0), which is selected. Every
        // user follows in id order, including the one whose login reads the same.
        QCOMPARE(userRows(control<ListView>(&admin, "ListView1")),
                 (QStringList{"0/All Users", "1/ann", "2/All Users", "3/boss"}));
        QVERIFY(control<ListView>(&admin, "ListView1")->ListItems().Item(1)->Selected());
        setPeriod(&admin, QDate(2004, 1, 1), QDate(2004, 1, 31));
        // Item 3 is the user with id 2, who gets his own single-user summary.
        control<ListView>(&admin, "ListView1")->ListItems().Item(3)->setSelected(true);
        control<QPushButton>(&admin, "CmdView")->click();
        QCOMPARE(reports.runs.size(), 2);
        QCOMPARE(reports.runs.last().templateFile.section(QLatin1Char('/'), -1),
                 QStringLiteral("SingleUserSummaryAttendance.rpt"));
        QCOMPARE(reports.runs.last().result.plainLines(), own);
        // After header clicks the rows stand elsewhere; the all-users row still means everyone.
        ListView* list = control<ListView>(&admin, "ListView1");
        // Two header clicks on the login column sort it in descending order; the all-users row now
        // stands third, before the user with the same login.
        list->ColumnSort(1);
        list->ColumnSort(1);
        QCOMPARE(userRows(list), (QStringList{"3/boss", "1/ann", "0/All Users", "2/All Users"}));
        // Item 3 is now the all-users row, and View runs the all-users summary: the row is
        // recognised by its id 0, not by its text or position.
        list->ListItems().Item(3)->setSelected(true);
        control<QPushButton>(&admin, "CmdView")->click();
        QCOMPARE(reports.runs.size(), 3);
        QCOMPARE(reports.runs.last().templateFile.section(QLatin1Char('/'), -1),
                 QStringLiteral("AllUseSummaryWorkSum.rpt"));
        // Item 4 is now the user with id 2, who again gets his own lines.
        list->ListItems().Item(4)->setSelected(true);
        control<QPushButton>(&admin, "CmdView")->click();
        QCOMPARE(reports.runs.last().result.plainLines(), own);

        f.exec(QStringLiteral("update Employees set Permission = 'User' where Emp_Id = ?"), {boss});
        // Demoted in the database while the logged-in user still says Administrator: the dialog
        // reads the permission anew and lists him alone.
        FrmAttendanceRpt demoted(*shell.forms, loggedIn(boss, QStringLiteral("boss"), QStringLiteral("Administrator")));
        QCOMPARE(userRows(control<ListView>(&demoted, "ListView1")), QStringList{"3/boss"});
    }

    // A missing or damaged template, an empty report: a message, nothing shown, the dialog stays.
    void templateFailures()
    {
        attendanceFixture();
        ShellUnderTest shell;
        ReportRecorder reports;
        // Ann, an employee, so the dialog runs the single-user summary template that is removed
        // and damaged below.
        FrmAttendanceRpt dialog(*shell.forms, loggedIn(1, QStringLiteral("ann"), QStringLiteral("User")));
        setPeriod(&dialog, QDate(2004, 1, 1), QDate(2004, 1, 31));
        const QString file = QDir(f.programFolder()).filePath(QStringLiteral("SingleUserSummaryAttendance.rpt"));

        // With the template removed, View shows the missing-template message.
        QFile::remove(file);
        control<QPushButton>(&dialog, "CmdView")->click();
        {
            // Written in its own block so the file is closed, with its bytes written, before View
            // reads it.
            QFile broken(file);
            QVERIFY(broken.open(QIODevice::WriteOnly));
            // The text breaks off inside the object, which gives the damaged-template message with
            // the JSON detail.
            broken.write("{\"format\": \"trevo-report 1\", \"title\": ");
        }
        control<QPushButton>(&dialog, "CmdView")->click();
        // With the templates back, a period in 2005 has no rows, which gives the nothing-to-show
        // message.
        installTemplates();
        setPeriod(&dialog, QDate(2005, 1, 1), QDate(2005, 1, 31));
        control<QPushButton>(&dialog, "CmdView")->click();
        QCOMPARE(shell.boxes.texts(),
                 (QStringList{"The report cannot be shown: its template \"SingleUserSummaryAttendance.rpt\" is "
                              "missing from the program's folder.",
                              "The report cannot be shown: its template \"SingleUserSummaryAttendance.rpt\" is "
                              "damaged (not valid JSON (unterminated object at offset 38)).",
                              "There is nothing to show in this report for the chosen options."}));
        // The first message has the critical icon.
        QCOMPARE(shell.boxes.records().first().icon, MsgIcon::Critical);
        QVERIFY(reports.runs.isEmpty());
        QVERIFY(dialog.result() == 0);
        // No result is kept from any of the three attempts.
        QVERIFY(!dialog.control(QStringLiteral("SUattendanceSumRpt"))->lastResult());
    }

    // The user information dialog: administrators only, a status is needed, the hidden toolbar's buttons.
    void userInformationDialog()
    {
        const int boss = f.addPerson(QStringLiteral("boss"), QStringLiteral("Big"), QStringLiteral("Boss"),
                                     QStringLiteral("Administrator"));
        const int ann = f.addPerson(QStringLiteral("ann"), QStringLiteral("Ann"), QStringLiteral("Lee"));
        ShellUnderTest shell;
        ReportRecorder reports;

        frmAllinfoRpt employee(*shell.forms, loggedIn(ann, QStringLiteral("ann"), QStringLiteral("User")));
        // exec() of an employee's dialog returns Rejected with the refusal message, and View
        // refuses again: two messages and no run.
        QCOMPARE(employee.exec(), int(QDialog::Rejected));
        control<QPushButton>(&employee, "CmdView")->click();
        QCOMPARE(shell.boxes.texts(),
                 QStringList(2, QStringLiteral("Only an administrator can view the user information report.")));
        QVERIFY(reports.runs.isEmpty());
        shell.boxes.clear();

        frmAllinfoRpt dialog(*shell.forms, loggedIn(boss, QStringLiteral("boss"), QStringLiteral("Administrator")));
        // The status list starts on Active.
        QCOMPARE(control<QListWidget>(&dialog, "List1")->currentItem()->text(), QStringLiteral("Active"));
        // Toolbar button 1 runs the report to destination 1.
        dialog.asxToolbar1_ButtonClick(1);
        QCOMPARE(reports.runs.last().destination, 1);
        control<QListWidget>(&dialog, "List1")->setCurrentRow(1);
        // Ann is made inactive before button 2, so the Inactive run lists her (id 2) first.
        f.exec(QStringLiteral("update Employees set Status = 'Inactive' where Emp_Id = ?"), {ann});
        dialog.asxToolbar1_ButtonClick(2);
        QCOMPARE(reports.runs.last().destination, 0);
        // The status text goes under index 1, with the blanks of the dialog's form.
        QCOMPARE(reports.runs.last().parameterFields, (QMap<int, QString>{{1, "status ;Inactive ;true"}}));
        QCOMPARE(reports.runs.last().result.plainLines().first().left(7), QStringLiteral("2 | ann"));
        // With no status selected, both View and toolbar button 1 refuse with the same message;
        // the run count stays 2.
        control<QListWidget>(&dialog, "List1")->clearSelection();
        control<QPushButton>(&dialog, "CmdView")->click();
        dialog.asxToolbar1_ButtonClick(1);
        QCOMPARE(shell.boxes.texts(), QStringList(2, QStringLiteral("Please select status of users")));
        QCOMPARE(reports.runs.size(), 2);

        // Toolbar button 4 and CmdHelp both ask for help, with different topics and files.
        dialog.asxToolbar1_ButtonClick(4);
        control<QPushButton>(&dialog, "CmdHelp")->click();
        QCOMPARE(shell.help.calls.size(), 2);
        QCOMPARE(shell.help.calls.at(0).second, QStringLiteral("Reports Management.htm"));
        QVERIFY(shell.help.calls.at(0).first.endsWith(QLatin1String("/trevo help.chm")));
        QCOMPARE(shell.help.calls.at(1).second, QStringLiteral("6-6Reports-Administration.htm"));
        // Button 5 leaves the dialog open; button 3 rejects it.
        dialog.asxToolbar1_ButtonClick(5);
        QVERIFY(dialog.result() == 0);
        dialog.asxToolbar1_ButtonClick(3);
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
    }

    // The help topic follows the user's permission word in the project and attendance dialogs.
    void helpTopics()
    {
        const LoggedInUser boss = projectDialogFixture();
        ShellUnderTest shell;
        FrmProjectRpt admin(*shell.forms, boss);
        // An administrator's project dialog asks for the administration topic.
        control<QPushButton>(&admin, "CmdHelp")->click();
        FrmAttendanceRpt employee(*shell.forms, loggedIn(1, QStringLiteral("ann"), QStringLiteral("User")));
        // F1 released over a control of an employee's attendance dialog asks for the employee
        // topic, from a different help file.
        QTest::keyRelease(control<QPushButton>(&employee, "CmdView"), Qt::Key_F1);
        QCOMPARE(shell.help.calls.size(), 2);
        QCOMPARE(shell.help.calls.at(0).second, QStringLiteral("6-6Reports-Administration.htm"));
        QCOMPARE(shell.help.calls.at(1).second, QStringLiteral("5-0Reports.htm"));
        QVERIFY(shell.help.calls.at(1).first.endsWith(QLatin1String("/Help/Trevo.chm")));
    }

    // The preview window: its pages, page navigation, a title of its own.
    void previewWindow()
    {
        attendanceFixture();
        ShellUnderTest shell;
        FrmAttendanceRpt dialog(*shell.forms, loggedIn(1, QStringLiteral("ann"), QStringLiteral("User")));
        setPeriod(&dialog, QDate(2004, 1, 1), QDate(2004, 1, 31));
        // The detailed report of ann's own month.
        control<QRadioButton>(&dialog, "OptDetail")->click();
        control<QPushButton>(&dialog, "CmdView")->click();
        ReportPreview* preview = dialog.control(QStringLiteral("SuAttendanceRpt"))->lastPreview();
        QVERIFY(preview);
        QCOMPARE(preview->windowTitle(), QStringLiteral("Detailed Attendance and Work Report"));
        // One page, with pages counted from 1.
        QCOMPARE(preview->pageCount(), 1);
        QCOMPARE(preview->currentPage(), 1);
        QVERIFY(shell.boxes.texts().isEmpty());
        // Closed so the preview does not outlive the dialog.
        preview->close();
    }

    // Another program holding the database: the report waits with the busy cursor and, once the wait is over, says
    // that the database is busy; a page of an open preview that cannot be read says so and is read once the user
    // moves to it again, and so is a summary read again because the rows changed.
    void waitsVisiblyForTheDatabase()
    {
        manyPagesFixture();
        const int boss = f.addPerson(QStringLiteral("boss"), QStringLiteral("Big"), QStringLiteral("Boss"),
                                     QStringLiteral("Administrator"));
        // A short wait for a held database, 200 in the fixture's unit, so the waits below end
        // quickly.
        f.setLockWait(200);
        ShellUnderTest shell;
        QStringList events;
        // The busy cursor's switching is recorded as "busy" and "idle", and each message box's
        // text goes into the same list, so their order shows.
        BusyWhileWaiting::setShow([&events](bool on) { events << (on ? "busy" : "idle"); });
        shell.boxes.onShow([&events](const MessageRecord& box) { events << box.text; });
        // The text the failure layer gives a busy database; it is the second part of the messages
        // below.
        const QString busy = failureText({FailureKind::Busy, QString(), QString()});
        FrmAttendanceRpt dialog(*shell.forms, loggedIn(boss, QStringLiteral("boss"), QStringLiteral("Administrator")));
        setPeriod(&dialog, QDate(2004, 1, 1), QDate(2004, 1, 31));
        control<QRadioButton>(&dialog, "OptDetail")->click();
        // A second connection from the fixture, used to hold the database.
        QSqlDatabase holder = f.db();

        // An exclusive transaction keeps every other connection from reading until the rollback.
        QVERIFY(QSqlQuery(holder).exec(QStringLiteral("BEGIN EXCLUSIVE")));
        control<QPushButton>(&dialog, "CmdView")->click();
        // The report waits with the busy cursor, gives up, and shows one message: the report's
        // busy text, a line break and the busy failure's text. No preview opens.
        QCOMPARE(events, (QStringList{"busy", "idle", kReportBusy + QLatin1Char('\n') + busy}));
        QVERIFY(!dialog.control(QStringLiteral("WorkDetailRpt"))->lastPreview());
        QVERIFY(QSqlQuery(holder).exec(QStringLiteral("ROLLBACK")));

        // Waits (the report, then the rows of the first page) and no message.
        auto onlyWaits = [&events] {
            // True when something was recorded and every entry is "busy" or "idle", so no message
            // was shown.
            return !events.isEmpty() && QSet<QString>(events.begin(), events.end()) == QSet<QString>{"busy", "idle"};
        };
        events.clear();
        ReportPreview* preview = viewAllUsersDetailed(dialog);
        QVERIFY(preview);
        QVERIFY(onlyWaits());
        // The index of the last page, counted from 0 in pages().
        const int last = preview->pageCount() - 1;
        auto lastPageRead = [&] {
            // A detail line with no cells has not been read yet; the page counts as read when none
            // of its lines is like that.
            for (int line : preview->pages().pageLines(last)) {
                const ReportLine& shown = preview->result().lines.at(line);
                if (shown.kind == ReportLine::Detail && shown.cells.isEmpty())
                    return false;
            }
            return true;
        };
        // Opening the preview reads the summary and the first page's rows only, so the last page
        // is still unread.
        QVERIFY(!lastPageRead());

        events.clear();
        QVERIFY(QSqlQuery(holder).exec(QStringLiteral("BEGIN EXCLUSIVE")));
        // Moving to the last page while the database is held: the read waits and fails with the
        // page's busy message.
        preview->findChild<QAction*>(QStringLiteral("actionLast"))->trigger();
        preview->grab();
        QCoreApplication::processEvents();
        QCOMPARE(events, (QStringList{"busy", "idle", kReportPageBusy + QLatin1Char('\n') + busy}));
        // Painted again (the message box went), the page shows without a new wait.
        preview->grab();
        QCoreApplication::processEvents();
        // No new wait or message: the failed page is not read again until the user moves to it
        // again.
        QCOMPARE(events.size(), 3);
        QVERIFY(!lastPageRead());
        QVERIFY(QSqlQuery(holder).exec(QStringLiteral("ROLLBACK")));

        events.clear();
        // Moving to the last page again with the database free reads it.
        preview->findChild<QAction*>(QStringLiteral("actionLast"))->trigger();
        preview->grab();
        QCoreApplication::processEvents();
        QVERIFY(onlyWaits());
        QVERIFY(lastPageRead());

        // Rows changed since the summary, and the database held again when the summary is read anew: one wait, and
        // the user is told. Once the user moves on, the summary is read again and the pages show the data as they
        // are now.
        for (int user = 1; user <= 7; ++user)
            addAttendance(user, QStringLiteral("2004-01-01"), QStringLiteral("20:00:00"), QStringLiteral("2004-01-01"),
                          QStringLiteral("20:30:00"), 0, 30);
        // The lines of a whole run after the new rows: what the preview must show in the end.
        const QStringList changed = run(QStringLiteral("AllUserDetailWorkSum.rpt"), {kStart, kEnd}).result.plainLines();
        preview->findChild<QAction*>(QStringLiteral("actionPrevious"))->trigger();
        preview->grab(); // the page's rows no longer match the summary, which is read again after the painting
        // Held after the painting but before the queued read of the summary runs, so that read
        // meets the held database.
        QVERIFY(QSqlQuery(holder).exec(QStringLiteral("BEGIN EXCLUSIVE")));
        events.clear();
        QCoreApplication::processEvents();
        // One wait and the page's busy message, as for a page.
        QCOMPARE(events, (QStringList{"busy", "idle", kReportPageBusy + QLatin1Char('\n') + busy}));
        QVERIFY(QSqlQuery(holder).exec(QStringLiteral("ROLLBACK")));
        events.clear();
        // Moving again with the database free reads the summary anew; QTRY_VERIFY waits until the
        // result has the new number of lines.
        preview->findChild<QAction*>(QStringLiteral("actionPrevious"))->trigger();
        preview->grab();
        QTRY_VERIFY(preview->result().plainLines().size() == changed.size());
        preview->findChild<QAction*>(QStringLiteral("actionFirst"))->trigger();
        // Every page is visited from the first, painted and its events processed, so every page
        // gets read.
        for (int page = 0; page < preview->pageCount(); ++page) {
            if (page > 0)
                preview->findChild<QAction*>(QStringLiteral("actionNext"))->trigger();
            preview->grab();
            QCoreApplication::processEvents();
        }
        QCOMPARE(preview->result().plainLines(), changed);
        QVERIFY(onlyWaits());
        // The busy hook is cleared because its lambda holds a reference to events, a local of this
        // function.
        BusyWhileWaiting::setShow({});
        preview->close();
    }

    // The report of all users opens from its summary and reads a page's rows when the page is shown; rows added in
    // between make it run the report whole and lay it out again, without a message.
    void previewReadsThePagesShown()
    {
        manyPagesFixture();
        const int boss = f.addPerson(QStringLiteral("boss"), QStringLiteral("Big"), QStringLiteral("Boss"),
                                     QStringLiteral("Administrator"));
        ShellUnderTest shell;
        FrmAttendanceRpt dialog(*shell.forms, loggedIn(boss, QStringLiteral("boss"), QStringLiteral("Administrator")));
        setPeriod(&dialog, QDate(2004, 1, 1), QDate(2004, 1, 31));
        control<QRadioButton>(&dialog, "OptDetail")->click();
        // The administrator's all-users detailed report over the many-pages data.
        ReportPreview* preview = viewAllUsersDetailed(dialog);
        QVERIFY(preview);
        const QStringList whole = run(QStringLiteral("AllUserDetailWorkSum.rpt"), {kStart, kEnd}).result.plainLines();
        const int pages = preview->pageCount();
        // At least three pages, so there is a page between the first and the last.
        QVERIFY(pages >= 3);
        // True when the lines laid out on the page equal the same lines of run.
        auto shownAs = [&](const QStringList& run, int page) {
            QStringList shown, expected;
            for (int line : preview->pages().pageLines(page)) {
                shown << preview->result().plainLines().at(line);
                expected << run.value(line);
            }
            return shown == expected;
        };
        auto shownLines = [&](int page) { return shownAs(whole, page); };
        QVERIFY(shownLines(0));
        // At opening only the first page has been read, not the last.
        QVERIFY(!shownLines(pages - 1));
        preview->findChild<QAction*>(QStringLiteral("actionLast"))->trigger();
        preview->grab();
        // Showing the last page reads it.
        QVERIFY(shownLines(pages - 1));

        // A row more for every user: the page read next finds the change, the pages are laid out anew from the
        // summary, and still only the pages shown are read.
        for (int user = 1; user <= 7; ++user)
            addAttendance(user, QStringLiteral("2004-01-01"), QStringLiteral("20:00:00"), QStringLiteral("2004-01-01"),
                          QStringLiteral("20:30:00"), 0, 30);
        const QStringList changed = run(QStringLiteral("AllUserDetailWorkSum.rpt"), {kStart, kEnd}).result.plainLines();
        preview->findChild<QAction*>(QStringLiteral("actionPrevious"))->trigger();
        preview->grab();
        // Once the change is found, the summary is read again and the pages are laid out anew.
        // QTRY waits until the line count is the new one and the current page (counted from 1,
        // hence - 1) matches.
        QTRY_VERIFY(preview->result().plainLines().size() == changed.size() &&
                    shownAs(changed, preview->currentPage() - 1));
        // Only the pages shown are read, so the result as a whole still differs from the whole
        // run.
        QVERIFY(preview->result().plainLines() != changed);
        preview->findChild<QAction*>(QStringLiteral("actionFirst"))->trigger();
        // Visiting every page reads them all, each matching the changed run.
        for (int page = 0; page < preview->pageCount(); ++page) {
            if (page > 0)
                preview->findChild<QAction*>(QStringLiteral("actionNext"))->trigger();
            preview->grab();
            QVERIFY(shownAs(changed, page));
        }
        QCOMPARE(preview->result().plainLines(), changed);
        // The change is handled without any message.
        QVERIFY(shell.boxes.texts().isEmpty());
        preview->close();
    }
};

// Builds the application and runs the slots. The moc include is needed because the Q_OBJECT class
// is defined in this file.
QTEST_MAIN(ReportsTest)
#include "reports_test.moc"
