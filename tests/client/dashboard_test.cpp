// The dashboard: its lists after a login, the reloads on date, month and tab changes, the six-second cycle and
// the login's later gates, with the server's clock fixed.
#include "tests/support/Fixture.h"
#include "tests/client/TestSupport.h"

#include "client/shell/Class1.h"
#include "client/shell/Form1.h"
#include "core/widgets/Form21.h"
#include "client/shell/FrmLogin.h"
#include "client/shell/MDIForm1.h"

#include "core/Database.h"
#include "core/widgets/ListView.h"
#include "core/widgets/MonthView.h"
#include "core/widgets/SSTab.h"
#include "core/Sheets.h"
#include "core/widgets/Splitter.h"
#include "core/widgets/Twips.h"
#include "core/widgets/ccrpDtp.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QTreeView>
#include <QtTest>

#include <functional>

using namespace trevo;
using namespace trevo::client;

namespace {
const QDate kToday(2026, 12, 10);
const QString kClockUnread =
    QStringLiteral("Varnel Trevo could not read the server's clock.\nPlease try to login again.");

// Runs a step of the test once, when the watched window is shown.
class OnShow : public QObject
{
public:
    explicit OnShow(std::function<void()> step) : m_step(std::move(step)) {}
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Show && m_step)
            std::exchange(m_step, {})();
        return false;
    }

private:
    std::function<void()> m_step;
};

// The texts of row n (from 1) as the list shows them.
QStringList rowTexts(ListView* list, int row)
{
    QStringList texts;
    for (int i = 0; i < list->ColumnHeaders().Count(); ++i)
        texts << list->ListItems().Item(row)->SubItems(i);
    return texts;
}

QList<int> boldCells(ListView* list, int row)
{
    QList<int> bold;
    for (int i = 0; i < list->ColumnHeaders().Count(); ++i) {
        if (list->ListItems().Item(row)->ListSubItems(i).Bold())
            bold << i;
    }
    return bold;
}
} // namespace

class DashboardTest : public QObject
{
    Q_OBJECT

private:
    Fixture& f = Fixture::instance();
    std::unique_ptr<ShellUnderTest> shell;
    int ann = 0;
    int bob = 0;

    FrmLogin* login() { return shell->forms->login(); }
    MDIForm1* main() { return shell->forms->loadedMain(); }
    Form1* dashboard() { return shell->forms->dashboard(); }
    template <class T> T* in(const char* name) { return control<T>(dashboard(), name); }

    void logIn(const QString& name = QStringLiteral("ann")) { logInAs(*shell->forms, name); }

    void tick(int times = 1)
    {
        for (int i = 0; i < times; ++i)
            QMetaObject::invokeMethod(dashboard(), "on_Timer1_timeout");
    }

    bool gateOpen(int id)
    {
        return f.scalar(QStringLiteral("select RunStatus from Employees where Emp_Id = ?"), {id}).toBool();
    }
    void openGate() { QVERIFY(f.exec(QStringLiteral("update Employees set RunStatus = 1"))); }
    QString signedInPanel() { return control<QLabel>(main(), "StatusBar1Panel3")->text(); }
    // The Timer pane's clock button: "Clock Out" while it shows a running record.
    QString clockButton() { return in<QPushButton>("CmdChecked")->text(); }
    int runningRecord(int id, const QDate& day)
    {
        return f.addRecord(id, QStringLiteral("Apollo"), QStringLiteral("Design"), day, QTime(8, 0), QTime(8, 0),
                           QStringLiteral("Check In"));
    }

    void closeDayElsewhere(int id)
    {
        QVERIFY(f.exec(QStringLiteral("update Empattendance set SignOutdate = ?, SignOuttime = ? where Emp_Id = ?"),
                       {kToday, QTime(11, 0), id}));
    }

