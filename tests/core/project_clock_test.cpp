// The project clock and new tasks, through the data source, with the server's time given.
#include "core/DataAccess.h"
#include "core/Database.h"
#include "core/ProjectClock.h"
#include "tests/core/CoreFixture.h"

#include <QtTest>

using namespace trevo;

namespace {
// The day every test passes as the server's date, so results never depend on the machine's clock;
// init sets the Website project's deadline twenty days later, 2026-12-30.
const QDate kToday(2026, 12, 10);
const QString kWebsite = QStringLiteral("Website");
} // namespace

// Each test starts from the state init builds. The calls under test get data's connection and an
// explicit server time, and the stored rows are then read back directly and compared as text.
class ProjectClockTest : public QObject, CoreFixture
{
    Q_OBJECT

private:
    // Employee ids that init sets before every test: ann through addUser, and bob through
    // addPerson as an Administrator. They are 0 until init has run.
    int ann = 0;
    int bob = 0;

    // The tests pass this value wherever the code under test expects the server's time. An invalid
    // QDateTime(), passed elsewhere, plays an unreadable clock.
    QDateTime at(const QDate& day, const QTime& time) { return QDateTime(day, time); }

    // The user's records as stored: project, task, start date, start, end, status, hours, minutes.
    QList<QStringList> records(int empId)
    {
        // One string list per Tasks row, in the select's column order: index 4 is EndTime, 5
        // Status, 6 Hours and 7 Minutes. Ordering by RecordId makes first() the oldest record.
        QList<QStringList> text;
        for (const QVariantList& row :
             f.rows(QStringLiteral("select Projectname, Projecttasks, StartDate, StartTime, EndTime, Status, Hours, "
                                   "Minutes from Tasks where Emp_Id = ? order by RecordId"),
                    {empId})) {
            QStringList values;
            for (const QVariant& value : row)
                values << value.toString();
            text << values;
        }
        return text;
    }

    // Gives "Status/marker", with coalesce turning a null CompleteMarkedBy into nothing, so a task
    // nobody marked reads like "In progress/".
    QString taskStatus(const QString& project, const QString& task)
    {
        return f
            .scalar(QStringLiteral("select Status || '/' || coalesce(CompleteMarkedBy, '') from UserTasks "
                                   "where UserProject = ? and UserTask = ?"),
                    {project, task})
            .toString();
    }

    // Makes every later change of Tasks fail, as a locked or broken database would.
    void breakTasksUpdates()
    {
        // The trigger sits only on update, so records inserted before this call still go in. Each
        // UPDATE on Tasks after it is aborted, which is what the clock-out and close paths need in
        // order to fail.
        QVERIFY(f.exec(QStringLiteral("create trigger broken before update on Tasks begin "
                                      "select raise(abort, 'broken'); end")));
    }

    // A request for the Website project with High priority and no assignee set. Tests change
    // project or assigneeId where they need to, and creatorId decides who the task is assigned to
    // when no valid assignee is given.
    NewTaskRequest request(const QString& task, const QDate& end, int creator)
    {
        NewTaskRequest r;
        r.project = kWebsite;
        r.task = task;
        r.endDate = end;
        r.priority = QStringLiteral("High");
        r.creatorId = creator;
        return r;
    }

private slots:
    // Runs before every test function, so each one sees the same seeded state: two people, the
    // Website project and its Design task, which the listings show as assigned to Ann Lee.
    void init()
    {
        // Resetting first keeps ids and rows from one test out of the next; the data source is
        // opened only after the seeding.
        reset();
        ann = f.addUser(QStringLiteral("ann"));
        bob = f.addPerson(QStringLiteral("bob"), QStringLiteral("Bob"), QStringLiteral("Stone"),
                          QStringLiteral("Administrator"));
        f.addProject(kWebsite, QStringLiteral("Project"), kToday.addDays(20));
        f.addTask(kWebsite, QStringLiteral("Design"));
        QVERIFY(openData());
    }

