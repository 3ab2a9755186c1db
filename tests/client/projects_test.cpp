// The windows of projects and tasks through their controls, opened by the main window's commands, with the
// server's clock fixed: Manage Projects, Assign Projects, Tasks and the task deadline reset.
#include "tests/support/Fixture.h"
#include "tests/client/TestSupport.h"

#include "client/shell/Form1.h"
#include "client/projects/Form13.h"
#include "client/shell/MDIForm1.h"

#include "core/DataAccess.h"
#include "core/widgets/IndexedToolBar.h"
#include "core/widgets/ListView.h"
#include "core/widgets/MessageBox.h"
#include "core/widgets/SSTab.h"
#include "core/widgets/ccrpDtp.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using namespace trevo;
using namespace trevo::client;

namespace {
// The date the server's clock is fixed to in init, so every expected date follows from it:
// `kToday.addDays(30)` is 2027-01-09 and `kToday.addDays(-1)` is 2026-12-09.
const QDate kToday(2026, 12, 10);
// What lastBox gives when no box has been recorded, so a test can check that a command showed
// nothing at all.
const QString kNoBox = QStringLiteral("(no box)");

// Keeps the list's own order, so a comparison checks both which items are present and how they are
// sorted.
QStringList itemsOf(const QComboBox* list)
{
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->itemText(i);
    return items;
}

// Chooses an item as the user does.
void choose(QComboBox* list, const QString& text)
{
    // findText gives -1 when no item matches; QVERIFY2 then records a failure naming the text and
    // returns from choose, leaving the list unchanged.
    const int index = list->findText(text);
    QVERIFY2(index >= 0, qPrintable(text));
    list->setCurrentIndex(index);
    // setCurrentIndex alone does not emit activated, which Qt sends only on a user's choice, so
    // the signal is emitted by hand to run the window's handlers for a choice.
    emit list->activated(index);
}

// The rows of a list, each as its cells joined by "|".
QStringList rowsOf(ListView* list)
{
    QStringList rows;
    // ListView counts items and columns from 1. Column 1 is the item's Text, and the cells after
    // it are SubItems 1 to Count-1, so five headers give a row such as "Apollo|Build|Ann Lee|Ann
    // Lee|In progress".
    for (int i = 1; i <= list->ListItems().Count(); ++i) {
        const ListItem* item = list->ListItems().Item(i);
        QStringList cells{item->Text()};
        for (int c = 1; c < list->ColumnHeaders().Count(); ++c)
            cells << item->SubItems(c);
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

QStringList headersOf(ListView* list)
{
    QStringList headers;
    // Counts from 1, as the list's own collections do.
    for (int c = 1; c <= list->ColumnHeaders().Count(); ++c)
        headers << list->ColumnHeaders().Item(c).Text();
    return headers;
}
} // namespace

// QtTest runs each private slot as a test, calling init before each one and cleanup after it, so
// every test gets a fresh database and a fresh shell.
class ProjectsTest : public QObject
{
    Q_OBJECT

private:
    // The shared fixture. It owns the database connection and the fixed clock and is reset at the
    // start of each test.
    Fixture& f = Fixture::instance();
    // Built in init after the data and clock are set, and destroyed in cleanup. It holds the
    // forms, the recorded message boxes with their scripted answers, and the recorded help calls.
    std::unique_ptr<ShellUnderTest> shell;
    // Employee ids given by addPerson in init. Tests compare rows and the Assign Projects fields
    // against them.
    int bob = 0; // administrator
    int ann = 0;
    int cy = 0;

    // The loaded main window, which is the parent under which open and the dialog lookups find
    // child windows.
    MDIForm1* main() { return shell->forms->loadedMain(); }
    // isEnabledTo(main()) ignores whether main itself is enabled. It is true once nothing in
    // between still disables the dashboard, which tests check after a window closes.
    bool dashboardEnabled() { return shell->forms->dashboard()->isEnabledTo(main()); }
    template <class T> T* ctl(QWidget* window, const char* name) { return control<T>(window, name); }
    // QPushButton::click does nothing on a disabled button. This is why some tests enable a button
    // by hand first, to reach its validation message.
    void click(QWidget* window, const char* name) { ctl<QPushButton>(window, name)->click(); }

    // The text of the most recently recorded box, or kNoBox when none has been shown.
    QString lastBox() const { return shell->boxes.records().isEmpty() ? kNoBox : shell->boxes.records().last().text; }

    // Every user gets the job title "Staff", and the department defaults to Support; Assign
    // Projects later reads both back for Ann.
    int addUser(const QString& login, const QString& first, const QString& last, const QString& permission,
                const QString& depart = QStringLiteral("Support"))
    {
        const int id = f.addPerson(login, first, last, permission);
        f.exec(QStringLiteral("update Employees set Depart = ?, jobtitle = ? where Emp_Id = ?"),
               {depart, QStringLiteral("Staff"), id});
        return id;
    }

    // The administrator's command, as the menu gives it; the window it opened, or null.
    QWidget* open(const char* item, const char* name)
    {
        // Triggering the named QAction runs the menu command exactly as a click on the menu item
        // would.
        control<QAction>(main(), item)->trigger();
        // The window is found by object name among main's children, so a command that opened
        // nothing gives null.
        return main()->childWindow(QLatin1String(name));
    }

    void closed(QPointer<QWidget>& window)
    {
        // Windows that are closed this way are deleted through deleteLater. Sending the pending
        // DeferredDelete events deletes them now, so the QPointer is null only if the window
        // really went away.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!window);
    }

    // Tests join many columns with `||` into one string, so a single comparison checks a whole
    // row.
    QString scalarText(const QString& sql, const QVariantList& values = {}) { return f.scalar(sql, values).toString(); }

    // The text is pasted after "from", so it can carry a where clause, as in `UserTasks where
    // Status = 'Completed'`.
    int count(const QString& table) { return f.scalar(QStringLiteral("select count(*) from ") + table).toInt(); }

    // At every box, the rows of `table` as the other programs see them (a box inside an open transaction would see
    // none of its writes).
    void watchCounts(const QString& table)
    {
        // A fresh list for each watch, so only the boxes shown after this call are recorded.
        m_seen = std::make_unique<QStringList>();
        // The count runs on the fixture's own connection while the box is shown. A number such as
        // "@1" therefore proves the write was already committed when the message appeared.
        shell->boxes.onShow([this, table](const MessageRecord& box) {
            *m_seen << box.text + QStringLiteral(" @") + QString::number(count(table));
        });
    }
    // Null until watchCounts is called, and reset in cleanup before the shell.
    std::unique_ptr<QStringList> m_seen;

private slots:
    void init()
    {
        f.reset();
        bob = addUser(QStringLiteral("bob"), QStringLiteral("Bob"), QStringLiteral("Stone"),
                      QStringLiteral("Administrator"));
        ann = addUser(QStringLiteral("ann"), QStringLiteral("Ann"), QStringLiteral("Lee"), QStringLiteral("User"),
                      QStringLiteral("Sales"));
        cy = addUser(QStringLiteral("cy"), QStringLiteral("Cy"), QStringLiteral("Park"), QStringLiteral("User"),
                     QStringLiteral("Sales"));
        // Inserted as Support and then Sales; the department list is expected back sorted as
        // Sales, Support.
        f.exec(QStringLiteral("insert into CompanyDepartments (DepartmentName) values ('Support'), ('Sales')"));
        // Set before the shell exists, so the forms' date pickers default to kToday and new
        // projects take it as their start date.
        f.clock.now = QDateTime(kToday, QTime(10, 0));
        shell = std::make_unique<ShellUnderTest>();
        LoggedInUser user;
        user.empId = bob;
        user.firstName = QStringLiteral("Bob");
        user.lastName = QStringLiteral("Stone");
        user.permission = QStringLiteral("Administrator");
        user.loginName = QStringLiteral("bob");
        // The shell is logged in as Bob the administrator. His name is what CompletedBy records
        // when a task is accepted.
        shell->forms->dashboard()->setUser(user);
        // Shows the administrator's menus, which hold the actions that open finds by name.
        main()->showRoleMenus(true);
        main()->show();
        // vrclose is a static member of Form13 and outlives any one window. It is cleared here and
        // in cleanup so one test's leftovers never reach the next.
        Form13::vrclose.clear();
    }

    void cleanup()
    {
        m_seen.reset();
        shell.reset();
        Form13::vrclose.clear();
    }

    // ---- Manage Projects ----

    void newProject()
    {
        QPointer<QWidget> w = open("mnuProjects", "Form13");
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Manage Projects"));
        QCOMPARE(ctl<SSTab>(w, "SSTab1")->Caption(), QStringLiteral("&New Project"));
        // A new project defaults to the project type, with both date pickers on the clock's date.
        QVERIFY(ctl<QRadioButton>(w, "Option1")->isChecked());
        QCOMPARE(ctl<ccrpDtp>(w, "DTPicker1")->Value().date(), kToday);
        QCOMPARE(ctl<ccrpDtp>(w, "DTPicker2")->Value().date(), kToday);
        // Save starts disabled and is enabled by an edit of the name.
        QVERIFY(!ctl<QPushButton>(w, "Cmdsave")->isEnabled());
        for (const char* hidden : {"CmdComplete", "CmdReopen", "CmdReset"})
            QVERIFY(!ctl<QPushButton>(w, hidden)->isVisible());

        // A name must not begin with a digit or a blank; an emptied name is refused with a message.
        auto* name = ctl<QLineEdit>(w, "Text1");
        name->setFocus();
        // The leading digit and blank are dropped as they are typed, but the inner blank is kept,
        // giving "apollo two".
        QTest::keyClicks(name, QStringLiteral("1 apollo two"));
        QCOMPARE(name->text(), QStringLiteral("apollo two"));
        name->clear();
        // Clearing the name is itself an edit, so Save becomes enabled even though the name is
        // empty; this lets the empty-name message be reached.
        QVERIFY(ctl<QPushButton>(w, "Cmdsave")->isEnabled());
        click(w, "Cmdsave");
        QCOMPARE(lastBox(), QStringLiteral("Please enter the name of the project."));
        QCOMPARE(count(QStringLiteral("CompanyProjects")), 0);

        name->setText(QStringLiteral("Apollo"));
        // A deadline of kToday plus 30 days is stored as 2027-01-09, as checked below.
        ctl<ccrpDtp>(w, "DTPicker1")->setValue(kToday.addDays(30));
        watchCounts(QStringLiteral("CompanyProjects"));
        click(w, "Cmdsave");
        QCOMPARE(*m_seen, QStringList{"New project successfully added. @1"}); // told after the commit
        QCOMPARE(shell->boxes.records().last().icon, MsgIcon::Information);
        // An empty description is stored as "(None)", and the start date comes from the fixed
        // clock.
        QCOMPARE(scalarText(QStringLiteral("select ProjectName || '|' || Description || '|' || Status || '|' || "
                                           "ProjectType || '|' || StartDate || '|' || Deadline from CompanyProjects")),
                 QStringLiteral("Apollo|(None)|In progress|Project|2026-12-10|2027-01-09"));
        // The dashboard lists it at once.
        ListView* dashboardProjects = control<ListView>(shell->forms->dashboard(), "ListView1");
        QCOMPARE(dashboardProjects->ListItems().Count(), 1);
        QCOMPARE(dashboardProjects->ListItems().Item(1)->Text(), QStringLiteral("Apollo"));
        // After a successful save, the name and description are emptied and Save is disabled until
        // the next edit.
        QCOMPARE(name->text(), QString());
        QCOMPARE(ctl<QPlainTextEdit>(w, "Text2")->toPlainText(), QString());
        QVERIFY(!ctl<QPushButton>(w, "Cmdsave")->isEnabled());

        // The same name again, in other letters.
        name->setText(QStringLiteral("APOLLO"));
        // setText counts as an edit and re-enables Save. The name check ignores letter case, so
        // "APOLLO" is refused with a Critical box, and the window stays open.
        click(w, "Cmdsave");
        QCOMPARE(lastBox(), QStringLiteral("This project already exists"));
        QCOMPARE(shell->boxes.records().last().icon, MsgIcon::Critical);
        QVERIFY(!ctl<QPushButton>(w, "Cmdsave")->isEnabled());
        QCOMPARE(count(QStringLiteral("CompanyProjects")), 1);
        QVERIFY(w->isVisible());
    }

    // The department's question comes after the commit; No closes the window, and every later Save of the run closes
    // it too, until a Yes.
    // By the keyboard in the order the page shows its fields: the name, the deadline, the description, Save.
    // Nothing typed goes astray.
    void newProjectByKeyboard()
    {
        QPointer<QWidget> w = open("mnuProjects", "Form13");
        QVERIFY(w);
        // Keyboard focus moves only inside the active window, and the form lives inside main.
        QApplication::setActiveWindow(main());
        // Each press goes to whichever widget has focus at that moment, so the test walks the
        // form's real tab order.
        const auto tab = [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); };
        auto* name = ctl<QLineEdit>(w, "Text1");
        name->setFocus();
        QTest::keyClicks(name, QStringLiteral("Apollo"));
        tab();
        QVERIFY(ctl<ccrpDtp>(w, "DTPicker1")->hasFocus());
        tab();
        auto* description = ctl<QPlainTextEdit>(w, "Text2");
        QVERIFY(description->hasFocus());
        QTest::keyClicks(description, QStringLiteral("Kick-off"));
        tab(); // leaves the description, typing no tab into it
        QVERIFY(ctl<QPushButton>(w, "Cmdsave")->hasFocus());
        // Space on a focused push button clicks it, as a user would press it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QCOMPARE(scalarText(QStringLiteral("select ProjectName || '|' || Description from CompanyProjects")),
                 QStringLiteral("Apollo|Kick-off"));
    }

