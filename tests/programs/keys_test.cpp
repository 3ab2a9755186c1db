// Enter presses a window's default button and Esc its cancel button, in every window of the four programs that
// has them, opened as its program opens it: the main client's child windows inside its main frame, the dialogs on
// their own. The key goes where the keyboard is when the window has opened.
#include "tests/support/Fixture.h"
#include "tests/client/TestSupport.h"

#include "reception/FrmLogin.h"
#include "reception/frmMessage.h"
#include "tapon/FrmAttendMessage.h"
#include "tapon/FrmLogin.h"

#include "server/ConsoleState.h"
#include "client/shell/Form1.h"
#include "client/admin/Form10.h"
#include "client/admin/Form12.h"
#include "core/widgets/Form21.h"
#include "client/shell/Forms.h"
#include "core/widgets/FrmDSN.h"
#include "client/shell/FrmLogin.h"
#include "client/projects/FrmTaskPriority.h"
#include "client/admin/FrmUserMenu.h"
#include "client/shell/MDIForm1.h"
#include "server/frmServerDSN.h"

#include "core/widgets/ListView.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QSignalSpy>
#include <QTreeView>
#include <QtTest>

#include <functional>

using namespace trevo;
using namespace trevo::client;
using trevo::server::ConsoleState;
using trevo::server::frmServerDSN;

namespace {

// A console state whose showConnected does nothing, so frmServerDSN can be given a console that
// draws nothing when the connection state is reported.
class QuietConsole : public ConsoleState
{
public:
    void showConnected(bool) override {}
};

// Selects the row of a list whose first text is `text`.
void selectRow(ListView* list, const QString& text)
{
    // Rows count from 1 up to Count inclusive, and every row whose text matches is selected, not
    // just the first; rows that don't match keep their selection, and an empty list selects
    // nothing.
    for (int n = 1; n <= list->ListItems().Count(); ++n) {
        if (list->ListItems().Item(n)->Text() == text)
            list->ListItems().Item(n)->setSelected(true);
    }
}

} // namespace

// Each data row of enterAndEsc opens its window in a fresh fixture and shell, because press calls
// init before opening and cleanup after pressing.
class KeysTest : public QObject
{
    Q_OBJECT

private:
    // One fixture is shared by every test; init resets its database and clock rather than making a
    // new one.
    Fixture& f = Fixture::instance();
    // init creates it after the fixture data is in place, and cleanup destroys it.
    std::unique_ptr<ShellUnderTest> shell;
    std::unique_ptr<QWidget> own; // a window of another program, or a dialog shown on its own
    // Passed by reference to frmServerDSN, so it must outlive that window.
    QuietConsole console;
    // The id that addUser gave the administrator in init; Form12 is built with it.
    int boss = 0;

    // Logs in as "boss"; a failed login stops the whole run with qFatal rather than failing one
    // row, and prints every message box text shown so far.
    MDIForm1* loggedIn()
    {
        MDIForm1* main = logInThroughTheWindow(*shell, QStringLiteral("boss"));
        if (!main)
            qFatal("no login: %s", qPrintable(shell->boxes.texts().join(QLatin1Char('|'))));
        return main;
    }

    // A child window opened from the main frame's menu item.
    QWidget* child(const char* item, const char* name)
    {
        // Logs in again on each call, which works because press starts each window with a fresh
        // shell.
        MDIForm1* main = loggedIn();
        control<QAction>(main, item)->trigger();
        // The window is looked up by object name and may be null; press's QVERIFY2 then reports
        // the window name with the box texts.
        return main->childWindow(QLatin1String(name));
    }

    // A dialog of User Management, opened from its Action menu on the listed user "emil".
    QWidget* userDialog(QAction* (FrmUserMenu::*item)() const, const char* name)
    {
        // Form10 is opened like any other child window, "emil" is selected, and the chosen action
        // is triggered through the member pointer; the dialog is then found among the loaded main
        // frame's child windows, not under Form10.
        auto* users = qobject_cast<Form10*>(child("mnuUserManage", "Form10"));
        selectRow(control<ListView>(users, "ListView1"), QStringLiteral("emil"));
        (users->userMenu()->*item)()->trigger();
        return shell->forms->loadedMain()->childWindow(QLatin1String(name));
    }

