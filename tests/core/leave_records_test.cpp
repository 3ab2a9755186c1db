// The leave and short-leave records through the data source: which requests a period finds, and one user's total of
// what was approved.
#include "core/DataAccess.h"
#include "core/LeaveRecords.h"
#include "tests/core/CoreFixture.h"

#include <QtTest>

using namespace trevo;

// Q_DECLARE_METATYPE registers RequestKind with Qt's meta-type system, so that overlap_data can
// declare a column of it with addColumn<RequestKind> and overlap can read it back with QFETCH.
Q_DECLARE_METATYPE(trevo::RequestKind)

namespace {
// The period the searches look at.
const QDate kFirst(2003, 11, 11);
// The period runs from 11 to 26 November 2003, both days included; the overlap rows place requests
// on these days and on the days either side of them (10 and 27 November) to show where the bounds
// lie.
const QDate kLast(2003, 11, 26);

// Every date in the rows lies in 2003, the period's year, so a row names only month and day;
// day(12, 5), for example, is 5 December 2003.
QDate day(int month, int d)
{
    return QDate(2003, month, d);
}
} // namespace

// CoreFixture supplies f, reset(), openData() and data as they are used here; init() rebuilds them
// before each test function and each data row, so no test sees another's rows.
class LeaveRecordsTest : public QObject, CoreFixture
{
    Q_OBJECT

private:
    // Employee ids that init() assigns; they are 0 only until init() has run.
    int ann = 0;
    int bob = 0;

    // Writes straight into AppendLeave with the placeholders bound in the order Emp_Id, Startdate,
    // Enddate, Status, and Reason fixed as 'Annual'. A failed QVERIFY inside this helper marks the
    // test failed but returns only from the helper, so the calling test goes on.
    void addLeave(int empId, const QDate& first, const QDate& last, const QString& status)
    {
        QVERIFY(f.exec(QStringLiteral("insert into AppendLeave (Emp_Id, Startdate, Enddate, Reason, Comments, Status, "
                                      "Markedby) values (?, ?, ?, 'Annual', ' ', ?, ' ')"),
                       {empId, first, last, status}));
    }
    // A short leave has a single date and a duration text. The blanks in ' Sick ' and the Markedby
    // value 'Pending' are stored as written, and listedRows reads both back unchanged.
    void addShortLeave(int empId, const QDate& date, const QString& duration, const QString& status)
    {
        QVERIFY(f.exec(QStringLiteral("insert into AppendShortLeave (Emp_Id, Currentdate, Duration, Reason, Comments, "
                                      "Status, Markedby) values (?, ?, ?, ' Sick ', ' ', ?, 'Pending')"),
                       {empId, date, duration, status}));
    }
    // Chooses the table by kind. For a short leave only `first` is stored and `last` is dropped,
    // and the duration is always " 1 hr"; the overlap rows therefore give short leaves equal first
    // and last days, and expect firstDay and lastDay both to come back as that date.
    void add(RequestKind kind, int empId, const QDate& first, const QDate& last, const QString& status = "Pending")
    {
        if (kind == RequestKind::Leave)
            addLeave(empId, first, last, status);
        else
            addShortLeave(empId, first, QStringLiteral(" 1 hr"), status);
    }

private slots:
    // init runs before each test function and before each data row: an empty store, then ann as a
    // user and bob as a person with first and last name. Bob also gets a department and a job
    // title, which listedRows expects to find on his listed request.
    void init()
    {
        reset();
        ann = f.addUser(QStringLiteral("ann"));
        bob = f.addPerson(QStringLiteral("bob"), QStringLiteral("Bob"), QStringLiteral("Hart"));
        QVERIFY(f.exec(QStringLiteral("update Employees set Depart = 'Sales', jobtitle = 'Clerk' where Emp_Id = ?"),
                       {bob}));
        // The data source is opened on the fixture's clock only after the people exist.
        QVERIFY(openData(&f.clock));
    }
    // A request is found when it touches the period, and only then: not a day wider.
    void overlap_data()
    {
        QTest::addColumn<RequestKind>("kind");
        QTest::addColumn<QDate>("first");
        QTest::addColumn<QDate>("last");
        // Whether a search over kFirst..kLast should return the single request added.
        QTest::addColumn<bool>("found");
        const RequestKind leave = RequestKind::Leave;
        const RequestKind shortLeave = RequestKind::ShortLeave;
        QTest::newRow("leave inside") << leave << day(11, 12) << day(11, 14) << true;
        QTest::newRow("leave spanning the period") << leave << day(11, 1) << day(11, 30) << true;
        // The last day equals the period's first day, and the request is found; so a request
        // counts when its last day is not before kFirst and its first day is not after kLast.
        QTest::newRow("leave ending on the first day") << leave << day(11, 5) << day(11, 11) << true;
        QTest::newRow("leave starting on the last day") << leave << day(11, 26) << day(12, 5) << true;
        // Ending on 10 November, one day before kFirst, is not enough.
        QTest::newRow("leave ending the day before") << leave << day(11, 1) << day(11, 10) << false;
        QTest::newRow("leave starting the day after") << leave << day(11, 27) << day(11, 30) << false;
        QTest::newRow("short leave inside") << shortLeave << day(11, 15) << day(11, 15) << true;
        QTest::newRow("short leave on the first day") << shortLeave << day(11, 11) << day(11, 11) << true;
        QTest::newRow("short leave on the last day") << shortLeave << day(11, 26) << day(11, 26) << true;
        QTest::newRow("short leave the day before") << shortLeave << day(11, 10) << day(11, 10) << false;
        QTest::newRow("short leave the day after") << shortLeave << day(11, 27) << day(11, 27) << false;
    }
    void overlap()
    {
        QFETCH(RequestKind, kind);
        QFETCH(QDate, first);
        QFETCH(QDate, last);
        QFETCH(bool, found);
        add(kind, ann, first, last);

        // Each row is searched twice, once for all users (an empty optional) and once for ann
        // alone; only ann's request exists, so both searches must agree.
        for (const std::optional<int> who : {std::optional<int>(), std::optional<int>(ann)}) {
            const std::optional<QList<LeaveRecord>> search =
                findLeaveRecords(data->connection(), kind, kFirst, kLast, who);
            QVERIFY(search);
            QCOMPARE(search->size(), found ? 1 : 0);
            if (found) {
                QCOMPARE(search->first().firstDay, first);
                QCOMPARE(search->first().lastDay, last);
            }
        }
        // A period that ends before it starts finds nothing.
        const std::optional<QList<LeaveRecord>> reversed = findLeaveRecords(data->connection(), kind, kLast, kFirst);
        QVERIFY(reversed && reversed->isEmpty());
    }

