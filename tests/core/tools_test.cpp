// trevo-initdb creates a database the programs open through `Vrq`; trevo-dsn writes that data source.
#include "core/DataAccess.h"
#include "core/Database.h"
#include "core/platform/OdbcIni.h"
#include "core/platform/PasswordHash.h"
#include "tests/support/Fixture.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

using namespace trevo;

namespace {

// The result of one tool run; exitCode stays -1 when the tool did not start, did not finish in
// time or crashed.
struct Run
{
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs a built tool from TREVO_BIN_DIR with the given environment, feeds input to its standard
// input, and collects both output streams as text in the local encoding.
Run runTool(const QString& tool, const QStringList& args, const QByteArray& input = QByteArray(),
            const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(TREVO_BIN_DIR "/") + tool, args);
    // A tool that cannot start gives the default Run, with exit code -1.
    if (!process.waitForStarted())
        return {};
    process.write(input);
    // Closing the write channel gives the tool end of input, so a tool that reads the password
    // from standard input does not wait for more.
    process.closeWriteChannel();
    // Waits at most 60000 ms; a tool still running by then also gives the default Run.
    if (!process.waitForFinished(60000))
        return {};
    // A crash reports -1 rather than whatever exit code QProcess holds for it.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromLocal8Bit(process.readAllStandardOutput()),
            QString::fromLocal8Bit(process.readAllStandardError())};
}

// The generation moment of the sample data, so that they do not depend on the clock.
const QString kSeedMoment = QStringLiteral("2026-12-10T14:30:00");

// The whole contents of a file, or an empty array when it cannot be opened; used to compare the
// database byte for byte.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Writes text into the fixture's folder under name, replacing any earlier file of that name, and
// returns the path, which comes back even if the write failed.
QString writeFile(const QString& name, const QByteArray& text)
{
    const QString path = QDir(Fixture::instance().folder()).filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(text);
    return path;
}

} // namespace

class ToolsTest : public QObject
{
    Q_OBJECT

private:
    // Path of the database each test has trevo-initdb create, in a subfolder of the fixture's
    // folder.
    QString m_newDatabase;

private slots:
    void init()
    {
        Fixture::instance().reset();
        m_newDatabase = QDir(Fixture::instance().folder()).filePath(QStringLiteral("new/Attendance.mdb"));
        QDir().mkpath(QFileInfo(m_newDatabase).path());
        // Removes any file an earlier test left, since trevo-initdb refuses to overwrite one (see
        // refusesToOverwrite) and refusesBadInput checks that none appears.
        QFile::remove(m_newDatabase);
    }

    void createsADatabaseTheProgramsOpen()
    {
        const QString password = QStringLiteral("Correct Horse 1");
        // The file ends in a newline, yet the plain password must verify later, so the tool drops
        // that line end.
        const QString passwordFile = writeFile(QStringLiteral("pw"), password.toUtf8() + "\n");
        const Run run =
            runTool(QStringLiteral("trevo-initdb"),
                    {QStringLiteral("--login"), QStringLiteral("boss"), QStringLiteral("--company"),
                     QStringLiteral("Varnel Test Co"), QStringLiteral("--password-file"), passwordFile, m_newDatabase});
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        // The password given must not be echoed on either stream.
        QVERIFY(!run.out.contains(password) && !run.err.contains(password));

        // Points the data source at the new file, so DataAccess reaches it the way the programs
        // do.
        Fixture::instance().writeDataSource(m_newDatabase);
        DataAccess access;
        QVERIFY(access.Class_Initialize());
        QCOMPARE(Fixture::rows(access.connection(), QStringLiteral("select CompanyName from Company")),
                 QList<QVariantList>{{QStringLiteral("Varnel Test Co")}});
        const QList<QVariantList> admins = Fixture::rows(
            access.connection(),
            QStringLiteral("select Emp_Id, login_name, Permission, Status, RunStatus, SignStatus, pasword "
                           "from Employees"));
        QCOMPARE(admins.size(), 1);
        const QVariantList& admin = admins.first();
        // The administrator gets Emp_Id 1, the login given by --login and the Administrator
        // permission.
        QCOMPARE(admin.at(0).toInt(), 1);
        QCOMPARE(admin.at(1).toString(), QStringLiteral("boss"));
        QCOMPARE(admin.at(2).toString(), QStringLiteral("Administrator"));
        QCOMPARE(admin.at(3).toString(), QStringLiteral("Active"));
        QCOMPARE(admin.at(4).toBool(), false); // the server console opens the gate
        // The administrator starts signed out as well.
        QCOMPARE(admin.at(5).toBool(), false);
        const QString hash = admin.at(6).toString();
        // The stored password is an argon2id hash in its encoded form; because the lower-cased
        // password fails, case counts.
        QVERIFY(hash.startsWith(QLatin1String("$argon2id$")));
        QVERIFY(verifyPassword(password, hash));
        QVERIFY(!verifyPassword(password.toLower(), hash));

        // Every table of the schema, and the password nowhere in clear.
        QSqlDatabase file = openDatabaseFile(m_newDatabase, false);
        // sqlite_master lists the file's tables, and the count must match the whole schema.
        QCOMPARE(Fixture::rows(file, QStringLiteral("select count(*) from sqlite_master where type = 'table'")),
                 QList<QVariantList>{{15}});
        closeConnection(file);
        QFile raw(m_newDatabase);
        QVERIFY(raw.open(QIODevice::ReadOnly));
        // The clear password must not occur anywhere in the file's bytes, not only in the
        // Employees table.
        QVERIFY(!raw.readAll().contains(password.toUtf8()));
    }

