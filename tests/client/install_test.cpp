// `cmake --install` into a fresh prefix gives an office what build/bin gives: a program folder whose programs find
// their own "Settings.mdb", help and templates, the office's tools, and launchers that start the installed programs.
#include "tests/support/Fixture.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QScopeGuard>
#include <QSet>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Source tree compiled in through TREVO_SOURCE_DIR; its help and report files are the lists the
// install must contain.
const QDir kSource(QStringLiteral(TREVO_SOURCE_DIR));

// File names only, without paths, so each can be joined onto the installed program folder.
QStringList sourceFiles(const QString& folder, const QString& pattern)
{
    return QDir(kSource.filePath(folder)).entryList({pattern}, QDir::Files);
}

// A file that cannot be opened gives an empty list, so a message log that was never written
// compares equal to no messages.
QStringList lines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// The files a running process holds open.
QStringList openFiles(qint64 pid)
{
    QStringList files;
    const QDir fds(QStringLiteral("/proc/%1/fd").arg(pid));
    // QDir::System lists entries whose targets are not real files, such as sockets and pipes;
    // without it such broken links are skipped.
    for (const QFileInfo& fd : fds.entryInfoList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot))
        files << fd.symLinkTarget();
    return files;
}
} // namespace

// Installs once in initTestCase into a temporary prefix, then every test inspects that same
// install.
class InstallTest : public QObject
{
    Q_OBJECT

private:
    // Both folders are deleted with the test object; m_scratch holds the program's runtime folder
    // and message log.
    QTemporaryDir m_prefix;
    QTemporaryDir m_scratch;

