// Writes the data source `Vrq` for a database file into the system odbc.ini (the folder ODBCSYSINI names, when
// set; the file is created when missing), with the same values as the programs' data-source windows. With
// --driver-library it prints where the SQLite3 ODBC driver's library is, for an odbcinst.ini of one's own.
#include "core/platform/OdbcIni.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cstdio>

namespace {
// What kept the entry out of the system odbc.ini, as far as the file tells.
QString whyNotWritten(const trevo::EntryWriteResult& result)
{
    const QFileInfo ini(trevo::systemOdbcIni());
    const QString where = QStringLiteral("the data source could not be written into %1").arg(ini.filePath());
    const QString rights = QStringLiteral("run trevo-dsn as root (sudo), or let ODBCSYSINI name a folder of your own");
    if (!ini.dir().exists())
        return QStringLiteral("%1: the folder %2 does not exist").arg(where, ini.path());
    if (!ini.exists())
        return QStringLiteral("%1: the file cannot be created there (%2)").arg(where, rights);
    if (!ini.isWritable())
        return QStringLiteral("%1: the file is not writable for you (%2)").arg(where, rights);
    return QStringLiteral("%1 (value %2)").arg(where, result.failedValue);
}
} // namespace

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
        std::fprintf(stderr, "trevo-dsn: %s\n", qPrintable(whyNotWritten(result)));
        return 1;
    }
    std::fprintf(stdout, "The data source %s now opens %s.\n", qPrintable(entry.name), qPrintable(entry.path));
    return 0;
}
