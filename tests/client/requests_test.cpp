// The employee's request windows: leave, short leave and corrections, with the server's clock fixed.
#include "tests/client/TestSupport.h"

#include "core/Database.h"
#include "tests/support/BusyRecorder.h"
#include "tests/support/Fixture.h"
#include "client/shell/Form1.h"
#include "client/requests/Form2.h"
#include "client/requests/Form3.h"
#include "client/requests/Form5.h"
#include "client/shell/FrmLogin.h"
#include "client/shell/MDIForm1.h"

#include "core/widgets/IndexedToolBar.h"

#include "core/widgets/MessageBox.h"
#include "core/widgets/ccrpDtp.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QtTest>

using namespace trevo;
using namespace trevo::client;

namespace {

// kNow is the server moment the fixture's clock returns. Every date limit in the leave checks is
// measured from it, so an offset such as -7 days always means 2026-03-03 10:30:15. The limit
// messages end with its date written as 03/10/2026.
const QDateTime kNow(QDate(2026, 3, 10), QTime(10, 30, 15));
// The confirmation after a send asks a Yes/No question. Tests script the answer to choose between
// writing another request and closing the window.
const QString kSent =
    QStringLiteral("Your application has been sent to the administrator. Do you want to write another?");
// Shown by the correction windows when a typed time cannot be read, or when the chosen record no
// longer has the times it was listed with.
const QString kNotUpdated = QStringLiteral("Please check your entries again. Varnel Trevo cannot update the data");
// Shown with an Information icon when the chosen date has no attendance rows or records for the
// employee.
const QString kNoEvent = QStringLiteral("There is no event associated with this date");

// A date chosen in the picker's calendar, as the user clicks it.
void chooseDate(ccrpDtp* picker, const QDate& date)
{
    // Only the date is replaced, so the picker keeps the time of day it opened with. Setting the
    // value alone lists nothing (a window opened at kNow has an empty list), so the calendar's
    // clicked signal is also emitted, as a real click would.
    picker->setValue(QDateTime(date, picker->Value().time()));
    emit picker->calendarWidget()->clicked(date);
}

// An item chosen from a list, as the user clicks it.
void choose(QComboBox* box, int index)
{
    // activated is emitted only for user choices, not by setCurrentIndex, and the windows react to
    // it. A test that only set the index would leave dependent lists and fields unfilled.
    box->setCurrentIndex(index);
    emit box->activated(index);
}

// Texts come back in list order with repeats kept, so comparisons also check ordering and
// duplicate entries.
QStringList items(QComboBox* box)
{
    QStringList list;
    for (int i = 0; i < box->count(); ++i)
        list << box->itemText(i);
    return list;
}

} // namespace

// init gives every test a new shell, a reset database and a fixed clock, so no test sees rows or
// windows left by another.
class RequestsWindowTest : public QObject
{
    Q_OBJECT

private:
    // A single shared fixture that owns the database and the clock; init resets it before each
    // test.
    Fixture& f = Fixture::instance();
    // Recreated per test. It supplies the forms a window needs and records the message boxes and
    // help calls that the tests compare.
    std::unique_ptr<ShellUnderTest> shell;
    // The employee each window is opened for; its id is the one that addUser returned in init.
    LoggedInUser ann;

    // Opens a request window directly for ann, without the main window or a login. It stays hidden
    // unless a test shows it.
    template <class W> std::unique_ptr<W> open() { return std::make_unique<W>(*shell->forms, ann); }
    // The table name is pasted into the SQL; only fixed table names from the tests are passed.
    int count(const QString& table) { return f.scalar(QStringLiteral("select count(*) from ") + table).toInt(); }
    // The most recent recorded message box; tests call it only after a box is expected.
    const MessageRecord& lastBox() { return shell->boxes.records().last(); }

    // A login through the login window: the main window with the dashboard, the role's menus.
    MDIForm1* logIn(const QString& permission)
    {
        // Every employee row gets the permission and RunStatus 1 before the login window is
        // driven. The role then decides which menus the loaded main window enables.
        f.exec(QStringLiteral("update Employees set Permission = ?, RunStatus = 1"), {permission});
        logInWith(shell->forms->login(), QStringLiteral("ann"), QStringLiteral("secret"));
        return shell->forms->loadedMain();
    }

private slots:
    void init()
    {
        // The old shell and its windows go first, before the fixture resets the database they
        // used.
        shell.reset();
        f.reset();
        shell = std::make_unique<ShellUnderTest>();
        // Set before any window opens, because the windows read the server's moment as they load.
        f.clock.now = kNow;
        ann = LoggedInUser{f.addUser(QStringLiteral("ann")), QStringLiteral("Ann"), QStringLiteral("Lee"),
                           QStringLiteral("User"), QStringLiteral("ann")};
    }

    // Destroying the shell here keeps windows from one test out of the next.
    void cleanup() { shell.reset(); }

