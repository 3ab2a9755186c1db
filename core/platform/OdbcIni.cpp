#include "OdbcIni.h"

#include <QFileInfo>

#include <odbcinst.h>

namespace {

constexpr const char* kOdbcIni = "odbc.ini";
constexpr const char* kOdbcInstIni = "odbcinst.ini";
constexpr const char* kDriverSection = "SQLite3";
constexpr const char* kDriverLibrary = "/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so";
// The driver waits this long for another program's write before it reports "database is locked".
constexpr const char* kBusyTimeoutMs = "30000";

UWORD configModeFor(RegistryRoot root)
{
    return root == RegistryRoot::LocalMachine ? ODBC_SYSTEM_DSN : ODBC_USER_DSN;
}

QString readIni(const QString& section, const QString& key, const char* file)
{
    QByteArray buffer(4096, '\0');
    const int n = SQLGetPrivateProfileString(section.toLocal8Bit().constData(), key.toLocal8Bit().constData(), "",
                                             buffer.data(), buffer.size(), file);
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
    const QString section = subkey.mid(prefix.size());
    if (section.isEmpty() || section.contains(QLatin1Char('\\')))
        return QString();
    UWORD previous = ODBC_BOTH_DSN;
    SQLGetConfigMode(&previous);
    SQLSetConfigMode(configModeFor(root));
    const QString value = readIni(section, valueName, kOdbcIni);
    SQLSetConfigMode(previous);
    return value;
}

namespace trevo {

QString dataSourcePath()
{
    return ReadRegistryValue(HKEY_LOCAL_MACHINE, QString::fromLatin1(kDataSourceKey), QStringLiteral("DBQ")).toString();
}

QString installedDriver()
{
    UWORD previous = ODBC_BOTH_DSN;
    SQLGetConfigMode(&previous);
    SQLSetConfigMode(ODBC_SYSTEM_DSN);
    const QString registered = readIni(QString::fromLatin1(kDriverSection), QStringLiteral("Driver"), kOdbcInstIni);
    SQLSetConfigMode(previous);
    if (!registered.isEmpty())
        return QString::fromLatin1(kDriverSection);
    if (QFileInfo::exists(QString::fromLatin1(kDriverLibrary)))
        return QString::fromLatin1(kDriverLibrary);
    return QString();
}

WriteResult writeDataSource(const DataSourceEntry& entry)
{
    WriteResult result;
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
        {QStringLiteral("Timeout"), QString::fromLatin1(kBusyTimeoutMs)},
        // A wrong path must fail to open, not create an empty database.
        {QStringLiteral("NoCreat"), QStringLiteral("1")},
        {QStringLiteral("ImplicitCommitSync"), QString()},
        {QStringLiteral("MaxBufferSize"), QStringLiteral("2048")},
        {QStringLiteral("PageTimeOut"), QStringLiteral("5")},
        {QStringLiteral("Threads"), QStringLiteral("3")},
        {QStringLiteral("UserCommitSync"), QString()},
    };
    bool ok = true;
    for (const auto& [key, value] : values) {
        if (!writeIni(entry.name, key, value)) {
            result.failedValue = key;
            ok = false;
            break;
        }
    }
    if (ok && !writeIni(QStringLiteral("ODBC Data Sources"), entry.name, QString())) {
        result.failedValue = QStringLiteral("ODBC Data Sources");
        ok = false;
    }
    SQLSetConfigMode(previous);
    result.ok = ok;
    return result;
}

QString FileNameOnly(const QString& path)
{
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? path : path.mid(slash + 1);
}

} // namespace trevo
