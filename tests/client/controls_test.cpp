// The main client's windows as a user meets them on a common screen (1280 x 900): Tab goes through the fields of
// every window that has a date picker in the order the window shows them, leaves every control (a grid, a
// multi-line box, the dashboard's month strip included) and comes round to where it began; the lists show their
// captions whole at the windows' first size.
#include "tests/client/TestSupport.h"
#include "tests/support/Fixture.h"

#include "client/editing/Form17.h"
#include "client/editing/Form18.h"
#include "client/projects/Form13.h"
#include "client/projects/FrmDelayTasks.h"
#include "client/projects/FrmTaskPriority.h"
#include "client/projects/TaskForm.h"
#include "client/projectview/Form19.h"
#include "client/reports/FrmAttendanceRpt.h"
#include "client/reports/FrmProjectRpt.h"
#include "client/reports/frmLeaveRecords.h"
#include "client/reports/frmShortLeaveRecords.h"
#include "client/requests/Form2.h"
#include "client/requests/Form3.h"
#include "client/requests/Form5.h"
#include "client/requests/Form6.h"
#include "client/requests/Form7.h"
#include "client/requests/Form9.h"
#include "core/widgets/ListView.h"

#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeView>
#include <QtTest>

#include <functional>

using namespace trevo;
using namespace trevo::client;

namespace {

// The columns of a list that do not show whole: cut by the list's edge, or narrower than their caption or a cell.
QStringList cutColumns(const QTreeView* list)
{
    QStringList cut;
    const QHeaderView* header = list->header();
    // Each column passes three checks: its right edge lies inside the viewport, its width is at
    // least the header's hint for the caption, and its width is at least every row's cell hint. A
    // column that fails any one of them adds its caption to the result.
    for (int column = 0; column < header->count(); ++column) {
        // Viewport positions are compared with the viewport's width, so a column pushed past the
        // right edge fails here. For example, a column at 900 with a width of 200 ends at 1100,
        // which is past a 1000-wide viewport.
        bool whole =
            header->sectionViewportPosition(column) + header->sectionSize(column) <= list->viewport()->width() &&
            header->sectionSize(column) >= header->sectionSizeHint(column);
        // Every row is checked, so one long cell is enough to mark its column cut. With no rows,
        // only the edge and caption checks count.
        for (int row = 0; row < list->model()->rowCount(); ++row)
            whole = whole &&
                    header->sectionSize(column) >= list->sizeHintForIndex(list->model()->index(row, column)).width();
        // The result holds captions rather than indexes, and callers join them into their failure
        // messages.
        if (!whole)
            cut << list->model()->headerData(column, Qt::Horizontal).toString();
    }
    return cut;
}

// Each entry gives the window's name for the failure text, a factory for a fresh window, and the
// expected keyboard order of each page.
struct Window
{
    const char* name;
    // The factory returns a new top-level widget that the loop takes into a unique_ptr; a null
    // result fails the test under the entry's name.
    std::function<QWidget*()> open;
    // Per page (one for a window without tabs): the controls in their keyboard order, from the first.
    QList<QStringList> pages;
};

} // namespace

class ControlsTest : public QObject
{
    Q_OBJECT

private slots:
    // The whole run stops here unless the offscreen platform took the screen that main writes,
    // since the width checks assume a 1280 x 900 screen.
    void initTestCase() { QCOMPARE(QGuiApplication::primaryScreen()->size(), QSize(1280, 900)); }

