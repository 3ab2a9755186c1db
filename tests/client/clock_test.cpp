// The project clock through the dashboard's Timer pane: Clock In and Clock Out, the refusals, Mark Complete,
// the running-task step of the cycle and New Task, with the server's clock fixed.
#include "tests/support/Fixture.h"
#include "tests/client/TestSupport.h"

#include "client/shell/Class1.h"
#include "client/shell/Form1.h"
#include "client/shell/FrmLogin.h"
#include "client/projects/FrmTaskPriority.h"
#include "client/shell/MDIForm1.h"

#include "core/widgets/ListView.h"
#include "core/widgets/MessageBox.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

using namespace trevo;
using namespace trevo::client;

namespace {
// The fixed day of every test: init sets the fixture's clock to 9:00 AM of it, the Apollo project
// ends 30 days after it, and the earlier-day test takes the day before it (12/09/2026 in the
// labels).
const QDate kToday(2026, 12, 10);
// Apollo holds the open tasks Design and Build and the completed task Old, so picking it fills the
// task list with two items.
const QString kApollo = QStringLiteral("Apollo");
// These texts are compared verbatim with the recorded message boxes, so a change of wording,
// spacing or line breaks in the dashboard fails the tests that use them.
const QString kPreviousTask = QStringLiteral("Please check out the previous task first.");
const QString kNoTask = QStringLiteral("This project has no task associated with it. Please create a new task by "
                                       "clicking on the 'New Task' button in the Timer panel.");
const QString kLostConnection = QStringLiteral("Varnel Trevo has lost its connection with the server.\nPlease check "
                                               "if your system is connected to the server/network.");
const QString kClockUnread = QStringLiteral("Varnel Trevo could not read the server's clock.\nPlease try again.");
// Appended to kLostConnection and kCannotMark in the rows where a trigger aborts with 'broken', so
// the database's own message follows on a new line.
const QString kReportedBroken = QStringLiteral("\nThe database reported: broken");
const QString kCannotMark = QStringLiteral("This task cannot be marked for completion at this time (database may be "
                                           "locked by another user). Please try later.");
const QString kMarked = QStringLiteral("This task has been marked for completion. It will still be available to the "
                                       "users to work upon until it has been marked completed by the administrator.");
} // namespace

// The Timer pane is driven through its named controls while the database is read directly; init
// rebuilds the data and a new shell before each test row, and cleanup destroys that shell.
class ClockTest : public QObject
{
    Q_OBJECT

private:
    // The shared fixture: its database is what the shell reads and writes, and its clock.now is
    // the server time the shell sees; resetting clock.now makes the clock unreadable.
    Fixture& f = Fixture::instance();
    std::unique_ptr<ShellUnderTest> shell;
    // The id that addUser gave ann, used by records() to select only her rows.
    int ann = 0;

    Form1* dashboard() { return shell->forms->dashboard(); }
    // Finds a control of the dashboard by object name, so the tests address widgets by the names
    // the pane gives them.
    template <class T> T* in(const char* name) { return control<T>(dashboard(), name); }
    QComboBox* projects() { return in<QComboBox>("ProComb"); }
    QComboBox* tasks() { return in<QComboBox>("Combtask"); }
    QPushButton* clockButton() { return in<QPushButton>("CmdChecked"); }

    // On a failed login the recorded message-box texts, joined by '|', become the failure text, so
    // the refusal is shown in the test output.
    void logIn(const QString& name = QStringLiteral("ann"))
    {
        logInAs(*shell->forms, name);
        QVERIFY2(shell->forms->loadedMain() && shell->forms->loadedMain()->isVisible(),
                 qPrintable(shell->boxes.texts().join(QLatin1Char('|'))));
    }

    // What the user does: picks an item of a list (-1 for none).
    void pick(QComboBox* combo, const QString& text)
    {
        // A text not in the list, including the empty text of the no-project rows, gives -1 and
        // clears the selection.
        const int index = combo->findText(text);
        combo->setCurrentIndex(index);
        // activated is emitted only for a real item, as a user's pick would be; so the dashboard's
        // own handler (e.g. refilling the task list) runs only then.
        if (index >= 0)
            emit combo->activated(index);
    }
    // The project goes first because picking it refills the task list, which the task pick then
    // searches.
    void choose(const QString& project, const QString& item)
    {
        pick(projects(), project);
        pick(tasks(), item);
    }

