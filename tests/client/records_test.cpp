// The leave-records and short-leave-records windows: opened from the Records menu by an active administrator, the
// searches of a period for all users or one user id, the details of a double-clicked request and the user's total.
#include "tests/support/Fixture.h"
#include "tests/client/TestSupport.h"
#include "tests/support/WindowTitles.h"

#include "client/shell/Form1.h"
#include "client/shell/FrmLogin.h"
#include "client/shell/MDIForm1.h"
#include "client/reports/frmLeaveRecords.h"
#include "client/reports/frmShortLeaveRecords.h"

#include "core/widgets/CommonRoutines.h"
#include "core/widgets/MSFlexGrid.h"
#include "core/widgets/MessageBox.h"
#include "core/widgets/ccrpDtp.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QtTest>

using namespace trevo;
using namespace trevo::client;

namespace {

// The server's moment that init puts on the fixture's clock. The windows open with a period ending
// here and starting 15 days earlier, 11/11/2003 14:20. Of the requests stored in init, those lying
// on or across 11/11 to 11/26 are listed. The leave of 11/1 to 11/10 and the short leave of 11/27
// are not.
const QDateTime kServerNow(QDate(2003, 11, 26), QTime(14, 20));

// The window under test: leave or short leave.
bool shortLeave()
{
    // Reads the global data column declared in initTestCase_data. Every test function runs once
    // with false (the leave window) and once with true (the short-leave window), and every helper
    // below branches on it.
    QFETCH_GLOBAL(bool, shortLeave);
    return shortLeave;
}
QString windowName()
{
    // The object name by which the main window finds its open child. It is used to check that the
    // menu opens one window and reuses it.
    return shortLeave() ? QStringLiteral("frmShortLeaveRecords") : QStringLiteral("frmLeaveRecords");
}

// The grid's title row as gridRows joins it with '|', trailing blanks included, because captions
// are compared as text. The two windows differ only in the date columns: Start Date and End Date
// against Date and Duration.
const QString kLeaveTitles =
    QStringLiteral("User ID|First Name|Last Name|Department|Job Title|Start Date|End Date|Reason|Comments|Status|"
                   "Marked by ");
const QString kShortTitles = QStringLiteral(
    "User ID|First Name|Last Name|Department|Job Title|Date|Duration|Reason|Comments|Status|Marked by  ");
// Eleven columns give ten separators. This is the empty row every search leaves below the listed
// requests, and also the last row of a one-user leave search, where no total row is written.
const QString kEmptyRow = QStringLiteral("||||||||||");

QString titles()
{
    return shortLeave() ? kShortTitles : kLeaveTitles;
}

// Joins the detail fields in a fixed order: user id, name, department, job title, reason, status,
// marked by, comments and the first date in ISO form. The last field is the duration for a short
// leave or the end date for a leave. The expected strings of detailsOfADoubleClickedRow follow
// this order.
QString details(QWidget* window)
{
    QStringList texts;
    for (const char* name :
         {"txtUserId1", "txtName", "txtDepartment", "txtJobtitle", "TxtReason", "txtStatus", "txtMarkedby"})
        texts << control<QLineEdit>(window, name)->text();
    texts << control<QPlainTextEdit>(window, "txtComments")->toPlainText();
    // Value() is a date and time; only the date is compared, so the time the picker keeps plays no
    // part.
    texts << control<ccrpDtp>(window, "DTPicker1")->Value().date().toString(Qt::ISODate);
    texts << (shortLeave() ? control<QLineEdit>(window, "txtDuration")->text()
                           : control<ccrpDtp>(window, "DTPicker2")->Value().date().toString(Qt::ISODate));
    return texts.join(QLatin1Char('|'));
}

} // namespace

// Each test function runs for both windows. init builds a fresh database and shell for every run
// and cleanup destroys the shell, so no window or message-box record carries into the next run.
class RecordsTest : public QObject
{
    Q_OBJECT

private:
    Fixture& f = Fixture::instance();
    std::unique_ptr<ShellUnderTest> shell;
    // Ids returned by addPerson in init, in the order boss, ann, bob, cid. They stay zero until
    // init runs, so bossUser and listedRows only give meaningful values inside a test.
    int boss = 0;
    int ann = 0;
    int bob = 0;
    int cid = 0;