    void departmentAsProject()
    {
        QPointer<QWidget> w = open("mnuProjects", "Form13");
        ctl<QLineEdit>(w, "Text1")->setText(QStringLiteral("Typed"));
        // Choosing the department type hides and empties the name field and disables the deadline
        // picker.
        ctl<QRadioButton>(w, "Option2")->click();
        QVERIFY(!ctl<QLineEdit>(w, "Text1")->isVisible());
        QCOMPARE(ctl<QLineEdit>(w, "Text1")->text(), QString());
        QVERIFY(!ctl<ccrpDtp>(w, "DTPicker1")->isEnabled());
        auto* departments = ctl<QComboBox>(w, "CombDepart");
        QVERIFY(departments->isVisible());
        QCOMPARE(itemsOf(departments), (QStringList{"Sales", "Support"}));
        // No department is chosen at first, so Save asks for one.
        QCOMPARE(departments->currentIndex(), -1);
        click(w, "Cmdsave");
        QCOMPARE(lastBox(), QStringLiteral("Please select a department."));

        choose(departments, QStringLiteral("Sales"));
        // Cy's membership of an earlier, completed project of that name stays as it is.
        f.addMember(cy, QStringLiteral("Sales"), QStringLiteral("Completed"));
        watchCounts(QStringLiteral("UserProject"));
        // The answer No is scripted for the "add another" question.
        shell->boxes.script(MsgAnswer::No);
        click(w, "Cmdsave");
        // "@2" counts Ann's new row and Cy's old one while the question is shown, so the rows were
        // committed first. Cy gets no second row.
        QCOMPARE(*m_seen, QStringList{"Department is successfully added as a project. Do you want to add another? @2"});
        QCOMPARE(shell->boxes.records().last().buttons, MsgButtons::YesNo);
        QCOMPARE(f.rows(QStringLiteral("select Emp_Id, UserProject, Status from UserProject order by Emp_Id")),
                 (QList<QVariantList>{{ann, "Sales", "In progress"}, {cy, "Sales", "Completed"}}));
        // A department has no deadline, so coalesce shows it as '-'.
        QCOMPARE(scalarText(QStringLiteral("select ProjectType || '|' || coalesce(Deadline, '-') || '|' || "
                                           "Description from CompanyProjects")),
                 QStringLiteral("Department|-|(None)"));
        // Answering No closed the window, and the dashboard is enabled again.
        closed(w);
        QVERIFY(dashboardEnabled());

        // Opened again in the same run: a refused duplicate closes it as well.
        w = open("mnuProjects", "Form13");
        ctl<QRadioButton>(w, "Option2")->click();
        choose(ctl<QComboBox>(w, "CombDepart"), QStringLiteral("Sales"));
        click(w, "Cmdsave");
        QCOMPARE(lastBox(), QStringLiteral("This project already exists"));
        closed(w);
    }