    // Each row clocks ann in at start and out at end, then gives the stored end time and the
    // duration.
    void closingTable_data()
    {
        QTest::addColumn<QDateTime>("start");
        QTest::addColumn<QDateTime>("end");
        QTest::addColumn<QString>("endTime");
        QTest::addColumn<int>("hours");
        QTest::addColumn<int>("minutes");
        // 10:00:40 to 14:05:10 is 4 h 4 min 30 s, and the 30 seconds are cut off: 4 and 4. Taking
        // the difference of the whole minutes instead would give 4 h 5 min.
        QTest::newRow("seconds dropped") << at(kToday, QTime(10, 0, 40)) << at(kToday, QTime(14, 5, 10)) << "14:05:10"
                                         << 4 << 4;
        // 14:10:00 to 14:55:59 is 45 min 59 s, cut to 45 min. The across-midnight row ends at
        // 23:59:00 on the start day, so 23:30 to 23:59 gives 29 min.
        QTest::newRow("under an hour") << at(kToday, QTime(14, 10)) << at(kToday, QTime(14, 55, 59)) << "14:55:59" << 0
                                       << 45;
        // A record of an earlier day ends with its day (no sign-out that day here), whichever path closes it.
        QTest::newRow("across midnight") << at(kToday, QTime(23, 30)) << at(kToday.addDays(1), QTime(0, 10))
                                         << "23:59:00" << 0 << 29;
        // 54 seconds make no whole minute, so the record closes with 0 and 0 while keeping its
        // seconds in the end time.
        QTest::newRow("same minute") << at(kToday, QTime(9, 0, 5)) << at(kToday, QTime(9, 0, 59)) << "09:00:59" << 0
                                     << 0;
        // Milliseconds are dropped before subtracting: 09:00:00 to 11:00:00 gives 2 h 0 min.
        // Keeping them would give 1 h 59 min 59.6 s, that is 1 h 59 min.
        QTest::newRow("milliseconds of the clock file")
            << at(kToday, QTime(9, 0, 0, 700)) << at(kToday, QTime(11, 0, 0, 300)) << "11:00:00" << 2 << 0;
    }
    // Covers the whole clock path for one record: the stored row after clockIn, the result and row
    // after clockOut, and that no running record is left for ann.
    void closingTable()
    {
        QFETCH(QDateTime, start);
        QFETCH(QDateTime, end);
        QFETCH(QString, endTime);
        QFETCH(int, hours);
        QFETCH(int, minutes);
        // Bob's open record on the same task must still read Check In at the end, so clock-out
        // only touches the given employee's records.
        f.addRecord(bob, kWebsite, QStringLiteral("Design"), kToday, QTime(9, 0), QTime(9, 0),
                    QStringLiteral("Check In")); // someone else's

        const ClockInResult in = clockIn(data->connection(), ann, kWebsite, QStringLiteral("Design"), start);
        QCOMPARE(in.outcome, ClockInOutcome::ClockedIn);
        // A new record stores its start time, seconds included, as both start and end. Its status
        // is Check In and its hours and minutes are 0 until it closes.
        const QString startTime = start.time().toString(QStringLiteral("HH:mm:ss"));
        QCOMPARE(records(ann), (QList<QStringList>{{kWebsite, "Design", start.date().toString(Qt::ISODate), startTime,
                                                    startTime, "Check In", "0", "0"}}));
        // A new record's Corrections column holds a single blank, not an empty or null value.
        QCOMPARE(f.scalar(QStringLiteral("select Corrections from Tasks where Emp_Id = ?"), {ann}).toString(),
                 QStringLiteral(" "));

        // ann appears both in the braced pair with Right::Session and as the employee whose record
        // is closed.
        const ClockOutResult out = clockOut(data->connection(), {ann, Right::Session}, ann, end);
        QCOMPARE(out.outcome, ClockOutOutcome::ClockedOut);
        QCOMPARE(out.closed.size(), 1);
        // The duration reported in closed has to agree with the Hours and Minutes written to the
        // row.
        QCOMPARE(out.closed.first().duration, (Duration{hours, minutes}));
        QCOMPARE(records(ann),
                 (QList<QStringList>{{kWebsite, "Design", start.date().toString(Qt::ISODate), startTime, endTime,
                                      "Check Out", QString::number(hours), QString::number(minutes)}}));
        QCOMPARE(records(bob).first().at(5), QStringLiteral("Check In"));
        QVERIFY(!findRunningRecord(data->connection(), ann).value());
    }

    void secondClockInIsRefusedWhereverTheFirstBegan()
    {
        // Another workstation (another connection) clocked in first.
        DataAccess other;
        // A second DataAccess, initialised on its own, gives a connection other than data's,
        // standing in for another workstation.
        other.Class_Initialize();
        QCOMPARE(clockIn(other.connection(), ann, kWebsite, QStringLiteral("Design"), at(kToday, QTime(9, 0))).outcome,
                 ClockInOutcome::ClockedIn);

        const ClockInResult second =
            clockIn(data->connection(), ann, kWebsite, QStringLiteral("Testing"), at(kToday, QTime(9, 5)));
        // The refusal carries the record already running, Design from 9:00, not the Testing task
        // that was asked for.
        QCOMPARE(second.outcome, ClockInOutcome::AlreadyRunning);
        QCOMPARE(second.record.task, QStringLiteral("Design"));
        // Even with an invalid clock the answer is AlreadyRunning, not NoServerTime, so the
        // running record is looked up before the time is checked.
        QCOMPARE(second.record.startTime, QTime(9, 0));
        // Also when the clock cannot be read, the user learns why.
        QCOMPARE(clockIn(data->connection(), ann, kWebsite, QStringLiteral("Testing"), QDateTime()).outcome,
                 ClockInOutcome::AlreadyRunning);
        // Neither refused call wrote a row; the running-record check covers only ann, since bob's
        // clock-in right after succeeds.
        QCOMPARE(records(ann).size(), 1);
        // Another user is not concerned.
        QCOMPARE(clockIn(data->connection(), bob, kWebsite, QStringLiteral("Design"), at(kToday, QTime(9, 6))).outcome,
                 ClockInOutcome::ClockedIn);
    }

