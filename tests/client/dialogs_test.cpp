// The shared dialogs of the clients: the missed-sign-out dialog, the own password window, the data-source window.
#include "core/DataAccess.h"
#include "tests/support/Fixture.h"
#include "tests/client/TestSupport.h"

#include "core/widgets/CommonRoutines.h"
#include "core/widgets/EndProgram.h"
#include "core/widgets/Form21.h"
#include "core/widgets/Form4.h"
#include "core/widgets/FrmDSN.h"
#include "core/widgets/MessageBox.h"
#include "core/platform/OdbcIni.h"
#include "core/platform/PasswordHash.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QtTest/qtestspontaneevent.h>
#include <QtTest>

#include <functional>

using namespace trevo;
using namespace trevo::client;

namespace {
// Tests the clients' shared dialogs: the missed-sign-out dialog (Form21), the own-password window
// (Form4) and the data-source window (FrmDSN). Every test starts from the shared Fixture, which
// init resets, so users, passwords and the data-source entry added by one test do not reach the
// next. A modal dialog's ask() blocks, so each test queues its clicks with whileOpen, and the
// queued step runs inside the dialog's own loop. Message boxes, help requests and program endings
// are caught by recorder objects; a MessageRecorder can also be scripted with answers, which are
// used in order. Slots ending in _data supply table rows for the slot of the same name.
template <class T> T* child(QWidget* window, const char* name)
{
    T* widget = window->findChild<T*>(QLatin1String(name));
    if (!widget)
        qFatal("no control %s", name);
    return widget;
}

// Runs `step` once the dialog's own event loop runs.
void whileOpen(std::function<void()> step)
{
    // A zero delay posts the step before ask() starts, so it runs as soon as the dialog's loop
    // first processes events, while the dialog is showing and ask() has not yet returned.
    QTimer::singleShot(0, std::move(step));
}

// Picks controls by their text. A text that matches no combo item makes findText return -1, and
// setCurrentIndex(-1) then leaves that combo with nothing chosen. The refusal rows use an empty
// string for this.
void choose(Form21& dialog, const QString& hours, const QString& minutes, const QString& half)
{
    control<QComboBox>(&dialog, "Combo1")->setCurrentIndex(control<QComboBox>(&dialog, "Combo1")->findText(hours));
    control<QComboBox>(&dialog, "Combo2")->setCurrentIndex(control<QComboBox>(&dialog, "Combo2")->findText(minutes));
    auto* list = control<QListWidget>(&dialog, "List1");
    // The old selection is cleared first so an unmatched half leaves no row chosen, rather than
    // keeping the PM row that the dialog selects when it is built.
    list->clearSelection();
    const QList<QListWidgetItem*> items = list->findItems(half, Qt::MatchExactly);
    list->setCurrentItem(items.isEmpty() ? nullptr : items.first(), QItemSelectionModel::ClearAndSelect);
    // With no match, setting a null current item may still leave a current row, so row -1 is set
    // explicitly.
    if (items.isEmpty())
        list->setCurrentRow(-1);
}

// The data-source window with the file dialog replaced by a fixed answer.
class TestDsnWindow : public FrmDSN
{
public:
    // Returned in place of the file dialog's choice; an empty value plays a cancelled file dialog.
    QString answer;

protected:
    // The cmdBrows click reaches this instead of a real file dialog, so tests never block on one.
    QString chooseDatabaseFile() override { return answer; }
};
} // namespace

// QtTest runs each private slot as a test and calls init before each one.
class DialogsTest : public QObject
{
    Q_OBJECT

private:
    // One fixture for the whole process; only init's reset separates the tests.
    Fixture& f = Fixture::instance();

private slots:
    void init() { f.reset(); }

    // ---- missed-sign-out dialog ----

