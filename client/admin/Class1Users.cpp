// The operations of the user and company administration.
#include "Class1.h"

#include "Form10.h"
#include "Forms.h"
#include "MDIForm1.h"

#include "MessageBox.h"

void Class1::LoadUsers()
{
    MDIForm1* main = m_forms.loadedMain();
    if (auto* window = main ? qobject_cast<Form10*>(main->childWindow(QStringLiteral("Form10"))) : nullptr)
        window->LoadUsers(*this);
}

QStringList Class1::UserDepartment()
{
    return trevo::departmentNames(cn);
}

QStringList Class1::UserJobTitle()
{
    return trevo::jobTitles(cn);
}

std::optional<int> Class1::UserNewId()
{
    return trevo::nextUserId(cn);
}

std::optional<trevo::CreateUserResult> Class1::CreateUser(const trevo::NewUser& user)
{
    if (!reopen())
        return std::nullopt;
    return trevo::createUser(cn, user);
}

std::optional<QVariant> Class1::DisplayOneField(const trevo::TableField& field)
{
    return trevo::displayOneField(cn, field);
}

bool Class1::UpDateOneField(const trevo::TableField& field, const QString& ss)
{
    reopen();
    if (trevo::upDateOneField(cn, field, ss))
        return true;
    // The program goes on: the stored value is unchanged.
    trevo::messageBox(QStringLiteral("Trevo cannot update this information at this time. Please try later"),
                      trevo::MsgButtons::Ok, trevo::MsgIcon::Critical);
    return false;
}

trevo::UserChange Class1::ResetPassword(int empId, const QString& password)
{
    return trevo::resetPassword(cn, empId, password);
}

trevo::UserChange Class1::ActiveUsers(int empId)
{
    return trevo::setStatus(cn, empId, QStringLiteral("Active"));
}

trevo::UserChange Class1::InactiveUsers(int empId)
{
    return trevo::setStatus(cn, empId, QStringLiteral("Inactive"));
}

trevo::UserChange Class1::ResetPermission(int empId, const QString& permission)
{
    return trevo::setPermission(cn, empId, permission);
}

std::optional<trevo::UserRecord> Class1::UserName1(int empId, bool* ok)
{
    const trevo::UserRecords found = trevo::findUsers(cn, trevo::UserSearch::Id, empId);
    if (ok)
        *ok = found.ok;
    if (!found.ok || found.rows.isEmpty())
        return std::nullopt;
    return found.rows.first();
}
