// The administrator's task board, through the data source, with the server's date given.
#include "core/DataAccess.h"
#include "core/TaskBoard.h"
#include "tests/core/CoreFixture.h"

#include <QtTest>

using namespace trevo;

namespace {
// Passed to listTasks as the server's date, so which tasks count as late does not depend on the
// clock; every due date below is an offset from it.
const QDate kToday(2026, 12, 10);
// The order here is the order tabsOf reports, so an expected value such as "InProgress Delayed"
// names InProgress before Delayed.
const QList<QPair<TaskTab, QString>> kTabs = {{TaskTab::InProgress, QStringLiteral("InProgress")},
                                              {TaskTab::Marked, QStringLiteral("Marked")},
                                              {TaskTab::Completed, QStringLiteral("Completed")},
                                              {TaskTab::Delayed, QStringLiteral("Delayed")}};
} // namespace

// Takes f, data, reset and openData from CoreFixture; init rebuilds the database before each test
// function and each data row.
class TaskBoardTest : public QObject, CoreFixture
{
    Q_OBJECT

private:
    // Adds the task through the fixture, takes the largest RecordId as its id, then sets the due
    // date, the delay mark (null when delayTask is empty, so task shows "-") and a fixed marked-by
    // name that the comparisons below expect.
    qint64 addTask(const QString& project, const QString& task, const QString& status, const QDate& end,
                   const QString& delayTask = QString())
    {
        f.addTask(project, task, status);
        const qint64 id = f.scalar(QStringLiteral("select max(RecordId) from UserTasks")).toLongLong();
        f.exec(
            QStringLiteral("update UserTasks set EndDate = ?, DelayTask = ?, CompleteMarkedBy = ? where RecordId = ?"),
            {end, delayTask.isEmpty() ? QVariant() : QVariant(delayTask), QStringLiteral("Cy Park"), id});
        return id;
    }

    // The tabs that list the task, once for each time it is listed.
    QStringList tabsOf(qint64 id)
    {
        QStringList found;
        for (const auto& [tab, name] : kTabs) {
            // Each tab is listed afresh for kToday, so a task shown in two tabs is found twice.
            const QList<TaskRow> rows = listTasks(data->connection(), tab, kToday).value();
            for (const TaskRow& row : rows) {
                if (row.recordId == id)
                    found << name;
            }
        }
        // A task listed in no tab gives an empty list, which joins to the empty string some data
        // rows expect.
        return found;
    }

    // The task as "status|marked by|accepted by|end date|delay".
    QString task(qint64 id)
    {
        // coalesce turns a null CompletedBy or DelayTask into "-", so a task that is neither
        // accepted nor reset ends its string with "|-|", its end date and "|-".
        return f
            .scalar(QStringLiteral("select Status || '|' || CompleteMarkedBy || '|' || coalesce(CompletedBy, '-') || "
                                   "'|' || EndDate || '|' || coalesce(DelayTask, '-') from UserTasks "
                                   "where RecordId = ?"),
                    {id})
            .toString();
    }

private slots:
    void init()
    {
        // Leaves one running project and one project whose status is Completed, whose tasks the
        // tabs list only while they are marked.
        reset();
        f.addProject(QStringLiteral("Running"));
        f.addProject(QStringLiteral("Closed"), QStringLiteral("Project"), kToday, QStringLiteral("Completed"));
        // Two rows of one name in progress (as an older database may hold): its tasks are still listed once.
        f.addProject(QStringLiteral("Twin"));
        // The second row differs only in its type, so a join on the project name alone would list
        // each of its tasks twice.
        f.addProject(QStringLiteral("Twin"), QStringLiteral("Department"));
        QVERIFY(openData());
    }

