#pragma once

#include "platform/OdbcIni.h"

#include <QString>

class QWidget;

// What the two data-source windows (the main client's and the server console's) share.
namespace trevo {

// The open-file dialog "Select Database Path", starting in the folder of `startPath` (or of the current data
// source); the chosen file, empty when cancelled. A name typed by hand is accepted.
QString chooseDatabaseFile(QWidget* parent, const QString& startPath = QString());

enum class DataSourceWrite { WrongName, Failed, Written };

// Tests that the path names "Attendance.mdb" (letter case counts), then writes the entry for the installed driver.
// Without a driver the entry could open nothing: that is a failed write, never a success.
DataSourceWrite writeDataSourceEntry(DataSourceEntry entry);

// "Error in creating DSN. Please see product documentation", whose Help button opens `helpFile`.
void reportDataSourceWriteError(QWidget* parent, const QString& helpFile);

} // namespace trevo
