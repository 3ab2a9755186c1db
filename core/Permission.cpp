#include "Permission.h"

#include "LoginCheck.h"

namespace trevo {

bool isActiveAdministrator(QSqlDatabase db, int empId)
{
    const std::optional<StoredAccount> account = readAccount(db, empId);
    return account && account->isActiveAdministrator();
}

bool isActiveAdministrator(QSqlDatabase db, const LoggedInUser& user)
{
    return user.isAdministrator() && isActiveAdministrator(db, user.empId);
}

} // namespace trevo
