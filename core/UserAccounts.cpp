#include "UserAccounts.h"

#include "Database.h"
#include "InputRules.h"
#include "platform/PasswordHash.h"
#include "platform/WriteTransaction.h"

#include <QSqlError>
#include <QSqlQuery>

namespace trevo {

namespace {

const QString kUserColumns =
    QStringLiteral("select Emp_Id,login_name,first_name,last_name,Depart,permission,Status from Employees");

// Whether the statement finds a row; nullopt when it fails. The result is read to its end before anything else runs.
std::optional<bool> hasRow(QSqlDatabase db, const QString& sql, const QVariantList& values)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!execBound(query, sql, values))
        return std::nullopt;
    const bool found = query.next();
    query.finish();
    return found;
}

bool insert(QSqlDatabase db, const QString& sql, const QVariantList& values)
{
    QSqlQuery query(db);
    return execBound(query, sql, values);
}

QStringList names(QSqlDatabase db, const QString& sql)
{
    QStringList result;
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!execBound(query, sql))
        return result;
    while (query.next())
        result << query.value(0).toString();
    return result;
}

// Adds the name to a list table unless a row of that name is there. False on failure.
bool addIfMissing(QSqlDatabase db, const QString& table, const QString& column, const QString& name)
{
    const std::optional<bool> found =
        hasRow(db, QStringLiteral("select %1 from %2 where %1 = ?").arg(column, table), {name});
    if (!found)
        return false;
    return *found || insert(db, QStringLiteral("insert into %1 (%2) values (?)").arg(table, column), {name});
}

bool allowedInEmail(QChar c)
{
    return isAsciiLetter(c) || isAsciiDigit(c) || c == QLatin1Char('-') || c == QLatin1Char('.') ||
           c == QLatin1Char('_') || c == QLatin1Char('@');
}

QString orNone(const QString& text)
{
    return text.isEmpty() ? kNone : text;
}

} // namespace

UserListing listUsers(QSqlDatabase db, const std::optional<QString>& permission)
{
    UserListing listing;
    QSqlQuery query(db);
    query.setForwardOnly(true);
    const bool ran =
        permission
            ? execBound(query, kUserColumns + QStringLiteral(" where Permission = ? order by Emp_Id"), {*permission})
            : execBound(query, kUserColumns + QStringLiteral(" order by Emp_Id"));
    if (!ran)
        return listing;
    while (query.next()) {
        UserRow row;
        row.empId = query.value(0).toString();
        row.loginName = query.value(1).toString();
        row.fullName = query.value(2).toString() + QLatin1Char(' ') + query.value(3).toString();
        row.depart = query.value(4).toString();
        row.permission = query.value(5).toString();
        row.status = query.value(6).toString();
        listing.rows << row;
    }
    listing.ok = !query.lastError().isValid();
    return listing;
}

QStringList departmentNames(QSqlDatabase db)
{
    return names(db, QStringLiteral("select DepartmentName from CompanyDepartments order by DepartmentName"));
}

QStringList jobTitles(QSqlDatabase db)
{
    return names(db, QStringLiteral("select JobTitle from JobTitle order By JobTitle"));
}

std::optional<int> nextUserId(QSqlDatabase db)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!execBound(query, QStringLiteral("select max(Emp_Id) from Employees")) || !query.next())
        return std::nullopt;
    return query.value(0).isNull() ? 1 : query.value(0).toInt() + 1;
}

bool validEmail(const QString& address)
{
    const QString email = trimBlanks(address);
    if (email.size() < 5)
        return false;
    if (QStringLiteral("@._-").contains(email.front()))
        return false;
    int ats = 0;
    for (qsizetype i = 0; i < email.size(); ++i) {
        const QChar c = email.at(i);
        if (c == QLatin1Char('@'))
            ++ats;
        if (c == QLatin1Char('.') && i > 0 && email.at(i - 1) == QLatin1Char('.'))
            return false;
        if (!allowedInEmail(c))
            return false;
    }
    return ats == 1;
}

NewUserCheck checkNewUser(const NewUserForm& form)
{
    if (form.loginName.isEmpty())
        return NewUserCheck::LoginNameMissing;
    if (form.permission.isEmpty())
        return NewUserCheck::PermissionMissing;
    if (form.department.isEmpty())
        return NewUserCheck::DepartmentMissing;
    if (form.jobTitle.isEmpty())
        return NewUserCheck::JobTitleMissing;
    if (form.password.isEmpty())
        return NewUserCheck::PasswordMissing;
    if (form.confirmation != form.password)
        return NewUserCheck::PasswordNotConfirmed;
    if (!form.email.isEmpty() && !validEmail(form.email))
        return NewUserCheck::EmailInvalid;
    return NewUserCheck::Passed;
}

