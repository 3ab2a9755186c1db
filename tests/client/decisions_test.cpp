// The administrator's decision windows: pending leave, short-leave and correction applications, opened from the
// Pending Requests menu by an active administrator, chosen by a double-click and decided with Save.
#include "tests/support/Fixture.h"
#include "tests/client/TestSupport.h"
#include "tests/support/WindowTitles.h"

#include "client/shell/Form1.h"
#include "client/requests/Form6.h"
#include "client/requests/Form7.h"
#include "client/requests/Form9.h"
#include "client/shell/MDIForm1.h"

#include "core/widgets/CommonRoutines.h"
#include "core/DataAccess.h"
#include "core/Database.h"
#include "core/LeaveRecords.h"
#include "core/widgets/MSFlexGrid.h"
#include "core/widgets/MessageBox.h"
#include "core/Requests.h"
#include "core/widgets/SSTab.h"
#include "core/widgets/ccrpDtp.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

using namespace trevo;
using namespace trevo::client;

namespace {

// Fixed clock reading that init installs before every test; leaveWindow expects both date pickers
// of a freshly opened leave window to start at exactly this value.
const QDateTime kNow(QDate(2026, 3, 10), QTime(10, 30, 15));
// Three consecutive days after kNow's date: the leave application covers d1-d2, Ann is signed in
// on d3, and requestCorrections decides on the evening of d3.
const QDate d1(2026, 3, 11);
const QDate d2(2026, 3, 12);
const QDate d3(2026, 3, 13);
// Question asked after every successful save; answering Yes keeps the window open for the next
// request, while No closes it, as leaveDiscussedAndClosed shows.
const QString kSaved = QStringLiteral("Your changes have been saved. Do you want to make more corrections?");
// Message expected with a critical icon when the database refuses the decision's statements, as
// failedDecisionIsTold arranges with a trigger.
const QString kNotSaved = QStringLiteral("Your changes cannot be saved now. Please try later.");

// Reads the named line edits in the given order and joins their texts with '|', so one comparison
// checks several fields at once; two empty fields give "|".
QString texts(QWidget* window, std::initializer_list<const char*> names)
{
    QStringList shown;
    for (const char* name : names)
        shown << control<QLineEdit>(window, name)->text();
    return shown.join(QLatin1Char('|'));
}

} // namespace

// Each test starts from init's freshly reset database holding the administrator boss and the clerk
// Ann. Requests are written through a separate DataAccess that runs on the fixture's clock.
// Windows are opened either through the logged-in shell's Pending menu or directly with open().
class DecisionsTest : public QObject
{
    Q_OBJECT

private:
    // Shared fixture singleton; its clock is handed to the DataAccess in init, so the request
    // writes follow f.clock.now.
    Fixture& f = Fixture::instance();
    // Recreated in init and destroyed in cleanup, after requests has been reset.
    std::unique_ptr<ShellUnderTest> shell;
    // User ids that init fills from f.addUser; they stay 0 until init runs.
    int boss = 0;
    int ann = 0;
    std::unique_ptr<DataAccess> requests; // sends Ann's requests through the data source, as her windows do

    // Built from boss's id with the same names and permission that init gives the administrator
    // row, so windows opened directly act as that user.
    LoggedInUser bossUser() const
    {
        return {boss, QStringLiteral("Big"), QStringLiteral("Boss"), QStringLiteral("Administrator"),
                QStringLiteral("boss")};
    }
    // Builds W over the shell's forms. ChildDialog::opened may return null, which is why the
    // pointer is checked before show. A QPointer lets callers see later whether the window deleted
    // itself.
    template <class W> QPointer<W> open()
    {
        auto* window = ChildDialog::opened(new W(*shell->forms, bossUser()));
        if (window)
            window->show();
        return window;
    }
    // Maps the data column to a window: 6 gives Form6, 7 gives Form7, and any other value gives
    // Form9, returned as the common DecisionWindow.
    QPointer<DecisionWindow> open(int form)
    {
        if (form == 6)
            return open<Form6>().data();
        if (form == 7)
            return open<Form7>().data();
        return open<Form9>().data();
    }
    // A test row for each window: 6, 7 or 9.
    static void eachWindow()
    {
        // Shared by failedDecisionIsTold_data and help_data, so each of those tests runs once for
        // each of the three windows.
        QTest::addColumn<int>("form");
        QTest::newRow("leave") << 6;
        QTest::newRow("short leave") << 7;
        QTest::newRow("correction") << 9;
    }
    // Snapshot of every row of the attendance, task and four request tables, each ordered by
    // RecordId; comparing a snapshot before and after a refused decision proves that none of these
    // tables changed.
    QList<QVariantList> requestRows()
    {
        QList<QVariantList> rows;
        for (const char* table : {"Empattendance", "Tasks", "AppendLeave", "AppendShortLeave", "AppendCorrection",
                                  "AppendProjectCorrection"})
            rows += f.rows(QStringLiteral("select * from %1 order by RecordId").arg(QLatin1String(table)));
        return rows;
    }
    // Thin wrapper over f.rowText, with recordId defaulting to 1. As leaveMovedAndApproved
    // expects, a missing row reads "(none)".
    QString row(const QString& table, const QString& columns, int recordId = 1)
    {
        return f.rowText(table, columns, recordId);
    }
    // The four attendance columns a decision writes; an approved leave with reason Sick gives
    // "Approved|Sick| |Big Boss".
    QString marks(int recordId)
    {
        return row(QStringLiteral("Empattendance"), QStringLiteral("Comments, Leave, ShortLeave, ApprovedBy"),
                   recordId);
    }
    // Picks the decision text and then clicks the button. The defaults fit Form6 and Form7;
    // Form9's attendance tab saves with "Cmdsave", and its project tab uses "Combo2" with
    // "CmdSave1".
    void save(QWidget* window, const QString& decision, const char* list = "Combo1", const char* button = "CmdSave")
    {
        control<QComboBox>(window, list)->setCurrentText(decision);
        control<QPushButton>(window, button)->click();
    }