    // Each path that writes (clock-in, clock-out, closing earlier days and marking complete) must
    // refuse with NoServerTime and change nothing.
    void nothingIsWrittenWithoutTheServerClock()
    {
        QCOMPARE(clockIn(data->connection(), ann, kWebsite, QStringLiteral("Design"), QDateTime()).outcome,
                 ClockInOutcome::NoServerTime);
        QVERIFY(records(ann).isEmpty());

        // An open record from yesterday gives clockOut and checkRunningRecord something they would
        // otherwise close.
        f.addRecord(ann, kWebsite, QStringLiteral("Design"), kToday.addDays(-1), QTime(9, 0), QTime(9, 0),
                    QStringLiteral("Check In"));
        QCOMPARE(clockOut(data->connection(), {ann, Right::Session}, ann, QDateTime()).outcome, ClockOutOutcome::NoServerTime);
        const RunningCheck check = checkRunningRecord(data->connection(), ann, QDateTime());
        QCOMPARE(check.outcome, RunningCheckOutcome::NoServerTime);
        QVERIFY(check.closed.isEmpty());
        QCOMPARE(completeMarkTask(data->connection(), ann, QStringLiteral("Ann Lee"), QDateTime()).outcome,
                 MarkOutcome::NoServerTime);
        // The record still reads Check In, and the Design task keeps "In progress" with no marker.
        QCOMPARE(records(ann).first().at(5), QStringLiteral("Check In"));
        QCOMPARE(taskStatus(kWebsite, QStringLiteral("Design")), QStringLiteral("In progress/"));
    }

    // A user whose only record is already checked out gets NotRunning, and the stored end time
    // 10:00:00 stays as it was.
    void clockOutWithNothingRunning()
    {
        f.addRecord(ann, kWebsite, QStringLiteral("Design"), kToday, QTime(9, 0), QTime(10, 0),
                    QStringLiteral("Check Out"));
        QCOMPARE(clockOut(data->connection(), {ann, Right::Session}, ann, at(kToday, QTime(11, 0))).outcome,
                 ClockOutOutcome::NotRunning);
        QCOMPARE(records(ann).first().at(4), QStringLiteral("10:00:00"));
    }

    // The update trigger makes the close fail, and clockOut must then report Failed rather than
    // ClockedOut.
    void failedClockOutLeavesTheRecordRunning()
    {
        f.addRecord(ann, kWebsite, QStringLiteral("Design"), kToday, QTime(9, 0), QTime(9, 0),
                    QStringLiteral("Check In"));
        breakTasksUpdates();
        QCOMPARE(clockOut(data->connection(), {ann, Right::Session}, ann, at(kToday, QTime(11, 0))).outcome,
                 ClockOutOutcome::Failed);
        // The status column still reads Check In, so the failed close left the record running.
        QCOMPARE(records(ann).first().at(5), QStringLiteral("Check In"));
    }