    void missedSignOutRefusals_data()
    {
        QTest::addColumn<QTime>("taponTime");
        QTest::addColumn<QString>("hours");
        QTest::addColumn<QString>("minutes");
        QTest::addColumn<QString>("half");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("icon");
        QTest::addColumn<QString>("focus");
        // The icon column holds ints, so the enum is converted here and converted again when it is
        // compared in the test.
        const int none = int(MsgIcon::None);
        const int critical = int(MsgIcon::Critical);
        // The empty hours text matches no combo item, so no hour is chosen and focus goes back to
        // Combo1.
        QTest::newRow("no hours") << QTime(9, 0) << ""
                                  << "30"
                                  << "PM"
                                  << "Please select hours" << none << "Combo1";
        QTest::newRow("no minutes") << QTime(9, 0) << "5"
                                    << ""
                                    << "PM"
                                    << "Please select minutes" << none << "Combo2";
        QTest::newRow("no AM/PM") << QTime(9, 0) << "5"
                                  << "30"
                                  << ""
                                  << "Please select AM\\PM" << none << "List1";
        // Sign-in 9:10 and a chosen 9:00 AM: 9:00 is earlier, so the time is refused with a
        // Critical icon.
        QTest::newRow("one minute before the sign-in")
            << QTime(9, 10) << "9"
            << "00"
            << "AM"
            << "Sign out time is less than the sign in time. Please correct it. " << critical << "Combo1";
        // 12 AM is read as 0:00, which is before a 0:30 sign-in, so it is refused; if it were read
        // as noon it would be accepted.
        QTest::newRow("12 AM is midnight")
            << QTime(0, 30) << "12"
            << "00"
            << "AM"
            << "Sign out time is less than the sign in time. Please correct it. " << critical << "Combo1";
    }
    // The step clicks OK, records whether the dialog stayed open and which control has focus, and
    // then rejects the dialog so that ask() can return.
    void missedSignOutRefusals()
    {
        QFETCH(QTime, taponTime);
        QFETCH(QString, hours);
        QFETCH(QString, minutes);
        QFETCH(QString, half);
        QFETCH(QString, message);
        QFETCH(int, icon);
        QFETCH(QString, focus);

        MessageRecorder boxes;
        EndProgramRecorder ending;
        Form21 dialog;
        bool stillOpen = false;
        QString focused;
        whileOpen([&] {
            choose(dialog, hours, minutes, half);
            control<QPushButton>(&dialog, "Cmdok")->click();
            stillOpen = dialog.isVisible();
            focused = dialog.focusWidget() ? dialog.focusWidget()->objectName() : QString();
            // Without this the dialog's loop keeps running and ask() never returns, so the test
            // would hang.
            dialog.done(QDialog::Rejected);
        });
        // ask() returns an optional time; a refused or rejected dialog gives an empty one.
        QVERIFY(!dialog.ask(QDate(2026, 12, 9), taponTime));
        QVERIFY(stillOpen);
        QCOMPARE(focused, focus);
        QCOMPARE(boxes.records().size(), 1);
        QCOMPARE(boxes.records().first().text, message);
        QCOMPARE(int(boxes.records().first().icon), icon);
        QCOMPARE(boxes.records().first().title, QStringLiteral("Varnel Trevo"));
        // A refusal only reports; it never ends the program.
        QCOMPARE(ending.calls, 0);
    }

