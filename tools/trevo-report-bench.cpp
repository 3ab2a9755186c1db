// Times every report template beside the programs on the database the data source `Vrq` opens (the folder
// ODBCSYSINI names, when set), as a user meets it: from View (the template read, the server clock, the queries) to
// the preview window shown and painted on its first page with "Page 1 of n", and then the move to its last page.
// Each template runs over one year with the widest choice it allows: all users, the project with the most records
// of that year, its busiest task, the user with the most attendance rows of that year, the project's busiest member
// (the report of one user's project has no period), the active users. Prints the medians of the runs (after one run
// that warms the caches), "report-<template> <ms> ms" and, for a report of more than one page,
// "report-<template>-last-page <ms> ms"; the choices and page counts go to standard error.
#include "core/Database.h"
#include "core/platform/ProgramFolder.h"
#include "core/platform/ReportTemplate.h"
#include "core/widgets/CrystalReport.h"
#include "core/widgets/MessageBox.h"
#include "core/widgets/ReportPreview.h"
#include "tools/BenchPlans.h"

#include <QAction>
#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHash>
#include <QLabel>
#include <QSqlQuery>

#include <algorithm>
#include <cstdio>

using namespace trevo;

namespace {

// The first column of the statement's first row (the rows come busiest first); empty when there is none.
QString busiest(QSqlDatabase db, const QString& sql, const QVariantList& values)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!execBound(query, sql, values) || !query.next())
        return QString();
    return query.value(0).toString();
}

// What a user chooses in the report dialogs, by parameter name, as the dialogs write it (set-up only, not timed).
QHash<QString, QString> widestChoices(QSqlDatabase db, int year)
{
    const QDate first(year, 1, 1);
    const QDate last(year, 12, 31);
    const QString project =
        busiest(db,
                QStringLiteral("select Projectname, count(*) from Tasks where StartDate between ? and ? group by "
                               "Projectname order by 2 desc"),
                {first, last});
    const QString task = busiest(db,
                                 QStringLiteral("select Projecttasks, count(*) from Tasks where Projectname = ? and "
                                                "StartDate between ? and ? group by Projecttasks order by 2 desc"),
                                 {project, first, last});
    const QString user = busiest(db,
                                 QStringLiteral("select e.login_name, count(*) from Empattendance a join Employees e "
                                                "on e.Emp_Id = a.Emp_Id where a.Tapondate between ? and ? group by "
                                                "e.login_name order by 2 desc"),
                                 {first, last});
    const QString member = busiest(db,
                                   QStringLiteral("select e.login_name, count(*) from Tasks t join Employees e on "
                                                  "e.Emp_Id = t.Emp_Id where t.Projectname = ? group by e.login_name "
                                                  "order by 2 desc"),
                                   {project});
    return {{QStringLiteral("ProjectName"), project},
            {QStringLiteral("Task"), task},
            {QStringLiteral("StartDate"), first.toString(QStringLiteral("MM/dd/yyyy"))},
            {QStringLiteral("EndDate"), last.toString(QStringLiteral("MM/dd/yyyy"))},
            {QStringLiteral("name"), user},
            {QStringLiteral("status"), QStringLiteral("Active")},
            {QStringLiteral("member"), member}};
}

struct Timing
{
    double opened = 0;
    double atLast = 0;
    int pages = 0;
    QString shownAtLast;
};

