// The operations of the user and company administration.
#include "client/shell/Class1.h"

namespace trevo::client {

trevo::UserListing Class1::LoadUsers()
{
    return trevo::listUsers(cn);
}

trevo::NameList Class1::UserDepartment()
{
    return trevo::departmentNames(cn);
}

trevo::NameList Class1::UserJobTitle()
{
    return trevo::jobTitles(cn);
}

std::optional<int> Class1::UserNewId()
{
    return trevo::nextUserId(cn);
}

std::optional<trevo::CreateUserResult> Class1::CreateUser(const trevo::Actor& actor, const trevo::NewUser& user)
{
    // CreateUser reopens the connection first and answers nullopt when that fails, so no write is
    // tried on a closed connection.
    if (!reopen())
        return std::nullopt;
    return trevo::createUser(cn, actor, user);
}

std::optional<QVariant> Class1::DisplayOneField(const trevo::TableField& field)
{
    return trevo::displayOneField(cn, field);
}

trevo::WriteOutcome Class1::UpDateOneField(const trevo::Actor& actor, const trevo::TableField& field, const QString& ss)
{
    // The update goes on whatever reopen returns; its result comes from upDateOneField alone.
    reopen();
    return trevo::upDateOneField(cn, actor, field, ss);
}

trevo::UserChange Class1::ResetPassword(const trevo::Actor& actor, int empId, const QString& password)
{
    return trevo::resetPassword(cn, actor, empId, password);
}

trevo::UserChange Class1::ActiveUsers(const trevo::Actor& actor, int empId)
{
    // Activation and deactivation share setStatus and differ only in the kActive or kInactive
    // value passed.
    return trevo::setStatus(cn, actor, empId, trevo::kActive);
}

trevo::UserChange Class1::InactiveUsers(const trevo::Actor& actor, int empId)
{
    return trevo::setStatus(cn, actor, empId, trevo::kInactive);
}

trevo::UserChange Class1::ResetPermission(const trevo::Actor& actor, int empId, const QString& permission)
{
    return trevo::setPermission(cn, actor, empId, permission);
}

// Three outcomes: nullopt when the search itself failed, an empty inner optional when no row has
// this id, otherwise the first row found.
trevo::Lookup<trevo::UserRecord> Class1::UserName1(int empId)
{
    const trevo::UserRecords found = trevo::findUsers(cn, trevo::UserSearch::Id, empId);
    if (!found.ok)
        return std::nullopt;
    // With more than one row for the id, only the first counts.
    if (found.rows.isEmpty())
        return std::optional<trevo::UserRecord>();
    return found.rows.first();
}

} // namespace trevo::client