    void inProgressAndComplete()
    {
        // A deadline of kToday plus 3 days is shown on the page as 12/13/2026, in month/day/year
        // form with no leading zeros.
        f.addProject(QStringLiteral("Zeta"), QStringLiteral("Project"), kToday.addDays(3));
        f.addProject(QStringLiteral("Sales"), QStringLiteral("Department"));
        // A completed project is left out of the in-progress list.
        f.addProject(QStringLiteral("Old"), QStringLiteral("Project"), kToday, QStringLiteral("Completed"));
        f.addMember(ann, QStringLiteral("Zeta"));
        QPointer<QWidget> w = open("mnuProjects", "Form13");
        // Page 1 shows Complete in place of Save.
        ctl<SSTab>(w, "SSTab1")->setCurrentIndex(1);
        QVERIFY(ctl<QPushButton>(w, "CmdComplete")->isVisible());
        QVERIFY(!ctl<QPushButton>(w, "Cmdsave")->isVisible());
        auto* projects = ctl<QComboBox>(w, "Combo1");
        // Both projects and departments are listed, sorted by name.
        QCOMPARE(itemsOf(projects), (QStringList{"Sales", "Zeta"}));

        choose(projects, QStringLiteral("Sales"));
        QCOMPARE(ctl<QLineEdit>(w, "TxtProjectType")->text(), QStringLiteral("Department"));
        // A department shows this text instead of a date, and Complete stays disabled for it.
        QCOMPARE(ctl<QLineEdit>(w, "TxtProjectDeadline")->text(), QStringLiteral("A department has no deadline."));
        QVERIFY(!ctl<QPushButton>(w, "CmdComplete")->isEnabled());

        choose(projects, QStringLiteral("Zeta"));
        QCOMPARE(ctl<QPlainTextEdit>(w, "Text3")->toPlainText(), QStringLiteral("Zeta"));
        QCOMPARE(ctl<QLineEdit>(w, "TxtProjectDeadline")->text(), QStringLiteral("12/13/2026"));
        QVERIFY(ctl<QPushButton>(w, "CmdComplete")->isEnabled());

        // Choosing the page again refills its list with nothing chosen; the command keeps its state.
        ctl<SSTab>(w, "SSTab1")->setCurrentIndex(0);
        ctl<SSTab>(w, "SSTab1")->setCurrentIndex(1);
        QCOMPARE(projects->currentIndex(), -1);
        click(w, "CmdComplete");
        QCOMPARE(lastBox(), QStringLiteral("Please select a project."));
        choose(projects, QStringLiteral("Zeta"));

        // Answering No to the Question box leaves the status unchanged.
        shell->boxes.script(MsgAnswer::No);
        click(w, "CmdComplete");
        QCOMPARE(shell->boxes.records().last().icon, MsgIcon::Question);
        QCOMPARE(scalarText(QStringLiteral("select Status from CompanyProjects where ProjectName = 'Zeta'")),
                 QStringLiteral("In progress"));

        shell->boxes.script(MsgAnswer::Yes);
        click(w, "CmdComplete");
        // Answering Yes sets both Status and Delay to Completed, and members' rows are completed
        // too.
        QCOMPARE(scalarText(QStringLiteral("select Status || '|' || Delay from CompanyProjects "
                                           "where ProjectName = 'Zeta'")),
                 QStringLiteral("Completed|Completed"));
        QCOMPARE(scalarText(QStringLiteral("select Status from UserProject")), QStringLiteral("Completed"));
        // The completed project drops out of the list, its fields are emptied and Complete is
        // disabled.
        QCOMPARE(itemsOf(projects), QStringList{"Sales"});
        QCOMPARE(ctl<QLineEdit>(w, "TxtProjectType")->text(), QString());
        QVERIFY(!ctl<QPushButton>(w, "CmdComplete")->isEnabled());
    }