    // Each row gives where a task stands and the space-separated tabs it must appear in, in kTabs
    // order; an empty string means no tab lists it.
    void whichTab_data()
    {
        QTest::addColumn<QString>("project");
        QTest::addColumn<QString>("status");
        QTest::addColumn<int>("dueInDays");
        QTest::addColumn<QString>("delayTask");
        QTest::addColumn<QString>("tabs");
        const QString running = QStringLiteral("Running");
        const QString closed = QStringLiteral("Closed");
        const QString inProgress = QStringLiteral("In progress");
        const QString marked = QStringLiteral("Marked for completion");
        const QString completed = QStringLiteral("Completed");
        QTest::newRow("in progress, due later") << running << inProgress << 5 << ""
                                                << "InProgress";
        // Due today is not late: only a due date before kToday puts a task in Delayed, as the next
        // row shows.
        QTest::newRow("in progress, due today") << running << inProgress << 0 << ""
                                                << "InProgress";
        QTest::newRow("in progress, due yesterday") << running << inProgress << -1 << ""
                                                    << "InProgress Delayed";
        QTest::newRow("marked, due later") << running << marked << 5 << ""
                                           << "Marked";
        QTest::newRow("marked, due yesterday") << running << marked << -1 << ""
                                               << "Marked Delayed";
        // A completed task is not Delayed for its past due date alone; a reset (DelayTask set)
        // keeps it there, as in the "reset, then accepted" row.
        QTest::newRow("completed, past due") << running << completed << -1 << ""
                                             << "Completed";
        // A reset marks the task Delayed even while its new due date lies ahead.
        QTest::newRow("reset, due later") << running << inProgress << 5 << "Delay"
                                          << "InProgress Delayed";
        QTest::newRow("reset, then accepted") << running << completed << 5 << "Delay"
                                              << "Completed Delayed";
        // Under a completed project only marked tasks are listed, even when they are late and were
        // reset.
        QTest::newRow("of a completed project, in progress") << closed << inProgress << -1 << "Delay"
                                                             << "";
        QTest::newRow("of a completed project, marked") << closed << marked << -1 << ""
                                                        << "Marked";
        QTest::newRow("of a completed project, completed") << closed << completed << -1 << ""
                                                           << "";
        QTest::newRow("of a name two projects share") << "Twin" << inProgress << -1 << ""
                                                      << "InProgress Delayed";
    }
    void whichTab()
    {
        QFETCH(QString, project);
        QFETCH(QString, status);
        QFETCH(int, dueInDays);
        QFETCH(QString, delayTask);
        QFETCH(QString, tabs);
        // dueInDays is an offset from kToday: -1 gives an end date the day before it.
        const qint64 id = addTask(project, QStringLiteral("Design"), status, kToday.addDays(dueInDays), delayTask);
        QCOMPARE(tabsOf(id).join(QLatin1Char(' ')), tabs);
    }

    // In progress: by project, then by task name; the cells come from the task's columns.
    void rowsAndCells()
    {
        // Apex sorts before Running, so its task comes first though it was added last; within
        // Running, Audit precedes Zoning.
        f.addProject(QStringLiteral("Apex"));
        addTask(QStringLiteral("Running"), QStringLiteral("Zoning"), QStringLiteral("In progress"), kToday);
        addTask(QStringLiteral("Running"), QStringLiteral("Audit"), QStringLiteral("In progress"), kToday);
        addTask(QStringLiteral("Apex"), QStringLiteral("Plan"), QStringLiteral("In progress"), kToday);
        QStringList order;
        const QList<TaskRow> rows = listTasks(data->connection(), TaskTab::InProgress).value();
        for (const TaskRow& row : rows)
            order << row.project + QLatin1Char('/') + row.task;
        QCOMPARE(order, (QStringList{"Apex/Plan", "Running/Audit", "Running/Zoning"}));
        const TaskRow& first = rows.first();
        // Owner, assignee and status come from the fixture's task row; markedBy is the name
        // addTask wrote.
        QCOMPARE((QStringList{first.owner, first.assignTo, first.markedBy, first.status}),
                 (QStringList{"Ann Lee", "Ann Lee", "Cy Park", "In progress"}));
        // The start date also comes from the fixture, not from kToday.
        QCOMPARE(first.startDate, QDate(2026, 1, 5));
        QCOMPARE(first.endDate, kToday);
        QVERIFY(!listTasks(data->connection(), TaskTab::Delayed)); // no server date, no list
    }

