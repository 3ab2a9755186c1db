/*
 * Sets up and serves the test world in a temporary folder: a fresh shared database and settings
 * file built from the schema scripts, an ODBC driver and the Vrq data source registered there, and
 * runtime, tmp and program folders that the programs a test starts inherit. One Fixture, made on
 * first use through instance(), holds that folder, the fixed server clock, its two named QSQLITE
 * connections and the log of statements run while it lives. The add and query helpers all go
 * through db() and prepareAndRun, so values are bound the way the programs store them. reset()
 * rebuilds both files between tests, and breakFile and spoil damage them on purpose.
 */
#include "tests/support/Fixture.h"

#include "core/Database.h"
#include "core/DatabaseFailure.h"
#include "core/platform/OdbcIni.h"
#include "core/platform/PasswordHash.h"
#include "core/platform/ProgramFolder.h"
#include "tools/BenchPlans.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

#include <odbcinst.h>

namespace {
// Truncates any earlier content; a file that cannot be opened ends the test run, since nothing
// after it could work.
void writeFile(const QString& path, const QByteArray& text)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write %s", qPrintable(path));
    file.write(text);
}
} // namespace

Fixture& Fixture::instance()
{
    // A function-local static: built on the first call and destroyed at program exit, which is
    // when the destructor writes the statement file.
    static Fixture fixture;
    return fixture;
}

Fixture::Fixture()
{
    if (!m_dir.isValid())
        qFatal("no temporary folder");
    // The driver the machine has installed, registered in the fixture's own odbcinst.ini.
    const QByteArray driver = trevo::sqliteDriverLibrary().toLocal8Bit();
    // An empty library path means no driver was found, and the data source could not be
    // registered.
    if (driver.isEmpty())
        qFatal("the SQLite3 ODBC driver (package libsqliteodbc) is not installed");
    writeFile(m_dir.filePath(QStringLiteral("odbcinst.ini")),
              "[SQLite3]\nDescription=SQLite3 ODBC Driver\nDriver=" + driver + "\nSetup=" + driver + "\n");
    // The empty odbc.ini gives writeDataSource and removeDataSource a file of the fixture's own to
    // change, never the machine's.
    writeFile(m_dir.filePath(QStringLiteral("odbc.ini")), QByteArray());
    // unixODBC reads odbcinst.ini and odbc.ini from ODBCSYSINI, so this has to be set before
    // reset() writes the data source.
    qputenv("ODBCSYSINI", m_dir.path().toLocal8Bit());
    // The single-instance locks live in the session's runtime folder: one of the test's own keeps them apart from
    // the programs that run on the machine meanwhile (and the programs a test starts inherit it, as they inherit
    // the temporary folder).
    QDir(m_dir.path()).mkpath(QStringLiteral("runtime"));
    qputenv("XDG_RUNTIME_DIR", m_dir.filePath(QStringLiteral("runtime")).toLocal8Bit());
    QDir(m_dir.path()).mkpath(QStringLiteral("tmp"));
    qputenv("TMPDIR", m_dir.filePath(QStringLiteral("tmp")).toLocal8Bit());
    QDir(m_dir.path()).mkpath(QStringLiteral("program/Help"));
    trevo::setProgramFolder(programFolder());
    // Keeps the password hashing in addUser cheap; it must be set before any user is added.
    trevo::useMinimumHashCost(true);
    reset();
    QDir().mkpath(QStringLiteral(TREVO_STATEMENTS_DIR));
    // One file per test program, named after its executable, in the folder that
    // statement_plans_test later reads whole.
    m_statementFile =
        QDir(QStringLiteral(TREVO_STATEMENTS_DIR))
            .filePath(QFileInfo(QCoreApplication::applicationFilePath()).baseName() + QStringLiteral(".statements"));
    m_statements = std::make_unique<trevo::StatementLog>();
}

Fixture::~Fixture()
{
    // Runs at exit; a failed write only warns, so the plan test may then see fewer statements.
    if (m_statements && !trevo::writeStatements(m_statementFile, m_statements->statements))
        qWarning("cannot write %s", qPrintable(m_statementFile));
}

