// The record editors: "Edit User Attendance" and "Edit User Project Sheet" — their opening from the Edit menu and
// the administrator check, the searches, the pick of a grid row, the save of exactly that record and its checks.
#include "tests/support/Fixture.h"
#include "tests/client/TestSupport.h"

#include "client/shell/Form1.h"
#include "client/editing/Form17.h"
#include "client/editing/Form18.h"
#include "client/shell/FrmLogin.h"
#include "client/shell/MDIForm1.h"

#include "core/DataAccess.h"
#include "core/Database.h"
#include "core/widgets/MSFlexGrid.h"
#include "core/widgets/ccrpDtp.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using namespace trevo;
using namespace trevo::client;

namespace {
// Fixed date that init sets as the fixture clock's day, so the seven-day range and the dates
// printed in the grid, such as 12/3/2026 and 12/10/2026, are the same on every run.
const QDate kToday(2026, 12, 10);
// Expected box texts are compared exactly, so punctuation and the trailing blank in kEndsTooEarly
// must match the editors' strings character for character.
const QString kDateRefused = QStringLiteral("Please enter a time of day without a date, for example 9:30:00 AM.");
const QString kEndsTooEarly = QStringLiteral("Sign out time is less than the sign in time. Please correct it. ");
// Every accepted save shows this question first, before any write or refusal message.
const QString kQuestion = QStringLiteral("Do you want to save your changes?");
} // namespace

// Each test gets a fresh fixture database and shell from init, opens one editor as the
// administrator through open, drives its widgets by object name, then checks the message-box texts
// the shell recorded and the rows read straight back from the tables.
class EditorsTest : public QObject
{
    Q_OBJECT

private:
    // The process-wide fixture; init resets it before every test, so rows added by one test are
    // never seen by the next.
    Fixture& f = Fixture::instance();
    // Made in init and destroyed in cleanup after window, because the editors are built from the
    // shell's forms.
    std::unique_ptr<ShellUnderTest> shell;
    // Holds whichever editor open made, typed as RangeEditor so Form17 and Form18 share this slot;
    // a later open replaces and destroys the earlier editor.
    std::unique_ptr<RangeEditor> window;
    // Employee ids returned by addUser; boss is added first and the grids show him as 1 and ann as
    // 2.
    int boss = 0;
    int ann = 0;

    // Builds W over the shell's forms with boss as the acting user and lets ChildDialog::opened
    // decide whether it opens; a null result leaves window empty, which the tests check with
    // QVERIFY(window).
    template <class W> W* open()
    {
        window.reset(ChildDialog::opened(new W(*shell->forms, boss)));
        if (window)
            window->show();
        return static_cast<W*>(window.get());
    }
    // Finds a child of the open editor by object name, so each lookup follows the editor's own
    // control names.
    template <class T> T* in(const char* name) { return control<T>(window.get(), name); }
    MSFlexGrid* grid() { return in<MSFlexGrid>("MSFlexGrid1"); }
    QString text(const char* name) { return in<QLineEdit>(name)->text(); }
    // Texts of every message box the shell has recorded since it was made or last cleared.
    QStringList texts() { return shell->boxes.texts(); }

    // Collects every column of one row so a whole row is checked in one compare; row 0 is the
    // title row.
    QStringList gridRow(int row)
    {
        QStringList cells;
        for (int col = 0; col < grid()->Cols(); ++col)
            cells << grid()->TextMatrix(row, col);
        return cells;
    }
    // Grid row 1 is the first record; 0 clicks the title row.
    void clickRow(int row)
    {
        if (row == 0) {
            // A click near the header's corner lands on the title row, which must pick no record.
            QTest::mouseClick(grid()->horizontalHeader()->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
            return;
        }
        // The model's rows start under the title row, so grid row 1 is model row 0; a click on
        // column 0's centre picks that record.
        const QRect cell = grid()->visualRect(grid()->model()->index(row - 1, 0));
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, cell.center());
    }

