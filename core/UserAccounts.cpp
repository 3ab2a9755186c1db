/*
 * Account administration over Employees and its two name lists, CompanyDepartments and JobTitle.
 * Listings and searches read rows into plain records with an ok flag, and the form checks turn
 * input into the first failing reason and its message. Each write holds one WriteTransaction, and
 * an early return before commit drops every step already run. Changes to existing accounts go
 * through changeAccount, which checks the actor, runs the steps and refuses to commit when no
 * active administrator would remain. Passwords are hashed before any transaction begins.
 */
#include "core/UserAccounts.h"

#include "core/Database.h"
#include "core/DatabaseFailure.h"
#include "core/InputRules.h"
#include "core/platform/PasswordHash.h"
#include "core/platform/WriteTransaction.h"

#include <QSqlError>
#include <QSqlQuery>

#include <functional>

namespace trevo {

namespace {

// Seven columns in the index order listUsers reads them: id, login, first and last name,
// department, permission, status.
const QString kUserColumns =
    QStringLiteral("select Emp_Id,login_name,first_name,last_name,Depart,permission,Status from Employees");

// Reads column 0 of each row as text into a NameList; ok reports whether the read succeeded.
NameList names(QSqlDatabase db, const QString& sql)
{
    NameList result;
    result.ok = readRows(db, sql, {}, [&result](const QSqlQuery& row) { result.rows << row.value(0).toString(); });
    return result;
}

// The twelve values are bound in the statement's column order. Only `hash` is stored, never
// user.password, and every new account starts as kActive.
bool insertEmployee(QSqlDatabase db, int empId, const NewUser& user, const QString& hash)
{
    return runBound(db,
                    QStringLiteral("insert into Employees (Emp_Id, login_name, first_name, last_name, pasword, Email, "
                                   "Address, phno, Depart, jobtitle, Permission, Status) "
                                   "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    {empId, user.loginName, user.firstName, user.lastName, hash, user.email, user.address, user.phone,
                     user.department, user.jobTitle, user.permission, kActive});
}

// Adds the name to a list table unless a row of that name is there. False on failure.
bool addIfMissing(QSqlDatabase db, const QString& table, const QString& column, const QString& name)
{
    // The table and column are pasted in with arg because they cannot be bound; only the name is a
    // bound value. For the job titles this reads: select JobTitle from JobTitle where JobTitle = ?
    const std::optional<bool> found =
        findsRow(db, QStringLiteral("select %1 from %2 where %1 = ?").arg(column, table), {name});
    if (!found)
        return false;
    // A row that is already present counts as success without a write, so two calls with one name
    // add one row.
    return *found || runBound(db, QStringLiteral("insert into %1 (%2) values (?)").arg(table, column), {name});
}

// ASCII letters, digits and the four marks - . _ @ are allowed; anything else, a blank or a plus
// sign included, fails the address.
bool allowedInEmail(QChar c)
{
    return isAsciiLetter(c) || isAsciiDigit(c) || c == QLatin1Char('-') || c == QLatin1Char('.') ||
           c == QLatin1Char('_') || c == QLatin1Char('@');
}

QString orNone(const QString& text)
{
    // An empty field is stored as kNone, so these optional columns are never written empty.
    return text.isEmpty() ? kNone : text;
}

} // namespace

UserListing listUsers(QSqlDatabase db, const std::optional<QString>& permission)
{
    UserListing listing;
    // With a permission, the statement gains one bound condition; without one, every account is
    // listed. Both are ordered by Emp_Id.
    listing.ok = readRows(db,
                          kUserColumns + (permission ? QStringLiteral(" where Permission = ? order by Emp_Id")
                                                     : QStringLiteral(" order by Emp_Id")),
                          permission ? QVariantList{*permission} : QVariantList{}, [&listing](const QSqlQuery& query) {
                              UserRow row;
                              row.empId = query.value(0).toString();
                              row.loginName = query.value(1).toString();
                              // First and last name are joined by one space, so an empty last name
                              // leaves a trailing space.
                              row.fullName = query.value(2).toString() + QLatin1Char(' ') + query.value(3).toString();
                              row.depart = query.value(4).toString();
                              row.permission = query.value(5).toString();
                              row.status = query.value(6).toString();
                              listing.rows << row;
                          });
    return listing;
}

NameList departmentNames(QSqlDatabase db)
{
    return names(db, QStringLiteral("select DepartmentName from CompanyDepartments order by DepartmentName"));
}

NameList jobTitles(QSqlDatabase db)
{
    return names(db, QStringLiteral("select JobTitle from JobTitle order By JobTitle"));
}

// Reads max(Emp_Id) and returns one more; an empty table gives a null max and so 1. With ids 1, 2
// and 7 it gives 8, so gaps are not reused.
std::optional<int> nextUserId(QSqlDatabase db)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    // A failed statement, or no result row, gives nullopt rather than an id.
    if (!execBound(query, QStringLiteral("select max(Emp_Id) from Employees")) || !query.next())
        return std::nullopt;
    return query.value(0).isNull() ? 1 : query.value(0).toInt() + 1;
}