QString Fixture::databasePath() const
{
    return m_dir.filePath(QStringLiteral("data/Attendance.mdb"));
}

QString Fixture::programFolder() const
{
    return m_dir.filePath(QStringLiteral("program"));
}

QString Fixture::settingsPath() const
{
    return QDir(programFolder()).filePath(QStringLiteral("Settings.mdb"));
}

void Fixture::reset()
{
    // Forgets the administrator, whose row goes with the old database; the next administrator()
    // call adds it afresh.
    m_administrator.reset();
    // The fixture's own connections would keep the removed files open and write into them.
    for (const char* name : {"fixture-shared", "fixture-settings"}) {
        if (QSqlDatabase::contains(QLatin1String(name)))
            QSqlDatabase::database(QLatin1String(name), false).close();
    }
    QDir(m_dir.path()).mkpath(QStringLiteral("data"));
    QFile::remove(databasePath());
    QFile::remove(settingsPath());
    {
        const trevo::FailureWatch watch;
        QSqlDatabase shared = trevo::openDatabaseFile(databasePath(), true);
        // A schema that does not load ends the run, with the detail the FailureWatch caught.
        if (!trevo::runScript(shared, QStringLiteral(":/trevo/schema.sql")))
            qFatal("schema: %s", qPrintable(watch.failure().detail));
        QSqlQuery(shared).exec(QStringLiteral("insert into Company (CompanyName) values ('Varnel Test')"));
        trevo::closeConnection(shared);
    }
    {
        const trevo::FailureWatch watch;
        QSqlDatabase settings = trevo::openDatabaseFile(settingsPath(), true);
        if (!trevo::runScript(settings, QStringLiteral(":/trevo/settings.sql")))
            qFatal("settings: %s", qPrintable(watch.failure().detail));
        trevo::closeConnection(settings);
    }
    writeDataSource();
    QDateTime now = QDateTime::currentDateTime();
    // Drops the milliseconds, so times compare with the whole-second 'HH:MM:SS' values the
    // programs store: 09:30:15.742 becomes 09:30:15.
    now.setTime(QTime(now.time().hour(), now.time().minute(), now.time().second()));
    clock.now = now;
}

QSqlDatabase Fixture::db()
{
    const QString name = QStringLiteral("fixture-shared");
    // Reuses the named connection while it still points at databasePath(), reopening it if reset
    // or spoil closed it.
    if (QSqlDatabase::contains(name)) {
        QSqlDatabase existing = QSqlDatabase::database(name, false);
        if (existing.databaseName() == databasePath()) {
            if (!existing.isOpen())
                existing.open();
            return existing;
        }
    }
    // Otherwise it repoints the existing name (or adds it), because QSqlDatabase names are unique
    // per process.
    QSqlDatabase db = QSqlDatabase::contains(name) ? QSqlDatabase::database(name, false)
                                                   : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.close();
    db.setDatabaseName(databasePath());
    db.open();
    // Waits up to 30 seconds on another process's lock before a statement fails; this is set only
    // when the connection is opened here.
    QSqlQuery(db).exec(QStringLiteral("PRAGMA busy_timeout = 30000"));
    return db;
}

QSqlDatabase Fixture::settingsDb()
{
    const QString name = QStringLiteral("fixture-settings");
    QSqlDatabase db = QSqlDatabase::contains(name) ? QSqlDatabase::database(name, false)
                                                   : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    // Closed and opened on every call, so a settings file removed or rebuilt in the meantime is
    // picked up.
    db.close();
    db.setDatabaseName(settingsPath());
    db.open();
    return db;
}

namespace {
bool prepareAndRun(QSqlQuery& query, const QString& sql, const QVariantList& values)
{
    // Failures only warn; callers see false and decide whether to end the run.
    if (!query.prepare(sql)) {
        qWarning() << "prepare failed:" << sql << query.lastError().text();
        return false;
    }
    for (const QVariant& v : values) {
        // QSQLITE would store a time of day with milliseconds; the programs store 'HH:MM:SS' through `Vrq`.
        if (v.typeId() == QMetaType::QTime)
            query.addBindValue(v.toTime().toString(QStringLiteral("HH:mm:ss")));
        else
            query.addBindValue(v);
    }
    if (!query.exec()) {
        qWarning() << "exec failed:" << sql << query.lastError().text();
        return false;
    }
    return true;
}
} // namespace