    // Stores hours and minutes derived from the span, e.g. 9:00 to 10:00 gives 60 minutes, 1 hour
    // and 0 minutes; a running record with equal start and end stores 0 and 0.
    int addRecord(int empId, const QString& project, const QDate& day, const QTime& start, const QTime& end,
                  const QString& status = QStringLiteral("Check Out"))
    {
        const int minutes = static_cast<int>(start.secsTo(end) / 60);
        return f.addRecord(empId, project, QStringLiteral("Design"), day, start, end, status, minutes / 60,
                           minutes % 60);
    }
    // Reads back the attendance columns the editor can write, joined by the fixture into one text
    // as the expected strings with '|' show.
    QString day(int id)
    {
        return f.rowText(QStringLiteral("Empattendance"),
                         QStringLiteral("Tapontime, SignOuttime, DailyHours, DailyMinutes, ShortLeave, Leave, "
                                        "Comments, SignOutdate"),
                         id);
    }
    // Same for a Tasks row: its times, hours, minutes and status.
    QString record(int id)
    {
        return f.rowText(QStringLiteral("Tasks"), QStringLiteral("StartTime, EndTime, Hours, Minutes, Status"), id);
    }

private slots:
    // Runs before every test function and every data row, so each row starts from an empty
    // database.
    void init()
    {
        f.reset();
        shell = std::make_unique<ShellUnderTest>();
        // Set after the shell exists; the editors take "today" from this clock, here 15:30 on
        // kToday.
        f.clock.now = QDateTime(kToday, QTime(15, 30));
        Fixture::User admin;
        admin.login = QStringLiteral("boss");
        admin.permission = QStringLiteral("Administrator");
        admin.first = QStringLiteral("Bo");
        admin.last = QStringLiteral("Ss");
        // ann is added with only a login and last name, so her other fields are the fixture's
        // defaults, which the grids show as Staff and Clerk.
        boss = f.addUser(admin);
        Fixture::User user;
        user.login = QStringLiteral("ann");
        user.last = QStringLiteral("O'Lee");
        ann = f.addUser(user);
    }

    void cleanup()
    {
        // The editor goes first since it was built from the shell's forms.
        window.reset();
        shell.reset();
    }

