// The data source's entry: written by the data-source writer, read back with ReadRegistryValue.
#include "core/platform/OdbcIni.h"
#include "tests/core/CoreChild.h"
#include "tests/support/Fixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace trevo;

namespace {
// Checks the data-source entry held in the odbc.ini file of the fixture folder. writeDataSource
// writes the entry, and ReadRegistryValue, dataSourcePath and the file's own text read it back.
// init resets the shared Fixture before each test, so each test starts from the fixture's own
// entry and files. Further tests cover a refused write made in a child process, finding the SQLite
// driver library through an odbcinst.ini, and FileNameOnly.
const QString kVrq = QString::fromLatin1(kDataSourceKey);

QString read(const QString& subkey, const QString& value)
{
    const QVariant result = ReadRegistryValue(HKEY_LOCAL_MACHINE, subkey, value);
    // Missing keys and values must still come back as text, namely an empty QString, so only a
    // result of another type gets the marker, and that marker can never equal the empty text
    // expected for missing entries.
    if (result.typeId() != QMetaType::QString)
        return QStringLiteral("<not text>");
    return result.toString();
}
} // namespace

class OdbcIniTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { Fixture::instance().reset(); }

    void readsWhatTheWriterWrote()
    {
        DataSourceEntry entry;
        // The path holds a space, to check that it survives the write and the read unchanged.
        entry.path = QStringLiteral("/srv/trevo share/Attendance.mdb");
        entry.driver = installedDriver();
        entry.userId = QStringLiteral("Admin");
        entry.password = QStringLiteral("pw");
        const EntryWriteResult result = writeDataSource(entry);
        QCOMPARE(result.outcome, EntryWriteOutcome::Written);
        // failedValue names the value that could not be written, and it stays empty when the write
        // succeeds.
        QVERIFY(result.failedValue.isEmpty());

        // The path is stored twice, both as DBQ and as Database.
        QCOMPARE(read(kVrq, QStringLiteral("DBQ")), entry.path);
        QCOMPARE(dataSourcePath(), entry.path);
        QCOMPARE(read(kVrq, QStringLiteral("Database")), entry.path); // the key the SQLite driver reads
        QCOMPARE(read(kVrq, QStringLiteral("Driver")), QStringLiteral("SQLite3"));
        QCOMPARE(read(kVrq, QStringLiteral("UID")), QStringLiteral("Admin"));
        QCOMPARE(read(kVrq, QStringLiteral("DriverId")), QStringLiteral("25"));
        QCOMPARE(read(kVrq, QStringLiteral("FIL")), QStringLiteral("MS Access;"));
        QCOMPARE(read(kVrq, QStringLiteral("Timeout")), QStringLiteral("30000"));
        QCOMPARE(read(kVrq, QStringLiteral("NoCreat")), QStringLiteral("1"));
        QCOMPARE(read(kVrq, QStringLiteral("NoTXN")), QString()); // never written: transactions are needed
        // Key and value names without regard to case, as in the registry.
        QCOMPARE(read(kVrq, QStringLiteral("dbq")), entry.path);
        // The whole key path in lower case still finds the same entry.
        QCOMPARE(read(QStringLiteral("software\\odbc\\odbc.ini\\vrq"), QStringLiteral("DBQ")), entry.path);

        // Written again: the new path replaces the old one, in one section.
        entry.path = QStringLiteral("/srv/other/Attendance.mdb");
        QCOMPARE(writeDataSource(entry).outcome, EntryWriteOutcome::Written);
        QCOMPARE(dataSourcePath(), entry.path);
        // A second write must replace the Vrq section rather than add another one, keep the list
        // of data sources and drop the old path.
        QFile ini(QDir(Fixture::instance().folder()).filePath(QStringLiteral("odbc.ini")));
        QVERIFY(ini.open(QIODevice::ReadOnly));
        const QByteArray text = ini.readAll();
        QCOMPARE(text.count("[Vrq]"), 1);
        QVERIFY(text.contains("[ODBC Data Sources]"));
        QVERIFY(!text.contains("/srv/trevo share"));
    }

    void missingGivesTheEmptyText_data()
    {
        QTest::addColumn<QString>("subkey");
        QTest::addColumn<QString>("value");
        QTest::newRow("missing key") << "SOFTWARE\\ODBC\\ODBC.INI\\Nowhere"
                                     << "DBQ";
        QTest::newRow("missing value") << kVrq << "Nothing";
        QTest::newRow("empty value name") << kVrq << "";
        QTest::newRow("key outside the data sources") << "SOFTWARE\\Microsoft\\Vrq"
                                                      << "DBQ";
        // Only a value held directly in a data source's key is found; a key below the data source,
        // the data sources' own key and a key outside them all give empty text.
        QTest::newRow("key below the data source") << kVrq + "\\DBQ"
                                                   << "DBQ";
        QTest::newRow("the data sources themselves") << "SOFTWARE\\ODBC\\ODBC.INI\\"
                                                     << "DBQ";
        QTest::newRow("empty key") << ""
                                   << "DBQ";
    }

    void missingGivesTheEmptyText()
    {
        QFETCH(QString, subkey);
        QFETCH(QString, value);
        QCOMPARE(read(subkey, value), QString());
    }

    void missingDataSourceGivesNoPath()
    {
        // With the entry removed, both the raw read and dataSourcePath give empty text.
        Fixture::instance().removeDataSource();
        QCOMPARE(read(kVrq, QStringLiteral("DBQ")), QString());
        QCOMPARE(dataSourcePath(), QString());
    }

    // The writer must say when the entry could not be written (here: ODBCSYSINI names a missing folder).
    void refusedWriteIsReported()
    {
        // ODBCSYSINI is set only in the child's environment, so this process keeps its own
        // location for the file. The child prints whether the write succeeded and reports DBQ as
        // the value that failed.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("ODBCSYSINI"), QDir(Fixture::instance().folder()).filePath(QStringLiteral("gone")));
        QCOMPARE(runCoreChild({QStringLiteral("write-dsn"), QStringLiteral("/srv/Attendance.mdb")}, env),
                 QStringLiteral("ok=0 failed=DBQ"));
        // And the same child writes where it may.
        env.insert(QStringLiteral("ODBCSYSINI"), Fixture::instance().folder());
        // Pointed at the fixture folder, the same call succeeds, and this process can read the new
        // path back.
        QCOMPARE(runCoreChild({QStringLiteral("write-dsn"), QStringLiteral("/srv/Attendance.mdb")}, env),
                 QStringLiteral("ok=1 failed="));
        QCOMPARE(dataSourcePath(), QStringLiteral("/srv/Attendance.mdb"));
    }

    void installedDriverIsTheRegisteredOne() { QCOMPARE(installedDriver(), QStringLiteral("SQLite3")); }

    // The driver's library as an odbcinst.ini registers it; where it does not (or names no file), the library in
    // the machine's multiarch folder. The fixture's own odbcinst.ini was written from the machine's registration.
    void driverLibrary_data()
    {
        QTest::addColumn<QByteArray>("odbcinst");
        QTest::addColumn<QString>("expected"); // "folder": the multiarch folder's library; "own": the test's file
        // The driver section is found by name without regard to case, even with spaces around the
        // key. [SQLite] and [SQLite3x] do not count, lines starting with ; or # are ignored, and a
        // bare file name or a path to a missing file falls back to the folder's library.
        QTest::newRow("full path") << QByteArray("[SQLite3]\nDriver=@OWN@\n") << "own";
        QTest::newRow("spacing and case") << QByteArray("[sqlite3]\n driver = @OWN@ \n") << "own";
        QTest::newRow("bare file name") << QByteArray("[SQLite3]\nDriver=libsqlite3odbc.so\n") << "folder";
        QTest::newRow("missing file") << QByteArray("[SQLite3]\nDriver=/nowhere/libsqlite3odbc.so\n") << "folder";
        QTest::newRow("other drivers only")
            << QByteArray("[SQLite]\nDriver=@OWN@\n[SQLite3x]\nDriver=@OWN@\n") << "folder";
        QTest::newRow("commented out") << QByteArray("[SQLite3]\n;Driver=@OWN@\n#Driver=@OWN@\n") << "folder";
        QTest::newRow("no file") << QByteArray() << "folder";
    }
    void driverLibrary()
    {
        QFETCH(QByteArray, odbcinst);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        // An empty file named like the library is made in a temporary folder, and its full path
        // replaces @OWN@ in the row's text.
        const QString own = dir.filePath(QStringLiteral("libsqlite3odbc.so"));
        QFile library(own);
        QVERIFY(library.open(QIODevice::WriteOnly));
        library.close();
        const QString ini = dir.filePath(QStringLiteral("odbcinst.ini"));
        // An empty row writes no odbcinst.ini, so the lookup has no file to read.
        if (!odbcinst.isEmpty()) {
            QFile file(ini);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(odbcinst.replace("@OWN@", own.toLocal8Bit()));
        }

        const QString found = sqliteDriverLibrary(ini);
        if (expected == QLatin1String("own")) {
            QCOMPARE(found, own);
            return;
        }
        // The fallback must be an existing file under an odbc folder and never the missing path
        // from the row. The fixture's odbcinst.ini must register the same library that the lookup
        // finds with no argument.
        QVERIFY2(found.endsWith(QLatin1String("/odbc/libsqlite3odbc.so")) && QFileInfo(found).isFile(),
                 qPrintable(found));
        QVERIFY(!found.contains(QLatin1String("/nowhere/")));
        QFile fixture(QDir(Fixture::instance().folder()).filePath(QStringLiteral("odbcinst.ini")));
        QVERIFY(fixture.open(QIODevice::ReadOnly));
        QVERIFY(fixture.readAll().contains("Driver=" + sqliteDriverLibrary().toLocal8Bit() + "\n"));
    }

    void fileNameOnly_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("name");
        QTest::newRow("full path") << "/srv/trevo/Attendance.mdb"
                                   << "Attendance.mdb";
        QTest::newRow("name alone") << "Attendance.mdb"
                                    << "Attendance.mdb";
        // A path ending in a slash has no file name, so empty text is expected.
        QTest::newRow("folder") << "/srv/trevo/"
                                << "";
        QTest::newRow("empty") << ""
                               << "";
    }

    void fileNameOnly()
    {
        QFETCH(QString, path);
        QFETCH(QString, name);
        QCOMPARE(FileNameOnly(path), name);
    }
};

QTEST_GUILESS_MAIN(OdbcIniTest)
#include "odbcini_test.moc"
