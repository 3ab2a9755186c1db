// Times the detailed attendance report of all users for one year, from the query to the last page laid out, on
// the database the data source `Vrq` opens (the folder ODBCSYSINI names, when set). Prints the median of the runs
// (after one run that warms the caches), "report-year <ms> ms"; the rows and pages go to standard error.
#include "tools/BenchPlans.h"
#include "core/Database.h"
#include "core/widgets/ReportPages.h"
#include "core/platform/ProgramFolder.h"
#include "core/platform/ReportRun.h"
#include "core/platform/ReportTemplate.h"

#include <QCommandLineParser>
#include <QDir>
#include <QGuiApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("trevo-report-bench"));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Times the detailed attendance report of all users for a year."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("year"), QStringLiteral("The year to report, e.g. 2004."));
    const QCommandLineOption runs(QStringLiteral("runs"), QStringLiteral("Timed runs (default 5)."),
                                  QStringLiteral("n"), QStringLiteral("5"));
    parser.addOption(runs);
    parser.process(app);
    bool yearOk = false;
    const int year = parser.positionalArguments().value(0).toInt(&yearOk);
    if (parser.positionalArguments().size() != 1 || !yearOk)
        parser.showHelp(2);

    const QString file = QDir(trevo::programFolder()).filePath(QStringLiteral("AllUserDetailWorkSum.rpt"));
    const trevo::TemplateLoad load = trevo::loadReportTemplate(file);
    if (load.status != trevo::TemplateLoad::Loaded) {
        std::fprintf(stderr, "trevo-report-bench: %s cannot be read %s\n", qPrintable(file), qPrintable(load.detail));
        return 1;
    }
    QSqlDatabase db = trevo::openSharedDatabase();
    if (!db.isOpen()) {
        std::fprintf(stderr, "trevo-report-bench: the data source Vrq cannot be opened\n");
        return 1;
    }
    const QMap<int, QString> fields{{0, QStringLiteral("StartDate; 01/01/%1;True").arg(year)},
                                    {1, QStringLiteral("EndDate; 12/31/%1;true").arg(year)}};

    bool failed = false;
    int rows = 0, lines = 0, pageCount = 0;
    const double ms = trevo::medianMs(parser.value(runs).toInt(), [&] {
        const trevo::ReportOutcome outcome =
            trevo::runReport(db, load.report, fields, QDateTime::currentDateTime());
        if (outcome.status != trevo::ReportOutcome::Done) {
            if (!failed)
                std::fprintf(stderr, "trevo-report-bench: the report did not run (%d) %s\n", int(outcome.status),
                             qPrintable(outcome.detail));
            failed = true;
            return;
        }
        const trevo::ReportPages pages(outcome.result,
                                       trevo::ReportPages::defaultPagePoints(outcome.result.landscape));
        rows = outcome.result.rowCount;
        lines = int(outcome.result.lines.size());
        pageCount = pages.pageCount();
    });
    trevo::closeConnection(db);
    if (failed)
        return 1;

    std::fprintf(stderr, "rows %d, lines %d, pages %d\n", rows, lines, pageCount);
    std::fprintf(stdout, "report-year %.0f ms\n", ms);
    return 0;
}
