#pragma once

#include "core/DatabaseFailure.h"
#include "core/LoginCheck.h"

#include <QString>

namespace trevo {

// The refusals of a login that the sign-in module and the reception desk share: the unknown name, the deactivated
// account, the closed gate and the wrong password, each in a critical box. The unknown name always carries the
// title "Varnel Trevo"; the others carry `title`. Returns false for the outcomes it has no message for (accepted,
// not permitted, failed).
bool showDeskLoginRefusal(LoginOutcome outcome, const QString& title);

// What both programs tell when an attendance write could not be made (no server time, the database locked or
// unreachable); nothing was written. The cause follows when it is known.
void showSignInFailure(const DatabaseFailure& failure = {});
void showSignOutFailure(const DatabaseFailure& failure = {});
// " Select the Attendance.mdb database": the sign-in programs' data-access objects found no database.
void tellSelectDatabase();
// A login that could not be checked: the database could not be read, or "Settings.mdb" or the shared database
// could not be opened. `failure` names the cause.
void showLoginFailure(const DatabaseFailure& failure, const QString& title);

// What the main client tells an account that is no longer active: at its login, when a session of it ends, and
// when a write of it is refused.
QString accountDeactivatedText();

} // namespace trevo
