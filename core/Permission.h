#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <functional>

namespace trevo {

class WriteTransaction;
struct LoggedInUser;

// The permission word of the reception desk's own accounts.
inline const QString kReceptionist = QStringLiteral("Receptionist");
// The permission words that open the reception desk.
QStringList deskPermissions();

// Whether the account is an active administrator as stored now (a demoted or deactivated administrator is not,
// even while still logged in). False when the account cannot be read.
bool isActiveAdministrator(QSqlDatabase db, int empId);
// Whether the user logged in as an administrator and his account is still an active administrator's (one promoted
// since his login is not, until he logs in again).
bool isActiveAdministrator(QSqlDatabase db, const LoggedInUser& user);

// What an act needs of the account that performs it.
enum class Right {
    Session,        // an active account: the user's own day, task clock, requests and password
    Desk,           // an active account whose permission opens the reception desk
    Administration, // an active administrator
};

// The account that performs a write, and the right the write needs. A write reads the account as stored at the
// moment it writes, inside its own transaction: a window or a session opened before a demotion or a deactivation
// keeps no right the account has lost.
struct Actor
{
    int empId = 0;
    Right right = Right::Session;
};

enum class ActorCheck {
    Allowed,
    Inactive,    // the account is deactivated (or gone)
    NotEntitled, // active, but its permission does not give the right
    Failed,      // the account could not be read
};
ActorCheck checkActor(QSqlDatabase db, const Actor& actor);

enum class WriteStart { Begun, NotAllowed, Failed };
// What a write with no outcome of its own came to. Anything but Done wrote nothing.
enum class WriteOutcome { Done, NotAllowed, Failed };
// Runs `steps` in one write transaction begun as the actor, and commits when every step succeeded.
WriteOutcome writeAs(QSqlDatabase db, const Actor& actor, const std::function<bool()>& steps);
// Begins the write transaction and checks the actor inside it. Anything but Begun leaves nothing begun.
WriteStart beginAs(WriteTransaction& tx, QSqlDatabase db, const Actor& actor);

} // namespace trevo