    QStringList items(QComboBox* combo)
    {
        QStringList texts;
        for (int i = 0; i < combo->count(); ++i)
            texts << combo->itemText(i);
        return texts;
    }

    // The pane: the button's caption, whether the running record and Mark Complete show, whether the label blinks,
    // and the button above or below New Task.
    QString paneState()
    {
        // Redoes the layout so the y positions compared next reflect the current order of the
        // pieces, not the order before the button moved.
        in<QWidget>("timerBody")->layout()->activate();
        const bool below = in<QWidget>("PicChecked")->y() > in<QWidget>("PicNewTask")->y();
        // Five words joined by spaces, e.g. "Clock Out record mark blink below" while a record
        // runs, and "Clock In - - - above" when none does.
        return QStringList{clockButton()->text(),
                           in<QWidget>("frunningtime")->isVisibleTo(dashboard()) ? "record" : "-",
                           in<QWidget>("PicMarkComplete")->isVisibleTo(dashboard()) ? "mark" : "-",
                           dashboard()->findChild<QTimer*>(QStringLiteral("Timer2"))->isActive() ? "blink" : "-",
                           below ? "below" : "above"}
            .join(QLatin1Char(' '));
    }
    // Joins the four labels with '|'; after a Clock In they hold project, task, date as MM/dd/yyyy
    // and time as h:mm:ss AP.
    QString labels()
    {
        QStringList shown;
        for (const char* label : {"Label2", "Label3", "Label5", "Label6"})
            shown << in<QLabel>(label)->text();
        return shown.join(QLatin1Char('|'));
    }
    QString blink()
    {
        // Runs one Timer2 tick directly, without waiting; consecutive calls show the running label
        // alternating between "Timer running" and "Timer running:".
        QMetaObject::invokeMethod(dashboard(), "on_Timer2_timeout");
        return in<QLabel>("LblRunning")->text();
    }

    // Ann's records: project, task, start date and time, end time, hours, minutes, status.
    QStringList records()
    {
        // Rows come in RecordId order, so first() is the oldest record; section(4, 7) of a row
        // picks EndTime, Hours, Minutes and Status, and Corrections is the ninth field.
        QStringList text;
        for (const QVariantList& row :
             f.rows(QStringLiteral("select Projectname, Projecttasks, StartDate, StartTime, EndTime, Hours, Minutes, "
                                   "Status, Corrections from Tasks where Emp_Id = ? order by RecordId"),
                    {ann})) {
            QStringList values;
            for (const QVariant& value : row)
                values << value.toString();
            text << values.join(QLatin1Char('|'));
        }
        return text;
    }
    QString task(const QString& name)
    {
        // Takes the first UserTasks row with that name and gives "Status|CompleteMarkedBy", e.g.
        // "Marked for completion|Ann Lee", or "In progress|" when no one has marked it.
        const QVariantList row =
            f.rows(QStringLiteral("select Status, CompleteMarkedBy from UserTasks where UserTask = ?"), {name}).first();
        return row.at(0).toString() + QLatin1Char('|') + row.at(1).toString();
    }

private slots:
    void init()
    {
        // Runs before each data row. Ann is a member of both projects; Zeta holds only a completed
        // task, which the no-open-tasks test depends on, and bob is an administrator for the New
        // Task test.
        f.reset();
        ann = f.addUser(QStringLiteral("ann"));
        f.addUser(administrator(QStringLiteral("bob"), QStringLiteral("Bob"), QStringLiteral("Ray")));
        f.addProject(kApollo, QStringLiteral("Project"), kToday.addDays(30));
        f.addProject(QStringLiteral("Zeta"));
        f.addMember(ann, kApollo);
        f.addMember(ann, QStringLiteral("Zeta"));
        f.addTask(kApollo, QStringLiteral("Design"), QStringLiteral("In progress"), QStringLiteral("Cy Park"));
        f.addTask(kApollo, QStringLiteral("Old"), QStringLiteral("Completed"));
        f.addTask(kApollo, QStringLiteral("Build"), QStringLiteral("Marked for completion"));
        f.addTask(QStringLiteral("Zeta"), QStringLiteral("Done"), QStringLiteral("Completed"));
        shell = std::make_unique<ShellUnderTest>();
        // Tests that need a different start time set clock.now again before logging in.
        f.clock.now = QDateTime(kToday, QTime(9, 0));
    }

