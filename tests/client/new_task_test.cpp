// The New Task dialog through its controls, with the server's clock fixed.
#include "tests/support/Fixture.h"
#include "tests/client/TestSupport.h"

#include "client/projects/FrmTaskPriority.h"

#include "core/DataAccess.h"
#include "core/widgets/ListView.h"
#include "core/widgets/MessageBox.h"
#include "core/widgets/ccrpDtp.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using namespace trevo;
using namespace trevo::client;

namespace {
const QDate kToday(2026, 12, 10);
const QString kWebsite = QStringLiteral("Website");
const QString kUnknownBox = QStringLiteral("(no box)");
} // namespace

class NewTaskTest : public QObject
{
    Q_OBJECT

private:
    Fixture& f = Fixture::instance();
    std::unique_ptr<ShellUnderTest> shell;
    std::unique_ptr<FrmTaskPriority> dialog;
    LoggedInUser ann;
    LoggedInUser bob; // administrator
    int cy = 0;

    template <class T> T* ctl(const char* name) { return control<T>(dialog.get(), name); }

    // What CmdNew does: the dialog loaded for the project, the picker on today, the login name, shown.
    void open(const LoggedInUser& who, const QString& project = kWebsite)
    {
        // A new dialog is built on every call, so a test that opens twice destroys the earlier
        // dialog first.
        dialog = std::make_unique<FrmTaskPriority>(*shell->forms);
        // Load must succeed before the picker and the label are set. The dialog reads its project
        // and its layout from the database for this user.
        QVERIFY(dialog->Load(project, who));
        // The picker starts on kToday, the same day as the clock each test fixes, so the end dates
        // passed to fill are counted from the start date that OK checks against.
        dialog->setEndDate(kToday);
        dialog->setLblLogin(who.loginName);
        dialog->show();
    }

    // Sets the three inputs that the OK handler reads. The priority text must match one of the
    // list's items exactly for findItems to return it.
    void fill(const QString& name, const QString& priority, const QDate& end)
    {
        ctl<QLineEdit>("TxtTaskName")->setText(name);
        auto* list = ctl<QListWidget>("List1");
        list->setCurrentItem(list->findItems(priority, Qt::MatchExactly).first());
        ctl<ccrpDtp>("DTPicker1")->setValue(end);
    }

    void ok() { ctl<QPushButton>("CmdOK")->click(); }

    // Gives the text of the newest recorded box, or kUnknownBox when none was shown, so a failed
    // check prints a readable value.
    QString lastBox() const
    {
        return shell->boxes.records().isEmpty() ? kUnknownBox : shell->boxes.records().last().text;
    }

    // The project's tasks as stored: name, end date, priority, assignee, owner.
    QList<QStringList> tasks(const QString& project = kWebsite)
    {
        // Every column is turned into text, so the end date compares in the form YYYY-MM-DD. The
        // order by RecordId keeps insertion order, so last() is the newest task.
        QList<QStringList> text;
        for (const QVariantList& row :
             f.rows(QStringLiteral("select UserTask, EndDate, Priority, AssignTo, Owner from UserTasks "
                                   "where UserProject = ? order by RecordId"),
                    {project})) {
            QStringList values;
            for (const QVariant& value : row)
                values << value.toString();
            text << values;
        }
        return text;
    }

private slots:
    void init()
    {
        // Every test starts from an empty fixture, so no test sees another's users, projects,
        // tasks or clock.
        f.reset();
        // loggedInUser pairs the id from addUser with the login, names and permission that the
        // dialog receives through open.
        ann = loggedInUser(f.addUser(QStringLiteral("ann")), QStringLiteral("ann"), QStringLiteral("Ann"),
                           QStringLiteral("Lee"), QStringLiteral("User"));
        Fixture::User admin;
        admin.login = QStringLiteral("bob");
        admin.first = QStringLiteral("Bob");
        admin.last = QStringLiteral("Stone");
        admin.permission = QStringLiteral("Administrator");
        // The administrator's permission is stored both in the database and in the LoggedInUser.
        // demotedAdministratorGetsTheEmployeesDialog changes only the stored one.
        bob = loggedInUser(f.addUser(admin), QStringLiteral("bob"), QStringLiteral("Bob"), QStringLiteral("Stone"),
                           QStringLiteral("Administrator"));
        Fixture::User member;
        member.login = QStringLiteral("cy");
        member.first = QStringLiteral("Cy");
        member.last = QStringLiteral("Park");
        // A member who never logs in. Only the administrator's member list shows this user.
        cy = f.addUser(member);
        // The deadline lies twenty days after kToday, so end dates up to that day are accepted.
        f.addProject(kWebsite, QStringLiteral("Project"), kToday.addDays(20));
        // cy joins the project before ann, yet the administrator's list shows ann first. The list
        // follows employee id, and ann was created earlier.
        f.addMember(cy, kWebsite);
        f.addMember(ann.empId, kWebsite);
        // The one existing task. Refusals expect the count to stay at one, and its name is the
        // duplicate case.
        f.addTask(kWebsite, QStringLiteral("Design"));
        shell = std::make_unique<ShellUnderTest>();
    }