    void missedSignOutAcceptsTimesFromTheSignIn_data()
    {
        QTest::addColumn<QTime>("taponTime");
        QTest::addColumn<QString>("hours");
        QTest::addColumn<QString>("minutes");
        QTest::addColumn<QString>("half");
        QTest::addColumn<QTime>("expected");
        QTest::addColumn<QString>("shown");
        QTest::newRow("equal") << QTime(9, 0) << "9"
                               << "00"
                               << "AM" << QTime(9, 0) << "9:00:00 AM";
        QTest::newRow("afternoon") << QTime(9, 0) << "5"
                                   << "30"
                                   << "PM" << QTime(17, 30) << "5:30:00 PM";
        // 12 PM is noon, so 12:59 PM becomes 12:59.
        QTest::newRow("12 PM is noon") << QTime(8, 0) << "12"
                                       << "59"
                                       << "PM" << QTime(12, 59) << "12:59:00 PM";
        // The list has whole minutes: the sign-in's own minute closes the day at the sign-in, never before it, and a
        // day begun in its last minute can still be closed.
        QTest::newRow("the sign-in's minute") << QTime(17, 30, 1) << "5"
                                              << "30"
                                              << "PM" << QTime(17, 30, 1) << "5:30:00 PM";
        // 11:59 PM is 23:59:00, before the 23:59:50 sign-in; the result is 23:59:50, so the day
        // can still be closed.
        QTest::newRow("begun in the day's last minute") << QTime(23, 59, 50) << "11"
                                                        << "59"
                                                        << "PM" << QTime(23, 59, 50) << "11:59:00 PM";
    }
    // An accepted OK closes the dialog by itself, so the step does not reject it. Ltime() shows
    // the chosen minute with zero seconds even when the returned time carries the sign-in's
    // seconds.
    void missedSignOutAcceptsTimesFromTheSignIn()
    {
        QFETCH(QTime, taponTime);
        QFETCH(QString, hours);
        QFETCH(QString, minutes);
        QFETCH(QString, half);
        QFETCH(QTime, expected);
        QFETCH(QString, shown);

        MessageRecorder boxes;
        Form21 dialog;
        whileOpen([&] {
            choose(dialog, hours, minutes, half);
            control<QPushButton>(&dialog, "Cmdok")->click();
        });
        QCOMPARE(dialog.ask(QDate(2026, 12, 9), taponTime), std::optional<QTime>(expected));
        QCOMPARE(dialog.Ltime(), shown);
        QVERIFY(boxes.records().isEmpty());
        QVERIFY(!dialog.isVisible());
    }

    void missedSignOutShowsTheDayAndKeepsItsChoices()
    {
        MessageRecorder boxes;
        Form21 dialog;
        QStringList minutes;
        for (int i = 0; i < control<QComboBox>(&dialog, "Combo2")->count(); ++i)
            minutes << control<QComboBox>(&dialog, "Combo2")->itemText(i);
        // Only these seven minute values can be chosen, so a time such as 5:35 cannot be entered.
        QCOMPARE(minutes, QStringList({"00", "10", "20", "30", "40", "50", "59"}));
        QCOMPARE(control<QComboBox>(&dialog, "Combo1")->count(), 12);
        // PM is the preselected half.
        QCOMPARE(control<QListWidget>(&dialog, "List1")->currentItem()->text(), QStringLiteral("PM"));

        QString date, time;
        whileOpen([&] {
            date = control<QLabel>(&dialog, "lbldate")->text();
            time = control<QLabel>(&dialog, "lbltime")->text();
            choose(dialog, "6", "10", "PM");
            control<QPushButton>(&dialog, "Cmdok")->click();
        });
        QVERIFY(dialog.ask(QDate(2026, 3, 4), QTime(8, 5, 9)));
        // The date is shown month first with leading zeros: QDate(2026, 3, 4) becomes 03/04/2026.
        QCOMPARE(date, QStringLiteral("03/04/2026"));
        // The hour has no leading zero and the seconds are shown: 8:05:09 becomes 8:05:09 AM.
        QCOMPARE(time, QStringLiteral("8:05:09 AM"));

        // Shown again in the same run: the last choice is still there.
        whileOpen([&] { control<QPushButton>(&dialog, "Cmdok")->click(); });
        // Only OK is clicked, so the kept 6:10 PM gives 18:10, which is later than the 8:00
        // sign-in.
        QCOMPARE(dialog.ask(QDate(2026, 3, 5), QTime(8, 0)), std::optional<QTime>(QTime(18, 10)));
    }

