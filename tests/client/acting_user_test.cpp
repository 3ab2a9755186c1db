// Every administrator's window opens, and writes, only while its user is still an active administrator, read as it
// opens and again when it writes: an administrator demoted or deactivated before gets no window, one demoted or
// deactivated after the window opened writes nothing, is told so, and loses the window.
#include "tests/client/TestSupport.h"

#include "client/admin/Form10.h"
#include "client/admin/Form11.h"
#include "client/admin/Form12.h"
#include "client/projects/Form13.h"
#include "client/admin/Form14.h"
#include "client/admin/Form15.h"
#include "client/projects/Form16.h"
#include "client/editing/Form17.h"
#include "client/editing/Form18.h"
#include "client/requests/Form6.h"
#include "client/requests/Form7.h"
#include "client/admin/Form8.h"
#include "client/requests/Form9.h"
#include "client/projects/FrmDelayTasks.h"
#include "client/admin/FrmDepartment.h"
#include "client/admin/FrmuserProperties.h"
#include "client/projects/TaskForm.h"
#include "client/reports/frmLeaveRecords.h"
#include "client/reports/frmShortLeaveRecords.h"
#include "client/admin/setpassword.h"

#include "core/DataAccess.h"
#include "core/Gate.h"
#include "core/widgets/ListView.h"
#include "core/Requests.h"
#include "core/widgets/SSTab.h"
#include "core/widgets/ccrpDtp.h"
#include "core/platform/PasswordHash.h"

#include <QLabel>
#include <QPlainTextEdit>

#include <functional>

using namespace trevo;
using namespace trevo::client;

namespace {
// A fixed date keeps the fixture clock, deadlines and requests the same on every run. kYesterday
// is 2026-12-09.
const QDate kToday(2026, 12, 10);
const QDate kYesterday = kToday.addDays(-1);
// Every administrator's window shows this box when it refuses to open or refuses a write.
// refusedAtTheWrite expects it as the last box.
const QString kRefusal =
    QStringLiteral("Only an active administrator can use this window. Please contact your local administrator.");
// These are the tables everything() reads. A write that changes any of them makes the before and
// after snapshots differ.
const QStringList kTables{"Employees",
                          "Empattendance",
                          "Tasks",
                          "UserTasks",
                          "UserProject",
                          "CompanyProjects",
                          "CompanyDepartments",
                          "JobTitle",
                          "Company",
                          "AppendLeave",
                          "AppendShortLeave",
                          "AppendCorrection",
                          "AppendProjectCorrection",
                          "DelayProjects",
                          "DelayTasks"};

void click(QWidget* window, const char* button)
{
    control<QPushButton>(window, button)->click();
}

// A missing item stops the whole run. activated is emitted by hand because QComboBox only emits it
// for a user's choice, not for setCurrentIndex.
void choose(QComboBox* list, const QString& text)
{
    const int index = list->findText(text);
    if (index < 0)
        qFatal("no item %s", qPrintable(text));
    list->setCurrentIndex(index);
    emit list->activated(index);
}

// A click on a record row of a window's grid (row 1 is the first record).
void clickRow(QWidget* window, int row)
{
    // Grid model row 0 is the first record, because the title row lives in the horizontal header,
    // so record row n is model row n - 1.
    MSFlexGrid* grid = control<MSFlexGrid>(window, "MSFlexGrid1");
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->visualRect(grid->model()->index(row - 1, 0)).center());
}
} // namespace

// One administrator's write: the window opened and filled in while he is one, and the command that writes.
struct AdministratorWrite
{
    // open returns the window shown and filled in for the given administrator id; write then
    // presses the command that saves.
    std::function<QWidget*(Forms&, int administrator)> open;
    std::function<void(QWidget*)> write;
};
// The metatype declaration lets the struct be a QTest data column read back with QFETCH.
Q_DECLARE_METATYPE(AdministratorWrite)

// How the frame opens an administrator's window: the window, or null when it refused to open.
struct WindowOpening
{
    std::function<QWidget*(Forms&, int administrator)> open;
};
Q_DECLARE_METATYPE(WindowOpening)

class ActingUserTest : public QObject
{
    Q_OBJECT

private:
    // The fixture is shared by all rows and reset in init, so each row starts from the same
    // database.
    Fixture& f = Fixture::instance();
    // Ids are set in init. Tests check boss is 1 and ann is 3 because the change statements name
    // Emp_Id = 1 and annSelected is called with 3.
    int boss = 0;
    int ann = 0;

    // All rows of every table in kTables, appended table by table, so one comparison covers the
    // whole database.
    QList<QVariantList> everything()
    {
        QList<QVariantList> rows;
        for (const QString& table : kTables)
            rows += f.rows(QStringLiteral("select * from %1").arg(table));
        return rows;
    }

