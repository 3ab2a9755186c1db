// Every window of the main client shows exactly its caption as its title: no name of the program after it.
#include "tests/support/Fixture.h"
#include "tests/client/TestSupport.h"
#include "tests/support/WindowTitles.h"

#include "client/admin/Form10.h"
#include "client/admin/Form11.h"
#include "client/admin/Form12.h"
#include "client/projects/Form13.h"
#include "client/admin/Form14.h"
#include "client/admin/Form15.h"
#include "client/projects/Form16.h"
#include "client/editing/Form17.h"
#include "client/editing/Form18.h"
#include "client/projectview/Form19.h"
#include "client/requests/Form2.h"
#include "core/widgets/Form21.h"
#include "client/requests/Form3.h"
#include "client/requests/Form5.h"
#include "client/requests/Form6.h"
#include "client/requests/Form7.h"
#include "client/admin/Form8.h"
#include "client/requests/Form9.h"
#include "client/shell/Forms.h"
#include "client/shell/FrmAboutMe.h"
#include "client/reports/FrmAttendanceRpt.h"
#include "core/widgets/FrmDSN.h"
#include "client/projects/FrmDelayTasks.h"
#include "client/admin/FrmDepartment.h"
#include "client/shell/FrmLogin.h"
#include "client/reports/FrmProjectRpt.h"
#include "client/projects/FrmTaskPriority.h"
#include "client/admin/FrmuserProperties.h"
#include "client/shell/MDIForm1.h"
#include "client/projects/TaskForm.h"
#include "client/reports/frmAllinfoRpt.h"
#include "client/reports/frmLeaveRecords.h"
#include "client/reports/frmShortLeaveRecords.h"
#include "client/shell/frmSplash.h"
#include "client/admin/setpassword.h"

#include "core/widgets/CommonRoutines.h"
#include "core/widgets/DataSourceSetup.h"
#include "core/widgets/EndProgram.h"
#include "core/widgets/MessageBox.h"
#include "core/widgets/ProgramName.h"
#include "core/widgets/ReportPreview.h"

#include "core/platform/ProgramFolder.h"
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFontMetrics>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>

using namespace trevo;
using namespace trevo::client;

// The test cases share one QApplication, so what one case leaves behind can reach the next:
// initTestCase names the program once, and the display-name case is declared last because
// QTEST_MAIN runs the slots in declaration order.
class TitlesTest : public QObject
{
    Q_OBJECT

private slots:
    // Named as the program names itself at its start.
    void initTestCase() { nameMainClient(); }