    // The first Cancel box is answered OK and the dialog stays open. Escape then leads to a second
    // box, which is answered Cancel; that ends the program once and ask() returns empty.
    void missedSignOutCancel()
    {
        MessageRecorder boxes;
        EndProgramRecorder ending;
        Form21 dialog;
        boxes.script(MsgAnswer::Ok);     // back to the dialog
        boxes.script(MsgAnswer::Cancel); // leave the program
        bool openAfterOk = false;
        whileOpen([&] {
            control<QPushButton>(&dialog, "Cmdcancel")->click();
            openAfterOk = dialog.isVisible();
            QTest::keyClick(&dialog, Qt::Key_Escape);
        });
        QVERIFY(!dialog.ask(QDate(2026, 12, 9), QTime(9, 0)));
        QVERIFY(openAfterOk);
        QCOMPARE(boxes.records().size(), 2);
        const MessageRecord& box = boxes.records().first();
        QCOMPARE(box.text, QStringLiteral("You cannot sign in to Varnel Trevo unless you choose your last sign out "
                                          "time. Click OK to return to your previous screen or Cancel to exit from "
                                          "Varnel Trevo. "));
        // Both boxes have the same text, buttons and icon; the first is checked here.
        QCOMPARE(box.buttons, MsgButtons::OkCancel);
        QCOMPARE(box.icon, MsgIcon::Critical);
        QCOMPARE(ending.calls, 1);
        QVERIFY(!dialog.isVisible());
    }

    // ---- own password ----

    void passwordChange_data()
    {
        QTest::addColumn<QString>("oldPassword");
        QTest::addColumn<QString>("newPassword");
        QTest::addColumn<QString>("confirmation");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("icon");
        QTest::addColumn<bool>("changed");
        // Equal to the password given to ann below, so these rows pass the old-password check.
        const QString stored = QStringLiteral("Secret1");
        const int critical = int(MsgIcon::Critical);
        const int exclamation = int(MsgIcon::Exclamation);
        const int information = int(MsgIcon::Information);
        QTest::newRow("changed") << stored << "N3w pass"
                                 << "N3w pass"
                                 << "The password has been changed." << information << true;
        QTest::newRow("old password wrong") << "Secret2"
                                            << "x"
                                            << "x"
                                            << "The old password is incorrect." << critical << false;
        // The old password is compared with case, so secret1 does not match Secret1.
        QTest::newRow("old password in another case") << "secret1"
                                                      << "x"
                                                      << "x"
                                                      << "The old password is incorrect." << critical << false;
        // The confirmation is also compared with case.
        QTest::newRow("confirmation differs in case") << stored << "Apple"
                                                      << "apple"
                                                      << "Please confirm the new password" << exclamation << false;
        // The old password is checked first, and only its box is shown; the confirmation box never
        // appears.
        QTest::newRow("old wrong and confirmation differs") << "nope"
                                                            << "a"
                                                            << "b"
                                                            << "The old password is incorrect." << critical << false;
        // Quotes and SQL keywords are stored as plain password text, and the hash verifies against
        // them.
        QTest::newRow("apostrophe and SQL are text") << stored << "x' or '1'='1"
                                                     << "x' or '1'='1"
                                                     << "The password has been changed." << information << true;
        // An empty new password with a matching empty confirmation is accepted.
        QTest::newRow("empty new password") << stored << ""
                                            << ""
                                            << "The password has been changed." << information << true;
    }
    // The window gets the user's id, the shown name and a factory for a database connection. One
    // click must show exactly one box, and the stored hash must change only when the row expects a
    // change.
    void passwordChange()
    {
        QFETCH(QString, oldPassword);
        QFETCH(QString, newPassword);
        QFETCH(QString, confirmation);
        QFETCH(QString, message);
        QFETCH(int, icon);
        QFETCH(bool, changed);

        Fixture::User ann;
        ann.login = QStringLiteral("ann");
        ann.password = QStringLiteral("Secret1");
        const int id = f.addUser(ann);
        // Bob has the same password, so a change that touched every row would be caught below.
        f.addUser(QStringLiteral("bob"), QStringLiteral("Secret1"));
        const QString before =
            f.scalar(QStringLiteral("select pasword from Employees where Emp_Id = ?"), {id}).toString();

        MessageRecorder boxes;
        Form4 window(QString::number(id), QStringLiteral("Ann Lee"), [] { return std::make_unique<DataAccess>(); });
        QCOMPARE(control<QLineEdit>(&window, "Text1")->text(), QString::number(id));
        QCOMPARE(control<QLineEdit>(&window, "Text2")->text(), QStringLiteral("Ann Lee"));
        control<QLineEdit>(&window, "Text3")->setText(oldPassword);
        control<QLineEdit>(&window, "Text4")->setText(newPassword);
        control<QLineEdit>(&window, "Text5")->setText(confirmation);
        control<QPushButton>(&window, "Command1")->click();

        QCOMPARE(boxes.texts(), QStringList{message});
        QCOMPARE(int(boxes.records().first().icon), icon);
        QCOMPARE(boxes.records().first().title, QStringLiteral("Varnel Trevo"));
        const QString after =
            f.scalar(QStringLiteral("select pasword from Employees where Emp_Id = ?"), {id}).toString();
        QCOMPARE(after != before, changed);
        QCOMPARE(verifyPassword(newPassword, after), changed);
        // The value read before the click is already an argon2id hash, so this holds in the rows
        // that do not change it as well.
        QVERIFY(after.startsWith(QLatin1String("$argon2id$")));
        // Nobody else's row changes, and the boxes are emptied only after a change.
        QCOMPARE(f.scalar(QStringLiteral("select count(*) from Employees where Status = 'Active'")).toInt(), 2);
        QVERIFY(verifyPassword(
            QStringLiteral("Secret1"),
            f.scalar(QStringLiteral("select pasword from Employees where login_name = 'bob'")).toString()));
        // The old-password box is emptied only after a change, so a failed attempt can be
        // corrected and sent again.
        QCOMPARE(control<QLineEdit>(&window, "Text3")->text().isEmpty(), changed);
        // Text5 is empty either because a change cleared it or because the row entered it empty.
        QCOMPARE(control<QLineEdit>(&window, "Text5")->text().isEmpty(), changed || confirmation.isEmpty());
    }