    // Stores a leave request with ISO start and end dates. The comment is the reason plus " note",
    // which is how the expected rows of listedRows get "Sick note" and the like. QVERIFY inside
    // the helper records a failed insert as the test's failure.
    void addLeave(int empId, const QString& first, const QString& last, const QString& reason, const QString& status,
                  const QString& markedBy)
    {
        QVERIFY(f.exec(QStringLiteral("insert into AppendLeave (Emp_Id, Startdate, Enddate, Reason, Comments, Status, "
                                      "Markedby) values (?, ?, ?, ?, ?, ?, ?)"),
                       {empId, first, last, reason, reason + QStringLiteral(" note"), status, markedBy}));
    }
    void addShortLeave(int empId, const QString& date, const QString& duration, const QString& status,
                       const QString& markedBy)
    {
        // The reason ' Sick ' keeps its blanks and the comment is always 'Dentist', so the grid
        // and the details show " Sick " unchanged. The duration is stored as given, leading blank
        // included.
        QVERIFY(f.exec(QStringLiteral("insert into AppendShortLeave (Emp_Id, Currentdate, Duration, Reason, Comments, "
                                      "Status, Markedby) values (?, ?, ?, ' Sick ', 'Dentist', ?, ?)"),
                       {empId, date, duration, status, markedBy}));
    }

    // The user handed to windows opened directly. "Big Boss", from its names, is the marked-by
    // text that init stores, and the Administrator permission lets the window open.
    LoggedInUser bossUser() const
    {
        LoggedInUser user;
        user.empId = boss;
        user.loginName = QStringLiteral("boss");
        user.firstName = QStringLiteral("Big");
        user.lastName = QStringLiteral("Boss");
        user.permission = QStringLiteral("Administrator");
        return user;
    }

    RecordsWindow* open()
    {
        // The static_cast gives both branches of the conditional the common base type
        // RecordsWindow.
        RecordsWindow* window = shortLeave()
                                    ? static_cast<RecordsWindow*>(new frmShortLeaveRecords(*shell->forms, bossUser()))
                                    : new frmLeaveRecords(*shell->forms, bossUser());
        // The window is handed to ChildDialog::opened before it is shown. When that yields null,
        // nothing is shown and null is returned, and the tests that check the pointer fail there.
        window = ChildDialog::opened(window);
        if (window)
            window->show();
        return window;
    }

    void searchUser(QWidget* window, const QString& text)
    {
        // Sets the editable combo's text rather than picking an item, so ids not in the list, text
        // with SQL in it and an empty text can all be searched. The click then runs the search at
        // once.
        control<QComboBox>(window, "CmbUserId")->setEditText(text);
        control<QPushButton>(window, "CmdSearch")->click();
    }

    // The requests of the period as the grid lists them, in the order they were stored: every user's, or one's.
    QStringList listedRows(std::optional<int> who = std::nullopt) const
    {
        // For each request, the cells after the person's columns. Dates are M/D/YYYY without
        // leading zeros; reason, comment, status and marked by appear as stored. The pending leave
        // was marked by " ", shown as one blank; the pending short leave was marked "Pending".
        const QList<QPair<int, QString>> requests =
            shortLeave()
                ? QList<QPair<int, QString>>{{ann, "11/12/2003| 2 hrs| Sick |Dentist|Approved|Big Boss"},
                                             {bob, "11/15/2003| 6 hrs| Sick |Dentist|Approved|Big Boss"},
                                             {ann, "11/20/2003| 3 hrs| Sick |Dentist|Approved|Big Boss"},
                                             {ann, "11/21/2003| 1 hr| Sick |Dentist|Declined|Big Boss"},
                                             {ann, "11/22/2003| 4 hrs| Sick |Dentist|Pending|Pending"}}
                : QList<QPair<int, QString>>{{ann, "11/12/2003|11/14/2003|Sick|Sick note|Approved|Big Boss"},
                                             {bob, "11/1/2003|11/30/2003|Annual|Annual note|Approved|Big Boss"},
                                             {ann, "11/20/2003|11/20/2003|Personal|Personal note|Approved|Big Boss"},
                                             {ann, "11/17/2003|11/18/2003|Annual|Annual note|Pending| "},
                                             {ann, "11/24/2003|11/24/2003|Other|Other note|Declined|Big Boss"}};
        // The person's columns: first and last name, department and job title, as init set them
        // for ann and bob. Cid has no request in the period, so he needs no entry.
        const QHash<int, QString> people = {{ann, QStringLiteral("Ann|Lee|Sales|Clerk")},
                                            {bob, QStringLiteral("Bob|Hart|(None)|(None)")}};
        QStringList rows;
        for (const auto& [empId, rest] : requests) {
            // With no id given, every request is kept; with an id, only that user's, in the same
            // stored order. Example: listedRows(ann) gives four rows for either window.
            if (!who || *who == empId)
                rows << QString::number(empId) + QLatin1Char('|') + people.value(empId) + QLatin1Char('|') + rest;
        }
        return rows;
    }

private slots:
    void initTestCase_data()
    {
        // The global data of the test case: every test function below runs once per row, "leave"
        // and "short leave", and reads the row through shortLeave().
        QTest::addColumn<bool>("shortLeave");
        QTest::newRow("leave") << false;
        QTest::newRow("short leave") << true;
    }