    void completedAndReinitiate()
    {
        f.addProject(QStringLiteral("Apollo"), QStringLiteral("Project"), kToday, QStringLiteral("Completed"));
        f.addProject(QStringLiteral("Vega"), QStringLiteral("Project"), kToday, QStringLiteral("Completed"));
        // A second Vega that is in progress. Only the completed projects are listed, so each name
        // appears once.
        f.addProject(QStringLiteral("Vega"), QStringLiteral("Project"), kToday.addDays(9)); // the name again
        f.addMember(ann, QStringLiteral("Apollo"), QStringLiteral("Completed"));
        QPointer<QWidget> w = open("mnuProjects", "Form13");
        ctl<SSTab>(w, "SSTab1")->setCurrentIndex(2);
        auto* projects = ctl<QComboBox>(w, "Combo2");
        QCOMPARE(itemsOf(projects), (QStringList{"Apollo", "Vega"}));
        // The button is disabled, so click does nothing and no box is recorded.
        click(w, "CmdReopen"); // disabled until a project is chosen or the list is left
        QCOMPARE(lastBox(), kNoBox);

        choose(projects, QStringLiteral("Vega"));
        shell->boxes.script(MsgAnswer::Yes);
        click(w, "CmdReopen");
        // The in-progress Vega blocks re-initiating the completed one, and both completed rows
        // stay.
        QCOMPARE(lastBox(), QStringLiteral("This project cannot be re-initiated while another project of the same "
                                           "name is in progress."));
        QCOMPARE(f.scalar(QStringLiteral("select count(*) from CompanyProjects where Status = 'Completed'")).toInt(),
                 2);

        choose(projects, QStringLiteral("Apollo"));
        QCOMPARE(ctl<QPlainTextEdit>(w, "Text4")->toPlainText(), QStringLiteral("Apollo"));
        shell->boxes.script(MsgAnswer::Yes);
        click(w, "CmdReopen");
        QCOMPARE(lastBox(), QStringLiteral("Project has been successfully re-initiated."));
        // Re-initiating puts Status back to In progress and Delay back to "(None)", reopens the
        // members' rows, and drops the project from the list.
        QCOMPARE(scalarText(QStringLiteral("select Status || '|' || Delay from CompanyProjects "
                                           "where ProjectName = 'Apollo'")),
                 QStringLiteral("In progress|(None)"));
        QCOMPARE(scalarText(QStringLiteral("select Status from UserProject")), QStringLiteral("In progress"));
        QCOMPARE(itemsOf(projects), QStringList{"Vega"});
        QVERIFY(!ctl<QPushButton>(w, "CmdReopen")->isEnabled());
        // Re-Initiate's own message has no full stop.
        projects->setCurrentIndex(-1);
        ctl<QPushButton>(w, "CmdReopen")->setEnabled(true);
        click(w, "CmdReopen");
        QCOMPARE(lastBox(), QStringLiteral("Please select a project"));
    }