    void passwordChangeAgainInTheSameWindow()
    {
        Fixture::User ann;
        ann.login = QStringLiteral("ann");
        ann.password = QStringLiteral("one");
        const int id = f.addUser(ann);
        MessageRecorder boxes;
        Form4 window(QString::number(id), QStringLiteral("Ann Lee"), [] { return std::make_unique<DataAccess>(); });
        // The second change works only if the first was stored, since its old password is the
        // first change's new one.
        for (const auto& [from, to] : {std::pair{"one", "two"}, std::pair{"two", "three"}}) {
            control<QLineEdit>(&window, "Text3")->setText(QLatin1String(from));
            control<QLineEdit>(&window, "Text4")->setText(QLatin1String(to));
            control<QLineEdit>(&window, "Text5")->setText(QLatin1String(to));
            control<QPushButton>(&window, "Command1")->click();
        }
        QCOMPARE(boxes.texts(), QStringList({"The password has been changed.", "The password has been changed."}));
        QVERIFY(verifyPassword(
            QStringLiteral("three"),
            f.scalar(QStringLiteral("select pasword from Employees where Emp_Id = ?"), {id}).toString()));
    }

    void passwordNotChangedWhenTheDatabaseIsGone()
    {
        const int id = f.addUser(QStringLiteral("ann"), QStringLiteral("one"));
        MessageRecorder boxes;
        Form4 window(QString::number(id), QStringLiteral("Ann Lee"), [] { return std::make_unique<DataAccess>(); });
        control<QLineEdit>(&window, "Text3")->setText(QStringLiteral("one"));
        control<QLineEdit>(&window, "Text4")->setText(QStringLiteral("two"));
        control<QLineEdit>(&window, "Text5")->setText(QStringLiteral("two"));
        // Points the data source at a file inside a folder that does not exist, so the click
        // cannot reach the database.
        f.writeDataSource(QDir(f.folder()).filePath(QStringLiteral("gone/Attendance.mdb")));
        control<QPushButton>(&window, "Command1")->click();
        // The fixture's own entry is restored before the checks below read the database.
        f.writeDataSource();
        QCOMPARE(boxes.texts(), QStringList{"Password has not been changed"});
        // This failure box has no icon, unlike the other password boxes.
        QCOMPARE(boxes.records().first().icon, MsgIcon::None);
        QVERIFY(verifyPassword(
            QStringLiteral("one"),
            f.scalar(QStringLiteral("select pasword from Employees where Emp_Id = ?"), {id}).toString()));
        // A failed change leaves the typed old password in its box.
        QCOMPARE(control<QLineEdit>(&window, "Text3")->text(), QStringLiteral("one"));
    }