// One run through the report control, as the report dialog's View runs it; nothing when the report did not show.
std::optional<Timing> viewOnce(CrystalReport& control, const QString& connection, const QString& file,
                               const QMap<int, QString>& fields)
{
    QElapsedTimer timer;
    timer.start();
    control.setConnection(connection);
    control.setTemplateFile(file);
    for (auto it = fields.begin(); it != fields.end(); ++it)
        control.setParameterField(it.key(), it.value());
    control.prepare();
    control.setDestination(0);
    control.setAction(1);
    ReportPreview* preview = control.lastPreview();
    if (!preview)
        return std::nullopt;
    preview->resize(900, 700);
    preview->grab(); // painted as the user sees it
    Timing timing;
    timing.opened = double(timer.nsecsElapsed()) / 1e6;
    timing.pages = preview->pageCount();

    timer.restart();
    preview->findChild<QAction*>(QStringLiteral("actionLast"))->trigger();
    preview->grab();
    timing.atLast = double(timer.nsecsElapsed()) / 1e6;
    timing.shownAtLast = preview->findChild<QLabel*>(QStringLiteral("pageLabel"))->text();
    delete preview;
    return timing;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("trevo-report-bench"));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Times every report template over a year, View to page 1."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("year"), QStringLiteral("The year to report, e.g. 2004."));
    const QCommandLineOption runs(QStringLiteral("runs"), QStringLiteral("Timed runs (default 5)."),
                                  QStringLiteral("n"), QStringLiteral("5"));
    const QCommandLineOption only(QStringLiteral("template"), QStringLiteral("Only this template (file name)."),
                                  QStringLiteral("file"));
    parser.addOptions({runs, only});
    parser.process(app);
    bool yearOk = false;
    const int year = parser.positionalArguments().value(0).toInt(&yearOk);
    if (parser.positionalArguments().size() != 1 || !yearOk)
        parser.showHelp(2);

    QSqlDatabase db = openSharedDatabase();
    if (!db.isOpen()) {
        std::fprintf(stderr, "trevo-report-bench: the data source Vrq cannot be opened\n");
        return 1;
    }
    const QString connection = connectionString(db);
    QHash<QString, QString> choices = widestChoices(db, year);
    closeConnection(db);
    std::fprintf(stderr, "year %d, project \"%s\", task \"%s\", user \"%s\", the project's member \"%s\"\n", year,
                 qPrintable(choices.value(QStringLiteral("ProjectName"))),
                 qPrintable(choices.value(QStringLiteral("Task"))), qPrintable(choices.value(QStringLiteral("name"))),
                 qPrintable(choices.value(QStringLiteral("member"))));

    // A failure's message box is recorded, not shown: the bench says what it was and goes on.
    MessageRecorder messages;
    QWidget owner;
    const int timedRuns = std::max(1, parser.value(runs).toInt());
    const QDir folder(programFolder());
    int status = 0;
    for (const QString& name : folder.entryList({QStringLiteral("*.rpt")}, QDir::Files, QDir::Name)) {
        if (parser.isSet(only) && name != parser.value(only))
            continue;
        const QString file = folder.filePath(name);
        const TemplateLoad load = loadReportTemplate(file);
        if (load.status != TemplateLoad::Loaded) {
            std::fprintf(stderr, "trevo-report-bench: %s cannot be read %s\n", qPrintable(name),
                         qPrintable(load.detail));
            status = 1;
            continue;
        }
        // The parameters in the order the template declares them; one user's project report names its member.
        QMap<int, QString> fields;
        for (const ReportParameter& parameter : load.report.parameters) {
            if (parameter.isFixed())
                continue;
            QString value = choices.value(parameter.name);
            if (parameter.name == QLatin1String("name") && !load.report.parameter(QStringLiteral("StartDate")))
                value = choices.value(QStringLiteral("member"));
            fields.insert(int(fields.size()), QStringLiteral("%1; %2;True").arg(parameter.name, value));
        }

        CrystalReport control(&owner);
        control.setReportTitle(load.report.title);
        QList<double> openMs, lastPageMs;
        Timing timing;
        for (int run = 0; run <= timedRuns; ++run) {
            const std::optional<Timing> once = viewOnce(control, connection, file, fields);
            if (!once)
                break;
            timing = *once;
            if (run > 0) {
                openMs << timing.opened;
                lastPageMs << timing.atLast;
            }
        }
        const QString report = QFileInfo(name).completeBaseName();
        if (openMs.isEmpty()) {
            std::fprintf(stderr, "trevo-report-bench: %s did not show: %s\n", qPrintable(name),
                         qPrintable(messages.texts().join(QLatin1Char(' '))));
            messages.clear();
            status = 1;
            continue;
        }
        std::fprintf(stderr, "%s: %d pages; at the last page: %s\n", qPrintable(name), timing.pages,
                     qPrintable(timing.shownAtLast));
        std::fprintf(stdout, "report-%s %.0f ms\n", qPrintable(report), median(openMs));
        if (timing.pages > 1)
            std::fprintf(stdout, "report-%s-last-page %.0f ms\n", qPrintable(report), median(lastPageMs));
        std::fflush(stdout);
    }
    return status;
}
