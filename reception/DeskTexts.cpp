#include "DeskTexts.h"

#include "LoginCheck.h"
#include "MessageBox.h"

namespace trevo::reception {

void showNotPermitted()
{
    trevo::messageBox(QStringLiteral("You have no permissions to enter in Receptionist Desk."), trevo::MsgButtons::Ok,
                      trevo::MsgIcon::Critical, kDeskTitle);
}

} // namespace trevo::reception