    // A row as listed: the request as stored, with the applicant as Employees holds him; one user's search leaves
    // the others out; an applicant without an Employees row still lists.
    void listedRows()
    {
        // Three short leaves on 20, 21 and 22 November: bob's, ann's, and one for Emp_Id 99, which
        // has no Employees row.
        addShortLeave(bob, day(11, 20), QStringLiteral(" 3 hrs"), QStringLiteral("Approved"));
        addShortLeave(ann, day(11, 21), QStringLiteral(" 1 hr"), QStringLiteral("Pending"));
        addShortLeave(99, day(11, 22), QStringLiteral(" 2 hrs"), QStringLiteral("Pending"));

        const std::optional<QList<LeaveRecord>> all =
            findLeaveRecords(data->connection(), RequestKind::ShortLeave, kFirst, kLast);
        QVERIFY(all);
        // The checks below rely on the rows coming back in this order: bob's at index 0 and Emp_Id
        // 99's at index 2.
        QCOMPARE(all->size(), 3);
        const LeaveRecord& first = all->at(0);
        QCOMPARE(first.empId, bob);
        QCOMPARE(QStringList({first.employee.firstName, first.employee.lastName, first.employee.depart,
                              first.employee.jobTitle}),
                 QStringList({"Bob", "Hart", "Sales", "Clerk"}));
        QCOMPARE(first.firstDay, day(11, 20));
        // Duration, reason, status and marker come back exactly as stored, leading and trailing
        // blanks included.
        QCOMPARE(QStringList({first.duration, first.reason, first.status, first.markedBy}),
                 QStringList({" 3 hrs", " Sick ", "Approved", "Pending"}));
        QCOMPARE(all->at(2).empId, 99);
        // The request of Emp_Id 99 is still listed, with empty employee fields, so the search does
        // not drop requests whose applicant is missing from Employees.
        QVERIFY(all->at(2).employee.firstName.isEmpty() && all->at(2).employee.depart.isEmpty());

        const std::optional<QList<LeaveRecord>> mine =
            findLeaveRecords(data->connection(), RequestKind::ShortLeave, kFirst, kLast, ann);
        QVERIFY(mine);
        QCOMPARE(mine->size(), 1);
        QCOMPARE(mine->first().empId, ann);
    }

