// The start-up: the splash sequence, the way to the data-source window, and the program started as a process.
#include "tests/support/Fixture.h"
#include "tests/client/TestSupport.h"

#include "client/shell/Forms.h"
#include "core/widgets/FrmDSN.h"
#include "client/shell/FrmLogin.h"
#include "client/shell/frmSplash.h"

#include "core/widgets/EndProgram.h"
#include "core/widgets/MessageBox.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLockFile>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

using namespace trevo;
using namespace trevo::client;

namespace {
const QString kSelectDatabase = QStringLiteral("Please select the 'Attendance.mdb' database.");

QStringList visibleWindows()
{
    QStringList names;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible())
            names << QString::fromLatin1(widget->metaObject()->className()).section(QLatin1String("::"), -1);
    }
    return names;
}
} // namespace

class StartupTest : public QObject
{
    Q_OBJECT

private:
    Fixture& f = Fixture::instance();
    std::unique_ptr<ShellUnderTest> shell;
    QTemporaryDir scratch;

    // The real program, with its own runtime folder (its single-instance lock) and its boxes written to `log`.
    std::unique_ptr<QProcess> startProgram(const QString& odbcFolder, const QString& log)
    {
        auto process = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("ODBCSYSINI"), odbcFolder);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), scratch.path());
        env.insert(QStringLiteral("TREVO_MESSAGE_LOG"), log);
        process->setProcessEnvironment(env);
        process->start(QStringLiteral(TREVO_BIN_DIR "/Attendance"), QStringList());
        if (!process->waitForStarted(5000))
            qFatal("Attendance did not start");
        return process;
    }

    static QStringList lines(const QString& path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            return {};
        return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    static void stop(QProcess& process)
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(5000);
        }
    }

private slots:
    void init()
    {
        f.reset();
        shell = std::make_unique<ShellUnderTest>();
    }

    void cleanup()
    {
        shell.reset();
        f.writeDataSource();
    }

    void splashLeadsToTheLoginWindow()
    {
        f.addUser(QStringLiteral("ann"));
        QSqlQuery(f.settingsDb()).exec(QStringLiteral("update server set LastUser = 'ann'"));
        frmSplash* splash = shell->forms->splash();
        // The test gives the tick itself: the window's own one must not run the sequence first on a slow machine.
        control<QTimer>(splash, "Timer1")->stop();
        splash->show();
        QCOMPARE(control<QLabel>(splash, "lblVersion")->text(), QStringLiteral("Version 1.1.8"));
        QElapsedTimer clock;
        clock.start();
        splash->on_Timer1_timeout();
        QVERIFY2(clock.elapsed() >= 1500, qPrintable(QStringLiteral("%1 ms").arg(clock.elapsed())));
        QCOMPARE(control<QLabel>(splash, "lblLoad")->text(),
                 QStringLiteral("Varnel Trevo login form  will be up in seconds ...."));

        QVERIFY(shell->boxes.records().isEmpty());
        QVERIFY(!shell->forms->loadedSplash());
        QVERIFY(shell->forms->loadedLogin() && shell->forms->loadedLogin()->isVisible());
        QCOMPARE(shell->forms->loadedLogin()->loginName(), QStringLiteral("ann"));
        QCOMPARE(shell->ending.calls, 0);
    }

    // The database cannot be opened: one box, then the data-source window alone. A second tick while the box
    // is open does not start the sequence again.
    void missingDatabaseLeadsToTheDataSourceWindow()
    {
        f.writeDataSource(QDir(f.folder()).filePath(QStringLiteral("moved/Attendance.mdb")));
        frmSplash* splash = shell->forms->splash();
        splash->show();
        shell->boxes.onShow([splash](const MessageRecord&) {
            splash->on_Timer1_timeout();
            QCoreApplication::processEvents();
        });
        splash->on_Timer1_timeout();

        QCOMPARE(shell->boxes.texts(), QStringList{kSelectDatabase});
        QCOMPARE(shell->boxes.records().first().icon, MsgIcon::Exclamation);
        QCOMPARE(shell->boxes.records().first().title, QStringLiteral("Varnel Trevo"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!shell->forms->loadedSplash());
        QVERIFY(!shell->forms->loadedLogin());
        QCOMPARE(visibleWindows(), QStringList{"FrmDSN"});
        QCOMPARE(shell->ending.calls, 0);
    }

    void secondStartLeavesOneInstance()
    {
        const QString log = scratch.filePath(QStringLiteral("second-start.log"));
        std::unique_ptr<QProcess> first = startProgram(f.folder(), log);
        const QString lock = scratch.filePath(QStringLiteral("varnel-trevo-Attendance.lock"));
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(lock), 10000);

        std::unique_ptr<QProcess> second = startProgram(f.folder(), log);
        QVERIFY(second->waitForFinished(10000));
        QCOMPARE(second->exitStatus(), QProcess::NormalExit);
        QCOMPARE(second->exitCode(), 0);
        QTest::qWait(2500); // the first one's splash sequence has run by now
        QCOMPARE(first->state(), QProcess::Running);
        QVERIFY(lines(log).isEmpty());
        stop(*first);
    }

    // A start that cannot take the lock from a program that does not answer says why, and ends.
    void refusedStartSaysWhy()
    {
        const QString log = scratch.filePath(QStringLiteral("refused-start.log"));
        QLockFile held(scratch.filePath(QStringLiteral("varnel-trevo-Attendance.lock")));
        QVERIFY(held.tryLock());
        std::unique_ptr<QProcess> start = startProgram(f.folder(), log);
        QVERIFY(start->waitForFinished(10000));
        QCOMPARE(lines(log),
                 QStringList{QStringLiteral("Varnel Trevo|Critical|Varnel Trevo cannot start.\\nThe program is running "
                                            "already (process %1), but it does not answer.\\nWait a moment and start "
                                            "it again, or end that process.")
                                 .arg(QCoreApplication::applicationPid())});
    }

    void missingDataSourceShowsOneBox()
    {
        // A folder of its own, with the driver but without the data source: the driver manager of the program
        // reads it fresh.
        QTemporaryDir odbc;
        QVERIFY(QFile::copy(QDir(f.folder()).filePath(QStringLiteral("odbcinst.ini")),
                            QDir(odbc.path()).filePath(QStringLiteral("odbcinst.ini"))));
        QFile empty(QDir(odbc.path()).filePath(QStringLiteral("odbc.ini")));
        QVERIFY(empty.open(QIODevice::WriteOnly));
        empty.close();
        const QString log = scratch.filePath(QStringLiteral("no-data-source.log"));

        std::unique_ptr<QProcess> program = startProgram(odbc.path(), log);
        QTRY_VERIFY_WITH_TIMEOUT(!lines(log).isEmpty(), 10000);
        QTest::qWait(2500); // the rest of the splash sequence
        QCOMPARE(lines(log), QStringList{"Varnel Trevo|Exclamation|" + kSelectDatabase});
        QCOMPARE(program->state(), QProcess::Running); // the data-source window waits for the user
        stop(*program);
    }
};

QTEST_MAIN(StartupTest)
#include "startup_test.moc"