    void delayedAndReset()
    {
        // A deadline of yesterday makes Apollo delayed. "Today", whose deadline is the clock's
        // date, is not listed.
        f.addProject(QStringLiteral("Apollo"), QStringLiteral("Project"), kToday.addDays(-1));
        f.addProject(QStringLiteral("Today"), QStringLiteral("Project"), kToday);
        QPointer<QWidget> w = open("mnuProjects", "Form13");
        auto* tab = ctl<SSTab>(w, "SSTab1");
        tab->setCurrentIndex(3);
        auto* projects = ctl<QComboBox>(w, "Combo3");
        QCOMPARE(itemsOf(projects), QStringList{"Apollo"});
        auto* previous = ctl<QComboBox>(w, "Combo4");

        choose(projects, QStringLiteral("Apollo"));
        // On a first reset, the previous-deadline box shows the current deadline as its text but
        // holds no items.
        QCOMPARE(ctl<QLineEdit>(w, "Text6")->text(), QStringLiteral("12/9/2026"));
        QCOMPARE(previous->currentText(), QStringLiteral("12/9/2026"));
        QCOMPARE(previous->count(), 0);
        // The new deadline of kToday plus 20 days is stored as 2026-12-30, and Delay is set to
        // Delayed.
        ctl<ccrpDtp>(w, "DTPicker2")->setValue(kToday.addDays(20));
        click(w, "CmdReset");
        QCOMPARE(lastBox(), QStringLiteral("Your deadline has been reset."));
        QCOMPARE(scalarText(QStringLiteral("select Deadline || '|' || Delay from CompanyProjects "
                                           "where ProjectName = 'Apollo'")),
                 QStringLiteral("2026-12-30|Delayed"));
        QVERIFY(!ctl<QPushButton>(w, "CmdReset")->isEnabled());
        QCOMPARE(itemsOf(projects), QStringList{"Apollo"}); // a reset project stays delayed

        // The second reset: the edit box shows the current deadline, the list the one replaced first.
        choose(projects, QStringLiteral("Apollo"));
        QCOMPARE(previous->currentText(), QStringLiteral("12/30/2026"));
        QCOMPARE(itemsOf(previous), QStringList{"12/9/2026"});
        // A past date is accepted as well.
        ctl<ccrpDtp>(w, "DTPicker2")->setValue(kToday.addDays(-5)); // any date
        click(w, "CmdReset");
        // Each reset keeps the deadline it replaced, in order: first 2026-12-09, then 2026-12-30.
        QCOMPARE(f.rows(QStringLiteral("select LastDueDate from DelayProjects order by rowid")),
                 (QList<QVariantList>{{"2026-12-09"}, {"2026-12-30"}}));
        QCOMPARE(ctl<QLineEdit>(w, "Text6")->text(), QString());
        QCOMPARE(ctl<QPlainTextEdit>(w, "Text5")->toPlainText(), QString());

        click(w, "CmdComplete"); // hidden on this page
        // Reset is disabled after a reset, so it is enabled by hand to reach the message for no
        // project chosen.
        ctl<QPushButton>(w, "CmdReset")->setEnabled(true);
        click(w, "CmdReset");
        QCOMPARE(lastBox(), QStringLiteral("Please select a project."));
    }