    // Only what is approved, exactly so written, counts: every day of a leave (also those outside the period),
    // the hours of a short leave.
    void totals()
    {
        // Approved leaves of ann: 12–14 November is 3 days, 20 November is 1, and 25 November to 5
        // December is 11 (6 in November, 5 in December), all counted although part of the last one
        // lies past kLast.
        addLeave(ann, day(11, 12), day(11, 14), QStringLiteral("Approved"));
        addLeave(ann, day(11, 20), day(11, 20), QStringLiteral("Approved"));
        addLeave(ann, day(11, 25), day(12, 5), QStringLiteral("Approved"));
        addLeave(ann, day(11, 16), day(11, 17), QStringLiteral("Pending"));
        addLeave(ann, day(11, 18), day(11, 18), QStringLiteral("Declined"));
        // Pending, Declined and lower-case "approved" all add nothing, because the status must
        // read exactly "Approved".
        addLeave(ann, day(11, 19), day(11, 19), QStringLiteral("approved"));
        addLeave(bob, day(11, 12), day(11, 13), QStringLiteral("Approved"));
        const std::optional<QList<LeaveRecord>> leave =
            findLeaveRecords(data->connection(), RequestKind::Leave, kFirst, kLast, ann);
        // value() throws std::bad_optional_access if the search failed. The six are ann's rows
        // only; bob's approved leave is kept out by the search, not by approvedTotal.
        QCOMPARE(leave.value().size(), 6);
        QCOMPARE(approvedTotal(RequestKind::Leave, leave.value()), qint64(3 + 1 + 11));

        // Approved hours: " 2 hrs" + " 3 hrs" + "4" make 9. A bare "4" counts as hours, and the
        // declined and pending rows and bob's 5 hours add nothing.
        addShortLeave(ann, day(11, 12), QStringLiteral(" 2 hrs"), QStringLiteral("Approved"));
        addShortLeave(ann, day(11, 13), QStringLiteral(" 3 hrs"), QStringLiteral("Approved"));
        addShortLeave(ann, day(11, 14), QStringLiteral("4"), QStringLiteral("Approved"));
        addShortLeave(ann, day(11, 15), QStringLiteral(" 1 hr"), QStringLiteral("Declined"));
        addShortLeave(ann, day(11, 16), QStringLiteral(" 6 hrs"), QStringLiteral("Pending"));
        addShortLeave(bob, day(11, 12), QStringLiteral(" 5 hrs"), QStringLiteral("Approved"));
        const std::optional<QList<LeaveRecord>> hours =
            findLeaveRecords(data->connection(), RequestKind::ShortLeave, kFirst, kLast, ann);
        QCOMPARE(hours.value().size(), 5);
        QCOMPARE(approvedTotal(RequestKind::ShortLeave, hours.value()), qint64(9));

        // Nothing approved: 0.
        QCOMPARE(approvedTotal(RequestKind::Leave, {}), qint64(0));
    }

    // A total past what a 16-bit number holds.
    void wideTotal()
    {
        // One record serves both kinds: a Leave total reads its dates, a ShortLeave total reads
        // its duration.
        LeaveRecord record;
        record.status = QStringLiteral("Approved");
        // 1 January 1900 to 31 December 2000 is 101 years of 365 days plus 25 leap days (1904 to
        // 2000; 1900 is not one), 36890 days in all, more than 32767, the largest signed 16-bit
        // value.
        record.firstDay = QDate(1900, 1, 1);
        record.lastDay = QDate(2000, 12, 31);
        record.duration = QStringLiteral(" 6 hrs");
        // 6000 copies of 6 hours make 36000 hours.
        const QList<LeaveRecord> records(6000, record);
        QCOMPARE(approvedTotal(RequestKind::Leave, {record}), qint64(36890));
        QCOMPARE(approvedTotal(RequestKind::ShortLeave, records), qint64(36000));
    }