    // The permission is always kAdministrator here, whatever is stored. A demotion can therefore
    // only be caught by the window reading the account itself.
    static LoggedInUser bossUser(int id)
    {
        return {id, QStringLiteral("Big"), QStringLiteral("Boss"), kAdministrator, QStringLiteral("boss")};
    }

    // The selected-user row that the per-user dialogs receive. The caller gives the id that
    // becomes its second field.
    static SelectedUser annSelected(int id)
    {
        return {QStringLiteral("ann"),   QString::number(id),    QStringLiteral("Ann Lee"),
                QStringLiteral("Sales"), QStringLiteral("User"), QStringLiteral("Active")};
    }

    // The account logged in through the login window (the console has just opened the gate); the main window, or
    // null when none shows.
    MDIForm1* logIn(ShellUnderTest& shell, const QString& name)
    {
        // Setting RunStatus to 1 for every employee opens the attendance gate before the login is
        // tried.
        if (!f.exec(QStringLiteral("update Employees set RunStatus = 1")))
            return nullptr;
        logInAs(*shell.forms, name);
        MDIForm1* main = shell.forms->loadedMain();
        // A refused login leaves no visible main window, and that case returns null.
        return main && main->isVisible() ? main : nullptr;
    }

    // The slot is invoked by name because logInAs slowed the real timers to an hour. Each call
    // counts as one tick.
    static void tick(Form1* dashboard, int times)
    {
        for (int i = 0; i < times; ++i)
            QMetaObject::invokeMethod(dashboard, "on_Timer1_timeout");
    }

    QList<QVariantList> daysAndRecords()
    {
        // Only attendance days and task records, for the session tests, where those are all a
        // clock-in or a cycle may write.
        return f.rows(QStringLiteral("select * from Empattendance")) + f.rows(QStringLiteral("select * from Tasks"));
    }

    // Ann, a member of Vega with its open task Paint, logged in with Vega and Paint chosen on her dashboard; her
    // main window, or null.
    MDIForm1* annChoosesPaint(ShellUnderTest& shell)
    {
        f.addProject(QStringLiteral("Vega"));
        f.addMember(ann, QStringLiteral("Vega"));
        f.addTask(QStringLiteral("Vega"), QStringLiteral("Paint"));
        MDIForm1* main = logIn(shell, QStringLiteral("ann"));
        if (main) {
            Form1* dashboard = shell.forms->dashboard();
            // choose emits activated so the dashboard loads Vega's tasks. Index 0 of Combtask is
            // then Paint, Vega's only task.
            choose(control<QComboBox>(dashboard, "ProComb"), QStringLiteral("Vega"));
            control<QComboBox>(dashboard, "Combtask")->setCurrentIndex(0);
        }
        return main;
    }

    // Rita Reyes, the receptionist of the Sales department.
    int addRita()
    {
        Fixture::User rita = administrator(QStringLiteral("rita"), QStringLiteral("Rita"), QStringLiteral("Reyes"));
        rita.permission = kReceptionist;
        // Rita is added after boss, emil and ann, so she is the fourth account.
        const int id = f.addUser(rita);
        f.exec(QStringLiteral("update Employees set Depart = 'Sales' where Emp_Id = ?"), {id});
        return id;
    }

    template <class W> static QWidget* loaded(W* window)
    {
        // These scenes need the window, so a refusal here stops the run instead of failing a
        // single row.
        if (!ChildDialog::opened(window))
            qFatal("the window did not load");
        // The window is shown so the later isVisible checks can see it being hidden.
        window->show();
        return window;
    }

    // The window opened for the administrator, by the three ways the windows take him.
    template <class W> static WindowOpening byId()
    {
        // The window takes the administrator's id.
        return {[](Forms& forms, int admin) -> QWidget* { return ChildDialog::opened(new W(forms, admin)); }};
    }
    template <class W> static WindowOpening asUser()
    {
        // The window takes a LoggedInUser built by bossUser, which always carries the
        // administrator permission.
        return {[](Forms& forms, int admin) -> QWidget* { return ChildDialog::opened(new W(forms, bossUser(admin))); }};
    }
    template <class W> static WindowOpening aboutAnn()
    {
        // The window takes the administrator's id and Ann's selected row, with id 3.
        return {[](Forms& forms, int admin) -> QWidget* {
            return ChildDialog::opened(new W(forms, admin, annSelected(3)));
        }};
    }

private slots:
    // Password hashing is set to its lowest cost so that creating many accounts across rows stays
    // fast.
    void initTestCase() { useMinimumHashCost(true); }