    // Edit → User Attendance / User Project Sheet open the editor over a disabled dashboard, which Cancel enables
    // again; an administrator demoted since his login is refused.
    void openedFromTheEditMenu_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::newRow("attendance") << "mnuUserAttendance"
                                    << "Form17"
                                    << "Edit User Attendance";
        QTest::newRow("project sheet") << "mnuUserProjectSheet"
                                       << "Form18"
                                       << "Edit User Project Sheet";
    }
    // Runs once per data row: logs in as boss through the real login window, so the menu command
    // is the one the dashboard enables.
    void openedFromTheEditMenu()
    {
        QFETCH(QString, item);
        QFETCH(QString, name);
        QFETCH(QString, caption);
        MDIForm1* main = logInThroughTheWindow(*shell, QStringLiteral("boss"));
        QVERIFY(main);
        QAction* command = control<QAction>(main, item.toLatin1().constData());
        QVERIFY(command->isEnabled());

        command->trigger();
        QWidget* editor = main->childWindow(name);
        QVERIFY(editor);
        QCOMPARE(editor->windowTitle(), caption);
        // While the editor is open the dashboard is disabled.
        QVERIFY(!main->form1()->isEnabled());
        control<QPushButton>(editor, "Command2")->click();
        // Cancel only schedules the editor's deletion; flushing deferred deletes makes childWindow
        // return null now.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!main->childWindow(name));
        QVERIFY(main->form1()->isEnabled());
        // Cancel shows no message box.
        QVERIFY(texts().isEmpty());

        // Demotes boss in the database after he logged in; the next trigger must read the current
        // permission and refuse.
        QVERIFY(f.exec(QStringLiteral("update Employees set Permission = 'User' where Emp_Id = ?"), {boss}));
        command->trigger();
        QVERIFY(!main->childWindow(name));
        QVERIFY(main->form1()->isEnabled());
        QCOMPARE(texts(), QStringList{QStringLiteral("Only an active administrator can use this window. Please "
                                                     "contact your local administrator.")});
    }

    // At load the range is the last seven days by the server's date, the first day included; placeholder days
    // show "00:00:00"; the titles stay the design's until a search. F1 opens the editors' topic.
    void attendanceAtLoad()
    {
        // Eight days back is outside the range and tomorrow is after it; of the five days, only
        // the three from kToday minus 7 to kToday are listed.
        f.addDay(ann, kToday.addDays(-8), QTime(9, 0), kToday.addDays(-8), QTime(17, 0));
        const int first = f.addDay(ann, kToday.addDays(-7), QTime(9, 5, 12), kToday.addDays(-7), QTime(17, 0));
        // A placeholder day with midnight times; its times must show as "00:00:00", not "12:00:00
        // AM".
        f.addDay(ann, kToday.addDays(-2), QTime(0, 0), kRequestDay, QTime(0, 0));
        f.addDay(boss, kToday, QTime(13, 0), kOpenDay, QTime(13, 0));
        f.addDay(ann, kToday.addDays(1), QTime(9, 0), kToday.addDays(1), QTime(17, 0));
        QVERIFY(f.exec(QStringLiteral("update Empattendance set Leave = 'Sick', Comments = 'Approved' "
                                      "where RecordId = ?"),
                       {first}));
        open<Form17>();
        QVERIFY(window);
        // Seven days before 12/10/2026 is 12/3/2026, the range's first day, which is included.
        QCOMPARE(in<ccrpDtp>("DTPicker1")->Value().date(), kToday.addDays(-7));
        QCOMPARE(in<ccrpDtp>("DTPicker2")->Value().date(), kToday);
        // Five rows: the title row, the three listed days in date order, and a trailing empty row.
        QCOMPARE(grid()->Rows(), 5);
        QCOMPARE(gridRow(1), (QStringList{"2", "Ann", "O'Lee", "Staff", "Clerk", "12/3/2026", "9:05:12 AM",
                                          "5:00:00 PM", " ", "Sick", "Approved"}));
        QCOMPARE(gridRow(2).mid(5, 3), (QStringList{"12/8/2026", "00:00:00", "00:00:00"}));
        QCOMPARE(gridRow(3).mid(0, 7), (QStringList{"1", "Bo", "Ss", "Staff", "Clerk", "12/10/2026", "1:00:00 PM"}));
        QCOMPARE(gridRow(4), QStringList(11, QString()));
        // The title is still the design's text until a search rewrites it.
        QVERIFY(grid()->TextMatrix(0, 10).startsWith(QLatin1String("Status ")));
        // Nothing is picked yet, so Save is off.
        QVERIFY(!in<QPushButton>("CmdSave")->isEnabled());

        // Searching the same range lists the same three days and sets the title to "Leave Status".
        in<QPushButton>("Command1")->click();
        QCOMPARE(grid()->TextMatrix(0, 10), QStringLiteral("Leave Status"));
        QCOMPARE(grid()->Rows(), 5);

        // F1 on the grid calls help once with the editors' topic file and shows no box.
        QTest::keyClick(grid(), Qt::Key_F1);
        QCOMPARE(shell->help.calls.size(), 1);
        QCOMPARE(shell->help.calls.first().second, QStringLiteral("6-1A-Editinginformation.htm"));
        QVERIFY(texts().isEmpty());
    }

    // One user's search lists his records alone; an empty id is asked for, an id without records is told.
    void oneUserSearch_data()
    {
        QTest::addColumn<bool>("projectSheet");
        QTest::addColumn<QString>("id");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("message");
        for (const bool sheet : {false, true}) {
            const char* w = sheet ? "project sheet: " : "attendance: ";
            // Four rows for ann: the title, her two records and the trailing empty row; two rows
            // means the title and empty row alone.
            QTest::addRow("%sann", w) << sheet << "2" << 4 << QString();
            QTest::addRow("%sno records", w) << sheet << "7" << 2 << "Record was not found";
            QTest::addRow("%sno id", w) << sheet << "" << 2 << "Please enter a User Id ";
        }
    }
    void oneUserSearch()
    {
        QFETCH(bool, projectSheet);
        QFETCH(QString, id);
        QFETCH(int, rows);
        QFETCH(QString, message);
        // ann, boss, ann, so ann's rows are not simply the first ones and the search must filter
        // by id.
        for (const int who : {ann, boss, ann}) {
            f.addDay(who, kToday.addDays(-7), QTime(9, 0), kToday.addDays(-7), QTime(17, 0));
            addRecord(who, QStringLiteral("Alpha"), kToday.addDays(-7), QTime(9, 0), QTime(10, 0));
        }
        if (projectSheet)
            open<Form18>();
        else
            open<Form17>();
        QVERIFY(window);
        QCOMPARE(grid()->Rows(), 5);
        // Picking the one-user option empties the grid and enables the id box.
        in<QRadioButton>("Option2")->click();
        QCOMPARE(grid()->Rows(), 2); // an option click empties the grid
        QVERIFY(in<QLineEdit>("Text1")->isEnabled());
        in<QLineEdit>("Text1")->setText(id);
        in<QPushButton>("Command1")->click();
        QCOMPARE(texts(), message.isEmpty() ? QStringList() : QStringList{message});
        // Messages for a refused search are titled with the application title kTitle.
        if (!message.isEmpty())
            QCOMPARE(shell->boxes.records().first().title, kTitle);
        QCOMPARE(grid()->Rows(), rows);
        // Every row between the title and the trailing empty row must belong to user 2.
        for (int row = 1; row < rows - 1; ++row)
            QCOMPARE(grid()->TextMatrix(row, 0), QStringLiteral("2"));
    }

    // The picked day alone changes: its times, the real hours and minutes, and the leave texts as typed; an empty
    // choice box stores two blanks. Another day of that user with the same times stays as it was.
    void attendanceSave()
    {
        // Two identical days for ann; only the one with id picked may change, so the save has to
        // target the record id rather than user, date and times.
        const int twin = f.addDay(ann, kToday.addDays(-1), QTime(9, 0), kToday.addDays(-1), QTime(17, 0));
        const int picked = f.addDay(ann, kToday.addDays(-1), QTime(9, 0), kToday.addDays(-1), QTime(17, 0));
        const QString twinBefore = day(twin);
        open<Form17>();
        // The title row and the trailing empty row pick nothing, so Save stays off.
        clickRow(0);
        clickRow(3); // the trailing empty row
        QVERIFY(!in<QPushButton>("CmdSave")->isEnabled());
        // Grid row 2 is the day with id picked, as the checks after the save show.
        clickRow(2);
        QVERIFY(in<QPushButton>("CmdSave")->isEnabled());
        QCOMPARE((QStringList{text("Text4"), text("Text5"), text("Text6"), text("Text7"), text("Text8"), text("Text10"),
                              text("Text11")}),
                 (QStringList{"2", "Ann O'Lee", "Staff", "Clerk", "12/9/2026", "9:00:00 AM", "5:00:00 PM"}));
        // The leave box shows the stored single blank.
        QCOMPARE(in<QComboBox>("CmbLeave")->currentText(), QStringLiteral(" "));

        // "8:10" with no seconds or AM/PM is taken as 08:10:00.
        in<QLineEdit>("Text10")->setText(QStringLiteral("8:10"));
        // 8:10:00 to 17:45:30 is 9 h 35 min 30 s; the stored hours and minutes are 9 and 35, the
        // seconds dropped.
        in<QLineEdit>("Text11")->setText(QStringLiteral("5:45:30 PM"));
        in<QComboBox>("CmbLeave")->setEditText(QStringLiteral("Doctor's visit"));
        // An empty short-leave choice is stored as two blanks.
        in<QComboBox>("CmbShortLeave")->setEditText(QString());
        // Index 2 stores "Approved", as the expected row shows.
        in<QComboBox>("CmbLeaveStatus")->setCurrentIndex(2);
        in<QPushButton>("CmdSave")->click();

        // The question is the only box; the changed row shows the save went ahead.
        QCOMPARE(texts(), QStringList{kQuestion});
        QCOMPARE(day(picked), QStringLiteral("08:10:00|17:45:30|9|35|  |Doctor's visit|Approved|2026-12-09"));
        QCOMPARE(day(twin), twinBefore);
        // After the save Save is off again and the grid is listed anew, showing the stored times.
        QVERIFY(!in<QPushButton>("CmdSave")->isEnabled());
        QCOMPARE(grid()->TextMatrix(2, 6), QStringLiteral("8:10:00 AM")); // listed again
        QCOMPARE(grid()->TextMatrix(2, 9), QStringLiteral("Doctor's visit"));
    }

    // A record ending 10:00:00 AM and a running record started 10:00:00 AM the same day.
    // Saving the first gives it its real hours and minutes; the running one keeps its times and keeps running.
    void projectSheetSave()
    {
        // morning ends at 10:00 exactly where running starts, so saving morning must not touch a
        // record whose start equals its old end.
        const int morning = addRecord(ann, QStringLiteral("Alpha"), kToday, QTime(9, 0), QTime(10, 0));
        const int running =
            addRecord(ann, QStringLiteral("Alpha"), kToday, QTime(10, 0), QTime(10, 0), QStringLiteral("Check In"));
        const int other = addRecord(boss, QStringLiteral("Beta"), kToday, QTime(8, 0), QTime(9, 0));
        // The projects are added before the editor opens, so its project box lists both and starts
        // with none chosen.
        QVERIFY(f.exec(QStringLiteral("insert into CompanyProjects (ProjectName) values ('Alpha'), ('Beta')")));
        open<Form18>();
        QCOMPARE(in<QComboBox>("Combo1")->count(), 2);
        QCOMPARE(in<QComboBox>("Combo1")->currentText(), QString());

        // The project search with no project chosen asks for one.
        in<QRadioButton>("Option3")->click();
        in<QPushButton>("Command1")->click();
        QCOMPARE(texts(), QStringList{"Please select a project"});
        in<QComboBox>("Combo1")->setCurrentIndex(0);
        in<QPushButton>("Command1")->click();
        // Four rows: the title, ann's two Alpha records and the trailing empty row; boss's Beta
        // record is left out.
        QCOMPARE(grid()->Rows(), 4);
        QCOMPARE(gridRow(1), (QStringList{"2", "Ann", "O'Lee", "Staff", "Clerk", "Alpha", "Design", "12/10/2026",
                                          "9:00:00 AM", "10:00:00 AM"}));
        clickRow(1);
        QCOMPARE((QStringList{text("Text8"), text("Text9"), text("Text10"), text("Text11"), text("Text12")}),
                 (QStringList{"Alpha", "Design", "12/10/2026", "9:00:00 AM", "10:00:00 AM"}));
        // 9:00:00 to 11:20:59 is 2 h 20 min 59 s, stored as 2 hours and 20 minutes.
        in<QLineEdit>("Text12")->setText(QStringLiteral("11:20:59 AM"));
        // Drops the "select a project" box so only the save's boxes are checked next.
        shell->boxes.clear();
        in<QPushButton>("CmdSave")->click();

        QCOMPARE(texts(), QStringList{kQuestion});
        QCOMPARE(record(morning), QStringLiteral("09:00:00|11:20:59|2|20|Check Out"));
        QCOMPARE(record(running), QStringLiteral("10:00:00|10:00:00|0|0|Check In"));
        // Another user's record on the same day is left as it was.
        QCOMPARE(record(other), QStringLiteral("08:00:00|09:00:00|1|0|Check Out"));
        QCOMPARE(grid()->TextMatrix(1, 9), QStringLiteral("11:20:59 AM"));
    }

    // A record changed elsewhere after the search is not saved; the administrator is told and sees it anew.
    void changedElsewhereIsTold_data()
    {
        QTest::addColumn<bool>("projectSheet");
        QTest::newRow("attendance") << false;
        QTest::newRow("project sheet") << true;
    }
    void changedElsewhereIsTold()
    {
        QFETCH(bool, projectSheet);
        // An open day and a running record, changed in the tables after the grid was listed.
        const int dayId = f.addDay(ann, kToday, QTime(10, 0), kOpenDay, QTime(10, 0));
        const int recordId =
            addRecord(ann, QStringLiteral("Alpha"), kToday, QTime(10, 0), QTime(10, 0), QStringLiteral("Check In"));
        if (projectSheet)
            open<Form18>();
        else
            open<Form17>();
        clickRow(1);
        // Signed out and clocked out elsewhere meanwhile.
        QVERIFY(f.exec(QStringLiteral("update Empattendance set SignOuttime = '12:00:00', SignOutdate = ?, "
                                      "DailyHours = 2"),
                       {kToday}));
        QVERIFY(f.exec(QStringLiteral("update Tasks set EndTime = '12:00:00', Hours = 2, Status = 'Check Out'")));
        const QString dayBefore = day(dayId);
        const QString recordBefore = record(recordId);
        // The start box is Text10 in the attendance editor and Text11 in the project-sheet editor.
        in<QLineEdit>(projectSheet ? "Text11" : "Text10")->setText(QStringLiteral("9:00 AM"));
        in<QPushButton>("CmdSave")->click();

        // The question comes first, then the refusal; the rows keep what the other change wrote.
        QCOMPARE(texts(), (QStringList{kQuestion, QStringLiteral("This record was changed or removed by someone else "
                                                                 "after it was listed, so your changes have not been "
                                                                 "saved. Please choose the record again from the new "
                                                                 "list.")}));
        QCOMPARE(day(dayId), dayBefore);
        QCOMPARE(record(recordId), recordBefore);
        // After the refusal Save is off and the grid was listed again, showing the new end in
        // column 7 or 9.
        QVERIFY(!in<QPushButton>("CmdSave")->isEnabled());
        QCOMPARE(grid()->TextMatrix(1, projectSheet ? 9 : 7), QStringLiteral("12:00:00 PM"));
    }

    // A day not signed out yet, or a record still running, has no end to edit: picked, its end box is empty and
    // says why; the save changes its start alone and it stays open with no hours. A closed record picked next has
    // its end box back.
    void aRecordWithNoEndTakesItsStartOnly_data()
    {
        QTest::addColumn<bool>("projectSheet");
        QTest::addColumn<QString>("note");
        QTest::addColumn<QString>("saved");
        QTest::newRow("attendance") << false
                                    << "This day has not been signed out yet: only its sign-in time can be corrected."
                                    << "09:00:00|09:00:00|0|0| | | |9999-12-12";
        QTest::newRow("project sheet") << true << "This record is still running: only its start time can be corrected."
                                       << "09:00:00|09:00:00|0|0|Check In";
    }
    void aRecordWithNoEndTakesItsStartOnly()
    {
        QFETCH(bool, projectSheet);
        QFETCH(QString, note);
        QFETCH(QString, saved);
        // Today's open day and running record plus a closed day and record the day before, so one
        // editor lists both kinds.
        const int dayId = f.addDay(ann, kToday, QTime(10, 0), kOpenDay, QTime(10, 0));
        f.addDay(ann, kToday.addDays(-1), QTime(8, 0), kToday.addDays(-1), QTime(16, 0));
        const int recordId =
            addRecord(ann, QStringLiteral("Alpha"), kToday, QTime(10, 0), QTime(10, 0), QStringLiteral("Check In"));
        addRecord(ann, QStringLiteral("Alpha"), kToday.addDays(-1), QTime(8, 0), QTime(9, 0));
        if (projectSheet)
            open<Form18>();
        else
            open<Form17>();
        // Which grid row holds the open record is found by its start, 10:00:00 AM in column 6 or
        // 8, not assumed.
        const int row = grid()->TextMatrix(1, projectSheet ? 8 : 6) == QStringLiteral("10:00:00 AM") ? 1 : 2;
        clickRow(row);
        auto* end = in<QLineEdit>(projectSheet ? "Text12" : "Text11");
        // An open record's end box is disabled, empty and carries the note as its placeholder.
        QVERIFY(!end->isEnabled());
        QCOMPARE(end->text(), QString());
        QCOMPARE(end->placeholderText(), note);
        in<QLineEdit>(projectSheet ? "Text11" : "Text10")->setText(QStringLiteral("9:00 AM"));
        in<QPushButton>("CmdSave")->click();
        QCOMPARE(texts(), QStringList{kQuestion});
        // The expected rows show the end equal to the new start and zero hours, with the status
        // and leave columns unchanged.
        QCOMPARE(projectSheet ? record(recordId) : day(dayId), saved);

        // 3 - row is the other of rows 1 and 2, the closed record; picking it brings back the end
        // box enabled, filled and without the note.
        clickRow(3 - row);
        QVERIFY(end->isEnabled());
        QCOMPARE(end->placeholderText(), QString());
        QVERIFY(!end->text().isEmpty());
    }

    // Times of day only: a time with a date, a text that is no time, a time out before the time in are refused
    // with a message; nothing is asked or written and Save stays available.
    void timesRefused_data()
    {
        QTest::addColumn<bool>("projectSheet");
        QTest::addColumn<QString>("timeIn");
        QTest::addColumn<QString>("timeOut");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("icon");
        for (const bool sheet : {false, true}) {
            const char* w = sheet ? "project sheet: " : "attendance: ";
            // A date with the time is refused; unreadable input shows an exclamation icon, while
            // an end before the start shows a critical one.
            QTest::addRow("%stime out with a date", w)
                << sheet << "9:00 AM"
                << "12/11/2026 5:00 PM" << kDateRefused << int(MsgIcon::Exclamation);
            QTest::addRow("%sdate alone", w) << sheet << "12/10/2026"
                                             << "5:00 PM" << kDateRefused << int(MsgIcon::Exclamation);
            QTest::addRow("%sno time", w) << sheet << "nine"
                                          << "5:00 PM"
                                          << "\"nine\" is not a time of day. Please enter a time such as 9:30:00 AM."
                                          << int(MsgIcon::Exclamation);
            // 25:00 has a valid form but no such hour, so it is named as not a time.
            QTest::addRow("%s25 o'clock", w) << sheet << "9:00"
                                             << "25:00"
                                             << "\"25:00\" is not a time of day. Please enter a time such as "
                                                "9:30:00 AM."
                                             << int(MsgIcon::Exclamation);
            QTest::addRow("%sempty", w) << sheet << "9:00"
                                        << ""
                                        << "Please enter a time of day, for example 9:30:00 AM."
                                        << int(MsgIcon::Exclamation);
            // One second before the start is enough to be refused.
            QTest::addRow("%sout before in", w) << sheet << "10:00 AM"
                                                << "9:59:59 AM" << kEndsTooEarly << int(MsgIcon::Critical);
        }
    }
    void timesRefused()
    {
        QFETCH(bool, projectSheet);
        QFETCH(QString, timeIn);
        QFETCH(QString, timeOut);
        QFETCH(QString, message);
        QFETCH(int, icon);
        // A 9:00 to 17:00 day and record for ann, so either editor picks row 1 and both tables are
        // checked for no change.
        const int dayId = f.addDay(ann, kToday, QTime(9, 0), kToday, QTime(17, 0));
        const int recordId = addRecord(ann, QStringLiteral("Alpha"), kToday, QTime(9, 0), QTime(17, 0));
        const QString before = day(dayId) + record(recordId);
        if (projectSheet)
            open<Form18>();
        else
            open<Form17>();
        clickRow(1);
        in<QLineEdit>(projectSheet ? "Text11" : "Text10")->setText(timeIn);
        in<QLineEdit>(projectSheet ? "Text12" : "Text11")->setText(timeOut);
        in<QPushButton>("CmdSave")->click();
        // The refusal is the only box: the save question is never asked.
        QCOMPARE(texts(), QStringList{message});
        QCOMPARE(int(shell->boxes.records().first().icon), icon);
        QCOMPARE(day(dayId) + record(recordId), before);
        // Save stays on so the administrator can correct the times and try again.
        QVERIFY(in<QPushButton>("CmdSave")->isEnabled());
    }

    // A search that cannot read the records says so; the window stays open and usable.
    void failingSearch()
    {
        addRecord(ann, QStringLiteral("Alpha"), kToday, QTime(9, 0), QTime(10, 0));
        open<Form18>();
        // Renaming Tasks makes the search's query fail while the window stays open.
        QVERIFY(f.exec(QStringLiteral("alter table Tasks rename to Tasks_gone")));
        in<QPushButton>("Command1")->click();
        QCOMPARE(texts(), QStringList{"The records cannot be listed at this time (database may be locked by another "
                                      "user or overloaded). Please try later"});
        // Two rows: the title and the empty row, nothing listed.
        QCOMPARE(grid()->Rows(), 2);
        QVERIFY(window->isVisible());
        QVERIFY(f.exec(QStringLiteral("alter table Tasks_gone rename to Tasks")));
        // Clears the failure box so the second search is checked for showing none.
        shell->boxes.clear();
        in<QPushButton>("Command1")->click();
        QVERIFY(texts().isEmpty());
        // With the table back, the same window lists the one record: title, record and empty row.
        QCOMPARE(grid()->Rows(), 3);
    }

    // The id box takes digits only; a project name no leading blank or digit.
    void keyFilters_data()
    {
        QTest::addColumn<bool>("projectSheet");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("attendance id") << false << "Text1"
                                       << "a1 2-b3"
                                       << "123";
        QTest::newRow("project sheet id") << true << "Text1"
                                          << "x4'5"
                                          << "45";
        QTest::newRow("project name") << true << "Combo1"
                                      << " 9Al'pha 2"
                                      << "Alpha 2";
    }
    void keyFilters()
    {
        QFETCH(bool, projectSheet);
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        if (projectSheet)
            open<Form18>();
        else
            open<Form17>();
        // Option2 enables the id box and Option3 the project box; typed keys go to the box the
        // option enables.
        in<QRadioButton>(box == QLatin1String("Text1") ? "Option2" : "Option3")->click();
        QLineEdit* edit = box == QLatin1String("Text1") ? in<QLineEdit>("Text1") : in<QComboBox>("Combo1")->lineEdit();
        // Keys are sent one by one so the editors' filters see each key; setText would get round
        // them.
        QTest::keyClicks(edit, typed);
        // " 9Al'pha 2" keeps "Alpha 2": the leading blank and digit and the apostrophe are
        // dropped, the inner blank and the later digit are kept.
        QCOMPARE(edit->text(), kept);
    }
};

// Generates main, which makes the application and runs every private slot; the moc include is
// needed because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(EditorsTest)
#include "editors_test.moc"
