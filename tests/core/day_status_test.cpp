// An employee's status of a day (signed in, on leave, signed out) and the day's hours, as the desk and the reports
// read them from the attendance rows, through the data source.
#include "core/DayStatus.h"
#include "tests/core/CoreFixture.h"

#include <QtTest>

using namespace trevo;

namespace {
const QDate kDay(2026, 12, 10);

QString statusWord(DayStatus status)
{
    switch (status) {
    case DayStatus::Login:
        return QStringLiteral("Login");
    case DayStatus::OnLeave:
        return QStringLiteral("OnLeave");
    case DayStatus::Logout:
        break;
    }
    return QStringLiteral("Logout");
}

QString timeText(const QTime& time)
{
    return time.isValid() ? time.toString(QStringLiteral("HH:mm")) : QStringLiteral("-");
}
} // namespace

class DayStatusTest : public QObject, CoreFixture
{
    Q_OBJECT

private:
    // One attendance row of the employee, written as the table below names it:
    //   "closed 08:00-12:00 4:00"  signed in and out on the day, with its hours
    //   "open 09:00"               signed in on the day, not signed out
    //   "leave"                    entered for the day by a leave request
    //   "late 22:00"               signed in on the day, signed out the next morning
    //   "yesterday 09:00"          signed in the day before, not signed out
    void addRow(int empId, const QString& row)
    {
        const QStringList words = row.split(QLatin1Char(' '));
        const QString kind = words.first();
        const auto time = [](const QString& text) { return QTime::fromString(text, QStringLiteral("HH:mm")); };
        int recordId = 0;
        if (kind == QLatin1String("closed")) {
            const QStringList span = words.at(1).split(QLatin1Char('-'));
            const QStringList worked = words.at(2).split(QLatin1Char(':'));
            recordId = f.addDay(empId, kDay, time(span.at(0)), kDay, time(span.at(1)));
            QVERIFY(
                f.exec(QStringLiteral("update Empattendance set DailyHours = ?, DailyMinutes = ? where RecordId = ?"),
                       {worked.at(0).toInt(), worked.at(1).toInt(), recordId}));
        } else if (kind == QLatin1String("open")) {
            f.addDay(empId, kDay, time(words.at(1)), kOpenDay, time(words.at(1)));
        } else if (kind == QLatin1String("leave")) {
            f.addDay(empId, kDay, QTime(0, 0), kRequestDay, QTime(0, 0), QStringLiteral(" "), QStringLiteral("Annual"));
        } else if (kind == QLatin1String("late")) {
            f.addDay(empId, kDay, time(words.at(1)), kDay.addDays(1), QTime(6, 0));
        } else if (kind == QLatin1String("yesterday")) {
            f.addDay(empId, kDay.addDays(-1), time(words.at(1)), kOpenDay, time(words.at(1)));
        } else {
            QFAIL(qPrintable(QStringLiteral("no such row: ") + row));
        }
    }

private slots:
    void init()
    {
        reset();
        QVERIFY(openShared());
    }

    void statusOfTheDay_data()
    {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<bool>("anyRow");
        // status, the deciding row's sign-in and sign-out, the hours of the rows closed on the day
        QTest::addColumn<QString>("shown");

        QTest::newRow("no row") << QStringList{} << false << "Logout - - 0:00";
        QTest::newRow("closed") << QStringList{"closed 08:00-12:00 4:00"} << true << "Logout 08:00 12:00 4:00";
        QTest::newRow("two closed: the later shown, minutes carried")
            << QStringList{"closed 13:00-15:30 2:30", "closed 08:00-09:40 1:40"} << true << "Logout 13:00 15:30 4:10";
        QTest::newRow("open") << QStringList{"open 09:00"} << true << "Login 09:00 - 0:00";
        QTest::newRow("open after a closed one")
            << QStringList{"closed 08:00-10:00 2:00", "open 11:00"} << true << "Login 11:00 - 2:00";
        QTest::newRow("leave") << QStringList{"leave"} << true << "OnLeave - - 0:00";
        QTest::newRow("leave beside a closed one")
            << QStringList{"closed 08:00-10:00 2:00", "leave"} << true << "OnLeave - - 2:00";
        QTest::newRow("open beside a leave") << QStringList{"leave", "open 09:00"} << true << "Login 09:00 - 0:00";
        QTest::newRow("signed out on a later day") << QStringList{"late 22:00"} << false << "Logout - - 0:00";
        QTest::newRow("open since the day before") << QStringList{"yesterday 09:00"} << false << "Logout - - 0:00";
    }