    // Each row moves the two pickers by seconds from kNow and names the single box expected. A
    // non-empty focus also names the control that must hold focus afterwards.
    void leaveChecks_data()
    {
        QTest::addColumn<qint64>("startSecs"); // from the server's moment
        QTest::addColumn<qint64>("endSecs");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("icon");
        QTest::addColumn<QString>("focus");
        // 86400 seconds. The rows straddle each limit by one second or one day to show which side
        // is inclusive.
        const qint64 day = 24 * 3600;
        const QString early = QStringLiteral(
            "You can send your leave application for a previous date at the most 7 days ago. 03/10/2026");
        const QString late =
            QStringLiteral("You can send your leave application at the most 90 days in advance 03/10/2026");
        const QString noReason = QStringLiteral("Please select a reason");
        const QString order = QStringLiteral(
            "Please choose a greater ending date as the ending date you chose is less than the starting date.");
        // None means a plain box. The early-date box is Critical and the late-date box is
        // Information, while the reason and order boxes carry no icon.
        const int none = int(MsgIcon::None);
        QTest::newRow("one day, today") << 0ll << 0ll << "Annual" << kSent << none << "";
        // Exactly 7 days back is still accepted, while one more second is refused, so the back
        // limit is inclusive to the second.
        QTest::newRow("start 7 days back") << -7 * day << 0ll << "Sick" << kSent << none << "";
        QTest::newRow("start a second earlier")
            << -7 * day - 1 << 0ll << "Sick" << early << int(MsgIcon::Critical) << "DTPicker1";
        QTest::newRow("start 8 days back")
            << -8 * day << 0ll << "Sick" << early << int(MsgIcon::Critical) << "DTPicker1";
        QTest::newRow("end 90 days ahead") << 0ll << 90 * day << "Annual" << kSent << none << "";
        // 90 days ahead is accepted and 91 is refused. The forward limit is checked on the end
        // picker, which takes focus.
        QTest::newRow("end 91 days ahead")
            << 0ll << 91 * day << "Annual" << late << int(MsgIcon::Information) << "DTPicker2";
        QTest::newRow("no reason") << 0ll << day << "" << noReason << none << "Combo1";
        QTest::newRow("end before start") << 2 * day << day << "Casual" << order << none << "DTPicker2";
        // An 8-day-old start with no reason gets the date message, so the date limits are checked
        // before the reason.
        QTest::newRow("too early before no reason")
            << -8 * day << 0ll << "" << early << int(MsgIcon::Critical) << "DTPicker1";
        // Both dates lie beyond 90 days and end precedes start, yet only the late message appears.
        // The limit is therefore checked before the order of the dates.
        QTest::newRow("too late before the order")
            << 95 * day << 91 * day << "Casual" << late << int(MsgIcon::Information) << "DTPicker2";
    }
    void leaveChecks()
    {
        QFETCH(qint64, startSecs);
        QFETCH(qint64, endSecs);
        QFETCH(QString, reason);
        QFETCH(QString, message);
        QFETCH(int, icon);
        QFETCH(QString, focus);
        auto window = open<Form2>();
        QCOMPARE(control<QLabel>(window.get(), "LabId")->text(), QString::number(ann.empId));
        QCOMPARE(control<QLabel>(window.get(), "Labname1")->text(), QStringLiteral("Ann Lee"));
        auto* start = control<ccrpDtp>(window.get(), "DTPicker1");
        auto* end = control<ccrpDtp>(window.get(), "DTPicker2");
        // The start picker opens exactly at the server's moment, seconds included.
        QCOMPARE(start->Value(), kNow);
        start->setValue(kNow.addSecs(startSecs));
        end->setValue(kNow.addSecs(endSecs));
        control<QComboBox>(window.get(), "Combo1")->setCurrentText(reason);
        shell->boxes.script(MsgAnswer::Yes);
        control<QPushButton>(window.get(), "Command1")->click();

        // Exactly one box per row, so a failing check stops the send before any later check can
        // speak.
        QCOMPARE(shell->boxes.texts(), QStringList{message});
        QCOMPARE(int(lastBox().icon), icon);
        QCOMPARE(lastBox().title, kTitle);
        // An AppendLeave row is written only when the confirmation was shown.
        QCOMPARE(count(QStringLiteral("AppendLeave")), message == kSent ? 1 : 0);
        if (focus.isEmpty())
            return;
        QCOMPARE(window->focusWidget()->objectName(), focus);
        // When a date limit is broken (any row with an icon), the offending picker is set back to
        // kNow. The order message has no icon, and its picker keeps the user's value.
        if (message != kSent && focus.startsWith(QLatin1String("DTPicker")) && icon != int(MsgIcon::None))
            QCOMPARE(control<ccrpDtp>(window.get(), qPrintable(focus))->Value(), kNow); // set back to the server's
    }

    // The Yes answer keeps the window open for another request and No closes it; both sends write
    // rows.
    void leaveSentThenAnotherOrClose()
    {
        auto window = open<Form2>();
        QSignalSpy unloaded(window.get(), &RequestWindow::unloaded);
        auto* reason = control<QComboBox>(window.get(), "Combo1");
        QCOMPARE(items(reason), (QStringList{"Annual", "Casual", "Exam & study", "Sick", "Time in lieu", "Other"}));
        // No reason is preselected, so a send without a choice meets the reason check.
        QCOMPARE(reason->currentText(), QString());
        auto* comments = control<QPlainTextEdit>(window.get(), "Text3");
        reason->setCurrentText(QStringLiteral("Time in lieu"));
        // Start stays at kNow and end is 2 days later, so the request covers 10, 11 and 12 March:
        // three Empattendance rows.
        control<ccrpDtp>(window.get(), "DTPicker2")->setValue(kNow.addDays(2));
        comments->setPlainText(QStringLiteral("moving house"));

        // Yes keeps the window open and clears only the comments; the reason survives for the next
        // request.
        shell->boxes.script(MsgAnswer::Yes);
        control<QPushButton>(window.get(), "Command1")->click();
        QCOMPARE(lastBox().buttons, MsgButtons::YesNo);
        QCOMPARE(unloaded.count(), 0);
        QCOMPARE(comments->toPlainText(), QString());
        QCOMPARE(reason->currentText(), QStringLiteral("Time in lieu"));
        QCOMPARE(count(QStringLiteral("Empattendance")), 3);

        // The second send reuses the same dates and the No answer closes the window, emitting
        // unloaded once.
        shell->boxes.script(MsgAnswer::No);
        control<QPushButton>(window.get(), "Command1")->click();
        QCOMPARE(unloaded.count(), 1);
        // The second application was sent with the cleared comments, stored as an empty string.
        QCOMPARE(f.rows(QStringLiteral("select Comments from AppendLeave order by RecordId")),
                 (QList<QVariantList>{{QStringLiteral("moving house")}, {QStringLiteral("")}}));
        QCOMPARE(count(QStringLiteral("Empattendance")), 3); // the days keep one row each
    }

