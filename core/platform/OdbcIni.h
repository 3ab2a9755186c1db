#pragma once

#include <QString>
#include <QVariant>

// The ODBC data source entry. On this platform it lives in unixODBC's system odbc.ini
// (ODBCSYSINI points elsewhere for tests and the demo), read and written through the installer API.

namespace trevo {

enum class RegistryRoot { LocalMachine, CurrentUser };

inline constexpr RegistryRoot HKEY_LOCAL_MACHINE = RegistryRoot::LocalMachine;

// Reads one value of a data source's entry. The subkey is the path the entry has always had,
// "SOFTWARE\ODBC\ODBC.INI\<name>" (its last part names the section). Returns the empty text when the key
// or the value is missing or cannot be read; never fails.
QVariant ReadRegistryValue(RegistryRoot root, const QString& subkey, const QString& valueName);

inline constexpr const char* kDataSourceName = "Vrq";
inline constexpr const char* kDataSourceKey = "SOFTWARE\\ODBC\\ODBC.INI\\Vrq";

// The Timeout written into the data source: how long a program waits for another one's write before it reports
// "database is locked". A write's whole wait, its turn (WriterTurn) and the lock together, is the data source's
// Timeout as it stands (dataSourceTimeoutMs).
inline constexpr int kBusyTimeoutMs = 30000;

// The database path of the data source `Vrq` ("DBQ"); empty when there is none.
QString dataSourcePath();
// The database path of the data source named; empty when there is none.
QString dataSourcePath(const QString& dataSource);

// The data source's Timeout in milliseconds, as the SQLite3 driver reads it: 100000 when there is none (or no
// number), 1000000 for a value below 1 or above that.
int dataSourceTimeoutMs(const QString& dataSource);

// The installed SQLite3 ODBC driver, as the data source's "Driver" names it: the driver's section name when
// odbcinst.ini registers it, else the driver library's full path; empty when no driver can be found.
QString installedDriver();

// The system odbc.ini that holds the data sources: odbc.ini in the folder ODBCSYSINI names, else the machine's.
QString systemOdbcIni();

// The machine's odbcinst.ini, where installed ODBC drivers register themselves (ODBCSYSINI does not move it).
QString machineOdbcinstIni();
// The SQLite3 ODBC driver's library file: as `odbcinstIni` registers it (a bare file name is looked for in the
// machine's multiarch ODBC folder, as the driver manager does), else the library in that folder; empty when there
// is none.
QString sqliteDriverLibrary(const QString& odbcinstIni = machineOdbcinstIni());

struct DataSourceEntry
{
    QString name = QString::fromLatin1(kDataSourceName);
    QString path;     // "DBQ"
    QString driver;   // "Driver"
    QString userId;   // "UID"
    QString password; // "PWD"
};

enum class EntryWriteOutcome { Written, Failed };

struct EntryWriteResult
{
    EntryWriteOutcome outcome = EntryWriteOutcome::Failed;
    QString failedValue; // when Failed: the first value the installer refused
};

// Writes the whole entry: the section with its values, the engine values and the line under
// "ODBC Data Sources", into systemOdbcIni() (created when missing). Every write's status is checked; the first
// refused write stops it.
EntryWriteResult writeDataSource(const DataSourceEntry& entry);

// The last part of a path: the text after its last "/", the whole text when there is none,
// empty when the path ends with "/".
QString FileNameOnly(const QString& path);

} // namespace trevo
