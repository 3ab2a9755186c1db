/*
 * Shows the desk's refusal of an account whose permission opens no desk, as a critical box with
 * one OK button under the desk's title.
 */
#include "reception/DeskTexts.h"

#include "core/LoginCheck.h"
#include "core/widgets/MessageBox.h"

namespace trevo::reception {

void showNotPermitted()
{
    trevo::messageBox(QStringLiteral("You have no permissions to enter in Receptionist Desk."), trevo::MsgButtons::Ok,
                      trevo::MsgIcon::Critical, kDeskTitle);
}

} // namespace trevo::reception
