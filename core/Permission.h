#pragma once

#include <QSqlDatabase>

namespace trevo {

struct LoggedInUser;

// Whether the account is an active administrator as stored now (a demoted or deactivated administrator is not,
// even while still logged in). False when the account cannot be read.
bool isActiveAdministrator(QSqlDatabase db, int empId);
// Whether the user logged in as an administrator and his account is still an active administrator's (one promoted
// since his login is not, until he logs in again).
bool isActiveAdministrator(QSqlDatabase db, const LoggedInUser& user);

} // namespace trevo
