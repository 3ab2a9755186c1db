// Times the reception desk's refill of its list: every active employee with his status and hours of one day, from
// the query to the last row in the list, on the database the data source `Vrq` opens (the folder ODBCSYSINI names,
// when set). Prints "desk-refill <ms> ms", the median of the runs; the rows go to standard error.
#include "reception/FrmLogin.h"
#include "reception/FrmMain.h"

#include "Database.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QSqlQuery>

#include <algorithm>
#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("trevo-desk-bench"));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Times the reception desk's list of one day."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("day"),
                                 QStringLiteral("The day to list, e.g. 2024-06-12 (default: the latest day with "
                                                "attendance)."),
                                 QStringLiteral("[day]"));
    const QCommandLineOption runs(QStringLiteral("runs"), QStringLiteral("How many timed refills (default 15)."),
                                  QStringLiteral("n"), QStringLiteral("15"));
    parser.addOption(runs);
    parser.process(app);

    reception::FrmLogin login;
    reception::FrmMain& desk = login.desk();
    reception::ClsMain& data = desk.data();
    if (!data.cn.isOpen()) {
        std::fprintf(stderr, "trevo-desk-bench: the data source Vrq cannot be opened\n");
        return 1;
    }
    QDate day = QDate::fromString(parser.positionalArguments().value(0), Qt::ISODate);
    if (!parser.positionalArguments().isEmpty() && !day.isValid())
        parser.showHelp(2);
    if (!day.isValid()) {
        QSqlQuery latest(data.cn);
        if (latest.exec(QStringLiteral("select max(Tapondate) from Empattendance")) && latest.next())
            day = latest.value(0).toDate();
    }
    if (!day.isValid()) {
        std::fprintf(stderr, "trevo-desk-bench: no day to list\n");
        return 1;
    }

    const int count = std::max(1, parser.value(runs).toInt());
    data.Users(day); // the first refill warms the connection and the list
    QList<double> times;
    for (int i = 0; i < count; ++i) {
        QElapsedTimer timer;
        timer.start();
        data.Users(day);
        times << timer.nsecsElapsed() / 1e6;
    }
    std::sort(times.begin(), times.end());
    std::fprintf(stderr, "day %s, employees listed %d\n", qPrintable(day.toString(Qt::ISODate)), desk.arrayindex);
    std::fprintf(stdout, "desk-refill %.2f ms\n", times.at(times.size() / 2));
    return 0;
}