bool validEmail(const QString& address)
{
    const QString email = trimBlanks(address);
    if (email.size() < 5)
        return false;
    // An address may not begin with @, a dot, an underscore or a hyphen.
    if (QStringLiteral("@._-").contains(email.front()))
        return false;
    int ats = 0;
    for (qsizetype i = 0; i < email.size(); ++i) {
        const QChar c = email.at(i);
        if (c == QLatin1Char('@'))
            ++ats;
        // Two dots in a row fail; the i > 0 test keeps the look-back inside the string.
        if (c == QLatin1Char('.') && i > 0 && email.at(i - 1) == QLatin1Char('.'))
            return false;
        if (!allowedInEmail(c))
            return false;
    }
    return ats == 1;
}

NewUserCheck checkNewUser(const NewUserForm& form)
{
    // The checks run in this order and the first failure is the answer, so a form missing both
    // login name and password reports LoginNameMissing.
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
    // The email is optional: only a non-empty one is validated.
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
    // Reached only for a value outside the listed enumerators.
    return QString();
}

NewUser withDefaults(const NewUserForm& form)
{
    NewUser user;
    user.loginName = form.loginName;
    // An empty first name takes the login name, so the full name listUsers builds never starts
    // blank.
    user.firstName = form.firstName.isEmpty() ? form.loginName : form.firstName;
    user.lastName = orNone(form.lastName);
    // The plain password stays in NewUser; createUser hashes it.
    user.password = form.password;
    user.email = orNone(form.email);
    user.address = orNone(form.address);
    user.phone = orNone(form.phone);
    user.department = form.department;
    user.jobTitle = form.jobTitle;
    user.permission = form.permission;
    return user;
}

CreateUserResult createUser(QSqlDatabase db, const Actor& actor, const NewUser& user)
{
    CreateUserResult result;
    // Hashing takes a moment: it is done before the write lock is taken.
    const QString hash = hashPassword(user.password);
    // An empty hash means hashing failed; the result is returned as constructed, before any
    // transaction starts.
    if (hash.isEmpty())
        return result;

    WriteTransaction tx(db);
    // The transaction is begun as the actor. NotAllowed is reported as such; any other start
    // failure leaves the default outcome.
    if (const WriteStart start = beginAs(tx, db, actor); start != WriteStart::Begun) {
        if (start == WriteStart::NotAllowed)
            result.outcome = CreateUserOutcome::NotAllowed;
        return result;
    }
    // The job title and department join their lists before the account exists; if a later step
    // fails, they are dropped with the transaction.
    if (!addIfMissing(db, QStringLiteral("JobTitle"), QStringLiteral("JobTitle"), user.jobTitle) ||
        !addIfMissing(db, QStringLiteral("CompanyDepartments"), QStringLiteral("DepartmentName"), user.department))
        return result;

    // The id is taken under the write lock, so two creations at once cannot take the same one.
    const std::optional<int> id = nextUserId(db);
    if (!id)
        return result;

    // When the department is also a project of type Department, the new id gets an In progress
    // membership of it.
    const std::optional<bool> departmentProject = findsRow(
        db, QStringLiteral("select ProjectName from CompanyProjects where ProjectName = ? and ProjectType = ?"),
        {user.department, QStringLiteral("Department")});
    if (!departmentProject)
        return result;
    if (*departmentProject &&
        !runBound(db, QStringLiteral("insert into UserProject (Emp_Id, UserProject, Status) values (?, ?, ?)"),
                  {*id, user.department, QStringLiteral("In progress")}))
        return result;

    // The name check runs under the write lock, so a name taken meanwhile by another creation is
    // seen here.
    const std::optional<bool> taken =
        findsRow(db, QStringLiteral("select login_name from Employees where login_name = ?"), {user.loginName});
    if (!taken)
        return result;
    if (*taken) {
        result.outcome = CreateUserOutcome::LoginNameTaken;
        return result; // the rows added above go with the rollback
    }

    if (!insertEmployee(db, *id, user, hash))
        return result;
    // Only a successful commit reports Created with the new id; otherwise empId stays as
    // constructed.
    if (!tx.commit())
        return result;
    result.outcome = CreateUserOutcome::Created;
    result.empId = *id;
    return result;
}