    void passwordWindowCloses()
    {
        Form4 window(QStringLiteral("1"), QStringLiteral("Ann Lee"), [] { return std::make_unique<DataAccess>(); });
        QSignalSpy unloaded(&window, &Form4::unloaded);
        window.show();
        // Escape closes the window and emits unloaded once.
        QTest::keyClick(&window, Qt::Key_Escape);
        QCOMPARE(unloaded.count(), 1);
        QVERIFY(!window.isVisible());
        QVERIFY(!control<QPushButton>(&window, "CmdHelp")->isEnabled());
    }

    // ---- data-source window ----

    void dataSourceRefusesOtherFiles_data()
    {
        QTest::addColumn<QString>("path");
        // Only the exact name Attendance.mdb is accepted; a different case, a longer name or a
        // trailing slash are all refused.
        QTest::newRow("other case") << "/srv/data/attendance.mdb";
        QTest::newRow("longer name") << "/srv/data/Attendance.mdb.bak";
        QTest::newRow("folder") << "/srv/data/Attendance.mdb/";
        QTest::newRow("other file") << "/srv/data/Other.mdb";
        QTest::newRow("empty") << "";
    }
    void dataSourceRefusesOtherFiles()
    {
        QFETCH(QString, path);
        MessageRecorder boxes;
        EndProgramRecorder ending;
        TestDsnWindow window;
        window.answer = QStringLiteral("/srv/data/Attendance.mdb");
        // Browsing to a valid file first enables cmdDSN, so the refusal below comes from the check
        // on the typed path and not from a disabled button.
        control<QPushButton>(&window, "cmdBrows")->click();
        control<QLineEdit>(&window, "Text2")->setText(path); // typed by hand
        control<QPushButton>(&window, "cmdDSN")->click();
        QCOMPARE(boxes.texts(), QStringList{"Please select 'Attendance.mdb' database."});
        QCOMPARE(boxes.records().first().icon, MsgIcon::Critical);
        // The data source still points at the fixture's database, so the refused path was never
        // written.
        QCOMPARE(dataSourcePath(), f.databasePath()); // nothing written
        QCOMPARE(ending.calls, 0);
    }

    void dataSourceWritesTheEntry()
    {
        MessageRecorder boxes;
        EndProgramRecorder ending;
        TestDsnWindow window;
        auto* ok = control<QPushButton>(&window, "cmdDSN");
        // The OK button starts disabled and stays so until a file has been chosen.
        QVERIFY(!ok->isEnabled());
        window.answer = QString(); // a cancelled file dialog changes nothing
        control<QPushButton>(&window, "cmdBrows")->click();
        QVERIFY(!ok->isEnabled());

        const QString path = QDir(f.folder()).filePath(QStringLiteral("elsewhere/Attendance.mdb"));
        window.answer = path;
        control<QPushButton>(&window, "cmdBrows")->click();
        QVERIFY(ok->isEnabled());
        QCOMPARE(control<QLineEdit>(&window, "Text2")->text(), path);
        // A successful write shows one Information box and ends the program once, since the new
        // entry is used only on the next run.
        ok->click();

        QCOMPARE(boxes.texts(), QStringList{"DSN creation has been successful. Please run the application again."});
        QCOMPARE(boxes.records().first().icon, MsgIcon::Information);
        QCOMPARE(ending.calls, 1);
        QCOMPARE(ReadRegistryValue(HKEY_LOCAL_MACHINE, QStringLiteral("SOFTWARE\\ODBC\\ODBC.INI\\Vrq"),
                                   QStringLiteral("DBQ"))
                     .toString(),
                 path);
        // The Driver value is expected to be the driver reported by installedDriver().
        QCOMPARE(ReadRegistryValue(HKEY_LOCAL_MACHINE, QStringLiteral("SOFTWARE\\ODBC\\ODBC.INI\\Vrq"),
                                   QStringLiteral("Driver"))
                     .toString(),
                 installedDriver());
        // The fixture's own data-source entry is put back.
        f.writeDataSource();
    }

