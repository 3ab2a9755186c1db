// Writes the data source `Vrq` for a database file into the system odbc.ini (the folder ODBCSYSINI names, when
// set), with the same values as the programs' data-source windows. With --driver-library it prints where the
// SQLite3 ODBC driver's library is, for an odbcinst.ini of one's own.
#include "core/platform/OdbcIni.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("trevo-dsn"));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Writes the ODBC data source Vrq for a Varnel Trevo database."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("database"), QStringLiteral("The database file (it must exist)."));
    const QCommandLineOption driverLibrary(
        QStringLiteral("driver-library"),
        QStringLiteral("Prints the SQLite3 ODBC driver's library file, as the machine registers it, and ends."));
    parser.addOption(driverLibrary);
    parser.process(app);
    if (parser.isSet(driverLibrary)) {
        const QString library = trevo::sqliteDriverLibrary();
        if (library.isEmpty()) {
            std::fprintf(stderr, "trevo-dsn: the SQLite3 ODBC driver is not installed\n");
            return 1;
        }
        std::fprintf(stdout, "%s\n", qPrintable(library));
        return 0;
    }
    if (parser.positionalArguments().size() != 1)
        parser.showHelp(2);

    const QFileInfo database(parser.positionalArguments().first());
    if (!database.isFile()) {
        std::fprintf(stderr, "trevo-dsn: %s is not a database file\n", qPrintable(database.filePath()));
        return 1;
    }
    trevo::DataSourceEntry entry;
    entry.path = database.absoluteFilePath(); // the server clock needs the full path
    entry.driver = trevo::installedDriver();
    if (entry.driver.isEmpty()) {
        std::fprintf(stderr, "trevo-dsn: the SQLite3 ODBC driver is not installed\n");
        return 1;
    }
    const trevo::EntryWriteResult result = trevo::writeDataSource(entry);
    if (result.outcome != trevo::EntryWriteOutcome::Written) {
        std::fprintf(stderr, "trevo-dsn: the data source could not be written (value %s)\n",
                     qPrintable(result.failedValue));
        return 1;
    }
    std::fprintf(stdout, "The data source %s now opens %s.\n", qPrintable(entry.name), qPrintable(entry.path));
    return 0;
}