    void init()
    {
        // Each row begins at 10:00 on kToday with boss, emil and ann added in that order, which
        // gives the ids 1, 2 and 3 the tests rely on.
        f.reset();
        f.clock.now = QDateTime(kToday, QTime(10, 0));
        Fixture::User admin = administrator(QStringLiteral("boss"), QStringLiteral("Big"), QStringLiteral("Boss"));
        boss = f.addUser(admin);
        f.addUser(administrator(QStringLiteral("emil"), QStringLiteral("Emil"), QStringLiteral("Novak")));
        ann = f.addUser(QStringLiteral("ann"));
        QVERIFY(f.exec(QStringLiteral("update Employees set Depart = 'Sales' where Emp_Id = ?"), {ann}));
        QVERIFY(f.exec(QStringLiteral("insert into CompanyDepartments (DepartmentName) values ('Sales'), ('Staff')")));
        QVERIFY(f.exec(QStringLiteral("insert into JobTitle (JobTitle) values ('Clerk')")));

        // Apollo is in progress with a deadline 30 days out, Done is completed and Late's deadline
        // was yesterday. These give the complete, re-initiate and deadline-reset pages something
        // to act on.
        f.addProject(QStringLiteral("Apollo"), QStringLiteral("Project"), kToday.addDays(30));
        f.addProject(QStringLiteral("Done"), QStringLiteral("Project"), kToday, QStringLiteral("Completed"));
        f.addProject(QStringLiteral("Late"), QStringLiteral("Project"), kYesterday);
        f.addTask(QStringLiteral("Apollo"), QStringLiteral("Audit"), QStringLiteral("Marked for completion"));
        f.addTask(QStringLiteral("Apollo"), QStringLiteral("Old"), QStringLiteral("Completed"));
        f.addTask(QStringLiteral("Apollo"), QStringLiteral("Build"));
        // Build gets yesterday as its end date, so it is the late task that the delay dialog
        // resets.
        QVERIFY(f.exec(QStringLiteral("update UserTasks set EndDate = ? where UserTask = 'Build'"), {kYesterday}));

        // Ann's day and record of yesterday, with a request of each kind.
        const int day = f.addDay(ann, kYesterday, QTime(9, 0), kYesterday, QTime(17, 0));
        const int record = f.addRecord(ann, QStringLiteral("Apollo"), QStringLiteral("Build"), kYesterday, QTime(9, 0),
                                       QTime(10, 0), QStringLiteral("Check Out"), 1, 0);
        // A separate DataAccess sends Ann's requests the way her client would, so each decision
        // window finds one request waiting.
        DataAccess requests;
        requests.Class_Initialize();
        QCOMPARE(
            sendLeave(requests.connection(), {ann, kToday.addDays(3), kToday.addDays(4), QStringLiteral("Sick"), {}}),
            WriteOutcome::Done);
        QCOMPARE(sendShortLeave(requests.connection(),
                                {ann, kToday.addDays(5), QStringLiteral(" 2 hrs"), QStringLiteral(" Sick "), {}}),
                 WriteOutcome::Done);
        QCOMPARE(
            sendAttendanceCorrection(requests.connection(), {ann, kYesterday, day, QTime(9, 0), QTime(17, 0),
                                                             QTime(8, 30), QTime(17, 0), QStringLiteral("came early")}),
            CorrectionOutcome::Sent);
        QCOMPARE(
            sendProjectCorrection(requests.connection(), {ann, kYesterday, record, QStringLiteral("Apollo"),
                                                          QStringLiteral("Build"), QTime(9, 0), QTime(10, 0),
                                                          QTime(8, 30), QTime(10, 0), QStringLiteral("early start")}),
            CorrectionOutcome::Sent);
    }