    // Every kind of window is built and shown under one Forms, then walked together: the walk runs
    // only inside walkWhileOpen, while a file or print dialog is open, so that dialog is checked
    // along with every window still open.
    void everyWindowShowsItsCaption()
    {
        // Reset first so that the users, company and clock the windows read are the fixture's own.
        Fixture::instance().reset();
        trevo::EndProgramRecorder ending;
        Forms forms(&Fixture::instance().clock);
        // In StartupTest a tick runs the sequence that closes the splash and opens the login,
        // which would change the windows walked here.
        forms.splash()->findChild<QTimer*>(QStringLiteral("Timer1"))->stop(); // no start-up sequence here
        forms.splash()->show();
        forms.login()->show();
        MDIForm1* main = forms.main(); // with the dashboard
        main->show();
        main->findChild<QAction*>(QStringLiteral("mnuchange"))->trigger(); // the password window
        (new FrmAboutMe(main))->show();
        main->loadChild(QStringLiteral("Form19"), [&] { return new Form19(forms, QStringLiteral("Website"), 1); });
        (new FrmTaskPriority(forms, main))->show(); // New Task, as it stands before the dashboard names the project
        (new Form17(forms, 0, main))->show();
        (new Form18(forms, 0, main))->show();
        for (QWidget* request : std::initializer_list<QWidget*>{new Form2(forms, {}, main), new Form3(forms, {}, main),
                                                                new Form5(forms, {}, main), new Form6(forms, {}, main),
                                                                new Form7(forms, {}, main), new Form9(forms, {}, main)})
            request->show();
        // The user administration's windows, as they open for an administrator.
        const int admin = Fixture::instance().addUser(
            administrator(QStringLiteral("boss"), QStringLiteral("Ann"), QStringLiteral("Lee")));
        // The selected user carries the same login, names and role as the stored administrator,
        // with the id given as text.
        const SelectedUser ann{QStringLiteral("boss"),  QString::number(admin),          QStringLiteral("Ann Lee"),
                               QStringLiteral("Staff"), QStringLiteral("Administrator"), QStringLiteral("Active")};
        // The factory hands loadChild a window only when Load succeeds; otherwise the unique_ptr
        // deletes it and loadChild gets nullptr.
        main->loadChild(QStringLiteral("Form10"), [&]() -> QWidget* {
            auto window = std::make_unique<Form10>(forms, admin);
            return window->Load() ? window.release() : nullptr;
        });
        // Confirms Form10 loaded and was registered, since a failed Load leaves no child under
        // that name.
        QVERIFY(main->childWindow(QStringLiteral("Form10")));
        const trevo::LoggedInUser boss = loggedInUser(admin, QStringLiteral("boss"), QStringLiteral("Ann"),
                                                      QStringLiteral("Lee"), QStringLiteral("Administrator"));
        // Kept by name: the company window's title is checked below, and the task window is passed
        // to FrmDelayTasks, so both must exist before the list is built.
        auto* company = new Form12(forms, admin, main);
        auto* tasks = new TaskForm(forms, boss, main);
        for (AdminWindow* window : std::initializer_list<AdminWindow*>{
                 new Form8(forms, admin, main), new FrmDepartment(forms, admin, main),
                 new setpassword(forms, admin, ann, main), new Form11(forms, admin, ann, main),
                 new Form14(forms, admin, ann, main), new FrmuserProperties(forms, admin, ann, main),
                 new Form15(forms, admin, main), company, new Form13(forms, admin, main),
                 new Form16(forms, admin, main), tasks,
                 new FrmDelayTasks(forms, admin, tasks, 0, QStringLiteral("Website"), QStringLiteral("Design"),
                                   QStringLiteral("12/31/2026"), main)}) {
            // Load must succeed before show, or the window would be walked without its data and
            // title.
            QVERIFY(window->Load());
            window->show();
        }
        // The company window's title is the stored name.
        QCOMPARE(company->windowTitle(), QStringLiteral("Varnel Test"));
        // The records windows, the report dialogs and a report's preview.
        for (RecordsWindow* records : {ChildDialog::opened<RecordsWindow>(new frmLeaveRecords(forms, boss, main)),
                                       ChildDialog::opened<RecordsWindow>(new frmShortLeaveRecords(forms, boss, main))}) {
            // opened gives null when a records window does not open, which would crash on show
            // without this check.
            QVERIFY(records);
            records->show();
        }
        for (QDialog* report : std::initializer_list<QDialog*>{new frmAllinfoRpt(forms, boss, main),
                                                               new FrmAttendanceRpt(forms, boss, main),
                                                               new FrmProjectRpt(forms, boss, main)})
            report->show();
        // Only the title is set; the preview's caption is the second argument, and the walk checks
        // it against that caption.
        trevo::ReportResult result;
        result.title = QStringLiteral("Users");
        auto* preview = new trevo::ReportPreview(result, QStringLiteral("User Information Report"), main);
        preview->show();
        // Save as PDF proposes the report's name in the user's own folders, never the program's folder.
        const QString pdf = preview->suggestedPdfPath();
        // The trailing slash matters: with a home of /home/ann, a path under /home/ann2 would pass
        // a plain prefix check.
        QVERIFY2(pdf.startsWith(QDir::homePath() + QLatin1Char('/')) && !pdf.startsWith(trevo::programFolder()),
                 qPrintable(pdf));
        QVERIFY(pdf.endsWith(QLatin1String(".pdf")));
        forms.missedSignOut()->show();
        forms.dsn()->show();
        ShowHelpTopic(trevo::helpFilePath(), QStringLiteral("4-1Alookattheinterface.htm"));
        // Held by a unique_ptr, so the box is deleted when the test ends rather than left for the
        // later cases.
        const std::unique_ptr<QMessageBox> box = trevo::makeMessageBox(
            {QStringLiteral("Please select hours"), trevo::MsgButtons::Ok, trevo::MsgIcon::None, trevo::kTitle});
        box->show();

        // All of them, and each file or print dialog while it is open.
        const auto walkWhileOpen = [this](const std::function<void()>& open) {
            // If the timer never fires, the result stays this one entry, so the comparison with an
            // empty list fails instead of passing unchecked.
            QStringList wrong = {QStringLiteral("(not walked)")};
            // A zero-delay timer fires only once an event loop runs; open() starts a modal loop,
            // so the walk happens while the dialog is up, and closing it lets open() return.
            QTimer::singleShot(0, this, [&] {
                wrong = wrongWindowTitles();
                if (QWidget* dialog = QApplication::activeModalWidget())
                    dialog->close();
            });
            open();
            return wrong;
        };
        // The file dialog is opened from the data-source window, starting at the fixture's
        // database file.
        QCOMPARE(walkWhileOpen([&] { trevo::chooseDatabaseFile(forms.dsn(), Fixture::instance().databasePath()); }),
                 QStringList());
        // Save as PDF and Print each open their own dialog, so each gets a walk of its own.
        for (const char* action : {"actionSavePdf", "actionPrint"})
            QCOMPARE(walkWhileOpen([&] { preview->findChild<QAction*>(QLatin1String(action))->trigger(); }),
                     QStringList());
    }

