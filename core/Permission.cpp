#include "Permission.h"

#include "LoginCheck.h"

namespace trevo {

bool isActiveAdministrator(QSqlDatabase db, int empId)
{
    const std::optional<StoredAccount> account = readAccount(db, empId);
    return account && account->isActiveAdministrator();
}

} // namespace trevo