    // Without --password-file the password is read from standard input (the terminal).
    void readsThePasswordFromStandardInput()
    {
        // No --login is given, so the administrator gets the default login admin, and the line end
        // read from standard input is not part of the password.
        const Run run = runTool(QStringLiteral("trevo-initdb"), {m_newDatabase}, "from stdin\n");
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        QSqlDatabase file = openDatabaseFile(m_newDatabase, false);
        const QList<QVariantList> rows =
            Fixture::rows(file, QStringLiteral("select login_name, pasword from Employees"));
        closeConnection(file);
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first().at(0).toString(), QStringLiteral("admin"));
        QVERIFY(verifyPassword(QStringLiteral("from stdin"), rows.first().at(1).toString()));
    }

    void refusesToOverwrite()
    {
        // Puts a file with known contents at the target path.
        QFile existing(m_newDatabase);
        QVERIFY(existing.open(QIODevice::WriteOnly));
        existing.write("precious");
        existing.close();
        const Run run =
            runTool(QStringLiteral("trevo-initdb"),
                    {QStringLiteral("--password-file"), writeFile(QStringLiteral("pw"), "pw\n"), m_newDatabase});
        // The tool must fail, say why, and leave the bytes untouched.
        QVERIFY(run.exitCode != 0);
        QVERIFY(run.err.contains(QLatin1String("not overwritten")));
        QVERIFY(existing.open(QIODevice::ReadOnly));
        QCOMPARE(existing.readAll(), QByteArray("precious"));
    }

    // Bad input leaves no file behind and says which rule it breaks: names and passwords as the windows take them.
    void refusesBadInput_data()
    {
        // args are extra options, passwordText is the password file's contents, and says is a part
        // of the error message.
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QByteArray>("passwordText");
        QTest::addColumn<QString>("says");
        const QByteArray pw("pw\n");
        // A password on the command line is refused; the message need only mention the password.
        QTest::newRow("password on the command line") << QStringList{"--password", "pw"} << pw << "password";
        QTest::newRow("empty password") << QStringList{} << QByteArray("\n") << "the password must not be empty";
        // Twenty-one characters, one over the limit, with the blank counted as a character.
        QTest::newRow("password of 21 characters")
            << QStringList{} << QByteArray("abcdefghij klmnopqrst\n") << "the password must have at most 20 characters";
        QTest::newRow("login with an apostrophe")
            << QStringList{"--login", "o'neil"} << pw << "the login name may hold letters (A to Z), digits and blanks";
        QTest::newRow("login of 21 letters")
            << QStringList{"--login", "abcdefghijklmnopqrstu"} << pw << "the login name must have 1 to 20 characters";
        // A login of a single blank counts as empty.
        QTest::newRow("empty login") << QStringList{"--login", " "} << pw << "the login name must have 1 to 20";
        QTest::newRow("company with a slash")
            << QStringList{"--company", "Bad/Name"} << pw
            << "the company name may hold letters (A to Z), digits and blanks only, not \"/\"";
        // Digits are allowed inside a company name (see takesWhatTheWindowsTake) but not at its
        // start.
        QTest::newRow("company starting with a digit")
            << QStringList{"--company", "3M Office"} << pw << "the company name must not start with a digit or a blank";
        QTest::newRow("company starting with a blank")
            << QStringList{"--company", " Varnel"} << pw << "the company name must not start with a digit or a blank";
        // Twenty-five characters, one over the limit of 24.
        QTest::newRow("company of 25 characters") << QStringList{"--company", "Varnel Trevo Example Ltdx"} << pw
                                                  << "the company name must have at most 24 characters";
        // DEMO stands for a demo-user file whose second line names a user with no password; the
        // error names that line.
        QTest::newRow("demo user without a password")
            << QStringList{"--demo-users", "DEMO"} << pw << "line 2: the password must not be empty";
        QTest::newRow("demo user with a password of 21 characters")
            << QStringList{"--demo-users", "DEMOLONG"} << pw << "line 1: the password must have at most 20 characters";
        // ADMIN differs from the default administrator login admin only in case, and is still
        // taken.
        QTest::newRow("demo user named as the administrator")
            << QStringList{"--demo-users", "DEMOADMIN"} << pw << "the login name ADMIN is taken";
        // The receptionist list names users by login; carl is not in the demo file.
        QTest::newRow("receptionist who is no demo user")
            << QStringList{"--demo-users", "DEMOGOOD", "--receptionists", "ann,carl"} << pw
            << "the receptionist carl is not one of the demo users";
        // The row brings its own --password-file, so refusesBadInput adds none and the empty
        // passwordText goes unused.
        QTest::newRow("missing password file")
            << QStringList{"--password-file", "/nonexistent/pw"} << QByteArray() << "cannot read /nonexistent/pw";
    }

    void refusesBadInput()
    {
        QFETCH(QStringList, args);
        QFETCH(QByteArray, passwordText);
        QFETCH(QString, says);
        // Every row gets the same demo files, and the placeholders in its args are swapped for
        // their paths.
        const QString demo = writeFile(QStringLiteral("demo-bad"), "ann:one\nbob\n");
        const QString demoLong = writeFile(QStringLiteral("demo-long"), "ann:abcdefghijklmnopqrstu\n");
        const QString demoAdmin = writeFile(QStringLiteral("demo-admin"), "ann:one\nADMIN:two\n");
        const QString demoGood = writeFile(QStringLiteral("demo-good"), "ann:one\nbob:two\n");
        // The longer placeholders go first because DEMO is a prefix of each: replacing DEMO first
        // would turn DEMOGOOD into the bad file's path followed by GOOD.
        args.replaceInStrings(QStringLiteral("DEMOADMIN"), demoAdmin)
            .replaceInStrings(QStringLiteral("DEMOGOOD"), demoGood)
            .replaceInStrings(QStringLiteral("DEMOLONG"), demoLong)
            .replaceInStrings(QStringLiteral("DEMO"), demo);
        // The password file goes in unless the row names one of its own.
        if (!args.contains(QStringLiteral("--password-file")))
            args << QStringLiteral("--password-file") << writeFile(QStringLiteral("pw"), passwordText);
        // The database path is the last, positional argument.
        const Run run = runTool(QStringLiteral("trevo-initdb"), args << m_newDatabase);
        QVERIFY(run.exitCode != 0);
        QVERIFY2(run.err.contains(says), qPrintable(run.err));
        // A refused run must not leave a partial database behind.
        QVERIFY(!QFileInfo::exists(m_newDatabase));
    }

    // The longest password and company name the windows take, and a name with a digit after its first letter.
    void takesWhatTheWindowsTake()
    {
        // Twenty characters, punctuation and both quote marks included, so the tool must keep all
        // of them.
        const QString password = QStringLiteral("Twenty chars, any!'\"");
        QCOMPARE(password.size(), 20);
        // The company name has a digit after its first word, which is allowed since only a leading
        // digit is refused.
        const Run run = runTool(QStringLiteral("trevo-initdb"),
                                {QStringLiteral("--company"), QStringLiteral("Varnel 2 Example Ltd Co"),
                                 QStringLiteral("--password-file"),
                                 writeFile(QStringLiteral("pw"), password.toUtf8() + "\n"), m_newDatabase});
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        QSqlDatabase file = openDatabaseFile(m_newDatabase, false);
        const QString hash = Fixture::scalar(file, QStringLiteral("select pasword from Employees")).toString();
        const QString name = Fixture::scalar(file, QStringLiteral("select CompanyName from Company")).toString();
        closeConnection(file);
        QVERIFY(verifyPassword(password, hash));
        QCOMPARE(name, QStringLiteral("Varnel 2 Example Ltd Co"));
    }

    void addsDemoUsers()
    {
        // The demo file has a comment line and a blank line, which the tool skips; passwords may
        // hold blanks and hyphens.
        const QString demo = writeFile(QStringLiteral("demo"), "# demo accounts\nann:ann pass\n\nbob:Bob-2\n");
        // Bob in the receptionist list matches the login bob, so the names are compared without
        // regard to case.
        const Run run = runTool(QStringLiteral("trevo-initdb"),
                                {QStringLiteral("--password-file"), writeFile(QStringLiteral("pw"), "admin pw\n"),
                                 QStringLiteral("--demo-users"), demo, QStringLiteral("--receptionists"),
                                 QStringLiteral("Bob"), m_newDatabase});
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        QSqlDatabase file = openDatabaseFile(m_newDatabase, false);
        const QList<QVariantList> users = Fixture::rows(
            file, QStringLiteral("select Emp_Id, login_name, first_name, Permission, Status, Depart, pasword from "
                                 "Employees order by Emp_Id"));
        const QList<QVariantList> departments =
            Fixture::rows(file, QStringLiteral("select DepartmentName from CompanyDepartments"));
        closeConnection(file);
        // The administrator plus the two demo users, numbered after it.
        QCOMPARE(users.size(), 3);
        // mid(0, 6) leaves out the hash; the first name is the login with its first letter raised,
        // and the department is Demo.
        QCOMPARE(users.at(1).mid(0, 6),
                 (QVariantList{2, QStringLiteral("ann"), QStringLiteral("Ann"), QStringLiteral("User"),
                               QStringLiteral("Active"), QStringLiteral("Demo")}));
        QCOMPARE(users.at(2).at(1).toString(), QStringLiteral("bob"));
        QCOMPARE(users.at(2).at(3).toString(), QStringLiteral("Receptionist"));
        QVERIFY(verifyPassword(QStringLiteral("ann pass"), users.at(1).at(6).toString()));
        QVERIFY(verifyPassword(QStringLiteral("Bob-2"), users.at(2).at(6).toString()));
        QVERIFY(verifyPassword(QStringLiteral("admin pw"), users.at(0).at(6).toString()));
        // Only one department is made for all the demo users.
        QCOMPARE(departments, QList<QVariantList>{{QStringLiteral("Demo")}});
    }

    // trevo-seed adds accounts that log in, projects with tasks and members, and days and records whose stored
    // durations agree with their times; new accounts need a password. The data keep what the programs keep (its
    // own check says so), and a second run adds nothing.
    void seedsSampleData()
    {
        const QString pw = writeFile(QStringLiteral("pw"), "admin pw\n");
        // The sample data go into a database fresh from trevo-initdb.
        QCOMPARE(
            runTool(QStringLiteral("trevo-initdb"), {QStringLiteral("--password-file"), pw, m_newDatabase}).exitCode,
            0);
        // --at fixes the present moment at kSeedMoment.
        const QStringList plan{
            QStringLiteral("--employees"), QStringLiteral("3"), QStringLiteral("--projects"), QStringLiteral("3"),
            QStringLiteral("--tasks"),     QStringLiteral("5"), QStringLiteral("--days"),     QStringLiteral("10"),
            QStringLiteral("--at"),        kSeedMoment};
        // Without --password-file the seed run fails, since the new accounts need a password.
        QVERIFY(runTool(QStringLiteral("trevo-seed"), plan + QStringList{m_newDatabase}).exitCode != 0);
        const Run run =
            runTool(QStringLiteral("trevo-seed"), plan + QStringList{QStringLiteral("--password-file"),
                                                                     writeFile(QStringLiteral("users"), "user pw\n"),
                                                                     QStringLiteral("--fast-hashes"), m_newDatabase});
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));

        QSqlDatabase file = openDatabaseFile(m_newDatabase, false);
        // The administrator is Emp_Id 1, so the three new accounts get 2 to 4, the last of them
        // user003.
        QCOMPARE(Fixture::rows(file, QStringLiteral("select login_name, Permission from Employees where Emp_Id = 4")),
                 (QList<QVariantList>{{QStringLiteral("user003"), QStringLiteral("User")}}));
        QVERIFY(verifyPassword(
            QStringLiteral("user pw"),
            Fixture::scalar(file, QStringLiteral("select pasword from Employees where Emp_Id = 2")).toString()));
        // Of the three projects, one is a department and two are projects.
        QCOMPARE(Fixture::rows(file, QStringLiteral("select ProjectType, count(*) from CompanyProjects "
                                                    "group by ProjectType order by ProjectType")),
                 (QList<QVariantList>{{QStringLiteral("Department"), 1}, {QStringLiteral("Project"), 2}}));
        // Five tasks for each of the three projects makes 15.
        QCOMPARE(Fixture::scalar(file, QStringLiteral("select count(*) from UserTasks")).toInt(), 15);
        // Durations as the programs compute them; records only on the user's own projects; one record running.
        QCOMPARE(
            Fixture::scalar(file, QStringLiteral("select count(*) from Empattendance where SignOutdate = Tapondate and "
                                                 "DailyHours * 60 + DailyMinutes <> (strftime('%s', SignOuttime) - "
                                                 "strftime('%s', Tapontime)) / 60"))
                .toInt(),
            0);
        // Enough closed days exist for the duration check above to mean something.
        QVERIFY(Fixture::scalar(file, QStringLiteral("select count(*) from Empattendance where SignOutdate = "
                                                     "Tapondate"))
                    .toInt() > 10);
        // Finished project-time records keep hours and minutes equal to their time span.
        QCOMPARE(Fixture::scalar(file, QStringLiteral("select count(*) from Tasks t where Status = 'Check Out' and "
                                                      "Hours * 60 + Minutes <> (strftime('%s', EndTime) - "
                                                      "strftime('%s', StartTime)) / 60"))
                     .toInt(),
                 0);
        // No record names a project its user is not a member of.
        QCOMPARE(Fixture::scalar(file, QStringLiteral("select count(*) from Tasks t where not exists (select 1 from "
                                                      "UserProject p where p.Emp_Id = t.Emp_Id and "
                                                      "p.UserProject = t.Projectname)"))
                     .toInt(),
                 0);
        QCOMPARE(Fixture::scalar(file, QStringLiteral("select count(*) from Tasks where Status = 'Check In'")).toInt(),
                 1);
        // Short leaves as the request windows write them, decided; the reports count their hours.
        QCOMPARE(Fixture::rows(file, QStringLiteral("select distinct ShortLeave, Comments from Empattendance where "
                                                    "ShortLeave <> ' '")),
                 (QList<QVariantList>{{QStringLiteral(" 1 hr"), QStringLiteral("Approved")}}));
        // Today's records lie before the generation moment; the running one began half an hour before it. Each
        // account with records today has its day open, signed in before them.
        QCOMPARE(Fixture::rows(file, QStringLiteral("select StartDate, StartTime from Tasks where Status = "
                                                    "'Check In'")),
                 (QList<QVariantList>{{QStringLiteral("2026-12-10"), QStringLiteral("14:00:00")}}));
        // All four accounts, the administrator included, have an open day today whose sign-in
        // precedes their first record.
        QCOMPARE(Fixture::rows(file, QStringLiteral("select a.Emp_Id from Empattendance a where a.Tapondate = "
                                                    "'2026-12-10' and a.SignOutdate = '9999-12-12' and a.Tapontime < "
                                                    "(select min(StartTime) from Tasks t where t.Emp_Id = a.Emp_Id "
                                                    "and t.StartDate = a.Tapondate) order by a.Emp_Id")),
                 (QList<QVariantList>{{1}, {2}, {3}, {4}}));
        closeConnection(file);

        // --check reads the data and reports with exit code 0 and a single line when nothing
        // contradicts the rules.
        const Run checked = runTool(QStringLiteral("trevo-seed"),
                                    {QStringLiteral("--check"), QStringLiteral("--at"), kSeedMoment, m_newDatabase});
        QCOMPARE(checked.exitCode, 0);
        QCOMPARE(checked.out.trimmed(), QStringLiteral("The data are consistent."));
        // Snapshot of the file before the second run, which must be refused.
        const QByteArray before = fileBytes(m_newDatabase);
        const Run again =
            runTool(QStringLiteral("trevo-seed"), plan + QStringList{QStringLiteral("--password-file"),
                                                                     writeFile(QStringLiteral("users"), "user pw\n"),
                                                                     QStringLiteral("--fast-hashes"), m_newDatabase});
        // The second seed run is refused because the database already holds data, and the file
        // stays byte for byte the same.
        QVERIFY(again.exitCode != 0);
        QVERIFY2(again.err.contains(QStringLiteral("holds projects, attendance days or project-time records")),
                 qPrintable(again.err));
        QCOMPARE(fileBytes(m_newDatabase), before);
    }

    // The check names what contradicts the programs' rules, and nothing else.
    void seedCheckFindsContradictions_data()
    {
        // change is an SQL statement run on freshly seeded data; found is the exact report --check
        // must print, one line per kind of contradiction.
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("found");
        QTest::newRow("a leave mark without its request")
            << "update Empattendance set Leave = 'Sick' where RecordId = (select min(RecordId) from Empattendance "
               "where SignOutdate <> '9999-10-10')"
            << "1 leave marks with no leave request behind them";
        // The latest finished record gets an end time later than the time of kSeedMoment.
        QTest::newRow("a record after the present moment")
            << "update Tasks set EndTime = '15:00:00' where RecordId = (select max(RecordId) from Tasks where Status "
               "= 'Check Out')"
            << "1 project-time records begun or ended after the present moment";
        // Copies the first project's name and status into a new row, so one name is in progress
        // twice.
        QTest::newRow("a project name in progress twice")
            << "insert into CompanyProjects (ProjectName, Status) select ProjectName, Status from CompanyProjects "
               "where RecordId = 1"
            << "1 project names in progress twice";
        // Project time outside its day: the first account has a closed record today, the second a running one.
        QTest::newRow("records on a day without attendance")
            << "delete from Empattendance where Emp_Id = 1 and SignOutdate = '9999-12-12'"
            << "1 project-time records outside their user's attendance day";
        // A start at one minute past midnight lies before the sign-in of its day.
        QTest::newRow("a record begun before the sign-in")
            << "update Tasks set StartTime = '00:01:00' where RecordId = (select min(RecordId) from Tasks)"
            << "1 project-time records outside their user's attendance day";
        QTest::newRow("a record ended after the sign-out")
            << "update Tasks set EndTime = '23:58:00' where RecordId = (select min(RecordId) from Tasks)"
            << "1 project-time records outside their user's attendance day";
        // Closing the second account's open day leaves its running record without one.
        QTest::newRow("a running record after its day was closed")
            << "update Empattendance set SignOutdate = Tapondate, SignOuttime = '14:20:00' where Emp_Id = 2 and "
               "SignOutdate = '9999-12-12'"
            << "1 running project-time records without an open attendance day begun before them";
        // Moving the sign-in to after the running record's start breaks two rules, reported in
        // this order.
        QTest::newRow("a running record begun before its day")
            << "update Empattendance set Tapontime = '14:10:00', SignOuttime = '14:10:00' where Emp_Id = 2 and "
               "SignOutdate = '9999-12-12'"
            << "1 project-time records outside their user's attendance day\n"
               "1 running project-time records without an open attendance day begun before them";
    }
    void seedCheckFindsContradictions()
    {
        QFETCH(QString, change);
        QFETCH(QString, found);
        const QString pw = writeFile(QStringLiteral("pw"), "admin pw\n");
        QCOMPARE(
            runTool(QStringLiteral("trevo-initdb"), {QStringLiteral("--password-file"), pw, m_newDatabase}).exitCode,
            0);
        // One employee and ten days; the administrator's password file serves for the new account
        // too.
        QCOMPARE(runTool(QStringLiteral("trevo-seed"),
                         {QStringLiteral("--employees"), QStringLiteral("1"), QStringLiteral("--password-file"), pw,
                          QStringLiteral("--fast-hashes"), QStringLiteral("--days"), QStringLiteral("10"),
                          QStringLiteral("--at"), kSeedMoment, m_newDatabase})
                     .exitCode,
                 0);
        QSqlDatabase file = openDatabaseFile(m_newDatabase, false);
        // The change goes straight into the file, past the programs' rules.
        QVERIFY(QSqlQuery(file).exec(change));
        closeConnection(file);
        const Run checked = runTool(QStringLiteral("trevo-seed"),
                                    {QStringLiteral("--check"), QStringLiteral("--at"), kSeedMoment, m_newDatabase});
        // Contradictions give exit code 1, and the report must match line for line.
        QCOMPARE(checked.exitCode, 1);
        QCOMPARE(checked.out.trimmed(), found);
    }

    // trevo-dsn writes the entry through the same writer as the data-source windows, with the full path.
    void dsnToolWritesTheDataSource()
    {
        QFile database(m_newDatabase);
        // A copy of the fixture's database serves as the target.
        QVERIFY(QFile::copy(Fixture::instance().databasePath(), m_newDatabase));
        // The tool is given a path relative to its working directory and must store the absolute
        // one.
        const QString relative = QDir(Fixture::instance().folder()).relativeFilePath(m_newDatabase);
        QProcess process;
        process.setWorkingDirectory(Fixture::instance().folder());
        process.start(QStringLiteral(TREVO_BIN_DIR "/trevo-dsn"), {relative});
        QVERIFY(process.waitForFinished());
        QCOMPARE(process.exitCode(), 0);
        QCOMPARE(dataSourcePath(), m_newDatabase);
        // The entry names the SQLite3 driver under the data-source key.
        QCOMPARE(ReadRegistryValue(HKEY_LOCAL_MACHINE, QString::fromLatin1(kDataSourceKey), QStringLiteral("Driver"))
                     .toString(),
                 QStringLiteral("SQLite3"));
        DataAccess access;
        // DataAccess opens the database through the entry just written.
        QVERIFY(access.Class_Initialize());

        // A path to no file is refused and leaves the entry written before unchanged.
        const Run missing = runTool(QStringLiteral("trevo-dsn"), {QStringLiteral("/nonexistent/Attendance.mdb")});
        QVERIFY(missing.exitCode != 0);
        QCOMPARE(dataSourcePath(), m_newDatabase);
    }

    // Without root: a folder of one's own that holds only odbcinst.ini gets its odbc.ini from trevo-dsn; a folder
    // that is not there is named.
    void dsnToolWritesIntoAFolderOfOnesOwn()
    {
        QVERIFY(QFile::copy(Fixture::instance().databasePath(), m_newDatabase));
        const QString folder = QDir(Fixture::instance().folder()).filePath(QStringLiteral("own-odbc"));
        // Clears what an earlier run left, so the odbc.ini read below is the one this run wrote.
        QDir(folder).removeRecursively();
        QVERIFY(QDir().mkpath(folder));
        QFile odbcinst(QDir(folder).filePath(QStringLiteral("odbcinst.ini")));
        QVERIFY(odbcinst.open(QIODevice::WriteOnly));
        // Holds only the driver section, pointing at the SQLite driver library; there is no
        // odbc.ini yet.
        odbcinst.write("[SQLite3]\nDescription=SQLite3 ODBC Driver\nDriver=" + sqliteDriverLibrary().toLocal8Bit() +
                       "\n");
        odbcinst.close();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // ODBCSYSINI points the tool's ODBC configuration at the folder; only the child's
        // environment changes.
        environment.insert(QStringLiteral("ODBCSYSINI"), folder);

        const Run run = runTool(QStringLiteral("trevo-dsn"), {m_newDatabase}, {}, environment);
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        const QString odbcIni = QString::fromLocal8Bit(fileBytes(QDir(folder).filePath(QStringLiteral("odbc.ini"))));
        // The written file must hold the Vrq section, the database path as DBQ and a Driver entry.
        QVERIFY2(odbcIni.contains(QLatin1String("[Vrq]")) &&
                     odbcIni.contains(QStringLiteral("DBQ") + QStringLiteral("=") + m_newDatabase) &&
                     odbcIni.contains(QLatin1String("Driver")),
                 qPrintable(odbcIni));

        environment.insert(QStringLiteral("ODBCSYSINI"), QStringLiteral("/nonexistent/odbc"));
        const Run nowhere = runTool(QStringLiteral("trevo-dsn"), {m_newDatabase}, {}, environment);
        QVERIFY(nowhere.exitCode != 0);
        QVERIFY2(nowhere.err.contains(QLatin1String("the folder /nonexistent/odbc does not exist")),
                 qPrintable(nowhere.err));
    }
};

// Runs the tests without creating a GUI application.
QTEST_GUILESS_MAIN(ToolsTest)
#include "tools_test.moc"
