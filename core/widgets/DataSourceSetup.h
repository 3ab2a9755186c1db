#pragma once

#include "core/platform/OdbcIni.h"

#include <QString>

class QWidget;

// What the two data-source windows (the main client's and the server console's) share.
namespace trevo {

// The open-file dialog "Select Database Path", starting in the folder of `startPath` (or of the current data
// source); the chosen file, empty when cancelled. A name typed by hand is accepted.
QString chooseDatabaseFile(QWidget* parent, const QString& startPath = QString());

// Both windows have the same boxes: the name `Text1` ("Vrq"), the path `Text2`, the user id `Text3`, the password
// `Text4`, and the OK button `cmdDSN`.

// Browse: the chosen file goes into the path box and OK is enabled; a cancelled dialog changes nothing.
template <class Form> void takeBrowsedFile(Form& ui, const QString& file)
{
    if (file.isEmpty())
        return;
    ui.Text2->setText(file);
    if (!ui.Text1->text().isEmpty())
        ui.cmdDSN->setEnabled(true);
}

template <class Form> DataSourceEntry entryFromForm(const Form& ui, const QString& driver)
{
    DataSourceEntry entry;
    entry.name = ui.Text1->text();
    entry.path = ui.Text2->text();
    entry.driver = driver;
    entry.userId = ui.Text3->text();
    entry.password = ui.Text4->text();
    return entry;
}

enum class DataSourceWrite { Written, WrongName, Failed };

// Tests that the path names "Attendance.mdb" (letter case counts), then writes the entry for the installed driver.
// Without a driver the entry could open nothing: that is a failed write, never a success.
DataSourceWrite writeDataSourceEntry(DataSourceEntry entry);

// "Error in creating DSN. Please see product documentation", whose Help button opens `helpFile`.
void reportDataSourceWriteError(QWidget* parent, const QString& helpFile);

} // namespace trevo