    // Each window gets four rows: untouched, demoted, deactivated, and the permission stored in
    // another letter case. An empty refusal means the window must open with no box.
    void onlyAnActiveAdministratorOpens_data()
    {
        QTest::addColumn<WindowOpening>("opening");
        QTest::addColumn<QString>("change"); // of the administrator's account, before the window opens
        QTest::addColumn<QString>("refusal");
        // The two records windows refuse with their own text instead of kRefusal.
        const auto records = [](const char* what) {
            return QStringLiteral("Only an administrator can view the %1.").arg(QLatin1String(what));
        };
        const QList<std::tuple<const char*, WindowOpening, QString>> windows{
            {"User Management", byId<Form10>(), kRefusal},
            {"new user", byId<Form8>(), kRefusal},
            {"department", byId<FrmDepartment>(), kRefusal},
            {"company", byId<Form12>(), kRefusal},
            {"User Search/Edit", byId<Form15>(), kRefusal},
            {"password reset", aboutAnn<setpassword>(), kRefusal},
            {"activation", aboutAnn<Form11>(), kRefusal},
            {"permissions", aboutAnn<Form14>(), kRefusal},
            {"properties", aboutAnn<FrmuserProperties>(), kRefusal},
            {"Manage Projects", byId<Form13>(), kRefusal},
            {"user projects", byId<Form16>(), kRefusal},
            {"tasks", asUser<TaskForm>(), kRefusal},
            {"attendance editor", byId<Form17>(), kRefusal},
            {"project-time editor", byId<Form18>(), kRefusal},
            {"leave decisions", asUser<Form6>(), kRefusal},
            {"correction decisions", asUser<Form9>(), kRefusal},
            {"short-leave decisions", asUser<Form7>(), kRefusal},
            {"leave records", asUser<frmLeaveRecords>(), records("leave applications")},
            {"short-leave records", asUser<frmShortLeaveRecords>(), records("short leave applications")},
        };
        for (const auto& [name, opening, refusal] : windows) {
            QTest::addRow("%s, an active administrator", name) << opening << QString() << QString();
            QTest::addRow("%s, demoted", name)
                << opening << "update Employees set Permission = 'User' where Emp_Id = 1" << refusal;
            QTest::addRow("%s, deactivated", name)
                << opening << "update Employees set Status = 'Inactive' where Emp_Id = 1" << refusal;
            // A lower-case "administrator" is expected to be refused, so the permission must match
            // exactly.
            QTest::addRow("%s, another letter case", name)
                << opening << "update Employees set Permission = 'administrator' where Emp_Id = 1" << refusal;
        }
    }
    void onlyAnActiveAdministratorOpens()
    {
        QFETCH(WindowOpening, opening);
        QFETCH(QString, change);
        QFETCH(QString, refusal);
        // The change statements name Emp_Id 1, which is only boss while he is the first account
        // added.
        QCOMPARE(boss, 1);
        if (!change.isEmpty())
            QVERIFY(f.exec(change));
        ShellUnderTest shell;
        // The unique_ptr owns the window when one opened; a refusal leaves it null.
        const std::unique_ptr<QWidget> window(opening.open(*shell.forms, boss));
        // A window exists exactly when no refusal text is expected.
        QCOMPARE(window != nullptr, refusal.isEmpty());
        // A refusal shows exactly one box, and an opened window shows none.
        QCOMPARE(shell.boxes.texts(), refusal.isEmpty() ? QStringList() : QStringList{refusal});
    }

