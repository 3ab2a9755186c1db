/*
 * Ties a login-name box to the shared key filter's LoginName rule.
 */
#include "LoginNameFilter.h"

#include "KeyFilter.h"

namespace trevo {

void installLoginNameFilter(QLineEdit* box, std::function<void()> accepted)
{
    installKeyFilter(box, NameRule::LoginName, std::move(accepted));
}

} // namespace trevo