    // A record left running yesterday at 4:00 PM, found by today's check.
    void earlierDayClose_data()
    {
        // Each row starts a record yesterday and gives ann's sign-in and sign-out pairs for that
        // day, then the end time and duration the morning check must write.
        QTest::addColumn<QTime>("start");
        QTest::addColumn<QList<QList<QTime>>>("annsDays"); // sign-in, sign-out of her rows begun yesterday
        QTest::addColumn<QString>("endTime");
        QTest::addColumn<int>("hours");
        QTest::addColumn<int>("minutes");
        using Days = QList<QList<QTime>>;
        // With no sign-out yesterday the record ends at 23:59:00: 16:00 to 23:59 is 7 h 59 min.
        QTest::newRow("no sign-out that day") << QTime(16, 0) << Days{} << "23:59:00" << 7 << 59;
        // A sign-out of 18:30 that day closes the 16:00 record with 2 h 30 min.
        QTest::newRow("the time typed for that day")
            << QTime(16, 0) << Days{{QTime(9, 0), QTime(18, 30)}} << "18:30:00" << 2 << 30;
        // Of the sign-outs 12:00 and 17:45 the later one counts: 16:00 to 17:45 is 1 h 45 min.
        QTest::newRow("the latest sign-out of that day")
            << QTime(16, 0) << Days{{QTime(8, 0), QTime(12, 0)}, {QTime(13, 0), QTime(17, 45)}} << "17:45:00" << 1
            << 45;
        // The 17:30 sign-out falls before the 18:00 start, so it is passed over and the day's end
        // applies: 18:00 to 23:59 is 5 h 59 min.
        QTest::newRow("signed out before the record began")
            << QTime(18, 0) << Days{{QTime(9, 0), QTime(17, 30)}} << "23:59:00" << 5 << 59;
        // A start of 23:59:30 is already past 23:59:00, so the record ends at its own start time
        // and gets 0 h 0 min rather than a negative duration.
        QTest::newRow("begun in the day's last minute") << QTime(23, 59, 30) << Days{} << "23:59:30" << 0 << 0;
    }
    void earlierDayClose()
    {
        QFETCH(QTime, start);
        QFETCH(QList<QList<QTime>>, annsDays);
        QFETCH(QString, endTime);
        QFETCH(int, hours);
        QFETCH(int, minutes);
        const QDate yesterday = kToday.addDays(-1);
        // Yesterday's sign-in and sign-out pairs for ann from the row, which the close may use as
        // the end time.
        for (const QList<QTime>& day : annsDays)
            f.addDay(ann, yesterday, day.at(0), yesterday, day.at(1));
        // Times given for other days or by other users do not count.
        f.addDay(ann, yesterday.addDays(-1), QTime(9, 0), yesterday.addDays(-1), QTime(19, 0));
        // Bob's later sign-out yesterday and ann's day begun today, ended with kOpenDay, must not
        // change where ann's record ends.
        f.addDay(bob, yesterday, QTime(9, 0), yesterday, QTime(20, 0));
        f.addDay(ann, kToday, QTime(8, 0), kOpenDay, QTime(8, 0));
        // The open record begins yesterday at the row's start, with its end equal to its start as
        // a fresh clock-in leaves it.
        f.addRecord(ann, kWebsite, QStringLiteral("Design"), yesterday, start, start, QStringLiteral("Check In"));

        // The check runs the next morning at 9:00. The record is closed and reported, and none is
        // left running.
        const RunningCheck check = checkRunningRecord(data->connection(), ann, at(kToday, QTime(9, 0)));
        QCOMPARE(check.outcome, RunningCheckOutcome::ClosedEarlierDay);
        QVERIFY(!check.running);
        QCOMPARE(check.closed.size(), 1);
        QCOMPARE(check.closed.first().duration, (Duration{hours, minutes}));
        const QStringList row = records(ann).first();
        // Only the closing columns are compared: EndTime, Status, Hours and Minutes.
        QCOMPARE(row.mid(4), (QStringList{endTime, "Check Out", QString::number(hours), QString::number(minutes)}));
        // A second check finds nothing more to do.
        QCOMPARE(checkRunningRecord(data->connection(), ann, at(kToday, QTime(9, 0, 6))).outcome,
                 RunningCheckOutcome::NotRunning);
    }

    // One record was left open two days ago and another was begun today; the check closes only the
    // older one.
    void checkShowsTodaysRecordAndClosesOnlyEarlierOnes()
    {
        f.addRecord(ann, kWebsite, QStringLiteral("Testing"), kToday.addDays(-2), QTime(15, 0), QTime(15, 0),
                    QStringLiteral("Check In"));
        f.addRecord(ann, kWebsite, QStringLiteral("Design"), kToday, QTime(8, 30), QTime(8, 30),
                    QStringLiteral("Check In"));
        const RunningCheck check = checkRunningRecord(data->connection(), ann, at(kToday, QTime(9, 0)));
        QCOMPARE(check.outcome, RunningCheckOutcome::RunningToday);
        // running points at today's Design record, which stays open.
        QCOMPARE(check.running->task, QStringLiteral("Design"));
        QCOMPARE(check.closed.size(), 1);
        const auto rows = records(ann);
        // Ordering by RecordId puts the older Testing record first; it is closed at 23:59:00
        // because ann has no days recorded.
        QCOMPARE(rows.at(0).at(5), QStringLiteral("Check Out"));
        QCOMPARE(rows.at(0).at(4), QStringLiteral("23:59:00"));
        QCOMPARE(rows.at(1).at(5), QStringLiteral("Check In"));

        // Checking again finds today's record still running and nothing else to close, and bob has
        // no record at all.
        QCOMPARE(checkRunningRecord(data->connection(), ann, at(kToday, QTime(9, 0, 6))).outcome,
                 RunningCheckOutcome::RunningToday);
        QCOMPARE(checkRunningRecord(data->connection(), bob, at(kToday, QTime(9, 0, 6))).outcome,
                 RunningCheckOutcome::NotRunning);
    }

    // With updates to Tasks aborted, the earlier-day close reports Failed and the record stays
    // Check In.
    void failedEarlierDayCloseLeavesTheRecordRunning()
    {
        f.addRecord(ann, kWebsite, QStringLiteral("Design"), kToday.addDays(-1), QTime(15, 0), QTime(15, 0),
                    QStringLiteral("Check In"));
        breakTasksUpdates();
        QCOMPARE(checkRunningRecord(data->connection(), ann, at(kToday, QTime(9, 0))).outcome, RunningCheckOutcome::Failed);
        QCOMPARE(records(ann).first().at(5), QStringLiteral("Check In"));
    }