    void refusedAtTheWrite_data()
    {
        QTest::addColumn<AdministratorWrite>("write");
        QTest::addColumn<QString>("change"); // of the administrator's account, made while the window is open

        // press makes a write that clicks the named button of the window.
        const auto press = [](const char* button) { return [button](QWidget* w) { click(w, button); }; };
        // A Manage Projects page with a project chosen.
        const auto projectPage = [](int page, const char* list, const QString& project) {
            return [=](Forms& forms, int admin) {
                QWidget* w = loaded(new Form13(forms, admin));
                control<SSTab>(w, "SSTab1")->setCurrentIndex(page);
                choose(control<QComboBox>(w, list), project);
                return w;
            };
        };
        // The Tasks window's page with its first task chosen.
        const auto taskPage = [](int page) {
            return [=](Forms& forms, int admin) {
                QWidget* w = loaded(new TaskForm(forms, bossUser(admin)));
                control<SSTab>(w, "SSTab1")->setCurrentIndex(page);
                control<ListView>(w, "ListView1")->ListItems().Item(1)->setSelected(true);
                return w;
            };
        };
        // A decision window with its first request picked and decided.
        const auto decision = []<class W>(W*, const char* grid, const char* list, const QString& word) {
            return [=](Forms& forms, int admin) {
                QWidget* w = ChildDialog::opened(new W(forms, bossUser(admin)));
                w->show();
                // Row 1 is the first request in that grid, which init made by sending one request
                // of each kind.
                doubleClickRow(w, 1, grid);
                control<QComboBox>(w, list)->setCurrentText(word);
                return w;
            };
        };
        // An editor with its first record picked and one of its times changed.
        const auto editor = []<class W>(W*, const char* time) {
            return [=](Forms& forms, int admin) {
                QWidget* w = ChildDialog::opened(new W(forms, admin));
                w->show();
                clickRow(w, 1);
                control<QLineEdit>(w, time)->setText(QStringLiteral("8:00:00 AM"));
                return w;
            };
        };
        // A dialog about one user (ann, Emp_Id 3) with one box filled in.
        const auto aboutAnn = []<class W>(W*, const char* box, const QString& text) {
            return [=](Forms& forms, int admin) {
                QWidget* w = loaded(new W(forms, admin, annSelected(3)));
                if (box)
                    control<QLineEdit>(w, box)->setText(text);
                return w;
            };
        };
        const QString phone = QStringLiteral("555 0101");

        const QList<std::pair<const char*, AdministratorWrite>> writes{
            {"permissions",
             {[](Forms& forms, int admin) {
                  QWidget* w = loaded(new Form14(forms, admin, annSelected(3)));
                  // The write would make Ann an administrator.
                  control<QComboBox>(w, "Combo1")->setCurrentText(kAdministrator);
                  return w;
              },
              press("Command1")}},
            {"activation", {aboutAnn(static_cast<Form11*>(nullptr), nullptr, {}), press("Command1")}},
            {"password reset",
             {[](Forms& forms, int admin) {
                  QWidget* w = loaded(new setpassword(forms, admin, annSelected(3)));
                  control<QLineEdit>(w, "Text3")->setText(QStringLiteral("new one"));
                  control<QLineEdit>(w, "Text4")->setText(QStringLiteral("new one"));
                  return w;
              },
              press("Command1")}},
            {"properties", {aboutAnn(static_cast<FrmuserProperties*>(nullptr), "Text5", phone), press("CmdSave")}},
            {"grid save",
             {[phone](Forms& forms, int admin) {
                  QWidget* w = loaded(new Form15(forms, admin));
                  // Row 3 is Ann, the third account added.
                  doubleClickRow(w, 3); // ann
                  control<QLineEdit>(w, "Text10")->setText(phone);
                  return w;
              },
              press("CmdSave")}},
            {"new user",
             {[](Forms& forms, int admin) {
                  QWidget* w = loaded(new Form8(forms, admin));
                  control<QLineEdit>(w, "Text9")->setText(QStringLiteral("Carl"));
                  control<QComboBox>(w, "Combo2")->setCurrentText(QStringLiteral("User"));
                  control<QComboBox>(w, "Combo3")->setEditText(QStringLiteral("Sales"));
                  control<QComboBox>(w, "Combo1")->setEditText(QStringLiteral("Clerk"));
                  control<QLineEdit>(w, "Text4")->setText(QStringLiteral("Pass word"));
                  control<QLineEdit>(w, "Text8")->setText(QStringLiteral("Pass word"));
                  return w;
              },
              press("Command1")}},
            {"department",
             {[](Forms& forms, int admin) {
                  QWidget* w = loaded(new FrmDepartment(forms, admin));
                  control<QLineEdit>(w, "TxtDepartment")->setText(QStringLiteral("Legal"));
                  return w;
              },
              press("cmdCreate")}},
            {"company",
             {[](Forms& forms, int admin) {
                  QWidget* w = loaded(new Form12(forms, admin));
                  control<QLineEdit>(w, "Text1")->setText(QStringLiteral("Other Co"));
                  return w;
              },
              press("Command1")}},
            {"new project",
             {[](Forms& forms, int admin) {
                  QWidget* w = loaded(new Form13(forms, admin));
                  control<QLineEdit>(w, "Text1")->setText(QStringLiteral("Zeus"));
                  return w;
              },
              press("Cmdsave")}},
            {"project completed", {projectPage(1, "Combo1", QStringLiteral("Apollo")), press("CmdComplete")}},
            {"project re-initiated", {projectPage(2, "Combo2", QStringLiteral("Done")), press("CmdReopen")}},
            {"project deadline reset",
             {[projectPage](Forms& forms, int admin) {
                  QWidget* w = projectPage(3, "Combo3", QStringLiteral("Late"))(forms, admin);
                  control<ccrpDtp>(w, "DTPicker2")->setValue(kToday.addDays(20));
                  return w;
              },
              press("CmdReset")}},
            {"project assigned",
             {[](Forms& forms, int admin) {
                  QWidget* w = loaded(new Form16(forms, admin));
                  choose(control<QComboBox>(w, "Combo2"), QStringLiteral("Apollo"));
                  choose(control<QComboBox>(w, "Combo1"), QStringLiteral("ann"));
                  return w;
              },
              press("Command1")}},
            {"task accepted", {taskPage(1), press("CmdCompleted")}},
            {"task re-initiated", {taskPage(2), press("CmdReInprogress")}},
            {"task deadline reset",
             {[](Forms& forms, int admin) {
                  // Build's RecordId is read from the database so the delay dialog acts on the
                  // real task row.
                  const qint64 build = Fixture::instance()
                                           .scalar(QStringLiteral("select RecordId from UserTasks where UserTask = ?"),
                                                   {QStringLiteral("Build")})
                                           .toLongLong();
                  QWidget* w = loaded(new FrmDelayTasks(forms, admin, nullptr, build, QStringLiteral("Apollo"),
                                                        QStringLiteral("Build"), QStringLiteral("12/9/2026")));
                  control<ccrpDtp>(w, "DTPNewDeadline")->setValue(kToday.addDays(7));
                  return w;
              },
              press("CmdReset")}},
            {"leave decision",
             {decision(static_cast<Form6*>(nullptr), "MSFlexGrid1", "Combo1", kApproved), press("CmdSave")}},
            {"short-leave decision",
             {decision(static_cast<Form7*>(nullptr), "MSFlexGrid1", "Combo1", kApproved), press("CmdSave")}},
            {"attendance correction decision",
             {decision(static_cast<Form9*>(nullptr), "MSFlexGrid1", "Combo1", kAccepted), press("Cmdsave")}},
            {"project-time correction decision",
             {decision(static_cast<Form9*>(nullptr), "MSFlexGrid2", "Combo2", kAccepted), press("CmdSave1")}},
            {"attendance editor", {editor(static_cast<Form17*>(nullptr), "Text10"), press("CmdSave")}},
            {"project-time editor", {editor(static_cast<Form18*>(nullptr), "Text11"), press("CmdSave")}},
        };
        // Each scene gets one row without a change and two with the account changed after the
        // window opened.
        for (const auto& [name, write] : writes) {
            QTest::addRow("%s, still an administrator", name) << write << "";
            QTest::addRow("%s, demoted", name) << write << "update Employees set Permission = 'User' where Emp_Id = 1";
            QTest::addRow("%s, deactivated", name)
                << write << "update Employees set Status = 'Inactive' where Emp_Id = 1";
        }
    }

