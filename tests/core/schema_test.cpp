// The shared database as the programs see it through the data source `Vrq`, and "Settings.mdb" as the build ships it.
#include "core/Database.h"
#include "tests/core/CoreFixture.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

using namespace trevo;

class SchemaTest : public QObject, CoreFixture
{
    Q_OBJECT

private:
    // Runs a one-value query on m_cn through Fixture::scalar, with optional bound values. Every
    // read checked in this file goes through it, so the values are seen the way vrqScalar's
    // connection sees them.
    QVariant vrqScalar(const QString& sql, const QVariantList& values = {})
    {
        return Fixture::scalar(m_cn, sql, values);
    }

private slots:
    // Before each test function, reset() runs and then openShared(), whose failure stops that test
    // at once.
    void init()
    {
        reset();
        QVERIFY(openShared());
    }

    void everyColumnIsThere_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QStringList>("columns");
        // Each data row is named after its table and carries the expected column names, split on
        // single spaces.
        auto row = [](const char* table, const char* columns) {
            QTest::newRow(table) << QString::fromLatin1(table) << QString::fromLatin1(columns).split(QLatin1Char(' '));
        };
        row("Employees", "Emp_Id login_name first_name last_name pasword Email Address phno Depart jobtitle Permission "
                         "Status RunStatus SignStatus RunBeat");
        row("Empattendance", "Emp_Id Tapontime Tapondate SignOuttime SignOutdate ShortLeave Leave Comments ApprovedBy "
                             "DailyHours DailyMinutes RecordId");
        row("Tasks",
            "Emp_Id Projectname Projecttasks StartDate StartTime EndTime Status Corrections Hours Minutes RecordId");
        row("UserTasks", "UserProject UserTask StartDate EndDate Priority AssignTo Owner Status CompleteMarkedBy "
                         "CompletedBy DelayTask RecordId");
        row("UserProject", "Emp_Id UserProject Status RecordId");
        row("CompanyProjects", "ProjectName Description Status ProjectType StartDate Deadline Delay RecordId");
        row("CompanyDepartments", "DepartmentName");
        row("JobTitle", "JobTitle");
        row("Company", "CompanyName");
        row("AppendLeave", "Emp_Id Startdate Enddate Reason Comments Status Markedby RecordId");
        row("AppendShortLeave", "Emp_Id Currentdate Duration Reason Comments Status Markedby RecordId");
        row("AppendCorrection",
            "Emp_Id CDate TimeIn TimeOut NewTimeIn NewTimeOut Comments Status RecordId NamedRecordId");
        row("AppendProjectCorrection",
            "Emp_Id ProjectName Projecttask CDate TimeIn TimeOut NewTimeIn NewTimeOut Comments Status RecordId "
            "NamedRecordId");
        row("DelayProjects", "ProjectName LastDueDate ProjectId");
        row("DelayTasks", "ProjectName TaskName LastDueDates");
    }

    // Exactly these columns, in this order: the inserts of the programs name them in this order.
    void everyColumnIsThere()
    {
        QFETCH(QString, table);
        QFETCH(QStringList, columns);
        QSqlQuery query(m_cn);
        // select * is used only for its result record, which gives the column names in table order
        // even while the table is empty.
        QVERIFY2(query.exec(QStringLiteral("select * from %1").arg(table)), qPrintable(query.lastError().text()));
        const QSqlRecord record = query.record();
        QStringList found;
        for (int i = 0; i < record.count(); ++i)
            found << record.fieldName(i);
        // Comparing whole lists checks names, count and order together: an extra, missing or moved
        // column fails.
        QCOMPARE(found, columns);
    }

    void fifteenTables()
    {
        QSqlDatabase file = f.db();
        QSqlQuery query(file);
        // Only sqlite_master entries of type 'table' are counted, which leaves indexes and
        // triggers out.
        QVERIFY(query.exec(QStringLiteral("select count(*) from sqlite_master where type = 'table'")));
        QVERIFY(query.next());
        QCOMPARE(query.value(0).toInt(), 15);
    }

    void spelledVariantsReachOneName_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariant>("value");
        // Adds one row per spelling, named "table.spelling", all carrying the same value, e.g.
        // Empattendance.TaponDate and Empattendance.tapondate.
        auto variants = [](const char* table, const char* spellings, const QVariant& value) {
            for (const QString& spelling : QString::fromLatin1(spellings).split(QLatin1Char(' ')))
                QTest::addRow("%s.%s", table, qPrintable(spelling)) << QString::fromLatin1(table) << spelling << value;
        };
        const QVariant text = QStringLiteral("Spelled");
        // These rows vary the table name instead. The read lowers the table name, so EmpAttendance
        // and jobtitle must reach the same tables as their other spellings.
        QTest::addRow("Empattendance") << "Empattendance"
                                       << "Comments" << text;
        QTest::addRow("EmpAttendance") << "EmpAttendance"
                                       << "Comments" << text;
        QTest::addRow("jobtitle table") << "jobtitle"
                                        << "JobTitle" << text;
        // Dates and times appear as well as text, so the value must keep its type through the
        // round trip under a different spelling.
        variants("Empattendance", "Tapondate TaponDate tapondate", QDate(2024, 5, 6));
        variants("Empattendance", "Tapontime TaponTime", QTime(7, 45, 10));
        variants("Empattendance", "SignOuttime Signouttime", QTime(17, 2, 3));
        variants("Empattendance", "Leave leave", text);
        variants("Empattendance", "Comments comments", text);
        variants("Tasks", "Projectname ProjectName projectname", text);
        variants("CompanyProjects", "Projectname ProjectName projectname", text);
        variants("Tasks", "Projecttasks projecttasks ProjectTasks", text);
        variants("Employees", "jobtitle Jobtitle JobTitle", text);
        variants("JobTitle", "jobtitle Jobtitle JobTitle", text);
        variants("Employees", "Permission permission", text);
        variants("Employees", "Status status", text);
        variants("Employees", "Depart depart", text);
        variants("UserTasks", "CompletedBy CompletedBY", text);
        variants("UserTasks", "UserTask Usertask", text);
        variants("CompanyProjects", "Deadline DeadLine", QDate(2025, 1, 31));
        variants("CompanyProjects", "ProjectType projectType", text);
    }

    // A value written under one spelling is read back under another: the names reach one table and one column.
    void spelledVariantsReachOneName()
    {
        QFETCH(QString, table);
        QFETCH(QString, column);
        QFETCH(QVariant, value);
        QSqlQuery write(m_cn);
        // The insert names the table and column exactly as spelled in the data row.
        QVERIFY2(write.prepare(QStringLiteral("insert into %1 (%2) values (?)").arg(table, column)),
                 qPrintable(write.lastError().text()));
        write.addBindValue(value);
        QVERIFY2(write.exec(), qPrintable(write.lastError().text()));
        // The read upper-cases the column and lowers the table, one more spelling, and filters on
        // the written value. Getting the value back proves that both spellings address one column.
        QCOMPARE(
            vrqScalar(QStringLiteral("select %1 from %2 where %1 = ?").arg(column.toUpper(), table.toLower()), {value}),
            value);
    }

    void lookUpsUseAnIndex_data()
    {
        QTest::addColumn<QString>("where");
        // '9999-12-12' is the stored form of kOpenDay, as valuesKeepTheirFormAcrossDrivers shows.
        QTest::newRow("open day") << "Empattendance where Emp_Id = 1 and SignOutdate = '9999-12-12'";
        QTest::newRow("signed-in count") << "Empattendance where SignOutdate = '9999-12-12'";
        QTest::newRow("day of a user") << "Empattendance where Emp_Id = 1 and Tapondate between '2024-01-01' and "
                                          "'2024-01-31'";
        QTest::newRow("running record") << "Tasks where Emp_Id = 1 and Status = 'Check In'";
        QTest::newRow("login") << "Employees where login_name = 'ann'";
        QTest::newRow("user") << "Employees where Emp_Id = 1";
        QTest::newRow("active users") << "Employees where Status = 'Active' order by Emp_Id";
        QTest::newRow("memberships") << "UserProject where Emp_Id = 1";
        QTest::newRow("members") << "UserProject where UserProject = 'Payroll'";
        QTest::newRow("task of a project") << "UserTasks where UserProject = 'Payroll' and UserTask = 'Design'";
        QTest::newRow("project") << "CompanyProjects where ProjectName = 'Payroll'";
    }

    // The look-ups every program runs all day do not read whole tables.
    void lookUpsUseAnIndex()
    {
        QFETCH(QString, where);
        QSqlQuery plan(f.db());
        // explain query plan yields one row per step, with the step's text in column 3. The steps
        // are joined with semicolons so a failure message prints the whole plan.
        QVERIFY(plan.exec(QStringLiteral("explain query plan select * from ") + where));
        QString steps;
        while (plan.next())
            steps += plan.value(3).toString() + QLatin1Char(';');
        // Passes when any step names an index; a plan made only of full-table scans fails.
        QVERIFY2(steps.contains(QLatin1String("USING INDEX")), qPrintable(steps));
    }

    void defaultsOfUnsetColumns()
    {
        // Each insert below gives a single column, so every other column takes its default.
        QVERIFY(f.exec(QStringLiteral("insert into Employees (Emp_Id) values (7)")));
        QSqlQuery write(m_cn);
        QVERIFY(write.exec(QStringLiteral("insert into Empattendance (Emp_Id) values (7)")));
        QVERIFY(write.exec(QStringLiteral("insert into Tasks (Emp_Id) values (7)")));
        QVERIFY(write.exec(QStringLiteral("insert into UserTasks (UserProject) values ('P')")));
        QVERIFY(write.exec(QStringLiteral("insert into CompanyProjects (ProjectName) values ('P')")));

        // RunStatus and SignStatus default to false, and the count shows that a bound false
        // matches the stored default.
        QCOMPARE(vrqScalar(QStringLiteral("select RunStatus from Employees where Emp_Id = 7")).toBool(), false);
        QCOMPARE(vrqScalar(QStringLiteral("select SignStatus from Employees where Emp_Id = 7")).toBool(), false);
        QCOMPARE(vrqScalar(QStringLiteral("select count(*) from Employees where RunStatus = ?"), {false}).toInt(), 1);
        QCOMPARE(vrqScalar(QStringLiteral("select DailyHours from Empattendance")).toInt(), 0);
        QCOMPARE(vrqScalar(QStringLiteral("select DailyMinutes from Empattendance")).toInt(), 0);
        // toInt() gives 0 for null as well, so this check is what proves DailyHours defaults to 0
        // rather than null.
        QVERIFY(!vrqScalar(QStringLiteral("select DailyHours from Empattendance")).isNull());
        QCOMPARE(vrqScalar(QStringLiteral("select Hours from Tasks")).toInt(), 0);
        QCOMPARE(vrqScalar(QStringLiteral("select Minutes from Tasks")).toInt(), 0);
        QVERIFY(!vrqScalar(QStringLiteral("select Minutes from Tasks")).isNull());
        // Unset until a deadline reset, a completion or a correction request writes them.
        QVERIFY(vrqScalar(QStringLiteral("select Corrections from Tasks")).isNull());
        QVERIFY(vrqScalar(QStringLiteral("select DelayTask from UserTasks")).isNull());
        QVERIFY(vrqScalar(QStringLiteral("select Delay from CompanyProjects")).isNull());
    }

    void textComparesWithoutCase_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("asked");
        // Each row stores one spelling and asks with another that differs only in letter case.
        QTest::newRow("login name") << "Employees"
                                    << "login_name"
                                    << "Ann Lee"
                                    << "ANN lee";
        QTest::newRow("permission") << "Employees"
                                    << "Permission"
                                    << "Administrator"
                                    << "administrator";
        QTest::newRow("status word") << "Tasks"
                                     << "Status"
                                     << "Check In"
                                     << "check in";
        QTest::newRow("project") << "CompanyProjects"
                                 << "ProjectName"
                                 << "Payroll"
                                 << "PAYROLL";
        QTest::newRow("task") << "UserTasks"
                              << "UserTask"
                              << "Design"
                              << "design";
        QTest::newRow("member project") << "UserProject"
                                        << "UserProject"
                                        << "Payroll"
                                        << "payroll";
        QTest::newRow("department") << "CompanyDepartments"
                                    << "DepartmentName"
                                    << "Sales"
                                    << "sALES";
        QTest::newRow("request status") << "AppendLeave"
                                        << "Status"
                                        << "Pending"
                                        << "PENDING";
    }

    void textComparesWithoutCase()
    {
        QFETCH(QString, table);
        QFETCH(QString, column);
        QFETCH(QString, stored);
        QFETCH(QString, asked);
        QVERIFY(f.exec(QStringLiteral("insert into %1 (%2) values (?)").arg(table, column), {stored}));
        // Equality ignores case, so the differently cased value finds the stored row.
        QCOMPARE(vrqScalar(QStringLiteral("select count(*) from %1 where %2 = ?").arg(table, column), {asked}).toInt(),
                 1);
        // With an 'x' appended, nothing is found: the match is case-blind equality, not a prefix
        // or pattern match.
        QCOMPARE(vrqScalar(QStringLiteral("select count(*) from %1 where %2 = ?").arg(table, column),
                           {asked + QLatin1Char('x')})
                     .toInt(),
                 0);
    }

    void secondAccountOrDepartmentRefused_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariant>("first");
        QTest::addColumn<QVariant>("second");
        // Emp_Id is refused as an exact duplicate; the login name and department are refused as
        // duplicates that differ only in case.
        QTest::newRow("Emp_Id") << "Employees"
                                << "Emp_Id" << QVariant(4) << QVariant(4);
        QTest::newRow("login name") << "Employees"
                                    << "login_name" << QVariant(QStringLiteral("Ann"))
                                    << QVariant(QStringLiteral("aNN"));
        QTest::newRow("department") << "CompanyDepartments"
                                    << "DepartmentName" << QVariant(QStringLiteral("Sales"))
                                    << QVariant(QStringLiteral("SALES"));
    }

    // Whoever writes, a second row with the same id, login name or department name is refused.
    void secondAccountOrDepartmentRefused()
    {
        QFETCH(QString, table);
        QFETCH(QString, column);
        QFETCH(QVariant, first);
        QFETCH(QVariant, second);
        const QString insert = QStringLiteral("insert into %1 (%2) values (?)").arg(table, column);
        QVERIFY(f.exec(insert, {first}));
        QSqlQuery write(m_cn);
        QVERIFY(write.prepare(insert));
        write.addBindValue(second);
        // The second insert must fail, and the count of 1 then shows that the first row survives
        // the refused one.
        QVERIFY(!write.exec());
        QCOMPARE(vrqScalar(QStringLiteral("select count(*) from %1").arg(table)).toInt(), 1);
    }

    // The stored password keeps its letter case: it is a hash, compared by the program.
    void passwordIsNotFoldedByTheDatabase()
    {
        QVERIFY(
            f.exec(QStringLiteral("insert into Employees (Emp_Id, pasword) values (1, ?)"), {QStringLiteral("AbC")}));
        // Asking with the lower-cased text finds 0 rows, so pasword is exempt from the case-blind
        // comparison the other text columns get.
        QCOMPARE(vrqScalar(QStringLiteral("select count(*) from Employees where pasword = ?"), {QStringLiteral("abc")})
                     .toInt(),
                 0);
    }

    // Dates, times of day and Yes/No read the same through `Vrq` and through the file, whoever wrote them; the
    // sentinel days are found by equality.
    void valuesKeepTheirFormAcrossDrivers()
    {
        const QDate day(2024, 3, 7);
        const QTime sixPm(18, 5, 9);
        QSqlQuery write(m_cn);
        QVERIFY(write.prepare(QStringLiteral("insert into Empattendance (Emp_Id, Tapontime, Tapondate, SignOuttime, "
                                             "SignOutdate) values (?, ?, ?, ?, ?)")));
        // This row is written with bound QTime and QDate values, including kOpenDay as
        // SignOutdate.
        for (const QVariant& v : QVariantList{1, QTime(8, 30), day, sixPm, kOpenDay})
            write.addBindValue(v);
        QVERIFY2(write.exec(), qPrintable(write.lastError().text()));
        // The second row is written through addDay, with kRequestDay as its SignOutdate.
        f.addDay(2, day, QTime(9, 15), kRequestDay, QTime(9, 15));
        QVERIFY(f.exec(QStringLiteral("insert into Employees (Emp_Id, RunStatus) values (?, ?)"), {3, true}));

        // As stored: 'YYYY-MM-DD', 'HH:MM:SS'.
        QCOMPARE(f.scalar(QStringLiteral("select Tapondate || ' ' || Tapontime || ' ' || SignOutdate from "
                                         "Empattendance where Emp_Id = 1"))
                     .toString(),
                 QStringLiteral("2024-03-07 08:30:00 9999-12-12"));
        // kRequestDay is stored as '9999-10-10'.
        QCOMPARE(f.scalar(QStringLiteral("select Tapondate || ' ' || Tapontime || ' ' || SignOutdate from "
                                         "Empattendance where Emp_Id = 2"))
                     .toString(),
                 QStringLiteral("2024-03-07 09:15:00 9999-10-10"));

        // Found again by the values the programs bind.
        QCOMPARE(
            vrqScalar(QStringLiteral("select Emp_Id from Empattendance where SignOutdate = ?"), {kOpenDay}).toInt(), 1);
        QCOMPARE(
            vrqScalar(QStringLiteral("select Emp_Id from Empattendance where SignOutdate = ?"), {kRequestDay}).toInt(),
            2);
        // A bound QDate and QTime match the row written by addDay, so both ways of writing store
        // the same text.
        QCOMPARE(vrqScalar(QStringLiteral("select count(*) from Empattendance where Tapondate = ? and Tapontime = ?"),
                           {day, QTime(9, 15)})
                     .toInt(),
                 1);
        // between works on the text because 'YYYY-MM-DD' sorts in date order. Both 2024-03-07 rows
        // fall inside March, giving 2.
        QCOMPARE(vrqScalar(QStringLiteral("select count(*) from Empattendance where Tapondate between ? and ?"),
                           {QDate(2024, 3, 1), QDate(2024, 3, 31)})
                     .toInt(),
                 2);
        // The bound true matches exactly the one row inserted with true.
        QCOMPARE(vrqScalar(QStringLiteral("select count(*) from Employees where RunStatus = ?"), {true}).toInt(), 1);

        // Read back with their types.
        QCOMPARE(vrqScalar(QStringLiteral("select SignOuttime from Empattendance where Emp_Id = 1")).toTime(), sixPm);
        QCOMPARE(vrqScalar(QStringLiteral("select Tapondate from Empattendance where Emp_Id = 2")).toDate(), day);
        // The sentinel date also reads back as a QDate equal to kOpenDay.
        QCOMPARE(vrqScalar(QStringLiteral("select SignOutdate from Empattendance where Emp_Id = 1")).toDate(),
                 kOpenDay);
    }

    // "Settings.mdb" as the build puts it beside the programs: one `server` row (its last login name changes with
    // use), one `Settings` row per role with every switch on.
    void settingsFileShipsWithItsRows()
    {
        // The file is opened from TREVO_BIN_DIR, the directory given to the build, where it lies
        // beside the programs.
        QSqlDatabase settings = openDatabaseFile(QStringLiteral(TREVO_BIN_DIR "/Settings.mdb"), false);
        QVERIFY(settings.isOpen());
        QSqlQuery query(settings);
        QVERIFY(query.exec(QStringLiteral("select count(*) from server")));
        QVERIFY(query.next());
        QCOMPARE(query.value(0).toInt(), 1);
        QVERIFY(query.exec(QStringLiteral(
            "select Users, Show, Statusbar, Application, Pending, ProjectTool, UserTool, ReportTool from Settings")));
        QStringList roles;
        while (query.next()) {
            roles << query.value(0).toString();
            // Columns 1 to 7 are the switches. Each must read true, and a failure message names
            // the column.
            for (int i = 1; i < 8; ++i)
                QVERIFY2(query.value(i).toBool(), qPrintable(query.record().fieldName(i)));
        }
        // Compared as a list, so there are exactly these two roles, in this order, with no others.
        QCOMPARE(roles, (QStringList{QStringLiteral("Administrator"), QStringLiteral("User")}));
        // The role is looked up without regard to case, as every text.
        QVERIFY(query.prepare(QStringLiteral("select count(*) from Settings where Users = ?")));
        // Lower-case "user" must find the "User" row.
        query.addBindValue(QStringLiteral("user"));
        QVERIFY(query.exec() && query.next());
        QCOMPARE(query.value(0).toInt(), 1);
        // The query is released before closeConnection, so no query still holds the connection
        // when it is closed.
        query = QSqlQuery();
        closeConnection(settings);
    }
};

QTEST_GUILESS_MAIN(SchemaTest)
#include "schema_test.moc"