    // Only tasks of the given project that are not Completed are listed, each as "task
    // (assignee)".
    void taskItems()
    {
        // A task marked for completion is still open, so it is listed.
        f.addTask(kWebsite, QStringLiteral("Testing"), QStringLiteral("Marked for completion"),
                  QStringLiteral("Bob Stone"));
        // The completed Launch task and Payroll's Audit task are both left out of Website's list.
        f.addTask(kWebsite, QStringLiteral("Launch"), QStringLiteral("Completed"), QStringLiteral("Bob Stone"));
        f.addTask(QStringLiteral("Payroll"), QStringLiteral("Audit"));
        QCOMPARE(openTaskItems(data->connection(), kWebsite), (QStringList{"Design (Ann Lee)", "Testing (Bob Stone)"}));
        // The project name matches regardless of case: "website" gives the same list as "Website".
        QCOMPARE(openTaskItems(data->connection(), QStringLiteral("website")), openTaskItems(data->connection(), kWebsite));

        // A project whose tasks are all completed, or that has none, offers none.
        f.addProject(QStringLiteral("Archive"));
        f.addTask(QStringLiteral("Archive"), QStringLiteral("Scan"), QStringLiteral("Completed"));
        // A project whose only task is Completed and a project that does not exist both give an
        // empty list.
        QCOMPARE(openTaskItems(data->connection(), QStringLiteral("Archive")), QStringList());
        QCOMPARE(openTaskItems(data->connection(), QStringLiteral("Nothing")), QStringList());
    }

