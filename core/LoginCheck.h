#pragma once

#include "core/Gate.h"
#include "core/Reads.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <optional>

namespace trevo {

// The permission word that gives all commands; any other word gives an employee's.
inline const QString kAdministrator = QStringLiteral("Administrator");
// The Status of an account that may log in; any other word is a deactivated one.
inline const QString kActive = QStringLiteral("Active");

// The logged-in user, as the login found him. `loginName` is the name as typed, not as stored.
struct LoggedInUser
{
    int empId = 0;
    QString firstName;
    QString lastName;
    QString permission;
    QString loginName;
    QString fullName() const { return firstName + QLatin1Char(' ') + lastName; }
    // Logged in as an administrator (his account may have changed since).
    bool isAdministrator() const { return permission == kAdministrator; }
};

enum class LoginOutcome {
    Accepted,
    UnknownName,   // no account has that login name (letter case does not count)
    Deactivated,   // Status is not exactly "Active"
    GateClosed,    // the program's gate flag is not True
    NotPermitted,  // the permission word is not one the program admits
    WrongPassword, // letter case counts
    Failed,        // the database could not be read
};

struct LoginRules
{
    GateFlag gate = GateFlag::RunStatus;
    QStringList permitted; // empty: every permission word; otherwise tested after the gate, before the password
    // The main client's: the server time now. While the name's last heartbeat is alive at it, the gate counts as
    // closed (another main client lives under that name). Invalid: not compared.
    QDateTime serverNow;
};

struct LoginResult
{
    LoginOutcome outcome = LoginOutcome::Failed;
    LoggedInUser user; // filled when Accepted
};

// An account as stored now: what an administrator-only step checks, so that a demoted or deactivated
// administrator loses his rights without logging out.
struct StoredAccount
{
    LoggedInUser user; // loginName as stored
    QString status;
    bool isActive() const { return status == kActive; }
    bool isActiveAdministrator() const { return isActive() && user.isAdministrator(); }
};
Lookup<StoredAccount> readAccount(QSqlDatabase db, int empId);
// The same by login name (letter case does not count); the first account when several have the name.
Lookup<StoredAccount> readAccount(QSqlDatabase db, const QString& loginName);

// Checks, in this order: the name, "Active", the gate flag (and the main client's heartbeat), the permission (when
// the rules name any) and the password against its Argon2id hash. Reads only the columns it needs; writes nothing.
LoginResult checkLogin(QSqlDatabase db, const QString& loginName, const QString& password, const LoginRules& rules);

} // namespace trevo