    void cleanup()
    {
        // The dialog goes first, because it was built on shell->forms.
        dialog.reset();
        shell.reset();
    }

    void employeeAssignsOnlyToHimself()
    {
        // 10:00 on kToday. The OK handler reads this server time when it checks the end date.
        f.clock.now = QDateTime(kToday, QTime(10, 0));
        open(ann);
        QVERIFY(!dialog->administratorLayout());
        QVERIFY(!ctl<QGroupBox>("FramAssign")->isVisible());
        QCOMPARE(ctl<QLabel>("lblMessage")->text(),
                 QStringLiteral("Use this window to add a new task. According to your priviliges you can only "
                                "assign this task to yourself."));
        QCOMPARE(dialog->windowTitle(), QStringLiteral("New Task "));
        QCOMPARE(ctl<QListWidget>("List1")->currentItem()->text(), QStringLiteral("Normal"));
        QCOMPARE(ctl<ccrpDtp>("DTPicker1")->Value().date(), kToday);

        // Three days after today falls before the deadline twenty days out. The row is stored with
        // that end date, and the assignee and the owner are both the user's full name.
        fill(QStringLiteral("Testing"), QStringLiteral("Low"), kToday.addDays(3));
        ok();
        QCOMPARE(shell->boxes.texts(), QStringList{"Task successfully added. "});
        QCOMPARE(shell->boxes.records().last().icon, MsgIcon::Information);
        QCOMPARE(tasks().last(), (QStringList{"Testing", "2026-12-13", "Low", "Ann Lee", "Ann Lee"}));
        QVERIFY(!dialog->isVisible());
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
    }

    void administratorPicksAMember()
    {
        f.clock.now = QDateTime(kToday, QTime(10, 0));
        open(bob);
        QVERIFY(dialog->administratorLayout());
        QVERIFY(ctl<QGroupBox>("FramAssign")->isVisible());
        // The administrator starts assigned to himself, with the member list disabled until
        // OptAssign is chosen.
        QVERIFY(ctl<QRadioButton>("OptAssignMe")->isChecked());
        auto* members = ctl<ListView>("LtLoginName");
        QVERIFY(!members->isEnabled());

        // Choosing OptAssign enables the list and fills it with the project's two members. The
        // label shows the first member's full name.
        ctl<QRadioButton>("OptAssign")->click();
        QVERIFY(members->isEnabled());
        QCOMPARE(members->ListItems().Count(), 2);
        QCOMPARE(members->ListItems().Item(1)->Text(), QStringLiteral("ann")); // Emp_Id order
        QCOMPARE(members->ListItems().Item(2)->SubItems(1), QStringLiteral("Cy Park"));
        QCOMPARE(ctl<QLabel>("LblLogin")->text(), QStringLiteral("Ann Lee"));
        // Selecting an item does not move the label by itself. The ItemClick signal is emitted by
        // hand, and the label follows it.
        members->ListItems().Item(2)->setSelected(true);
        emit members->ItemClick(members->ListItems().Item(2));
        QCOMPARE(ctl<QLabel>("LblLogin")->text(), QStringLiteral("Cy Park"));

        fill(QStringLiteral("Review"), QStringLiteral("High"), kToday);
        ok();
        // The assignee is the chosen member, while the owner stays the administrator.
        QCOMPARE(tasks().last(), (QStringList{"Review", "2026-12-10", "High", "Cy Park", "Bob Stone"}));
    }

    void administratorBackToHimself()
    {
        f.clock.now = QDateTime(kToday, QTime(10, 0));
        open(bob);
        ctl<QRadioButton>("OptAssign")->click();
        // Going back to himself empties the member list, disables it and shows his full name
        // again.
        ctl<QRadioButton>("OptAssignMe")->click();
        QCOMPARE(ctl<ListView>("LtLoginName")->ListItems().Count(), 0);
        QVERIFY(!ctl<ListView>("LtLoginName")->isEnabled());
        QCOMPARE(ctl<QLabel>("LblLogin")->text(), QStringLiteral("Bob Stone"));
        fill(QStringLiteral("Review"), QStringLiteral("Normal"), kToday);
        ok();
        QCOMPARE(tasks().last().at(3), QStringLiteral("Bob Stone"));
    }

