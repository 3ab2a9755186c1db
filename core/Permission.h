#pragma once

#include <QSqlDatabase>

namespace trevo {

// Whether the account is an active administrator as stored now (a demoted or deactivated administrator is not,
// even while still logged in). False when the account cannot be read.
bool isActiveAdministrator(QSqlDatabase db, int empId);

} // namespace trevo