    // The window opens and is filled in; the account changes elsewhere; the write finds it changed.
    void refusedAtTheWrite()
    {
        QFETCH(AdministratorWrite, write);
        QFETCH(QString, change);
        QCOMPARE(boss, 1);
        QCOMPARE(ann, 3);
        ShellUnderTest shell;
        const std::unique_ptr<QWidget> window(write.open(*shell.forms, boss));
        QVERIFY(window && window->isVisible());
        // Nothing may be shown before the write; on failure the boxes seen are printed.
        QVERIFY2(shell.boxes.texts().isEmpty(), qPrintable(shell.boxes.texts().join(QLatin1Char('|'))));

        // The unchanged row proves the scene really writes, so the unchanged snapshot in the other
        // rows means the write was refused.
        if (change.isEmpty()) { // the scene reaches its write
            const QList<QVariantList> before = everything();
            write.write(window.get());
            QVERIFY(everything() != before);
            QVERIFY(!shell.boxes.texts().contains(kRefusal));
            return;
        }
        // The account changes only now, after the window opened and was filled in as an
        // administrator's.
        QVERIFY(f.exec(change));
        const QList<QVariantList> before = everything();
        write.write(window.get());
        // The refused write leaves every table in kTables exactly as it was.
        QCOMPARE(everything(), before);
        QVERIFY(!shell.boxes.texts().isEmpty());
        QCOMPARE(shell.boxes.texts().last(), kRefusal);
        // The refusal also takes the window away.
        QVERIFY(!window->isVisible());
    }
    // An account deactivated while its main client runs: a clock-in writes nothing; the next cycle finds it so too.
    // Either way the user is told and gets the login window, and his main client no longer holds his name.
    void deactivatedSessionEnds_data()
    {
        QTest::addColumn<bool>("clockIn");
        // Either the user presses Clock In, or the dashboard's own cycle finds the deactivation.
        QTest::newRow("clock-in attempted") << true;
        QTest::newRow("next cycle") << false;
    }
    void deactivatedSessionEnds()
    {
        QFETCH(bool, clockIn);
        ShellUnderTest shell;
        MDIForm1* main = annChoosesPaint(shell);
        QVERIFY(main);
        Form1* dashboard = shell.forms->dashboard();
        tick(dashboard, 3);
        // A heartbeat has been stored, so clearing RunBeat later shows that the session ended.
        QVERIFY(!f.scalar(QStringLiteral("select RunBeat from Employees where Emp_Id = ?"), {ann}).isNull());

        QVERIFY(f.exec(QStringLiteral("update Employees set Status = 'Inactive' where Emp_Id = ?"), {ann}));
        // The snapshot is taken after the deactivation, so only what the client does next is
        // compared.
        const QList<QVariantList> before = daysAndRecords();
        if (clockIn)
            click(dashboard, "CmdChecked");
        else
            tick(dashboard, 3);
        // Both paths show the same single box.
        QCOMPARE(shell.boxes.texts(),
                 QStringList{"Your account is deactivated.\nPlease contact your local administrator."});
        QCOMPARE(daysAndRecords(), before);
        QVERIFY(!main->isVisible());
        QVERIFY(shell.forms->login()->isVisible());
        // The dashboard's cycle stops, so no heartbeat follows.
        QVERIFY(!dashboard->timerActive());
        // An empty RunBeat means the name is no longer held by this client.
        QVERIFY(f.scalar(QStringLiteral("select RunBeat from Employees where Emp_Id = ?"), {ann}).isNull());
    }