QString newUserCheckText(NewUserCheck check)
{
    switch (check) {
    case NewUserCheck::Passed:
        return QString();
    case NewUserCheck::LoginNameMissing:
        return QStringLiteral("Please enter the login name.");
    case NewUserCheck::PermissionMissing:
        return QStringLiteral("Please select user permissions.");
    case NewUserCheck::DepartmentMissing:
        return QStringLiteral("Please select a department. You can create a new department or choose an existing "
                              "department from the drop down list.");
    case NewUserCheck::JobTitleMissing:
        return QStringLiteral("Please select a job title. You can create a new job title or choose an existing job "
                              "title from the drop down list.");
    case NewUserCheck::PasswordMissing:
        return QStringLiteral("Please enter the password.");
    case NewUserCheck::PasswordNotConfirmed:
        return QStringLiteral("The password was not correctly confirmed. Please ensure that the password and "
                              "confirmation match exactly.");
    case NewUserCheck::EmailInvalid:
        return QStringLiteral("Please enter a valid email address");
    }
    return QString();
}

NewUser withDefaults(const NewUserForm& form)
{
    NewUser user;
    user.loginName = form.loginName;
    user.firstName = form.firstName.isEmpty() ? form.loginName : form.firstName;
    user.lastName = orNone(form.lastName);
    user.password = form.password;
    user.email = orNone(form.email);
    user.address = orNone(form.address);
    user.phone = orNone(form.phone);
    user.department = form.department;
    user.jobTitle = form.jobTitle;
    user.permission = form.permission;
    return user;
}

CreateUserResult createUser(QSqlDatabase db, const NewUser& user)
{
    CreateUserResult result;
    // Hashing takes a moment: it is done before the write lock is taken.
    const QString hash = hashPassword(user.password);
    if (hash.isEmpty())
        return result;

    WriteTransaction tx(db);
    if (!tx.begin())
        return result;
    if (!addIfMissing(db, QStringLiteral("JobTitle"), QStringLiteral("JobTitle"), user.jobTitle) ||
        !addIfMissing(db, QStringLiteral("CompanyDepartments"), QStringLiteral("DepartmentName"), user.department))
        return result;

    // The id is taken under the write lock, so two creations at once cannot take the same one.
    const std::optional<int> id = nextUserId(db);
    if (!id)
        return result;

    const std::optional<bool> departmentProject =
        hasRow(db, QStringLiteral("select ProjectName from CompanyProjects where ProjectName = ? and ProjectType = ?"),
               {user.department, QStringLiteral("Department")});
    if (!departmentProject)
        return result;
    if (*departmentProject &&
        !insert(db, QStringLiteral("insert into UserProject (Emp_Id, UserProject, Status) values (?, ?, ?)"),
                {*id, user.department, QStringLiteral("In progress")}))
        return result;

    const std::optional<bool> taken =
        hasRow(db, QStringLiteral("select login_name from Employees where login_name = ?"), {user.loginName});
    if (!taken)
        return result;
    if (*taken) {
        result.outcome = CreateUserOutcome::LoginNameTaken;
        return result; // the rows added above go with the rollback
    }

    if (!insert(db,
                QStringLiteral("insert into Employees (Emp_Id, login_name, first_name, last_name, pasword, Email, "
                               "Address, phno, Depart, jobtitle, Permission, Status) "
                               "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {*id, user.loginName, user.firstName, user.lastName, hash, user.email, user.address, user.phone,
                 user.department, user.jobTitle, user.permission, QStringLiteral("Active")}))
        return result;
    if (!tx.commit())
        return result;
    result.outcome = CreateUserOutcome::Created;
    result.empId = *id;
    return result;
}

DepartmentOutcome createDepartment(QSqlDatabase db, const QString& name)
{
    WriteTransaction tx(db);
    if (!tx.begin())
        return DepartmentOutcome::Failed;
    const std::optional<bool> found =
        hasRow(db, QStringLiteral("select DepartmentName from CompanyDepartments where DepartmentName = ?"), {name});
    if (!found)
        return DepartmentOutcome::Failed;
    if (*found)
        return DepartmentOutcome::Exists;
    if (!insert(db, QStringLiteral("insert into CompanyDepartments (DepartmentName) values (?)"), {name}))
        return DepartmentOutcome::Failed;
    return tx.commit() ? DepartmentOutcome::Created : DepartmentOutcome::Failed;
}

} // namespace trevo