    // Ann's requests in and out of the period 11/11/2003 to 11/26/2003, one of Bob's spanning it, and Cid without
    // any.
    void init()
    {
        // The clock is set before the shell is made, so the windows read the server's moment from
        // the start. People are added in a fixed order so their ids ascend boss, ann, bob, cid,
        // which the user-id list checks.
        f.reset();
        f.clock.now = kServerNow;
        boss = f.addPerson(QStringLiteral("boss"), QStringLiteral("Big"), QStringLiteral("Boss"),
                           QStringLiteral("Administrator"));
        ann = f.addPerson(QStringLiteral("ann"), QStringLiteral("Ann"), QStringLiteral("Lee"), QStringLiteral("User"));
        bob = f.addPerson(QStringLiteral("bob"), QStringLiteral("Bob"), QStringLiteral("Hart"), QStringLiteral("User"));
        cid = f.addPerson(QStringLiteral("cid"), QStringLiteral("Cid"), QStringLiteral("Moss"), QStringLiteral("User"));
        QVERIFY(f.exec(QStringLiteral("update Employees set Depart = 'Sales', jobtitle = 'Clerk' where Emp_Id = ?"),
                       {ann}));
        QVERIFY(f.exec(QStringLiteral("update Employees set Depart = '(None)', jobtitle = '(None)' where Emp_Id = ?"),
                       {bob}));
        // Matches bossUser's first and last name, the marked-by text of decided requests.
        const QString marked = QStringLiteral("Big Boss");
        // In the period, ann has two approved leaves: 11/12 to 11/14 (3 days) and 11/20 (1 day),
        // for a total of 4 days. The pending 11/17 to 11/18 and the declined 11/24 do not count,
        // and 11/1 to 11/10 lies before the period.
        addLeave(ann, "2003-11-12", "2003-11-14", "Sick", "Approved", marked);
        addLeave(bob, "2003-11-01", "2003-11-30", "Annual", "Approved", marked);
        addLeave(ann, "2003-11-20", "2003-11-20", "Personal", "Approved", marked);
        addLeave(ann, "2003-11-17", "2003-11-18", "Annual", "Pending", " ");
        addLeave(ann, "2003-11-24", "2003-11-24", "Other", "Declined", marked);
        addLeave(ann, "2003-11-01", "2003-11-10", "Annual", "Approved", marked);
        // Ann's approved short leaves in the period are 2 and 3 hrs, a total of 5. The declined 1
        // hr and the pending 4 hrs do not count, and the 5 hrs of 11/27 lie after the period's end
        // of 11/26.
        addShortLeave(ann, "2003-11-12", " 2 hrs", "Approved", marked);
        addShortLeave(bob, "2003-11-15", " 6 hrs", "Approved", marked);
        addShortLeave(ann, "2003-11-20", " 3 hrs", "Approved", marked);
        addShortLeave(ann, "2003-11-21", " 1 hr", "Declined", marked);
        addShortLeave(ann, "2003-11-22", " 4 hrs", "Pending", "Pending");
        addShortLeave(ann, "2003-11-27", " 5 hrs", "Approved", marked);
        // Created last, once the data and the clock are in place.
        shell = std::make_unique<ShellUnderTest>();
    }
    void cleanup() { shell.reset(); }

