// The sign-in module through its tray window: states, login, attendance, task clock, the refresh and its pause,
// and where it meets the main client. The server's clock is fixed where a rule depends on it.
#include "Fixture.h"
#include "TestSupport.h"

#include "tapon/FrmAttendMessage.h"
#include "tapon/FrmLogin.h"
#include "tapon/TaponStart.h"

#include "Class1.h"
#include "Forms.h"
#include "FrmLogin.h"
#include "MDIForm1.h"

#include "CommonRoutines.h"
#include "DataAccess.h"
#include "Database.h"
#include "EndProgram.h"
#include "MessageBox.h"
#include "platform/ProgramLaunch.h"
#include "platform/SingleInstance.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTimer>
#include <QtTest>

using namespace trevo;
using Tray = tapon::FrmLogin::Tray;

namespace {
const QDate kToday(2026, 12, 10);
const QDateTime kNine(kToday, QTime(9, 0, 0));

const QString kUnknownName = QStringLiteral("Your login name is incorrect. Please retype your login name. ");
const QString kDeactivated = QStringLiteral("Your account is deactivated. Please contact your administrator");
const QString kGateClosed = QStringLiteral("Varnel Trevo server seems to be busy or offline.\nPlease wait for up to 15 "
                                           "seconds to login again if you have just logged off or if the server has "
                                           "just been started.");
const QString kWrongPassword = QStringLiteral("The password is incorrect. Please retype your password. Letters in "
                                              "password must be typed using the correct case. Make sure that Caps "
                                              "Lock is not accidentally on. ");
const QString kNotConnected = QStringLiteral("You are not connected to the database (attendance.mdb). Please set the "
                                             "database path through main Varnel Trevo Application.");
const QString kCannotSignOut = QStringLiteral("You cannot sign out of Trevo at this time. Please try later ");
const QString kExitQuestion = QStringLiteral("If you exit from Sign-In module you will be logged off. Any tasks you "
                                             "are signed in will be marked signed out and the Main Application will "
                                             "also be closed (if running).");
const QString kLoginTopic = QStringLiteral("4-0-1LoggingOnfor the firsttime.htm");
const QString kInterfaceTopic = QStringLiteral("4-1Alookattheinterface.htm");

// The window's state in one line: the visible panels, CmdLog and CmdChecked ("*" marks the default button), the
// tray menu's first item and Sign Out, the icon (1, 2 or 3, as ImgIcon1..3), and the two state words.
QString state(tapon::FrmLogin* w)
{
    QStringList panels;
    for (const char* name : {"framMain", "FramProject", "Frunningtime"}) {
        if (!control<QWidget>(w, name)->isHidden())
            panels << QLatin1String(name);
    }
    const auto button = [w](const char* name) {
        auto* b = control<QPushButton>(w, name);
        return b->isHidden() ? QStringLiteral("hidden") : b->text() + (b->isDefault() ? QStringLiteral("*") : "");
    };
    const auto iconNumber = [w](const QIcon& icon) {
        const QList<QIcon> icons{w->ImgIcon1, w->ImgIcon2, w->ImgIcon3};
        for (int i = 0; i < icons.size(); ++i) {
            if (icons.at(i).cacheKey() == icon.cacheKey())
                return QString::number(i + 1);
        }
        return QStringLiteral("?");
    };
    QString icon = iconNumber(w->trayIcon()->icon());
    if (iconNumber(w->windowIcon()) != icon)
        icon += QStringLiteral("/window ") + iconNumber(w->windowIcon());
    return QStringLiteral("panel=%1 log=%2 clock=%3 show=%4 signout=%5 icon=%6 check=%7 iconcheck=%8")
        .arg(panels.join(QLatin1Char('+')), button("CmdLog"), button("CmdChecked"), w->MnuShow->text(),
             w->MnuSignOut->isEnabled() ? QStringLiteral("on") : QStringLiteral("off"), icon,
             control<QLabel>(w, "lblCheck")->text(), control<QLabel>(w, "LblIconCheck")->text());
}

const QString kSignedOutAtStart = QStringLiteral(
    "panel=framMain log=&Login* clock=hidden show=Sign In... signout=off icon=1/window ? check= iconcheck=");
const QString kSignedOut =
    QStringLiteral("panel=framMain log=&Login* clock=hidden show=Sign In signout=off icon=1 check=SignOut iconcheck=");
} // namespace

class TaponTest : public QObject
{
    Q_OBJECT

private:
    Fixture& f = Fixture::instance();
    std::unique_ptr<MessageRecorder> boxes;
    std::unique_ptr<EndProgramRecorder> ending;
    std::unique_ptr<HelpRecorder> help;
    std::unique_ptr<FixedServerClock> clock;
    std::unique_ptr<tapon::FrmLogin> window;
    int ann = 0;

    tapon::FrmLogin* start(Tray tray = Tray::Absent)
    {
        window = std::make_unique<tapon::FrmLogin>(tray);
        return window.get();
    }

    void setClock(std::optional<QDateTime> now) { clock = std::make_unique<FixedServerClock>(now); }

    void typeAndLogin(const QString& name, const QString& password)
    {
        control<QLineEdit>(window.get(), "TxtLogin")->setText(name);
        control<QLineEdit>(window.get(), "TxtPassword")->setText(password);
        control<QPushButton>(window.get(), "CmdLog")->click();
    }

    void login() { typeAndLogin(QStringLiteral("ann"), QStringLiteral("Secret1")); }