    // A list that cannot be read is told; the window stays and works once the database does again.
    void failingListIsTold()
    {
        f.addProject(QStringLiteral("Apollo"));
        QPointer<QWidget> w = open("mnuProjects", "Form13");
        // Renaming the table makes the refill that the page change starts fail to read.
        QVERIFY(f.exec(QStringLiteral("alter table CompanyProjects rename to Hidden")));
        ctl<SSTab>(w, "SSTab1")->setCurrentIndex(1);
        QCOMPARE(lastBox(), QStringLiteral("The information cannot be read at this time (the database may be locked "
                                           "by another user or overloaded). Please try later."));
        QVERIFY(w->isVisible());
        QVERIFY(f.exec(QStringLiteral("alter table Hidden rename to CompanyProjects")));
        // Leaving the page and coming back refills it, now from the restored table.
        ctl<SSTab>(w, "SSTab1")->setCurrentIndex(0);
        ctl<SSTab>(w, "SSTab1")->setCurrentIndex(1);
        QCOMPARE(itemsOf(ctl<QComboBox>(w, "Combo1")), QStringList{"Apollo"});
    }

    // ---- Assign Projects ----

    void assignProjects()
    {
        f.addProject(QStringLiteral("Zeta"));
        f.addProject(QStringLiteral("Apollo"));
        f.addProject(QStringLiteral("Done"), QStringLiteral("Project"), kToday, QStringLiteral("Completed"));
        f.addMember(ann, QStringLiteral("Done"), QStringLiteral("Completed"));
        // Cy is made inactive, so his login is left out of the list.
        f.exec(QStringLiteral("update Employees set Status = 'Inactive' where Emp_Id = ?"), {cy});
        QPointer<QWidget> w = open("mnuUserProject", "Form16");
        QCOMPARE(w->windowTitle(), QStringLiteral("Assign Projects"));
        auto* logins = ctl<QComboBox>(w, "Combo1");
        auto* projects = ctl<QComboBox>(w, "Combo2");
        // Bob is listed before Ann, not sorted by name.
        QCOMPARE(itemsOf(logins), (QStringList{"bob", "ann"}));
        // Only in-progress projects are offered, so Done is missing.
        QCOMPARE(itemsOf(projects), (QStringList{"Apollo", "Zeta"}));

        // The project is asked for first, then the user.
        click(w, "Command1");
        // With nothing chosen, only the project is asked for; texts() holds exactly that one
        // message.
        QCOMPARE(shell->boxes.texts(), QStringList{"Please select a project"});
        choose(projects, QStringLiteral("Zeta"));
        click(w, "Command1");
        QCOMPARE(lastBox(), QStringLiteral("Please select a login name"));
        // The one row is Ann's completed Done membership.
        QCOMPARE(count(QStringLiteral("UserProject")), 1);

        choose(logins, QStringLiteral("ann"));
        // Choosing a login fills in the id, the full name, and the department and job title set by
        // addUser.
        QCOMPARE((QStringList{ctl<QLineEdit>(w, "Text4")->text(), ctl<QLineEdit>(w, "Text1")->text(),
                              ctl<QLineEdit>(w, "Text2")->text(), ctl<QLineEdit>(w, "Text3")->text()}),
                 (QStringList{QString::number(ann), "Ann Lee", "Sales", "Staff"}));
        // Ann's completed Done project is not shown in her list.
        QCOMPARE(ctl<QListWidget>(w, "List1")->count(), 0);

        watchCounts(QStringLiteral("UserProject"));
        // Yes keeps the window open for another assignment.
        shell->boxes.script(MsgAnswer::Yes);
        click(w, "Command1");
        // "@2" shows the new row was committed before the question appeared.
        QCOMPARE(m_seen->last(),
                 QStringLiteral("Project has been assigned to the user. Do you want to assign another project? @2"));
        QCOMPARE(ctl<QListWidget>(w, "List1")->item(0)->text(), QStringLiteral("Zeta"));

        // The same pair again is refused with an Information box, and no row is added.
        click(w, "Command1");
        QCOMPARE(lastBox(), QStringLiteral("This project is already assigned to the user"));
        QCOMPARE(shell->boxes.records().last().icon, MsgIcon::Information);
        QCOMPARE(count(QStringLiteral("UserProject")), 2);

        // A failing write says so and the window stays.
        QVERIFY(f.exec(QStringLiteral("create trigger broken before insert on UserProject "
                                      "begin select raise(abort, 'broken'); end")));
        choose(projects, QStringLiteral("Apollo"));
        click(w, "Command1");
        QCOMPARE(lastBox(),
                 QStringLiteral("This project cannot be assigned to the user at this time. Please try later."));
        QVERIFY(w->isVisible());
        QVERIFY(f.exec(QStringLiteral("drop trigger broken")));

        // After a successful assignment, No closes the window.
        shell->boxes.script(MsgAnswer::No);
        click(w, "Command1");
        QCOMPARE(f.rows(QStringLiteral("select UserProject, Status from UserProject where Emp_Id = ? "
                                       "order by UserProject"),
                        {ann}),
                 (QList<QVariantList>{{"Apollo", "In progress"}, {"Done", "Completed"}, {"Zeta", "In progress"}}));
        closed(w);
        QVERIFY(dashboardEnabled());
    }

    // ---- Tasks ----

