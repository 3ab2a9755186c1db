// Times the detailed attendance report of all users for one year on the database the data source `Vrq` opens (the
// folder ODBCSYSINI names, when set): what a user waits for, from the query to the preview window shown on its first
// page with "Page 1 of n", and then the move to its last page. Prints the medians of the runs (after one run that
// warms the caches), "report-year <ms> ms" and "report-year-last-page <ms> ms"; the pages go to standard error.
#include "tools/BenchPlans.h"
#include "core/Database.h"
#include "core/widgets/ReportPreview.h"
#include "core/platform/ProgramFolder.h"
#include "core/platform/ReportRun.h"
#include "core/platform/ReportTemplate.h"

#include <QAction>
#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>

#include <algorithm>
#include <cstdio>
#include <memory>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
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

    // The first run warms the caches and is not counted.
    const int timedRuns = std::max(1, parser.value(runs).toInt());
    int rows = 0, pageCount = 0;
    QString shownAtLast;
    QList<double> openMs, lastPageMs;
    for (int run = 0; run <= timedRuns; ++run) {
        QElapsedTimer timer;
        timer.start();
        // As the report dialog opens it: a template read by groups reads the pages shown.
        trevo::ReportOutcome outcome =
            load.report.readsByGroups()
                ? trevo::runReportSummary(db, load.report, fields, QDateTime::currentDateTime())
                : trevo::runReport(db, load.report, fields, QDateTime::currentDateTime());
        if (outcome.status != trevo::ReportOutcome::Done) {
            std::fprintf(stderr, "trevo-report-bench: the report did not run (%d) %s\n", int(outcome.status),
                         qPrintable(outcome.detail));
            trevo::closeConnection(db);
            return 1;
        }
        rows = outcome.grouped ? outcome.grouped->result().rowCount : outcome.result.rowCount;
        const auto preview =
            outcome.grouped ? std::make_unique<trevo::ReportPreview>(outcome.grouped, QStringLiteral("Vrq"),
                                                                     QStringLiteral("Report"), nullptr)
                            : std::make_unique<trevo::ReportPreview>(std::move(outcome.result),
                                                                     QStringLiteral("Report"), nullptr);
        preview->resize(900, 700);
        preview->show();
        preview->grab(); // painted as the user sees it
        pageCount = preview->pageCount();
        const double opened = double(timer.nsecsElapsed()) / 1e6;

        timer.restart();
        preview->findChild<QAction*>(QStringLiteral("actionLast"))->trigger();
        preview->grab();
        const double atLast = double(timer.nsecsElapsed()) / 1e6;
        shownAtLast = preview->findChild<QLabel*>(QStringLiteral("pageLabel"))->text();
        if (run > 0) {
            openMs << opened;
            lastPageMs << atLast;
        }
    }
    trevo::closeConnection(db);

    std::fprintf(stderr, "rows %d, pages %d; at the last page: %s\n", rows, pageCount, qPrintable(shownAtLast));
    std::fprintf(stdout, "report-year %.0f ms\n", trevo::median(openMs));
    std::fprintf(stdout, "report-year-last-page %.0f ms\n", trevo::median(lastPageMs));
    return 0;
}