    void leaveWithoutTheServerClockSendsNothing()
    {
        // No value means the server's clock cannot be read.
        f.clock.now = std::nullopt;
        auto window = open<Form2>();
        const QString noClock = QStringLiteral("Varnel Trevo could not read the server's clock, so the dates of your "
                                               "application cannot be checked.\nPlease try later.");
        // The window says so once as it opens and falls back to the local date for its pickers.
        QCOMPARE(shell->boxes.texts(), QStringList{noClock});
        QCOMPARE(control<ccrpDtp>(window.get(), "DTPicker1")->Value().date(), QDate::currentDate());
        control<QComboBox>(window.get(), "Combo1")->setCurrentText(QStringLiteral("Sick"));
        // Send repeats the same message and writes nothing while the clock stays unreadable.
        control<QPushButton>(window.get(), "Command1")->click();
        QCOMPARE(shell->boxes.texts(), (QStringList{noClock, noClock}));
        QCOMPARE(count(QStringLiteral("AppendLeave")), 0);

        // Once the clock can be read, Send measures from it.
        f.clock.now = QDateTime(QDate::currentDate(), QTime(12, 0));
        control<QPushButton>(window.get(), "Command1")->click();
        QCOMPARE(lastBox().text, kSent);
        QCOMPARE(count(QStringLiteral("AppendLeave")), 1);
    }

    // A send that fails says why on a line of its own: what the database reported, or that another program held
    // it longer than the wait allows (the wait showing busy). Nothing is sent and the window stays as it was.
    void failedSendIsTold_data()
    {
        QTest::addColumn<bool>("shortLeave");
        // False installs a trigger that makes the database refuse the attendance insert; true
        // holds an exclusive lock during the click.
        QTest::addColumn<bool>("lockHeld"); // else the database refuses the row
        QTest::addColumn<QString>("cause");
        const QString refused = QStringLiteral("The database reported: refused");
        const QString busy =
            QStringLiteral("The database is busy: another program is writing to it. Please try again in a moment.");
        // The cause text follows the fixed first line after a line break; both request types share
        // both causes.
        QTest::newRow("leave refused") << false << false << refused;
        QTest::newRow("short leave refused") << true << false << refused;
        QTest::newRow("leave, the database held by another program") << false << true << busy;
        QTest::newRow("short leave, the database held by another program") << true << true << busy;
    }
    void failedSendIsTold()
    {
        QFETCH(bool, shortLeave);
        QFETCH(bool, lockHeld);
        QFETCH(QString, cause);
        // The short wait makes a locked database fail the send quickly instead of holding up the
        // test.
        f.setDataSourceTimeout(300); // the window's connections give up soon
        // A second connection to the same file, used only to take the lock. The guard closes it on
        // every way out of the test, including a failed check.
        QSqlDatabase holder = openDatabaseFile(f.databasePath(), false);
        const auto letGo = qScopeGuard([&holder] { closeConnection(holder); });
        // Every insert into Empattendance aborts with the text 'refused', which the window repeats
        // after "The database reported: ".
        if (!lockHeld)
            QVERIFY(f.exec(QStringLiteral(
                "create trigger refuse before insert on Empattendance begin select raise(abort, 'refused'); end")));
        std::unique_ptr<RequestWindow> window;
        QPlainTextEdit* comments = nullptr;
        if (shortLeave) {
            window = open<Form5>();
            // A short leave also needs a duration, so index 0 is chosen to get past that check.
            control<QComboBox>(window.get(), "Combo2")->setCurrentIndex(0);
            comments = control<QPlainTextEdit>(window.get(), "Text2");
        } else {
            window = open<Form2>();
            comments = control<QPlainTextEdit>(window.get(), "Text3");
        }
        // A reason is chosen so that validation passes and only the database can fail the send.
        control<QComboBox>(window.get(), "Combo1")->setCurrentIndex(0);
        comments->setPlainText(QStringLiteral("dentist"));
        // Created before the click so that it records every busy indication shown during the wait.
        const BusyRecorder busy;
        // The lock is held across the click, so the window's write waits out its timeout.
        if (lockHeld)
            QVERIFY(QSqlQuery(holder).exec(QStringLiteral("BEGIN EXCLUSIVE")));
        control<QPushButton>(window.get(), "Command1")->click();
        // Releases the lock so the counts below can read. In the refused case there is no
        // transaction and the result is not checked.
        QSqlQuery(holder).exec(QStringLiteral("ROLLBACK"));
        QCOMPARE(shell->boxes.texts(), QStringList{"Your application cannot be send now. Please try later.\n" + cause});
        QCOMPARE(lastBox().icon, MsgIcon::None);
        if (lockHeld)
            QVERIFY(busy.shown().contains(true));
        QCOMPARE(comments->toPlainText(), QStringLiteral("dentist"));
        // Neither request table gains a row, although only Empattendance refuses inserts, so a
        // failed send leaves no partial request.
        QCOMPARE(count(QStringLiteral("AppendLeave")) + count(QStringLiteral("AppendShortLeave")), 0);
    }

