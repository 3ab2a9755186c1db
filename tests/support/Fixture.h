#pragma once

#include "core/Database.h"
#include "tests/support/FixedServerClock.h"
#include "core/Permission.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTime>
#include <QVariant>

#include <memory>
#include <optional>

// One fixture per test process: a folder with odbcinst.ini and odbc.ini (ODBCSYSINI), the shared database created
// from the schema and reached through the data source `Vrq`, and a program folder with "Settings.mdb".
// unixODBC reads ODBCSYSINI once per process, so the folder stays; reset() gives every test fresh files.
class Fixture
{
public:
    static Fixture& instance();

    // A fresh shared database and "Settings.mdb", the data source written for it; the clock at the present second.
    void reset();

    // The tests' server time (`f.clock.now = ...`): ShellUnderTest's windows and `DataAccess(1, &f.clock)` read it.
    FixedServerClock clock;

    QString folder() const { return m_dir.path(); }
    QString databasePath() const;  // ".../Attendance.mdb"
    QString programFolder() const; // holds "Settings.mdb" and the Help folder
    QString settingsPath() const;

    // A direct connection to the shared database for setting up and checking rows.
    QSqlDatabase db();
    QSqlDatabase settingsDb();

    // Runs one statement with bound values; fails the test on error (QVERIFY is for the caller: returns success).
    bool exec(const QString& sql, const QVariantList& values = {});
    QVariant scalar(const QString& sql, const QVariantList& values = {});
    QList<QVariantList> rows(const QString& sql, const QVariantList& values = {});
    // The same on any connection (e.g. a data-access object's `cn`, through `Vrq`).
    static QVariant scalar(QSqlDatabase db, const QString& sql, const QVariantList& values = {});
    static QList<QVariantList> rows(QSqlDatabase db, const QString& sql, const QVariantList& values = {});

    // Adds an active account with an Argon2id hash of `password`; returns its Emp_Id (the next free id).
    struct User
    {
        QString login;
        QString password = QStringLiteral("secret");
        QString permission = QStringLiteral("User");
        QString status = QStringLiteral("Active");
        bool runStatus = true;
        bool signStatus = true;
        QString first = QStringLiteral("Ann");
        QString last = QStringLiteral("Lee");
    };
    int addUser(const User& user);
    int addUser(const QString& login, const QString& password = QStringLiteral("secret"));
    // The same, with the person's name and permission.
    int addPerson(const QString& login, const QString& first, const QString& last,
                  const QString& permission = QStringLiteral("User"));
    // The acting administrator of an administrator's write: an active "Administrator" account "head", added with the
    // next free id the first time a test asks for it (so the test's own users keep their ids).
    trevo::Actor administrator();

    // Adds an attendance row; returns its RecordId. An open day has signOutDate kOpenDay and signOutTime equal to
    // tapon.
    int addDay(int empId, const QDate& taponDate, const QTime& taponTime, const QDate& signOutDate,
               const QTime& signOutTime, const QString& shortLeave = QStringLiteral(" "),
               const QString& leave = QStringLiteral(" "), const QString& comments = QStringLiteral(" "),
               const QString& approvedBy = QStringLiteral(" "));

    // Projects and their tasks, members and project-time records. A department run as a project has the type
    // "Department". A running record has the status "Check In" and its end time equal to its start.
    void addProject(const QString& name, const QString& type = QStringLiteral("Project"), const QDate& deadline = {},
                    const QString& status = QStringLiteral("In progress"));
    void addMember(int empId, const QString& project, const QString& status = QStringLiteral("In progress"));
    void addTask(const QString& project, const QString& task, const QString& status = QStringLiteral("In progress"),
                 const QString& assignTo = QStringLiteral("Ann Lee"), const QString& owner = QStringLiteral("Ann Lee"));
    int addRecord(int empId, const QString& project, const QString& task, const QDate& startDate,
                  const QTime& startTime, const QTime& endTime, const QString& status = QStringLiteral("Check Out"),
                  int hours = 0, int minutes = 0, const QString& corrections = QStringLiteral(" "));

    // The user's attendance rows in the order of their days and sign-ins, each as
    // "Tapondate Tapontime SignOutdate SignOuttime DailyHours:DailyMinutes".
    QStringList dayTexts(int empId);

    // The columns of the row with that RecordId as texts joined by "|"; "(none)" when there is no such row.
    QString rowText(const QString& table, const QString& columns, int recordId);

    // The data source: removed, or written again for the fixture's database.
    void removeDataSource();
    void writeDataSource(const QString& path = QString());
    // How long the programs wait for another program's lock on the database (the data source's Timeout), until
    // the next reset.
    void setLockWait(int milliseconds);
    void removeSettings();
    // Replaces the file by bytes that are no database (the shared database or "Settings.mdb"), or by nothing
    // (`empty`); returns them, so that a test can show that nothing was written into it.
    QByteArray spoil(const QString& path, bool empty = false);
    static QByteArray fileBytes(const QString& path);
    // The ways a file breaks in the table tests of the three client programs.
    enum class Breakage {
        Missing, // removed ("Settings.mdb" only)
        Spoiled, // bytes that are no database
        Emptied, // a file of no bytes, which opens as a database without tables
    };
    // A broken file: "Settings.mdb" (`settings`) or the shared database.
    struct BrokenFile
    {
        QString path;
        QByteArray bytes;     // what it holds now (nothing may be written into it)
        QString cause;        // the line the programs name it with
        QString settingsText; // what a program says at its start about a broken "Settings.mdb"
    };
    BrokenFile breakFile(bool settings, Breakage how);
    // The line the programs name a server clock with that the tests' clock does not give (`clock.now` empty).
    QString clockUnread() const;
    // How long a connection through the data source waits for another's lock before it gives up.
    void setDataSourceTimeout(int ms);

private:
    Fixture();
    ~Fixture();
    QTemporaryDir m_dir;
    std::optional<trevo::Actor> m_administrator;
    // Every statement the programs' code runs in this test process, kept for the plan check (statement_plans).
    std::unique_ptr<trevo::StatementLog> m_statements;
    QString m_statementFile;
};

Q_DECLARE_METATYPE(Fixture::Breakage)