    // One name, one main client: while Ann's main client on one workstation lives, her login on another is refused
    // as busy even right after the console opened the gate; once her first client has been silent for three
    // heartbeats (it crashed), the login goes through. A sign-out frees the name at the console's next tick.
    void oneMainClientPerName()
    {
        const QString busy =
            QStringLiteral("Varnel Trevo server seems to be busy or offline.\nPlease wait for up to 15 seconds to "
                           "login again if you have just logged off or if the server has just been started.\nFor more "
                           "information press Help button on the login form.");
        const QDateTime nine(kToday, QTime(9, 0));
        f.clock.now = nine;
        auto first = std::make_unique<ShellUnderTest>();
        QVERIFY(logIn(*first, QStringLiteral("ann")));
        // Six ticks make one cycle, which writes the 9:00:00 heartbeat.
        tick(first->forms->dashboard(), 6); // a cycle: the heartbeat at 9:00:00

        ShellUnderTest second;
        // One second short of kSilentHeartbeats heartbeat periods of silence, the first client
        // still counts as alive.
        f.clock.now = nine.addSecs(kHeartbeatSeconds * kSilentHeartbeats - 1);
        QVERIFY(!logIn(second, QStringLiteral("ann")));
        QCOMPARE(second.boxes.texts(), QStringList{busy});

        // The first one has crashed: nothing more of it.
        first.reset();
        // At exactly kHeartbeatSeconds × kSilentHeartbeats seconds of silence, the name is free.
        f.clock.now = nine.addSecs(kHeartbeatSeconds * kSilentHeartbeats);
        MDIForm1* main = logIn(second, QStringLiteral("ann"));
        QVERIFY(main);

        // Signed out there: another workstation logs in at once after the console's tick.
        control<QAction>(main, "mnuSignOut")->trigger();
        ShellUnderTest third;
        QVERIFY(logIn(third, QStringLiteral("ann")));
    }

    // However the main client's session ends, it stops its cycle and no longer holds the name: a login elsewhere is
    // accepted at once after the console's tick. Ann's last heartbeat came seconds before.
    void sessionEndFreesTheName_data()
    {
        QTest::addColumn<QString>("end");
        QTest::newRow("sign-out") << "sign-out";
        QTest::newRow("sign-out of a day begun before midnight") << "sign-out after midnight";
        QTest::newRow("cycle after midnight, missed-sign-out dialog") << "cycle after midnight";
        QTest::newRow("day closed elsewhere") << "closed elsewhere";
    }
    void sessionEndFreesTheName()
    {
        QFETCH(QString, end);
        // The two moments are 12 seconds apart, so the last heartbeat is recent but a date change
        // lies between them.
        const QDateTime evening(kToday, QTime(23, 59, 50));
        const QDateTime afterMidnight(kToday.addDays(1), QTime(0, 0, 2));
        f.clock.now = evening;
        ShellUnderTest shell;
        MDIForm1* main = logIn(shell, QStringLiteral("ann"));
        QVERIFY(main);
        Form1* dashboard = shell.forms->dashboard();
        tick(dashboard, 6); // the heartbeat at 11:59:50 PM
        QVERIFY(dashboard->timerActive());

        if (end.endsWith(QLatin1String("midnight"))) {
            f.clock.now = afterMidnight;
            // The single shot fires once the modal missed-sign-out dialog's loop runs. It answers
            // 11:59 PM, closing the day on kToday.
            QTimer::singleShot(0, [] {
                QWidget* dialog = QApplication::activeModalWidget();
                QVERIFY(dialog);
                chooseSignOutTime(dialog, QStringLiteral("11"), QStringLiteral("59"), QStringLiteral("PM"));
            });
        }
        // Both sign-out cases use the menu; after midnight the sign-out first meets the dialog.
        if (end.startsWith(QLatin1String("sign-out"))) {
            control<QAction>(main, "mnuSignOut")->trigger();
        } else {
            // Another workstation closes the day directly at 11:59:55 PM, so the next cycle finds
            // no open day.
            if (end == QLatin1String("closed elsewhere"))
                QVERIFY(f.exec(QStringLiteral("update Empattendance set SignOutdate = ?, SignOuttime = ? where "
                                              "Emp_Id = ? and SignOutdate = ?"),
                               {kToday, QTime(23, 59, 55), ann, kOpenDay}));
            tick(dashboard, 6);
        }
        // However the session ended, Ann has no day left open.
        QCOMPARE(f.scalar(QStringLiteral("select count(*) from Empattendance where Emp_Id = ? and SignOutdate = ?"),
                          {ann, kOpenDay})
                     .toInt(),
                 0);
        QVERIFY(!main->isVisible());
        QVERIFY(shell.forms->login()->isVisible());
        QVERIFY(!dashboard->timerActive());
        QVERIFY(f.scalar(QStringLiteral("select RunBeat from Employees where Emp_Id = ?"), {ann}).isNull());
        // A fresh workstation logs in at the same clock time, with no wait.
        ShellUnderTest elsewhere;
        QVERIFY(logIn(elsewhere, QStringLiteral("ann")));
    }