    // Puts the window in `own`, which deletes any window held before, then shows it.
    template <class T> QWidget* shown(T* window)
    {
        own.reset(window);
        window->show();
        return window;
    }

    // Maps each data-row window name to the way its program opens that window; an unknown name
    // stops the run.
    QWidget* open(const QString& name)
    {
        // The login, missed sign-out and data-source windows are shown from the shell's forms
        // without logging in first.
        if (name == QLatin1String("FrmLogin")) {
            shell->forms->login()->show();
            return shell->forms->login();
        }
        if (name == QLatin1String("Form21")) {
            shell->forms->missedSignOut()->show();
            return shell->forms->missedSignOut();
        }
        if (name == QLatin1String("FrmDSN")) {
            shell->forms->showDSN();
            return shell->forms->loadedDsn();
        }
        if (name == QLatin1String("Form4"))
            return child("mnuchange", "Form4");
        if (name == QLatin1String("Form13"))
            return child("mnuProjects", "Form13");
        if (name == QLatin1String("FrmTaskPriority")) {
            MDIForm1* main = loggedIn();
            auto* task = new FrmTaskPriority(*shell->forms, main->form1());
            // Loads the task for "Apollo", the project init adds, with the logged-in user; a
            // failed load stops the run.
            if (!task->Load(QStringLiteral("Apollo"), main->form1()->user()))
                qFatal("New Task did not load");
            shown(task);
            own.release(); // the dashboard owns it
            return task;
        }
        if (name == QLatin1String("Form3"))
            return child("mnurequestCorrection", "Form3");
        if (name == QLatin1String("Form7"))
            return child("mnuPendingsShort", "Form7");
        if (name == QLatin1String("FrmDepartment"))
            return userDialog(&FrmUserMenu::mnuDepartment, "FrmDepartment");
        if (name == QLatin1String("setpassword"))
            return userDialog(&FrmUserMenu::mnuSetPassword, "setpassword");
        if (name == QLatin1String("Form14"))
            return userDialog(&FrmUserMenu::mnuPermissions, "Form14");
        if (name == QLatin1String("FrmuserProperties"))
            return userDialog(&FrmUserMenu::mnuProperties, "FrmuserProperties");
        if (name == QLatin1String("Form15"))
            return child("MnuUserSearchEdit", "Form15");
        if (name == QLatin1String("Form12")) {
            // Its menu item stays hidden; the frame opens it as it opens every child window.
            MDIForm1* main = loggedIn();
            // The lambda builds Form12 with the administrator's id and hands loadChild a null
            // window if Load fails, so no child opens and press's check on the window fails.
            return main->loadChild(
                QStringLiteral("Form12"),
                [&]() -> QWidget* {
                    auto* window = new Form12(*shell->forms, boss);
                    return window->Load() ? window : nullptr;
                },
                nullptr, MDIForm1::ChildBorder::Fixed);
        }
        if (name == QLatin1String("Form17"))
            return child("mnuUserAttendance", "Form17");
        if (name == QLatin1String("Form18"))
            return child("mnuUserProjectSheet", "Form18");
        if (name == QLatin1String("frmLeaveRecords"))
            return child("mnuLeaveApplication", "frmLeaveRecords");
        if (name == QLatin1String("frmShortLeaveRecords"))
            return child("mnuShortLeaveApplications", "frmShortLeaveRecords");
        if (name == QLatin1String("frmServerDSN"))
            return shown(new frmServerDSN(console));
        // Both Tapon rows open the same window; only the "signed in" row logs "emil" on with the
        // password init gave him, and that row then expects CmdChecked instead of CmdLog.
        if (name.startsWith(QLatin1String("Tapon FrmLogin"))) {
            auto* window = new tapon::FrmLogin(tapon::FrmLogin::Tray::Absent, &f.clock);
            shown(window);
            if (name.endsWith(QLatin1String("signed in"))) {
                control<QLineEdit>(window, "TxtLogin")->setText(QStringLiteral("emil"));
                control<QLineEdit>(window, "TxtPassword")->setText(QStringLiteral("secret"));
                control<QPushButton>(window, "CmdLog")->click();
            }
            return window;
        }
        if (name == QLatin1String("FrmAttendMessage"))
            return shown(new tapon::FrmAttendMessage([] {}));
        if (name == QLatin1String("Reception FrmLogin"))
            return shown(new reception::FrmLogin(&f.clock));
        if (name == QLatin1String("frmMessage"))
            return shown(new reception::frmMessage);
        // qFatal ends the process, so no value is returned after it.
        qFatal("no window %s", qPrintable(name));
    }