    // The one employee's look-up and the listing of everyone agree on the status; the listing also shows the
    // deciding row and the day's hours.
    void statusOfTheDay()
    {
        QFETCH(QStringList, rows);
        QFETCH(bool, anyRow);
        QFETCH(QString, shown);
        const int ann = f.addUser(QStringLiteral("ann"));
        for (const QString& row : rows)
            addRow(ann, row);

        const Lookup<DayStatus> lookup = employeeStatusOnDay(m_cn, ann, kDay);
        QVERIFY(lookup);
        QCOMPARE(lookup->has_value(), anyRow);
        QCOMPARE(statusWord(lookup->value_or(DayStatus::Logout)), shown.section(QLatin1Char(' '), 0, 0));

        const DayListing listing = activeEmployeesOnDay(m_cn, kDay);
        QVERIFY(listing.ok);
        QCOMPARE(listing.rows.size(), 1);
        const EmployeeDay& employee = listing.rows.first();
        QCOMPARE(employee.empId, ann);
        QCOMPARE(QStringLiteral("%1 %2 %3 %4:%5")
                     .arg(statusWord(employee.status), timeText(employee.signInTime), timeText(employee.signOutTime))
                     .arg(employee.hours)
                     .arg(employee.minutes, 2, 10, QLatin1Char('0')),
                 shown);
        // The shown times are of the day.
        if (employee.signOutTime.isValid())
            QCOMPARE(employee.signOutDate, kDay);
        if (employee.signInTime.isValid())
            QCOMPARE(employee.signInDate, kDay);
    }

    // Every active employee once, in Emp_Id order, with his own rows only; an inactive one is left out.
    void everyActiveEmployeeOnce()
    {
        const int ann = f.addUser(QStringLiteral("ann"));
        Fixture::User gone;
        gone.login = QStringLiteral("gone");
        gone.status = QStringLiteral("Inactive");
        const int goneId = f.addUser(gone);
        const int carl = f.addPerson(QStringLiteral("carl"), QStringLiteral("Carl"), QStringLiteral("Berg"),
                                     QStringLiteral("Administrator"));
        addRow(ann, QStringLiteral("open 09:00"));
        addRow(goneId, QStringLiteral("open 08:00"));
        addRow(carl, QStringLiteral("closed 08:00-09:00 1:00"));
        addRow(carl, QStringLiteral("closed 10:00-11:00 1:00"));

        const DayListing listing = activeEmployeesOnDay(m_cn, kDay);
        QVERIFY(listing.ok);
        QStringList shown;
        for (const EmployeeDay& employee : listing.rows)
            shown << QStringLiteral("%1 %2 %3 %4 %5:%6")
                         .arg(employee.empId)
                         .arg(employee.fullName(), employee.permission, statusWord(employee.status))
                         .arg(employee.hours)
                         .arg(employee.minutes, 2, 10, QLatin1Char('0'));
        QCOMPARE(shown, (QStringList{QStringLiteral("%1 Ann Lee User Login 0:00").arg(ann),
                                     QStringLiteral("%1 Carl Berg Administrator Logout 2:00").arg(carl)}));
    }
};

QTEST_MAIN(DayStatusTest)
#include "day_status_test.moc"