    // The console's tick: the gate opens again for everyone.
    void openGate() { QVERIFY(f.exec(QStringLiteral("update Employees set SignStatus = 1, RunStatus = 1"))); }

    // The user's days as stored, each "Tapondate Tapontime SignOutdate SignOuttime hours:minutes".
    QStringList days(int id)
    {
        QStringList text;
        for (const QVariantList& row :
             f.rows(QStringLiteral("select Tapondate, Tapontime, SignOutdate, SignOuttime, DailyHours, DailyMinutes "
                                   "from Empattendance where Emp_Id = ? order by Tapondate, Tapontime"),
                    {id}))
            text << QStringLiteral("%1 %2 %3 %4 %5:%6")
                        .arg(row[0].toString(), row[1].toString(), row[2].toString(), row[3].toString(),
                             row[4].toString(), row[5].toString());
        return text;
    }

    // Answers the missed-sign-out dialog once it is open; what it showed goes to `shown`.
    void answerMissedSignOut(const QString& hours, const QString& minutes, const QString& half,
                             QStringList* shown = nullptr)
    {
        QTimer::singleShot(0, this, [=, this] {
            tapon::FrmAttendMessage* dialog = window->missedSignOut();
            QVERIFY(dialog->isVisible());
            if (shown)
                *shown << dialog->windowTitle() << control<QLabel>(dialog, "lblName")->text()
                       << control<QLabel>(dialog, "lbldate")->text() << control<QLabel>(dialog, "lbltime")->text();
            control<QComboBox>(dialog, "Combo1")->setCurrentText(hours);
            control<QComboBox>(dialog, "Combo2")->setCurrentText(minutes);
            auto* half12 = control<QListWidget>(dialog, "List1");
            half12->setCurrentItem(half12->findItems(half, Qt::MatchExactly).first());
            control<QPushButton>(dialog, "Cmdok")->click();
        });
    }

private slots:
    void init()
    {
        f.reset();
        Fixture::User user;
        user.login = QStringLiteral("ann");
        user.password = QStringLiteral("Secret1");
        ann = f.addUser(user);
        boxes = std::make_unique<MessageRecorder>();
        ending = std::make_unique<EndProgramRecorder>();
        help = std::make_unique<HelpRecorder>();
        setClock(kNine);
    }

    void cleanup()
    {
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        clock.reset();
        help.reset();
        ending.reset();
        boxes.reset();
    }

    // ---- states

    void statesAfterEachTransition()
    {
        QSqlQuery(f.settingsDb()).exec(QStringLiteral("update server set LastUser = 'ann'"));
        tapon::FrmLogin* w = start();
        QCOMPARE(state(w), kSignedOutAtStart);
        QCOMPARE(control<QLineEdit>(w, "TxtLogin")->text(), QStringLiteral("ann"));
        // The last login name names an active user: he is served before anyone logs in.
        QCOMPARE(control<QLineEdit>(w, "TxtId")->text(), QString::number(ann));

        login();
        QVERIFY2(boxes->records().isEmpty(), qPrintable(boxes->texts().join('|')));
        QCOMPARE(state(w), QStringLiteral("panel=FramProject log=&Logout clock=C&lock In* show=Clock In signout=on "
                                          "icon=2 check=Tapon iconcheck="));
        QCOMPARE(control<QLabel>(w, "lblName")->text(), QStringLiteral("Ann Lee"));
        QCOMPARE(control<QLabel>(w, "lbldate3")->text(), QStringLiteral("12/10/2026"));
        QCOMPARE(control<QLabel>(w, "lbltime1")->text(), QStringLiteral("9:00:00 AM"));
        QVERIFY(w->Timer1->isActive());

        // Logout: the Signed out state; the user stays served.
        setClock(QDateTime(kToday, QTime(17, 0, 0)));
        control<QPushButton>(w, "CmdLog")->click();
        QCOMPARE(state(w), kSignedOut);
        QCOMPARE(control<QLineEdit>(w, "TxtId")->text(), QString::number(ann));

        // His day opened elsewhere shows at the next refresh, without a password.
        f.addDay(ann, kToday, QTime(17, 5, 0), kOpenDay, QTime(17, 5, 0));
        w->Timer1_Timer();
        QCOMPARE(state(w).section(' ', 0, 0), QStringLiteral("panel="));
        QCOMPARE(control<QPushButton>(w, "CmdLog")->text(), QStringLiteral("&Logout"));
        QCOMPARE(control<QLabel>(w, "lblCheck")->text(), QStringLiteral("Tapon"));

        // Sign Out from the tray menu.
        setClock(QDateTime(kToday, QTime(17, 30, 0)));
        w->MnuSignOut->trigger();
        QCOMPARE(state(w), kSignedOut);
        QCOMPARE(days(ann), QStringList({QStringLiteral("2026-12-10 09:00:00 2026-12-10 17:00:00 8:0"),
                                         QStringLiteral("2026-12-10 17:05:00 2026-12-10 17:30:00 0:25")}));

        // The server's clock unreadable: the notice covers the panel area, in any state.
        setClock(std::nullopt);
        w->Timer1_Timer();
        QVERIFY(!control<QWidget>(w, "fraMessage")->isHidden());
        QCOMPARE(state(w), kSignedOut);
        setClock(QDateTime(kToday, QTime(17, 31, 0)));
        w->Timer1_Timer();
        QVERIFY(control<QWidget>(w, "fraMessage")->isHidden());
    }
};

QTEST_MAIN(TaponTest)
#include "tapon_test.moc"