DepartmentOutcome createDepartment(QSqlDatabase db, const Actor& actor, const QString& name)
{
    // Unlike addIfMissing, an existing name is reported back as Exists instead of being counted as
    // success.
    WriteTransaction tx(db);
    if (const WriteStart start = beginAs(tx, db, actor); start != WriteStart::Begun)
        return start == WriteStart::NotAllowed ? DepartmentOutcome::NotAllowed : DepartmentOutcome::Failed;
    const std::optional<bool> found =
        findsRow(db, QStringLiteral("select DepartmentName from CompanyDepartments where DepartmentName = ?"), {name});
    if (!found)
        return DepartmentOutcome::Failed;
    if (*found)
        return DepartmentOutcome::Exists;
    if (!runBound(db, QStringLiteral("insert into CompanyDepartments (DepartmentName) values (?)"), {name}))
        return DepartmentOutcome::Failed;
    return tx.commit() ? DepartmentOutcome::Created : DepartmentOutcome::Failed;
}

FirstAccountsOutcome createFirstAccounts(QSqlDatabase db, const QString& companyName, const QList<NewUser>& accounts)
{
    // Every password is hashed before the transaction, and the first empty hash stops with
    // NotHashed before anything is written. The transaction is begun plainly, with no actor
    // checked.
    constexpr FirstAccountsOutcome failed = FirstAccountsOutcome::Failed;
    QStringList hashes;
    for (const NewUser& account : accounts) {
        hashes << hashPassword(account.password);
        if (hashes.last().isEmpty())
            return FirstAccountsOutcome::NotHashed;
    }
    WriteTransaction tx(db);
    if (!tx.begin())
        return failed;
    if (!runBound(db, QStringLiteral("insert into Company (CompanyName) values (?)"), {companyName}))
        return failed;
    // Ids are numbered from 1 in list order: the third account gets Emp_Id 3, whatever nextUserId
    // would give.
    for (qsizetype i = 0; i < accounts.size(); ++i) {
        if (!insertEmployee(db, static_cast<int>(i + 1), accounts.at(i), hashes.at(i)))
            return failed;
    }
    for (const NewUser& account : accounts) {
        // The lists are filled after the accounts, and kNone is skipped, so an account with no
        // department adds no department row.
        if ((account.department != kNone && !addIfMissing(db, QStringLiteral("CompanyDepartments"),
                                                          QStringLiteral("DepartmentName"), account.department)) ||
            (account.jobTitle != kNone &&
             !addIfMissing(db, QStringLiteral("JobTitle"), QStringLiteral("JobTitle"), account.jobTitle)))
            return failed;
    }
    return tx.commit() ? FirstAccountsOutcome::Created : failed;
}

NameList departmentsAsStored(QSqlDatabase db)
{
    // Rows come back as the table returns them, with no order asked for, unlike departmentNames.
    return names(db, QStringLiteral("select DepartmentName from CompanyDepartments"));
}

NameList jobTitlesAsStored(QSqlDatabase db)
{
    return names(db, QStringLiteral("select JobTitle from JobTitle"));
}

UserRecords findUsers(QSqlDatabase db, UserSearch by, const QVariant& value)
{
    QString where;
    // Every search except All adds one bound equality; All binds nothing and lists every account.
    switch (by) {
    case UserSearch::All:
        break;
    case UserSearch::Id:
        where = QStringLiteral(" where Emp_Id = ?");
        break;
    case UserSearch::LoginName:
        where = QStringLiteral(" where login_name = ?");
        break;
    case UserSearch::FirstName:
        where = QStringLiteral(" where first_name = ?");
        break;
    case UserSearch::LastName:
        where = QStringLiteral(" where last_name = ?");
        break;
    case UserSearch::JobTitle:
        where = QStringLiteral(" where Jobtitle = ?");
        break;
    case UserSearch::Department:
        where = QStringLiteral(" where Depart = ?");
        break;
    }
    UserRecords found;
    found.ok = readRows(db,
                        QStringLiteral("select Emp_Id, login_name, first_name, last_name, Email, Depart, Jobtitle, "
                                       "Address, phno, Permission, Status from Employees") +
                            where + QStringLiteral(" order by Emp_Id"),
                        by == UserSearch::All ? QVariantList{} : QVariantList{value}, [&found](const QSqlQuery& row) {
                            UserRecord user;
                            // Emp_Id is read as an int here, but as text in listUsers.
                            user.empId = row.value(0).toInt();
                            user.loginName = row.value(1).toString();
                            user.firstName = row.value(2).toString();
                            user.lastName = row.value(3).toString();
                            user.email = row.value(4).toString();
                            user.depart = row.value(5).toString();
                            user.jobTitle = row.value(6).toString();
                            user.address = row.value(7).toString();
                            user.phone = row.value(8).toString();
                            user.permission = row.value(9).toString();
                            user.status = row.value(10).toString();
                            found.rows << user;
                        });
    return found;
}

