#pragma once

#include <QString>

namespace trevo {

// The folder that holds the programs, "Settings.mdb", the Help folder and the report templates.
// Defaults to the running program's folder; tests point it at a fixture folder.
QString programFolder();
void setProgramFolder(const QString& folder);

} // namespace trevo