    // Destroys the shell after each row so that the next init builds a fresh one on the reset
    // database.
    void cleanup() { shell.reset(); }

    // Clock In, the pane running, Clock Out with the real time elapsed.
    void clockInAndOut_data()
    {
        QTest::addColumn<QDateTime>("start");
        QTest::addColumn<QDateTime>("out");
        QTest::addColumn<QString>("closed"); // end time, hours, minutes, status
        QTest::addColumn<QString>("shown");  // the duration in the own day sheet
        // 10:00:40 to 14:05:10 is 4 h 4 min 30 s: the end time keeps its seconds, but hours and
        // minutes drop the 30 seconds, giving 4|4 and "4:04".
        QTest::newRow("seconds dropped") << QDateTime(kToday, QTime(10, 0, 40)) << QDateTime(kToday, QTime(14, 5, 10))
                                         << "14:05:10|4|4|Check Out"
                                         << "4:04";
        // 14:10:00 to 14:55:59 is 45 min 59 s, stored as 0 hours 45 minutes.
        QTest::newRow("under an hour") << QDateTime(kToday, QTime(14, 10)) << QDateTime(kToday, QTime(14, 55, 59))
                                       << "14:55:59|0|45|Check Out"
                                       << "0:45";
        // A record of an earlier day ends with that day, here with no sign-out of it at 11:59 PM.
        QTest::newRow("across midnight") << QDateTime(kToday, QTime(23, 30))
                                         << QDateTime(kToday.addDays(1), QTime(0, 10)) << "23:59:00|0|29|Check Out"
                                         << "0:29";
    }
    void clockInAndOut()
    {
        QFETCH(QDateTime, start);
        QFETCH(QDateTime, out);
        QFETCH(QString, closed);
        QFETCH(QString, shown);
        f.clock.now = start;
        logIn();
        // Before any Clock In the button reads Clock In, nothing runs, and the button sits above
        // New Task.
        QCOMPARE(paneState(), QStringLiteral("Clock In - - - above"));
        pick(projects(), kApollo);
        // Old, which is Completed, is left out; Build, only marked for completion, still appears.
        QCOMPARE(items(tasks()), QStringList({"Design (Cy Park)", "Build (Ann Lee)"})); // open ones, as added
        pick(tasks(), QStringLiteral("Design (Cy Park)"));
        clockButton()->click();

        const QString started = start.date().toString(Qt::ISODate) + QLatin1Char('|') + start.time().toString();
        // A fresh record has its end time equal to its start time, 0 hours, 0 minutes, status
        // Check In, and a single space in Corrections.
        QCOMPARE(records(),
                 QStringList{"Apollo|Design|" + started + '|' + start.time().toString() + "|0|0|Check In| "});
        QCOMPARE(paneState(), QStringLiteral("Clock Out record mark blink below"));
        // The date uses MM/dd/yyyy and the time the C locale's h:mm:ss AP, e.g. 10:00:40 AM for
        // the first row.
        QCOMPARE(labels(), "Apollo|Design|" + start.date().toString(QStringLiteral("MM/dd/yyyy")) + '|' +
                               QLocale::c().toString(start.time(), QStringLiteral("h:mm:ss AP")));
        QCOMPARE(blink(), QStringLiteral("Timer running"));
        QCOMPARE(blink(), QStringLiteral("Timer running:"));
        QCOMPARE(blink(), QStringLiteral("Timer running"));
        // ListView3 is the user's own day sheet; its items are numbered from 1.
        auto* own = in<ListView>("ListView3");
        QCOMPARE(own->ListItems().Count(), 1);
        QVERIFY(own->ListItems().Item(1)->ListSubItems(0).Bold()); // the running record
        QCOMPARE(projects()->currentIndex(), -1);                  // the project list was refilled

        // The clock moves to the clock-out time before the second click, so the elapsed time is
        // computed from the fixture clock.
        f.clock.now = out;
        clockButton()->click();
        QCOMPARE(records().first().section(QLatin1Char('|'), 4, 7), closed);
        QCOMPARE(paneState(), QStringLiteral("Clock In - - - above"));
        // The day picker follows the clock-out's date, which is the next day in the
        // across-midnight row.
        QCOMPARE(dashboard()->dayPickerDate(), out.date());
        QVERIFY(shell->boxes.records().isEmpty());
        // The day sheet is the clock-out's day: a record across midnight belongs to the day before.
        if (out.date() == start.date()) {
            QCOMPARE(own->ListItems().Item(1)->SubItems(5), shown);
            QVERIFY(!own->ListItems().Item(1)->ListSubItems(0).Bold());
        } else {
            QCOMPARE(own->ListItems().Count(), 0);
        }
    }