    // The duration is checked before the reason: with neither chosen, only the duration message
    // appears.
    void shortLeaveChecks_data()
    {
        QTest::addColumn<int>("duration"); // index, -1 for none
        QTest::addColumn<int>("reason");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::newRow("no duration") << -1 << 0 << "Please select the duration"
                                     << "Combo2";
        QTest::newRow("no reason") << 2 << -1 << "Please select the reason"
                                   << "Combo1";
        QTest::newRow("neither") << -1 << -1 << "Please select the duration"
                                 << "Combo2";
        // Index 5 is " 6 hrs" and index 1 is " Urgent work", the values the stored rows are
        // compared with.
        QTest::newRow("both") << 5 << 1 << kSent << "";
    }
    void shortLeaveChecks()
    {
        QFETCH(int, duration);
        QFETCH(int, reason);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        auto window = open<Form5>();
        auto* durations = control<QComboBox>(window.get(), "Combo2");
        auto* reasons = control<QComboBox>(window.get(), "Combo1");
        QCOMPARE(items(durations), (QStringList{" 1 hr", " 2 hrs", " 3 hrs", " 4 hrs", " 5 hrs", " 6 hrs"}));
        QCOMPARE(items(reasons), (QStringList{" Sick ", " Urgent work", " Other "}));
        QCOMPARE(control<ccrpDtp>(window.get(), "DTPicker1")->Value(), kNow);
        // A short leave has no date limit.
        control<ccrpDtp>(window.get(), "DTPicker1")->setValue(QDate(2025, 1, 2));
        durations->setCurrentIndex(duration);
        reasons->setCurrentIndex(reason);
        // No closes the window after the confirmation; only the "both" row gets that far.
        shell->boxes.script(MsgAnswer::No);
        control<QPushButton>(window.get(), "Command1")->click();
        QCOMPARE(shell->boxes.texts(), QStringList{message});
        QCOMPARE(lastBox().icon, MsgIcon::None);
        if (!focus.isEmpty()) {
            QCOMPARE(window->focusWidget()->objectName(), focus);
            QCOMPARE(count(QStringLiteral("AppendShortLeave")), 0);
            return;
        }
        // Item texts are stored as they appear, leading and trailing spaces included, and the date
        // is written year-month-day.
        QCOMPARE(f.rows(QStringLiteral("select Currentdate, Duration, Reason, Markedby from AppendShortLeave")),
                 (QList<QVariantList>{{"2025-01-02", " 6 hrs", " Urgent work", "Pending"}}));
        // The attendance row carries the duration, a single space for Leave and the Pending state
        // in Comments.
        QCOMPARE(f.rows(QStringLiteral("select ShortLeave, Leave, Comments from Empattendance")),
                 (QList<QVariantList>{{" 6 hrs", " ", "Pending"}}));
    }

    void commentsDropTheApostropheAndStopAt256()
    {
        auto window = open<Form5>();
        auto* comments = control<QPlainTextEdit>(window.get(), "Text2");
        // Typed apostrophes are dropped as they are typed.
        QTest::keyClicks(comments, QStringLiteral("it's Bob's"));
        QCOMPARE(comments->toPlainText(), QStringLiteral("its Bobs"));
        // Text set in code is also cut, to 256 characters, so the limit does not depend on typing.
        comments->setPlainText(QString(300, QLatin1Char('x')));
        QCOMPARE(comments->toPlainText().size(), 256);
    }

