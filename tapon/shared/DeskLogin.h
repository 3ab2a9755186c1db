#pragma once

#include "DatabaseFailure.h"
#include "LoginCheck.h"

#include <QString>

namespace trevo::tapon {

// The refusals of a login that the sign-in module and the reception desk share: the unknown name, the deactivated
// account, the closed gate and the wrong password, each in a critical box. The unknown name always carries the
// title "Varnel Trevo"; the others carry `title`. Returns false for the outcomes it has no message for (accepted,
// not permitted, failed).
bool showDeskLoginRefusal(trevo::LoginOutcome outcome, const QString& title);

// What both programs tell when an attendance write could not be made (no server time, the database locked or
// unreachable); nothing was written. The cause follows when it is known.
void showSignInFailure(const trevo::DatabaseFailure& failure = {});
void showSignOutFailure(const trevo::DatabaseFailure& failure = {});
// A login that could not be checked: the database could not be read, or "Settings.mdb" or the shared database
// could not be opened. `failure` names the cause.
void showLoginFailure(const trevo::DatabaseFailure& failure, const QString& title);

} // namespace trevo::tapon