    // Another program's lock that outlasts the wait is no lost connection: the clock-out says the database is
    // busy, and the record stays running.
    void clockOutRefusedByALockSaysBusy()
    {
        f.clock.now = QDateTime(kToday, QTime(10, 0));
        logIn();
        pick(projects(), kApollo);
        pick(tasks(), QStringLiteral("Design (Cy Park)"));
        clockButton()->click();
        // The trigger aborts every update of Tasks with the text 'database is locked', so the
        // clock-out's update fails the way a lock held by another program would.
        QVERIFY(f.exec(QStringLiteral("create trigger held before update on Tasks begin "
                                      "select raise(abort, 'database is locked'); end")));
        f.clock.now = QDateTime(kToday, QTime(11, 0));
        clockButton()->click();
        QCOMPARE(shell->boxes.texts(), QStringList{"The database is busy: another program is writing to it. Please "
                                                   "try again in a moment."});
        // The record is left exactly as Clock In wrote it at 10:00.
        QCOMPARE(records().first().section(QLatin1Char('|'), 4, 7), QStringLiteral("10:00:00|0|0|Check In"));
        QCOMPARE(paneState(), QStringLiteral("Clock Out record mark blink below"));
    }

    // One running record at most, wherever it was started: the refusal, the caption alone, the next check shows
    // the record, and Clock Out closes it.
    void clockInRefusedWhileARecordRuns_data()
    {
        QTest::addColumn<bool>("clockReads");
        QTest::newRow("started on another workstation") << true;
        QTest::newRow("refused also without the clock") << false;
    }
    void clockInRefusedWhileARecordRuns()
    {
        QFETCH(bool, clockReads);
        logIn();
        // Inserted after login, straight into the database, so the dashboard has not seen this
        // running record when Clock In is clicked.
        f.addRecord(ann, QStringLiteral("Zeta"), QStringLiteral("Support"), kToday, QTime(9, 5), QTime(9, 5),
                    QStringLiteral("Check In"));
        // With the clock unreadable the same refusal is expected, so the check for a running
        // record must come before any reading of the clock.
        if (!clockReads)
            f.clock.now.reset();
        choose(kApollo, QStringLiteral("Build (Ann Lee)"));
        clockButton()->click();
        QCOMPARE(shell->boxes.texts(), QStringList{kPreviousTask});
        QCOMPARE(shell->boxes.records().first().icon, MsgIcon::Exclamation);
        QCOMPARE(shell->boxes.records().first().title, QStringLiteral("Varnel Trevo"));
        QCOMPARE(records().size(), 1);
        // The caption turns to Clock Out, but the record, Mark Complete and the blinking are not
        // shown until the next check.
        QCOMPARE(paneState(), QStringLiteral("Clock Out - - - above"));

        f.clock.now = QDateTime(kToday, QTime(9, 20));
        // The ticks are invoked directly, so the test does not wait for real time to pass.
        for (int i = 0; i < 6; ++i) // the next check
            QMetaObject::invokeMethod(dashboard(), "on_Timer1_timeout");
        QCOMPARE(paneState(), QStringLiteral("Clock Out record mark blink below"));
        // The labels show the Zeta record started elsewhere, not the Apollo task picked in the
        // pane.
        QCOMPARE(labels(), QStringLiteral("Zeta|Support|12/10/2026|9:05:00 AM"));
        clockButton()->click();
        // 9:05 to 9:20 closes the record with 0 hours 15 minutes.
        QCOMPARE(records().first().section(QLatin1Char('|'), 4, 7), QStringLiteral("09:20:00|0|15|Check Out"));
        QCOMPARE(paneState(), QStringLiteral("Clock In - - - above"));
        // Only the first refusal was recorded: the check and the Clock Out raised no further
        // boxes.
        QCOMPARE(shell->boxes.texts().size(), 1);
    }