bool Fixture::exec(const QString& sql, const QVariantList& values)
{
    QSqlQuery query(db());
    return prepareAndRun(query, sql, values);
}

QVariant Fixture::scalar(const QString& sql, const QVariantList& values)
{
    return scalar(db(), sql, values);
}

QList<QVariantList> Fixture::rows(const QString& sql, const QVariantList& values)
{
    return rows(db(), sql, values);
}

QVariant Fixture::scalar(QSqlDatabase db, const QString& sql, const QVariantList& values)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    // An invalid QVariant means failure or no row alike; toInt() on it gives 0.
    if (!prepareAndRun(query, sql, values) || !query.next())
        return QVariant();
    return query.value(0);
}

QList<QVariantList> Fixture::rows(QSqlDatabase db, const QString& sql, const QVariantList& values)
{
    QList<QVariantList> result;
    QSqlQuery query(db);
    query.setForwardOnly(true);
    // A failed query gives an empty list, the same as a query with no rows.
    if (!prepareAndRun(query, sql, values))
        return result;
    while (query.next()) {
        QVariantList row;
        // Every column of each row is kept in select order.
        for (int i = 0; i < query.record().count(); ++i)
            row << query.value(i);
        result << row;
    }
    return result;
}

int Fixture::addUser(const User& user)
{
    // The next free id: one past the largest, and 1 on an empty table.
    const int id = scalar(QStringLiteral("select coalesce(max(Emp_Id), 0) + 1 from Employees")).toInt();
    const QString none = QStringLiteral("(None)");
    // The password is stored hashed; Email, Address and phno get "(None)", and Depart and jobtitle
    // get fixed values.
    const bool ok = exec(QStringLiteral("insert into Employees (Emp_Id, login_name, first_name, last_name, pasword, "
                                        "Email, Address, phno, Depart, jobtitle, Permission, Status, RunStatus, "
                                        "SignStatus) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                         {id, user.login, user.first, user.last, trevo::hashPassword(user.password), none, none, none,
                          QStringLiteral("Staff"), QStringLiteral("Clerk"), user.permission, user.status,
                          user.runStatus, user.signStatus});
    if (!ok)
        qFatal("cannot add user %s", qPrintable(user.login));
    return id;
}

int Fixture::addUser(const QString& login, const QString& password)
{
    User user;
    user.login = login;
    user.password = password;
    return addUser(user);
}

int Fixture::addPerson(const QString& login, const QString& first, const QString& last, const QString& permission)
{
    User user;
    user.login = login;
    user.first = first;
    user.last = last;
    user.permission = permission;
    return addUser(user);
}

trevo::Actor Fixture::administrator()
{
    // Added once per reset, then the same Actor is handed back.
    if (!m_administrator) {
        User head;
        head.login = QStringLiteral("head");
        head.permission = QStringLiteral("Administrator");
        head.first = QStringLiteral("Hal");
        head.last = QStringLiteral("Head");
        m_administrator = trevo::Actor{addUser(head), trevo::Right::Administration};
    }
    return *m_administrator;
}

