/*
 * Dialog in which an administrator sets a new password for the chosen user. Both password boxes
 * are limited to the stored password size. Reset checks the entry and its confirmation here before
 * it asks the data layer to store the password. The boxes are cleared only after a successful
 * save, so a failed attempt leaves them filled for another try.
 */
#include "client/admin/setpassword.h"
#include "ui_setpassword.h"

#include "client/shell/Class1.h"

#include "core/UserAccounts.h"

namespace trevo::client {

setpassword::setpassword(Forms& forms, int administratorId, const SelectedUser& user, QWidget* parent)
    : UserDialog(forms, administratorId, user, parent), m_ui(std::make_unique<Ui::setpassword>())
{
    m_ui->setupUi(this);
    m_ui->Text3->setMaxLength(trevo::kPasswordSize);
    m_ui->Text4->setMaxLength(trevo::kPasswordSize);
    setControls({m_ui->Text1, m_ui->Text2, m_ui->Command2, m_ui->CmdHelp});
}

setpassword::~setpassword() = default;

bool setpassword::loadDialog()
{
    setWindowTitle(QStringLiteral("Set Password for ") + user().empname);
    return true;
}

void setpassword::on_Command1_clicked()
{
    using trevo::MsgIcon;
    if (m_ui->Text3->text().isEmpty()) {
        tell(QStringLiteral("Please enter a password "));
        m_ui->Text3->setFocus();
        return;
    }
    // The comparison is exact, so case and spaces count.
    if (m_ui->Text4->text() != m_ui->Text3->text()) {
        tell(QStringLiteral("The password was not correctly confirmed. Please ensure that the password and "
                            "confirmation match exactly."),
             MsgIcon::Critical, QStringLiteral("Users"));
        return;
    }
    data().conection();
    // NotAllowed goes to refuseAdministrator(); every outcome other than that and Saved gets the
    // try-later message, and the boxes are left filled.
    switch (data().ResetPassword(administrator(), userId(), m_ui->Text3->text())) {
    case trevo::UserChange::Saved:
        break;
    case trevo::UserChange::NotAllowed:
        refuseAdministrator();
        return;
    default:
        tell(QStringLiteral("Password cannot be reset now. Please try later. "));
        return;
    }
    tell(QStringLiteral("User password has been reset."));
    m_ui->Text3->clear();
    m_ui->Text4->clear();
}

} // namespace trevo::client
