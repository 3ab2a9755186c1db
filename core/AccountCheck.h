#pragma once

#include <QSqlDatabase>

#include <optional>

namespace trevo {

// Whether the account is, as stored right now, an active administrator (Permission "Administrator", Status
// "Active"). Administrator windows ask when they open, so that a demoted or deactivated administrator loses them
// without logging out. False for an id no account has; nullopt when the database cannot be read.
std::optional<bool> accountIsActiveAdministrator(QSqlDatabase db, int empId);

} // namespace trevo