namespace {

// How many accounts are active administrators, by the words the programs compare exactly; nullopt on failure.
std::optional<int> activeAdministrators(QSqlDatabase db)
{
    int count = 0;
    const bool read = readRows(db, QStringLiteral("select Permission, Status from Employees where Permission = ?"),
                               {kAdministrator}, [&count](const QSqlQuery& row) {
                                   // The where clause already narrows by Permission. The test is
                                   // repeated with exact QString equality, so only rows exactly
                                   // equal to kAdministrator and kActive are counted.
                                   if (row.value(0).toString() == kAdministrator && row.value(1).toString() == kActive)
                                       ++count;
                               });
    return read ? std::optional<int>(count) : std::nullopt;
}

// The one account's row updated; a statement that matched no row is no success.
UserChange updateAccount(QSqlDatabase db, const QString& sql, const QVariantList& values)
{
    const std::optional<int> changed = rowsChanged(db, sql, values);
    if (!changed)
        return UserChange::Failed;
    // Exactly one changed row gives Saved and none gives NoSuchUser. More than one gives Failed,
    // so the transaction is not committed; for example, an empId matching nothing gives 0 and
    // NoSuchUser.
    return *changed == 1 ? UserChange::Saved : *changed == 0 ? UserChange::NoSuchUser : UserChange::Failed;
}

// Runs the steps of one change in one write transaction and commits them, unless the acting account may no longer
// make it, a step refused or failed, or the change took the last active administrator away.
UserChange changeAccount(QSqlDatabase db, const Actor& actor, const std::function<UserChange()>& steps)
{
    WriteTransaction tx(db);
    // The acting account is an active administrator, so there is one before the change.
    if (const WriteStart start = beginAs(tx, db, actor); start != WriteStart::Begun)
        return start == WriteStart::NotAllowed ? UserChange::NotAllowed : UserChange::Failed;
    // Any outcome except Saved returns before commit, so the steps' writes are undone with the
    // transaction.
    if (const UserChange outcome = steps(); outcome != UserChange::Saved)
        return outcome;
    // The count is taken after the steps, inside the same transaction. Demoting or deactivating
    // the only active administrator therefore gives LastAdministrator and is not committed.
    const std::optional<int> after = activeAdministrators(db);
    if (!after)
        return UserChange::Failed;
    if (*after == 0)
        return UserChange::LastAdministrator;
    return tx.commit() ? UserChange::Saved : UserChange::Failed;
}

} // namespace

UserChange resetPassword(QSqlDatabase db, const Actor& actor, int empId, const QString& password)
{
    // Hashing takes a moment: it is done before the write lock is taken.
    const QString hash = hashPassword(password);
    if (hash.isEmpty())
        return UserChange::Failed;
    // The administrator count runs here too, even though a password reset changes no permission or
    // status.
    return changeAccount(db, actor, [&] {
        return updateAccount(db, QStringLiteral("update Employees set pasword = ? where Emp_Id = ?"), {hash, empId});
    });
}

UserChange setStatus(QSqlDatabase db, const Actor& actor, int empId, const QString& status)
{
    return changeAccount(db, actor, [&] {
        // Any status text is written; deactivating the only active administrator comes back as
        // LastAdministrator.
        return updateAccount(db, QStringLiteral("update Employees set Status = ? where Emp_Id = ?"), {status, empId});
    });
}

UserChange setPermission(QSqlDatabase db, const Actor& actor, int empId, const QString& permission)
{
    return changeAccount(db, actor, [&] {
        return updateAccount(db, QStringLiteral("update Employees set Permission = ? where Emp_Id = ?"),
                             {permission, empId});
    });
}