    void attendanceCorrection()
    {
        const QDate day(2026, 3, 9);
        // Two rows on 9 March, 8:00 to 12:00 and 13:00 to 17:00. The second has an approved sick
        // leave, whose state must survive a correction.
        f.addDay(ann.empId, day, QTime(8, 0), day, QTime(12, 0));
        f.addDay(ann.empId, day, QTime(13, 0), day, QTime(17, 0), " ", "Sick", "Approved");
        auto window = open<Form3>();
        // The window is shown so that Return reaches the default button later on.
        window->show(); // the default button answers Enter only while it shows
        auto* picker = control<ccrpDtp>(window.get(), "DTPicker1");
        auto* times = control<QComboBox>(window.get(), "CombTime");
        auto* timeOut = control<QLineEdit>(window.get(), "Text2");
        auto* send = control<QPushButton>(window.get(), "cmdsend1");
        QCOMPARE(picker->Value(), kNow);
        // Send and the time-out box stay disabled until a start time is chosen.
        QVERIFY(!send->isEnabled() && !timeOut->isEnabled());
        QCOMPARE(times->count(), 0); // nothing is listed until a date is chosen

        // 10 March has no rows, so choosing it only shows the no-event box.
        chooseDate(picker, kNow.date());
        QCOMPARE(shell->boxes.texts(), QStringList{kNoEvent});
        QCOMPARE(lastBox().icon, MsgIcon::Information);

        chooseDate(picker, day);
        // Start times are listed in row order, written in the 12-hour form. The editable list
        // shows its prompt until a row is chosen.
        QCOMPARE(items(times), (QStringList{"8:00:00 AM", "1:00:00 PM"}));
        QCOMPARE(times->currentText(), QStringLiteral("Select Start Time"));
        // Choosing the 13:00 row fills the editable time out, and fills Text8 and Text9 with the
        // row's original times.
        choose(times, 1);
        QCOMPARE(timeOut->text(), QStringLiteral("5:00:00 PM"));
        QCOMPARE(control<QLineEdit>(window.get(), "Text8")->text(), QStringLiteral("1:00:00 PM"));
        QCOMPARE(control<QLineEdit>(window.get(), "Text9")->text(), QStringLiteral("5:00:00 PM"));
        QVERIFY(send->isEnabled() && timeOut->isEnabled());

        // Both a short 12-hour time and a 24-hour time with seconds are accepted. They are stored
        // as 12:30:00 and 17:45:10, next to the originals 13:00:00 and 17:00:00.
        times->setEditText(QStringLiteral("12:30 PM"));
        timeOut->setText(QStringLiteral("17:45:10"));
        control<QPlainTextEdit>(window.get(), "Text5")->setPlainText(QStringLiteral("late lunch"));
        shell->boxes.clear();
        // Return in the time-out box triggers cmdsend1, the window's default button.
        QTest::keyClick(timeOut, Qt::Key_Return); // the window's default button
        QCOMPARE(shell->boxes.texts(), QStringList{"Your application has been sent to the administrator."});
        // After a send the button stays disabled until a row is chosen again.
        QVERIFY(!send->isEnabled());
        QCOMPARE(f.rows(QStringLiteral("select CDate, TimeIn, TimeOut, NewTimeIn, NewTimeOut, Comments, Status "
                                       "from AppendCorrection")),
                 (QList<QVariantList>{
                     {"2026-03-09", "13:00:00", "17:00:00", "12:30:00", "17:45:10", "late lunch", "Pending"}}));
        // The row's approved leave keeps its word; the correction's state is its request's.
        QCOMPARE(f.rows(QStringLiteral("select Comments from Empattendance order by RecordId")),
                 (QList<QVariantList>{{" "}, {"Approved"}}));

        // Choosing the row again allows a further request; another date empties what belonged to this one.
        choose(times, 1);
        QVERIFY(send->isEnabled());
        shell->boxes.clear();
        chooseDate(picker, day.addDays(-1));
        QCOMPARE(shell->boxes.texts(), QStringList{kNoEvent});
        QCOMPARE(times->count(), 0);
        QVERIFY(!send->isEnabled() && !timeOut->isEnabled());
        QCOMPARE(timeOut->text(), QString());
        QCOMPARE(control<QLineEdit>(window.get(), "Text8")->text(), QString());
    }

    void typedTimes_data()
    {
        // The time-in is typed into the editable start list and the time-out into its box; each
        // row expects one box.
        QTest::addColumn<QString>("timeIn");
        QTest::addColumn<QString>("timeOut");
        QTest::addColumn<QString>("message");
        const QString earlier = QStringLiteral("Sign out time is less than the sign in time. Please correct it. ");
        const QString sent = QStringLiteral("Your application has been sent to the administrator.");
        // Equal times are accepted: only a sign out strictly before the sign in is refused.
        QTest::newRow("equal") << "9:00:00 AM"
                               << "9:00:00 AM" << sent;
        // One second earlier is enough for the refusal. Its message ends with a space.
        QTest::newRow("a second earlier") << "9:00:01 AM"
                                          << "9:00:00 AM" << earlier;
        // Text that is not a time of day is refused with the general message, as are an empty box,
        // 25:00, the list's own prompt, and text with quotes.
        QTest::newRow("letters") << "nine"
                                 << "5:00 PM" << kNotUpdated;
        QTest::newRow("empty") << "9:00"
                               << "" << kNotUpdated;
        QTest::newRow("not a time of day") << "9:00"
                                           << "25:00" << kNotUpdated;
        QTest::newRow("the list's prompt") << "Select Start Time"
                                           << "5:00 PM" << kNotUpdated;
        QTest::newRow("quote") << "9:00"
                               << "5:00' or ''='" << kNotUpdated;
    }
    void typedTimes()
    {
        QFETCH(QString, timeIn);
        QFETCH(QString, timeOut);
        QFETCH(QString, message);
        const QDate day(2026, 3, 9);
        // A single 8:00 to 12:00 row with default leave state, whose Comments start as a single
        // space.
        f.addDay(ann.empId, day, QTime(8, 0), day, QTime(12, 0));
        auto window = open<Form3>();
        chooseDate(control<ccrpDtp>(window.get(), "DTPicker1"), day);
        // The row is chosen first, so the typed time-in replaces the listed one.
        choose(control<QComboBox>(window.get(), "CombTime"), 0);
        control<QComboBox>(window.get(), "CombTime")->setEditText(timeIn);
        auto* box = control<QLineEdit>(window.get(), "Text2");
        box->setText(timeOut);
        control<QPushButton>(window.get(), "cmdsend1")->click();
        QCOMPARE(shell->boxes.texts(), QStringList{message});
        // Only the sent message starts with these words.
        const bool sent = message.startsWith(QLatin1String("Your application"));
        QCOMPARE(count(QStringLiteral("AppendCorrection")), sent ? 1 : 0);
        // A sent correction sets the attendance row's Comments to Pending; a refused one leaves
        // the single space.
        QCOMPARE(f.scalar(QStringLiteral("select Comments from Empattendance")).toString(),
                 sent ? QStringLiteral("Pending") : QStringLiteral(" "));
        // Send stays enabled after a refusal so the user can retry.
        QCOMPARE(control<QPushButton>(window.get(), "cmdsend1")->isEnabled(), !sent);
        // A sign out before the sign in puts focus in the time-out box for correcting.
        if (message.startsWith(QLatin1String("Sign out")))
            QCOMPARE(window->focusWidget(), box);
    }

