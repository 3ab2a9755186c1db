/*
 * Resets the selected user's permission to Administrator or User. UserDialog supplies the user,
 * the data and the messages. loadDialog fills the two choices with none selected. Reset refuses an
 * empty choice and asks for confirmation, then writes through ResetPermission and reports the
 * outcome around a refresh of the user list.
 */
#include "client/admin/Form14.h"
#include "ui_Form14.h"

#include "client/shell/Class1.h"

#include "core/UserAccounts.h"

namespace trevo::client {

Form14::Form14(Forms& forms, int administratorId, const SelectedUser& user, QWidget* parent)
    : UserDialog(forms, administratorId, user, parent), m_ui(std::make_unique<Ui::Form14>())
{
    m_ui->setupUi(this);
    setControls({m_ui->txtId, m_ui->Text2, m_ui->Command2, m_ui->CmdHelp});
    // Choosing an item offers Reset again.
    connect(m_ui->Combo1, &QComboBox::activated, this, [this] { m_ui->Command1->setEnabled(true); });
    // activated fires even when the same item is chosen again; currentIndexChanged covers changes
    // made in code.
    connect(m_ui->Combo1, &QComboBox::currentIndexChanged, this, [this] { m_ui->Command1->setEnabled(true); });
}

Form14::~Form14() = default;

bool Form14::loadDialog()
{
    m_ui->Combo1->addItems({QStringLiteral("Administrator"), QStringLiteral("User")});
    // Index -1 leaves currentText empty, which Reset turns into a prompt.
    m_ui->Combo1->setCurrentIndex(-1); // the user's own permission is not preselected
    m_ui->Command1->setEnabled(true);
    return true;
}

void Form14::on_Command1_clicked()
{
    using trevo::MsgIcon;
    if (m_ui->Combo1->currentText().isEmpty()) {
        tell(QStringLiteral("Please select permissions"), MsgIcon::None, trevo::kTitle);
        m_ui->Combo1->setFocus();
        return;
    }
    if (trevo::messageBox(QStringLiteral(" Are you sure you want to reset user permissions? "),
                          trevo::MsgButtons::YesNo, MsgIcon::Question, QStringLiteral(" Varnel Trevo"),
                          this) != trevo::MsgAnswer::Yes)
        return;
    data().conection();
    const trevo::UserChange outcome = data().ResetPermission(administrator(), userId(), m_ui->Combo1->currentText());
    // The list is refreshed before the refusal is handled.
    if (outcome == trevo::UserChange::NotAllowed) {
        refreshUserList();
        refuseAdministrator();
        return;
    }
    if (outcome == trevo::UserChange::LastAdministrator)
        tellLastAdministrator();
    else if (outcome != trevo::UserChange::Saved)
        tell(QStringLiteral("Permissions cannot be reset now. Please try later."), MsgIcon::Critical, trevo::kTitle);
    // The refresh and the disabled Reset follow any outcome other than a refusal; choosing an item
    // again re-enables Reset.
    refreshUserList();
    m_ui->Command1->setEnabled(false);
    if (outcome == trevo::UserChange::Saved)
        tell(QStringLiteral("User permissions successfully reset."));
}

} // namespace trevo::client