    // What Clock In refuses or cannot do: told as it is, nothing written, the pane as it was.
    void clockInNotDone_data()
    {
        QTest::addColumn<QString>("project");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("icon");
        // An empty focus means the row does not check where the focus goes.
        QTest::addColumn<QString>("focus");
        const QString design = QStringLiteral("Design (Cy Park)");
        // Empty texts select nothing and emit no activation, so both lists stay without a
        // selection.
        QTest::newRow("no project") << ""
                                    << ""
                                    << ""
                                    << "Please select a project" << int(MsgIcon::None) << "ProComb";
        QTest::newRow("no task") << kApollo << ""
                                 << ""
                                 << "Please select a task" << int(MsgIcon::None) << "Combtask";
        QTest::newRow("clock unreadable")
            << kApollo << design << "clock" << kClockUnread << int(MsgIcon::Critical) << "";
        QTest::newRow("database failure")
            << kApollo << design << "insert" << kLostConnection + kReportedBroken << int(MsgIcon::Critical) << "";
    }
    void clockInNotDone()
    {
        QFETCH(QString, project);
        QFETCH(QString, item);
        QFETCH(QString, fault);
        QFETCH(QString, message);
        QFETCH(int, icon);
        QFETCH(QString, focus);
        logIn();
        choose(project, item);
        // Faults are set after the picks, so the lists fill normally and only the click meets the
        // fault.
        if (fault == QLatin1String("clock"))
            f.clock.now.reset();
        else if (fault == QLatin1String("insert"))
            QVERIFY(f.exec(QStringLiteral("create trigger broken before insert on Tasks begin "
                                          "select raise(abort, 'broken'); end")));
        clockButton()->click();
        QCOMPARE(shell->boxes.texts(), QStringList{message});
        QCOMPARE(int(shell->boxes.records().first().icon), icon);
        QCOMPARE(shell->boxes.records().first().title, QStringLiteral("Varnel Trevo"));
        if (!focus.isEmpty())
            QCOMPARE(dashboard()->focusWidget()->objectName(), focus);
        // No record may be written in any row, whatever the message was.
        QVERIFY(records().isEmpty());
        QCOMPARE(paneState(), QStringLiteral("Clock In - - - above"));
    }

    // A project without open tasks, or whose tasks cannot be read, leaves the task list empty and says so.
    void projectWithoutOpenTasks_data()
    {
        QTest::addColumn<bool>("readable");
        QTest::newRow("every task completed") << true;
        QTest::newRow("tasks unreadable") << false;
    }
    void projectWithoutOpenTasks()
    {
        QFETCH(bool, readable);
        logIn();
        pick(projects(), kApollo);
        // Apollo first shows its two open tasks, so the empty list afterwards shows that the list
        // was cleared, not never filled.
        QCOMPARE(tasks()->count(), 2);
        // With the table renamed, every query of UserTasks fails, so picking Apollo again cannot
        // read its tasks.
        if (!readable)
            QVERIFY(f.exec(QStringLiteral("alter table UserTasks rename to Gone")));
        pick(projects(), readable ? QStringLiteral("Zeta") : kApollo);
        QCOMPARE(shell->boxes.texts(), QStringList{kNoTask});
        QCOMPARE(shell->boxes.records().first().icon, MsgIcon::Exclamation);
        QCOMPARE(tasks()->count(), 0);
        if (!readable) {
            // The focus is checked only in the unreadable row.
            QCOMPARE(dashboard()->focusWidget()->objectName(), QStringLiteral("ProComb"));
            // The table gets its name back before the test ends.
            QVERIFY(f.exec(QStringLiteral("alter table Gone rename to UserTasks")));
        }
    }