    // Ann and Bob on Apollo (a project) and Support (a department); Bob's record runs.
    void addProjects()
    {
        f.addProject(QStringLiteral("Apollo"), QStringLiteral("Project"), QDate(2027, 2, 1));
        f.addProject(QStringLiteral("Support"), QStringLiteral("Department"));
        f.addProject(QStringLiteral("Zeta"), QStringLiteral("Project"), QDate(2027, 3, 1));
        f.addMember(ann, QStringLiteral("Apollo"));
        f.addMember(ann, QStringLiteral("Support"));
        f.addMember(bob, QStringLiteral("Apollo"));
        f.addMember(bob, QStringLiteral("Zeta"));
        f.addTask(QStringLiteral("Apollo"), QStringLiteral("Design"));
        f.addTask(QStringLiteral("Apollo"), QStringLiteral("Build"), QStringLiteral("Completed"));
        f.addRecord(ann, QStringLiteral("Apollo"), QStringLiteral("Design"), kToday, QTime(8, 0), QTime(10, 5),
                    QStringLiteral("Check Out"), 2, 5);
        f.addRecord(bob, QStringLiteral("Apollo"), QStringLiteral("Design"), kToday, QTime(9, 0), QTime(9, 0),
                    QStringLiteral("Check In"));
        f.addRecord(ann, QStringLiteral("Support"), QStringLiteral("Desk"), kToday.addDays(-1), QTime(8, 0),
                    QTime(9, 0), QStringLiteral("Check Out"), 1, 0);
    }

private slots:
    void init()
    {
        f.reset();
        ann = f.addUser(QStringLiteral("ann"));
        bob = f.addUser(administrator(QStringLiteral("bob"), QStringLiteral("Bob"), QStringLiteral("Ray")));
        shell = std::make_unique<ShellUnderTest>();
        f.clock.now = QDateTime(kToday, QTime(9, 30));
    }

    void cleanup() { shell.reset(); }

