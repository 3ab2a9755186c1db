#pragma once

#include <QSqlDatabase>
#include <QString>

#include <optional>

namespace trevo {

// The last login name used with this workstation's "Settings.mdb" (table `server`, one row).
std::optional<QString> lastLoginName(QSqlDatabase settings);
bool storeLastLoginName(QSqlDatabase settings, const QString& loginName);

} // namespace trevo
