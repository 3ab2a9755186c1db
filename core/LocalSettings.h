#pragma once

#include "core/Reads.h"

#include <QSqlDatabase>
#include <QString>

#include <array>
#include <optional>

namespace trevo {

struct DatabaseFailure;

// "Settings.mdb" in the program's folder.
QString settingsFilePath();
// Whether this workstation's "Settings.mdb" can be used: missing, not opened, or not readable (a damaged file
// opens but reads nothing). Kind None when it can.
DatabaseFailure settingsFileFailure(QSqlDatabase settings);

// The last login name used with this workstation's "Settings.mdb" (table `server`, one row); none when the row is
// missing or holds no name.
Lookup<QString> lastLoginName(QSqlDatabase settings);
bool storeLastLoginName(QSqlDatabase settings, const QString& loginName);

// The switches of table `Settings`: the main toolbar, the status bar and the toolbar's five button groups.
enum class ToolbarSwitch { Show, Statusbar, Application, Pending, ProjectTool, UserTool, ReportTool };
inline constexpr int kToolbarSwitchCount = 7;

// The switch's column in `Settings`.
QString switchColumn(ToolbarSwitch which);

// One role's row: which parts of the main window are shown. A column holding no value reads as not shown.
struct RoleSettings
{
    QString users; // the role word of the row
    std::array<bool, kToolbarSwitchCount> on{};
    bool operator[](ToolbarSwitch which) const { return on[static_cast<int>(which)]; }
};

// The row of the role word, matched letter for letter; none for a word without a row of its own.
Lookup<RoleSettings> roleSettings(QSqlDatabase settings, const QString& role);
// Stores one switch in the role's row; false when the role has no row of its own or the write failed.
bool storeRoleSwitch(QSqlDatabase settings, const QString& role, ToolbarSwitch which, bool on);

} // namespace trevo
