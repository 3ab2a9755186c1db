/*
 * Reads and writes the program's ODBC data source entry and finds the SQLite3 ODBC driver in
 * unixODBC's ini files. Values of an entry go through the installer API, with its configuration
 * mode switched to system or user data sources for the call and set back afterwards. The driver is
 * found through its odbcinst.ini registration, read directly as a text file, or else as the
 * library in the multiarch ODBC folder. writeDataSource makes sure the system odbc.ini exists,
 * writes the section's values in order, and lists the name under "ODBC Data Sources" only when all
 * of them were written.
 */
#include "core/platform/OdbcIni.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <odbcinst.h>

namespace trevo {

namespace {

constexpr const char* kOdbcIni = "odbc.ini";
constexpr const char* kOdbcInstIni = "odbcinst.ini";
constexpr const char* kDriverSection = "SQLite3";
constexpr const char* kDriverFile = "libsqlite3odbc.so";

// LocalMachine reads the system data sources and CurrentUser reads the user's.
UWORD configModeFor(RegistryRoot root)
{
    return root == RegistryRoot::LocalMachine ? ODBC_SYSTEM_DSN : ODBC_USER_DSN;
}

QString readIni(const QString& section, const QString& key, const char* file)
{
    QByteArray buffer(4096, '\0');
    // The length is bounded by the first null in the 4096-byte buffer, so the text ends where the
    // installer's string ends.
    const int n = SQLGetPrivateProfileString(section.toLocal8Bit().constData(), key.toLocal8Bit().constData(), "",
                                             buffer.data(), static_cast<int>(buffer.size()), file);
    // A count of zero or less, for a missing value as well as a failed read, gives empty text.
    if (n <= 0)
        return QString();
    return QString::fromLocal8Bit(buffer.constData(), qstrnlen(buffer.constData(), buffer.size()));
}

bool writeIni(const QString& section, const QString& key, const QString& value)
{
    return SQLWritePrivateProfileString(section.toLocal8Bit().constData(), key.toLocal8Bit().constData(),
                                        value.toLocal8Bit().constData(), kOdbcIni);
}

} // namespace

QVariant ReadRegistryValue(RegistryRoot root, const QString& subkey, const QString& valueName)
{
    const QString prefix = QStringLiteral("SOFTWARE\\ODBC\\ODBC.INI\\");
    if (!subkey.startsWith(prefix, Qt::CaseInsensitive) || valueName.isEmpty())
        return QString();
    // Only a section directly under the ODBC.INI path counts: "SOFTWARE\ODBC\ODBC.INI\Vrq" gives
    // "Vrq", while an empty name or a deeper path gives empty text.
    const QString section = subkey.mid(prefix.size());
    if (section.isEmpty() || section.contains(QLatin1Char('\\')))
        return QString();
    // The caller's mode is saved and set back after the read, so later installer calls see the
    // mode they had before.
    UWORD previous = ODBC_BOTH_DSN;
    SQLGetConfigMode(&previous);
    SQLSetConfigMode(configModeFor(root));
    const QString value = readIni(section, valueName, kOdbcIni);
    SQLSetConfigMode(previous);
    return value;
}

QString dataSourcePath()
{
    return dataSourcePath(QString::fromLatin1(kDataSourceName));
}

QString dataSourcePath(const QString& dataSource)
{
    return ReadRegistryValue(HKEY_LOCAL_MACHINE, QStringLiteral("SOFTWARE\\ODBC\\ODBC.INI\\") + dataSource,
                             QStringLiteral("DBQ"))
        .toString();
}

int dataSourceTimeoutMs(const QString& dataSource)
{
    const QString value =
        ReadRegistryValue(HKEY_LOCAL_MACHINE, QStringLiteral("SOFTWARE\\ODBC\\ODBC.INI\\") + dataSource,
                          QStringLiteral("Timeout"))
            .toString()
            .trimmed();
    bool ok = false;
    // Base 0 also accepts hex and octal, as "0x7530" for 30000. "abc" fails and gives 100000, "0"
    // gives 1000000, and "30000" stays 30000.
    const qlonglong ms = value.toLongLong(&ok, 0);
    if (!ok)
        return 100000;
    if (ms < 1 || ms > 1000000)
        return 1000000;
    return static_cast<int>(ms);
}

QString installedDriver()
{
    UWORD previous = ODBC_BOTH_DSN;
    SQLGetConfigMode(&previous);
    SQLSetConfigMode(ODBC_SYSTEM_DSN);
    const QString registered = readIni(QString::fromLatin1(kDriverSection), QStringLiteral("Driver"), kOdbcInstIni);
    SQLSetConfigMode(previous);
    // A registered section name is enough for the driver manager to resolve. Otherwise the library
    // path from the machine's odbcinst.ini is used, which is empty when there is none.
    if (!registered.isEmpty())
        return QString::fromLatin1(kDriverSection);
    return sqliteDriverLibrary();
}

QString systemOdbcIni()
{
    const QString folder = qEnvironmentVariable("ODBCSYSINI");
    // An unset ODBCSYSINI falls back to the path fixed at build time.
    return folder.isEmpty() ? QStringLiteral(TREVO_ODBC_INI) : QDir(folder).filePath(QString::fromLatin1(kOdbcIni));
}

QString machineOdbcinstIni()
{
    return QStringLiteral(TREVO_ODBCINST_INI);
}

namespace {
// The folder of the machine's ODBC drivers: the multiarch library folder of the processor the programs run on.
QString driverFolder()
{
    const QString multiarch = QStringLiteral(TREVO_MULTIARCH);
    // For example, "x86_64-linux-gnu" gives /usr/lib/x86_64-linux-gnu/odbc, and an empty multiarch
    // gives /usr/lib/odbc.
    return multiarch.isEmpty() ? QStringLiteral("/usr/lib/odbc") : QStringLiteral("/usr/lib/%1/odbc").arg(multiarch);
}

// One value of an ini file read directly (the installer API reads only the files ODBCSYSINI chose).
QString iniValue(const QString& file, const QString& section, const QString& key)
{
    QFile ini(file);
    if (!ini.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    bool inSection = false;
    while (!ini.atEnd()) {
        const QString line = QString::fromLocal8Bit(ini.readLine()).trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            // Headers match regardless of letter case, and any later header ends the section.
            inSection = line.compare(QLatin1Char('[') + section + QLatin1Char(']'), Qt::CaseInsensitive) == 0;
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // A key needs at least one character before "=". The first matching line in the section
        // wins.
        if (inSection && equals > 0 && line.left(equals).trimmed().compare(key, Qt::CaseInsensitive) == 0)
            return line.mid(equals + 1).trimmed();
    }
    return QString();
}
} // namespace

QString sqliteDriverLibrary(const QString& odbcinstIni)
{
    const QString registered = iniValue(odbcinstIni, QString::fromLatin1(kDriverSection), QStringLiteral("Driver"));
    if (!registered.isEmpty()) {
        // A value with "/" is taken as a path and a bare name is looked for in the driver folder.
        // When neither is an existing file, the default library in that folder is tried.
        const QString path =
            registered.contains(QLatin1Char('/')) ? registered : QDir(driverFolder()).filePath(registered);
        if (QFileInfo(path).isFile())
            return QFileInfo(path).absoluteFilePath();
    }
    const QString library = QDir(driverFolder()).filePath(QString::fromLatin1(kDriverFile));
    return QFileInfo(library).isFile() ? library : QString();
}

EntryWriteResult writeDataSource(const DataSourceEntry& entry)
{
    EntryWriteResult result;
    // The installer writes only into a file that is there: a folder of one's own starts without one.
    if (const QString ini = systemOdbcIni(); !QFileInfo::exists(ini)) {
        QFile created(ini);
        // NewOnly keeps a file that appeared in the meantime from being truncated.
        if (created.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            created.close();
    }
    UWORD previous = ODBC_BOTH_DSN;
    SQLGetConfigMode(&previous);
    SQLSetConfigMode(ODBC_SYSTEM_DSN);

    const QList<QPair<QString, QString>> values = {
        {QStringLiteral("DBQ"), entry.path},
        // The SQLite driver reads the path from "Database"; "DBQ" stays for the server clock.
        {QStringLiteral("Database"), entry.path},
        {QStringLiteral("Driver"), entry.driver},
        {QStringLiteral("DriverId"), QStringLiteral("25")},
        {QStringLiteral("FIL"), QStringLiteral("MS Access;")},
        {QStringLiteral("SafeTransaction"), QStringLiteral("0")},
        {QStringLiteral("PWD"), entry.password},
        {QStringLiteral("UID"), entry.userId},
        {QStringLiteral("Timeout"), QString::number(kBusyTimeoutMs)},
        // A wrong path must fail to open, not create an empty database.
        {QStringLiteral("NoCreat"), QStringLiteral("1")},
        {QStringLiteral("ImplicitCommitSync"), QString()},
        {QStringLiteral("MaxBufferSize"), QStringLiteral("2048")},
        {QStringLiteral("PageTimeOut"), QStringLiteral("5")},
        {QStringLiteral("Threads"), QStringLiteral("3")},
        {QStringLiteral("UserCommitSync"), QString()},
    };
    for (const auto& [key, value] : values) {
        // The first refused key is recorded and ends the loop. The mode is set back whether or not
        // a write failed.
        if (!writeIni(entry.name, key, value)) {
            result.failedValue = key;
            break;
        }
    }
    if (result.failedValue.isEmpty() && !writeIni(QStringLiteral("ODBC Data Sources"), entry.name, QString()))
        result.failedValue = QStringLiteral("ODBC Data Sources");
    SQLSetConfigMode(previous);
    if (result.failedValue.isEmpty())
        result.outcome = EntryWriteOutcome::Written;
    return result;
}

QString FileNameOnly(const QString& path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    // "/data/trevo.db" gives "trevo.db", and "dir/" gives empty text.
    return slash < 0 ? path : path.mid(slash + 1);
}

} // namespace trevo
