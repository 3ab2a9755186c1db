/*
 * Checks a login attempt against Employees and reads stored accounts. checkLogin reads one row by
 * login name, together with the gate column the rules choose. It then tests status, then gate and
 * heartbeat, then permission, then password, in that order, and fills the user only when the
 * attempt is accepted. readAccountWhere serves both readAccount overloads and separates a failed
 * read (nullopt) from a missing account (an empty inner value).
 */
#include "core/LoginCheck.h"

#include "core/Database.h"
#include "core/platform/PasswordHash.h"

#include <QSqlError>
#include <QSqlQuery>

namespace trevo {

LoginResult checkLogin(QSqlDatabase db, const QString& loginName, const QString& password, const LoginRules& rules)
{
    LoginResult result;
    QSqlQuery query(db);
    query.setForwardOnly(true);
    // The gate column name comes from gateColumn(rules.gate), not from input; the typed login name
    // is only ever bound as a value.
    if (!execBound(query,
                   QStringLiteral("select Emp_Id, first_name, last_name, Permission, Status, %1, pasword, RunBeat "
                                  "from Employees where login_name = ?")
                       .arg(gateColumn(rules.gate)),
                   {loginName}))
        return result;
    // No row means either a read error (Failed) or no such name. Only the first row is used, so
    // when several accounts share a name, the first one returned decides.
    if (!query.next()) {
        result.outcome = query.lastError().isValid() ? LoginOutcome::Failed : LoginOutcome::UnknownName;
        return result;
    }
    const QString status = query.value(4).toString();
    const QVariant gate = query.value(5);
    const QString permission = query.value(3).toString();
    const QString stored = query.value(6).toString();
    // The heartbeat counts only under the RunStatus gate; other gates never report a second main
    // client.
    const bool anotherMainClient =
        rules.gate == GateFlag::RunStatus && heartbeatAlive(query.value(7).toDateTime(), rules.serverNow);

    // The order fixes which refusal is reported. For example, a deactivated account with a wrong
    // password yields Deactivated, because the password is verified last.
    if (status != kActive) {
        result.outcome = LoginOutcome::Deactivated;
    } else if (gate.isNull() || !gate.toBool() || anotherMainClient) {
        result.outcome = LoginOutcome::GateClosed;
    } else if (!rules.permitted.isEmpty() && !rules.permitted.contains(permission)) {
        result.outcome = LoginOutcome::NotPermitted;
    } else if (!verifyPassword(password, stored)) {
        result.outcome = LoginOutcome::WrongPassword;
    } else {
        result.outcome = LoginOutcome::Accepted;
        result.user.empId = query.value(0).toInt();
        result.user.firstName = query.value(1).toString();
        result.user.lastName = query.value(2).toString();
        result.user.permission = permission;
        // The name is stored as typed; the stored spelling may differ in letter case.
        result.user.loginName = loginName;
    }
    return result;
}

namespace {
// Only the two overloads call this, with literal column names, so formatting the column into the
// SQL takes nothing from input.
Lookup<StoredAccount> readAccountWhere(QSqlDatabase db, const char* column, const QVariant& value)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!execBound(query,
                   QStringLiteral("select Emp_Id, login_name, first_name, last_name, Permission, Status "
                                  "from Employees where %1 = ?")
                       .arg(QLatin1String(column)),
                   {value}))
        return std::nullopt;
    if (!query.next()) {
        if (query.lastError().isValid())
            return std::nullopt;
        // The query ran without error but found no row: a successful read of no account.
        return std::optional<StoredAccount>();
    }
    StoredAccount account;
    account.user.empId = query.value(0).toInt();
    account.user.loginName = query.value(1).toString();
    account.user.firstName = query.value(2).toString();
    account.user.lastName = query.value(3).toString();
    account.user.permission = query.value(4).toString();
    account.status = query.value(5).toString();
    return account;
}
} // namespace

Lookup<StoredAccount> readAccount(QSqlDatabase db, int empId)
{
    return readAccountWhere(db, "Emp_Id", empId);
}

Lookup<StoredAccount> readAccount(QSqlDatabase db, const QString& loginName)
{
    return readAccountWhere(db, "login_name", loginName);
}

} // namespace trevo