    // Opens the window afresh, readies the button as the user would, and presses `key` where the keyboard is.
    void press(const QString& name, const QString& buttonName, Qt::Key key)
    {
        // init runs here even though QtTest has already run it before the row, so the Enter and
        // Esc presses of one row never share a window or its state.
        init();
        QWidget* window = open(name);
        QVERIFY2(window && window->isVisible(), qPrintable(name + QLatin1Char(' ') + shell->boxes.texts().join('|')));
        auto* button = control<QPushButton>(window, qPrintable(buttonName));
        // Buttons that a first entry enables: a name typed, a day's sign-in chosen.
        if (name == QLatin1String("Form12") || name == QLatin1String("Form13"))
            control<QLineEdit>(window, "Text1")->setText(QStringLiteral("Varnel Office"));
        // Form3's send button is enabled directly, standing for the choice of a day's sign-in.
        if (name == QLatin1String("Form3"))
            button->setEnabled(true);
        QVERIFY2(button->isVisible() && button->isEnabled(), qPrintable(buttonName));
        // The top-level window is activated, because a child window is not a window of its own but
        // sits inside the main frame.
        window->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window->window()));
        // The key is sent to whatever widget has the focus, never to the button itself, so the
        // check requires that the focus already lies in the opened window.
        QWidget* focus = QApplication::focusWidget();
        QVERIFY2(focus && (focus == window || window->isAncestorOf(focus)), qPrintable(name));
        // Counting clicked signals catches both a missing press and a double one; exactly one is
        // required.
        QSignalSpy pressed(button, &QAbstractButton::clicked);
        QTest::keyClick(focus, key);
        QVERIFY2(pressed.count() == 1, qPrintable(QStringLiteral("%1 did not press %2")
                                                      .arg(key == Qt::Key_Return ? "Enter" : "Esc", buttonName)));
        cleanup();
    }

