#include "frmMessage.h"

#include "EndProgram.h"

namespace reception {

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

} // namespace reception