    // Records → Leaves... / Short Leaves...: a child window with its caption, the period of the last 15 days at the
    // server's time of day, every user's requests of it; the dashboard is usable again once it closes. An
    // administrator demoted meanwhile is refused.
    void opensFromTheRecordsMenu()
    {
        // Logs in through the login window as the administrator and returns the main window, or
        // null when the login does not get there.
        MDIForm1* main = logInThroughTheWindow(*shell, QStringLiteral("boss"));
        QVERIFY(main);
        // isEnabledTo(main) is true only when the dashboard and every parent up to main are
        // enabled; the records window disables it while open.
        auto dashboardUsable = [&] { return shell->forms->dashboard()->isEnabledTo(main); };
        // The menu commands have different object names for the two windows.
        QAction* command = control<QAction>(main, shortLeave() ? "mnuShortLeaveApplications" : "mnuLeaveApplication");

        // Triggered like a menu choice, so the main window's permission check and child-window
        // handling both run.
        command->trigger();
        QPointer<QWidget> window = main->childWindow(windowName());
        QVERIFY(window && window->isVisible());
        QCOMPARE(window->windowTitle(),
                 shortLeave() ? QStringLiteral("Short Leave Applications") : QStringLiteral("Leave Applications"));
        QCOMPARE(wrongWindowTitles(), QStringList());
        QVERIFY(!dashboardUsable());
        // Fifteen days before kServerNow, keeping its time of day: 2003-11-11 14:20.
        QCOMPARE(control<ccrpDtp>(window, "DtpStartDate")->Value(), kServerNow.addDays(-15));
        QCOMPARE(control<ccrpDtp>(window, "DtpEndDate")->Value(), kServerNow);
        // Opening has already searched all users: the title row, the five requests of the period
        // in stored order, and the empty row.
        QCOMPARE(gridRows(window), QStringList{titles()} + listedRows() + QStringList{kEmptyRow});
        // In all-users mode the total's label is hidden and the user-id box is disabled.
        QVERIFY(!control<QLabel>(window, "lbltotal")->isVisible());
        QVERIFY(!control<QComboBox>(window, "CmbUserId")->isEnabled());

        // Chosen again while open: the same window, no new search.
        control<QPushButton>(window, "CmdSearch")->setFocus();
        // Getting the same window object back after the second trigger shows it was brought
        // forward, not built again.
        command->trigger();
        QCOMPARE(main->childWindow(windowName()), window.data());

        control<QPushButton>(window, "cmdClose")->click();
        // Closing deletes the window later; delivering the pending deferred deletes now is what
        // lets the QPointer become null here.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!window);
        QVERIFY(dashboardUsable());

        // The permission is changed in the database while the boss stays logged in. The next
        // trigger reads it anew, refuses with a message and opens nothing.
        QVERIFY(f.exec(QStringLiteral("update Employees set Permission = 'User' where Emp_Id = ?"), {boss}));
        command->trigger();
        QVERIFY(!main->childWindow(windowName()));
        QVERIFY(dashboardUsable());
        QCOMPARE(shell->boxes.texts(),
                 QStringList{QStringLiteral("Only an administrator can view the %1.")
                                 .arg(shortLeave() ? "short leave applications" : "leave applications")});
    }

    // Without the server's clock the period ends on the workstation's day, not in 1899.
    void withoutTheServerClock()
    {
        // With the clock's optional value cleared, the window has no server moment and falls back
        // to the workstation's date, which is compared below with QDate::currentDate.
        f.clock.now.reset();
        QPointer<RecordsWindow> window = open();
        QVERIFY(window);
        QCOMPARE(control<ccrpDtp>(window, "DtpEndDate")->Value().date(), QDate::currentDate());
        QCOMPARE(control<ccrpDtp>(window, "DtpStartDate")->Value().date(), QDate::currentDate().addDays(-15));
    }