    void taskTabs()
    {
        f.addProject(QStringLiteral("Apollo"));
        // A task added without a status is In progress.
        f.addTask(QStringLiteral("Apollo"), QStringLiteral("Build"));
        f.addTask(QStringLiteral("Apollo"), QStringLiteral("Audit"), QStringLiteral("Marked for completion"),
                  QStringLiteral("Cy Park"));
        // A deadline of yesterday also lists Audit on the Delayed tab, although it is marked for
        // completion.
        f.exec(
            QStringLiteral("update UserTasks set CompleteMarkedBy = 'Cy Park', EndDate = ? where UserTask = 'Audit'"),
            {kToday.addDays(-1)});
        QPointer<QWidget> w = open("mnuTasks", "TaskForm");
        QCOMPARE(w->windowTitle(), QStringLiteral("Tasks"));
        auto* tab = ctl<SSTab>(w, "SSTab1");
        auto* list = ctl<ListView>(w, "ListView1");
        // The captions include their & mnemonics as the tabs hold them.
        const QStringList tabs = {"&In Progress", "&Marked as Complete", "C&ompleted", "&Delayed"};
        for (int i = 0; i < tab->count(); ++i)
            QCOMPARE(tab->tabText(i), tabs.at(i));

        struct Expect
        {
            QStringList headers;
            QStringList rows;
            // For example "Completed+ Re-Initiate+" means two visible buttons, both enabled; an
            // empty string means none is visible.
            QString commands; // the visible ones, "+" enabled, "-" disabled
        };
        const QList<Expect> expected = {
            {{"Project Name", "Task ", "Added by", "Assigned to", "Status"},
             {"Apollo|Build|Ann Lee|Ann Lee|In progress"},
             ""},
            {{"Project Name", "Task ", "Added by", "Assigned to", "Marked by", "Status"},
             {"Apollo|Audit|Ann Lee|Cy Park|Cy Park|Marked for completion"},
             "Completed+ Re-Initiate+"},
            {{"Project Name", "Task ", "Added by", "Assigned to", "Marked by", "Accepted by", "Status"},
             {},
             "Re-Initiate-"},
            {{"Project Name", "Task ", "Start Date", "Deadline", "Assigned to", "Status"},
             {"Apollo|Audit|1/5/2026|12/9/2026|Cy Park|Marked for completion"},
             "Reset+"},
        };
        // All four tabs share one ListView, whose columns and rows are rebuilt on each tab change.
        // The "Task " header with its trailing blank is as the list shows it.
        for (int i = 0; i < tab->count(); ++i) {
            tab->setCurrentIndex(i);
            QCOMPARE(headersOf(list), expected.at(i).headers);
            QCOMPARE(rowsOf(list), expected.at(i).rows);
            QStringList commands;
            for (const char* name : {"CmdCompleted", "CmdReInprogress", "cmdReset"}) {
                auto* button = ctl<QPushButton>(w, name);
                if (button->isVisible())
                    commands << button->text().remove(QLatin1Char('&')) + (button->isEnabled() ? "+" : "-");
            }
            QCOMPARE(commands.join(QLatin1Char(' ')), expected.at(i).commands);
            QVERIFY(list->isVisible());
        }
    }

    void acceptAndReinitiateTask()
    {
        f.addProject(QStringLiteral("Apollo"));
        f.addTask(QStringLiteral("Apollo"), QStringLiteral("Audit"), QStringLiteral("Marked for completion"));
        f.exec(QStringLiteral("update UserTasks set CompleteMarkedBy = 'Cy Park'"));
        QPointer<QWidget> w = open("mnuTasks", "TaskForm");
        auto* tab = ctl<SSTab>(w, "SSTab1");
        auto* list = ctl<ListView>(w, "ListView1");
        tab->setCurrentIndex(1);
        // With no row selected, the command asks for a task.
        click(w, "CmdCompleted");
        QCOMPARE(lastBox(), QStringLiteral("Please select a task."));

        list->ListItems().Item(1)->setSelected(true);
        // The where clause rides along in count's table text.
        watchCounts(QStringLiteral("UserTasks where Status = 'Completed'"));
        click(w, "CmdCompleted");
        QCOMPARE(*m_seen, QStringList{"Task successfully marked completed. @1"});
        QCOMPARE(list->ListItems().Count(), 0);
        QVERIFY(!ctl<QPushButton>(w, "CmdCompleted")->isEnabled());
        // CompletedBy takes the logged-in user's full name, and CompleteMarkedBy keeps its value.
        QCOMPARE(scalarText(QStringLiteral("select Status || '|' || CompleteMarkedBy || '|' || CompletedBy "
                                           "from UserTasks")),
                 QStringLiteral("Completed|Cy Park|Bob Stone"));

        tab->setCurrentIndex(2);
        list->ListItems().Item(1)->setSelected(true);
        // Re-initiating from the Completed tab removes the row there, and it returns under In
        // Progress.
        click(w, "CmdReInprogress");
        QCOMPARE(lastBox(), QStringLiteral("Task successfully re-initiated."));
        QCOMPARE(list->ListItems().Count(), 0);
        tab->setCurrentIndex(0);
        QCOMPARE(rowsOf(list), QStringList{"Apollo|Audit|Ann Lee|Ann Lee|In progress"});
        // Re-initiating leaves both names in place.
        QCOMPARE(scalarText(QStringLiteral("select CompleteMarkedBy || '|' || CompletedBy from UserTasks")),
                 QStringLiteral("Cy Park|Bob Stone"));
    }

