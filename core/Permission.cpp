/*
 * Decides what an account may do from its row as stored now, and opens writes under that check.
 * checkActor reads the account and maps its status and permission to the requested right. beginAs
 * begins the transaction first and runs the check inside it. writeAs wraps a caller's steps in
 * that transaction and commits only when they succeed.
 */
#include "core/Permission.h"

#include "core/LoginCheck.h"
#include "core/platform/WriteTransaction.h"

namespace trevo {

QStringList deskPermissions()
{
    return {kReceptionist, kAdministrator};
}

bool isActiveAdministrator(QSqlDatabase db, int empId)
{
    return checkActor(db, {empId, Right::Administration}) == ActorCheck::Allowed;
}

bool isActiveAdministrator(QSqlDatabase db, const LoggedInUser& user)
{
    // The permission seen at login must also be Administrator, so an account promoted since then
    // does not qualify.
    return user.isAdministrator() && isActiveAdministrator(db, user.empId);
}

ActorCheck checkActor(QSqlDatabase db, const Actor& actor)
{
    const Lookup<StoredAccount> read = readAccount(db, actor.empId);
    if (!read)
        return ActorCheck::Failed;
    const std::optional<StoredAccount>& account = *read;
    // A missing account is reported as Inactive, the same as a deactivated one.
    if (!account || !account->isActive())
        return ActorCheck::Inactive;
    switch (actor.right) {
    case Right::Session:
        return ActorCheck::Allowed;
    case Right::Desk:
        return deskPermissions().contains(account->user.permission) ? ActorCheck::Allowed : ActorCheck::NotEntitled;
    case Right::Administration:
        return account->user.isAdministrator() ? ActorCheck::Allowed : ActorCheck::NotEntitled;
    }
    // Reached only for a value outside the three listed rights.
    return ActorCheck::NotEntitled;
}

WriteStart beginAs(WriteTransaction& tx, QSqlDatabase db, const Actor& actor)
{
    // Beginning first lets the check and the caller's writes share one transaction.
    if (!tx.begin())
        return WriteStart::Failed;
    switch (checkActor(db, actor)) {
    case ActorCheck::Allowed:
        return WriteStart::Begun;
    case ActorCheck::Inactive:
    case ActorCheck::NotEntitled:
        // The transaction is rolled back so that a refused actor leaves nothing begun.
        tx.rollback();
        return WriteStart::NotAllowed;
    case ActorCheck::Failed:
        break;
    }
    tx.rollback();
    return WriteStart::Failed;
}

WriteOutcome writeAs(QSqlDatabase db, const Actor& actor, const std::function<bool()>& steps)
{
    WriteTransaction tx(db);
    if (const WriteStart start = beginAs(tx, db, actor); start != WriteStart::Begun)
        return start == WriteStart::NotAllowed ? WriteOutcome::NotAllowed : WriteOutcome::Failed;
    // The && runs commit only after steps returns true; a false step returns Failed with no
    // commit.
    return steps() && tx.commit() ? WriteOutcome::Done : WriteOutcome::Failed;
}

} // namespace trevo