    void windowsWithADatePicker()
    {
        Fixture& f = Fixture::instance();
        // Reset comes before the shell and the user are made, so each slot starts from the same
        // data.
        f.reset();
        ShellUnderTest shell;
        Forms& forms = *shell.forms;
        MDIForm1* main = forms.main();
        const int admin =
            f.addUser(administrator(QStringLiteral("boss"), QStringLiteral("Ann"), QStringLiteral("Lee")));
        const LoggedInUser boss = loggedInUser(admin, QStringLiteral("boss"), QStringLiteral("Ann"),
                                               QStringLiteral("Lee"), QStringLiteral("Administrator"));
        // The task window is parented to the main window and is only handed to FrmDelayTasks; it
        // is made once, before the loop, and outlives every window in it.
        auto* tasks = new TaskForm(forms, boss, main);
        // Some windows go through ChildDialog::opened before they are shown; the others come
        // straight from new.
        const auto loaded = [](auto* window) -> QWidget* { return ChildDialog::opened(window); };

        // Each order starts with the control the round begins at. For the windows that have
        // SSTab1, every page's order starts with SSTab1.
        const QList<Window> windows{
            {"Manage Projects",
             [&] { return loaded(new Form13(forms, admin, nullptr)); },
             {{"SSTab1", "Option1", "Text1", "DTPicker1", "Text2", "CmdClose", "CmdHelp"},
              {"SSTab1", "Combo1", "Text3", "CmdClose", "CmdHelp"},
              {"SSTab1", "Combo2", "Text4", "CmdReopen", "CmdClose", "CmdHelp"},
              {"SSTab1", "Combo3", "Combo4", "DTPicker2", "Text5", "CmdClose", "CmdHelp"}}},
            {"task deadline",
             [&] {
                 return loaded(new FrmDelayTasks(forms, admin, tasks, 0, QStringLiteral("Website"),
                                                 QStringLiteral("Design"), QStringLiteral("12/31/2026"), nullptr));
             },
             {{"txtProject", "txtTask", "txtDeadline", "cmbPreviousDealines", "DTPNewDeadline", "CmdReset",
               "cmdClose"}}},
            {"new task",
             [&] { return new FrmTaskPriority(forms, nullptr); },
             {{"TxtTaskName", "List1", "DTPicker1", "OptAssignMe", "CmdOK", "CmdCancel"}}},
            {"attendance editor",
             [&] { return new Form17(forms, 0, nullptr); },
             {{"Option1", "DTPicker1", "DTPicker2", "Command1", "Command2", "Text10", "Text11", "CmbShortLeave",
               "CmbLeave", "CmbLeaveStatus", "MSFlexGrid1"}}},
            {"project sheet editor",
             [&] { return new Form18(forms, 0, nullptr); },
             {{"Option1", "DTPicker1", "DTPicker2", "Command1", "Command2", "Text11", "Text12", "MSFlexGrid1"}}},
            {"leave request",
             [&] { return new Form2(forms, {}, nullptr); },
             {{"SSTab1", "DTPicker1", "DTPicker2", "Combo1", "Text3", "Command1", "Command2", "CmdHelp"}}},
            {"correction request",
             [&] { return new Form3(forms, {}, nullptr); },
             {{"SSTab1", "DTPicker1", "CombTime", "Text5", "CmdClose", "CmdHelp"},
              {"SSTab1", "DTPicker2", "Text7", "Text6", "CmdClose", "CmdHelp"}}},
            {"short leave request",
             [&] { return new Form5(forms, {}, nullptr); },
             {{"SSTab1", "DTPicker1", "Combo2", "Combo1", "Text2", "Command1", "Command2", "CmdHelp"}}},
            {"leave decisions",
             [&] { return new Form6(forms, {}, nullptr); },
             {{"MSFlexGrid1", "DTPicker1", "DTPicker2", "Combo1", "Text5", "Command2", "CmdHelp"}}},
            {"short leave decisions",
             [&] { return new Form7(forms, {}, nullptr); },
             {{"MSFlexGrid1", "Dtpicker1", "CmbDuration", "Combo1", "Text6", "Command2", "CmdHelp"}}},
            {"correction decisions",
             [&] { return new Form9(forms, {}, nullptr); },
             {{"SSTab1", "MSFlexGrid1", "DTPicker1", "Text6", "Text7", "Combo1", "Text8", "CmdClose", "CmdHelp"},
              {"SSTab1", "MSFlexGrid2", "DTPicker2", "Text16", "Text17", "Combo2", "Text18", "CmdClose", "CmdHelp"}}},
            {"leave records",
             [&] { return loaded(new frmLeaveRecords(forms, boss, nullptr)); },
             {{"OptAllUsers", "DtpStartDate", "DtpEndDate", "CmdSearch", "cmdClose", "MSFlexGrid1", "DTPicker1",
               "DTPicker2", "txtComments"}}},
            {"short leave records",
             [&] { return loaded(new frmShortLeaveRecords(forms, boss, nullptr)); },
             {{"OptAllUsers", "DtpStartDate", "DtpEndDate", "CmdSearch", "cmdClose", "MSFlexGrid1", "DTPicker1",
               "txtComments"}}},
            {"attendance report",
             [&] { return new FrmAttendanceRpt(forms, boss, nullptr); },
             {{"DTPicker1", "DTPicker2", "OptSummary", "ListView1", "CmdView", "CmdCancel", "CmdHelp"}}},
            {"project report",
             [&] { return new FrmProjectRpt(forms, boss, nullptr); },
             {{"DTPicker1", "DTPicker2", "LtProject", "OptUserSummary", "CmdView", "CmdCancel", "CmdHelp"}}},
        };

        // Mismatches are collected, so one run reports every window and page instead of stopping
        // at the first.
        QStringList wrong;
        for (const Window& entry : windows) {
            // Each window is deleted at the end of its iteration, before the next one opens.
            const std::unique_ptr<QWidget> window(entry.open());
            QVERIFY2(window, entry.name);
            window->show();
            // Tabbing starts only once the window is exposed.
            QVERIFY(QTest::qWaitForWindowExposed(window.get()));
            // The lookup is null for windows without SSTab1; those have a single page and skip the
            // page switch.
            auto* pages = window->findChild<QTabWidget*>(QStringLiteral("SSTab1"));
            for (int page = 0; page < entry.pages.size(); ++page) {
                if (pages)
                    pages->setCurrentIndex(page);
                const QStringList& order = entry.pages.at(page);
                QStringList expected = order.mid(1);
                // The expected round is the rest of the order followed by the first control again:
                // for {A, B, C} it is {B, C, A}.
                expected << order.first();
                // The third argument is the page's count plus two, which is 9 for a seven-control
                // page. The round is compared whole, so any extra or missing stop counts as a
                // mismatch.
                const QStringList round = tabRound(window.get(), order.first(), int(order.size()) + 2);
                // A mismatch reads like "task deadline, page 1: txtTask > ...", with pages counted
                // from 1.
                if (round != expected)
                    wrong << QStringLiteral("%1, page %2: %3")
                                 .arg(QLatin1String(entry.name))
                                 .arg(page + 1)
                                 .arg(round.join(QStringLiteral(" > ")));
            }
        }
        // All mismatches are joined one per line into a single failure.
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
    }