    // One user's requests with the total of what was approved (pending and declined do not count); a search that
    // finds nothing, or that has no user id, leaves no total behind.
    void oneUsersTotal()
    {
        QPointer<RecordsWindow> window = open();
        QVERIFY(window);
        // Choosing one user enables the id box, shows the total's label and box, and empties the
        // grid to the title and empty row until a search.
        control<QRadioButton>(window, "OptSingleUser")->click();
        QComboBox* ids = control<QComboBox>(window, "CmbUserId");
        QVERIFY(ids->isEnabled());
        // One entry per user, the four of init in ascending id order, so the administrator comes
        // first; no id is preselected.
        QCOMPARE(ids->count(), 4);
        QCOMPARE(ids->itemText(0), QString::number(boss));
        QCOMPARE(ids->currentText(), QString());
        QCOMPARE(gridRows(window), QStringList({titles(), kEmptyRow}));
        QLineEdit* total = control<QLineEdit>(window, "txtTotal");
        QVERIFY(total->isVisible() && control<QLabel>(window, "lbltotal")->isVisible());

        searchUser(window, QString::number(ann));
        // Only the short-leave window writes a total row: "Total:  5 hr/s" in its seventh column
        // (Duration), with six separators before it. The leave window keeps the empty row.
        const QString totalRow = shortLeave() ? QStringLiteral("||||||Total:  5 hr/s||||") : kEmptyRow;
        QCOMPARE(gridRows(window), QStringList{titles()} + listedRows(ann) + QStringList{totalRow});
        // 5 hr/s is the 2 + 3 approved hours. 4 Day/s is the 3 days of 11/12 to 11/14 plus the 1
        // day of 11/20.
        QCOMPARE(total->text(), shortLeave() ? QStringLiteral("5 hr/s") : QStringLiteral("4 Day/s"));
        // A search that finds rows shows no message box.
        QVERIFY(shell->boxes.records().isEmpty());

        // Cid has no request in the period: no total of Ann's stays beside the message.
        searchUser(window, QString::number(cid));
        // Exactly one message, the not-found text, with no icon.
        QCOMPARE(shell->boxes.texts(), QStringList{QStringLiteral("Record was not found")});
        QCOMPARE(shell->boxes.records().first().icon, MsgIcon::None);
        QCOMPARE(gridRows(window), QStringList({titles(), kEmptyRow}));
        QCOMPARE(total->text(), QString());

        // Ann's search first shows a total, so the empty search below has one to clear.
        searchUser(window, QString::number(ann));
        searchUser(window, QString());
        QCOMPARE(shell->boxes.texts().last(), QStringLiteral("Please enter or select user id"));
        QCOMPARE(gridRows(window), QStringList({titles(), kEmptyRow}));
        QCOMPARE(total->text(), QString());

        // Back to all users: the total goes.
        searchUser(window, QString::number(ann));
        // Switching back hides and clears the total, disables the id box and empties the grid. The
        // search after it lists the title, five requests and the empty row: seven rows with no
        // "Total:" cell.
        control<QRadioButton>(window, "OptAllUsers")->click();
        QVERIFY(!total->isVisible() && !control<QLabel>(window, "lbltotal")->isVisible());
        QCOMPARE(total->text(), QString());
        QVERIFY(!ids->isEnabled());
        QCOMPARE(gridRows(window), QStringList({titles(), kEmptyRow}));
        control<QPushButton>(window, "CmdSearch")->click();
        QCOMPARE(gridRows(window).size(), 7);
        QVERIFY(!gridRows(window).join(QString()).contains(QLatin1String("Total:")));
    }