PropertiesCheck checkProperties(const UserRecord& user, const QString& storedPermission)
{
    // Same order as checkNewUser for the fields they share; the first failing check is the answer.
    if (user.loginName.isEmpty())
        return PropertiesCheck::LoginNameMissing;
    if (user.permission.isEmpty())
        return PropertiesCheck::PermissionMissing;
    if (user.depart.isEmpty())
        return PropertiesCheck::DepartmentMissing;
    if (user.jobTitle.isEmpty())
        return PropertiesCheck::JobTitleMissing;
    // A permission outside kPermissions passes only when it equals the one already stored, so an
    // account keeps an unlisted permission but cannot be given a new one.
    if (!kPermissions.contains(user.permission) && user.permission != storedPermission)
        return PropertiesCheck::PermissionUnknown;
    return PropertiesCheck::Passed;
}

QString propertiesCheckText(PropertiesCheck check)
{
    switch (check) {
    case PropertiesCheck::Passed:
        return QString();
    case PropertiesCheck::LoginNameMissing:
        return QStringLiteral("Please enter the login name ");
    case PropertiesCheck::PermissionMissing:
    // Both permission failures show the same message.
    case PropertiesCheck::PermissionUnknown:
        return QStringLiteral("Please select the user permissions");
    case PropertiesCheck::DepartmentMissing:
        return QStringLiteral("Please select a choose an existing department from the drop down list.");
    case PropertiesCheck::JobTitleMissing:
        return newUserCheckText(NewUserCheck::JobTitleMissing);
    }
    return QString();
}

UserChange saveProperties(QSqlDatabase db, const Actor& actor, const UserRecord& user)
{
    return changeAccount(db, actor, [&] {
        // The login name is written only when no account has it: the account's own name stays as stored.
        std::optional<int> holder;
        // The lambda keeps the last matching Emp_Id; holder stays empty when no account has the
        // name.
        if (!readRows(db, QStringLiteral("select Emp_Id from Employees where login_name = ?"), {user.loginName},
                      [&holder](const QSqlQuery& row) { holder = row.value(0).toInt(); }))
            return UserChange::Failed;
        // Another account holding the name is refused. When the account itself holds it, the save
        // goes ahead but no login_name is written.
        if (holder && *holder != user.empId)
            return UserChange::LoginNameTaken;
        const std::optional<bool> department =
            findsRow(db, QStringLiteral("select DepartmentName from CompanyDepartments where DepartmentName = ?"),
                     {user.depart});
        if (!department)
            return UserChange::Failed;
        // Unlike the job title, the department must already exist; it is never added here.
        if (!*department)
            return UserChange::NoSuchDepartment;
        if (!addIfMissing(db, QStringLiteral("JobTitle"), QStringLiteral("JobTitle"), user.jobTitle))
            return UserChange::Failed;
        QString sql = QStringLiteral("update Employees set first_name = ?, last_name = ?, Email = ?, Depart = ?, "
                                     "Jobtitle = ?, phno = ?, Permission = ?, Address = ?");
        QVariantList values{user.firstName, user.lastName, user.email,      user.depart,
                            user.jobTitle,  user.phone,    user.permission, user.address};
        // The login_name ? goes before the Emp_Id ?, matching the order in which values are
        // appended.
        if (!holder) {
            sql += QStringLiteral(", login_name = ?");
            values << user.loginName;
        }
        values << user.empId;
        return updateAccount(db, sql + QStringLiteral(" where Emp_Id = ?"), values);
    });
}

UserChange saveUserInfo(QSqlDatabase db, const Actor& actor, const UserRecord& user)
{
    return changeAccount(db, actor, [&] {
        const UserChange updated = updateAccount(
            db,
            QStringLiteral("update Employees set first_name = ?, last_name = ?, Email = ?, Depart = ?, Jobtitle = ?, "
                           "phno = ?, Address = ? where Emp_Id = ?"),
            {user.firstName, user.lastName, user.email, user.depart, user.jobTitle, user.phone, user.address,
             user.empId});
        // The department is added only after the account row was updated, so a missing account
        // returns NoSuchUser before any list changes.
        if (updated != UserChange::Saved)
            return updated;
        // Here a new department name is added to the list, where saveProperties refuses it with
        // NoSuchDepartment.
        return addIfMissing(db, QStringLiteral("CompanyDepartments"), QStringLiteral("DepartmentName"), user.depart)
                   ? UserChange::Saved
                   : UserChange::Failed;
    });
}

} // namespace trevo