int Fixture::addDay(int empId, const QDate& taponDate, const QTime& taponTime, const QDate& signOutDate,
                    const QTime& signOutTime, const QString& shortLeave, const QString& leave, const QString& comments,
                    const QString& approvedBy)
{
    // Times go through prepareAndRun, so 09:30:00.500 is stored as "09:30:00".
    const bool ok =
        exec(QStringLiteral("insert into Empattendance (Emp_Id, Tapontime, Tapondate, SignOuttime, "
                            "SignOutdate, ShortLeave, Leave, Comments, ApprovedBy) "
                            "values (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             {empId, taponTime, taponDate, signOutTime, signOutDate, shortLeave, leave, comments, approvedBy});
    if (!ok)
        qFatal("cannot add a day");
    // Hands back the largest RecordId, taken as that of the row just added.
    return scalar(QStringLiteral("select max(RecordId) from Empattendance")).toInt();
}

void Fixture::addProject(const QString& name, const QString& type, const QDate& deadline, const QString& status)
{
    // The project's name also serves as its description, with a fixed start date.
    if (!exec(QStringLiteral("insert into CompanyProjects (ProjectName, Description, Status, ProjectType, StartDate, "
                             "Deadline, Delay) values (?, ?, ?, ?, ?, ?, ?)"),
              {name, name, status, type, QDate(2026, 1, 5), deadline, QStringLiteral("(None)")}))
        qFatal("cannot add a project");
}

void Fixture::addMember(int empId, const QString& project, const QString& status)
{
    if (!exec(QStringLiteral("insert into UserProject (Emp_Id, UserProject, Status) values (?, ?, ?)"),
              {empId, project, status}))
        qFatal("cannot add a member");
}

void Fixture::addTask(const QString& project, const QString& task, const QString& status, const QString& assignTo,
                      const QString& owner)
{
    // Each task gets a fixed one-year span and Normal priority.
    if (!exec(QStringLiteral("insert into UserTasks (UserProject, UserTask, StartDate, EndDate, Priority, AssignTo, "
                             "Owner, Status) values (?, ?, ?, ?, ?, ?, ?, ?)"),
              {project, task, QDate(2026, 1, 5), QDate(2027, 1, 5), QStringLiteral("Normal"), assignTo, owner, status}))
        qFatal("cannot add a task");
}

int Fixture::addRecord(int empId, const QString& project, const QString& task, const QDate& startDate,
                       const QTime& startTime, const QTime& endTime, const QString& status, int hours, int minutes,
                       const QString& corrections)
{
    if (!exec(QStringLiteral("insert into Tasks (Emp_Id, Projectname, Projecttasks, StartDate, StartTime, EndTime, "
                             "Status, Corrections, Hours, Minutes) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
              {empId, project, task, startDate, startTime, endTime, status, corrections, hours, minutes}))
        qFatal("cannot add a project-time record");
    // As in addDay, the largest RecordId stands for the new record.
    return scalar(QStringLiteral("select max(RecordId) from Tasks")).toInt();
}

QStringList Fixture::dayTexts(int empId)
{
    QStringList text;
    // One line per day, in order of tap-on date then time, with hours and minutes joined by a
    // colon.
    for (const QVariantList& row :
         rows(QStringLiteral("select Tapondate, Tapontime, SignOutdate, SignOuttime, DailyHours, DailyMinutes "
                             "from Empattendance where Emp_Id = ? order by Tapondate, Tapontime"),
              {empId}))
        text << QStringLiteral("%1 %2 %3 %4 %5:%6")
                    .arg(row[0].toString(), row[1].toString(), row[2].toString(), row[3].toString(), row[4].toString(),
                         row[5].toString());
    return text;
}

QString Fixture::rowText(const QString& table, const QString& columns, int recordId)
{
    // table and columns are put into the SQL text as given, and only the record id is bound.
    const QList<QVariantList> found =
        rows(QStringLiteral("select %1 from %2 where RecordId = ?").arg(columns, table), {recordId});
    // "(none)" lets a test compare a deleted row by text like any other row.
    if (found.isEmpty())
        return QStringLiteral("(none)");
    QStringList cells;
    for (const QVariant& value : found.first())
        cells << value.toString();
    return cells.join(QLatin1Char('|'));
}

void Fixture::removeDataSource()
{
    // The system mode makes the calls act on the odbc.ini that ODBCSYSINI points at; afterwards
    // the mode goes back to both.
    SQLSetConfigMode(ODBC_SYSTEM_DSN);
    SQLRemoveDSNFromIni("Vrq");
    // A null value deletes the Vrq key from the list of data sources as well as its own section.
    SQLWritePrivateProfileString("ODBC Data Sources", "Vrq", nullptr, "odbc.ini");
    SQLSetConfigMode(ODBC_BOTH_DSN);
}

void Fixture::writeDataSource(const QString& path)
{
    trevo::DataSourceEntry entry;
    // An empty path points the data source at the fixture's database.
    entry.path = path.isEmpty() ? databasePath() : path;
    entry.driver = trevo::installedDriver();
    if (trevo::writeDataSource(entry).outcome != trevo::EntryWriteOutcome::Written)
        qFatal("cannot write the data source");
}

void Fixture::setLockWait(int milliseconds)
{
    SQLSetConfigMode(ODBC_SYSTEM_DSN);
    // Sets the Timeout key of the Vrq section, in milliseconds.
    const bool written =
        SQLWritePrivateProfileString("Vrq", "Timeout", QByteArray::number(milliseconds).constData(), "odbc.ini");
    SQLSetConfigMode(ODBC_BOTH_DSN);
    if (!written)
        qFatal("cannot write the data source's Timeout");
}

void Fixture::removeSettings()
{
    // Closed first, so the connection neither keeps the removed file open nor writes into it.
    if (QSqlDatabase::contains(QStringLiteral("fixture-settings")))
        QSqlDatabase::database(QStringLiteral("fixture-settings"), false).close();
    QFile::remove(settingsPath());
}

QByteArray Fixture::spoil(const QString& path, bool empty)
{
    // Both connections are closed, so neither writes over the damage nor holds the file.
    for (const char* name : {"fixture-shared", "fixture-settings"}) {
        if (QSqlDatabase::contains(QLatin1String(name)))
            QSqlDatabase::database(QLatin1String(name), false).close();
    }
    // A text line, then bytes of no pattern a database would have.
    QByteArray bytes;
    // With empty set, the file is left at zero bytes.
    if (!empty)
        bytes = "This file is not a database.\n";
    // A fixed seed gives the same bytes on every run, so a test can compare the file with what
    // came back.
    quint32 seed = 2463534242u;
    // Fills up to 4096 bytes in all, the text line included.
    while (!empty && bytes.size() < 4096) {
        seed ^= seed << 13;
        seed ^= seed >> 17;
        seed ^= seed << 5;
        bytes.append(char(seed & 0xff));
    }
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        qFatal("cannot spoil %s", qPrintable(path));
    // Returned so a test can check that the program left the damaged file exactly as it was.
    return bytes;
}

QByteArray Fixture::fileBytes(const QString& path)
{
    QFile file(path);
    // An unreadable file and an empty one both give empty bytes.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

Fixture::BrokenFile Fixture::breakFile(bool settings, Breakage how)
{
    BrokenFile broken;
    broken.path = settings ? settingsPath() : databasePath();
    QString what;
    switch (how) {
    case Breakage::Missing:
        removeSettings();
        what = QStringLiteral("is missing");
        break;
    case Breakage::Spoiled:
        broken.bytes = spoil(broken.path);
        what = QStringLiteral("is damaged or is not a database");
        break;
    case Breakage::Emptied:
        broken.bytes = spoil(broken.path, true);
        what = QStringLiteral("holds no Varnel Trevo database");
        break;
    }
    // The sentence a program shows about the file: the path in quotes, then what is wrong with it.
    broken.cause = QStringLiteral("The file \"%1\" %2.").arg(broken.path, what);
    // The settings message is the cause with the lead line before it.
    broken.settingsText = QStringLiteral("The workstation's settings file cannot be used: the last login name and "
                                         "the toolbar settings are not kept.\n") +
                          broken.cause;
    return broken;
}

QString Fixture::clockUnread() const
{
    // Names the folder that holds the shared database, the place the message says gave no time.
    return QStringLiteral("The server's clock cannot be read: the folder \"%1\" did not give the time.")
        .arg(QFileInfo(databasePath()).absolutePath());
}

void Fixture::setDataSourceTimeout(int ms)
{
    // Remembers the ODBC config mode in force and puts it back after writing, instead of assuming
    // both.
    UWORD previous = ODBC_BOTH_DSN;
    SQLGetConfigMode(&previous);
    SQLSetConfigMode(ODBC_SYSTEM_DSN);
    const bool written = SQLWritePrivateProfileString("Vrq", "Timeout", QByteArray::number(ms).constData(), "odbc.ini");
    SQLSetConfigMode(previous);
    if (!written)
        qFatal("cannot write the data source's timeout");
}
