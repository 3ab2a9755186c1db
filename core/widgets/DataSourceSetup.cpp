/*
 * Shared by the two data-source windows: picks the database file, writes the entry after checking
 * its name and driver, and shows the error box when the write fails. The name test comes first, so
 * a wrong name never reaches the driver lookup or the writer.
 */
#include "core/widgets/DataSourceSetup.h"

#include "core/widgets/CommonRoutines.h"
#include "core/widgets/MessageBox.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace trevo {

QString chooseDatabaseFile(QWidget* parent, const QString& startPath)
{
    // With an empty start path the dialog opens in the current data source's folder, or in the
    // home folder if that is empty too.
    const QString current = startPath.isEmpty() ? dataSourcePath() : startPath;
    QFileDialog dialog(parent, QStringLiteral("Select Database Path"),
                       current.isEmpty() ? QDir::homePath() : QFileInfo(current).absolutePath());
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // AnyFile lets a name typed by hand through, and the default suffix adds .mdb when the typed
    // name has none.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters({QStringLiteral("DatabaseFile (*.mdb)"), QStringLiteral(" All Files (*)")});
    dialog.setDefaultSuffix(QStringLiteral("mdb"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

DataSourceWrite writeDataSourceEntry(DataSourceEntry entry)
{
    if (FileNameOnly(entry.path) != QLatin1String("Attendance.mdb"))
        return DataSourceWrite::WrongName;
    if (entry.driver.isEmpty())
        entry.driver = installedDriver();
    if (entry.driver.isEmpty() || writeDataSource(entry).outcome != EntryWriteOutcome::Written)
        return DataSourceWrite::Failed;
    return DataSourceWrite::Written;
}

void reportDataSourceWriteError(QWidget* parent, const QString& helpFile)
{
    if (messageBox(QStringLiteral("Error in creating DSN. Please see product documentation"), MsgButtons::OkHelp,
                   MsgIcon::None, kTitle, parent) == MsgAnswer::Help)
        ShowHelpTopic(helpFile, QString());
}

} // namespace trevo