    // Large totals and long names show whole: each column of the grid is as wide as its widest text, the total
    // row's "Total:  <n> hr/s" included.
    void wideTextsShowWhole()
    {
        // A long marked-by text widens the last column.
        const QString marked = QStringLiteral("Demo Administrator of the Northern Branch Office");
        // Seven requests of cid, starting 11/11 to 11/17, all inside the period. Each leave ends
        // in 2123. The middle one, 11/14/2003 to 11/20/2123, is 120 × 365 days plus 29 leap days
        // plus 6 days, counted inclusively: 43836 days. The seven average that, 306852 days in
        // all. The short leaves give 7 × 8097 = 56679 hrs.
        for (int day = 1; day <= 7; ++day) {
            addLeave(cid, QStringLiteral("2003-11-%1").arg(10 + day), QStringLiteral("2123-11-20"), "Annual",
                     "Approved", marked);
            addShortLeave(cid, QStringLiteral("2003-11-%1").arg(10 + day), QStringLiteral(" 8097 hrs"), "Approved",
                          marked);
        }
        QPointer<RecordsWindow> window = open();
        control<QRadioButton>(window, "OptSingleUser")->click();
        searchUser(window, QString::number(cid));
        QVERIFY(shell->boxes.records().isEmpty());
        auto* grid = control<MSFlexGrid>(window, "MSFlexGrid1");
        // The title row, seven requests, and the total or empty row.
        QCOMPARE(grid->Rows(), 9);
        if (shortLeave())
            QCOMPARE(grid->TextMatrix(8, 6), QStringLiteral("Total:  56679 hr/s"));
        QLineEdit* total = control<QLineEdit>(window, "txtTotal");
        QCOMPARE(total->text(), shortLeave() ? QStringLiteral("56679 hr/s") : QStringLiteral("306852 Day/s"));
        // The box's frame and the line edit's margin of two pixels on either side.
        const int frame = 2 * (total->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, total) + 2);
        // The text's width must fit within the box's width less the frame width and two pixels of
        // margin on each side.
        QVERIFY(total->fontMetrics().horizontalAdvance(total->text()) <= total->width() - frame);

