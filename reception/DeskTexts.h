#pragma once

#include <QString>
#include <QStringList>

namespace trevo::reception {

// The desk window's title, which most of the desk's messages carry too.
inline const QString kDeskTitle = QStringLiteral("Varnel Trevo-Reception Desk");

// Captions of the Login User / Logout User command and of the receptionist's own File menu item.
inline const QString kLoginUser = QStringLiteral("Login User");
inline const QString kLogoutUser = QStringLiteral("Logout User");
inline const QString kOnLeave = QStringLiteral("On Leave");
inline const QString kSignIn = QStringLiteral("Sign In");
inline const QString kSignOut = QStringLiteral("Sign Out");

// The refusal of an account whose permission opens no desk.
void showNotPermitted();

} // namespace trevo::reception
