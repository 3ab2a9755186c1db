#include "DeskTexts.h"

#include "LoginCheck.h"
#include "MessageBox.h"

namespace reception {

QStringList deskPermissions()
{
    return {QStringLiteral("Receptionist"), trevo::kAdministrator};
}

void showNotPermitted()
{
    trevo::messageBox(QStringLiteral("You have no permissions to enter in Receptionist Desk."), trevo::MsgButtons::Ok,
                      trevo::MsgIcon::Critical, kDeskTitle);
}

} // namespace reception