    void projectCorrection()
    {
        const QDate day(2026, 3, 9);
        // Three records on 9 March and one on 8 March, which must not be listed.
        f.addRecord(ann.empId, "Atlas", "Design", day, QTime(9, 0), QTime(10, 0));
        // A record closed at its start still has an end to correct, unlike a running one.
        f.addRecord(ann.empId, "Atlas", "Design", day, QTime(10, 30), QTime(10, 30)); // closed where it began
        f.addRecord(ann.empId, "Atlas", "Build", day, QTime(11, 0), QTime(12, 0));
        f.addRecord(ann.empId, "Atlas", "Design", day.addDays(-1), QTime(9, 0), QTime(10, 0));
        auto window = open<Form3>();
        window->show();
        auto* tabs = control<QTabWidget>(window.get(), "SSTab1");
        auto* send = control<QPushButton>(window.get(), "CmdSend2");
        // The second tab shows its own send button and hides the first tab's.
        tabs->setCurrentIndex(1);
        QVERIFY(send->isVisible() && !control<QPushButton>(window.get(), "cmdsend1")->isVisible());
        auto* projects = control<QComboBox>(window.get(), "Combo1");
        auto* tasks = control<QComboBox>(window.get(), "Combo2");
        auto* starts = control<QComboBox>(window.get(), "Combo3");
        auto* end = control<QLineEdit>(window.get(), "Text7");

        chooseDate(control<ccrpDtp>(window.get(), "DTPicker2"), day);
        // One project entry per record of the day, repeats kept, with nothing chosen yet.
        QCOMPARE(items(projects), (QStringList{"Atlas", "Atlas", "Atlas"})); // one per record
        QCOMPARE(projects->currentText(), QString());
        choose(projects, 2);
        // The task list holds one entry per record of the day, in record order.
        QCOMPARE(items(tasks), (QStringList{"Design", "Design", "Build"}));
        choose(tasks, 0);
        // Choosing "Design" lists the start times of the two Design records, 9:00 and 10:30.
        QCOMPARE(items(starts), (QStringList{"9:00:00 AM", "10:30:00 AM"}));
        QCOMPARE(starts->currentText(), QStringLiteral("Select Start Time"));
        choose(starts, 1);
        // The 10:30 record ends where it began, so both the editable end and the Text3 copy show
        // 10:30:00 AM.
        QCOMPARE(end->text(), QStringLiteral("10:30:00 AM"));
        QCOMPARE(control<QLineEdit>(window.get(), "Text3")->text(), QStringLiteral("10:30:00 AM"));
        QVERIFY(send->isEnabled());

        // Enter does not send on this tab.
        end->setText(QStringLiteral("11:00 AM"));
        // Return on this tab sends nothing; only the first tab's button answers it.
        QTest::keyClick(end, Qt::Key_Return);
        QVERIFY(shell->boxes.texts().isEmpty());
        control<QPlainTextEdit>(window.get(), "Text6")->setPlainText(QStringLiteral("forgot"));
        send->click();
        QCOMPARE(shell->boxes.texts(), QStringList{"Your application has been sent to the administrator."});
        QVERIFY(!send->isEnabled());
        // The original times and the unchanged start are stored as 10:30:00, with the typed 11:00
        // AM stored as 11:00:00.
        QCOMPARE(f.rows(QStringLiteral("select ProjectName, Projecttask, CDate, TimeIn, TimeOut, NewTimeIn, "
                                       "NewTimeOut, Comments, Status from AppendProjectCorrection")),
                 (QList<QVariantList>{{"Atlas", "Design", "2026-03-09", "10:30:00", "10:30:00", "10:30:00", "11:00:00",
                                       "forgot", "Pending"}}));
        // Only the corrected record, the second by RecordId, is marked Pending; the others keep a
        // single space.
        QCOMPARE(f.rows(QStringLiteral("select Corrections from Tasks order by RecordId")),
                 (QList<QVariantList>{{" "}, {"Pending"}, {" "}, {" "}}));

        // Another date: the choices that belonged to the old one are gone.
        choose(starts, 1);
        QVERIFY(send->isEnabled());
        shell->boxes.clear();
        // 7 March has no records, so the lists are disabled, the task and start lists are emptied
        // and the end is cleared.
        chooseDate(control<ccrpDtp>(window.get(), "DTPicker2"), day.addDays(-2));
        QCOMPARE(shell->boxes.texts(), QStringList{kNoEvent});
        QVERIFY(!projects->isEnabled() && !tasks->isEnabled() && !starts->isEnabled() && !send->isEnabled());
        QCOMPARE(tasks->count() + starts->count(), 0);
        QCOMPARE(end->text(), QString());
    }