private slots:
    void init()
    {
        // The previous row's windows and shell go first, before the fixture they use is reset.
        cleanup();
        f.reset();
        // The administrator used by every login in this test; the returned id is kept for Form12.
        boss = f.addUser(administrator(QStringLiteral("boss"), QStringLiteral("Ada"), QStringLiteral("Boss")));
        Fixture::User emil;
        emil.login = QStringLiteral("emil");
        emil.first = QStringLiteral("Emil");
        emil.last = QStringLiteral("Novak");
        emil.password = QStringLiteral("secret");
        // emil's id ties the pending short-leave request below to him.
        const int emilId = f.addUser(emil);
        f.addProject(QStringLiteral("Apollo"));
        // A request waiting for a decision, so that the decision windows open.
        QVERIFY(f.exec(QStringLiteral("insert into AppendShortLeave (Emp_Id, Currentdate, Duration, Reason, Status) "
                                      "values (?, ?, ' 2 hrs', 'Dentist', 'Pending')"),
                       {emilId, QDate(2026, 12, 11)}));
        f.clock.now = QDateTime(QDate(2026, 12, 10), QTime(9, 0));
        // Sets both flags for every employee, boss and emil alike.
        QVERIFY(f.exec(QStringLiteral("update Employees set RunStatus = 1, SignStatus = 1")));
        // The shell is created last, so it starts against the finished fixture data.
        shell = std::make_unique<ShellUnderTest>();
    }

    void cleanup()
    {
        own.reset();
        shell.reset();
        // Windows deleted with deleteLater are destroyed now, before the next row resets the
        // fixture.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The windows whose buttons the keys press: the default button (Enter) and the cancel button (Esc).
    void enterAndEsc_data()
    {
        // An empty button name means that window has no button for that key and the key is not
        // pressed.
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("defaultButton");
        QTest::addColumn<QString>("cancelButton");
        // The main client.
        QTest::newRow("login") << "FrmLogin" << "Cmdlogin" << "CmdCancel";
        QTest::newRow("missed sign-out") << "Form21" << "Cmdok" << "Cmdcancel";
        QTest::newRow("data source") << "FrmDSN" << "" << "CmdCancel";
        QTest::newRow("own password") << "Form4" << "Command1" << "Command2";
        QTest::newRow("Manage Projects") << "Form13" << "Cmdsave" << "";
        QTest::newRow("New Task") << "FrmTaskPriority" << "CmdOK" << "CmdCancel";
        QTest::newRow("correction request") << "Form3" << "cmdsend1" << "";
        QTest::newRow("short-leave decisions") << "Form7" << "" << "Command2";
        QTest::newRow("New Department") << "FrmDepartment" << "cmdCreate" << "cmdCancel";
        QTest::newRow("password reset") << "setpassword" << "" << "Command2";
        QTest::newRow("permissions") << "Form14" << "Command1" << "";
        QTest::newRow("user properties") << "FrmuserProperties" << "CmdSave" << "CmdCancel";
        QTest::newRow("user search") << "Form15" << "Command1" << "Command2";
        QTest::newRow("company name") << "Form12" << "Command1" << "Command2";
        QTest::newRow("attendance editor") << "Form17" << "Command1" << "Command2";
        QTest::newRow("project-time editor") << "Form18" << "Command1" << "Command2";
        QTest::newRow("leave records") << "frmLeaveRecords" << "CmdSearch" << "";
        QTest::newRow("short-leave records") << "frmShortLeaveRecords" << "CmdSearch" << "";
        // The server console.
        QTest::newRow("server data source") << "frmServerDSN" << "" << "CmdCancel";
        // The sign-in module: Login while signed out, Clock In once logged on.
        QTest::newRow("Tapon signed out") << "Tapon FrmLogin signed out" << "CmdLog" << "";
        QTest::newRow("Tapon signed in") << "Tapon FrmLogin signed in" << "CmdChecked" << "";
        QTest::newRow("Tapon missed sign-out") << "FrmAttendMessage" << "Cmdok" << "Cmdcancel";
        // The reception desk.
        QTest::newRow("desk login") << "Reception FrmLogin" << "Cmdlogin" << "CmdCancel";
        QTest::newRow("desk missed sign-out") << "frmMessage" << "Cmdok" << "Cmdcancel";
    }
    // Enter is pressed first; a QVERIFY failure inside press returns only from press, so the
    // failed-test check stops Esc from running on a row that has already failed.
    void enterAndEsc()
    {
        QFETCH(QString, window);
        QFETCH(QString, defaultButton);
        QFETCH(QString, cancelButton);
        if (!defaultButton.isEmpty())
            press(window, defaultButton, Qt::Key_Return);
        if (QTest::currentTestFailed())
            return;
        if (!cancelButton.isEmpty())
            press(window, cancelButton, Qt::Key_Escape);
    }

    // The default button stays the default after the keyboard has been on another button, as in the main frame's
    // child windows a button that loses the focus would otherwise drop it.
    void defaultAfterTabbingOverTheButtons()
    {
        // Runs in the fixture and shell that QtTest's init slot prepared, with boss logged in and
        // emil listed.
        QWidget* window = open(QStringLiteral("FrmDepartment"));
        QVERIFY(QTest::qWaitForWindowActive(window->window()));
        auto* name = control<QLineEdit>(window, "TxtDepartment");
        // The name field has the focus when the dialog opens, before any button has taken it.
        QCOMPARE(QApplication::focusWidget(), name);
        // Each button takes the focus in turn by tabbing, then the focus goes back to the name
        // field by backtab.
        for (QPushButton* button : {control<QPushButton>(window, "cmdCreate"), control<QPushButton>(window, "cmdCancel")})
            button->setFocus(Qt::TabFocusReason);
        name->setFocus(Qt::BacktabFocusReason);
        // Typing "Quality" and pressing Return in the field must still reach cmdCreate.
        QTest::keyClicks(name, QStringLiteral("Quality"));
        QTest::keyClick(name, Qt::Key_Return);
        // Exactly one message box appears, and exactly one department row with that name is added.
        QCOMPARE(shell->boxes.texts(), QStringList{QStringLiteral("Department created successfully.")});
        QCOMPARE(f.scalar(QStringLiteral("select count(*) from CompanyDepartments where DepartmentName = 'Quality'")).toInt(),
                 1);
    }
};

// QTEST_MAIN creates the application and runs the private slots, with init before and cleanup
// after each test function and each data row.
QTEST_MAIN(KeysTest)
#include "keys_test.moc"
