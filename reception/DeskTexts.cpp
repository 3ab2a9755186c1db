#include "DeskTexts.h"

#include "MessageBox.h"

namespace reception {

QStringList deskPermissions()
{
    return {QStringLiteral("Receptionist"), QStringLiteral("Administrator")};
}

void showNotPermitted()
{
    trevo::messageBox(QStringLiteral("You have no permissions to enter in Receptionist Desk."), trevo::MsgButtons::Ok,
                      trevo::MsgIcon::Critical, kDeskTitle);
}

} // namespace reception
