/*
 * Names the missed-sign-out dialog; leaving it withdraws the sign-in and ends the program only for
 * the receptionist's own day.
 */
#include "reception/frmMessage.h"

#include "core/widgets/EndProgram.h"

namespace trevo::reception {

frmMessage::frmMessage(QWidget* parent) : Form21(parent)
{
    setObjectName(QStringLiteral("frmMessage"));
}

void frmMessage::leaveProgram()
{
    login = false;
    if (m_ownDay)
        trevo::endProgram();
}

} // namespace trevo::reception
