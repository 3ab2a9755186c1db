// The user administration windows: creating users and departments, the dialogs about one user, the search and edit
// grid, and the company name.
#include "tests/support/Fixture.h"
#include "tests/client/TestSupport.h"

#include "client/shell/Form1.h"
#include "client/admin/Form10.h"
#include "client/admin/Form11.h"
#include "client/admin/Form12.h"
#include "client/admin/Form14.h"
#include "client/admin/Form15.h"
#include "client/admin/Form8.h"
#include "client/admin/FrmDepartment.h"
#include "client/shell/FrmLogin.h"
#include "client/admin/FrmUserMenu.h"
#include "client/admin/FrmuserProperties.h"
#include "client/shell/MDIForm1.h"
#include "client/admin/setpassword.h"

#include "core/widgets/IndexedToolBar.h"
#include "core/widgets/ListView.h"
#include "core/LoginCheck.h"
#include "core/widgets/MSFlexGrid.h"
#include "core/Permission.h"
#include "core/widgets/Splitter.h"
#include "core/widgets/Twips.h"
#include "core/platform/PasswordHash.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTreeWidget>
#include <QtTest>

using namespace trevo;
using namespace trevo::client;

namespace {

// Builds the exact success text that a user creation shows for a given id, so tests can compare it
// with the recorded message; for id 6 it ends in "User id: 6" after a line break.
QString created(int id)
{
    return QStringLiteral("User successfully created.\nUser id: %1").arg(id);
}

// Pairs a child widget's object name with the text a test wants in it; fill() looks the name up at
// run time, so a name that matches no child aborts the run.
struct Box
{
    // Only the pointer is held, not a copy, so the characters must outlive the Box;
    // propertiesChecks keeps its QByteArray names in a list of their own for this reason.
    const char* name;
    // An empty text empties a line or plain text box; for a fixed combo box findText then finds no
    // item, giving index -1, which leaves nothing selected.
    QString text;
};

// Types the texts into the window's boxes as they stand, past the key filters.
void fill(QWidget* window, const QList<Box>& boxes)
{
    // Boxes are set in list order, so a later entry for the same name overrides an earlier one;
    // form8Checks and form8StoresQuotesAsText rely on this when they append entries after
    // completeUser().
    for (const Box& box : boxes) {
        // findChild searches all descendants by object name; a null result fails every cast below
        // and ends in the qFatal branch.
        QWidget* w = window->findChild<QWidget*>(QLatin1String(box.name));
        // Each widget kind takes text through its own API: line edits by setText, editable combos
        // by edit text, fixed combos by choosing the matching item, plain text edits by
        // setPlainText.
        if (auto* line = qobject_cast<QLineEdit*>(w))
            line->setText(box.text);
        else if (auto* combo = qobject_cast<QComboBox*>(w); combo && combo->isEditable())
            combo->setEditText(box.text);
        else if (combo)
            combo->setCurrentIndex(combo->findText(box.text));
        else if (auto* plain = qobject_cast<QPlainTextEdit*>(w))
            plain->setPlainText(box.text);
        else
            qFatal("no box %s", box.name);
    }
}

// A full set of create-user entries that passes every check: both password boxes match, and the
// optional e-mail, address and phone boxes are empty. Failing cases are made by clearing or
// overriding entries of this list.
QList<Box> completeUser()
{
    return {{"Text9", QStringLiteral("Carl")},
            {"Text2", QStringLiteral("Carl")},
            {"Text3", QStringLiteral("Berg")},
            {"Combo2", QStringLiteral("User")},
            {"Combo3", QStringLiteral("Sales")},
            {"Combo1", QStringLiteral("Clerk")},
            {"Text4", QStringLiteral("Pass word")},
            {"Text8", QStringLiteral("Pass word")},
            {"Text5", QString()},
            {"Text6", QString()},
            {"Text7", QString()}};
}

// Returns the object name of the widget that holds the window's focus, or an empty string when
// none does, so tests can compare it with a box name.
QString focused(QWidget* window)
{
    QWidget* w = window->focusWidget();
    // The edit field of a combo box stands for the box.
    if (w && qobject_cast<QComboBox*>(w->parentWidget()))
        w = w->parentWidget();
    return w ? w->objectName() : QString();
}

// Clicks the named push button; QAbstractButton::click emits clicked before it returns, so the
// button's handler has run when the next line checks its effects.
void press(QWidget* window, const char* button)
{
    control<QPushButton>(window, button)->click();
}

// The list as rows of cells, the row text first.
QList<QStringList> rowsOf(ListView* list)
{
    // Items and column headers of the ListView count from 1, so both loops run from 1 through
    // Count().
    QList<QStringList> rows;
    for (int i = 1; i <= list->ListItems().Count(); ++i) {
        const ListItem* item = list->ListItems().Item(i);
        // The first cell is the item's text; sub-items fill the rest, so a list with 6 headers
        // gives rows of 6 cells, the text plus sub-items 1 to 5.
        QStringList cells{item->Text()};
        // Starts at 1 and stops below Count(): header 1's column is already covered by Text().
        for (int column = 1; column < list->ColumnHeaders().Count(); ++column)
            cells << item->SubItems(column);
        rows << cells;
    }
    return rows;
}

// Captions of all column headers in order; form10Tree uses them to tell the user columns from the
// two group columns.
QStringList headersOf(ListView* list)
{
    QStringList captions;
    for (int i = 1; i <= list->ColumnHeaders().Count(); ++i)
        captions << list->ColumnHeaders().Item(i).Text();
    return captions;
}

// Finds the first node with exactly this text anywhere in the tree, makes it current and emits
// itemClicked as a mouse click would, so the window's click handler runs; a text with no node
// aborts the run.
void clickNode(QTreeWidget* tree, const QString& text)
{
    const QList<QTreeWidgetItem*> found = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    if (found.isEmpty())
        qFatal("no node %s", qPrintable(text));
    tree->setCurrentItem(found.first());
    emit tree->itemClicked(found.first(), 0);
}

// Only sets selection and never clears it; every row whose text matches is selected, and what
// becomes of rows selected before is left to the list.
void selectRow(ListView* list, const QString& text)
{
    for (int i = 1; i <= list->ListItems().Count(); ++i) {
        if (list->ListItems().Item(i)->Text() == text)
            list->ListItems().Item(i)->setSelected(true);
    }
}

// A click on grid row `row` (1 the first below the titles).
void clickRow(MSFlexGrid* grid, int row)
{
    // Grid row numbers are turned into the model's 0-based index, so grid row 1 is model row 0;
    // the click lands at the centre of that row's first cell.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->visualRect(grid->model()->index(row - 1, 0)).center());
}

// Lets a closed window really go away before a test checks that childWindow no longer finds it or
// that another window is enabled again.
void settle()
{
    // Delivers the pending posted events first, such as close requests, which can themselves
    // schedule deletions.
    QCoreApplication::sendPostedEvents();
    // Deferred deletions are asked for by their own call; without it a window closed through
    // deleteLater would still exist when the test looks for it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

// Test cases for the administration windows; init() gives every case a fresh database with one
// administrator, one department and one job title, and most cases drive real windows through a
// ShellUnderTest that records message boxes and help calls.
class AdminTest : public QObject
{
    Q_OBJECT

private:
    // The one shared fixture instance; init() resets it before every test case.
    Fixture& f = Fixture::instance();
    // Id of the administrator added in init(); the create-user window proposes m_admin + 1 as the
    // next id, and the user rows in form10Load list this user as id 1.
    int m_admin = 0;

    // Row count of a whole table; the name is spliced into the statement text, so only table names
    // written in the test itself are passed.
    int count(const QString& table) { return f.scalar(QStringLiteral("select count(*) from %1").arg(table)).toInt(); }

    // The administrator logged in to the main window (the console has opened the gate).
    MDIForm1* logIn(ShellUnderTest& shell)
    {
        // Every row present now gets RunStatus = 1; users added after this keep their own value,
        // as form8Creates shows with 0 for a newly created user.
        f.exec(QStringLiteral("update Employees set RunStatus = 1"));
        FrmLogin* login = shell.forms->login();
        // The password matches the one fixture users carry: setPassword later checks "secret" as a
        // user's old password and sees it refused.
        control<QLineEdit>(login, "txtLogin")->setText(QStringLiteral("boss"));
        control<QLineEdit>(login, "txtpassword")->setText(QStringLiteral("secret"));
        control<QPushButton>(login, "Cmdlogin")->click();
        MDIForm1* main = shell.forms->loadedMain();
        // A missing or hidden main window ends the run with all recorded message texts joined by
        // "|", which tell why the login failed.
        if (!main || !main->isVisible())
            qFatal("no login: %s", qPrintable(shell.boxes.texts().join(QLatin1Char('|'))));
        return main;
    }

    // User Management opened from the Users menu.
    Form10* openForm10(MDIForm1* main)
    {
        control<QAction>(main, "mnuUserManage")->trigger();
        // Null when no window of that name opened or it is of another class; form10Load checks the
        // result before using it.
        return qobject_cast<Form10*>(main->childWindow(QStringLiteral("Form10")));
    }

    // The dialog `name` opened from User Management's Action menu on the user listed as `login`.
    QWidget* openOn(MDIForm1* main, const QString& login, QAction* (FrmUserMenu::*item)() const, const char* name)
    {
        // Reuses an open User Management window, so a test can open several dialogs in turn
        // without a second instance.
        auto* window = qobject_cast<Form10*>(main->childWindow(QStringLiteral("Form10")));
        if (!window)
            window = openForm10(main);
        selectRow(control<ListView>(window, "ListView1"), login);
        (window->userMenu()->*item)()->trigger();
        QWidget* dialog = main->childWindow(QLatin1String(name));
        // Aborts instead of returning null, so callers use the dialog at once.
        if (!dialog)
            qFatal("no dialog %s", name);
        return dialog;
    }

    // A few users of both permissions, one of them with nothing but an id, a login name and a permission.
    void addStaff()
    {
        Fixture::User emil;
        emil.login = QStringLiteral("Emil");
        emil.first = QStringLiteral("Emil");
        emil.last = QStringLiteral("Novak");
        emil.permission = QStringLiteral("Administrator");
        // The trailing numbers are the ids these users get after init()'s administrator, in
        // insertion order; tests use them directly in queries such as Emp_Id = 4.
        f.addUser(emil); // 2
        // Inserted with only id, login name and permission, so every other column keeps its
        // default; form10Load shows this row with a blank full name, department and status, and
        // activationRefused sees a status that is neither Active nor Inactive.
        QVERIFY(
            f.exec(QStringLiteral("insert into Employees (Emp_Id, login_name, Permission) values (3, 'Jo', 'User')")));
        Fixture::User fay;
        fay.login = QStringLiteral("Fay");
        fay.first = QStringLiteral("Fay");
        fay.last = QStringLiteral("Okafor");
        // The only inactive user of the staff, the one activation switches on and off.
        fay.status = QStringLiteral("Inactive");
        f.addUser(fay); // 4
        Fixture::User users;
        users.login = QStringLiteral("Users"); // a login name that reads like a group row
        f.addUser(users);                      // 5
    }

    // An open create-user window of the administrator.
    std::unique_ptr<Form8> openForm8(ShellUnderTest& shell)
    {
        // Built directly instead of through a menu; the returned pointer owns it, so it is
        // destroyed when the test case ends.
        auto window = std::make_unique<Form8>(*shell.forms, m_admin);
        // Load() fills the lists and the proposed id; a false result ends the run.
        if (!window->Load())
            qFatal("the create-user window did not load");
        window->show();
        // The key and focus tests need an active window, so setFocus and key clicks behave as they
        // would for a person typing.
        if (!QTest::qWaitForWindowActive(window.get()))
            qFatal("the create-user window is not active");
        return window;
    }

    // Gus, a user, beside the administrators boss and Emil; the permissions dialog of `login` opened by boss.
    QWidget* permissionsOf(ShellUnderTest& shell, const QString& login, int* gusId = nullptr)
    {
        addStaff();
        Fixture::User gus;
        gus.login = QStringLiteral("Gus");
        // The extra user gets the next id after addStaff's four; the id is handed back through
        // gusId for later queries.
        const int id = f.addUser(gus);
        if (gusId)
            *gusId = id;
        // The clock is pinned before logging in, so every login sees the same moment in every run.
        f.clock.now = QDateTime(QDate(2026, 12, 10), QTime(9, 0));
        MDIForm1* main = logIn(shell);
        return main ? openOn(main, login, &FrmUserMenu::mnuPermissions, "Form14") : nullptr;
    }

    // User Search/Edit opened from the Users menu by boss, beside the staff and a Sales department.
    QWidget* openForm15(ShellUnderTest& shell, MDIForm1** openedIn = nullptr)
    {
        addStaff();
        // A second department joins init()'s one, so the window's department list has two entries.
        f.exec(QStringLiteral("insert into CompanyDepartments (DepartmentName) values ('Sales')"));
        f.clock.now = QDateTime(QDate(2026, 12, 10), QTime(9, 0));
        MDIForm1* main = logIn(shell);
        if (!main)
            return nullptr;
        if (openedIn)
            *openedIn = main;
        control<QAction>(main, "MnuUserSearchEdit")->trigger();
        return main->childWindow(QStringLiteral("Form15"));
    }

    // The last-name search for Fay Okafor: the grid's one user row.
    void searchFay(QWidget* window)
    {
        // Option6 is the last-name search; the lower-case text still finds the row stored with a
        // capital, so this search ignores case.
        control<QRadioButton>(window, "Option6")->click();
        QTest::keyClicks(control<QLineEdit>(window, "Text3"), QStringLiteral("okafor"));
        press(window, "Command1");
    }

private slots:
    // Set once for the whole run: the cheapest hash cost keeps the many hashes made by creations,
    // resets and logins quick, while verifyPassword and checkLogin still check them.
    void initTestCase() { useMinimumHashCost(true); }

    // Runs before each test case: a reset database with one administrator, one department and one
    // job title, which the create-user lists show as their first items.
    void init()
    {
        f.reset();
        Fixture::User admin;
        admin.login = QStringLiteral("boss");
        admin.permission = QStringLiteral("Administrator");
        // Kept because windows built in tests are opened for this user and expected ids are
        // counted from it.
        m_admin = f.addUser(admin);
        QVERIFY(f.exec(QStringLiteral("insert into CompanyDepartments (DepartmentName) values ('Accounts')")));
        QVERIFY(f.exec(QStringLiteral("insert into JobTitle (JobTitle) values ('Manager')")));
    }

    // ---- create-user window ----

    void form8Load()
    {
        ShellUnderTest shell;
        auto window = openForm8(shell);
        auto* permissions = control<QComboBox>(window.get(), "Combo2");
        // Only two permissions are offered and none is chosen (index -1), so a creation cannot
        // pass without a choice.
        QCOMPARE(permissions->count(), 2);
        QCOMPARE(permissions->itemText(0), QStringLiteral("Administrator"));
        QCOMPARE(permissions->itemText(1), QStringLiteral("User"));
        QCOMPARE(permissions->currentIndex(), -1);
        QCOMPARE(control<QComboBox>(window.get(), "Combo3")->itemText(0), QStringLiteral("Accounts"));
        QCOMPARE(control<QComboBox>(window.get(), "Combo3")->currentText(), QString());
        QCOMPARE(control<QComboBox>(window.get(), "Combo1")->itemText(0), QStringLiteral("Manager"));
        // The proposed id is one past the administrator's id, and the box is disabled so it cannot
        // be edited.
        QCOMPARE(control<QLineEdit>(window.get(), "Text1")->text(), QString::number(m_admin + 1));
        QVERIFY(!control<QLineEdit>(window.get(), "Text1")->isEnabled());
        QCOMPARE(control<QLineEdit>(window.get(), "Text4")->echoMode(), QLineEdit::Password);
        QCOMPARE(control<QLineEdit>(window.get(), "Text8")->echoMode(), QLineEdit::Password);
        // Loading the window shows no message box.
        QVERIFY(shell.boxes.records().isEmpty());
    }

    // Each row names the box that is the first to fail, the message expected, its icon and the box
    // that takes the focus afterwards.
    void form8Checks_data()
    {
        QTest::addColumn<QString>("emptied");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("icon");
        QTest::addColumn<QString>("focus");
        // Icons travel as ints because the column is declared as int; the test casts back when
        // comparing.
        const int none = int(MsgIcon::None);
        const int critical = int(MsgIcon::Critical);
        QTest::newRow("login name") << "Text9"
                                    << "Please enter the login name." << critical << "Text9";
        // The permission combo is fixed, so clearing it leaves no item chosen rather than an empty
        // text.
        QTest::newRow("permission") << "Combo2"
                                    << "Please select user permissions." << none << "Combo2";
        QTest::newRow("department") << "Combo3"
                                    << "Please select a department. You can create a new department or choose an "
                                       "existing department from the drop down list."
                                    << none << "Combo3";
        QTest::newRow("job title") << "Combo1"
                                   << "Please select a job title. You can create a new job title or choose an existing "
                                      "job title from the drop down list."
                                   << none << "Combo1";
        QTest::newRow("password") << "Text4"
                                  << "Please enter the password." << none << "Text4";
        // A mismatched confirmation sends the focus to the password box, not to the confirmation
        // box that was wrong.
        QTest::newRow("confirmation") << "Text8"
                                      << "The password was not correctly confirmed. Please ensure that the password "
                                         "and confirmation match exactly."
                                      << critical << "Text4";
        // This box is given a malformed address instead of being left empty, since an empty e-mail
        // passes.
        QTest::newRow("e-mail") << "Text5"
                                << "Please enter a valid email address" << none << "Text5";
    }

    // The first failing check in the order of the boxes tells its text and takes the focus; nothing is written and
    // no box is changed.
    void form8Checks()
    {
        QFETCH(QString, emptied);
        QFETCH(QString, text);
        QFETCH(int, icon);
        QFETCH(QString, focus);
        ShellUnderTest shell;
        auto window = openForm8(shell);
        QList<Box> boxes = completeUser();
        // The order in which Create checks the boxes; every box at or after the emptied one is
        // cleared, so exactly that check fails first. For "Combo3" (index 2) department, job
        // title, both passwords and e-mail are cleared, while login name and permission stay
        // filled.
        const QStringList order{"Text9", "Combo2", "Combo3", "Combo1", "Text4", "Text8", "Text5"};
        for (Box& box : boxes) {
            // Boxes outside the order, such as the name boxes and the address, get -1 and are
            // never cleared here.
            const qsizetype at = order.indexOf(QLatin1String(box.name));
            if (at >= order.indexOf(emptied))
                box.text.clear();
        }
        // The name boxes are always empty, so the last two checks can show that defaults for empty
        // names are not written back.
        boxes << Box{"Text2", QString()} << Box{"Text3", QString()};
        // For the confirmation row both passwords were cleared; giving the password "x" makes the
        // empty confirmation a mismatch instead of failing the password check.
        if (emptied == QLatin1String("Text8"))
            boxes << Box{"Text4", QStringLiteral("x")};
        // For the e-mail row the box was cleared above; this later entry wins in fill(), giving a
        // malformed address.
        if (emptied == QLatin1String("Text5"))
            boxes << Box{"Text5", QStringLiteral("carl@x@y")};
        fill(window.get(), boxes);
        // Focus is put on another button first, so the focus check shows that the window moved it.
        control<QPushButton>(window.get(), "Command2")->setFocus();

        press(window.get(), "Command1");
        // Exactly one message: the checks stop at the first failure.
        QCOMPARE(shell.boxes.texts(), QStringList{text});
        QCOMPARE(int(shell.boxes.records().first().icon), icon);
        // Boxes with a title of their own and those without alike: the program's title is "Varnel Trevo".
        QCOMPARE(shell.boxes.records().first().title, kTitle);
        QCOMPARE(focused(window.get()), focus);
        // Only init()'s administrator is in Employees, so nothing was written.
        QCOMPARE(count(QStringLiteral("Employees")), 1);
        // The defaults of empty names are not written into the boxes.
        QCOMPARE(control<QLineEdit>(window.get(), "Text2")->text(), QString());
        QCOMPARE(control<QLineEdit>(window.get(), "Text3")->text(), QString());
    }

    // A creation: the row, the message after the commit, the boxes emptied, the lists and the next id read again.
    void form8Creates()
    {
        ShellUnderTest shell;
        auto window = openForm8(shell);
        QList<Box> boxes = completeUser();
        // The e-mail carries outer spaces and the address a line break, to show both are stored
        // unchanged; the two later name entries empty both name boxes.
        boxes << Box{"Text2", QString()} << Box{"Text3", QString()} << Box{"Text5", QStringLiteral(" carl@x.org ")}
              << Box{"Text6", QStringLiteral("1 High St\nTown")};
        fill(window.get(), boxes);
        press(window.get(), "Command1");

        // The id in the message is the proposed id, m_admin + 1, since nobody took it meanwhile.
        QCOMPARE(shell.boxes.texts(), QStringList{created(m_admin + 1)});
        QCOMPARE(int(shell.boxes.records().first().icon), int(MsgIcon::Information));
        const QList<QVariantList> rows =
            f.rows(QStringLiteral("select Emp_Id, login_name, first_name, last_name, Email, Address, phno, Depart, "
                                  "jobtitle, Permission, Status, RunStatus, SignStatus, pasword from Employees "
                                  "where login_name = 'Carl'"));
        QCOMPARE(rows.size(), 1);
        // An empty first name is stored as the login name and an empty last name and phone as
        // "(None)"; the department and job title typed into the combos are stored, and the status
        // starts Active.
        QCOMPARE(rows.first().mid(0, 11),
                 (QVariantList{m_admin + 1, "Carl", "Carl", "(None)", " carl@x.org ", "1 High St\nTown", "(None)",
                               "Sales", "Clerk", "User", "Active"}));
        // RunStatus and SignStatus of a new user start at 0, unlike the rows logIn sets to 1.
        QCOMPARE(rows.first().at(11).toInt(), 0);
        QCOMPARE(rows.first().at(12).toInt(), 0);
        // The password column holds a hash that verifies against the typed text.
        QVERIFY(verifyPassword(QStringLiteral("Pass word"), rows.first().at(13).toString()));

        // After a creation every text box is empty again.
        for (const char* name : {"Text2", "Text3", "Text4", "Text5", "Text7", "Text8", "Text9"})
            QCOMPARE(control<QLineEdit>(window.get(), name)->text(), QString());
        QCOMPARE(control<QPlainTextEdit>(window.get(), "Text6")->toPlainText(), QString());
        // The proposed id moves on by one, to m_admin + 2.
        QCOMPARE(control<QLineEdit>(window.get(), "Text1")->text(), QString::number(m_admin + 2));
        auto* departments = control<QComboBox>(window.get(), "Combo3");
        // The department typed into the combo was added and the list read again: "Accounts" then
        // "Sales", with no department chosen.
        QCOMPARE(departments->count(), 2);
        QCOMPARE(departments->itemText(1), QStringLiteral("Sales"));
        QCOMPARE(departments->currentText(), QString());
        // The job title list, read again, now starts with the new title.
        QCOMPARE(control<QComboBox>(window.get(), "Combo1")->itemText(0), QStringLiteral("Clerk"));
        // The permission choice stays across the creation, unlike the department's.
        QCOMPARE(control<QComboBox>(window.get(), "Combo2")->currentText(), QStringLiteral("User"));
    }

    // Another administrator took the id the window showed: the message names the one stored.
    void form8NamesTheIdStored()
    {
        ShellUnderTest shell;
        auto window = openForm8(shell);
        QCOMPARE(control<QLineEdit>(window.get(), "Text1")->text(), QString::number(m_admin + 1));
        // A user added behind the window's back takes the id the window shows; addUser returns
        // that id, asserted to be m_admin + 1.
        QCOMPARE(f.addUser(QStringLiteral("dora")), m_admin + 1);
        fill(window.get(), completeUser());
        press(window.get(), "Command1");
        // The message gives m_admin + 2, the id that was stored, not the one the box showed.
        QCOMPARE(shell.boxes.texts(), QStringList{created(m_admin + 2)});
        QCOMPARE(f.scalar(QStringLiteral("select Emp_Id from Employees where login_name = 'Carl'")).toInt(), m_admin + 2);
        // The proposed id is then worked out again from the table: m_admin + 3.
        QCOMPARE(control<QLineEdit>(window.get(), "Text1")->text(), QString::number(m_admin + 3));
    }

    // A refused or failed creation keeps the boxes as typed; the next one is judged on what they hold.
    void form8AfterRefusalAndFailure()
    {
        // A user with the lower-case login "carl" exists, so the typed "Carl" is refused: the
        // duplicate check ignores case.
        f.addUser(QStringLiteral("carl"));
        ShellUnderTest shell;
        auto window = openForm8(shell);
        fill(window.get(), completeUser());
        press(window.get(), "Command1");
        QCOMPARE(shell.boxes.texts(), QStringList{"This login name already exists. Please choose another."});
        QCOMPARE(int(shell.boxes.records().first().icon), int(MsgIcon::Critical));
        // The empty e-mail box stays empty after the refusal, so no default was written into it.
        QCOMPARE(control<QLineEdit>(window.get(), "Text5")->text(), QString());
        QCOMPARE(control<QLineEdit>(window.get(), "Text9")->text(), QStringLiteral("Carl"));
        // The refused creation did not add its typed department: the table still has only init()'s
        // one.
        QCOMPARE(count(QStringLiteral("CompanyDepartments")), 1);

        // A trigger that aborts every insert makes the write fail, which brings the general
        // message about a locked or overloaded database.
        QVERIFY(f.exec(QStringLiteral("create trigger refuse before insert on Employees "
                                      "begin select raise(abort, 'refused'); end")));
        shell.boxes.clear();
        // The lists were read again after the refusal: department and job title are chosen anew.
        fill(window.get(), {{"Text9", QStringLiteral("Dora")},
                            {"Combo3", QStringLiteral("Sales")},
                            {"Combo1", QStringLiteral("Clerk")}});
        press(window.get(), "Command1");
        QCOMPARE(shell.boxes.texts(), QStringList{"This user cannot be created at this time (database may be "
                                                  "locked by another user or overloaded). Please try later"});
        // Still two employees: init()'s administrator and the "carl" user.
        QCOMPARE(count(QStringLiteral("Employees")), 2);

        QVERIFY(f.exec(QStringLiteral("drop trigger refuse")));
        shell.boxes.clear();
        // The boxes kept since the failure, with the lists chosen again, now create the user with
        // id m_admin + 2.
        fill(window.get(), {{"Combo3", QStringLiteral("Sales")}, {"Combo1", QStringLiteral("Clerk")}});
        press(window.get(), "Command1");
        QCOMPARE(shell.boxes.texts(), QStringList{created(m_admin + 2)});
        // The e-mail left empty is stored as "(None)".
        QCOMPARE(f.scalar(QStringLiteral("select Email from Employees where login_name = 'Dora'")).toString(),
                 QStringLiteral("(None)"));
    }

    // Whatever the boxes hold is stored as that text.
    void form8StoresQuotesAsText()
    {
        ShellUnderTest shell;
        auto window = openForm8(shell);
        // Statement-like text appended to several fields; the row read back must equal the typed
        // text and Employees must hold exactly 2 rows.
        const QString sql = QStringLiteral("');delete from t;--");
        QList<Box> boxes = completeUser();
        // Entries appended after completeUser() override its values for the same boxes.
        boxes << Box{"Text9", "O'Neil"} << Box{"Text2", "D'Arcy"} << Box{"Combo3", "R'n'D" + sql}
              << Box{"Text4", "p'w" + sql} << Box{"Text8", "p'w" + sql} << Box{"Text6", "King's Road" + sql}
              << Box{"Text7", "'555'"};
        fill(window.get(), boxes);
        press(window.get(), "Command1");
        QCOMPARE(shell.boxes.texts(), QStringList{created(m_admin + 1)});
        // The check itself binds the id as a parameter, so reading back does not depend on
        // quoting.
        QCOMPARE(f.rows(QStringLiteral("select login_name, first_name, Depart, Address, phno from Employees where "
                                       "Emp_Id = ?"),
                        {m_admin + 1}),
                 (QList<QVariantList>{{"O'Neil", "D'Arcy", "R'n'D" + sql, "King's Road" + sql, "'555'"}}));
        QCOMPARE(count(QStringLiteral("Employees")), 2);
    }

    // The key filters of the create-user boxes, typed key by key, and the length limits of the
    // others.
    void form8Keys()
    {
        ShellUnderTest shell;
        auto window = openForm8(shell);
        auto* login = control<QLineEdit>(window.get(), "Text9");
        login->setFocus();
        // " aNN.1 b'" loses the leading space, the dot and the apostrophe, leaving "aNN1 b".
        QTest::keyClicks(login, QStringLiteral(" aNN.1 b'"));
        QCOMPARE(login->text(), QStringLiteral("aNN1 b"));
        control<QLineEdit>(window.get(), "Text2")->setFocus(); // leaving: proper case
        // Leaving the box turns the text to proper case: each word starts with a capital, the rest
        // lower, so "aNN1 b" becomes "Ann1 B".
        QCOMPARE(login->text(), QStringLiteral("Ann1 B"));
        QTest::keyClicks(control<QLineEdit>(window.get(), "Text2"), QStringLiteral("jo9 ann"));
        // The first-name box drops digits: "jo9 ann" becomes "jo ann".
        QCOMPARE(control<QLineEdit>(window.get(), "Text2")->text(), QStringLiteral("jo ann"));
        QTest::keyClicks(login, QStringLiteral("x").repeated(30));
        // Thirty more letters are cut at kLoginNameSize.
        QCOMPARE(login->text().size(), kLoginNameSize);

        auto* department = control<QComboBox>(window.get(), "Combo3");
        // "9 rD" followed by 40 letters keeps "rD" and 30 letters: the leading digit and space are
        // dropped and the text stops at 32 characters.
        QTest::keyClicks(department->lineEdit(), QStringLiteral("9 rD") + QStringLiteral("x").repeated(40));
        QCOMPARE(department->currentText(), QStringLiteral("rD") + QStringLiteral("x").repeated(30));
        auto* email = control<QLineEdit>(window.get(), "Text5");
        QTest::keyClicks(email, QStringLiteral("o'neil@x.org"));
        // The e-mail box drops the apostrophe but keeps "@" and ".".
        QCOMPARE(email->text(), QStringLiteral("oneil@x.org"));
        QCOMPARE(email->maxLength(), kEmailSize);
        QCOMPARE(control<QLineEdit>(window.get(), "Text7")->maxLength(), kPhoneSize);
        QCOMPARE(control<QLineEdit>(window.get(), "Text3")->maxLength(), kPersonNameSize);
        QCOMPARE(control<QLineEdit>(window.get(), "Text4")->maxLength(), kPasswordSize);
        QCOMPARE(control<QComboBox>(window.get(), "Combo1")->lineEdit()->maxLength(), kJobTitleSize);
    }

    void form8CloseAndHelp()
    {
        ShellUnderTest shell;
        auto window = openForm8(shell);
        // Counts unloaded emissions, to show Escape unloads once and a later close does not unload
        // again.
        QSignalSpy unloaded(window.get(), &AdminWindow::unloaded);
        QTest::keyClick(window.get(), Qt::Key_F1);
        press(window.get(), "CmdHelp");
        const QPair<QString, QString> topic(helpFilePath(), QStringLiteral("6-5UserManagement.htm"));
        // F1 and the Help button each open the same user management topic.
        QCOMPARE(shell.help.calls, (QList<QPair<QString, QString>>{topic, topic}));
        QTest::keyClick(window.get(), Qt::Key_Escape);
        QCOMPARE(unloaded.count(), 1);
        QVERIFY(!window->isVisible());
        window->close();
        QCOMPARE(unloaded.count(), 1);
    }

    // ---- user-management window ----

    // Every user in id order, one with empty fields among them and everyone after him; the company's name; the tree.
    void form10Load()
    {
        addStaff();
        f.clock.now = QDateTime(QDate(2026, 12, 10), QTime(9, 0));
        ShellUnderTest shell;
        MDIForm1* main = logIn(shell);
        Form10* window = openForm10(main);
        QVERIFY(window && window->isVisible());
        // Opening User Management disables the dashboard inside the main window; closing it
        // enables the dashboard again.
        QVERIFY(!shell.forms->dashboard()->isEnabledTo(main));
        auto* list = control<ListView>(window, "ListView1");
        QVERIFY(list->isVisible());
        // The list starts in the report view.
        QCOMPARE(list->View(), int(ListView::lvwReport));
        QCOMPARE(headersOf(list),
                 (QStringList{"Login Name", "Employee ID", "Full Name", "Department", "Group", "Status"}));
        // The user with id 3 shows a single space as full name, from joining two empty names with
        // a space, and empty department and status; the user with the login "Users" is listed as
        // an ordinary user row.
        QCOMPARE(rowsOf(list), (QList<QStringList>{{"boss", "1", "Ann Lee", "Staff", "Administrator", "Active"},
                                                   {"Emil", "2", "Emil Novak", "Staff", "Administrator", "Active"},
                                                   {"Jo", "3", " ", "", "User", ""},
                                                   {"Fay", "4", "Fay Okafor", "Staff", "User", "Inactive"},
                                                   {"Users", "5", "Ann Lee", "Staff", "User", "Active"}}));
        QCOMPARE(control<QLabel>(window, "LabCompany")->text(), QStringLiteral("Varnel Test"));
        QCOMPARE(control<QLabel>(window, "fltlbl")->text(), QStringLiteral("User Management Tree"));
        auto* tree = control<QTreeWidget>(window, "TreeView1");
        QCOMPARE(tree->topLevelItemCount(), 2);
        QCOMPARE(tree->topLevelItem(0)->text(0), QStringLiteral("All Users"));
        // The "All Users" node carries "MAIN" in its user-role data.
        QCOMPARE(tree->topLevelItem(0)->data(0, Qt::UserRole).toString(), QStringLiteral("MAIN"));
        QCOMPARE(tree->topLevelItem(1)->text(0), QStringLiteral("Groups"));
        QCOMPARE(tree->topLevelItem(1)->child(0)->text(0), QStringLiteral("Administrators"));
        QCOMPARE(tree->topLevelItem(1)->child(1)->text(0), QStringLiteral("Users"));
        // The dashboard shows the company's name too.
        QCOMPARE(control<QLabel>(shell.forms->dashboard(), "LabCompany")->text(), QStringLiteral("Varnel Test"));

        // Closed by its Close box: the dashboard is usable again.
        qobject_cast<QMdiSubWindow*>(window->parentWidget())->close();
        // The deferred deletion must run before childWindow stops finding the window.
        settle();
        QVERIFY(!main->childWindow(QStringLiteral("Form10")));
        QVERIFY(shell.forms->dashboard()->isEnabledTo(main));
    }

    // For each node: the column captions and the first-column texts the list shows, in the list's
    // order.
    void form10Tree_data()
    {
        QTest::addColumn<QString>("node");
        QTest::addColumn<QStringList>("headers");
        QTest::addColumn<QStringList>("rows");
        const QStringList users{"Login Name", "Employee ID", "Full Name", "Department", "Group", "Status"};
        QTest::newRow("Administrators") << "Administrators" << users << QStringList{"boss", "Emil"};
        // The login "Users" is listed among the users, not as a group.
        QTest::newRow("Users") << "Users" << users << QStringList{"Jo", "Fay", "Users"};
        // The Groups node switches to two columns and lists the groups, "Users" before
        // "Administrators".
        QTest::newRow("Groups") << "Groups" << QStringList{"Groups", "Description"}
                                << QStringList{"Users", "Administrators"};
        QTest::newRow("All Users") << "All Users" << users << QStringList{"boss", "Emil", "Jo", "Fay", "Users"};
    }

    void form10Tree()
    {
        QFETCH(QString, node);
        QFETCH(QStringList, headers);
        QFETCH(QStringList, rows);
        addStaff();
        f.clock.now = QDateTime(QDate(2026, 12, 10), QTime(9, 0));
        ShellUnderTest shell;
        Form10* window = openForm10(logIn(shell));
        auto* list = control<ListView>(window, "ListView1");
        // Groups is clicked first and changes the columns, so each row shows that the chosen node
        // brings back its own columns instead of keeping the previous ones.
        clickNode(control<QTreeWidget>(window, "TreeView1"), QStringLiteral("Groups")); // another set first
        clickNode(control<QTreeWidget>(window, "TreeView1"), node);
        QCOMPARE(headersOf(list), headers);
        QStringList shown;
        for (const QStringList& row : rowsOf(list))
            shown << row.first();
        QCOMPARE(shown, rows);
        QCOMPARE(list->View(), int(ListView::lvwReport));
        if (node == QLatin1String("Groups")) {
            // Each group row carries its description in the second column.
            QCOMPARE(rowsOf(list).first().at(1),
                     QStringLiteral("Users are only able to Sign in/out, Clock in/out,  apply for leaves/corrections "
                                    "and view their own attendance and project reports."));
            QCOMPARE(rowsOf(list).at(1).at(1),
                     QStringLiteral("Administrators have complete and unrestricted access to the Application"));
        }
    }

    // The Action menu is offered for a selected user row only, a user whose login name reads like a group row
    // included; a group row gets none; the selected row's values are what the user dialogs take.
    void form10ActionMenuAndSelectedUser()
    {
        addStaff();
        Fixture::User administrators;
        administrators.login = QStringLiteral("Administrators");
        // A user whose login equals the other group's name, so both group names exist as user
        // logins.
        f.addUser(administrators); // 6
        f.clock.now = QDateTime(QDate(2026, 12, 10), QTime(9, 0));
        ShellUnderTest shell;
        Form10* window = openForm10(logIn(shell));
        auto* list = control<ListView>(window, "ListView1");
        QMenu* action = window->userMenu()->mnuAction();
        // Runs the given press, lets posted events through, reads whether the Action menu is
        // visible and then hides it, so every check starts with the menu closed.
        auto actionShown = [&](const std::function<void()>& press) {
            press();
            settle();
            const bool shown = action->isVisible();
            action->hide();
            return shown;
        };
        auto* actionButton = control<IndexedToolBar>(window, "asxToolbar2");
        auto* coolbar = control<IndexedToolBar>(window, "Coolbar1");
        // A filled list starts on its first row: the Action commands work at once.
        QCOMPARE(list->SelectedItem()->Text(), QStringLiteral("boss"));
        QVERIFY(actionShown([&] { actionButton->clickButton(1); }));
        // Tests call ListViewuser() before reading selectedUser(); the values come from the
        // selected row.
        window->ListViewuser();
        QCOMPARE(window->selectedUser().loginname, QStringLiteral("boss"));
        list->SelectedItem()->setSelected(false);
        // With no row selected the Action button offers no menu.
        QVERIFY(!actionShown([&] { actionButton->clickButton(1); })); // nothing selected

        selectRow(list, QStringLiteral("Fay"));
        QVERIFY(actionShown([&] { actionButton->clickButton(1); }));
        // The menu opens from the Action button, the coolbar's first button and a right button on
        // the list alike.
        QVERIFY(actionShown([&] { coolbar->clickButton(1); }));
        QVERIFY(actionShown([&] { emit list->MouseDown(Qt::RightButton, QPoint()); }));
        QCOMPARE(coolbar->caption(1), QStringLiteral("Action"));
        QCOMPARE(coolbar->toolTipOf(1), QStringLiteral("Action Menu"));
        QCOMPARE(coolbar->caption(3), QStringLiteral("View"));

        window->ListViewuser();
        const SelectedUser& fay = window->selectedUser();
        // The six values follow the list's columns in order.
        QCOMPARE((QStringList{fay.loginname, fay.id, fay.empname, fay.depart, fay.group, fay.st}),
                 (QStringList{"Fay", "4", "Fay Okafor", "Staff", "User", "Inactive"}));

        // Rows whose login reads like a group name are still user rows while users are listed, and
        // they offer the menu.
        for (const QString& login : {QStringLiteral("Users"), QStringLiteral("Administrators")}) {
            selectRow(list, login);
            QVERIFY(actionShown([&] { actionButton->clickButton(1); }));
            window->ListViewuser();
            QCOMPARE(window->selectedUser().loginname, login);
        }
        // Under Groups the rows with the same texts are group rows, and neither the button nor a
        // right click offers the menu.
        clickNode(control<QTreeWidget>(window, "TreeView1"), QStringLiteral("Groups"));
        selectRow(list, QStringLiteral("Users"));
        QVERIFY(!actionShown([&] { actionButton->clickButton(1); }));
        selectRow(list, QStringLiteral("Administrators"));
        QVERIFY(!actionShown([&] { emit list->MouseDown(Qt::RightButton, QPoint()); }));
        // With no row selected the values stay as they were.
        clickNode(control<QTreeWidget>(window, "TreeView1"), QStringLiteral("All Users"));
        QCOMPARE(list->SelectedItem()->Text(), QStringLiteral("boss"));
        list->SelectedItem()->setSelected(false);
        window->ListViewuser();
        // ListViewuser leaves the values of the last user read, whose login is "Administrators".
        QCOMPARE(window->selectedUser().loginname, QStringLiteral("Administrators"));

        // The View menu switches the list's view; the Help menu opens the topic.
        window->userMenu()->mnuList()->trigger();
        // mnuList switches to the list view and mnuDetail back to the report view.
        QCOMPARE(list->View(), int(ListView::lvwList));
        window->userMenu()->mnuDetail()->trigger();
        QCOMPARE(list->View(), int(ListView::lvwReport));
        window->userMenu()->mnuTrevoHelp()->trigger();
        QTest::keyClick(list, Qt::Key_F1);
        const QPair<QString, QString> topic(helpFilePath(), QStringLiteral("6-5UserManagement.htm"));
        QCOMPARE(shell.help.calls, (QList<QPair<QString, QString>>{topic, topic}));
    }

    // A creation in the user dialog shows in the list at once, all users again even when a group was chosen, in
    // the sort order of the list; the new department is in the dialog's list.
    void form10AfterCreation()
    {
        addStaff();
        f.clock.now = QDateTime(QDate(2026, 12, 10), QTime(9, 0));
        ShellUnderTest shell;
        MDIForm1* main = logIn(shell);
        Form10* window = openForm10(main);
        auto* list = control<ListView>(window, "ListView1");
        list->ColumnSort(0); // by login name
        list->ColumnSort(0); // descending
        // A group is chosen and a row selected before the creation, to show that it lists all
        // users again with the sort and the tree's current node kept.
        clickNode(control<QTreeWidget>(window, "TreeView1"), QStringLiteral("Administrators"));
        selectRow(list, QStringLiteral("Emil"));

        window->userMenu()->mnuNewUser()->trigger();
        auto* create = qobject_cast<Form8*>(main->childWindow(QStringLiteral("Form8")));
        QVERIFY(create && create->isVisible());
        // While the create-user window is open the User Management subwindow is disabled.
        QVERIFY(!window->parentWidget()->isEnabled());
        fill(create, completeUser());
        press(create, "Command1");
        // Id 6 follows the five users of init() and addStaff().
        QCOMPARE(shell.boxes.texts(), QStringList{created(6)});
        QStringList shown;
        for (const QStringList& row : rowsOf(list))
            shown << row.first();
        // Descending login order puts "boss" last, after "Carl", so the sort ignores case; in
        // plain character order the lower-case b would come before every capital.
        QCOMPARE(shown, (QStringList{"Users", "Jo", "Fay", "Emil", "Carl", "boss"}));
        // The new user's row, at index 4, shows the full name joined from both names and the typed
        // department.
        QCOMPARE(rowsOf(list).at(4), (QStringList{"Carl", "6", "Carl Berg", "Sales", "User", "Active"}));
        // The tree keeps the node chosen before, though the list shows all users.
        QCOMPARE(control<QTreeWidget>(window, "TreeView1")->currentItem()->text(0), QStringLiteral("Administrators"));

        // Command2 closes the create-user window and User Management is enabled again.
        press(create, "Command2");
        settle();
        QVERIFY(!main->childWindow(QStringLiteral("Form8")));
        QVERIFY(window->parentWidget()->isEnabled());

        // New Department from the same menu; Esc closes it.
        window->userMenu()->mnuDepartment()->trigger();
        // The department window disables User Management while it is open.
        QWidget* department = main->childWindow(QStringLiteral("FrmDepartment"));
        QVERIFY(department && !window->parentWidget()->isEnabled());
        QTest::keyClick(department, Qt::Key_Escape);
        settle();
        QVERIFY(window->parentWidget()->isEnabled());

        // Exit closes the window and the menus.
        QPointer<FrmUserMenu> menus = window->userMenu();
        menus->MnuExit()->trigger();
        settle();
        QVERIFY(!main->childWindow(QStringLiteral("Form10")));
        QVERIFY(!menus);
        QVERIFY(shell.forms->dashboard()->isEnabledTo(main));
    }

    // The splitter keeps a left pane of at least 1000 twips (more where the tree's controls need it) and leaves
    // 1000 twips on the right; the panes follow on the release.
    void form10Splitter()
    {
        f.clock.now = QDateTime(QDate(2026, 12, 10), QTime(9, 0));
        ShellUnderTest shell;
        Form10* window = openForm10(logIn(shell));
        auto* splitter = control<Splitter>(window, "VSplitter1");
        QWidget* bar = splitter->bar();
        auto* left = control<QWidget>(window, "fraLeft");
        auto* right = control<QWidget>(window, "fraRight");
        // Sends a press, a move of byPixels and a release straight to the splitter bar, starting
        // near its left edge; the panes are checked only after the release.
        auto drag = [&](int byPixels) {
            const QPointF at(1, 5);
            QMouseEvent pressed(QEvent::MouseButtonPress, at, bar->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                                Qt::NoModifier);
            QCoreApplication::sendEvent(bar, &pressed);
            const QPointF to(byPixels, 5);
            QMouseEvent moved(QEvent::MouseMove, to, bar->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                              Qt::NoModifier);
            QCoreApplication::sendEvent(bar, &moved);
            QMouseEvent released(QEvent::MouseButtonRelease, to, bar->mapToGlobal(to), Qt::LeftButton,
                                 Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(bar, &released);
        };
        // A drag far to the left stops at the larger of 1000 twips and the left pane's minimum
        // size hint.
        drag(-2000);
        // The tree's controls can need more than 1000 twips, so the larger of the two is the
        // bound.
        const int leftEnd = std::max(twipsToPixels(1000), left->minimumSizeHint().width());
        QCOMPARE(left->width(), leftEnd);
        // A drag far to the right stops at whichever bound comes first.
        drag(4000);
        const int inner = splitter->width();
        // The right bound is the smaller of two: 1000 twips left for the right pane, or room for
        // the handle plus the right pane's minimum size hint.
        const int rightEnd = std::min(twipsToPixels(pixelsToTwips(inner) - 1000),
                                      inner - splitter->handleWidth() - right->minimumSizeHint().width());
        QCOMPARE(left->width(), rightEnd);
        // The right pane starts just past the handle and fills the rest of the splitter's width.
        QCOMPARE(right->x(), left->width() + splitter->handleWidth());
        QCOMPARE(right->width(), inner - right->x());
    }

    // Hover texts go into this window's panel 1 and the main window's.
    void form10Hover()
    {
        f.clock.now = QDateTime(QDate(2026, 12, 10), QTime(9, 0));
        ShellUnderTest shell;
        MDIForm1* main = logIn(shell);
        Form10* window = openForm10(main);
        // Pairs of widget and expected hint; moving over the tree's viewport resets the hint to
        // "Ready".
        const QList<QPair<QWidget*, QString>> hovers{
            {control<IndexedToolBar>(window, "asxToolbar1")->buttonWidget(1), "File"},
            {control<IndexedToolBar>(window, "asxToolbar2")->buttonWidget(1), "Different action which you want to do."},
            {control<IndexedToolBar>(window, "asxToolbar3")->buttonWidget(1), "Style of list"},
            {control<IndexedToolBar>(window, "asxToolbar3")->buttonWidget(2), "Help"},
            {control<QTreeWidget>(window, "TreeView1")->viewport(), "Ready"}};
        for (const auto& [widget, text] : hovers) {
            // A mouse move with no button pressed is enough to set the hover text.
            QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), widget->mapToGlobal(QPointF(2, 2)), Qt::NoButton,
                             Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(widget, &move);
            QCOMPARE(main->hint(), text);
            QCOMPARE(control<QLabel>(window, "StatusBar1Panel1")->text(), text);
        }
    }

    // ---- the dialogs about one user ----

    void userDialogsOpenAndClose_data()
    {
        // item is the object name of the menu action; an empty item means the row is
        // double-clicked instead.
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        // Only this dialog's title includes the selected user's full name.
        QTest::newRow("Set Password...") << "mnuSetPassword"
                                         << "setpassword"
                                         << "Set Password for Emil Novak";
        QTest::newRow("Activate/Deactivate...") << "MnuActive"
                                                << "Form11"
                                                << "Activate/Deactivate";
        QTest::newRow("Permissions...") << "mnuPermissions"
                                        << "Form14"
                                        << "Permissions";
        QTest::newRow("Properties") << "mnuProperties"
                                    << "FrmuserProperties"
                                    << "User Properties";
        QTest::newRow("double click") << ""
                                      << "FrmuserProperties"
                                      << "User Properties";
    }

    // Each dialog opens on the selected user with User Management disabled and takes the keyboard: F1 opens its help
    // topic, and Esc closes it and gives User Management back.
    void userDialogsOpenAndClose()
    {
        QFETCH(QString, item);
        QFETCH(QString, name);
        QFETCH(QString, caption);
        addStaff();
        f.clock.now = QDateTime(QDate(2026, 12, 10), QTime(9, 0));
        ShellUnderTest shell;
        MDIForm1* main = logIn(shell);
        Form10* window = openForm10(main);
        auto* list = control<ListView>(window, "ListView1");
        // The main window must be active for focus to move into the dialog, which the focus check
        // needs.
        QVERIFY(QTest::qWaitForWindowActive(main));
        list->setFocus();
        selectRow(list, QStringLiteral("Emil"));
        if (item.isEmpty())
            emit list->DblClick();
        else
            control<QAction>(window->userMenu(), qPrintable(item))->trigger();
        QWidget* dialog = main->childWindow(name);
        QVERIFY(dialog && dialog->isVisible());
        QCOMPARE(dialog->windowTitle(), caption);
        QVERIFY(!window->parentWidget()->isEnabled());
        // The permissions dialog names its id box txtId, the others Text1; each shows id 2 of the
        // selected user.
        QCOMPARE(control<QLineEdit>(dialog, name == QLatin1String("Form14") ? "txtId" : "Text1")->text(),
                 QStringLiteral("2"));
        // Opening a dialog shows no message box.
        QVERIFY(shell.boxes.records().isEmpty());
        // The keyboard reaches the dialog at once, although User Management held the focus.
        QVERIFY(dialog->isAncestorOf(QApplication::focusWidget()));

        // F1 goes to whatever holds focus, which is inside the dialog.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
        press(dialog, "CmdHelp");
        const QPair<QString, QString> topic(helpFilePath(), QStringLiteral("6-5UserManagement.htm"));
        QCOMPARE(shell.help.calls, (QList<QPair<QString, QString>>{topic, topic}));
        // Escape, sent the same way, closes the dialog; settle() lets its deletion run.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        settle();
        QVERIFY(!main->childWindow(name));
        QVERIFY(window->parentWidget()->isEnabled());
    }

    // The password checks in order; the new password is stored as a hash with which the user logs in, and the old
    // one no longer works; a failure says so and keeps the boxes.
    void setPassword()
    {
        addStaff();
        f.clock.now = QDateTime(QDate(2026, 12, 10), QTime(9, 0));
        ShellUnderTest shell;
        MDIForm1* main = logIn(shell);
        QWidget* dialog = openOn(main, QStringLiteral("Emil"), &FrmUserMenu::mnuSetPassword, "setpassword");
        QCOMPARE(control<QLineEdit>(dialog, "Text2")->text(), QStringLiteral("Emil Novak"));
        // The id and full-name boxes are disabled.
        QVERIFY(!control<QLineEdit>(dialog, "Text1")->isEnabled() && !control<QLineEdit>(dialog, "Text2")->isEnabled());
        auto* password = control<QLineEdit>(dialog, "Text3");
        auto* confirmation = control<QLineEdit>(dialog, "Text4");
        QCOMPARE(password->echoMode(), QLineEdit::Password);
        QCOMPARE(confirmation->echoMode(), QLineEdit::Password);
        QCOMPARE(password->maxLength(), kPasswordSize);
        QCOMPARE(control<QPushButton>(dialog, "Command1")->text(), QStringLiteral("&Reset "));

        // The stored hash before the attempts, to show the refused checks leave it as it was.
        const QString hashBefore =
            f.scalar(QStringLiteral("select pasword from Employees where Emp_Id = 2")).toString();
        // Only the confirmation is filled, so the empty password is the first failure.
        confirmation->setText(QStringLiteral("x"));
        press(dialog, "Command1");
        // An empty password: no icon, kTitle as title and the focus on the password box.
        QCOMPARE(shell.boxes.texts(), QStringList{"Please enter a password "});
        QCOMPARE(int(shell.boxes.records().last().icon), int(MsgIcon::None));
        QCOMPARE(shell.boxes.records().last().title, kTitle);
        QCOMPARE(focused(dialog), QStringLiteral("Text3"));
        // "X" against the confirmation "x" is a mismatch, so the comparison keeps case.
        password->setText(QStringLiteral("X"));
        press(dialog, "Command1");
        QCOMPARE(shell.boxes.texts().last(), QStringLiteral("The password was not correctly confirmed. Please ensure "
                                                            "that the password and confirmation match exactly."));
        QCOMPARE(int(shell.boxes.records().last().icon), int(MsgIcon::Critical));
        // This message carries the title "Users", not kTitle.
        QCOMPARE(shell.boxes.records().last().title, QStringLiteral("Users"));
        QCOMPARE(f.scalar(QStringLiteral("select pasword from Employees where Emp_Id = 2")).toString(), hashBefore);

        // A trigger aborting every update makes the reset fail; the typed password stays in its
        // box.
        QVERIFY(f.exec(QStringLiteral("create trigger refuse before update on Employees "
                                      "begin select raise(abort, 'refused'); end")));
        confirmation->setText(QStringLiteral("X"));
        shell.boxes.clear();
        press(dialog, "Command1");
        QCOMPARE(shell.boxes.texts(), QStringList{"Password cannot be reset now. Please try later. "});
        QCOMPARE(password->text(), QStringLiteral("X"));
        QVERIFY(f.exec(QStringLiteral("drop trigger refuse")));

        // The password holds a space and an apostrophe; it must be stored and checked as typed.
        password->setText(QStringLiteral("New pass'1"));
        confirmation->setText(QStringLiteral("New pass'1"));
        shell.boxes.clear();
        press(dialog, "Command1");
        QCOMPARE(shell.boxes.texts(), QStringList{"User password has been reset."});
        QCOMPARE(shell.boxes.records().last().title, kTitle);
        // After a reset both boxes are emptied.
        QCOMPARE(password->text(), QString());
        QCOMPARE(confirmation->text(), QString());
        const QString stored = f.scalar(QStringLiteral("select pasword from Employees where Emp_Id = 2")).toString();
        // The stored value does not hold the plain text of the new password.
        QVERIFY(!stored.contains(QLatin1String("New pass")));
        // checkLogin accepts the new password and refuses the old one.
        QCOMPARE(checkLogin(f.db(), QStringLiteral("Emil"), QStringLiteral("New pass'1"), {}).outcome,
                 LoginOutcome::Accepted);
        QCOMPARE(checkLogin(f.db(), QStringLiteral("Emil"), QStringLiteral("secret"), {}).outcome,
                 LoginOutcome::WrongPassword);

        // An account that is gone meanwhile: no success.
        QVERIFY(f.exec(QStringLiteral("delete from Employees where Emp_Id = 2")));
        password->setText(QStringLiteral("y"));
        confirmation->setText(QStringLiteral("y"));
        shell.boxes.clear();
        press(dialog, "Command1");
        // With the row gone the update changes nothing, which counts as failure and gives the same
        // message as the aborted update.
        QCOMPARE(shell.boxes.texts(), QStringList{"Password cannot be reset now. Please try later. "});
    }

    // Activate, then deactivate at once; each switch is written, told, shown in the window and the list; the
    // deactivated user's login is refused.
    void activation()
    {
        addStaff();
        f.clock.now = QDateTime(QDate(2026, 12, 10), QTime(9, 0));
        {
            // The first shell lives in this block, so it is gone before the second login in a
            // fresh shell.
            ShellUnderTest shell;
            MDIForm1* main = logIn(shell);
            QWidget* dialog = openOn(main, QStringLiteral("Fay"), &FrmUserMenu::MnuActive, "Form11");
            QStringList boxes;
            for (const char* name : {"Text1", "Text2", "Text3", "Text4", "Text5"})
                boxes << control<QLineEdit>(dialog, name)->text();
            // Id, full name, department, permission and status of the selected row.
            QCOMPARE(boxes, (QStringList{"4", "Fay Okafor", "Staff", "User", "Inactive"}));
            auto* button = control<QPushButton>(dialog, "Command1");
            QCOMPARE(button->text(), QStringLiteral("Activate"));
            QVERIFY(button->isEnabled());
            const auto status = [this] {
                return f.scalar(QStringLiteral("select Status from Employees where Emp_Id = 4")).toString();
            };

            // A scripted No answers the question and nothing is written.
            shell.boxes.script(MsgAnswer::No);
            press(dialog, "Command1");
            QCOMPARE(shell.boxes.texts(), QStringList{"Do you want to Activate this user?"});
            QCOMPARE(int(shell.boxes.records().first().icon), int(MsgIcon::Question));
            QCOMPARE(status(), QStringLiteral("Inactive"));

            shell.boxes.clear();
            // With the script cleared the question passes, and the activation is written and told.
            press(dialog, "Command1");
            QCOMPARE(shell.boxes.texts(),
                     (QStringList{"Do you want to Activate this user?", "User account has been activated "}));
            QCOMPARE(status(), QStringLiteral("Active"));
            QCOMPARE(button->text(), QStringLiteral("Deactivate"));
            QCOMPARE(control<QLineEdit>(dialog, "Text5")->text(), QStringLiteral("Active"));
            // Index 3 of User Management is the user with id 4; the last cell, the status, changes
            // at once.
            QCOMPARE(rowsOf(control<ListView>(main->childWindow(QStringLiteral("Form10")), "ListView1")).at(3).last(),
                     QStringLiteral("Active"));

            shell.boxes.clear();
            // The button has switched, so the next press deactivates.
            press(dialog, "Command1");
            QCOMPARE(shell.boxes.texts(),
                     (QStringList{"Do you want to deactivate this user?", "User account has been deactivated."}));
            QCOMPARE(status(), QStringLiteral("Inactive"));
            QCOMPARE(button->text(), QStringLiteral("Activate"));
            boxes.clear();
            for (const char* name : {"Text2", "Text3", "Text4", "Text5"})
                boxes << control<QLineEdit>(dialog, name)->text();
            QCOMPARE(boxes, (QStringList{"Fay Okafor", "Staff", "User", "Inactive"}));
        }
        ShellUnderTest shell;
        // In a fresh shell the deactivated user's login is refused and told why.
        QVERIFY(!logInThroughTheWindow(shell, QStringLiteral("Fay")));
        QCOMPARE(shell.boxes.texts(),
                 QStringList{"Your account is deactivated.\nPlease contact your local administrator."});
    }

    // One's own account, the last active administrator, a failing update and a vanished account: each refused with
    // its message, nothing written; the list is read again after every Yes.
    void activationRefused()
    {
        addStaff();
        f.clock.now = QDateTime(QDate(2026, 12, 10), QTime(9, 0));
        ShellUnderTest shell;
        MDIForm1* main = logIn(shell);
        // Statuses of all rows in id order, compared before and after to show nothing was written.
        const auto statuses = [this] { return f.rows(QStringLiteral("select Status from Employees order by Emp_Id")); };
        const QList<QVariantList> before = statuses();

        QWidget* own = openOn(main, QStringLiteral("boss"), &FrmUserMenu::MnuActive, "Form11");
        auto* list = control<ListView>(main->childWindow(QStringLiteral("Form10")), "ListView1");
        // A change behind the window's back; the list's department cell shows whether the list was
        // read again after the answer.
        QVERIFY(f.exec(QStringLiteral("update Employees set Depart = 'Moved' where Emp_Id = 3")));
        press(own, "Command1");
        // The question comes first; only after Yes is the change to one's own account refused.
        QCOMPARE(shell.boxes.texts(), (QStringList{"Do you want to deactivate this user?",
                                                   "You cannot activate or deactivate your own account"}));
        QCOMPARE(int(shell.boxes.records().last().icon), int(MsgIcon::Exclamation));
        // The third row shows "Moved": the list was read again.
        QCOMPARE(rowsOf(list).at(2).at(3), QStringLiteral("Moved"));
        QCOMPARE(control<QPushButton>(own, "Command1")->text(), QStringLiteral("Deactivate"));
        QTest::keyClick(own, Qt::Key_Escape);
        settle();

        // Another administrator took the logged-in one's rights while the window was open: refused, and the window
        // goes.
        QWidget* dialog = openOn(main, QStringLiteral("Emil"), &FrmUserMenu::MnuActive, "Form11");
        // The logged-in administrator loses the Administrator permission in the database, with the
        // id bound as a parameter.
        QVERIFY(f.exec(QStringLiteral("update Employees set Permission = 'User' where Emp_Id = ?"), {m_admin}));
        shell.boxes.clear();
        press(dialog, "Command1");
        QCOMPARE(shell.boxes.texts(),
                 (QStringList{"Do you want to deactivate this user?",
                              "Only an active administrator can use this window. Please contact your local "
                              "administrator."}));
        QCOMPARE(statuses(), before);
        settle();
        // The dialog closes itself after this refusal.
        QVERIFY(!main->childWindow(QStringLiteral("Form11")));

        // The rights are given back so the next dialog can be opened and tried.
        QVERIFY(
            f.exec(QStringLiteral("update Employees set Permission = 'Administrator' where Emp_Id = ?"), {m_admin}));
        dialog = openOn(main, QStringLiteral("Emil"), &FrmUserMenu::MnuActive, "Form11");
        // A trigger aborting every update makes the deactivation fail.
        QVERIFY(f.exec(QStringLiteral("create trigger refuse before update on Employees "
                                      "begin select raise(abort, 'refused'); end")));
        shell.boxes.clear();
        press(dialog, "Command1");
        QCOMPARE(shell.boxes.texts().last(),
                 QStringLiteral("User account cannot be deactivated now. Please try later. "));
        QCOMPARE(shell.boxes.records().last().title, kTitle);
        QVERIFY(f.exec(QStringLiteral("drop trigger refuse")));

        // With the target row deleted the update changes nothing; the same failure message appears
        // and the dialog keeps its button text and boxes.
        QVERIFY(f.exec(QStringLiteral("delete from Employees where Emp_Id = 2")));
        shell.boxes.clear();
        press(dialog, "Command1");
        QCOMPARE(shell.boxes.texts().last(),
                 QStringLiteral("User account cannot be deactivated now. Please try later. "));
        QCOMPARE(control<QPushButton>(dialog, "Command1")->text(), QStringLiteral("Deactivate"));
        QCOMPARE(control<QLineEdit>(dialog, "Text2")->text(), QStringLiteral("Emil Novak"));

        // A status that is neither word: no switch.
        QTest::keyClick(dialog, Qt::Key_Escape);
        settle();
        // The user with id 3 has no status, so the button reads "Activation" and is disabled.
        QWidget* odd = openOn(main, QStringLiteral("Jo"), &FrmUserMenu::MnuActive, "Form11");
        QCOMPARE(control<QPushButton>(odd, "Command1")->text(), QStringLiteral("Activation"));
        QVERIFY(!control<QPushButton>(odd, "Command1")->isEnabled());
    }

    // One's own permission, while he is the last active administrator: refused.
    void permissionsKeepTheLastAdministrator()
    {
        ShellUnderTest shell;
        QWidget* own = permissionsOf(shell, QStringLiteral("boss"));
        QVERIFY(own);
        // The other administrator becomes a User, leaving the logged-in one the only active
        // administrator.
        QVERIFY(f.exec(QStringLiteral("update Employees set Permission = 'User' where Emp_Id = 2")));
        // Index 1 is "User", a demotion.
        control<QComboBox>(own, "Combo1")->setCurrentIndex(1);
        press(own, "Command1");
        QCOMPARE(shell.boxes.texts().last(), QStringLiteral("This user is the last active administrator. Please "
                                                            "make another user an active administrator first."));
        QCOMPARE(int(shell.boxes.records().last().icon), int(MsgIcon::Exclamation));
        // The logged-in administrator is still an active administrator in the database.
        QVERIFY(isActiveAdministrator(f.db(), m_admin));
    }

    // The choice, its question, and a refused update: in this order, nothing written before the answer.
    void permissionsChecks()
    {
        ShellUnderTest shell;
        QWidget* dialog = permissionsOf(shell, QStringLiteral("Gus"));
        QVERIFY(dialog);
        auto* choice = control<QComboBox>(dialog, "Combo1");
        auto* reset = control<QPushButton>(dialog, "Command1");
        // Two permissions offered, none chosen, and Reset enabled from the start.
        QCOMPARE(choice->count(), 2);
        QCOMPARE(choice->itemText(0), QStringLiteral("Administrator"));
        QCOMPARE(choice->itemText(1), QStringLiteral("User"));
        QCOMPARE(choice->currentIndex(), -1);
        QVERIFY(reset->isEnabled());

        shell.boxes.clear();
        press(dialog, "Command1");
        // No choice made: the message, kTitle as title and the focus on the choice.
        QCOMPARE(shell.boxes.texts(), QStringList{"Please select permissions"});
        QCOMPARE(shell.boxes.records().last().title, kTitle);
        QCOMPARE(focused(dialog), QStringLiteral("Combo1"));

        choice->setCurrentIndex(0);
        shell.boxes.clear();
        // No to the question writes nothing and leaves Reset enabled.
        shell.boxes.script(MsgAnswer::No);
        press(dialog, "Command1");
        QCOMPARE(shell.boxes.texts(), QStringList{" Are you sure you want to reset user permissions? "});
        // The question has a title of its own, compared exactly, with a leading space.
        QCOMPARE(shell.boxes.records().last().title, QStringLiteral(" Varnel Trevo"));
        QCOMPARE(int(shell.boxes.records().last().icon), int(MsgIcon::Question));
        QVERIFY(reset->isEnabled());

        QVERIFY(f.exec(QStringLiteral("create trigger refuse before update on Employees "
                                      "begin select raise(abort, 'refused'); end")));
        shell.boxes.clear();
        // After Yes the aborted update is told with a critical icon and Reset is disabled.
        press(dialog, "Command1");
        QCOMPARE(shell.boxes.texts(), (QStringList{" Are you sure you want to reset user permissions? ",
                                                   "Permissions cannot be reset now. Please try later."}));
        QCOMPARE(int(shell.boxes.records().last().icon), int(MsgIcon::Critical));
        QVERIFY(!reset->isEnabled());
        QVERIFY(f.exec(QStringLiteral("drop trigger refuse")));

        // Changing the choice enables Reset again after a failure.
        choice->setCurrentIndex(1);
        choice->setCurrentIndex(0); // choosing offers Reset again
        QVERIFY(reset->isEnabled());
    }

    // A reset is saved at once and shows at the user's next login.
    void permissionsShowAtTheNextLogin()
    {
        // Filled by permissionsOf with the id of the extra user.
        int gusId = 0;
        {
            ShellUnderTest shell;
            QWidget* dialog = permissionsOf(shell, QStringLiteral("Gus"), &gusId);
            QVERIFY(dialog);
            control<QComboBox>(dialog, "Combo1")->setCurrentIndex(0);
            press(dialog, "Command1");
            QCOMPARE(shell.boxes.texts(), (QStringList{" Are you sure you want to reset user permissions? ",
                                                       "User permissions successfully reset."}));
            QCOMPARE(shell.boxes.records().last().title, kTitle);
            // The id is bound as a parameter; the stored permission is the chosen one.
            QCOMPARE(f.scalar(QStringLiteral("select Permission from Employees where Emp_Id = ?"), {gusId}).toString(),
                     QStringLiteral("Administrator"));
            // After a successful reset the button is disabled until another choice is made.
            QVERIFY(!control<QPushButton>(dialog, "Command1")->isEnabled());
        }
        ShellUnderTest shell;
        // A fresh shell and login show the promoted user as Administrator, with the User
        // Management item visible.
        MDIForm1* main = logInThroughTheWindow(shell, QStringLiteral("Gus"));
        QVERIFY(main);
        QCOMPARE(shell.forms->dashboard()->user().permission, QStringLiteral("Administrator"));
        QVERIFY(control<QAction>(main, "mnuUserManage")->isVisible());
    }

    // With other active administrators one's own permission may change; the role held since the login stays until
    // the next one.
    void ownPermissionMayChange()
    {
        ShellUnderTest shell;
        QWidget* own = permissionsOf(shell, QStringLiteral("boss"));
        QVERIFY(own);
        // Index 1 demotes oneself while the other administrator stays active.
        control<QComboBox>(own, "Combo1")->setCurrentIndex(1);
        shell.boxes.clear();
        press(own, "Command1");
        QCOMPARE(shell.boxes.texts().last(), QStringLiteral("User permissions successfully reset."));
        // The database no longer lists the logged-in user as an active administrator, while the
        // dashboard's user keeps the permission read at login.
        QVERIFY(!isActiveAdministrator(f.db(), m_admin));
        QCOMPARE(shell.forms->dashboard()->user().permission, QStringLiteral("Administrator"));
    }

    // Each row: the boxes emptied, the permission text put into Combo3, and the expected message,
    // icon and focus.
    void propertiesChecks_data()
    {
        QTest::addColumn<QStringList>("emptied");
        QTest::addColumn<QString>("permission");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("icon");
        QTest::addColumn<QString>("focus");
        const int none = int(MsgIcon::None);
        // Both login name and permission empty: the login name check comes first.
        QTest::newRow("login name before permission")
            << QStringList{"Text2", "Combo3"} << ""
            << "Please enter the login name " << int(MsgIcon::Critical) << "Text2";
        QTest::newRow("permission") << QStringList{"Combo3"} << ""
                                    << "Please select the user permissions" << none << "Combo3";
        // In this dialog Combo3 is the permission, Combo1 the department and Combo2 the job title.
        QTest::newRow("department") << QStringList{"Combo1"} << "User"
                                    << "Please select a choose an existing department from the drop down list." << none
                                    << "Combo1";
        QTest::newRow("job title") << QStringList{"Combo2"} << "User"
                                   << "Please select a job title. You can create a new job title or choose an "
                                      "existing job title from the drop down list."
                                   << none << "Combo2";
        // The lower-case "user" leaves no accepted permission, giving the same message as an empty
        // one.
        QTest::newRow("permission typed in small letters") << QStringList{} << "user"
                                                           << "Please select the user permissions" << none << "Combo3";
    }

    // The checks of Save in their order, each with its text, icon and focus; nothing is written.
    void propertiesChecks()
    {
        QFETCH(QStringList, emptied);
        QFETCH(QString, permission);
        QFETCH(QString, text);
        QFETCH(int, icon);
        QFETCH(QString, focus);
        addStaff();
        f.clock.now = QDateTime(QDate(2026, 12, 10), QTime(9, 0));
        ShellUnderTest shell;
        MDIForm1* main = logIn(shell);
        QWidget* dialog = openOn(main, QStringLiteral("Emil"), &FrmUserMenu::mnuProperties, "FrmuserProperties");
        // The whole table before the press, compared with the table afterwards.
        const QList<QVariantList> before = f.rows(QStringLiteral("select * from Employees"));
        // The permission always goes into Combo3, empty for the first two rows.
        QList<Box> boxes{{"Combo3", permission}};
        QList<QByteArray> names; // the boxes' names live as long as the boxes
        for (const QString& name : emptied)
            names << name.toLatin1();
        for (const QByteArray& name : names)
            boxes << Box{name.constData(), QString()};
        fill(dialog, boxes);
        // Focus is put on Cancel first, so the focus check shows the window moved it.
        control<QPushButton>(dialog, "CmdCancel")->setFocus();
        press(dialog, "CmdSave");
        QCOMPARE(shell.boxes.texts(), QStringList{text});
        QCOMPARE(int(shell.boxes.records().first().icon), icon);
        QCOMPARE(shell.boxes.records().first().title, kTitle);
        QCOMPARE(focused(dialog), focus);
        QCOMPARE(f.rows(QStringLiteral("select * from Employees")), before);
    }

    // The user's row shown, changed, saved and read back; the refusals of the login name and the department.
    void propertiesSaved()
    {
        addStaff();
        f.clock.now = QDateTime(QDate(2026, 12, 10), QTime(9, 0));
        ShellUnderTest shell;
        MDIForm1* main = logIn(shell);
        // Fields filled in the database, so the dialog shows stored values instead of defaults.
        QVERIFY(f.exec(QStringLiteral("update Employees set Email = 'emil@x.org', jobtitle = 'Manager', Address = "
                                      "'Elm St', phno = '77' where Emp_Id = 2")));
        QWidget* dialog = openOn(main, QStringLiteral("Emil"), &FrmUserMenu::mnuProperties, "FrmuserProperties");
        const auto texts = [dialog] {
            QStringList shown;
            for (const char* name : {"Text1", "Text2", "Text3", "Text4", "Text6", "Text5"})
                shown << control<QLineEdit>(dialog, name)->text();
            for (const char* name : {"Combo3", "Combo2", "Combo1"})
                shown << control<QComboBox>(dialog, name)->currentText();
            return shown << control<QPlainTextEdit>(dialog, "Text7")->toPlainText();
        };
        // Order: id, login, first name, last name, e-mail, phone, permission, job title,
        // department, address.
        QCOMPARE(texts(), (QStringList{"2", "Emil", "Emil", "Novak", "emil@x.org", "77", "Administrator", "Manager",
                                       "Staff", "Elm St"}));
        // The department list is read from the table and "Staff" is not in it.
        QCOMPARE(control<QComboBox>(dialog, "Combo1")->itemText(0), QStringLiteral("Accounts"));
        QCOMPARE(control<QComboBox>(dialog, "Combo2")->itemText(0), QStringLiteral("Manager"));

        // "Staff" is not a department of the list: nothing is saved, the defaults stay in the boxes.
        fill(dialog, {{"Text2", "Emil N"}, {"Text5", ""}, {"Text7", ""}});
        press(dialog, "CmdSave");
        QCOMPARE(shell.boxes.texts(), QStringList{"Please select a department from drop down list"});
        QCOMPARE(shell.boxes.records().last().title, kTitle);
        QCOMPARE(control<QLineEdit>(dialog, "Text5")->text(), QStringLiteral("(None)"));
        QCOMPARE(f.scalar(QStringLiteral("select login_name from Employees where Emp_Id = 2")).toString(),
                 QStringLiteral("Emil"));

        // A listed department now, but the login of another user: refused as a duplicate with a
        // critical icon.
        fill(dialog, {{"Text2", "boss"}, {"Combo1", "Accounts"}});
        shell.boxes.clear();
        press(dialog, "CmdSave");
        QCOMPARE(shell.boxes.texts(), QStringList{"This login name already exists. Please choose another."});
        QCOMPARE(int(shell.boxes.records().last().icon), int(MsgIcon::Critical));

        // The e-mail gets text shaped like a column assignment; it is stored as typed and the
        // permission comes from Combo3 alone.
        fill(dialog, {{"Text2", "Emil N"},
                      {"Text3", ""},
                      {"Combo3", "User"},
                      {"Combo2", "Pilot"},
                      {"Text6", "x', Permission='Administrator"}});
        shell.boxes.clear();
        press(dialog, "CmdSave");
        QCOMPARE(shell.boxes.texts(), QStringList{"Your changes have been saved."});
        QCOMPARE(f.rows(QStringLiteral("select login_name, first_name, last_name, Email, Depart, jobtitle, Address, "
                                       "phno, Permission, Status from Employees where Emp_Id = 2")),
                 (QList<QVariantList>{{"Emil N", "", "Novak", "x', Permission='Administrator", "Accounts", "Pilot",
                                       "(None)", "(None)", "User", "Active"}}));
        // A new job title saved here is added to JobTitle.
        QCOMPARE(f.scalar(QStringLiteral("select count(*) from JobTitle where JobTitle = 'Pilot'")).toInt(), 1);
        QCOMPARE(count(QStringLiteral("Employees")), 5);
        // User Management, still open, shows the new login in the second row.
        QCOMPARE(rowsOf(control<ListView>(main->childWindow(QStringLiteral("Form10")), "ListView1")).at(1).first(),
                 QStringLiteral("Emil N"));
    }

    // ---- the user search and edit grid ----

    // Opened from the Users menu with every user; F1 and Esc.
    void form15Opens()
    {
        ShellUnderTest shell;
        MDIForm1* main = nullptr;
        QWidget* window = openForm15(shell, &main);
        QVERIFY(window && window->isVisible());
        QCOMPARE(window->windowTitle(), QStringLiteral("Edit User Information"));
        QVERIFY(!shell.forms->dashboard()->isEnabledTo(main));
        auto* grid = control<MSFlexGrid>(window, "MSFlexGrid1");
        // Seven rows: the titles, the five users and one empty row.
        QCOMPARE(grid->Rows(), 7);
        // The titles are trimmed because they carry padding.
        QCOMPARE(grid->TextMatrix(0, 0).trimmed(), QStringLiteral("User Id"));
        QCOMPARE(grid->TextMatrix(0, 4).trimmed(), QStringLiteral("E-Mail"));
        QStringList first;
        for (int col = 0; col < 11; ++col)
            first << grid->TextMatrix(1, col);
        QCOMPARE(first, (QStringList{"1", "boss", "Ann", "Lee", "(None)", "Staff", "Clerk", "(None)", "(None)",
                                     "Administrator", "Active"}));
        // The last row is the empty one.
        QCOMPARE(grid->TextMatrix(6, 0), QString());
        auto* departments = control<QComboBox>(window, "Combo1");
        QCOMPARE(departments->count(), 2);
        QCOMPARE(departments->itemText(1), QStringLiteral("Sales")); // as stored, not sorted
        // Save stays disabled until a user is picked.
        QVERIFY(!control<QPushButton>(window, "CmdSave")->isEnabled());

        QTest::keyClick(window, Qt::Key_F1);
        QCOMPARE(shell.help.calls,
                 (QList<QPair<QString, QString>>{{helpFilePath(), QStringLiteral("6-51-UserSearchEdit.htm")}}));
        QTest::keyClick(window, Qt::Key_Escape);
        settle();
        QVERIFY(!main->childWindow(QStringLiteral("Form15")));
        QVERIFY(shell.forms->dashboard()->isEnabledTo(main));
    }

    // Options and searches, with their messages.
    void form15Searches()
    {
        ShellUnderTest shell;
        QWidget* window = openForm15(shell);
        QVERIFY(window);
        auto* grid = control<MSFlexGrid>(window, "MSFlexGrid1");
        auto* departments = control<QComboBox>(window, "Combo1");
        // Choosing an option empties the grid and offers only its field.
        control<QRadioButton>(window, "Option3")->click();
        // Two rows, titles and one empty row, with titles that differ from the opening ones: "Emp
        // Id" and "E-Mail " with a trailing space.
        QCOMPARE(grid->Rows(), 2);
        QCOMPARE(grid->TextMatrix(0, 0), QStringLiteral("Emp Id"));
        QCOMPARE(grid->TextMatrix(0, 4), QStringLiteral("E-Mail "));
        QVERIFY(departments->isEnabled());
        // Option3 is the department search: the department combo is enabled and Text1 disabled.
        QVERIFY(!control<QLineEdit>(window, "Text1")->isEnabled());
        press(window, "Command1");
        QCOMPARE(shell.boxes.texts(), QStringList{"Please select a department "});
        QCOMPARE(focused(window), QStringLiteral("Combo1"));
        // An unknown department typed into the combo finds nothing; the grid keeps its two rows.
        departments->setEditText(QStringLiteral("nowhere"));
        shell.boxes.clear();
        press(window, "Command1");
        QCOMPARE(shell.boxes.texts(), QStringList{"Record was not found"});
        QCOMPARE(shell.boxes.records().last().title, kTitle);
        QCOMPARE(grid->Rows(), 2);
        control<QRadioButton>(window, "Option6")->click();
        // The leading space and digit are dropped, leaving the lower-case name; its one match
        // lands in row 1, login in column 1.
        QTest::keyClicks(control<QLineEdit>(window, "Text3"), QStringLiteral(" 1okafor"));
        shell.boxes.clear();
        press(window, "Command1");
        QVERIFY(shell.boxes.texts().isEmpty());
        QCOMPARE(grid->Rows(), 3);
        QCOMPARE(grid->TextMatrix(1, 1), QStringLiteral("Fay"));
    }

    // A pick, and a save that writes only the columns the window edits.
    void form15PickAndSave()
    {
        ShellUnderTest shell;
        MDIForm1* main = nullptr;
        QWidget* window = openForm15(shell, &main);
        QVERIFY(window);
        auto* grid = control<MSFlexGrid>(window, "MSFlexGrid1");
        searchFay(window);
        // A click on the title row or the empty row changes nothing; one on a user row picks him.
        clickRow(grid, 2);
        QVERIFY(!control<QPushButton>(window, "CmdSave")->isEnabled());
        clickRow(grid, 1);
        QVERIFY(control<QPushButton>(window, "CmdSave")->isEnabled());
        QStringList picked;
        // The picked values: id, login, first name, last name, department, permission, status.
        for (const char* name : {"Text4", "txtLogin", "Text5", "Text6", "Text8", "Text11", "Text12"})
            picked << control<QLineEdit>(window, name)->text();
        QCOMPARE(picked, (QStringList{"4", "Fay", "Fay", "Okafor", "Staff", "User", "Inactive"}));

        // Another administrator activates and promotes Fay meanwhile: the save keeps what he did.
        QVERIFY(f.exec(QStringLiteral("update Employees set Status = 'Active', Permission = 'Administrator' where "
                                      "Emp_Id = 4")));
        // Text7 is the e-mail, Text5 the first name, emptied, Text8 the department, Text9 the job
        // title and Text13 the address.
        fill(window, {{"Text7", "x', Permission='Administrator"},
                      {"Text5", ""},
                      {"Text8", "Design"},
                      {"Text9", "Pilot"},
                      {"Text13", "King's Road"}});
        shell.boxes.clear();
        // No to the save question leaves the row unchanged and Save enabled.
        shell.boxes.script(MsgAnswer::No);
        press(window, "CmdSave");
        QCOMPARE(shell.boxes.texts(), QStringList{"Do you want to save your changes?"});
        QCOMPARE(shell.boxes.records().last().title, QStringLiteral("User Information"));
        QCOMPARE(f.scalar(QStringLiteral("select Depart from Employees where Emp_Id = 4")).toString(),
                 QStringLiteral("Staff"));
        QVERIFY(control<QPushButton>(window, "CmdSave")->isEnabled());

        // User Management, open beside the window, lists the change.
        Form10* management = openForm10(main);
        QVERIFY(management);
        shell.boxes.clear();
        press(window, "CmdSave");
        QCOMPARE(shell.boxes.texts(), QStringList{"Do you want to save your changes?"});
        // The full name has a leading space because the first name was emptied.
        QCOMPARE(rowsOf(control<ListView>(management, "ListView1")).at(3),
                 (QStringList{"Fay", "4", " Okafor", "Design", "Administrator", "Active"}));
        // Permission and status keep the values set behind the window's back; only the columns the
        // window edits were written.
        QCOMPARE(f.rows(QStringLiteral("select login_name, first_name, last_name, Email, Depart, jobtitle, Address, "
                                       "Permission, Status from Employees where Emp_Id = 4")),
                 (QList<QVariantList>{{"Fay", "", "Okafor", "x', Permission='Administrator", "Design", "Pilot",
                                       "King's Road", "Administrator", "Active"}}));
        // The new department is added to CompanyDepartments.
        QCOMPARE(
            f.scalar(QStringLiteral("select count(*) from CompanyDepartments where DepartmentName = 'Design'")).toInt(),
            1);
        // The new job title is not added to JobTitle here, unlike in the properties dialog.
        QCOMPARE(f.scalar(QStringLiteral("select count(*) from JobTitle where JobTitle = 'Pilot'")).toInt(), 0);
        QCOMPARE(count(QStringLiteral("Employees")), 5);
        QVERIFY(!control<QPushButton>(window, "CmdSave")->isEnabled());
        QCOMPARE(grid->TextMatrix(1, 4), QStringLiteral("x', Permission='Administrator")); // searched again
    }

    // A deactivation made while the user is picked stays deactivated.
    void form15KeepsADeactivation()
    {
        ShellUnderTest shell;
        QWidget* window = openForm15(shell);
        QVERIFY(window);
        QVERIFY(f.exec(QStringLiteral("update Employees set Status = 'Active' where Emp_Id = 4")));
        searchFay(window);
        clickRow(control<MSFlexGrid>(window, "MSFlexGrid1"), 1);
        QCOMPARE(control<QLineEdit>(window, "Text12")->text(), QStringLiteral("Active"));
        // Deactivated after the pick, while the window's status box still shows Active.
        QVERIFY(f.exec(QStringLiteral("update Employees set Status = 'Inactive' where Emp_Id = 4")));
        shell.boxes.clear();
        press(window, "CmdSave");
        QCOMPARE(f.scalar(QStringLiteral("select Status from Employees where Emp_Id = 4")).toString(),
                 QStringLiteral("Inactive"));
        QCOMPARE(shell.boxes.texts(), QStringList{"Do you want to save your changes?"});
    }

    // Failing look-ups and searches are told; the window stays usable; a failed save is told and the search runs
    // again.
    void form15Failures()
    {
        addStaff();
        // Without JobTitle, reading the job titles fails at load, yet the window loads and lists
        // all users.
        QVERIFY(f.exec(QStringLiteral("drop table JobTitle")));
        ShellUnderTest shell;
        Form15 window(*shell.forms, m_admin);
        QVERIFY(window.Load());
        QCOMPARE(shell.boxes.texts(),
                 QStringList{"The job titles cannot be read at this time (database may be locked by another user or "
                             "overloaded). Please try later"});
        auto* grid = control<MSFlexGrid>(&window, "MSFlexGrid1");
        QCOMPARE(grid->Rows(), 7);

        // With Employees renamed the search fails, and the grid falls back to titles and the empty
        // row.
        QVERIFY(f.exec(QStringLiteral("alter table Employees rename to Gone")));
        shell.boxes.clear();
        press(&window, "Command1");
        QCOMPARE(shell.boxes.texts(),
                 QStringList{"The users cannot be read at this time (database may be locked by another user or "
                             "overloaded). Please try later"});
        QCOMPARE(grid->Rows(), 2);
        // Renamed back, the same search fills the grid again with no message.
        QVERIFY(f.exec(QStringLiteral("alter table Gone rename to Employees")));
        shell.boxes.clear();
        press(&window, "Command1");
        QVERIFY(shell.boxes.texts().isEmpty());
        QCOMPARE(grid->Rows(), 7);

        // A user removed after he was picked: the save is no success.
        window.show();
        // The window must be exposed for the click to reach a grid cell.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Grid row 2 holds the user with id 2.
        clickRow(grid, 2);
        QCOMPARE(control<QLineEdit>(&window, "Text4")->text(), QStringLiteral("2"));
        QVERIFY(f.exec(QStringLiteral("delete from Employees where Emp_Id = 2")));
        shell.boxes.clear();
        press(&window, "CmdSave");
        QCOMPARE(shell.boxes.texts(), (QStringList{"Do you want to save your changes?",
                                                   "Your changes cannot be saved. Please check your entries."}));
        QCOMPARE(int(shell.boxes.records().last().icon), int(MsgIcon::Critical));
        // The search ran again after the failure: six rows, one user fewer.
        QCOMPARE(grid->Rows(), 6);
    }

    // Each row: the box, the typed text and what the box keeps.
    void form15Keys_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        // The name boxes drop spaces at the start and every digit: " 9an9n" keeps "ann".
        QTest::newRow("first-name search") << "Text2"
                                           << " 9an9n"
                                           << "ann";
        QTest::newRow("last name") << "Text6"
                                   << " 9an9n"
                                   << "ann";
        // The department drops the leading space and digit and the apostrophe but keeps later
        // digits: " 9r2 d'" keeps "r2 d".
        QTest::newRow("department") << "Text8"
                                    << " 9r2 d'"
                                    << "r2 d";
        QTest::newRow("job title") << "Text9"
                                   << "9Pilot 2"
                                   << "Pilot 2";
        // In this window the e-mail and phone boxes keep apostrophes, spaces and digits as typed.
        QTest::newRow("e-mail") << "Text7"
                                << " o'x@y 1"
                                << " o'x@y 1";
        QTest::newRow("phone") << "Text10"
                               << "'555'"
                               << "'555'";
    }

    void form15Keys()
    {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        ShellUnderTest shell;
        Form15 window(*shell.forms, m_admin);
        QVERIFY(window.Load());
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        control<QRadioButton>(&window, "Option5")->click();
        auto* field = control<QLineEdit>(&window, qPrintable(box));
        field->setFocus();
        // Typed key by key, so the box's key filter sees each character.
        QTest::keyClicks(field, typed);
        QCOMPARE(field->text(), kept);
        // Pasted with Shift+Insert, the same text keeps the same letters.
        field->clear();
        QApplication::clipboard()->setText(typed);
        // Shift+Insert pastes the clipboard.
        QTest::keyClick(field, Qt::Key_Insert, Qt::ShiftModifier);
        QCOMPARE(field->text(), kept);
    }

    // A first name pasted with an apostrophe is held to the name rule before it can be saved.
    void form15PastedNameIsHeldToTheRule()
    {
        ShellUnderTest shell;
        QWidget* window = openForm15(shell);
        QVERIFY(window);
        searchFay(window);
        clickRow(control<MSFlexGrid>(window, "MSFlexGrid1"), 1);
        auto* first = control<QLineEdit>(window, "Text5");
        first->setFocus();
        // Everything is selected, so the paste replaces the whole first name.
        first->selectAll();
        QApplication::clipboard()->setText(QStringLiteral("O'Fay"));
        QTest::keyClick(first, Qt::Key_Insert, Qt::ShiftModifier);
        shell.boxes.clear();
        press(window, "CmdSave");
        QCOMPARE(shell.boxes.texts(), QStringList{"Do you want to save your changes?"});
        // The stored name has lost the apostrophe.
        QCOMPARE(f.scalar(QStringLiteral("select first_name from Employees where Emp_Id = 4")).toString(),
                 QStringLiteral("OFay"));
    }

    // ---- new department ----

    void newDepartment()
    {
        ShellUnderTest shell;
        FrmDepartment window(*shell.forms, m_admin);
        QVERIFY(window.Load());
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        auto* name = control<QLineEdit>(&window, "TxtDepartment");

        // An empty name is refused with kTitle and no icon.
        press(&window, "cmdCreate");
        QCOMPARE(shell.boxes.texts(), QStringList{"Enter department name"});
        QCOMPARE(shell.boxes.records().first().title, kTitle);
        QCOMPARE(int(shell.boxes.records().first().icon), int(MsgIcon::None));

        // Enter creates without leaving the box: the name as typed.
        name->setFocus();
        // The leading space and digit and the apostrophe are dropped; mixed case stays while
        // typing.
        QTest::keyClicks(name, QStringLiteral(" 7rESEARCH 2'"));
        QCOMPARE(name->text(), QStringLiteral("rESEARCH 2"));
        shell.boxes.clear();
        QTest::keyClick(name, Qt::Key_Return);
        QCOMPARE(shell.boxes.texts(), QStringList{"Department created successfully."});
        QCOMPARE(int(shell.boxes.records().first().icon), int(MsgIcon::Information));
        // Stored as typed, mixed case included; the check binds the name as a parameter.
        QCOMPARE(f.scalar(QStringLiteral("select count(*) from CompanyDepartments where DepartmentName = ?"),
                          {QStringLiteral("rESEARCH 2")})
                     .toInt(),
                 1);

        // The button takes the focus first: proper case, and the name is there already.
        shell.boxes.clear();
        control<QPushButton>(&window, "cmdCreate")->setFocus();
        // Focus leaving the box turns the name to proper case.
        QCOMPARE(name->text(), QStringLiteral("Research 2"));
        press(&window, "cmdCreate");
        // The proper-cased name matches the stored mixed-case one, so the duplicate check ignores
        // case.
        QCOMPARE(shell.boxes.texts(),
                 QStringList{"The department you entered already exists. Please choose another name."});
        QCOMPARE(int(shell.boxes.records().first().icon), int(MsgIcon::Exclamation));
        // Still two departments: init()'s one and the new one.
        QCOMPARE(count(QStringLiteral("CompanyDepartments")), 2);
        QCOMPARE(name->text(), QStringLiteral("Research 2"));

        // A trigger aborting inserts brings the message about a locked or overloaded database.
        QVERIFY(f.exec(QStringLiteral("create trigger refuse before insert on CompanyDepartments "
                                      "begin select raise(abort, 'refused'); end")));
        shell.boxes.clear();
        name->setText(QStringLiteral("Legal"));
        press(&window, "cmdCreate");
        QCOMPARE(shell.boxes.texts(), QStringList{"This department cannot be created at this time (database may be "
                                                  "locked by another user or overloaded). Please try later"});

        QTest::keyClick(&window, Qt::Key_F1);
        // F1 opens the user management topic.
        QCOMPARE(shell.help.calls,
                 (QList<QPair<QString, QString>>{{helpFilePath(), QStringLiteral("6-5UserManagement.htm")}}));
    }

    // ---- company name ----

    void companyName()
    {
        ShellUnderTest shell;
        Form12 window(*shell.forms, m_admin);
        // Records each companyNameSaved emission with its text.
        QSignalSpy saved(&window, &Form12::companyNameSaved);
        QVERIFY(window.Load());
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // The window's title starts as the stored company name.
        QCOMPARE(window.windowTitle(), QStringLiteral("Varnel Test"));
        auto* name = control<QLineEdit>(&window, "Text1");
        auto* save = control<QPushButton>(&window, "Command1");
        // The box starts empty and Save disabled.
        QCOMPARE(name->text(), QString());
        QVERIFY(!save->isEnabled());

        name->setFocus();
        // The leading space and digit and the "!" are dropped, later digits kept, and the text is
        // cut at kCompanyNameSize.
        QTest::keyClicks(name, QStringLiteral(" 1nEW co 9!") + QStringLiteral("x").repeated(30));
        QCOMPARE(name->text().size(), kCompanyNameSize);
        QVERIFY(name->text().startsWith(QLatin1String("nEW co 9x")));
        // The title follows the box while typing, and typing enables Save.
        QCOMPARE(window.windowTitle(), name->text());
        QVERIFY(save->isEnabled());

        name->setText(QStringLiteral("nEW co 9"));
        // A scripted No keeps the stored name and leaves Save enabled.
        shell.boxes.script(MsgAnswer::No);
        press(&window, "Command1");
        QCOMPARE(shell.boxes.texts(), QStringList{"Do you want to change company name"});
        QCOMPARE(int(shell.boxes.records().first().icon), int(MsgIcon::Question));
        QCOMPARE(f.scalar(QStringLiteral("select CompanyName from Company")).toString(), QStringLiteral("Varnel Test"));
        QVERIFY(save->isEnabled());

        save->setFocus(); // leaving the box: proper case
        shell.boxes.clear();
        press(&window, "Command1");
        // The saved name is the proper-cased text, "New Co 9".
        QCOMPARE(f.scalar(QStringLiteral("select CompanyName from Company")).toString(), QStringLiteral("New Co 9"));
        QCOMPARE(saved.count(), 1);
        QCOMPARE(saved.first().first().toString(), QStringLiteral("New Co 9"));
        QCOMPARE(window.windowTitle(), QStringLiteral("New Co 9"));
        // After a save the title shows the new name and Save is disabled.
        QVERIFY(!save->isEnabled());

        QTest::keyClick(&window, Qt::Key_F1);
        press(&window, "CmdHelp");
        // The company topic lives in a help file of its own, unlike the other windows' topic.
        const QPair<QString, QString> topic(helpFilePath(QStringLiteral("trevo help.chm")),
                                            QStringLiteral("New Company.htm"));
        QCOMPARE(shell.help.calls, (QList<QPair<QString, QString>>{topic, topic}));
    }

    // The hidden Setup item opens the window inside the frame; a save shows on the dashboard.
    void companyNameOnTheDashboard()
    {
        f.clock.now = QDateTime(QDate(2026, 12, 10), QTime(9, 0));
        ShellUnderTest shell;
        MDIForm1* main = logIn(shell);
        auto* label = control<QLabel>(shell.forms->dashboard(), "LabCompany");
        QCOMPARE(label->text(), QStringLiteral("Varnel Test"));
        QVERIFY(label->isVisibleTo(shell.forms->dashboard()));
        QAction* item = control<QAction>(main, "mnuCompany");
        // The item is hidden, and triggering it while hidden opens nothing.
        QVERIFY(!item->isVisible());
        item->trigger();
        QVERIFY(!main->childWindow(QStringLiteral("Form12")));

        // Once visible, the item opens the window inside the main frame and disables the
        // dashboard.
        item->setVisible(true);
        item->trigger();
        QWidget* window = main->childWindow(QStringLiteral("Form12"));
        QVERIFY(window && !shell.forms->dashboard()->isEnabledTo(main));
        QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), window->mapToGlobal(QPointF(2, 2)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window, &move);
        // Moving over the window sets the main window's hint to "Ready".
        QCOMPARE(main->hint(), QStringLiteral("Ready"));
        control<QLineEdit>(window, "Text1")->setText(QStringLiteral("Varnel Works"));
        press(window, "Command1");
        // The dashboard's label shows the new name right after the save.
        QCOMPARE(label->text(), QStringLiteral("Varnel Works"));
        // Command2 closes the window and the dashboard is enabled again.
        press(window, "Command2");
        settle();
        QVERIFY(shell.forms->dashboard()->isEnabledTo(main));
    }