    // Ann's attendance row of d1 (9:00 AM to 5:00 PM, and a second one sharing its sign-in time) and her record of
    // Atlas/Design that day, each with a pending correction.
    void requestCorrections()
    {
        // Setting the clock to the evening of d3 puts d1's requested and typed times, including
        // 17:30 and 17:45, in the past. correctionsOfADayNotSignedOut shows that a time still
        // ahead of the clock is refused.
        f.clock.now = QDateTime(d3, QTime(18, 0)); // decided after the day
        // The second row shares the 9:00 sign-in, so correctionWindow can show that accepting the
        // first row's correction leaves this sibling untouched.
        const int day = f.addDay(ann, d1, QTime(9, 0), d1, QTime(17, 0));
        f.addDay(ann, d1, QTime(9, 0), d1, QTime(12, 0));
        // Task record from 9:00 to 10:00; its requested start of 8:45 is later stored as 1 hour 15
        // minutes.
        const int record = f.addRecord(ann, QStringLiteral("Atlas"), QStringLiteral("Design"), d1, QTime(9, 0),
                                       QTime(10, 0), QStringLiteral("Check Out"), 1, 0);
        // The request carries the row's current times, 9:00-17:00, next to the new ones.
        // correctionOfAChangedRecordIsNotAccepted shows these current times are compared with the
        // record when the correction is accepted.
        QCOMPARE(sendAttendanceCorrection(requests->connection(), {ann, d1, day, QTime(9, 0), QTime(17, 0), QTime(9, 0),
                                                         QTime(17, 30), QStringLiteral("left late")}),
                 CorrectionOutcome::Sent);
        QCOMPARE(sendProjectCorrection(requests->connection(),
                                       {ann, d1, record, QStringLiteral("Atlas"), QStringLiteral("Design"), QTime(9, 0),
                                        QTime(10, 0), QTime(8, 45), QTime(10, 0), QStringLiteral("early start")}),
                 CorrectionOutcome::Sent);
    }

    // The leave decisions over two applications: Ann's of d1-d2, pending, and one of an unknown user, discussed;
    // the grid row `picked` double-clicked (0: none).
    QPointer<Form6> openLeaveWindow(int picked = 0)
    {
        // The d3 row exists before the application, so when the leave is moved to d2-d3 the window
        // marks an already signed-in day as well as a pre-entered one.
        f.addDay(ann, d3, QTime(9, 0), d3, QTime(17, 0));
        // Any failed setup step returns null, so the caller's QVERIFY(window) fails rather than
        // later steps acting on no window.
        if (sendLeave(requests->connection(), {ann, d1, d2, QStringLiteral("Sick"), QStringLiteral("flu")}) != WriteOutcome::Done)
            return nullptr;
        // Application from Emp_Id 99, which has no Employees row, with status Discuss. It is
        // listed as grid row 2 with empty name and job columns, so the window lists discussed
        // applications as well as pending ones.
        if (!f.exec(QStringLiteral("insert into AppendLeave (Emp_Id, Startdate, Enddate, Reason, Comments, Status, "
                                   "Markedby) values (99, '2026-04-01', '2026-04-01', 'Annual', '', 'Discuss', ' ')")))
            return nullptr;
        // Grid row 0 is the header, row 1 is Ann's application and row 2 is the unknown user's.
        QPointer<Form6> window = open<Form6>();
        if (window && picked > 0)
            doubleClickRow(window, picked);
        return window;
    }

private slots:
    void init()
    {
        // The reset comes first and the clock is fixed after it, so every test sees the same
        // present time and fresh record ids.
        f.reset();
        f.clock.now = kNow;
        // The administrator gets explicit names and permission that match bossUser; Ann gets the
        // defaults of the login-only overload, plus the job title Clerk that the grids show.
        Fixture::User admin;
        admin.login = QStringLiteral("boss");
        admin.first = QStringLiteral("Big");
        admin.last = QStringLiteral("Boss");
        admin.permission = QStringLiteral("Administrator");
        boss = f.addUser(admin);
        ann = f.addUser(QStringLiteral("ann"));
        QVERIFY(f.exec(QStringLiteral("update Employees set jobtitle = 'Clerk' where Emp_Id = ?"), {ann}));
        // The request writer takes the fixture's clock; Class_Initialize has to run before
        // connection() is used, and the open connection is checked before any test writes through
        // it.
        shell = std::make_unique<ShellUnderTest>();
        requests = std::make_unique<DataAccess>(1, &f.clock);
        requests->Class_Initialize();
        QVERIFY(requests->connection().isOpen());
    }
    void cleanup()
    {
        // The request writer is released before the shell.
        requests.reset();
        shell.reset();
    }