    // With nobody to pick, the task stays the administrator's own, under his full name, never his login name.
    void administratorOnAProjectWithoutMembers()
    {
        // No deadline is given and nobody is added as a member.
        f.addProject(QStringLiteral("Payroll"), QStringLiteral("Department"));
        f.clock.now = QDateTime(kToday, QTime(10, 0));
        open(bob, QStringLiteral("Payroll"));
        ctl<QRadioButton>("OptAssign")->click();
        // Choosing OptAssign finds nobody. An exclamation box is shown and the label is left on
        // the login name, yet the stored assignee is still the full name.
        QVERIFY(lastBox().startsWith(QStringLiteral("Currently this project is not assigned to any user.")));
        QCOMPARE(shell->boxes.records().last().icon, MsgIcon::Exclamation);
        QCOMPARE(ctl<QLabel>("LblLogin")->text(), QStringLiteral("bob"));
        fill(QStringLiteral("Audit"), QStringLiteral("Normal"), kToday.addYears(2)); // a department has no deadline
        ok();
        QCOMPARE(tasks(QStringLiteral("Payroll")).last(),
                 (QStringList{"Audit", "2028-12-10", "Normal", "Bob Stone", "Bob Stone"}));
    }

    void demotedAdministratorGetsTheEmployeesDialog()
    {
        // Only the database row changes; bob keeps Administrator. The dialog goes by the stored
        // permission and shows the employee layout.
        QVERIFY(f.exec(QStringLiteral("update Employees set Permission = 'User' where Emp_Id = ?"), {bob.empId}));
        f.clock.now = QDateTime(kToday, QTime(10, 0));
        open(bob); // the dashboard still holds "Administrator"
        QVERIFY(!dialog->administratorLayout());
        QVERIFY(!ctl<QGroupBox>("FramAssign")->isVisible());
    }