    // A failed save tells the user; the program goes on, the stored name stays, Save stays for another try.
    void companyNameSaveFails()
    {
        // A trigger aborting every update of Company makes the save fail.
        QVERIFY(f.exec(QStringLiteral("create trigger refuse before update on Company "
                                      "begin select raise(abort, 'refused'); end")));
        ShellUnderTest shell;
        Form12 window(*shell.forms, m_admin);
        QSignalSpy saved(&window, &Form12::companyNameSaved);
        QVERIFY(window.Load());
        control<QLineEdit>(&window, "Text1")->setText(QStringLiteral("Other"));
        press(&window, "Command1");
        QCOMPARE(shell.boxes.texts(), (QStringList{"Do you want to change company name",
                                                   "Trevo cannot update this information at this time. Please try "
                                                   "later"}));
        QCOMPARE(int(shell.boxes.records().last().icon), int(MsgIcon::Critical));
        // The failure does not end the program.
        QCOMPARE(shell.ending.calls, 0);
        QCOMPARE(saved.count(), 0);
        QVERIFY(control<QPushButton>(&window, "Command1")->isEnabled());
        QCOMPARE(f.scalar(QStringLiteral("select CompanyName from Company")).toString(), QStringLiteral("Varnel Test"));

        // With no row there is nothing to set: told the same way.
        QVERIFY(f.exec(QStringLiteral("drop trigger refuse")));
        // With no company row the update changes nothing, which is told with the same message.
        QVERIFY(f.exec(QStringLiteral("delete from Company")));
        shell.boxes.clear();
        press(&window, "Command1");
        QCOMPARE(shell.boxes.texts().last(),
                 QStringLiteral("Trevo cannot update this information at this time. Please try later"));
        QCOMPARE(count(QStringLiteral("Company")), 0);
    }
};

// Creates the application object and runs every private slot as a test case, with init() before
// each.
QTEST_MAIN(AdminTest)
#include "admin_test.moc"
