// Times the reception desk's refill of its list, every active employee with his status and hours of one day, from
// the query to the last row in the list, on the database that the data source `Vrq` opens (the folder ODBCSYSINI
// names, when set). The day is the server's today, or the latest day before it that has attendance, as a desk
// opened in the morning lists. Prints "desk-refill <ms> ms", the median of the runs, and
// "desk-refill-plans-scanning-a-table <n>" for the statements whose query plans walk a whole table (listed on
// standard error with the day and the number of employees listed).
#include "core/Database.h"
#include "core/ServerClock.h"
#include "core/platform/OdbcIni.h"
#include "tools/BenchPlans.h"

#include "reception/FrmLogin.h"
#include "reception/FrmMain.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QSqlQuery>

#include <cstdio>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("trevo-desk-bench"));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Times the reception desk's list of one day."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("day"),
                                 QStringLiteral("The day to list, e.g. 2024-06-12 (default: today, or the latest "
                                                "day before it with attendance)."),
                                 QStringLiteral("[day]"));
    const QCommandLineOption runs(QStringLiteral("runs"), QStringLiteral("Runs to take the median of."),
                                  QStringLiteral("n"), QStringLiteral("21"));
    parser.addOption(runs);
    parser.process(app);

    trevo::reception::FrmLogin login;
    trevo::reception::ClsMain& data = login.desk().data();
    if (!data.connection().isOpen()) {
        std::fprintf(stderr, "trevo-desk-bench: the data source Vrq cannot be opened\n");
        return 1;
    }
    QDate day = QDate::fromString(parser.positionalArguments().value(0), Qt::ISODate);
    if (!parser.positionalArguments().isEmpty() && !day.isValid())
        parser.showHelp(2);
    if (!day.isValid()) {
        // Rows a request entered for a day ahead are no attendance.
        const std::optional<QDateTime> now = trevo::readServerClock(trevo::dataSourcePath(), 250);
        if (!now) {
            std::fprintf(stderr, "trevo-desk-bench: the server's clock cannot be read\n");
            return 1;
        }
        QSqlQuery latest(data.connection());
        if (trevo::execBound(latest,
                             QStringLiteral("select max(Tapondate) from Empattendance where Tapondate <= ? and "
                                            "SignOutdate <> ?"),
                             {now->date(), trevo::kRequestDay}) &&
            latest.next())
            day = latest.value(0).toDate();
    }
    if (!day.isValid()) {
        std::fprintf(stderr, "trevo-desk-bench: the database has no attendance days\n");
        return 1;
    }

    trevo::reception::FrmMain& desk = login.desk();
    const double median = trevo::medianMs(parser.value(runs).toInt(), [&] { desk.showDay(data, day); });
    std::fprintf(stderr, "day %s: %d employees listed\n", qPrintable(day.toString(Qt::ISODate)), desk.idsListed());
    std::fprintf(stdout, "desk-refill %.2f ms\n", median);
    const QStringList scans = trevo::wholeTableScans(data.connection(), [&] { desk.showDay(data, day); });
    for (const QString& scan : scans)
        std::fprintf(stderr, "desk-refill: %s\n", qPrintable(scan));
    std::fprintf(stdout, "desk-refill-plans-scanning-a-table %d\n", int(scans.size()));
    return scans.isEmpty() ? 0 : 1;
}
