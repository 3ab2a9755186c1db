#pragma once

#include "core/widgets/Form21.h"

namespace trevo::reception {

// The desk's missed-sign-out dialog. Its Cancel, confirmed, leaves another employee's day as it was (he is not
// signed in); for the receptionist's own day it ends the program.
class frmMessage : public Form21
{
    Q_OBJECT
public:
    explicit frmMessage(QWidget* parent = nullptr);

    bool login = false; // the sign-in may go on

    // Whether the day asked about is the receptionist's own.
    void setOwnDay(bool own) { m_ownDay = own; }

protected:
    void leaveProgram() override;

private:
    bool m_ownDay = false;
};

} // namespace trevo::reception