    // Mark Complete: the task marked for the whole project and the record closed, in one go or not at all.
    void markComplete_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QStringList>("messages"); // after the question
        QTest::addColumn<QString>("taskAfter");    // status and marked by
        QTest::addColumn<QString>("recordAfter");  // end time, hours, minutes, status
        QTest::addColumn<QString>("pane");
        // Shared expectations: the pane while the record runs, Design's untouched status with no
        // marker, and the record as opened at 9:00 by init's clock.
        const QString running = QStringLiteral("Clock Out record mark blink below");
        const QString unmarked = QStringLiteral("In progress|");
        const QString open = QStringLiteral("09:00:00|0|0|Check In");
        // Yes at 11:15: Design is marked by Ann Lee, and the record closes after 9:00 to 11:15,
        // i.e. 2 hours 15 minutes.
        QTest::newRow("marked and clocked out")
            << int(MsgAnswer::Yes) << "" << QStringList{kMarked} << "Marked for completion|Ann Lee"
            << "11:15:00|2|15|Check Out"
            << "Clock In - - - above";
        // No gives no further message and changes nothing.
        QTest::newRow("No") << int(MsgAnswer::No) << "" << QStringList() << unmarked << open << running;
        // The update of Tasks fails, so the record stays open and Design stays unmarked.
        QTest::newRow("clock-out fails: nothing marked")
            << int(MsgAnswer::Yes) << "close" << QStringList{kCannotMark + kReportedBroken} << unmarked << open
            << running;
        // The update of UserTasks fails; the record must still read as open at 9:00.
        QTest::newRow("mark fails: nothing closed")
            << int(MsgAnswer::Yes) << "mark" << QStringList{kCannotMark + kReportedBroken} << unmarked << open
            << running;
        QTest::newRow("clock unreadable")
            << int(MsgAnswer::Yes) << "clock" << QStringList{kClockUnread} << unmarked << open << running;
        // What happened is told, not a lock that is not there.
        QTest::newRow("clocked out elsewhere")
            << int(MsgAnswer::Yes) << "elsewhere"
            << QStringList{"No task is running any more: it has been clocked out elsewhere. Nothing has been marked "
                           "for completion."}
            << unmarked << "10:00:00|1|0|Check Out"
            << "Clock In - - - above";
        QTest::newRow("task completed meanwhile")
            << int(MsgAnswer::Yes) << "completed"
            << QStringList{"This task is no longer open: an administrator has completed it. Nothing has been marked, "
                           "and your record keeps running until you clock out."}
            << "Completed|" << open << running;
    }
    void markComplete()
    {
        QFETCH(int, answer);
        QFETCH(QString, fault);
        QFETCH(QStringList, messages);
        QFETCH(QString, taskAfter);
        QFETCH(QString, recordAfter);
        QFETCH(QString, pane);
        logIn();
        // Design's list text names Cy Park, yet the mark is expected under Ann Lee.
        choose(kApollo, QStringLiteral("Design (Cy Park)")); // assigned to another member
        clockButton()->click();
        // 11:15 is set before the faults, so the clock row then empties it again.
        f.clock.now = QDateTime(kToday, QTime(11, 15));
        if (fault == QLatin1String("close"))
            QVERIFY(f.exec(QStringLiteral("create trigger broken before update on Tasks begin "
                                          "select raise(abort, 'broken'); end")));
        else if (fault == QLatin1String("mark"))
            QVERIFY(f.exec(QStringLiteral("create trigger broken before update on UserTasks begin "
                                          "select raise(abort, 'broken'); end")));
        else if (fault == QLatin1String("clock"))
            f.clock.now.reset();
        else if (fault == QLatin1String("elsewhere"))
            QVERIFY(f.exec(QStringLiteral("update Tasks set EndTime = '10:00:00', Hours = 1, Status = 'Check Out'")));
        else if (fault == QLatin1String("completed"))
            QVERIFY(f.exec(QStringLiteral("update UserTasks set Status = 'Completed' where UserTask = 'Design'")));
        // The scripted answer is given to the question that the Mark Complete click raises.
        shell->boxes.script(MsgAnswer(answer));
        in<QPushButton>("CmdComplettask")->click();

        QCOMPARE(shell->boxes.texts(), QStringList{"Do you want to mark this task as complete?"} + messages);
        QCOMPARE(shell->boxes.records().first().icon, MsgIcon::Question);
        QCOMPARE(shell->boxes.records().first().buttons, MsgButtons::YesNo);
        // Success ends with an Information box, the elsewhere and completed rows with an
        // Exclamation, and the database and clock faults with a Critical one.
        if (!messages.isEmpty())
            QCOMPARE(shell->boxes.records().last().icon,
                     messages.first() == kMarked                                                  ? MsgIcon::Information
                     : fault == QLatin1String("elsewhere") || fault == QLatin1String("completed") ? MsgIcon::Exclamation
                                                                                                  : MsgIcon::Critical);
        QCOMPARE(task(QStringLiteral("Design")), taskAfter);
        QCOMPARE(records().first().section(QLatin1Char('|'), 4, 7), recordAfter);
        QCOMPARE(paneState(), pane);
    }

    // The cycle's running-task step closes a record left running on an earlier day at the time given for that
    // day, or at 11:59 PM of it; the labels keep the record just closed.
    void cycleClosesARecordOfAnEarlierDay_data()
    {
        QTest::addColumn<QTime>("signedOut"); // the sign-out of that day; invalid: none
        QTest::addColumn<QString>("closed");
        // Yesterday's record started at 16:00 and is closed at that day's sign-out of 18:30: 2
        // hours 30 minutes.
        QTest::newRow("at the sign-out of that day") << QTime(18, 30) << "18:30:00|2|30|Check Out";
        // With no sign-out the record ends at 23:59: 16:00 to 23:59 is 7 hours 59 minutes.
        QTest::newRow("no sign-out that day") << QTime() << "23:59:00|7|59|Check Out";
        // A sign-out at 12:00 comes before the 16:00 start, so it is passed over and 23:59 is
        // used.
        QTest::newRow("signed out before it began") << QTime(12, 0) << "23:59:00|7|59|Check Out";
    }
    void cycleClosesARecordOfAnEarlierDay()
    {
        QFETCH(QTime, signedOut);
        QFETCH(QString, closed);
        const QDate yesterday = kToday.addDays(-1);
        logIn();
        // The invalid time of the second row means no day entry is added at all.
        if (signedOut.isValid())
            f.addDay(ann, yesterday, QTime(8, 0), yesterday, signedOut);
        // Clocked in yesterday on the sign-in module, never clocked out.
        f.addRecord(ann, kApollo, QStringLiteral("Design"), yesterday, QTime(16, 0), QTime(16, 0),
                    QStringLiteral("Check In"));
        // The ticks run at 9:00 of kToday, a day after the record began, so the running-task step
        // finds a record of an earlier day.
        for (int i = 0; i < 6; ++i)
            QMetaObject::invokeMethod(dashboard(), "on_Timer1_timeout");
        QCOMPARE(records().first().section(QLatin1Char('|'), 4, 7), closed);
        QCOMPARE(paneState(), QStringLiteral("Clock In - - - above"));
        // The labels keep yesterday's closed record even though the pane shows Clock In.
        QCOMPARE(labels(), QStringLiteral("Apollo|Design|12/09/2026|4:00:00 PM"));
        QVERIFY(shell->boxes.records().isEmpty());
    }

    // New Task from the pane: refused without a project; otherwise the dialog for the project, by role, and the
    // task list holds the new task afterwards.
    void newTaskFromThePane_data()
    {
        QTest::addColumn<QString>("login");
        QTest::addColumn<bool>("assignment");
        // An employee's dialog hides the assignment frame; an administrator's shows it.
        QTest::newRow("employee") << "ann" << false;
        QTest::newRow("administrator") << "bob" << true;
    }
    void newTaskFromThePane()
    {
        QFETCH(QString, login);
        QFETCH(bool, assignment);
        logIn(login);
        in<QPushButton>("CmdNew")->click();
        // This refusal's text ends with a space and its title begins with one, unlike the other
        // boxes, and the exact strings are compared.
        QCOMPARE(shell->boxes.texts(), QStringList{"Please select a project "});
        QCOMPARE(shell->boxes.records().first().icon, MsgIcon::Exclamation);
        QCOMPARE(shell->boxes.records().first().title, QStringLiteral(" Varnel Trevo"));
        QCOMPARE(dashboard()->focusWidget()->objectName(), QStringLiteral("ProComb"));
        // A refusal must not create the dialog at all.
        QVERIFY(!dashboard()->findChild<FrmTaskPriority*>());

        pick(projects(), kApollo);
        QStringList seen;
        // The dialog is modal, so click() does not return until it closes; the zero-delay timer
        // runs inside the dialog's event loop and fills it in. Capturing seen by reference works
        // because the lambda finishes before click() returns.
        QTimer::singleShot(0, this, [&, this] {
            auto* dialog = dashboard()->findChild<FrmTaskPriority*>();
            QVERIFY(dialog && dialog->isVisible() && dialog->isModal());
            seen << dialog->windowTitle() << control<QLabel>(dialog, "LblLogin")->text();
            QCOMPARE(control<QGroupBox>(dialog, "FramAssign")->isVisible(), assignment);
            control<QLineEdit>(dialog, "TxtTaskName")->setText(QStringLiteral("Testing"));
            control<QPushButton>(dialog, "CmdOK")->click();
        });
        in<QPushButton>("CmdNew")->click();
        // seen is checked only after click() returns, once the lambda has run.
        QCOMPARE(seen, QStringList({"New Task of: Apollo", login}));
        const QString owner = login == QLatin1String("ann") ? QStringLiteral("Ann Lee") : QStringLiteral("Bob Ray");
        // The new task is appended after the existing open ones, named after its creator's full
        // name.
        QCOMPARE(items(tasks()), QStringList({"Design (Cy Park)", "Build (Ann Lee)", "Testing (" + owner + ")"}));
        QCOMPARE(shell->boxes.texts().last(), QStringLiteral("Task successfully added. "));
        // The dashboard must be usable again once the modal dialog has closed.
        QVERIFY(dashboard()->isEnabled());

        // Cancel the second time: the same dialog, nothing added, the task list as it was.
        QTimer::singleShot(0, this, [this] {
            auto* dialog = dashboard()->findChild<FrmTaskPriority*>();
            QVERIFY(dialog && dialog->isVisible());
            // The second opening starts with an empty name field, not the text typed the first
            // time.
            QCOMPARE(control<QLineEdit>(dialog, "TxtTaskName")->text(), QString());
            control<QPushButton>(dialog, "CmdCancel")->click();
        });
        in<QPushButton>("CmdNew")->click();
        // Still one dialog child: the first one is reused, not a second created.
        QCOMPARE(dashboard()->findChildren<FrmTaskPriority*>().size(), 1);
        QCOMPARE(tasks()->count(), 3);
        // Apollo's UserTasks rows are Design, Old, Build and Testing, so 4 means the cancelled
        // dialog added nothing.
        QCOMPARE(f.scalar(QStringLiteral("select count(*) from UserTasks where UserProject = ?"), {kApollo}).toInt(),
                 4);
    }
};

// Builds the application object and runs each private slot, and each data row, in turn.
QTEST_MAIN(ClockTest)
#include "clock_test.moc"