    // A day not signed out yet and a record still running have no end to correct: the window says so, offers the
    // start only, and the request asks for that alone, naming its record by key.
    void recordsWithNoEndAskForTheirStartOnly()
    {
        const QDate today = kNow.date();
        // kOpenDay as the sign-out date marks a day not signed out yet. The returned key is what
        // the request must name.
        const int day = f.addDay(ann.empId, today, QTime(9, 40), kOpenDay, QTime(9, 40));
        // The record ends where it starts, and its last argument gives it the running state.
        const int record = f.addRecord(ann.empId, "Atlas", "Design", today, QTime(9, 45), QTime(9, 45), "Check In");
        auto window = open<Form3>();
        window->show();
        chooseDate(control<ccrpDtp>(window.get(), "DTPicker1"), today);
        choose(control<QComboBox>(window.get(), "CombTime"), 0);
        auto* timeOut = control<QLineEdit>(window.get(), "Text2");
        // The day has no end to correct, so the time-out box is disabled and empty and the label
        // explains why.
        QVERIFY(!timeOut->isEnabled());
        QCOMPARE(timeOut->text(), QString());
        QVERIFY(control<QLabel>(window.get(), "LblOpenDay")->isVisible());
        QCOMPARE(control<QLabel>(window.get(), "LblOpenDay")->text(),
                 QStringLiteral("This day has not been signed out yet: only its sign-in time can be corrected."));
        control<QComboBox>(window.get(), "CombTime")->setEditText(QStringLiteral("9:00 AM"));
        control<QPushButton>(window.get(), "cmdsend1")->click();
        QCOMPARE(shell->boxes.texts(), QStringList{"Your application has been sent to the administrator."});
        // The request stores a null new time out and names the day's row by its key; the original
        // 09:40:00 is kept in both time columns.
        QCOMPARE(f.rows(QStringLiteral("select TimeIn, TimeOut, NewTimeIn, coalesce(NewTimeOut, '-'), NamedRecordId "
                                       "from AppendCorrection")),
                 (QList<QVariantList>{{"09:40:00", "09:40:00", "09:00:00", "-", day}}));

        // The same path on the project tab: the running record offers only its start, and the
        // request names the record's key.
        control<QTabWidget>(window.get(), "SSTab1")->setCurrentIndex(1);
        chooseDate(control<ccrpDtp>(window.get(), "DTPicker2"), today);
        choose(control<QComboBox>(window.get(), "Combo1"), 0);
        choose(control<QComboBox>(window.get(), "Combo2"), 0);
        choose(control<QComboBox>(window.get(), "Combo3"), 0);
        auto* end = control<QLineEdit>(window.get(), "Text7");
        QVERIFY(!end->isEnabled());
        QCOMPARE(end->text(), QString());
        QCOMPARE(control<QLabel>(window.get(), "LblRunningRecord")->text(),
                 QStringLiteral("This record is still running: only its start time can be corrected."));
        QVERIFY(control<QLabel>(window.get(), "LblRunningRecord")->isVisible());
        control<QComboBox>(window.get(), "Combo3")->setEditText(QStringLiteral("9:30 AM"));
        shell->boxes.clear();
        control<QPushButton>(window.get(), "CmdSend2")->click();
        QCOMPARE(shell->boxes.texts(), QStringList{"Your application has been sent to the administrator."});
        QCOMPARE(f.rows(QStringLiteral("select NewTimeIn, coalesce(NewTimeOut, '-'), NamedRecordId "
                                       "from AppendProjectCorrection")),
                 (QList<QVariantList>{{"09:30:00", "-", record}}));

        // A closed row of the same day offers its time out again.
        f.addDay(ann.empId, today, QTime(7, 0), today, QTime(8, 0));
        chooseDate(control<ccrpDtp>(window.get(), "DTPicker1"), today);
        auto* times = control<QComboBox>(window.get(), "CombTime");
        choose(times, times->findText(QStringLiteral("7:00:00 AM")));
        // Choosing the closed row enables the time out again and hides the open-day label.
        QVERIFY(timeOut->isEnabled());
        QCOMPARE(timeOut->text(), QStringLiteral("8:00:00 AM"));
        QVERIFY(!control<QLabel>(window.get(), "LblOpenDay")->isVisible());
    }

    void projectCorrectionOfAChangedRecordIsRefused()
    {
        const QDate day(2026, 3, 9);
        f.addRecord(ann.empId, "Atlas", "Design", day, QTime(9, 0), QTime(10, 0));
        auto window = open<Form3>();
        control<QTabWidget>(window.get(), "SSTab1")->setCurrentIndex(1);
        chooseDate(control<ccrpDtp>(window.get(), "DTPicker2"), day);
        choose(control<QComboBox>(window.get(), "Combo1"), 0);
        choose(control<QComboBox>(window.get(), "Combo2"), 0);
        choose(control<QComboBox>(window.get(), "Combo3"), 0);
        // The record changes in the database after it was chosen in the window.
        QVERIFY(f.exec(QStringLiteral("update Tasks set StartTime = '09:01:00'")));
        control<QPushButton>(window.get(), "CmdSend2")->click();
        // Send compares the record's stored times again, so the change is refused. Nothing is
        // written, the record is not marked, and Send stays enabled.
        QCOMPARE(shell->boxes.texts(), QStringList{kNotUpdated});
        QCOMPARE(count(QStringLiteral("AppendProjectCorrection")), 0);
        QCOMPARE(f.scalar(QStringLiteral("select Corrections from Tasks")).toString(), QStringLiteral(" "));
        QVERIFY(control<QPushButton>(window.get(), "CmdSend2")->isEnabled());
    }

    void commandsOpenTheRequestWindows_data()
    {
        // Each row names the menu action, the toolbar button index, the window's object name and
        // the button that closes it.
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("close");
        QTest::newRow("leave") << "mnurequestLeave" << 5 << "Form2"
                               << "Command2";
        QTest::newRow("correction") << "mnurequestCorrection" << 6 << "Form3"
                                    << "CmdClose";
        QTest::newRow("short leave") << "mnuShortBreak" << 7 << "Form5"
                                     << "Command2";
    }
    void commandsOpenTheRequestWindows()
    {
        QFETCH(QString, item);
        QFETCH(int, button);
        QFETCH(QString, name);
        QFETCH(QString, close);
        // A User login through the login window, so the menu actions and toolbar are the ones that
        // role gets.
        MDIForm1* main = logIn(QStringLiteral("User"));
        QVERIFY(main && main->isVisible());
        QWidget* dashboard = main->form1()->parentWidget();
        // Each window is opened once from the menu and once from the toolbar, and closed both
        // times.
        for (bool byButton : {false, true}) {
            if (byButton)
                main->toolbar()->clickButton(button);
            else
                control<QAction>(main, qPrintable(item))->trigger();
            QWidget* window = main->childWindow(name);
            QVERIFY(window);
            // The dashboard is disabled while a request window is open.
            QVERIFY(!dashboard->isEnabled());
            QCOMPARE(control<QLabel>(window, "Labname1")->text(), QStringLiteral("Ann Lee"));
            QCOMPARE(control<QLabel>(window, "LabId")->text(), QString::number(ann.empId));
            control<QPushButton>(window, qPrintable(close))->click();
            // Closing deletes the window later, so deferred deletions are delivered before
            // checking that it is gone.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QVERIFY(!main->childWindow(name));
            QVERIFY(dashboard->isEnabled());
        }
    }

