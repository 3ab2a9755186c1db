#pragma once

#include "core/LoginCheck.h"
#include "core/Permission.h"
#include "core/Reads.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

namespace trevo {

// How many characters the columns that the user windows fill hold; their boxes take no more.
inline constexpr int kLoginNameSize = 20;
inline constexpr int kPersonNameSize = 20;
inline constexpr int kPasswordSize = 20;
inline constexpr int kEmailSize = 56;
inline constexpr int kPhoneSize = 32;
inline constexpr int kDepartmentSize = 32;
inline constexpr int kJobTitleSize = 32;

inline const QString kNone = QStringLiteral("(None)");

// The permission word of an employee's account, and the words an administrator chooses from, in the lists' order.
inline const QString kUser = QStringLiteral("User");
inline const QStringList kPermissions{kAdministrator, kUser};
// The Status of a deactivated account.
inline const QString kInactive = QStringLiteral("Inactive");

// One row of the user list: every value as text, the full name "first last".
struct UserRow
{
    QString loginName;
    QString empId;
    QString fullName;
    QString depart;
    QString permission;
    QString status;
};

// Every user, or those of one permission word, in Emp_Id order; an empty field reads as empty text.
using UserListing = Rows<UserRow>;
UserListing listUsers(QSqlDatabase db, const std::optional<QString>& permission = std::nullopt);

// The names of a list table.
using NameList = Rows<QString>;

// The department names and job titles, in name order. Reading stops at a failure and keeps what it found.
NameList departmentNames(QSqlDatabase db);
NameList jobTitles(QSqlDatabase db);

// The id the next user will most likely get: the largest Emp_Id plus 1, 1 for an empty table; nullopt on failure.
// Only shown: the creation takes its id inside its own transaction.
std::optional<int> nextUserId(QSqlDatabase db);

// What the create-user window holds, as typed.
struct NewUserForm
{
    QString loginName;
    QString firstName;
    QString lastName;
    QString permission;
    QString department;
    QString jobTitle;
    QString password;
    QString confirmation;
    QString email;
    QString address;
    QString phone;
};

// The checks of a creation, in the order they run; the first that fails is the answer.
enum class NewUserCheck {
    Passed,
    LoginNameMissing,
    PermissionMissing,
    DepartmentMissing,
    JobTitleMissing,
    PasswordMissing,
    PasswordNotConfirmed,
    EmailInvalid,
};

// A box counts as empty only when it holds no character at all. The e-mail rule runs on a non-empty address.
NewUserCheck checkNewUser(const NewUserForm& form);
QString newUserCheckText(NewUserCheck check);

// The address rule: blanks around it ignored; at least 5 characters; not starting with "@", ".", "_" or "-";
// only letters A-Z and a-z, digits, "-", ".", "_" and "@"; no two dots in a row; exactly one "@".
bool validEmail(const QString& address);

// The row a creation writes: the form with its defaults (an empty first name takes the login name; an empty last
// name, e-mail, address or phone is "(None)"), the password still in the clear.
struct NewUser
{
    QString loginName;
    QString firstName;
    QString lastName;
    QString password;
    QString email;
    QString address;
    QString phone;
    QString department;
    QString jobTitle;
    QString permission;
};
NewUser withDefaults(const NewUserForm& form);

enum class CreateUserOutcome {
    Created,
    LoginNameTaken, // another account has that login name (letter case does not count); nothing written
    NotAllowed,     // the acting account is no longer an active administrator; nothing written
    Failed,         // the database refused or could not be reached; nothing written
};

struct CreateUserResult
{
    CreateUserOutcome outcome = CreateUserOutcome::Failed;
    int empId = 0; // the id the new user got
};

// The writes below are an administrator's: each takes the acting administrator and checks his account inside its
// own transaction.

// One transaction: the job title and the department added when new, the membership of a department-as-project of
// that name, the login name checked, and the Employees row (next id, Argon2id hash of the password, "Active").
CreateUserResult createUser(QSqlDatabase db, const Actor& actor, const NewUser& user);

enum class DepartmentOutcome { Created, Exists, NotAllowed, Failed };
// Adds a department name unless one of that name (letter case does not count) is there; one transaction.
DepartmentOutcome createDepartment(QSqlDatabase db, const Actor& actor, const QString& name);

enum class FirstAccountsOutcome {
    Created,
    NotHashed, // a password could not be hashed: nothing was written
    Failed,    // the database refused (the cause is noted for a FailureWatch)
};
// A new shared database's first rows, for the installer's tool: the Company row and the accounts in their order
// (ids from 1, Argon2id hashes, "Active"), with the departments and job titles they name other than "(None)". One
// transaction on a database that holds the tables and no rows yet.
FirstAccountsOutcome createFirstAccounts(QSqlDatabase db, const QString& companyName, const QList<NewUser>& accounts);

// The department names and job titles in the order the database keeps them.
NameList departmentsAsStored(QSqlDatabase db);
NameList jobTitlesAsStored(QSqlDatabase db);

// One Employees row as the user windows show and edit it: every column as text, an empty field as empty text.
struct UserRecord
{
    int empId = 0;
    QString loginName;
    QString firstName;
    QString lastName;
    QString email;
    QString depart;
    QString jobTitle;
    QString address;
    QString phone;
    QString permission;
    QString status;
};

using UserRecords = Rows<UserRecord>; // in Emp_Id order

// Which users a search lists: all, or those whose column equals the value (letter case does not count).
enum class UserSearch { All, Id, LoginName, FirstName, LastName, JobTitle, Department };
UserRecords findUsers(QSqlDatabase db, UserSearch by, const QVariant& value = {});

// What a change of one account came to. Anything but Saved wrote nothing.
enum class UserChange {
    Saved,
    NoSuchUser,        // no account has the id
    LastAdministrator, // the change would leave the system without an active administrator
    LoginNameTaken,    // another account has the login name (letter case does not count)
    NoSuchDepartment,  // the department is not one of CompanyDepartments
    NotAllowed,        // the acting account is no longer an active administrator
    Failed,            // the database refused or could not be reached
};

// The account's password replaced by an Argon2id hash of `password`.
UserChange resetPassword(QSqlDatabase db, const Actor& actor, int empId, const QString& password);
// The account's Status ("Active" or "Inactive") or Permission ("Administrator" or "User").
UserChange setStatus(QSqlDatabase db, const Actor& actor, int empId, const QString& status);
UserChange setPermission(QSqlDatabase db, const Actor& actor, int empId, const QString& permission);

// The checks of the properties window, in the order they run; the first that fails is the answer.
enum class PropertiesCheck {
    Passed,
    LoginNameMissing,
    PermissionMissing,
    DepartmentMissing,
    JobTitleMissing,
    PermissionUnknown, // neither "User" nor "Administrator" nor the account's own word, letter case counting
};
// `storedPermission` is the account's permission as the window read it: kept as it stands, it is accepted (the
// desk's "Receptionist" among others).
PropertiesCheck checkProperties(const UserRecord& user, const QString& storedPermission);
QString propertiesCheckText(PropertiesCheck check);

// The properties window's save, one transaction: the login name (written only when no account has it; refused when
// another has it), names, e-mail, an existing department, the job title (added when new), phone, permission and
// address. Status is never written.
UserChange saveProperties(QSqlDatabase db, const Actor& actor, const UserRecord& user);

// The search-and-edit grid's save, one transaction: names, e-mail, department (added when new), job title, phone
// and address. Login name, permission and status are never written.
UserChange saveUserInfo(QSqlDatabase db, const Actor& actor, const UserRecord& user);

} // namespace trevo