    // The dashboard: the projects and the clock on the left, then the month's sheet and the day's timesheet.
    void dashboard()
    {
        Fixture& f = Fixture::instance();
        f.reset();
        ShellUnderTest shell;
        f.addUser(administrator(QStringLiteral("boss"), QStringLiteral("Ann"), QStringLiteral("Lee")));
        // This test logs in through the login window, so the dashboard is tabbed inside the frame
        // as a user reaches it.
        MDIForm1* main = logInThroughTheWindow(shell, QStringLiteral("boss"));
        QVERIFY(main);
        // Ten stops, starting after ListView1, come back to it; the month strip, the grid lists
        // and the tab widget each pass focus on instead of keeping it.
        QCOMPARE(tabRound(main, QStringLiteral("ListView1"), 14).join(QStringLiteral(" > ")),
                 QStringLiteral("ProComb > Combtask > CmdChecked > CmdNew > MonthView2 > ListView2 > DTPicker1 > "
                                "SSTab1 > ListView3 > ListView1"));
    }

    // At the frame's first size the projects list shows each of its columns whole, captions and names, the longest
    // name a project can have included: the left column is as wide as they need.
    void projectColumnsWholeAtFirstSight()
    {
        Fixture& f = Fixture::instance();
        f.reset();
        ShellUnderTest shell;
        f.addUser(administrator(QStringLiteral("boss"), QStringLiteral("Ann"), QStringLiteral("Lee")));
        f.addProject(QStringLiteral("Apollo"), QStringLiteral("Project"), QDate(2027, 2, 1));
        // The long name makes the first column's cell hint wider than its caption's, so the width
        // test depends on the column fitting that name.
        f.addProject(QStringLiteral("Urgent Works For The Main Office"), QStringLiteral("Project"), // 32 letters
                     QDate(2027, 4, 1));
        MDIForm1* main = logInThroughTheWindow(shell, QStringLiteral("boss"));
        QVERIFY(main);
        QVERIFY(QTest::qWaitForWindowExposed(main));
        // The widths are judged on the tree view inside the dashboard's ListView, which owns the
        // header.
        QTreeView* projects = control<ListView>(shell.forms->dashboard(), "ListView1")->reportView();
        // Two rows confirm both projects reached the list before any width is judged.
        QCOMPARE(projects->model()->rowCount(), 2);
        QVERIFY(cutColumns(projects).isEmpty());
    }

