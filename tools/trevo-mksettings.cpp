// Creates "Settings.mdb" with its two tables and their rows; the build ships it beside the programs.
#include "core/Database.h"
#include "core/DatabaseFailure.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // The program takes exactly one argument. A usage error exits with 2, and any other failure
    // exits with 1.
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: trevo-mksettings FILE\n");
        return 2;
    }
    const QString path = args.at(1);
    if (QFileInfo::exists(path)) {
        std::fprintf(stderr, "trevo-mksettings: %s exists already\n", qPrintable(path));
        return 1;
    }
    const trevo::FailureWatch watch;
    {
        QSqlDatabase db = trevo::openDatabaseFile(path, true);
        // ok is taken before the connection closes, so success is returned only after the
        // connection is closed.
        const bool ok = db.isOpen() && trevo::runScript(db, QStringLiteral(":/trevo/settings.sql"));
        trevo::closeConnection(db);
        if (ok)
            return 0;
    }
    std::fprintf(stderr, "trevo-mksettings: %s\n", qPrintable(watch.failure().detail));
    // The failed file is removed so that a rerun is not refused because the file already exists.
    QFile::remove(path);
    return 1;
}