        // What the view draws in a cell: its text within the style's margins, shortened where it does not fit.
        const int margins = 2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1);
        // Each cell's room is its visual width less the margins. A text wider than its room is
        // collected, so an empty list means no cell is shortened.
        QStringList cut;
        for (int row = 1; row < grid->Rows(); ++row) {
            for (int col = 0; col < grid->Cols(); ++col) {
                const QString text = grid->TextMatrix(row, col);
                // Row 0 of TextMatrix is the title row, which is not a model row, so grid row r is
                // model row r - 1.
                const int room = grid->visualRect(grid->model()->index(row - 1, col)).width() - margins;
                if (grid->fontMetrics().horizontalAdvance(text) > room)
                    cut << QStringLiteral("%1,%2: %3").arg(row).arg(col).arg(text);
            }
        }
        QCOMPARE(cut, QStringList());
    }

    // A user id with SQL text in it (pasted: the box takes digits only from the keyboard) is no id: nothing is found
    // and nothing changes.
    void sqlInTheUserIdFindsNothing_data()
    {
        // Each text is filled with ann's id, so it starts with an id that exists; only the rest
        // makes it not an id.
        QTest::addColumn<QString>("text");
        QTest::newRow("condition") << QStringLiteral("%1 or 1=1");
        QTest::newRow("statement") << QStringLiteral("%1; delete from AppendLeave; delete from AppendShortLeave");
        QTest::newRow("comment") << QStringLiteral("%1 --");
    }
    void sqlInTheUserIdFindsNothing()
    {
        QFETCH(QString, text);
        const QString table = shortLeave() ? QStringLiteral("AppendShortLeave") : QStringLiteral("AppendLeave");
        // The table's rows are read before the search and compared after it, so any statement run
        // from the typed text would show up as a difference.
        const QList<QVariantList> before = f.rows(QStringLiteral("select * from ") + table);
        QPointer<RecordsWindow> window = open();
        control<QRadioButton>(window, "OptSingleUser")->click();
        searchUser(window, text.arg(ann));
        // One message only, and the grid shows none of ann's rows.
        QCOMPARE(shell->boxes.texts(), QStringList{QStringLiteral("Record was not found")});
        QCOMPARE(gridRows(window), QStringList({titles(), kEmptyRow}));
        QCOMPARE(f.rows(QStringLiteral("select * from ") + table), before);
    }

    // Keys: the user-id box takes digits (and Backspace); Enter searches.
    void userIdKeys()
    {
        QPointer<RecordsWindow> window = open();
        control<QRadioButton>(window, "OptSingleUser")->click();
        QLineEdit* box = control<QComboBox>(window, "CmbUserId")->lineEdit();
        box->setFocus();
        // The letter and the blank are dropped: "12a 3" leaves "123". Three Backspaces then empty
        // the box.
        QTest::keyClicks(box, QStringLiteral("12a 3"));
        QCOMPARE(box->text(), QStringLiteral("123"));
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, QString::number(ann));
        QTest::keyClick(box, Qt::Key_Return);
        // Return has searched: the title row, ann's four requests and the last row.
        QCOMPARE(gridRows(window).size(), 6);
        QVERIFY(window->isVisible());
        // Esc closes nothing; F1 opens the topic of the records.
        QTest::keyClick(box, Qt::Key_Escape);
        // Escape pressed in the box leaves the window open.
        QVERIFY(window->isVisible());
        // Help is asked for on the key's release. The shell records each help call as a pair with
        // the topic second.
        QTest::keyRelease(box, Qt::Key_F1);
        QCOMPARE(shell->help.calls.size(), 1);
        QCOMPARE(shell->help.calls.first().second, QStringLiteral("6-1Records.htm"));
    }

    // A double-click on a request shows its details; on the title row, the empty last row or the total row it
    // changes nothing.
    void detailsOfADoubleClickedRow()
    {
        QPointer<RecordsWindow> window = open();
        // The window must be on screen before rows are double-clicked by position.
        QVERIFY(QTest::qWaitForWindowExposed(window));
        // Row 0 is the title row; row 1 holds ann's first request and row 2 holds bob's.
        doubleClickRow(window, 2);
        const QString bobs = shortLeave()
                                 ? QStringLiteral("%1|Bob Hart|(None)|(None)| Sick |Approved|Big Boss|Dentist|"
                                                  "2003-11-15| 6 hrs")
                                 : QStringLiteral("%1|Bob Hart|(None)|(None)|Annual|Approved|Big Boss|Annual note|"
                                                  "2003-11-01|2003-11-30");
        QCOMPARE(details(window), bobs.arg(bob));
        // Row 0 (the title) and row 6 (the empty row below the five requests) leave bob's details
        // in place.
        for (int row : {0, 6}) {
            doubleClickRow(window, row);
            QCOMPARE(details(window), bobs.arg(bob));
        }
        doubleClickRow(window, 1);
        QVERIFY(details(window).startsWith(QString::number(ann) + QStringLiteral("|Ann Lee|Sales|Clerk|")));

        // The total row of one user's short leaves.
        control<QRadioButton>(window, "OptSingleUser")->click();
        // Choosing one user empties the details, so their first fields read as separators only.
        QCOMPARE(details(window).left(8), QStringLiteral("||||||||"));
        searchUser(window, QString::number(ann));
        // After ann's four requests, row 5 is the total row for short leave or the empty row for
        // leave; neither changes the emptied details. Row 4 is ann's last request.
        doubleClickRow(window, 5);
        QCOMPARE(details(window).left(8), QStringLiteral("||||||||"));
        doubleClickRow(window, 4);
        QVERIFY(details(window).startsWith(QString::number(ann) + QStringLiteral("|Ann Lee|")));
    }

    // A search that cannot read the requests says so and leaves the window usable.
    void failingSearch()
    {
        const QString table = shortLeave() ? QStringLiteral("AppendShortLeave") : QStringLiteral("AppendLeave");
        QPointer<RecordsWindow> window = open();
        control<QRadioButton>(window, "OptSingleUser")->click();
        searchUser(window, QString::number(ann));
        // Renaming the table makes the search's query fail while the rows stay; it is renamed back
        // below.
        QVERIFY(f.exec(QStringLiteral("alter table %1 rename to Away").arg(table)));
        searchUser(window, QString::number(ann));
        // One message, the critical one. The grid and total are cleared rather than left showing
        // ann's earlier rows.
        QCOMPARE(shell->boxes.records().size(), 1);
        QCOMPARE(shell->boxes.records().first().icon, MsgIcon::Critical);
        QVERIFY(shell->boxes.texts().first().contains(QLatin1String("cannot be read at this time")));
        QCOMPARE(gridRows(window), QStringList({titles(), kEmptyRow}));
        QCOMPARE(control<QLineEdit>(window, "txtTotal")->text(), QString());

        QVERIFY(f.exec(QStringLiteral("alter table Away rename to %1").arg(table)));
        searchUser(window, QString::number(ann));
        // With the table back, the same search lists ann's rows again and adds no message.
        QCOMPARE(gridRows(window).size(), 6);
        QCOMPARE(shell->boxes.records().size(), 1);
    }
};

// Builds the application and runs the slots. The moc include is needed because the Q_OBJECT class
// is defined in this file.
QTEST_MAIN(RecordsTest)
#include "records_test.moc"