    QDir prefix() const { return QDir(m_prefix.path()); }
    // The programs, help, templates and "Settings.mdb" all go into this one folder under the
    // prefix.
    QDir programFolder() const { return QDir(m_prefix.filePath(QStringLiteral("lib/varnel-trevo"))); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_prefix.isValid() && m_scratch.isValid());
        QProcess install;
        install.start(QStringLiteral(TREVO_CMAKE_COMMAND),
                      {QStringLiteral("--install"), QStringLiteral(TREVO_BUILD_DIR), QStringLiteral("--prefix"),
                       m_prefix.path()});
        // Up to five minutes for the install; on failure its error output is printed.
        QVERIFY(install.waitForFinished(300000));
        QVERIFY2(install.exitStatus() == QProcess::NormalExit && install.exitCode() == 0,
                 install.readAllStandardError().constData());
    }

    void theProgramFolderHoldsWhatTheProgramsNeed()
    {
        for (const char* program : {"Attendance", "Tapon", "Reception", "TrevoServer"})
            QVERIFY2(QFileInfo(programFolder().filePath(QLatin1String(program))).isExecutable(), program);
        const QStringList topics = sourceFiles(QStringLiteral("help"), QStringLiteral("*.htm"));
        // A pattern that matched nothing would make the loop pass with no checks, so an empty list
        // fails.
        QVERIFY(!topics.isEmpty());
        for (const QString& topic : topics)
            QVERIFY2(programFolder().exists(QStringLiteral("Help/") + topic), qPrintable(topic));
        const QStringList templates = sourceFiles(QStringLiteral("reports"), QStringLiteral("*.rpt"));
        QVERIFY(!templates.isEmpty());
        for (const QString& name : templates)
            QVERIFY2(programFolder().exists(name), qPrintable(name));

        // A fresh "Settings.mdb": its tables, and no one's login name from the build's own runs.
        {
            // A named read-only connection leaves the installed file unchanged and the default
            // connection untouched; the block ends before removeDatabase so no query still uses
            // it.
            QSqlDatabase settings = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("installed"));
            settings.setDatabaseName(programFolder().filePath(QStringLiteral("Settings.mdb")));
            settings.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
            QVERIFY(settings.open());
            QSqlQuery last(settings);
            QVERIFY(last.exec(QStringLiteral("select LastUser from server")) && last.next());
            QVERIFY(last.value(0).toString().isEmpty());
            QSqlQuery roles(settings);
            QVERIFY(roles.exec(QStringLiteral("select count(*) from Settings")) && roles.next());
            QVERIFY(roles.value(0).toInt() > 0);
        }
        QSqlDatabase::removeDatabase(QStringLiteral("installed"));

        // The office's tools go to the prefix's bin folder, not the program folder.
        for (const char* tool : {"trevo-initdb", "trevo-dsn"})
            QVERIFY2(QFileInfo(prefix().filePath(QStringLiteral("bin/") + QLatin1String(tool))).isExecutable(), tool);
    }

    // Each launcher starts an installed program and names an icon of the theme folder.
    void launchersNameTheInstalledProgramsAndTheirIcons()
    {
        const QDir launchers(prefix().filePath(QStringLiteral("share/applications")));
        QStringList started;
        for (const QString& name : launchers.entryList({QStringLiteral("*.desktop")}, QDir::Files)) {
            // Each launcher is read as an INI file under its "Desktop Entry" group.
            QSettings entry(launchers.filePath(name), QSettings::IniFormat);
            entry.beginGroup(QStringLiteral("Desktop Entry"));
            QCOMPARE(entry.value(QStringLiteral("Type")).toString(), QStringLiteral("Application"));
            QString exec = entry.value(QStringLiteral("Exec")).toString();
            // Quotes are removed so the Exec value can be checked as a path.
            exec.remove(QLatin1Char('"'));
            QVERIFY2(QFileInfo(exec).isExecutable() && QFileInfo(exec).dir() == programFolder(), qPrintable(exec));
            started << QFileInfo(exec).fileName();
            const QString icon = entry.value(QStringLiteral("Icon")).toString();
            const QImage picture(prefix().filePath(QStringLiteral("share/icons/hicolor/48x48/apps/%1.png").arg(icon)));
            QVERIFY2(picture.size() == QSize(48, 48), qPrintable(icon));
        }
        // Sorted so the order of the folder listing does not matter; exactly these four launchers
        // must exist.
        started.sort();
        QCOMPARE(started, QStringList({"Attendance", "Reception", "Tapon", "TrevoServer"}));
    }

    // The installed main client comes up against the data source: it opens the installed folder's "Settings.mdb"
    // and the shared database, and no message box came.
    void installedAttendanceComesUp()
    {
        Fixture& f = Fixture::instance();
        const QString log = m_scratch.filePath(QStringLiteral("messages.log"));
        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The program finds its data source through the fixture's ODBC settings, runs without a
        // display and writes any message boxes to the log.
        env.insert(QStringLiteral("ODBCSYSINI"), f.folder());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_scratch.path()); // its own single-instance lock
        env.insert(QStringLiteral("TREVO_MESSAGE_LOG"), log);
        program.setProcessEnvironment(env);
        program.start(programFolder().filePath(QStringLiteral("Attendance")), QStringList());
        QVERIFY(program.waitForStarted(10000));
        // Kills the program on every exit from the test, also when a check fails early.
        const auto stop = qScopeGuard([&program] {
            program.kill();
            program.waitForFinished(10000);
        });

        const QString settings =
            QFileInfo(programFolder().filePath(QStringLiteral("Settings.mdb"))).canonicalFilePath();
        const QString database = QFileInfo(f.databasePath()).canonicalFilePath();
        // The program may close and reopen a connection between two looks: what it has opened is gathered.
        QSet<QString> seen;
        const auto opened = [&] {
            for (const QString& file : openFiles(program.processId()))
                seen.insert(file);
            return seen.contains(settings) && seen.contains(database);
        };
        // Polls up to 30 seconds; on a timeout every file seen is printed.
        QTRY_VERIFY2_WITH_TIMEOUT(opened(), qPrintable(QStringList(seen.values()).join(QLatin1Char(' '))), 30000);
        QCOMPARE(lines(log), QStringList());
        // The program must still be running after coming up.
        QCOMPARE(program.state(), QProcess::Running);
    }
};

QTEST_MAIN(InstallTest)
#include "install_test.moc"
