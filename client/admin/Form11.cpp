/*
 * Lets an administrator switch the chosen user between Active and Inactive. The load fills the
 * boxes from the copied list row. Only for a status of exactly "Active" or "Inactive" does it set
 * m_offer and enable Command1 with the opposite action. A click asks for confirmation, then calls
 * ActiveUsers or InactiveUsers. After a save it reads the user's stored row back into the boxes.
 */
#include "client/admin/Form11.h"
#include "ui_Form11.h"

#include "client/shell/Class1.h"

#include "core/UserAccounts.h"

namespace trevo::client {

namespace {
const QString kActivate = QStringLiteral("Activate");
const QString kDeactivate = QStringLiteral("Deactivate");
} // namespace

Form11::Form11(Forms& forms, int administratorId, const SelectedUser& user, QWidget* parent)
    : UserDialog(forms, administratorId, user, parent), m_ui(std::make_unique<Ui::Form11>())
{
    m_ui->setupUi(this);
    setControls({m_ui->Text1, m_ui->Text2, m_ui->Command3, m_ui->CmdHelp});
}

Form11::~Form11() = default;

bool Form11::loadDialog()
{
    m_ui->Text3->setText(user().depart);
    m_ui->Text4->setText(user().group);
    m_ui->Text5->setText(user().st);
    // Any other status leaves m_offer empty, so on_Command1_clicked returns at once.
    if (user().st == QLatin1String("Active") || user().st == QLatin1String("Inactive")) {
        // For example, a status of "Inactive" gives offerSwitch(true), and the button reads
        // Activate.
        offerSwitch(user().st != QLatin1String("Active"));
        m_ui->Command1->setEnabled(true);
    }
    return true;
}

void Form11::on_Command1_clicked()
{
    if (!m_offer)
        return;
    const bool activate = *m_offer;
    const QString question = activate ? QStringLiteral("Do you want to Activate this user?")
                                      : QStringLiteral("Do you want to deactivate this user?");
    if (messageBox(question, MsgButtons::YesNo, MsgIcon::Question, kTitle, this) != MsgAnswer::Yes)
        return;
    // switchTo answers true after the own-account, last-administrator and failure messages too, so
    // refreshUserList runs then as well. It answers false only after the window was unloaded.
    if (switchTo(activate))
        refreshUserList();
}

bool Form11::switchTo(bool activate)
{
    // One's own account is recognised by id. Nothing is written, and true keeps the window open.
    if (userId() == administratorId()) {
        messageBox(QStringLiteral("You cannot activate or deactivate your own account"), MsgButtons::Ok,
                   MsgIcon::Exclamation, kTitle, this);
        return true;
    }
    const int empId = userId();
    switch (activate ? data().ActiveUsers(administrator(), empId) : data().InactiveUsers(administrator(), empId)) {
    case UserChange::Saved:
        break;
    case UserChange::LastAdministrator:
        tellLastAdministrator();
        return true;
    // The opener is no longer an active administrator: the list is refreshed before the window is
    // refused and unloaded.
    case UserChange::NotAllowed:
        refreshUserList();
        refuseAdministrator();
        return false;
    default:
        tell(activate ? QStringLiteral("This account cannot be activated now. Please try later. ")
                      : QStringLiteral("User account cannot be deactivated now. Please try later. "));
        return true;
    }
    tell(activate ? QStringLiteral("User account has been activated ")
                  : QStringLiteral("User account has been deactivated."));
    // After a save the button flips: an account just activated is offered Deactivate next.
    offerSwitch(!activate);
    // These boxes are cleared before UserName1 refills them from the stored row; if that read
    // fails, they stay empty.
    m_ui->Text2->clear();
    m_ui->Text3->clear();
    m_ui->Text4->clear();
    UserName1();
    return true;
}

void Form11::offerSwitch(bool activate)
{
    m_offer = activate;
    m_ui->Command1->setText(activate ? kActivate : kDeactivate);
}

void Form11::UserName1()
{
    const Lookup<UserRecord> read = data().UserName1(userId());
    // A failed read changes nothing; a missing row gets a message instead of new values.
    if (!read)
        return;
    const std::optional<UserRecord>& row = *read;
    if (!row) {
        tell(QStringLiteral(" Enter OR Select User Id "));
        return;
    }
    m_ui->Text2->setText(row->firstName + QLatin1Char(' ') + row->lastName);
    m_ui->Text3->setText(row->depart);
    m_ui->Text4->setText(row->permission);
    m_ui->Text5->setText(row->status);
}

} // namespace trevo::client
