#pragma once

#include <QSqlDatabase>
#include <QString>

namespace trevo {

enum class PasswordChange {
    Changed,
    OldPasswordWrong,    // the old password does not match, exactly
    ConfirmationDiffers, // the new password and its confirmation differ, exactly
    NotAllowed,          // the account is no longer active: nothing written
    Failed,              // nothing written
};

// A user's change of his own password: the old one checked against its hash, the new one against its confirmation,
// then stored as a new Argon2id hash (only if the stored hash is still the one checked).
PasswordChange changeOwnPassword(QSqlDatabase db, int empId, const QString& oldPassword, const QString& newPassword,
                                 const QString& confirmation);

} // namespace trevo