    // A message box is wide enough for its whole title beside the title bar's icon and buttons, however short its
    // text.
    void messageBoxesAreWideEnoughForTheirTitle_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("title");
        // Short texts, where the box's width comes from the title rather than the text.
        QTest::newRow("hours") << "Please select hours" << trevo::kTitle;
        QTest::newRow("minutes") << "Please select minutes" << trevo::kTitle;
        // The shortest text with a longer title, the case most likely to clip the title bar.
        QTest::newRow("console") << "OK"
                                 << "Varnel Trevo Server";
        // A long text, whose width must still leave the title in full and unchanged.
        QTest::newRow("long text")
            << "Varnel Trevo server seems to be busy or offline. Please wait for up to 15 seconds to login again."
            << trevo::kTitle;
    }
    void messageBoxesAreWideEnoughForTheirTitle()
    {
        QFETCH(QString, text);
        QFETCH(QString, title);
        const std::unique_ptr<QMessageBox> box =
            trevo::makeMessageBox({text, trevo::MsgButtons::Ok, trevo::MsgIcon::None, title});
        box->show();
        // Waits until the box is exposed, so width() is its laid-out size rather than the size
        // before layout.
        QVERIFY(QTest::qWaitForWindowExposed(box.get()));
        QFont bold = box->font();
        bold.setBold(true);
        // Title bars draw the title in bold: a title measuring 150 px needs a box at least 150 +
        // 96 = 246 px wide.
        const int titleBar = QFontMetrics(bold).horizontalAdvance(title) + 4 * 24; // icon, three buttons
        QVERIFY2(box->width() >= titleBar, qPrintable(QStringLiteral("%1 < %2").arg(box->width()).arg(titleBar)));
        // The title must be exactly the one given, with nothing added.
        QCOMPARE(box->windowTitle(), title);
    }

    // What the walk finds when a program names itself for display as well: Qt adds that name to every title.
    // (Last: a display name cannot be taken back.)
    void aDisplayNameShowsInEveryTitle()
    {
        Fixture::instance().reset();
        Forms forms(&Fixture::instance().clock);
        forms.dsn()->show();
        // Set only after the data-source window is shown, and it cannot be unset, so every later
        // case would see it.
        QGuiApplication::setApplicationDisplayName(QStringLiteral("Varnel Trevo"));
        // Qt shows the caption, an em dash and the display name, so the shown title differs from
        // the window's own caption.
        QCOMPARE(shownTitle(forms.dsn()), QStringLiteral("Creating DSN \u2014 Varnel Trevo"));
        // The walk reports each such window by class name, with the shown title and then the
        // expected caption.
        QVERIFY(wrongWindowTitles().contains(
            QStringLiteral("FrmDSN: \"Creating DSN \u2014 Varnel Trevo\" instead of \"Creating DSN\"")));
    }
};

// Runs the slots in declaration order, which keeps the display-name case after the others.
QTEST_MAIN(TitlesTest)
#include "titles_test.moc"