    // Each row is one refusal: the task name, the end date, the deadline written into every
    // project, whether the clock is readable, and the expected box text, icon and title.
    void refusalsKeepTheDialogOpen_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QDate>("end");
        QTest::addColumn<QDate>("deadline");
        QTest::addColumn<bool>("clock");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("icon");
        QTest::addColumn<QString>("title");
        const QDate deadline = kToday.addDays(20);
        const int critical = int(MsgIcon::Critical);
        QTest::newRow("no name") << "" << kToday << deadline << true << "Please enter a new task name."
                                 << int(MsgIcon::Exclamation) << " Varnel Trevo";
        QTest::newRow("end before today")
            << "Review" << kToday.addDays(-1) << deadline << true
            << "Please choose a date that is equal or greater than the task start date of 12/10/2026" << critical
            << "Varnel Trevo";
        QTest::newRow("end after the deadline")
            << "Review" << deadline.addDays(1) << deadline << true
            << "Please choose a date that is less or equal than the project end date of 12/30/2026" << critical
            << "Varnel Trevo";
        // The deadline lies two days before today. The project is refused as delayed, even though
        // the end date equals today.
        QTest::newRow("project delayed")
            << "Review" << kToday << kToday.addDays(-2) << true
            << "Please note that this project is delayed. The deadline for this project was 12/8/2026. Unless you "
               "define another deadline for this project that is greater or equal than today's date you will not be "
               "able to create a new task. To define a new deadline: On the Projects menu, click Manage Projects, "
               "then go to Delayed Projects and choose a new deadline (Administrators only)."
            << critical << "Varnel Trevo";
        QTest::newRow("duplicate name") << "Design" << kToday << deadline << true
                                        << "This task already exists in this project. Please enter a new task name. "
                                        << int(MsgIcon::Information) << "Varnel Trevo";
        // When clock is false, the fixture clock is left empty and the server time cannot be read.
        QTest::newRow("server clock unreadable")
            << "Review" << kToday << deadline << false
            << "Varnel Trevo could not read the server's clock.\nPlease try again." << critical << "Varnel Trevo";
    }
    void refusalsKeepTheDialogOpen()
    {
        QFETCH(QString, name);
        QFETCH(QDate, end);
        QFETCH(QDate, deadline);
        QFETCH(bool, clock);
        QFETCH(QString, message);
        QFETCH(int, icon);
        QFETCH(QString, title);
        // Writes the deadline into every CompanyProjects row. In these rows only Website exists.
        QVERIFY(f.exec(QStringLiteral("update CompanyProjects set Deadline = ?"), {deadline}));
        f.clock.now = clock ? std::optional<QDateTime>(QDateTime(kToday, QTime(10, 0))) : std::nullopt;
        open(ann);
        fill(name, QStringLiteral("High"), end);
        ok();
        QCOMPARE(shell->boxes.texts(), QStringList{message});
        // Only first() is read, because texts() above already proved that exactly one box was
        // shown.
        QCOMPARE(int(shell->boxes.records().first().icon), icon);
        QCOMPARE(shell->boxes.records().first().title, title);
        // Only init's task remains, so nothing was inserted.
        QCOMPARE(tasks().size(), 1);
        // Still open, with what was typed.
        QVERIFY(dialog->isVisible());
        QCOMPARE(ctl<QLineEdit>("TxtTaskName")->text(), name);
        QCOMPARE(ctl<QListWidget>("List1")->currentItem()->text(), QStringLiteral("High"));
        QCOMPARE(ctl<ccrpDtp>("DTPicker1")->Value().date(), end);
    }

    void duplicateThenANewName()
    {
        f.addProject(QStringLiteral("Payroll"), QStringLiteral("Department"));
        f.addMember(ann.empId, QStringLiteral("Payroll"));
        f.clock.now = QDateTime(kToday, QTime(10, 0));
        open(ann);
        // Refused as a duplicate, which keeps the dialog open. A new name in the same dialog is
        // then stored and closes it.
        fill(QStringLiteral("Design"), QStringLiteral("Normal"), kToday);
        ok();
        QVERIFY(dialog->isVisible());
        ctl<QLineEdit>("TxtTaskName")->setText(QStringLiteral("Design Review"));
        ok();
        QVERIFY(!dialog->isVisible());
        QCOMPARE(tasks().last().first(), QStringLiteral("Design Review"));
        // The same name in another project is accepted.
        open(ann, QStringLiteral("Payroll"));
        fill(QStringLiteral("Design"), QStringLiteral("Normal"), kToday);
        ok();
        QCOMPARE(lastBox(), QStringLiteral("Task successfully added. "));
        QCOMPARE(tasks(QStringLiteral("Payroll")).size(), 1);
    }

    void failedInsertIsReportedAndCloses()
    {
        // The trigger aborts every insert into UserTasks. The OK handler passes all its checks and
        // then fails at the insert itself.
        QVERIFY(f.exec(QStringLiteral("create trigger broken before insert on UserTasks begin "
                                      "select raise(abort, 'broken'); end")));
        f.clock.now = QDateTime(kToday, QTime(10, 0));
        open(ann);
        fill(QStringLiteral("Review"), QStringLiteral("Normal"), kToday);
        ok();
        QCOMPARE(shell->boxes.texts(), QStringList{"This task cannot be created at this time (database may be locked "
                                                   "by another user or overloaded). Please try later"});
        QCOMPARE(shell->boxes.records().first().icon, MsgIcon::Critical);
        QCOMPARE(shell->boxes.records().first().title, QStringLiteral(" Varnel Trevo"));
        QVERIFY(!dialog->isVisible());
        // Unlike a refusal, a failed insert closes the dialog as rejected.
        QCOMPARE(dialog->result(), int(QDialog::Rejected));
        QCOMPARE(tasks().size(), 1);
    }

    void taskNameKeysAndProperCase()
    {
        open(ann);
        // Key clicks need the dialog to be the active window. The wait ensures keyClicks reaches
        // the line edit.
        dialog->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
        auto* name = ctl<QLineEdit>("TxtTaskName");
        name->setFocus();
        // From " 1it's a test-run 2", the leading space, the leading digit, the apostrophe and the
        // hyphen are dropped. The inner spaces and the later digit stay, which gives "its a
        // testrun 2".
        QTest::keyClicks(name, QStringLiteral(" 1it's a test-run 2"));
        QCOMPARE(name->text(), QStringLiteral("its a testrun 2"));
        // Moving the focus away capitalises each word, which gives "Its A Testrun 2".
        ctl<QPushButton>("CmdCancel")->setFocus(); // leaving the box
        QCOMPARE(name->text(), QStringLiteral("Its A Testrun 2"));
        QCOMPARE(name->maxLength(), 64);
    }

    void cancelAndHelp()
    {
        open(ann);
        const auto& help = shell->help;
        // F1 in the name box makes one help call, with the dialog's topic as the second element.
        QTest::keyClick(ctl<QLineEdit>("TxtTaskName"), Qt::Key_F1);
        QCOMPARE(help.calls.size(), 1);
        QCOMPARE(help.calls.first().second, QStringLiteral("4-2PerformingCommonTasks.htm"));
        fill(QStringLiteral("Review"), QStringLiteral("Normal"), kToday);
        // Cancel closes the dialog without inserting a row or showing any box.
        ctl<QPushButton>("CmdCancel")->click();
        QVERIFY(!dialog->isVisible());
        QCOMPARE(tasks().size(), 1);
        QVERIFY(shell->boxes.records().isEmpty());
    }
};

QTEST_MAIN(NewTaskTest)
#include "new_task_test.moc"