    void durations_data()
    {
        QTest::addColumn<QString>("text");
        // durationMinutes returns an optional; value_or(-1) turns "no number" into -1 so that one
        // column can hold both outcomes.
        QTest::addColumn<qint64>("minutes"); // -1: no number
        QTest::newRow("one hour") << " 1 hr" << qint64(60);
        QTest::newRow("six hours") << " 6 hrs" << qint64(360);
        QTest::newRow("plain number") << "3" << qint64(180);
        QTest::newRow("blanks around") << "   2  hrs " << qint64(120);
        // Fractions count: 1.5 hours is 90 minutes.
        QTest::newRow("fraction") << "1.5 hrs" << qint64(90);
        // A unit without a number gives no value, as do empty and blank text.
        QTest::newRow("no number") << "hrs" << qint64(-1);
        QTest::newRow("empty") << "" << qint64(-1);
        QTest::newRow("blank") << " " << qint64(-1);
    }
    void durations()
    {
        QFETCH(QString, text);
        QFETCH(qint64, minutes);
        QCOMPARE(durationMinutes(text).value_or(-1), minutes);
    }

    // Hours of parts of an hour: the sum is rounded once, halves to the even hour.
    void hoursRounded_data()
    {
        QTest::addColumn<QStringList>("durations");
        QTest::addColumn<qint64>("hours");
        // Rounding once: 1.5 + 1.5 is exactly 3. Rounding each part half-to-even would give 2 + 2
        // = 4.
        QTest::newRow("1.5 + 1.5") << QStringList{"1.5", "1.5"} << qint64(3);
        QTest::newRow("half to even, up") << QStringList{"1.5"} << qint64(2);
        // 2.5 rounds to the even 2, while 1.5 above rounds to the even 2 as well.
        QTest::newRow("half to even, down") << QStringList{"2.5 hrs"} << qint64(2);
        QTest::newRow("past the half") << QStringList{"2.6"} << qint64(3);
    }
    void hoursRounded()
    {
        QFETCH(QStringList, durations);
        // The records carry only status and duration; their dates stay default, and a ShortLeave
        // total does not read them.
        QList<LeaveRecord> records;
        for (const QString& text : durations) {
            LeaveRecord record;
            record.status = QStringLiteral("Approved");
            record.duration = text;
            records << record;
        }
        QTEST(approvedTotal(RequestKind::ShortLeave, records), "hours");
    }

    // A user id is digits; anything else in the box is no id.
    void typedIds_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("id"); // -1: none
        // typedUserId trims surrounding blanks and reads the digits as a decimal number, so "007"
        // is 7.
        QTest::newRow("digits") << "12" << 12;
        QTest::newRow("leading zeros") << "007" << 7;
        QTest::newRow("blanks around") << " 5 " << 5;
        QTest::newRow("empty") << "" << -1;
        // Text holding anything besides digits and surrounding blanks gives no id, so none of it
        // reaches a query as an id.
        QTest::newRow("condition") << "1 or 1=1" << -1;
        QTest::newRow("statement") << "1; delete from AppendLeave" << -1;
        // A minus sign is not a digit, so "-1" is refused.
        QTest::newRow("negative") << "-1" << -1;
        // 12345678901 has 11 digits and is more than an int holds (2147483647), so it is refused.
        QTest::newRow("too long") << "12345678901" << -1;
    }
    void typedIds()
    {
        QFETCH(QString, text);
        QTEST(typedUserId(text).value_or(-1), "id");
    }

    // Every user id in ascending order, inactive ones included.
    void userIds()
    {
        // A third user marked Inactive must still be listed.
        Fixture::User gone;
        gone.login = QStringLiteral("cid");
        gone.status = QStringLiteral("Inactive");
        const int cid = f.addUser(gone);
        const Rows<int> ids = employeeIds(data->connection());
        QVERIFY(ids.ok);
        // The expected order ann, bob, cid matches the order in which the fixture created them, so
        // it relies on ids growing with each new row.
        QCOMPARE(ids.rows, QList<int>({ann, bob, cid}));
    }

    // A table that cannot be read is told as such, not as an empty result.
    void unreadable()
    {
        // With the table gone the search returns nullopt, which callers can tell apart from an
        // empty list of results.
        QVERIFY(f.exec(QStringLiteral("drop table AppendShortLeave")));
        const std::optional<QList<LeaveRecord>> search =
            findLeaveRecords(data->connection(), RequestKind::ShortLeave, kFirst, kLast);
        QVERIFY(!search);
        // employeeIds reports a failed read through its ok flag rather than by returning an empty
        // optional.
        QVERIFY(f.exec(QStringLiteral("alter table Employees rename to Staff")));
        QVERIFY(!employeeIds(data->connection()).ok);
    }
};

// QTEST_GUILESS_MAIN runs the tests under a QCoreApplication, which is enough since no widget is
// made here; the .moc include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(LeaveRecordsTest)
#include "leave_records_test.moc"
