/*
 * Changes a user's own password. It reads the stored hash, verifies the old password against it,
 * and compares the new password with its confirmation. Only then does it hash the new password,
 * begin a transaction as a Session actor, and update the row only while it still holds the hash
 * that was checked, committing when one row changed.
 */
#include "core/OwnPassword.h"

#include "core/Database.h"
#include "core/Permission.h"
#include "core/platform/PasswordHash.h"
#include "core/platform/WriteTransaction.h"

#include <QSqlQuery>

namespace trevo {

PasswordChange changeOwnPassword(QSqlDatabase db, int empId, const QString& oldPassword, const QString& newPassword,
                                 const QString& confirmation)
{
    QString stored;
    {
        QSqlQuery query(db);
        query.setForwardOnly(true);
        if (!execBound(query, QStringLiteral("select pasword from Employees where Emp_Id = ?"), {empId}))
            return PasswordChange::Failed;
        // A missing account is reported as a wrong old password, not as a failure.
        if (!query.next())
            return PasswordChange::OldPasswordWrong;
        stored = query.value(0).toString();
    }
    if (!verifyPassword(oldPassword, stored))
        return PasswordChange::OldPasswordWrong;
    // The confirmation is compared only after the old password has been verified.
    if (newPassword != confirmation)
        return PasswordChange::ConfirmationDiffers;

    const QString hash = hashPassword(newPassword);
    // An empty hash stops before any transaction is begun.
    if (hash.isEmpty())
        return PasswordChange::Failed;
    WriteTransaction tx(db);
    // The active-account check runs inside the transaction, after hashing, so an account
    // deactivated meanwhile is refused.
    if (const WriteStart start = beginAs(tx, db, {empId, Right::Session}); start != WriteStart::Begun)
        return start == WriteStart::NotAllowed ? PasswordChange::NotAllowed : PasswordChange::Failed;
    // Only the password that was checked is replaced: a change made meanwhile elsewhere is not overwritten.
    const std::optional<int> changed = rowsChanged(
        db, QStringLiteral("update Employees set pasword = ? where Emp_Id = ? and pasword = ?"), {hash, empId, stored});
    // No changed row means the stored hash changed, or the account went away, after it was read;
    // the function returns without committing.
    if (!changed || *changed < 1)
        return PasswordChange::Failed;
    return tx.commit() ? PasswordChange::Changed : PasswordChange::Failed;
}

} // namespace trevo