    // The project window opens as wide as its own records' columns need, the last one ("Assigned to ") whole, and
    // its tabs stand side by side without a gap: the Team View label shows in its tab only while that page is
    // chosen.
    void projectWindowCaptionsWhole()
    {
        Fixture& f = Fixture::instance();
        f.reset();
        ShellUnderTest shell;
        // The long first and last names fill the "Assigned to" cells, which makes the last column
        // the widest test.
        const int boss = f.addUser(
            administrator(QStringLiteral("boss"), QStringLiteral("Maximiliane"), QStringLiteral("Oberhausen")));
        f.addProject(QStringLiteral("Website"));
        f.addMember(boss, QStringLiteral("Website"));
        f.addTask(QStringLiteral("Website"), QStringLiteral("Requirements"), QStringLiteral("In progress"),
                  QStringLiteral("Maximiliane Oberhausen"), QStringLiteral("Maximiliane Oberhausen"));
        // The clock is fixed to the day after the record, so the record is shown as an earlier
        // day's.
        f.clock.now = QDateTime(QDate(2026, 12, 10), QTime(17, 0));
        f.addRecord(boss, QStringLiteral("Website"), QStringLiteral("Requirements"), QDate(2026, 12, 9),
                    QTime(10, 30, 25), QTime(12, 39, 25), QStringLiteral("Check Out"), 2, 9);
        MDIForm1* main = logInThroughTheWindow(shell, QStringLiteral("boss"));
        QVERIFY(main);
        // loadChild receives the child's name and a factory; qobject_cast turns any other result
        // into null, which the next line fails.
        auto* window = qobject_cast<Form19*>(main->loadChild(
            QStringLiteral("Form19"), [&] { return new Form19(*shell.forms, QStringLiteral("Website"), boss); }));
        QVERIFY(window);
        // The wait is on main, the frame the child is loaded into.
        QVERIFY(QTest::qWaitForWindowExposed(main));
        QTreeView* records = control<ListView>(window, "ListView1")->reportView();
        QCOMPARE(records->model()->rowCount(), 1);
        // cutColumns runs a second time only to name the cut captions in the failure message.
        QVERIFY2(cutColumns(records).isEmpty(), qPrintable(cutColumns(records).join(QLatin1Char(' '))));

        auto* pages = control<QTabWidget>(window, "SSTab1");
        QTabBar* tabs = pages->tabBar();
        const int team = pages->indexOf(control<QWidget>(window, "tabTeamView"));
        // As wide as a tab with that caption alone.
        QTabBar plain;
        // The plain bar takes the same font and does not expand, so its single tab with the same
        // caption has that caption's own width.
        plain.setFont(tabs->font());
        plain.setExpanding(false);
        plain.addTab(tabs->tabText(team));
        // While another page is chosen, the Team View tab is exactly that width, with no room kept
        // for its label.
        QCOMPARE(tabs->tabRect(team).width(), plain.tabRect(0).width());
        pages->setCurrentIndex(team);
        QWidget* label = control<QWidget>(window, "Expand");
        // The label sits in the tab as its left-side button, so the tab bar places and shows it.
        QCOMPARE(tabs->tabButton(team, QTabBar::LeftSide), label);
        QVERIFY(label->isVisible());
        // A tab button's geometry and tabRect are both in the tab bar's coordinates, so
        // containment shows the label lies within its tab.
        QVERIFY(tabs->tabRect(team).contains(label->geometry()));
        pages->setCurrentIndex(0);
        QVERIFY(!label->isVisible());
        // Going back to the first page hides the label, and the tab returns to the plain width.
        QCOMPARE(tabs->tabRect(team).width(), plain.tabRect(0).width());
    }
};

// The screen the tests run on: a common one, not the offscreen platform's 800 x 600, where the frame (shown
// maximised) would be narrower than any workstation's.
int main(int argc, char** argv)
{
    // The temporary folder, and the configuration in it, is removed when main returns, after the
    // tests have run.
    QTemporaryDir folder;
    const QString config = folder.filePath(QStringLiteral("screen.json"));
    QFile file(config);
    // A failed open or write returns 1 before QApplication exists, so no test runs on the
    // platform's default screen.
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(R"({"screens": [{"name": "Common", "x": 0, "y": 0, "width": 1280, "height": 900,
                       "logicalDpi": 96, "dpr": 1}]})") < 0)
        return 1;
    file.close();
    // The variable is set before QApplication is built, since the platform is chosen during
    // construction. The offscreen plugin's configfile option loads the screen described in the
    // file.
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.toLocal8Bit());
    QApplication app(argc, argv);
    ControlsTest test;
    // main is written out rather than generated by QTEST_MAIN so the platform can be set first;
    // this macro keeps QFINDTESTDATA's source path as QTEST_MAIN would set it.
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "controls_test.moc"