    // TrimString gives the text before the first '(' without the blank in front of it, and nothing
    // when there is no '(' or the '(' comes first.
    void trimString_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("task");
        QTest::newRow("task and assignee") << "Design (Ann Lee)" << true << "Design";
        QTest::newRow("several words") << "Write the manual (Bob Stone)" << true << "Write the manual";
        QTest::newRow("no blank before the bracket") << "Design(Ann Lee)" << true << "Design";
        // Only the first bracket counts, so "Fix (old) bug (Ann Lee)" gives "Fix".
        QTest::newRow("first bracket counts") << "Fix (old) bug (Ann Lee)" << true << "Fix";
        // A bracket after just a blank still succeeds, but with an empty task; a bracket at the
        // very start gives no value.
        QTest::newRow("only a blank before it") << " (Ann Lee)" << true << "";
        QTest::newRow("no bracket") << "Design" << false << "";
        QTest::newRow("bracket first") << "(Ann Lee)" << false << "";
        QTest::newRow("empty") << "" << false << "";
    }
    void trimString()
    {
        QFETCH(QString, item);
        QFETCH(bool, ok);
        QFETCH(QString, task);
        // The copy lets the test check that TrimString leaves the string it was given unchanged.
        const QString before = item;
        const std::optional<QString> result = TrimString(item);
        QCOMPARE(result.has_value(), ok);
        if (ok)
            QCOMPARE(*result, task);
        QCOMPARE(item, before);
        // For a task name that is not empty and has no '(' of its own, the item that taskItem
        // builds must split back to the same name. The rows left out could not survive that round
        // trip.
        if (ok && !task.isEmpty() && !task.contains(QLatin1Char('(')))
            QCOMPARE(TrimString(taskItem(task, QStringLiteral("Ann Lee"))), std::optional<QString>(task));
    }

    // An empty task or an empty project is refused as Failed, and no record is written.
    void clockInRefusesAnEmptyChoice()
    {
        QCOMPARE(clockIn(data->connection(), ann, kWebsite, QString(), at(kToday, QTime(9, 0))).outcome, ClockInOutcome::Failed);
        QCOMPARE(clockIn(data->connection(), ann, QString(), QStringLiteral("Design"), at(kToday, QTime(9, 0))).outcome,
                 ClockInOutcome::Failed);
        QVERIFY(records(ann).isEmpty());
    }

    // Marking completes the task of bob's running record for the whole project and closes that
    // record in the same call.
    void markCompleteWritesTheMarkAndTheClockOut()
    {
        // Bob works on a task assigned to Ann: it is marked for the whole project, by Bob.
        f.addRecord(bob, kWebsite, QStringLiteral("Design"), kToday, QTime(10, 0, 40), QTime(10, 0, 40),
                    QStringLiteral("Check In"));
        const MarkResult result =
            completeMarkTask(data->connection(), bob, QStringLiteral("Bob Stone"), at(kToday, QTime(14, 5, 10)));
        QCOMPARE(result.outcome, MarkOutcome::Marked);
        // The task now reads "Marked for completion", with the marker's name, Bob Stone, in
        // CompleteMarkedBy.
        QCOMPARE(taskStatus(kWebsite, QStringLiteral("Design")), QStringLiteral("Marked for completion/Bob Stone"));
        // The close follows the clock-out rules: 10:00:40 to 14:05:10 gives 4 h 4 min with the
        // seconds of the end kept.
        QCOMPARE(records(bob).first().mid(4), (QStringList{"14:05:10", "Check Out", "4", "4"}));
        // Still offered for clocking until an administrator accepts it.
        QCOMPARE(openTaskItems(data->connection(), kWebsite), QStringList{"Design (Ann Lee)"});
    }

    // Three ways the marking can fail: the clock-out update is aborted, the task has already been
    // completed, or the record was checked out already.
    void markCompleteFailureLeavesNothing_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("clock-out fails after the mark") << "broken";
        QTest::newRow("task accepted meanwhile") << "completed";
        QTest::newRow("record closed elsewhere") << "closed";
    }
    // Whichever way it fails, neither the task's status nor the record may change, so the mark and
    // the clock-out succeed or fail together.
    void markCompleteFailureLeavesNothing()
    {
        QFETCH(QString, how);
        f.addRecord(ann, kWebsite, QStringLiteral("Design"), kToday, QTime(9, 0), QTime(9, 0),
                    how == QLatin1String("closed") ? QStringLiteral("Check Out") : QStringLiteral("Check In"));
        if (how == QLatin1String("broken"))
            breakTasksUpdates();
        if (how == QLatin1String("completed"))
            QVERIFY(f.exec(QStringLiteral("update UserTasks set Status = 'Completed', CompletedBy = 'Bob Stone'")));
        // Snapshots taken after the test has prepared the case, so the comparison covers only what
        // completeMarkTask does.
        const QString taskBefore = taskStatus(kWebsite, QStringLiteral("Design"));
        const QStringList recordBefore = records(ann).first();

        const MarkResult result = completeMarkTask(data->connection(), ann, QStringLiteral("Ann Lee"), at(kToday, QTime(11, 0)));
        QVERIFY(result.outcome != MarkOutcome::Marked);
        QCOMPARE(taskStatus(kWebsite, QStringLiteral("Design")), taskBefore);
        QCOMPARE(records(ann).first(), recordBefore);
    }

    // Outcomes are kept as int and cast back for the comparison. The server's day is always kToday
    // at 10:00.
    void newTaskDates_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QDate>("deadline");
        QTest::addColumn<QDate>("end");
        QTest::addColumn<int>("outcome");
        const QDate deadline = kToday.addDays(20);
        // An end date of today is allowed, while one of yesterday is refused as EndBeforeToday.
        QTest::newRow("end today") << "Project" << deadline << kToday << int(NewTaskOutcome::Added);
        QTest::newRow("end yesterday") << "Project" << deadline << kToday.addDays(-1)
                                       << int(NewTaskOutcome::EndBeforeToday);
        // The deadline itself is an allowed end; one day later gives EndAfterDeadline.
        QTest::newRow("end on the deadline") << "Project" << deadline << deadline << int(NewTaskOutcome::Added);
        QTest::newRow("end after the deadline")
            << "Project" << deadline << deadline.addDays(1) << int(NewTaskOutcome::EndAfterDeadline);
        QTest::newRow("deadline today") << "Project" << kToday << kToday << int(NewTaskOutcome::Added);
        // A deadline that has already passed refuses any new task as ProjectDelayed, even one that
        // ends today.
        QTest::newRow("project delayed") << "Project" << kToday.addDays(-1) << kToday
                                         << int(NewTaskOutcome::ProjectDelayed);
        // When both apply, EndBeforeToday wins over ProjectDelayed.
        QTest::newRow("delayed and end yesterday")
            << "Project" << kToday.addDays(-3) << kToday.addDays(-1) << int(NewTaskOutcome::EndBeforeToday);
        // A Department has no deadline, so only the end-before-today rule applies to it.
        QTest::newRow("department, any later end")
            << "Department" << QDate() << kToday.addYears(3) << int(NewTaskOutcome::Added);
        QTest::newRow("department, end yesterday")
            << "Department" << QDate() << kToday.addDays(-1) << int(NewTaskOutcome::EndBeforeToday);
    }
    void newTaskDates()
    {
        QFETCH(QString, type);
        QFETCH(QDate, deadline);
        QFETCH(QDate, end);
        QFETCH(int, outcome);
        // Init's Website project is left as it is; Payroll carries the row's type and deadline.
        f.addProject(QStringLiteral("Payroll"), type, deadline);
        NewTaskRequest r = request(QStringLiteral("Audit"), end, ann);
        r.project = QStringLiteral("Payroll");
        const NewTaskResult result = addProjectTask(data->connection(), r, at(kToday, QTime(10, 0)));
        QCOMPARE(int(result.outcome), outcome);
        // today comes from the server time given, and the project's deadline is returned even when
        // the task is refused.
        QCOMPARE(result.today, kToday);
        QCOMPARE(result.deadline, deadline);
        const int stored =
            f.scalar(QStringLiteral("select count(*) from UserTasks where UserProject = 'Payroll'")).toInt();
        // Only an Added outcome stores a row; every refusal leaves UserTasks for Payroll empty.
        QCOMPARE(stored, outcome == int(NewTaskOutcome::Added) ? 1 : 0);
    }

    void newTaskRow()
    {
        // The end date is 2026-12-15, five days after the server's day.
        const QDate end = kToday.addDays(5);
        QCOMPARE(
            addProjectTask(data->connection(), request(QStringLiteral("Testing"), end, ann), at(kToday, QTime(10, 0))).outcome,
            NewTaskOutcome::Added);
        const auto rows = f.rows(QStringLiteral("select UserProject, UserTask, StartDate, EndDate, Priority, AssignTo, "
                                                "Owner, Status, CompleteMarkedBy, CompletedBy, DelayTask "
                                                "from UserTasks where UserTask = 'Testing'"));
        QCOMPARE(rows.size(), 1);
        QStringList row;
        for (const QVariant& value : rows.first())
            row << (value.isNull() ? QStringLiteral("NULL") : value.toString());
        // The start date is the server's day, not a date from the request. The creator, Ann Lee,
        // is both the assignee and the owner, the marker columns hold a blank each, and DelayTask
        // stays null.
        QCOMPARE(row, (QStringList{kWebsite, "Testing", "2026-12-10", "2026-12-15", "High", "Ann Lee", "Ann Lee",
                                   "In progress", " ", " ", "NULL"}));
        // The end date compares as a date (a text "12/15/2026" would come before "2026-12-14").
        const QString before = QStringLiteral("select count(*) from UserTasks where EndDate < ?");
        // The stored end date, 2026-12-15, is not before 2026-12-14 but is before 2026-12-16,
        // which holds only if it was stored in a form that compares as a date.
        QCOMPARE(f.scalar(before, {QDate(2026, 12, 14)}).toInt(), 0);
        QCOMPARE(f.scalar(before, {QDate(2026, 12, 16)}).toInt(), 1);
    }

    void newTaskDuplicateName()
    {
        f.addProject(QStringLiteral("Payroll"), QStringLiteral("Department"));
        const QDateTime now = at(kToday, QTime(10, 0));
        // Design already exists in Website from init, and the name is compared regardless of case.
        QCOMPARE(addProjectTask(data->connection(), request(QStringLiteral("Design"), kToday, ann), now).outcome,
                 NewTaskOutcome::Duplicate);
        QCOMPARE(addProjectTask(data->connection(), request(QStringLiteral("DESIGN"), kToday, ann), now).outcome,
                 NewTaskOutcome::Duplicate);
        // A completed task keeps its name taken as well.
        QVERIFY(f.exec(QStringLiteral("update UserTasks set Status = 'Completed'")));
        QCOMPARE(addProjectTask(data->connection(), request(QStringLiteral("Design"), kToday, ann), now).outcome,
                 NewTaskOutcome::Duplicate);
        // The same name in another project, Payroll, is accepted, leaving two Design tasks.
        NewTaskRequest elsewhere = request(QStringLiteral("Design"), kToday, ann);
        elsewhere.project = QStringLiteral("Payroll");
        QCOMPARE(addProjectTask(data->connection(), elsewhere, now).outcome, NewTaskOutcome::Added);
        QCOMPARE(f.scalar(QStringLiteral("select count(*) from UserTasks where UserTask = 'Design'")).toInt(), 2);
    }

    // The creator's stored permission decides whether the requested assignee counts at all.
    void newTaskAssignee_data()
    {
        QTest::addColumn<QString>("creator");
        QTest::addColumn<QString>("assignee");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("assignTo");
        QTest::newRow("employee assigns to himself") << "ann"
                                                     << "" << int(NewTaskOutcome::Added) << "Ann Lee";
        // An employee's requested assignee is ignored: the task is still Added, but it goes to the
        // creator.
        QTest::newRow("employee cannot assign to another") << "ann"
                                                           << "cy" << int(NewTaskOutcome::Added) << "Ann Lee";
        QTest::newRow("administrator to a member") << "bob"
                                                   << "cy" << int(NewTaskOutcome::Added) << "Cy Park";
        QTest::newRow("administrator to himself") << "bob"
                                                  << "" << int(NewTaskOutcome::Added) << "Bob Stone";
        // An administrator may assign only to an active member of the project. Ann is not a member
        // of Website, and Dee's account is Inactive.
        QTest::newRow("administrator to a non-member") << "bob"
                                                       << "ann" << int(NewTaskOutcome::AssigneeNotMember) << "";
        QTest::newRow("administrator to a deactivated member") << "bob"
                                                               << "dee" << int(NewTaskOutcome::AssigneeNotMember) << "";
        // Eve's stored permission is User, so she is treated as an employee: the assignee is
        // ignored and the task is hers.
        QTest::newRow("demoted administrator") << "eve"
                                               << "cy" << int(NewTaskOutcome::Added) << "Eve Hart";
    }
    void newTaskAssignee()
    {
        QFETCH(QString, creator);
        QFETCH(QString, assignee);
        QFETCH(int, outcome);
        QFETCH(QString, assignTo);
        // Starts with init's two ids; the lambda adds each new login's id under its name.
        QMap<QString, int> ids{{"ann", ann}, {"bob", bob}};
        const auto add = [&](const char* login, const char* first, const char* last, const char* status,
                             const char* permission) {
            Fixture::User user;
            user.login = QString::fromLatin1(login);
            user.first = QString::fromLatin1(first);
            user.last = QString::fromLatin1(last);
            user.status = QString::fromLatin1(status);
            user.permission = QString::fromLatin1(permission);
            ids[user.login] = f.addUser(user);
        };
        add("cy", "Cy", "Park", "Active", "User");
        add("dee", "Dee", "Ray", "Inactive", "User");
        add("eve", "Eve", "Hart", "Active", "User"); // the dashboard still believes she is an administrator
        // Cy and Dee become members of Website; Ann never does.
        f.addMember(ids["cy"], kWebsite);
        f.addMember(ids["dee"], kWebsite);

        NewTaskRequest r = request(QStringLiteral("Review"), kToday, ids[creator]);
        // With no assignee in the row, assigneeId is left as the request set it.
        if (!assignee.isEmpty())
            r.assigneeId = ids[assignee];
        QCOMPARE(int(addProjectTask(data->connection(), r, at(kToday, QTime(10, 0))).outcome), outcome);
        const auto rows = f.rows(QStringLiteral("select AssignTo, Owner from UserTasks where UserTask = 'Review'"));
        // A refused task leaves no Review row, and an accepted one must carry the expected
        // assignee.
        QCOMPARE(rows.size(), assignTo.isEmpty() ? 0 : 1);
        if (!assignTo.isEmpty())
            QCOMPARE(rows.first().at(0).toString(), assignTo);
    }

    void newTaskRefusesWithoutNameOrClock()
    {
        // A name of only blanks is refused as NoName, and a missing clock is refused as
        // NoServerTime.
        QCOMPARE(addProjectTask(data->connection(), request(QStringLiteral("  "), kToday, ann), at(kToday, QTime(10, 0))).outcome,
                 NewTaskOutcome::NoName);
        QCOMPARE(addProjectTask(data->connection(), request(QStringLiteral("Review"), kToday, ann), QDateTime()).outcome,
                 NewTaskOutcome::NoServerTime);
        // The single row left is Design from init, so neither refused request wrote anything.
        QCOMPARE(f.scalar(QStringLiteral("select count(*) from UserTasks")).toInt(), 1);
    }

    void projectMembers()
    {
        // Cy is added through addPerson, the same way as bob, and joins only Website; bob is a
        // member of Payroll alone.
        const int cyId = f.addPerson(QStringLiteral("cy"), QStringLiteral("Cy"), QStringLiteral("Park"));
        f.addMember(cyId, kWebsite);
        // Ann's membership carries the status Completed, yet she is still listed.
        f.addMember(ann, kWebsite, QStringLiteral("Completed")); // the membership's status does not count
        f.addMember(bob, QStringLiteral("Payroll"));
        const auto members = activeProjectMembers(data->connection(), kWebsite);
        QVERIFY(members);
        // Ann and Cy are the two members, with Ann listed before Cy here.
        QCOMPARE(members->size(), 2);
        QCOMPARE(members->at(0).empId, ann);
        QCOMPARE(members->at(0).loginName, QStringLiteral("ann"));
        QCOMPARE(members->at(0).fullName, QStringLiteral("Ann Lee"));
        QCOMPARE(members->at(1).fullName, QStringLiteral("Cy Park"));
    }

    // Payroll exists twice: as a completed Project with a past deadline and as a Department added
    // afterwards.
    void projectDeadlinePrefersTheProjectInProgress()
    {
        f.addProject(QStringLiteral("Payroll"), QStringLiteral("Project"), kToday.addDays(-100),
                     QStringLiteral("Completed"));
        f.addProject(QStringLiteral("Payroll"), QStringLiteral("Department"));
        const auto project = readProjectDeadline(data->connection(), QStringLiteral("Payroll"));
        QVERIFY(project && project->found);
        // The Department is chosen, so it has no deadline.
        QCOMPARE(project->type, QStringLiteral("Department"));
        QVERIFY(!project->deadline);
        // An unknown project still gives a value, but with found false.
        QVERIFY(!readProjectDeadline(data->connection(), QStringLiteral("Nothing"))->found);
    }
};

// Runs the tests under a QCoreApplication, with no GUI. The moc include is needed because this
// Q_OBJECT class is declared in this file.
QTEST_GUILESS_MAIN(ProjectClockTest)
#include "project_clock_test.moc"