    // What the login fills: the projects list and the day sheet (through the menus by role) and the month.
    void listsAfterLogin_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("projects");
        QTest::addColumn<int>("logRows");
        QTest::newRow("user") << "ann" << QStringList({"Apollo", "Support"}) << 2;
        QTest::newRow("administrator") << "bob" << QStringList({"Apollo", "Support", "Zeta"}) << 2;
    }
    void listsAfterLogin()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, projects);
        QFETCH(int, logRows);
        addProjects();
        logIn(name);
        QVERIFY(main()->isVisible());
        QVERIFY(shell->boxes.records().isEmpty());

        auto* list = in<ListView>("ListView1");
        QStringList shown;
        for (int i = 1; i <= list->ListItems().Count(); ++i)
            shown << list->ListItems().Item(i)->Text();
        QCOMPARE(shown, projects);
        QCOMPARE(rowTexts(list, 1), QStringList({"Apollo", "1", "1", "2/1/2027"}));
        QCOMPARE(list->ListItems().Item(1)->SmallIcon(), kProjectIcon);
        QCOMPARE(rowTexts(list, 2), QStringList({"Support", "0", "0", ""}));
        QCOMPARE(list->ListItems().Item(2)->SmallIcon(), kDepartmentIcon);
        auto* combo = in<QComboBox>("ProComb");
        QCOMPARE(combo->count(), projects.size());
        QCOMPARE(combo->itemText(0), QStringLiteral("Apollo"));
        QCOMPARE(combo->currentIndex(), -1);
        auto* log = in<ListView>("ListView4");
        QCOMPARE(log->ListItems().Count(), logRows);
        QCOMPARE(rowTexts(log, 1).at(5), QStringLiteral("Working"));
        QCOMPARE(boldCells(log, 1), QList<int>({0, 5}));
        QCOMPARE(boldCells(log, 2), QList<int>());
        auto* own = in<ListView>("ListView3");
        if (name == QLatin1String("ann")) {
            QCOMPARE(own->ListItems().Count(), 1);
            QCOMPARE(rowTexts(own, 1).mid(0, 6),
                     QStringList({"Apollo", "Design", "12/10/2026", "8:00:00 AM", "10:05:00 AM", "2:05"}));
        }
        // The month's sheet holds the day just signed in, bold.
        auto* month = in<ListView>("ListView2");
        QCOMPARE(month->ListItems().Count(), 1);
        QCOMPARE(rowTexts(month, 1).mid(0, 4), QStringList({"12/10/2026", "9:30:00 AM", " ", " "}));
        QCOMPARE(boldCells(month, 1), QList<int>({0, 1}));
    }

    // At the frame's size the Timer pane shows all it holds, the running task's lines included, and the projects
    // list takes the rest of the column (at least its design height); the lists' columns show whole names.
    void panesShowWholeTexts()
    {
        addProjects();
        f.addProject(QStringLiteral("Apollo Website Relaunch for the Northern Region"));
        f.addMember(bob, QStringLiteral("Apollo Website Relaunch for the Northern Region"));
        QVERIFY(f.exec(QStringLiteral("update Tasks set Projectname = ?, Projecttasks = ? where Status = 'Check In'"),
                       {QStringLiteral("Apollo Website Relaunch for the Northern Region"),
                        QStringLiteral("Requirements and design review")}));
        shell->forms->main()->resize(1280, 900); // a common screen's size
        logIn(QStringLiteral("bob"));
        QCOMPARE(in<QLabel>("Label3")->text(), QStringLiteral("Requirements and design review"));
        auto* pane = in<QWidget>("fraLeftBottom");
        QVERIFY(in<QWidget>("frunningtime")->isVisible());
        for (const char* name : {"Label2", "Label3", "Label6", "CmdChecked", "CmdComplettask", "LabCompany"}) {
            auto* widget = in<QWidget>(name);
            const QRect place(widget->mapTo(pane, QPoint(0, 0)), widget->size());
            QVERIFY2(pane->rect().contains(place), name);
            // Not squeezed below what its text needs.
            QVERIFY2(widget->width() >= widget->minimumSizeHint().width(), name);
            if (widget->hasHeightForWidth())
                QVERIFY2(widget->height() >= widget->heightForWidth(widget->width()), name);
        }
        QVERIFY(in<Splitter>("HSplitter1")->position() >= 2040);
        auto* projects = in<ListView>("ListView1");
        QCOMPARE(projects->ListItems().Count(), 4);
        for (int row = 0; row < 4; ++row) {
            const QModelIndex cell = projects->reportView()->model()->index(row, 0);
            QVERIFY(projects->reportView()->columnWidth(0) >= projects->reportView()->sizeHintForIndex(cell).width());
            QVERIFY(projects->reportView()->viewport()->rect().contains(projects->reportView()->visualRect(cell).bottomLeft()));
        }
    }

    void userWithoutProjects()
    {
        f.addProject(QStringLiteral("Apollo"));
        f.addMember(bob, QStringLiteral("Apollo"));
        f.addRecord(bob, QStringLiteral("Apollo"), QStringLiteral("Design"), kToday, QTime(9, 0), QTime(9, 0),
                    QStringLiteral("Check In"));
        logIn();
        QVERIFY(dashboard()->fillProjects(dashboard()->data()));
        auto* list = in<ListView>("ListView1");
        QCOMPARE(list->ListItems().Count(), 1);
        QCOMPARE(rowTexts(list, 1), QStringList({"No project assigned", "", "", ""}));
        QCOMPARE(list->ListItems().Item(1)->SmallIcon(), 0);
        QCOMPARE(in<ListView>("ListView4")->ListItems().Count(), 0);
        QCOMPARE(in<QComboBox>("ProComb")->count(), 0);
    }

    // A day chosen on "My View" refills only the own sheet; on "Team View" the projects, the members' log and the
    // project combo; each list keeps the day it was last filled for. A month chosen refills the month's sheet.
    void reloadsOnDateMonthAndTab()
    {
        addProjects();
        logIn();
        Class1& object = dashboard()->data();
        dashboard()->setServerDate(QDateTime(kToday, QTime(9, 30)));
        dashboard()->fillProjects(object);
        dashboard()->fillOwnDaySheet(object);
        auto* own = in<ListView>("ListView3");
        auto* log = in<ListView>("ListView4");
        auto* tabs = in<SSTab>("SSTab1");
        auto* picker = in<ccrpDtp>("DTPicker1");
        QCOMPARE(own->ListItems().Count(), 1);
        QCOMPARE(log->ListItems().Count(), 2);
        QCOMPARE(tabs->Caption(), QStringLiteral("&My View"));

        picker->setDate(kToday.addDays(-1)); // My View
        QCOMPARE(own->ListItems().Count(), 1);
        QCOMPARE(own->ListItems().Item(1)->Text(), QStringLiteral("Support"));
        QCOMPARE(log->ListItems().Count(), 2); // still today's
        picker->setDate(kToday.addDays(-2));
        QCOMPARE(own->ListItems().Count(), 0);

        tabs->setCurrentIndex(1);
        QCOMPARE(tabs->Caption(), QStringLiteral("&Team View"));
        QCOMPARE(log->ListItems().Count(), 2); // a tab switch reloads nothing
        in<QComboBox>("ProComb")->setCurrentIndex(0);
        picker->setDate(kToday.addDays(-1)); // Team View
        QCOMPARE(log->ListItems().Count(), 1);
        QCOMPARE(log->ListItems().Item(1)->Text(), QStringLiteral("Ann Lee"));
        QCOMPARE(in<QComboBox>("ProComb")->currentIndex(), -1);
        QCOMPARE(own->ListItems().Count(), 0); // still for the day before

        f.addDay(ann, QDate(2026, 11, 3), QTime(9, 0), QDate(2026, 11, 3), QTime(17, 0));
        auto* calendar = in<MonthView>("MonthView2");
        calendar->showPreviousMonth();
        QCOMPARE(dashboard()->monthViewDate(), QDate(2026, 11, 10));
        auto* month = in<ListView>("ListView2");
        QCOMPARE(month->ListItems().Count(), 1);
        QCOMPARE(month->ListItems().Item(1)->Text(), QStringLiteral("11/3/2026"));
        QVERIFY(shell->boxes.records().isEmpty());
    }

    // A list sorted by a header keeps that order when it is filled again, and the bold goes with the running
    // record's row wherever it stands.
    void sortKeptAcrossARefill()
    {
        addProjects();
        f.addRecord(ann, QStringLiteral("Apollo"), QStringLiteral("Design"), kToday, QTime(10, 30), QTime(11, 0),
                    QStringLiteral("Check Out"), 0, 30);
        logIn();
        dashboard()->setServerDate(QDateTime(kToday, QTime(9, 30)));
        Class1& object = dashboard()->data();
        dashboard()->fillProjects(object);
        auto* log = in<ListView>("ListView4");
        auto startTimes = [log] {
            QStringList times;
            for (int n = 1; n <= log->ListItems().Count(); ++n)
                times << log->ListItems().Item(n)->SubItems(4);
            return times;
        };
        QCOMPARE(startTimes(), QStringList({"10:30:00 AM", "9:00:00 AM", "8:00:00 AM"})); // latest first
        QHeaderView* header = log->reportView()->header();
        auto clickHeader = [header](int column) {
            QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                              QPoint(header->sectionViewportPosition(column) + 5, header->height() / 2));
        };
        clickHeader(4);
        QCOMPARE(startTimes(), QStringList({"8:00:00 AM", "9:00:00 AM", "10:30:00 AM"})); // by time, not text
        clickHeader(4);
        QCOMPARE(startTimes(), QStringList({"10:30:00 AM", "9:00:00 AM", "8:00:00 AM"}));
        clickHeader(4);

        // A record clocked in meanwhile by another member; the refill keeps the order by start time.
        f.addRecord(bob, QStringLiteral("Apollo"), QStringLiteral("Design"), kToday, QTime(7, 15), QTime(7, 15),
                    QStringLiteral("Check In"));
        dashboard()->fillProjects(object);
        QCOMPARE(startTimes(), QStringList({"7:15:00 AM", "8:00:00 AM", "9:00:00 AM", "10:30:00 AM"}));
        QCOMPARE(log->ColumnHeaders().Item(5).Icon(), 1);
        for (int n = 1; n <= 4; ++n) {
            const bool running = log->ListItems().Item(n)->SubItems(5) == QLatin1String("Working");
            QCOMPARE(boldCells(log, n), running ? QList<int>({0, 5}) : QList<int>());
        }
        QCOMPARE(boldCells(log, 1), QList<int>({0, 5}));
        QCOMPARE(boldCells(log, 3), QList<int>({0, 5}));
    }

    // Where a splitter ends when it is released: at or beyond its lower limit, then at or before its upper one (the
    // window's size less a margin); a pane whose controls need more than its limit keeps what they need. The panes
    // follow on the release, and only then.
    void splitterLimitsOnRelease_data()
    {
        QTest::addColumn<QString>("splitter");
        QTest::addColumn<int>("releasedAt");
        QTest::addColumn<int>("lowerLimit");
        QTest::addColumn<int>("upperMargin");
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::newRow("HSplitter1 above its lower limit") << "HSplitter1" << 900 << 1500 << 1000 << Qt::LeftButton;
        QTest::newRow("HSplitter1 below its upper limit") << "HSplitter1" << 30000 << 1500 << 1000 << Qt::LeftButton;
        QTest::newRow("HSplitter2 above its lower limit") << "HSplitter2" << 1200 << 2000 << 1000 << Qt::RightButton;
        QTest::newRow("HSplitter2 below its upper limit") << "HSplitter2" << 30000 << 2000 << 1000 << Qt::LeftButton;
        QTest::newRow("VSplitter1 left of its lower limit") << "VSplitter1" << 1000 << 2800 << 2000 << Qt::LeftButton;
        QTest::newRow("VSplitter1 right of its upper limit") << "VSplitter1" << 30000 << 2800 << 2000 << Qt::LeftButton;
        QTest::newRow("VSplitter1 in between") << "VSplitter1" << 6000 << 2800 << 2000 << Qt::LeftButton;
    }
    void splitterLimitsOnRelease()
    {
        QFETCH(QString, splitter);
        QFETCH(int, releasedAt);
        QFETCH(int, lowerLimit);
        QFETCH(int, upperMargin);
        QFETCH(Qt::MouseButton, button);
        shell->forms->main()->resize(1280, 900);
        logIn();
        QVERIFY(QTest::qWaitForWindowExposed(shell->forms->main()));
        auto* control = in<Splitter>(splitter.toLatin1().constData());
        QWidget* bar = control->bar();
        const bool horizontal = control->orientation() == Qt::Vertical; // a horizontal bar between upper and lower panes
        const auto along = [horizontal](QSize size) { return horizontal ? size.height() : size.width(); };
        QWidget* first = control->widget(0);
        QWidget* second = control->widget(1);
        const QPoint grip = horizontal ? QPoint(10, 1) : QPoint(1, 10);
        const QRect before = first->geometry();
        QTest::mousePress(bar, button, {}, grip);
        const int offset = twipsToPixels(releasedAt) - (horizontal ? bar->y() : bar->x());
        const QPointF to = horizontal ? QPointF(10, offset) : QPointF(offset, 10);
        QMouseEvent move(QEvent::MouseMove, to, bar->mapToGlobal(to), Qt::NoButton, button, Qt::NoModifier);
        QApplication::sendEvent(bar, &move);
        QCOMPARE(first->geometry(), before); // only the line moves while dragging
        QTest::mouseRelease(bar, button, {}, grip);

        const int inner = along(control->size());
        // What a pane's controls need, its wrapped texts at its width included.
        const auto needs = [&](QWidget* pane) {
            const int wraps = horizontal && pane->hasHeightForWidth() ? pane->heightForWidth(pane->width()) : 0;
            return std::max(along(pane->minimumSizeHint()), wraps);
        };
        const int lower = std::max(twipsToPixels(lowerLimit), needs(first));
        const int upper = std::min(twipsToPixels(pixelsToTwips(inner) - upperMargin),
                                   inner - control->handleWidth() - needs(second));
        const int end = std::min(std::max(twipsToPixels(releasedAt), lower), upper);
        QCOMPARE(control->thickness(), 60);
        QCOMPARE(along(first->size()), end);
        QCOMPARE(horizontal ? second->y() : second->x(), end + control->handleWidth());
        QCOMPARE(along(second->size()), inner - end - control->handleWidth());
        QVERIFY(end == along(before.size()) || before != first->geometry());
    }

    // However small the frame is made, every pane keeps its limit and what its controls need: nothing is hidden
    // or laid over another pane, and the frame stops at the size that shows the whole dashboard, also once the
    // Timer pane shows a running task.
    void panesKeepTheirLimitsInASmallFrame_data()
    {
        QTest::addColumn<bool>("clockRunning");
        QTest::newRow("Clock In") << false;
        QTest::newRow("Clock Out") << true;
    }
    void panesKeepTheirLimitsInASmallFrame()
    {
        QFETCH(bool, clockRunning);
        shell->forms->main()->resize(1280, 900);
        logIn();
        QVERIFY(QTest::qWaitForWindowExposed(shell->forms->main()));
        dashboard()->setClockRunning(clockRunning);
        shell->forms->main()->resize(200, 150);
        QApplication::processEvents();
        QWidget* view = shell->forms->main()->findChild<QMdiArea*>(QStringLiteral("mdiArea"))->viewport();
        // The dashboard at no less than it needs, all of it in the frame's view; the frame follows a change of what
        // the dashboard needs through the layout requests that it posts.
        const auto wholeDashboard = [this, view] {
            const QSize needs = dashboard()->minimumSizeHint();
            return dashboard()->width() >= needs.width() && dashboard()->height() >= needs.height() &&
                   view->rect().contains(QRect(dashboard()->mapTo(view, QPoint(0, 0)), dashboard()->size()));
        };
        QTRY_VERIFY(wholeDashboard());
        const struct
        {
            const char* pane;
            int limit; // twips
            bool width;
        } panes[] = {{"fraLeftTop", 1500, false}, {"fraMiddleTop", 2000, false}, {"fraLeftTop", 2800, true},
                     {"fraLeftBottom", 0, false}, {"fraMiddleBottom", 0, false}};
        for (const auto& [name, limit, width] : panes) {
            auto* pane = in<QWidget>(name);
            const int size = width ? pane->width() : pane->height();
            const int needs = width ? pane->minimumSizeHint().width() : pane->minimumSizeHint().height();
            QVERIFY2(size >= std::max(twipsToPixels(limit), needs), name);
        }
        for (const char* lower : {"fraLeftBottom", "fraMiddleBottom"}) {
            auto* pane = in<QWidget>(lower);
            QVERIFY2(pane->mapTo(dashboard(), QPoint(0, pane->height())).y() <= dashboard()->height(), lower);
        }
    }

    // The cycle runs on every sixth tick; a step that fails skips the later ones, the counter goes back to 0 all
    // the same, and the next cycle starts afresh.
    void cycleSkipsAfterAFailureAndResetsItsCounter()
    {
        logIn();
        openGate();
        f.addDay(bob, kToday, QTime(8, 0), kOpenDay, QTime(8, 0));
        const int task = runningRecord(ann, kToday); // clocked in on another workstation
        tick(5);
        QVERIFY(gateOpen(ann));
        QCOMPARE(clockButton(), QStringLiteral("Clock In"));
        tick();
        QVERIFY(!gateOpen(ann));                              // the heartbeat
        QCOMPARE(clockButton(), QStringLiteral("Clock Out")); // the running task
        QCOMPARE(signedInPanel(), QStringLiteral("Signed in Users: 2"));

        // The clock fails: the open day cannot be judged, so the running task and the count are skipped.
        f.clock.now.reset();
        openGate();
        f.addDay(bob, kToday.addDays(-20), QTime(8, 0), kOpenDay, QTime(8, 0));
        QVERIFY(f.exec(QStringLiteral("update Tasks set Status = 'Check Out' where RecordId = ?"), {task}));
        tick(6);
        QVERIFY(!gateOpen(ann));
        QCOMPARE(clockButton(), QStringLiteral("Clock Out"));
        QCOMPARE(signedInPanel(), QStringLiteral("Signed in Users: 2"));
        QVERIFY(shell->boxes.records().isEmpty());
        QVERIFY(main()->isVisible());

        // The clock is back: six ticks later the whole cycle runs again.
        f.clock.now = QDateTime(kToday, QTime(9, 31));
        tick(5);
        QCOMPARE(clockButton(), QStringLiteral("Clock Out"));
        tick();
        QCOMPARE(clockButton(), QStringLiteral("Clock In"));
        QCOMPARE(signedInPanel(), QStringLiteral("Signed in Users: 3"));
        QVERIFY(main()->isVisible());
    }

    // A sign-out made elsewhere sends the user back to the login window at the next cycle, also when the server's
    // clock cannot be read then.
    void dayClosedElsewhereReturnsToTheLogin_data()
    {
        QTest::addColumn<bool>("clockReads");
        QTest::newRow("clock read") << true;
        QTest::newRow("clock unreadable") << false;
    }
    void dayClosedElsewhereReturnsToTheLogin()
    {
        QFETCH(bool, clockReads);
        logIn();
        QVERIFY(main()->isVisible());
        tick(3);
        closeDayElsewhere(ann);
        runningRecord(ann, kToday);
        if (!clockReads)
            f.clock.now.reset();
        tick(3);
        QVERIFY(!main()->isVisible());
        QVERIFY(login()->isVisible());
        QVERIFY(!dashboard()->timerActive());
        QVERIFY(!main()->signOutEnabled());
        QVERIFY(main()->taponEnabled());
        // The cycle that signs the user out still runs its later steps when the clock read.
        QCOMPARE(clockButton(), clockReads ? QStringLiteral("Clock Out") : QStringLiteral("Clock In"));
        QVERIFY(shell->boxes.records().isEmpty());
    }

    // While the missed-sign-out dialog of a cycle waits for the user, further ticks do nothing.
    void noCycleInsideACycle()
    {
        logIn();
        QVERIFY(f.exec(QStringLiteral("update Empattendance set Tapondate = ? where Emp_Id = ?"),
                       {kToday.addDays(-1), ann}));
        int asked = 0;
        QTimer::singleShot(0, this, [&] {
            Form21* dialog = shell->forms->loadedMissedSignOut();
            QVERIFY(dialog && dialog->isVisible());
            ++asked;
            tick(13); // would run two more cycles
            control<QComboBox>(dialog, "Combo1")->setCurrentText(QStringLiteral("5"));
            control<QComboBox>(dialog, "Combo2")->setCurrentText(QStringLiteral("00"));
            control<QListWidget>(dialog, "List1")->setCurrentRow(0);
            control<QPushButton>(dialog, "Cmdok")->click();
        });
        tick(6);
        QCOMPARE(asked, 1);
        const auto days = f.rows(QStringLiteral("select SignOutdate, SignOuttime, DailyHours from Empattendance"));
        QCOMPARE(days.size(), 1);
        QCOMPARE(days.first().at(0).toDate(), kToday.addDays(-1));
        QCOMPARE(days.first().at(2).toInt(), 7);
        QVERIFY(login()->isVisible());
        QVERIFY(!dashboard()->timerActive()); // the session ended with the day it closed
    }

    // The login's later gates: when the menus, the running task or the sheets cannot read the clock or the
    // database, the user is told so and gets the login window, not a main window without its cycle.
    void laterGatesStopTheLogin_data()
    {
        QTest::addColumn<int>("gate");
        QTest::addColumn<bool>("database");
        QTest::addColumn<QString>("message");
        // A database without one of its tables is none of ours, and is named so.
        const QString notOurs = QStringLiteral("Varnel Trevo cannot use its database.\nThe file \"%1\" holds no Varnel "
                                               "Trevo database.")
                                    .arg(Fixture::instance().databasePath());
        QTest::newRow("projects unreadable at the menus") << 2 << true << notOurs;
        QTest::newRow("month sheet unreadable") << 3 << true << notOurs;
        QTest::newRow("clock gone at the running task") << 3 << false << kClockUnread;
    }
    void laterGatesStopTheLogin()
    {
        QFETCH(int, gate);
        QFETCH(bool, database);
        QFETCH(QString, message);
        f.addDay(ann, kToday, QTime(8, 0), kOpenDay, QTime(8, 0)); // no sign-in at this login
        // Without the clock a record of an earlier day cannot be told from one of today: it is not closed.
        const int task = runningRecord(ann, database ? kToday : kToday.addDays(-1));
        // The later gates fail once the main window shows, after the menus, before the running task.
        OnShow later([&, this] {
            if (database)
                QVERIFY(f.exec(QStringLiteral("alter table Empattendance rename to Gone")));
            else
                f.clock.now.reset();
        });
        if (gate == 2)
            QVERIFY(f.exec(QStringLiteral("drop table UserProject")));
        else
            shell->forms->main()->installEventFilter(&later);
        logIn();

        QCOMPARE(shell->boxes.texts(), QStringList{message});
        QVERIFY(login()->isVisible());
        QVERIFY(!main()->isVisible());
        QVERIFY(!dashboard()->timerActive());
        QCOMPARE(clockButton(), gate == 3 ? QStringLiteral("Clock Out") : QStringLiteral("Clock In"));
        QCOMPARE(f.rowText(QStringLiteral("Tasks"), QStringLiteral("Status"), task), QStringLiteral("Check In"));
        QCOMPARE(shell->ending.calls, 0);
        if (gate == 3 && database)
            QVERIFY(f.exec(QStringLiteral("alter table Gone rename to Empattendance")));
        QVERIFY(gateOpen(ann)); // no heartbeat, no last name: the login did not finish
    }

    void helpHintsAndTheWindowsOpenedLater()
    {
        addProjects();
        logIn();
        dashboard()->fillProjects(dashboard()->data());
        QTest::keyRelease(in<ListView>("ListView2"), Qt::Key_F1);
        QCOMPARE(shell->help.calls.size(), 1);
        QCOMPARE(shell->help.calls.first().second, QStringLiteral("4-1Alookattheinterface.htm"));

        const QList<QPair<const char*, QString>> hints{
            {"fltlblMain", "View of the projects in progress."},
            {"ListView1", "Shows projects in progress. Click to view further details."},
            {"fraLeftTop", "Ready"},
            {"flblbltimer", "Timer"},
            {"ListView2", "View of the Attendance sheet."},
            {"fmblblMain", "Project sheet"},
            {"ListView3", "Your project sheet."},
            {"ListView4", "Team project sheet."},
            {"frunningtime", "Ready"},
            {"CmdComplettask", "Mark the task as complete."},
        };
        auto* panel = control<QLabel>(main(), "StatusBar1Panel1");
        for (const auto& [name, text] : hints) {
            QEvent enter(QEvent::Enter);
            QApplication::sendEvent(in<QWidget>(name), &enter);
            QCOMPARE(panel->text(), text);
        }
        // Entering the month calendar leaves the hint as it was.
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(in<QWidget>("MonthView2"), &enter);
        QCOMPARE(panel->text(), QStringLiteral("Mark the task as complete."));

        // The project window and the leave request open over the dashboard, which waits for each.
        QSignalSpy project(dashboard(), &Form1::projectWindowRequested);
        QSignalSpy leave(dashboard(), &Form1::leaveRequestWindowRequested);
        auto* list = in<ListView>("ListView1");
        QTreeView* rows = list->reportView();
        list->resize(400, 200);
        const QModelIndex second = rows->model()->index(1, 0);
        QTest::mouseClick(rows->viewport(), Qt::LeftButton, {}, rows->visualRect(second).center());
        QCOMPARE(project.size(), 1);
        QCOMPARE(project.first().first().toString(), QStringLiteral("Support"));
        QTest::mouseDClick(rows->viewport(), Qt::LeftButton, {}, rows->visualRect(second).center());
        QCOMPARE(project.size(), 2);
        QCOMPARE(project.last().first().toString(), QStringLiteral("Support"));
        QWidget* projectWindow = main()->childWindow(QStringLiteral("Form19"));
        QVERIFY(projectWindow);
        QCOMPARE(projectWindow->windowTitle(), QStringLiteral("Project Name:   Support"));
        QVERIFY(!dashboard()->isEnabled());
        projectWindow->close();
        QVERIFY(dashboard()->isEnabled());
        QTest::mouseClick(in<QLabel>("Label13"), Qt::LeftButton);
        QCOMPARE(leave.size(), 1);
        QVERIFY(main()->childWindow(QStringLiteral("Form2")));
        QVERIFY(!dashboard()->isEnabled());
    }
};

QTEST_MAIN(DashboardTest)
#include "dashboard_test.moc"
