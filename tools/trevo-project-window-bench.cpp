// Times the opening of the project window on the busiest project of the database that the data source `Vrq`
// opens (the folder ODBCSYSINI names, when set), in the project's busiest month, for the member with the most
// records in it: the window loads, and all eight lists are filled by choosing their pages. Prints
// "project-window <ms> ms", the median of the runs, and "project-window-plans-scanning-a-table <n>" for the
// statements whose query plans walk a whole table (listed on standard error with the project, month and list sizes).
#include "tools/BenchPlans.h"
#include "core/Database.h"
#include "core/ServerClock.h"

#include "client/projectview/ExpandLabel.h"
#include "client/projectview/Form19.h"
#include "client/shell/Forms.h"
#include "core/widgets/ListView.h"
#include "core/widgets/SSTab.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QHash>
#include <QSqlQuery>

#include <cstdio>

using namespace trevo;
using namespace trevo::client;

namespace {

// The window's calendars open on this moment, as if the server's clock read it.
struct BenchClock : trevo::ServerClockSource
{
    QDateTime now;
    std::optional<QDateTime> read() override { return now; }
};

struct Target
{
    QString project;
    QDate month;
    int empId = 0;
    int records = 0;
};

// The busiest project, its busiest month and that month's busiest member (set-up only, not timed).
std::optional<Target> busiest(QSqlDatabase db)
{
    Target target;
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!trevo::execBound(query, QStringLiteral("select Projectname, count(*) from Tasks group by Projectname "
                                                "order by 2 desc")) ||
        !query.next())
        return std::nullopt;
    target.project = query.value(0).toString();
    query.finish();
    if (!trevo::execBound(query, QStringLiteral("select StartDate, Emp_Id from Tasks where Projectname = ?"),
                          {target.project}))
        return std::nullopt;
    QHash<QDate, int> months;
    QHash<QPair<QDate, int>, int> members;
    while (query.next()) {
        const QDate day = query.value(0).toDate();
        const QDate month(day.year(), day.month(), 1);
        ++months[month];
        ++members[{month, query.value(1).toInt()}];
    }
    for (auto it = months.cbegin(); it != months.cend(); ++it) {
        if (it.value() > target.records) {
            target.records = it.value();
            target.month = it.key();
        }
    }
    int most = 0;
    for (auto it = members.cbegin(); it != members.cend(); ++it) {
        if (it.key().first == target.month && it.value() > most) {
            most = it.value();
            target.empId = it.key().second;
        }
    }
    return target;
}

// Opens the window and fills the six lists the opening leaves for later, page by page.
void openAndFill(Forms& forms, const Target& target, QStringList* sizes = nullptr)
{
    Form19 window(forms, target.project, target.empId);
    auto* outer = window.findChild<SSTab*>(QStringLiteral("SSTab1"));
    auto* inner = window.findChild<SSTab*>(QStringLiteral("SSTab2"));
    outer->setCurrentIndex(1); // Summary
    outer->setCurrentIndex(2); // Team View: everybody's records
    emit window.findChild<ExpandLabel*>(QStringLiteral("Expand"))->Click();
    for (int page = 1; page <= 3; ++page) // the totals by date, user and task
        inner->setCurrentIndex(page);
    outer->setCurrentIndex(3); // Task View
    if (sizes) {
        for (int n = 1; n <= 8; ++n)
            *sizes << QString::number(
                window.findChild<ListView*>(QStringLiteral("ListView%1").arg(n))->ListItems().Count());
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("trevo-project-window-bench"));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Times the project window on the busiest project."));
    parser.addHelpOption();
    const QCommandLineOption runs(QStringLiteral("runs"), QStringLiteral("Runs to take the median of."),
                                  QStringLiteral("n"), QStringLiteral("21"));
    parser.addOption(runs);
    parser.process(app);

    QSqlDatabase db = trevo::openSharedDatabase();
    if (!db.isOpen()) {
        std::fprintf(stderr, "trevo-project-window-bench: the data source Vrq cannot be opened\n");
        return 1;
    }
    const std::optional<Target> target = busiest(db);
    if (!target) {
        std::fprintf(stderr, "trevo-project-window-bench: the database has no project-time records\n");
        return 1;
    }

    BenchClock clock;
    clock.now = QDateTime(target->month.addDays(14), QTime(12, 0));
    Forms forms(&clock);
    QStringList sizes;
    openAndFill(forms, *target, &sizes); // the list sizes, for the record
    const double median = trevo::medianMs(parser.value(runs).toInt(), [&] { openAndFill(forms, *target); });
    std::fprintf(stderr, "project \"%s\", %s, Emp_Id %d: %d records; rows of ListView1 to ListView8: %s\n",
                 qPrintable(target->project), qPrintable(target->month.toString(QStringLiteral("MM/yyyy"))),
                 target->empId, target->records, qPrintable(sizes.join(QLatin1Char(' '))));
    std::fprintf(stdout, "project-window %.2f ms\n", median);
    const QStringList scans = trevo::wholeTableScans(db, [&] { openAndFill(forms, *target); });
    for (const QString& scan : scans)
        std::fprintf(stderr, "project-window: %s\n", qPrintable(scan));
    std::fprintf(stdout, "project-window-plans-scanning-a-table %d\n", int(scans.size()));
    trevo::closeConnection(db);
    return scans.isEmpty() ? 0 : 1;
}