    void opensFromThePendingMenu_data()
    {
        // Columns: the window's object name, its menu action, the expected title, and the decision
        // to save. Form9's caption really has two spaces.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("decision");
        QTest::newRow("leave") << "Form6"
                               << "mnuPendingsLeave"
                               << "Pending Leave Applications"
                               << "Approved";
        QTest::newRow("short leave") << "Form7"
                                     << "mnuPendingsShort"
                                     << "Pending Short Leave Applications"
                                     << "Declined";
        QTest::newRow("corrections") << "Form9"
                                     << "mnuPendingsCorrection"
                                     << "Pending  Corrections"
                                     << "Declined";
    }
    // A demoted administrator is told and gets no window. An administrator's window lists the open requests over
    // the disabled dashboard; once the last one is decided its command is disabled.
    void opensFromThePendingMenu()
    {
        QFETCH(QString, name);
        QFETCH(QString, command);
        QFETCH(QString, caption);
        QFETCH(QString, decision);
        // One request of each kind is sent, so every Pending command starts enabled. Each first
        // grid then holds a header, one request and an empty row, which makes 3 rows.
        QCOMPARE(sendLeave(requests->connection(), {ann, d1, d2, QStringLiteral("Sick"), {}}), WriteOutcome::Done);
        QCOMPARE(sendShortLeave(requests->connection(), {ann, d1, QStringLiteral(" 2 hrs"), QStringLiteral(" Sick "), {}}),
                 WriteOutcome::Done);
        requestCorrections();
        MDIForm1* main = logInThroughTheWindow(*shell, QStringLiteral("boss"));
        QVERIFY(main);
        // Tells whether the dashboard is enabled relative to the main window; an open decision
        // window disables it.
        auto dashboardUsable = [&] { return shell->forms->dashboard()->isEnabledTo(main); };
        QAction* item = control<QAction>(main, qPrintable(command));
        QVERIFY(item->isEnabled());

        // An inactive administrator: triggering the command opens no window, leaves the dashboard
        // usable and shows exactly one message. The status is restored before the second trigger.
        QVERIFY(f.exec(QStringLiteral("update Employees set Status = 'Inactive' where Emp_Id = ?"), {boss}));
        item->trigger();
        QVERIFY(!main->childWindow(name));
        QVERIFY(dashboardUsable());
        QCOMPARE(shell->boxes.texts(), QStringList{"Only an active administrator can use this window. Please contact "
                                                   "your local administrator."});
        QVERIFY(f.exec(QStringLiteral("update Employees set Status = 'Active' where Emp_Id = ?"), {boss}));

        item->trigger();
        QPointer<QWidget> window = main->childWindow(name);
        QVERIFY(window && window->isVisible());
        QCOMPARE(window->windowTitle(), caption);
        // Expects no window with a wrong title.
        QCOMPARE(wrongWindowTitles(), QStringList());
        QVERIFY(!dashboardUsable());
        QCOMPARE(gridRows(window).size(), 3);

        // Only Form9 names its buttons "Cmdsave" and "CmdClose", and only Form9 holds a second
        // request, the project correction, which keeps its command enabled after one decision.
        const bool project = name == QLatin1String("Form9");
        doubleClickRow(window, 1);
        shell->boxes.script(MsgAnswer::Yes);
        save(window, decision, "Combo1", project ? "Cmdsave" : "CmdSave");
        QCOMPARE(shell->boxes.texts().last(), kSaved);
        QCOMPARE(gridRows(window).size(), 2);
        // The project-time correction still waits.
        QCOMPARE(item->isEnabled(), project);

        // Form9 closes with "CmdClose" and the others with "Command2". Posted deferred deletes are
        // flushed so that the QPointer turns null, proving that closing deletes the window and
        // enables the dashboard again.
        control<QPushButton>(window, project ? "CmdClose" : "Command2")->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!window);
        QVERIFY(dashboardUsable());
    }

    // The window: its pickers, decisions and grid; a double-click on a request row picks it.
    void leaveWindow()
    {
        QPointer<Form6> window = openLeaveWindow();
        QVERIFY(window);
        // Opening the leave window points the application's help file at the Text3.txt section of
        // the help file.
        QCOMPARE(applicationHelpFile(), helpFilePath() + QStringLiteral("::Text3.txt"));
        QCOMPARE(control<ccrpDtp>(window, "DTPicker1")->Value(), kNow);
        QCOMPARE(control<ccrpDtp>(window, "DTPicker2")->Value(), kNow);
        auto* decision = control<QComboBox>(window, "Combo1");
        // The decision box starts empty with four choices, and Save stays disabled until a request
        // row is picked.
        QCOMPARE(decision->currentText(), QString());
        QCOMPARE(decision->count(), 4);
        auto* saveButton = control<QPushButton>(window, "CmdSave");
        QVERIFY(!saveButton->isEnabled());
        const QString id = QString::number(ann);
        // Dates show as M/d/yyyy; the last row is empty.
        QCOMPARE(gridRows(window),
                 (QStringList{"User ID|First Name|Last Name|Job Title|Start Date|End Date|Reason|Comments|Status",
                              id + "|Ann|Lee|Clerk|3/11/2026|3/12/2026|Sick|flu|Pending",
                              "99||||4/1/2026|4/1/2026|Annual||Discuss", "||||||||"}));

        // Double-clicking the header or the trailing empty row picks nothing, so Save stays
        // disabled.
        doubleClickRow(window, 0);
        doubleClickRow(window, 3);
        QVERIFY(!saveButton->isEnabled());
        // Picking Ann's row fills her id, full name, job title, reason and comments, and moves the
        // end picker to d2.
        doubleClickRow(window, 1);
        QCOMPARE(texts(window, {"Text1", "Text2", "Text3", "TxtReason"}), id + "|Ann Lee|Clerk|Sick");
        QCOMPARE(control<QPlainTextEdit>(window, "Text5")->toPlainText(), QStringLiteral("flu"));
        QCOMPARE(control<ccrpDtp>(window, "DTPicker2")->Value().date(), d2);
        QVERIFY(saveButton->isEnabled());
    }

    // The checks write nothing and keep the choice.
    void leaveDecisionChecks()
    {
        QPointer<Form6> window = openLeaveWindow(1);
        QVERIFY(window);
        auto* decision = control<QComboBox>(window, "Combo1");
        auto* saveButton = control<QPushButton>(window, "CmdSave");
        // Three refusals in turn: no decision chosen; a start of d3 after the end of d2; and a
        // start moved to d2 with the decision Pending. Focus returns to the decision box, and the
        // stored status stays Pending.
        saveButton->click();
        control<ccrpDtp>(window, "DTPicker1")->setValue(d3);
        save(window, kApproved);
        control<ccrpDtp>(window, "DTPicker1")->setValue(d2);
        save(window, kPending);
        QCOMPARE(shell->boxes.texts(),
                 (QStringList{"Please choose a value from Approve/Decline drop down list",
                              "The end date is less than the start date. Please choose a greater ending date",
                              "An application can be moved to other dates only together with a decision. Please "
                              "choose Approved, Declined or Discuss, or set the dates back."}));
        QCOMPARE(window->focusWidget(), decision);
        QCOMPARE(row(QStringLiteral("AppendLeave"), QStringLiteral("Status")), QStringLiteral("Pending"));
    }

    // Ann's application moved to d2-d3 and approved: her days of the period are marked.
    void leaveMovedAndApproved()
    {
        QPointer<Form6> window = openLeaveWindow(1);
        QVERIFY(window);
        auto* decision = control<QComboBox>(window, "Combo1");
        auto* saveButton = control<QPushButton>(window, "CmdSave");
        // Earlier messages are cleared so that only this save's messages are compared.
        shell->boxes.clear();
        control<ccrpDtp>(window, "DTPicker2")->setValue(d3);
        control<ccrpDtp>(window, "DTPicker1")->setValue(d2);
        shell->boxes.script(MsgAnswer::Yes);
        save(window, kApproved);
        QCOMPARE(shell->boxes.texts(), QStringList{kSaved});
        // The saved question carries the question icon.
        QCOMPARE(shell->boxes.records().first().icon, MsgIcon::Question);
        // Dates are stored as yyyy-MM-dd, and Markedby holds the administrator's full name.
        QCOMPARE(row(QStringLiteral("AppendLeave"), QStringLiteral("Startdate, Enddate, Status, Markedby")),
                 QStringLiteral("2026-03-12|2026-03-13|Approved|Big Boss"));
        QCOMPARE(marks(1), QStringLiteral("Approved|Sick| |Big Boss")); // d3 was signed in
        QCOMPARE(marks(2), QStringLiteral("(none)"));                   // d1's pre-entered row is gone
        QCOMPARE(marks(3), QStringLiteral("Approved|Sick| |Big Boss"));
        // One row fewer than leaveWindow's four: Ann's application leaves the list and the
        // discussed one stays. The form resets to Pending, disables Save and clears its fields.
        QCOMPARE(gridRows(window).size(), 3);
        QCOMPARE(decision->currentText(), kPending);
        QVERIFY(!saveButton->isEnabled());
        QCOMPARE(texts(window, {"Text1", "Text2", "Text3", "TxtReason"}), QStringLiteral("|||"));
    }

    // A saved decision asks whether to go on: No closes the window.
    void leaveDiscussedAndClosed()
    {
        // Row 2 is the unknown user's discussed application. Saving Discuss again still records
        // the administrator in Markedby; answering No emits unloaded once, and afterSave reads
        // "Close".
        QPointer<Form6> window = openLeaveWindow(2);
        QVERIFY(window);
        QSignalSpy unloaded(window.data(), &RequestWindow::unloaded);
        shell->boxes.script(MsgAnswer::No);
        save(window, kDiscuss);
        QCOMPARE(unloaded.count(), 1);
        QCOMPARE(window->afterSave(), QStringLiteral("Close"));
        QCOMPARE(row(QStringLiteral("AppendLeave"), QStringLiteral("Status, Markedby"), 2),
                 QStringLiteral("Discuss|Big Boss"));
    }

    // The twin: the day and a typed duration, checked and stored in the request's form; Esc closes it.
    void shortLeaveWindow()
    {
        // The spaces around the duration and the reason are kept unchanged, both in the grid and
        // in the picked fields.
        QCOMPARE(sendShortLeave(requests->connection(), {ann, d1, QStringLiteral(" 2 hrs"), QStringLiteral(" Sick "),
                                               QStringLiteral("dentist")}),
                 WriteOutcome::Done);
        QPointer<Form7> window = open<Form7>();
        QVERIFY(window);
        const QString id = QString::number(ann);
        QCOMPARE(gridRows(window),
                 (QStringList{"User Id|First Name|Last Name|Job Title|Date|Duration|Reason|Comments|Status",
                              id + "|Ann|Lee|Clerk|3/11/2026| 2 hrs| Sick |dentist|Pending", "||||||||"}));
        auto* duration = control<QComboBox>(window, "CmbDuration");
        // The duration box offers six choices.
        QCOMPARE(duration->count(), 6);
        doubleClickRow(window, 1);
        QCOMPARE(texts(window, {"Text1", "Text2", "Text3", "Text4"}), id + "|Ann Lee|Clerk| Sick ");
        QCOMPARE(duration->currentText(), QStringLiteral(" 2 hrs"));
        QCOMPARE(control<ccrpDtp>(window, "Dtpicker1")->Value().date(), d1);

        // A typed "7" is refused with the duration message; focus moves to the box and nothing is
        // written. A typed "3" is then accepted and stored as " 3 hrs".
        duration->setEditText(QStringLiteral("7"));
        save(window, kPending);
        QCOMPARE(shell->boxes.texts(), QStringList{"Please enter a valid value for duration like 1 hr, 2 hrs"});
        QCOMPARE(window->focusWidget(), duration);
        QCOMPARE(row(QStringLiteral("AppendShortLeave"), QStringLiteral("Duration, Status")),
                 QStringLiteral(" 2 hrs|Pending"));

        duration->setEditText(QStringLiteral("3"));
        shell->boxes.script(MsgAnswer::Yes);
        save(window, kApproved);
        QCOMPARE(shell->boxes.texts().last(), kSaved);
        QCOMPARE(row(QStringLiteral("AppendShortLeave"), QStringLiteral("Duration, Status, Markedby")),
                 QStringLiteral(" 3 hrs|Approved|Big Boss"));
        // The attendance row receives the short leave's duration, with a blank Leave column.
        QCOMPARE(marks(1), QStringLiteral("Approved| | 3 hrs|Big Boss"));
        QCOMPARE(duration->currentText(), QString());

        QSignalSpy unloaded(window.data(), &RequestWindow::unloaded);
        // Escape in the comments box closes the window and emits unloaded once.
        QTest::keyClick(control<QPlainTextEdit>(window, "Text6"), Qt::Key_Escape);
        QCOMPARE(unloaded.count(), 1);
    }

    // Both tabs: the panel, the checks of the new times, an accepted correction of each kind.
    void correctionWindow()
    {
        requestCorrections();
        QPointer<Form9> window = open<Form9>();
        QVERIFY(window);
        const QString id = QString::number(ann);
        // Times show as h:mm:ss AP; some of the project grid's headers end with a space.
        QCOMPARE(
            gridRows(window),
            (QStringList{"User ID|First Name|Last Name|Job Title| Date  |Time In|Time Out|New Time In|New Time "
                         "Out|Comments|Status",
                         id + "|Ann|Lee|Clerk|3/11/2026|9:00:00 AM|5:00:00 PM|9:00:00 AM|5:30:00 PM|left late|Pending",
                         "||||||||||"}));
        QCOMPARE(gridRows(window, "MSFlexGrid2"),
                 (QStringList{"User ID|First Name|Last Name|Job Title |Project |Task |Date|Start Time|End Time|New "
                              "Start Time|New End Time|Comments|Status",
                              id + "|Ann|Lee|Clerk|Atlas|Design|3/11/2026|9:00:00 AM|10:00:00 AM|8:45:00 AM|10:00:00 "
                                   "AM|early start|Pending",
                              "||||||||||||"}));
        // At first only the attendance tab's Save is visible, and both Save buttons stay disabled
        // until a row is picked.
        auto* attendanceSave = control<QPushButton>(window, "Cmdsave");
        auto* projectSave = control<QPushButton>(window, "CmdSave1");
        QVERIFY(attendanceSave->isVisible() && !projectSave->isVisible());
        QVERIFY(!attendanceSave->isEnabled() && !projectSave->isEnabled());

        doubleClickRow(window, 1);
        QCOMPARE(texts(window, {"Text1", "Text2", "Text3", "Text4", "Text5", "Text6", "Text7"}),
                 id + "|Ann Lee|Clerk|9:00:00 AM|5:00:00 PM|9:00:00 AM|5:30:00 PM");
        QVERIFY(attendanceSave->isEnabled());
        // Snapshot of the sibling row, compared again after the acceptance.
        const QString sibling = row(QStringLiteral("Empattendance"), QStringLiteral("*"), 2);

        // Three refusals in turn: no decision chosen; "half past five", which cannot be read as a
        // time; and "8:59", which comes before the 9:00 sign-in. Focus stays on the new sign-out
        // field, and the correction stays Pending.
        attendanceSave->click();
        auto* newOut = control<QLineEdit>(window, "Text7");
        newOut->setText(QStringLiteral("half past five"));
        save(window, kAccepted, "Combo1", "Cmdsave");
        newOut->setText(QStringLiteral("8:59"));
        save(window, kAccepted, "Combo1", "Cmdsave");
        QCOMPARE(shell->boxes.texts(),
                 (QStringList{"You haven't accepted or declined this correction. Please select a value",
                              "Please check your entries again. Varnel Trevo cannot update the data",
                              "Sign out time is less than the sign in time. Please correct it. "}));
        QCOMPARE(window->focusWidget(), newOut);
        QCOMPARE(row(QStringLiteral("AppendCorrection"), QStringLiteral("Status")), kPending);

        shell->boxes.clear();
        // "17:45" is read in 24-hour form. From 9:00 to 17:45 makes 8 hours 45 minutes, and the
        // correction row stores the typed 17:45 instead of the requested 17:30.
        newOut->setText(QStringLiteral("17:45"));
        shell->boxes.script(MsgAnswer::Yes);
        save(window, kAccepted, "Combo1", "Cmdsave");
        QCOMPARE(shell->boxes.texts(), QStringList{kSaved});
        QCOMPARE(row(QStringLiteral("Empattendance"),
                     QStringLiteral("Tapontime, SignOuttime, DailyHours, DailyMinutes, Comments")),
                 QStringLiteral("09:00:00|17:45:00|8|45|Accepted"));
        QCOMPARE(row(QStringLiteral("Empattendance"), QStringLiteral("*"), 2), sibling);
        QCOMPARE(row(QStringLiteral("AppendCorrection"), QStringLiteral("TimeIn, TimeOut, Status")),
                 QStringLiteral("09:00:00|17:45:00|Accepted"));
        // The decided request leaves the grid and the fields are cleared, while the comments box
        // still shows "left late".
        QCOMPARE(gridRows(window).size(), 2);
        QCOMPARE(texts(window, {"Text1", "Text7"}), QStringLiteral("|"));
        QCOMPARE(control<QPlainTextEdit>(window, "Text8")->toPlainText(), QStringLiteral("left late"));

        // The project tab.
        control<SSTab>(window, "SSTab1")->setCurrentIndex(1);
        // Switching to the project tab swaps which Save button is visible.
        QVERIFY(!attendanceSave->isVisible() && projectSave->isVisible());
        doubleClickRow(window, 1, "MSFlexGrid2");
        QCOMPARE(
            texts(window, {"Text9", "Text10", "Text11", "Text12", "Text13", "Text14", "Text15", "Text16", "Text17"}),
            id + "|Ann Lee|Clerk|Atlas|Design|9:00:00 AM|10:00:00 AM|8:45:00 AM|10:00:00 AM");
        shell->boxes.script(MsgAnswer::Yes);
        // The requested start of 8:45 is accepted as picked: the task becomes 8:45-10:00, which is
        // 1 hour 15 minutes, and the comments box is cleared.
        save(window, kAccepted, "Combo2", "CmdSave1");
        QCOMPARE(row(QStringLiteral("Tasks"), QStringLiteral("StartTime, EndTime, Hours, Minutes, Corrections")),
                 QStringLiteral("08:45:00|10:00:00|1|15|Accepted"));
        QCOMPARE(control<QPlainTextEdit>(window, "Text18")->toPlainText(), QString());
        QCOMPARE(gridRows(window, "MSFlexGrid2").size(), 2);
    }

    // The record was edited after the request: nothing is accepted, the administrator is told, and the request is
    // listed again.
    void correctionOfAChangedRecordIsNotAccepted()
    {
        requestCorrections();
        // The sign-out is edited to 17:10 after the request recorded 17:00. No Yes answer is
        // scripted because no saved question is expected.
        QVERIFY(f.exec(QStringLiteral("update Empattendance set SignOuttime = '17:10:00' where RecordId = 1")));
        QPointer<Form9> window = open<Form9>();
        doubleClickRow(window, 1);
        save(window, kAccepted, "Combo1", "Cmdsave");
        QCOMPARE(shell->boxes.texts(),
                 QStringList{"The record this correction names no longer holds the times it had when the correction "
                             "was requested, so the correction has not been accepted. It can still be declined."});
        // The correction keeps its stored 17:00, and the attendance row keeps 17:10 along with the
        // Pending mark the request put on it.
        QCOMPARE(row(QStringLiteral("AppendCorrection"), QStringLiteral("TimeIn, TimeOut, Status")),
                 QStringLiteral("09:00:00|17:00:00|Pending"));
        QCOMPARE(row(QStringLiteral("Empattendance"), QStringLiteral("SignOuttime, Comments")),
                 QStringLiteral("17:10:00|Pending"));
        QCOMPARE(gridRows(window).size(), 3);
        QVERIFY(window->isVisible());
    }

    // Ann signed in at 9:40 AM and asked, on the open day, for 9:00 AM; meanwhile her short leave of that day was
    // approved. The window shows the day still open and takes its new sign-in time only; the day stays open, with
    // no sign-out time and no hours. A second request, for a sign-out that has not come yet, is refused as such.
    void correctionsOfADayNotSignedOut()
    {
        // It is noon on d1, and the day is open: its sign-out date is kOpenDay, with the sign-out
        // time equal to the 9:40 sign-in.
        f.clock.now = QDateTime(d1, QTime(12, 0));
        const int day = f.addDay(ann, d1, QTime(9, 40), kOpenDay, QTime(9, 40));
        QCOMPARE(sendAttendanceCorrection(requests->connection(), {ann, d1, day, QTime(9, 40), QTime(9, 40), QTime(9, 0), QTime(),
                                                         QStringLiteral("came at nine")}),
                 CorrectionOutcome::Sent);
        QCOMPARE(sendShortLeave(requests->connection(), {ann, d1, QStringLiteral(" 1 hr"), QStringLiteral(" Sick "), {}}),
                 WriteOutcome::Done);
        // The short leave is approved directly through decideShortLeave, not through a window, so
        // the attendance row is already marked when Form9 opens.
        const std::optional<QList<LeaveRecord>> shortLeaves =
            findOpenLeaveRecords(requests->connection(), RequestKind::ShortLeave);
        QCOMPARE(decideShortLeave(requests->connection(), f.administrator(),
                                  {shortLeaves.value().first(), d1, d1, QStringLiteral(" 1 hr"), kApproved,
                                   QStringLiteral("Big Boss")}),
                 DecisionOutcome::Saved);
        QCOMPARE(marks(day), QStringLiteral("Approved| | 1 hr|Big Boss"));

        QPointer<Form9> window = open<Form9>();
        const QString id = QString::number(ann);
        // The open day shows its sign-out column as 9:40 and an empty new sign-out time.
        QCOMPARE(gridRows(window).at(1),
                 id + "|Ann|Lee|Clerk|3/11/2026|9:40:00 AM|9:40:00 AM|9:00:00 AM||came at nine|Pending");
        doubleClickRow(window, 1);
        auto* newOut = control<QLineEdit>(window, "Text7");
        auto* note = control<QLabel>(window, "LblStartOnly");
        // With no sign-out to correct, the new sign-out field is disabled and empty, and the
        // start-only note is shown.
        QVERIFY(!newOut->isEnabled());
        QCOMPARE(newOut->text(), QString());
        QVERIFY(note->isVisible());
        QCOMPARE(note->text(),
                 QStringLiteral("This day has not been signed out yet: only its sign-in time is corrected."));
        shell->boxes.script(MsgAnswer::Yes);
        save(window, kAccepted, "Combo1", "Cmdsave");
        QCOMPARE(shell->boxes.texts(), QStringList{kSaved});
        // Only the sign-in becomes 9:00. The sign-out time reads the same 09:00, the sign-out date
        // keeps its stored value, and the hours stay 0.
        QCOMPARE(row(QStringLiteral("Empattendance"),
                     QStringLiteral("Tapontime, SignOuttime, SignOutdate, DailyHours, "
                                    "DailyMinutes, Comments"),
                     day),
                 QStringLiteral("09:00:00|09:00:00|9999-12-12|0|0|Approved")); // the short leave's word stays
        QVERIFY(!note->isVisible());

        // Signed out at noon; a correction to 5:30 PM cannot be accepted before 5:30 PM comes.
        QVERIFY(f.exec(QStringLiteral("update Empattendance set SignOutdate = ?, SignOuttime = '12:00:00', "
                                      "DailyHours = 3 where RecordId = ?"),
                       {d1, day}));
        QCOMPARE(sendAttendanceCorrection(requests->connection(), {ann, d1, day, QTime(9, 0), QTime(12, 0), QTime(9, 0),
                                                         QTime(17, 30), QStringLiteral("staying")}),
                 CorrectionOutcome::Sent);
        shell->boxes.clear();
        // flGrid reloads the grid; the first request is decided, so the new one is row 1.
        window->flGrid();
        doubleClickRow(window, 1);
        QVERIFY(newOut->isEnabled());
        // The refusal message shows the server time in MM/dd/yyyy h:mm:ss AP form, and every
        // request table stays unchanged. Declining the same request is allowed and leaves the
        // attendance marks as they were.
        const QList<QVariantList> before = requestRows();
        save(window, kAccepted, "Combo1", "Cmdsave");
        QCOMPARE(shell->boxes.texts(),
                 QStringList{"A new time lies after the server's present time (03/11/2026 12:00:00 PM). Times that "
                             "have not come yet cannot be accepted."});
        QCOMPARE(requestRows(), before);
        shell->boxes.script(MsgAnswer::Yes);
        save(window, kDeclined, "Combo1", "Cmdsave");
        QCOMPARE(marks(day), QStringLiteral("Approved| | 1 hr|Big Boss"));
        QCOMPARE(row(QStringLiteral("AppendCorrection"), QStringLiteral("Status"), 2), kDeclined);
    }

    void failedDecisionIsTold_data() { eachWindow(); }
    // The database refuses a statement: the critical message, nothing written, the window open with the request
    // listed again.
    void failedDecisionIsTold()
    {
        QFETCH(int, form);
        QCOMPARE(sendLeave(requests->connection(), {ann, d1, d1, QStringLiteral("Sick"), {}}), WriteOutcome::Done);
        QCOMPARE(sendShortLeave(requests->connection(), {ann, d2, QStringLiteral(" 1 hr"), QStringLiteral(" Sick "), {}}),
                 WriteOutcome::Done);
        requestCorrections();
        // This SQLite trigger aborts any update of Empattendance. All three windows expect the
        // refusal message, so the decision of each one updates that table.
        QVERIFY(f.exec(QStringLiteral("create trigger refuse before update on Empattendance begin "
                                      "select raise(abort, 'refused'); end")));
        const QList<QVariantList> before = requestRows();
        QPointer<DecisionWindow> window = open(form);
        doubleClickRow(window, 1);
        // Form9 decides with kAccepted and saves with "Cmdsave"; the other two windows use
        // kApproved and "CmdSave".
        save(window, form == 9 ? kAccepted : kApproved, "Combo1", form == 9 ? "Cmdsave" : "CmdSave");
        QCOMPARE(shell->boxes.texts(), QStringList{kNotSaved});
        QCOMPARE(shell->boxes.records().first().icon, MsgIcon::Critical);
        // Nothing from the failed decision remains in any of the request tables, and the request
        // is still listed in the grid's 3 rows.
        QCOMPARE(requestRows(), before);
        QVERIFY(window && window->isVisible());
        QCOMPARE(gridRows(window).size(), 3);
    }

    void help_data() { eachWindow(); }
    void help()
    {
        QFETCH(int, form);
        QPointer<DecisionWindow> window = open(form);
        // Both the Help button and releasing F1 on the grid open the same help topic, so two
        // identical calls are recorded.
        control<QPushButton>(window, "CmdHelp")->click();
        QTest::keyRelease(control<MSFlexGrid>(window, "MSFlexGrid1"), Qt::Key_F1);
        const QPair<QString, QString> topic{helpFilePath(), QStringLiteral("6-2-0ManagingPendingRequests.htm")};
        QCOMPARE(shell->help.calls, (QList<QPair<QString, QString>>{topic, topic}));
    }
};

// QTEST_MAIN creates the application and runs every private slot. The moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(DecisionsTest)
#include "decisions_test.moc"