    void dataSourceReportsAFailedWrite()
    {
        // odbc.ini cannot be written when a folder stands in its place.
        const QString ini = QDir(f.folder()).filePath(QStringLiteral("odbc.ini"));
        // The real odbc.ini is moved aside so it can be put back afterwards.
        QVERIFY(QFile::rename(ini, ini + QStringLiteral(".kept")));
        QVERIFY(QDir().mkdir(ini));
        MessageRecorder boxes;
        // Answering Help should make the box request help once.
        boxes.script(MsgAnswer::Help);
        HelpRecorder help;
        EndProgramRecorder ending;
        TestDsnWindow window;
        window.answer = QStringLiteral("/srv/data/Attendance.mdb");
        window.show();
        control<QPushButton>(&window, "cmdBrows")->click();
        control<QPushButton>(&window, "cmdDSN")->click();
        // The file is restored before any check, because a failed check returns from the slot and
        // would otherwise leave the folder in place.
        QVERIFY(QDir().rmdir(ini));
        QVERIFY(QFile::rename(ini + QStringLiteral(".kept"), ini));

        QCOMPARE(boxes.texts(), QStringList{"Error in creating DSN. Please see product documentation"});
        QCOMPARE(boxes.records().first().buttons, MsgButtons::OkHelp);
        QCOMPARE(boxes.records().first().icon, MsgIcon::None);
        QCOMPARE(help.calls.size(), 1);
        QCOMPARE(ending.calls, 0);
        // After a failed write the window stays open, so the user can try again.
        QVERIFY(window.isVisible());
        QCOMPARE(dataSourcePath(), f.databasePath());
    }

    void dataSourceCloseAndHelp()
    {
        HelpRecorder help;
        EndProgramRecorder ending;
        TestDsnWindow window;
        window.show();
        QCOMPARE(window.windowTitle(), QStringLiteral("Creating DSN"));
        // A dialog's frame: title only, no minimise, maximise or close box.
        QCOMPARE(window.windowType(), Qt::Dialog);
        QVERIFY(!(window.windowFlags() &
                  (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint)));
        control<QPushButton>(&window, "CmdHelp")->click();
        // F1 is handled on key release in the text box as well as by the Help button, which gives
        // two help calls.
        QTest::keyRelease(control<QLineEdit>(&window, "Text2"), Qt::Key_F1);
        QCOMPARE(help.calls.size(), 2);
        // Each call's second value is the help page; both the button and F1 ask for the install
        // page.
        QCOMPARE(help.calls.first().second, QStringLiteral("3-InstallingVarnelTrevo.htm"));
        QCloseEvent closeBox; // the title bar's close box does nothing
        // Marking the event spontaneous makes it look like one sent by the window system, as a
        // click on the close box would be, rather than a call to close().
        QSpontaneKeyEvent::setSpontaneous(&closeBox);
        QApplication::instance()->notify(&window, &closeBox);
        QVERIFY(!closeBox.isAccepted());
        QVERIFY(window.isVisible());
        QCOMPARE(ending.calls, 0);
        // Escape is the way out: it ends the program once and hides the window.
        QTest::keyClick(&window, Qt::Key_Escape);
        QCOMPARE(ending.calls, 1);
        QVERIFY(!window.isVisible());
    }
};

// QTEST_MAIN builds the application object and runs every test slot. The moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(DialogsTest)
#include "dialogs_test.moc"