    // Only a marked task can be accepted, and only a marked or completed one re-initiated; a
    // refused write leaves the row as it was.
    void acceptAndReinitiate_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("accept"); // else re-initiate
        QTest::addColumn<bool>("done");
        QTest::addColumn<QString>("after");
        QTest::newRow("accept a marked task")
            << "Marked for completion" << true << true << "Completed|Cy Park|Bob Stone|2026-12-10|-";
        QTest::newRow("accept a task in progress")
            << "In progress" << true << false << "In progress|Cy Park|-|2026-12-10|-";
        QTest::newRow("accept a completed task") << "Completed" << true << false << "Completed|Cy Park|-|2026-12-10|-";
        // Re-initiating returns the task to In progress, with no accepter.
        QTest::newRow("re-initiate a marked task")
            << "Marked for completion" << false << true << "In progress|Cy Park|-|2026-12-10|-";
        QTest::newRow("re-initiate a completed task")
            << "Completed" << false << true << "In progress|Cy Park|-|2026-12-10|-";
        QTest::newRow("re-initiate a task in progress")
            << "In progress" << false << false << "In progress|Cy Park|-|2026-12-10|-";
    }
    void acceptAndReinitiate()
    {
        QFETCH(QString, status);
        QFETCH(bool, accept);
        QFETCH(bool, done);
        QFETCH(QString, after);
        // Both tasks share a task name in different projects, so the check on other shows that the
        // write touches only the row with this RecordId.
        const qint64 id = addTask(QStringLiteral("Running"), QStringLiteral("Design"), status, kToday);
        const qint64 other = addTask(QStringLiteral("Closed"), QStringLiteral("Design"), status, kToday);
        const WriteOutcome outcome =
            accept ? acceptTask(data->connection(), f.administrator(), id, QStringLiteral("Bob Stone"))
                   : reinitiateTask(data->connection(), f.administrator(), id);
        QCOMPARE(outcome, done ? WriteOutcome::Done : WriteOutcome::Failed);
        QCOMPARE(task(id), after);
        QCOMPARE(task(other), QStringLiteral("%1|Cy Park|-|2026-12-10|-").arg(status)); // same name, other task
    }

    // Each reset keeps the end date it replaced, as a date; the task stays delayed whatever its new end date.
    void resetHistory()
    {
        // Starts two days late, so the first reset records that end date in the history.
        const qint64 id = addTask(QStringLiteral("Running"), QStringLiteral("Design"), QStringLiteral("In progress"),
                                  kToday.addDays(-2));
        QCOMPARE(resetTaskDeadline(data->connection(), f.administrator(), id, kToday.addDays(10)), WriteOutcome::Done);
        QCOMPARE(resetTaskDeadline(data->connection(), f.administrator(), id, kToday.addDays(-30)),
                 WriteOutcome::Done); // any date
        // The end date is the last one set, thirty days before kToday, even though it is in the
        // past, and DelayTask reads Delay.
        QCOMPARE(task(id), QStringLiteral("In progress|Cy Park|-|2026-11-10|Delay"));
        // The history holds each replaced end date in order, the original and then the first
        // reset's; the current end date is not in it.
        QCOMPARE(previousTaskDeadlines(data->connection(), QStringLiteral("Running"), QStringLiteral("Design")).value(),
                 (QList<QDate>{kToday.addDays(-2), kToday.addDays(10)}));
        // typeof gives SQLite's storage class, so this checks that the oldest entry, first by
        // rowid, is stored as text holding the date in ISO form.
        QCOMPARE(f.scalar(QStringLiteral("select typeof(LastDueDates) || ' ' || LastDueDates from DelayTasks "
                                         "order by rowid"))
                     .toString(),
                 QStringLiteral("text 2026-12-08"));
        QCOMPARE(resetTaskDeadline(data->connection(), f.administrator(), id, kToday.addDays(40)), WriteOutcome::Done);
        // Even with its end date forty days ahead, the task is listed both in progress and
        // delayed.
        QCOMPARE(tabsOf(id), (QStringList{"InProgress", "Delayed"}));
        // An id with no task fails instead of reporting success with nothing changed.
        QCOMPARE(resetTaskDeadline(data->connection(), f.administrator(), 999, kToday), WriteOutcome::Failed);
    }

    // Each trigger breaks one of the three writes a reset makes: the history row, the delay mark
    // or the end date.
    void resetIsAtomic_data()
    {
        QTest::addColumn<QString>("trigger");
        QTest::newRow("history fails") << "before insert on DelayTasks";
        QTest::newRow("delay mark fails") << "before update of DelayTask on UserTasks";
        QTest::newRow("end date fails") << "before update of EndDate on UserTasks";
    }
    void resetIsAtomic()
    {
        QFETCH(QString, trigger);
        const qint64 id = addTask(QStringLiteral("Running"), QStringLiteral("Design"), QStringLiteral("In progress"),
                                  kToday.addDays(-2));
        // raise(abort) makes the guarded statement fail with an error.
        QVERIFY(
            f.exec(QStringLiteral("create trigger broken %1 begin select raise(abort, 'broken'); end").arg(trigger)));
        QCOMPARE(resetTaskDeadline(data->connection(), f.administrator(), id, kToday.addDays(10)),
                 WriteOutcome::Failed);
        // Whichever write failed, the task is as addTask left it, with its old end date and no
        // delay mark.
        QCOMPARE(task(id), QStringLiteral("In progress|Cy Park|-|2026-12-08|-"));
        // No history row stays behind either, so the three writes succeed or fail together.
        QCOMPARE(f.scalar(QStringLiteral("select count(*) from DelayTasks")).toInt(), 0);
    }
};

QTEST_MAIN(TaskBoardTest)
#include "task_board_test.moc"