    // The deadline reset dialog: the Tasks window waits disabled; a reset rebuilds its Delayed tab.
    void taskDeadlineReset()
    {
        f.addProject(QStringLiteral("Apollo"));
        f.addTask(QStringLiteral("Apollo"), QStringLiteral("Build"));
        // A deadline of kToday minus 2 days, shown as 12/8/2026, puts the task on the Delayed tab.
        f.exec(QStringLiteral("update UserTasks set EndDate = ?"), {kToday.addDays(-2)});
        QPointer<QWidget> w = open("mnuTasks", "TaskForm");
        auto* tab = ctl<SSTab>(w, "SSTab1");
        auto* list = ctl<ListView>(w, "ListView1");
        tab->setCurrentIndex(3);
        list->ListItems().Item(1)->setSelected(true);

        // Two resets in a row, the second to a date already past.
        for (const QDate& newEnd : {kToday.addDays(7), kToday.addDays(-9)}) {
            click(w, "cmdReset");
            QPointer<QWidget> dialog = main()->childWindow(QStringLiteral("FrmDelayTasks"));
            QVERIFY(dialog && dialog->isVisible());
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Delayed  Task"));
            // While the dialog is open, the Tasks window is disabled.
            QVERIFY(!w->isEnabledTo(main()));
            QCOMPARE(ctl<QLineEdit>(dialog, "txtProject")->text(), QStringLiteral("Apollo"));
            QCOMPARE(ctl<QLineEdit>(dialog, "txtTask")->text(), QStringLiteral("Build"));
            QCOMPARE(ctl<QLineEdit>(dialog, "txtDeadline")->text(), list->ListItems().Item(1)->SubItems(3));
            // The new-deadline picker starts on the clock's date, not on the old deadline.
            QCOMPARE(ctl<ccrpDtp>(dialog, "DTPNewDeadline")->Value().date(), kToday);
            ctl<ccrpDtp>(dialog, "DTPNewDeadline")->setValue(newEnd);
            click(dialog, "CmdReset");
            QCOMPARE(lastBox(), QStringLiteral("Task's deadline has been successfully reset."));
            closed(dialog);
            QVERIFY(w->isEnabledTo(main()));
            // The Delayed tab is rebuilt with the new deadline in M/d/yyyy form. Its row is
            // selected again for the next pass, since the rebuild leaves none selected.
            QCOMPARE(list->ListItems().Item(1)->SubItems(3), newEnd.toString(QStringLiteral("M/d/yyyy")));
            list->ListItems().Item(1)->setSelected(true);
        }
        // Each reset stores the deadline it replaced: first 2026-12-08, then 2026-12-17, which is
        // kToday plus 7 days.
        QCOMPARE(f.rows(QStringLiteral("select ProjectName, TaskName, LastDueDates from DelayTasks order by rowid")),
                 (QList<QVariantList>{{"Apollo", "Build", "2026-12-08"}, {"Apollo", "Build", "2026-12-17"}}));

        // A third opening lists both; closing it writes nothing; closing the Tasks window takes it along.
        emit list->DblClick();
        QPointer<QWidget> dialog = main()->childWindow(QStringLiteral("FrmDelayTasks"));
        QVERIFY(dialog);
        // The dialog lists the stored earlier deadlines in the order they were stored.
        QCOMPARE(itemsOf(ctl<QComboBox>(dialog, "cmbPreviousDealines")), (QStringList{"12/8/2026", "12/17/2026"}));
        click(dialog, "cmdClose");
        closed(dialog);
        QVERIFY(w->isEnabledTo(main()));
        // Closing the dialog adds no row.
        QCOMPARE(count(QStringLiteral("DelayTasks")), 2);
        emit list->DblClick();
        dialog = main()->childWindow(QStringLiteral("FrmDelayTasks"));
        QVERIFY(dialog);
        // Closing the Tasks window while the dialog is open also deletes the dialog.
        w->close(); // as the frame closes it: its buttons wait while the dialog is open
        closed(w);
        closed(dialog);
        QVERIFY(dashboardEnabled());
    }

    void helpTopics()
    {
        f.addProject(QStringLiteral("Apollo"));
        // Each entry gives the menu action, the window's object name and the help topic it must
        // open.
        const QList<std::tuple<const char*, const char*, QString>> windows = {
            {"mnuProjects", "Form13", "6-2ManagingProjects.htm"},
            {"mnuUserProject", "Form16", "6-2-1AssignProjects.htm"},
            {"mnuTasks", "TaskForm", "6-4ManagingTasks.htm"}};
        for (const auto& [item, name, topic] : windows) {
            QPointer<QWidget> w = open(item, name);
            shell->help.calls.clear();
            // The Help button and an F1 release each call help once, so exactly two calls are
            // expected, both with the window's topic.
            click(w, "CmdHelp");
            QTest::keyRelease(w, Qt::Key_F1);
            QCOMPARE(shell->help.calls.size(), 2);
            QCOMPARE(shell->help.calls.first().second, topic);
            QCOMPARE(shell->help.calls.last().second, topic);
            w->close();
        }
    }
};

// Creates the QApplication and runs each private slot of ProjectsTest as a test.
QTEST_MAIN(ProjectsTest)
#include "projects_test.moc"
