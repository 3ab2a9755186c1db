// Writes the four programs' icons as the PNG files of a freedesktop icon theme, drawn by the same code that draws
// the programs' own window icons: <folder>/hicolor/<size>x<size>/apps/<name>.png. Needs a GUI platform to paint
// on; the build runs it offscreen.
#include "client/shell/AttendanceIcon.h"
#include "server/ConsoleIcons.h"
#include "reception/DeskIcons.h"
#include "tapon/TaponIcons.h"

#include <QDir>
#include <QGuiApplication>
#include <QPixmap>

#include <cstdio>

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: trevo-icons FOLDER\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    // The names the launchers give as Icon=; each is the icon its program sets for its windows.
    const QList<QPair<QString, QIcon>> icons{
        {QStringLiteral("varnel-trevo-attendance"), trevo::client::attendanceIcon()},
        {QStringLiteral("varnel-trevo-tapon"), trevo::tapon::taponIcon(trevo::tapon::TaponPicture::LoggedOn)},
        {QStringLiteral("varnel-trevo-reception"), trevo::reception::deskIcon()},
        {QStringLiteral("varnel-trevo-server"), trevo::server::consoleIcon(true)},
    };
    for (const auto& [name, icon] : icons) {
        for (const QSize& size : icon.availableSizes()) {
            const QString apps = QStringLiteral("hicolor/%1x%2/apps").arg(size.width()).arg(size.height());
            const QString file = folder.filePath(apps + QLatin1Char('/') + name + QStringLiteral(".png"));
            if (!folder.mkpath(apps) || !icon.pixmap(size).save(file, "PNG")) {
                std::fprintf(stderr, "trevo-icons: cannot write %s\n", qPrintable(file));
                return 1;
            }
        }
    }
    return 0;
}