    // The label "3." of the dashboard's Timer pane opens the leave request like its menu item.
    void dashboardLabelOpensTheLeaveRequest()
    {
        MDIForm1* main = logIn(QStringLiteral("User"));
        QVERIFY(main && main->isVisible());
        QWidget* dashboard = main->form1()->parentWidget();
        // A click on this dashboard label opens the leave window; Escape in its reason list closes
        // it.
        QTest::mouseClick(control<QLabel>(main->form1(), "Label13"), Qt::LeftButton);
        QWidget* window = main->childWindow(QStringLiteral("Form2"));
        QVERIFY(window);
        QVERIFY(!dashboard->isEnabled());
        QTest::keyClick(control<QComboBox>(window, "Combo1"), Qt::Key_Escape);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!main->childWindow(QStringLiteral("Form2")));
        QVERIFY(dashboard->isEnabled());
    }

    // The administrator's pending-request commands follow the open requests at login and on Refresh only.
    void pendingCommandsFollowTheRequests()
    {
        // One pending short leave exists before login, so at login only the short-leave command is
        // enabled.
        QVERIFY(
            f.exec(QStringLiteral("insert into AppendShortLeave (Emp_Id, Status) values (?, 'Pending')"), {ann.empId}));
        MDIForm1* main = logIn(QStringLiteral("Administrator"));
        QVERIFY(main && main->isVisible());
        auto waiting = [main](const char* name) { return control<QAction>(main, name)->isEnabled(); };
        auto state = [&] {
            return QList<bool>{waiting("mnuPendingsLeave"), waiting("mnuPendingsCorrection"),
                               waiting("mnuPendingsShort")};
        };
        QCOMPARE(state(), (QList<bool>{false, false, true}));

        // Sent after the login: seen at the next Refresh.
        QVERIFY(f.exec(QStringLiteral("insert into AppendLeave (Emp_Id, Status) values (?, 'Discuss')"), {ann.empId}));
        QVERIFY(f.exec(QStringLiteral("insert into AppendProjectCorrection (Emp_Id, Status) values (?, 'Pending')"),
                       {ann.empId}));
        QVERIFY(f.exec(QStringLiteral("update AppendShortLeave set Status = 'Approved'")));
        QCOMPARE(state(), (QList<bool>{false, false, true}));
        control<QAction>(main, "MnuRefresh")->trigger();
        QCOMPARE(state(), (QList<bool>{true, true, false}));

        // A table that cannot be read changes nothing.
        QVERIFY(f.exec(QStringLiteral("update AppendLeave set Status = 'Declined'")));
        QVERIFY(f.exec(QStringLiteral("drop table AppendProjectCorrection")));
        main->toolbar()->clickButton(3);
        QCOMPARE(state(), (QList<bool>{true, true, false}));
    }

    void helpAndClose_data()
    {
        // Which window to open, its expected title, and its close button. The short-leave row is
        // empty because Escape closes that window.
        QTest::addColumn<int>("which");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("close");
        QTest::newRow("leave") << 2 << "Request for Leave"
                               << "Command2";
        QTest::newRow("correction") << 3 << "Request for Correction"
                                    << "CmdClose";
        QTest::newRow("short leave") << 5 << "Request for Short Leave"
                                     << "";
    }
    void helpAndClose()
    {
        QFETCH(int, which);
        QFETCH(QString, title);
        QFETCH(QString, close);
        std::unique_ptr<RequestWindow> window;
        if (which == 2)
            window = open<Form2>();
        else if (which == 3)
            window = open<Form3>();
        else
            window = open<Form5>();
        QCOMPARE(window->windowTitle(), title);
        // The application's help file is the help path with the Text3.txt window appended after
        // "::".
        QCOMPARE(applicationHelpFile(), helpFilePath() + QStringLiteral("::Text3.txt"));
        // The help button and releasing F1 in the window's text box each open the same topic, so
        // two equal calls are recorded.
        control<QPushButton>(window.get(), "CmdHelp")->click();
        QTest::keyRelease(window->findChild<QPlainTextEdit*>(), Qt::Key_F1);
        const QPair<QString, QString> topic{helpFilePath(), QStringLiteral("4-2PerformingCommonTasks.htm")};
        QCOMPARE(shell->help.calls, (QList<QPair<QString, QString>>{topic, topic}));

        QSignalSpy unloaded(window.get(), &RequestWindow::unloaded);
        // Escape in the text box closes the short-leave window; the others are closed by their
        // buttons. Each way emits unloaded once.
        if (close.isEmpty())
            QTest::keyClick(window->findChild<QPlainTextEdit*>(), Qt::Key_Escape);
        else
            control<QPushButton>(window.get(), qPrintable(close))->click();
        QCOMPARE(unloaded.count(), 1);
    }
};

QTEST_MAIN(RequestsWindowTest)
#include "requests_test.moc"