    // A login starts from a dashboard with nothing of the user before: Ann chose a project and a task, clocked in,
    // looked at the team's sheet and signed out; the administrator, then the receptionist, log in on her
    // workstation.
    void nothingOfThePreviousUser()
    {
        // Rita is the second account that logs in on Ann's workstation.
        addRita();
        ShellUnderTest shell;
        MDIForm1* main = annChoosesPaint(shell);
        QVERIFY(main);
        Form1* dashboard = shell.forms->dashboard();
        // Clocking in fills Label3 with the task, which must then be gone for the next user.
        click(dashboard, "CmdChecked");
        QCOMPARE(control<QLabel>(dashboard, "Label3")->text(), QStringLiteral("Paint"));
        // The team's sheet tab is opened so the next login must bring the dashboard back to tab 0.
        control<SSTab>(dashboard, "SSTab1")->setCurrentIndex(1);
        for (const QString& next : {QStringLiteral("boss"), QStringLiteral("rita")}) {
            // The same shell and dashboard object serve each next login, so anything left over
            // would show.
            control<QAction>(main, "mnuSignOut")->trigger();
            QVERIFY(!main->isVisible());
            QVERIFY(logIn(shell, next));
            QCOMPARE(control<QComboBox>(dashboard, "ProComb")->currentIndex(), -1);
            QCOMPARE(control<QComboBox>(dashboard, "Combtask")->count(), 0);
            QCOMPARE(control<QComboBox>(dashboard, "Combtask")->currentText(), QString());
            for (const char* label : {"Label2", "Label3", "Label5", "Label6"})
                QCOMPARE(control<QLabel>(dashboard, label)->text(), QString());
            QCOMPARE(control<QPushButton>(dashboard, "CmdChecked")->text(), QStringLiteral("Clock In"));
            QCOMPARE(control<SSTab>(dashboard, "SSTab1")->currentIndex(), 0);
            // No row of either list may still name Ann's task Paint.
            for (const char* list : {"ListView2", "ListView3"}) {
                ListView* view = control<ListView>(dashboard, list);
                for (int row = 1; row <= view->ListItems().Count(); ++row)
                    QVERIFY(!view->ListItems().Item(row)->SubItems(1).contains(QLatin1String("Paint")));
            }
            QVERIFY(!control<QLabel>(dashboard, "fmtlblMain")->text().contains(QLatin1String("Ann")));
        }
    }

    // A receptionist's account kept by the administrator's windows: a new phone number saved in the properties
    // window and in the search-and-edit grid, her permission stays "Receptionist".
    void receptionistKept()
    {
        const int id = addRita();
        ShellUnderTest shell;
        // The row as the properties window receives it, with Rita's id and the Receptionist
        // permission.
        const SelectedUser selected{QStringLiteral("rita"),         QString::number(id),
                                    QStringLiteral("Ann Lee"),      QStringLiteral("Sales"),
                                    QStringLiteral("Receptionist"), QStringLiteral("Active")};
        const std::unique_ptr<QWidget> properties(loaded(new FrmuserProperties(*shell.forms, boss, selected)));
        // The combo starts on Receptionist, so saving the form keeps that permission.
        QCOMPARE(control<QComboBox>(properties.get(), "Combo3")->currentText(), QStringLiteral("Receptionist"));
        control<QLineEdit>(properties.get(), "Text5")->setText(QStringLiteral("555 0101"));
        click(properties.get(), "CmdSave");
        QCOMPARE(shell.boxes.texts(), QStringList{"Your changes have been saved."});

        const std::unique_ptr<QWidget> grid(loaded(new Form15(*shell.forms, boss)));
        // Her id is used as the grid row, as Ann's id 3 was her row.
        doubleClickRow(grid.get(), id);
        control<QLineEdit>(grid.get(), "Text10")->setText(QStringLiteral("555 0202"));
        click(grid.get(), "CmdSave");
        // One query checks both the new phone and the permission kept.
        QCOMPARE(f.rows(QStringLiteral("select phno, Permission from Employees where Emp_Id = ?"), {id}),
                 (QList<QVariantList>{{"555 0202", "Receptionist"}}));
    }
};

// QTEST_MAIN makes the application and runs the class. The moc include is needed because the
// Q_OBJECT class is defined in this file.
QTEST_MAIN(ActingUserTest)
#include "acting_user_test.moc"
