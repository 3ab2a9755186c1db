/*
 * Shows the selected user's properties and saves edits to them. loadDialog fills the permission,
 * department and job-title lists, then reads the user through UserName1. Save gathers the boxes
 * into a UserRecord and checks it with checkProperties against the permission read at load. It
 * stores empty contact fields as kNone, writes through saveProperties and refreshes the user list
 * unless the write was refused.
 */
#include "client/admin/FrmuserProperties.h"
#include "ui_FrmuserProperties.h"

#include "client/shell/Class1.h"

#include "core/UserAccounts.h"
#include "core/widgets/KeyFilter.h"

namespace trevo::client {

FrmuserProperties::FrmuserProperties(Forms& forms, int administratorId, const SelectedUser& user, QWidget* parent)
    : UserDialog(forms, administratorId, user, parent), m_ui(std::make_unique<Ui::FrmuserProperties>())
{
    m_ui->setupUi(this);
    setControls({m_ui->Text1, nullptr, m_ui->CmdCancel, m_ui->CmdHelp});
    installKeyFilter(m_ui->Text2, NameRule::LoginName);
    installKeyFilter(m_ui->Text3, NameRule::PersonName);
    installKeyFilter(m_ui->Text4, NameRule::PersonName);
    installKeyFilter(m_ui->Combo2, NameRule::ListName);
    m_ui->Text2->setMaxLength(kLoginNameSize);
    m_ui->Text3->setMaxLength(kPersonNameSize);
    m_ui->Text4->setMaxLength(kPersonNameSize);
    m_ui->Combo2->lineEdit()->setMaxLength(kJobTitleSize);
    m_ui->Combo1->lineEdit()->setMaxLength(kDepartmentSize);
    m_ui->Text6->setMaxLength(kEmailSize);
    m_ui->Text5->setMaxLength(kPhoneSize);
}

FrmuserProperties::~FrmuserProperties() = default;

bool FrmuserProperties::loadDialog()
{
    m_ui->Combo3->addItems({QStringLiteral("Administrator"), QStringLiteral("User")});
    m_ui->Combo3->setCurrentIndex(-1);
    // Without a selection, the editable box shows no text until the user's permission is loaded.
    m_ui->Combo3->clearEditText();
    UserDepartment();
    UserJobTitle();
    // The dialog's load fails only when the user cannot be read.
    return LoadUserProperties();
}

void FrmuserProperties::UserDepartment()
{
    fillNameList(m_ui->Combo1, data().UserDepartment().rows);
}

void FrmuserProperties::UserJobTitle()
{
    fillNameList(m_ui->Combo2, data().UserJobTitle().rows);
}

bool FrmuserProperties::LoadUserProperties()
{
    const Lookup<UserRecord> read = data().UserName1(userId());
    // An empty outer result means the reading failed; an empty inner one means no row came back.
    if (!read) {
        tell(QStringLiteral("The user's properties cannot be read at this time (database may be locked by another "
                            "user or overloaded). Please try later"),
             MsgIcon::Critical, kTitle);
        return false;
    }
    const std::optional<UserRecord>& row = *read;
    if (!row)
        return true; // the controls keep what they hold
    m_ui->Text1->setText(QString::number(row->empId));
    m_ui->Text2->setText(row->loginName);
    m_ui->Text3->setText(row->firstName);
    m_ui->Text4->setText(row->lastName);
    m_ui->Text6->setText(row->email);
    m_ui->Combo1->setEditText(row->depart);
    m_ui->Combo2->setEditText(row->jobTitle);
    m_ui->Text7->setPlainText(row->address);
    m_ui->Text5->setText(row->phone);
    m_ui->Combo3->setEditText(row->permission);
    // Kept for the permission check at save; when no row was read, it stays unchanged.
    m_storedPermission = row->permission;
    return true;
}

void FrmuserProperties::on_CmdSave_clicked()
{
    UserRecord user;
    // toInt gives 0 when the box holds no number.
    user.empId = m_ui->Text1->text().toInt();
    user.loginName = m_ui->Text2->text();
    user.firstName = m_ui->Text3->text();
    user.lastName = m_ui->Text4->text();
    // On the editable lists, currentText is whatever the box shows, typed or picked.
    user.permission = m_ui->Combo3->currentText();
    user.jobTitle = m_ui->Combo2->currentText();
    user.depart = m_ui->Combo1->currentText();

    const PropertiesCheck check = checkProperties(user, m_storedPermission);
    if (check != PropertiesCheck::Passed) {
        // A missing login name, department or job title focuses its own box; any other failure
        // focuses the permission list. Only the missing login name gets a critical icon.
        QWidget* focus = check == PropertiesCheck::LoginNameMissing    ? static_cast<QWidget*>(m_ui->Text2)
                         : check == PropertiesCheck::DepartmentMissing ? m_ui->Combo1
                         : check == PropertiesCheck::JobTitleMissing   ? m_ui->Combo2
                                                                       : m_ui->Combo3;
        tell(propertiesCheckText(check), check == PropertiesCheck::LoginNameMissing ? MsgIcon::Critical : MsgIcon::None,
             kTitle);
        focus->setFocus();
        return;
    }
    // Empty contact fields are stored, and shown, as "(None)".
    for (QLineEdit* box : {m_ui->Text5, m_ui->Text6}) {
        // The boxes themselves take the text, so the user sees it and a later save sends it as it
        // stands.
        if (box->text().isEmpty())
            box->setText(kNone);
    }
    if (m_ui->Text7->toPlainText().isEmpty())
        m_ui->Text7->setPlainText(kNone);
    user.phone = m_ui->Text5->text();
    user.email = m_ui->Text6->text();
    user.address = m_ui->Text7->toPlainText();
    // Save returns false only after a refusal, which has already refreshed the list.
    if (Save(user))
        refreshUserList();
}

bool FrmuserProperties::Save(const UserRecord& user)
{
    switch (saveProperties(data().connection(), administrator(), user)) {
    case UserChange::Saved:
        tell(QStringLiteral("Your changes have been saved."), MsgIcon::None, kTitle);
        break;
    case UserChange::LoginNameTaken:
        tell(QStringLiteral("This login name already exists. Please choose another."), MsgIcon::Critical, kTitle);
        break;
    case UserChange::NoSuchDepartment:
        tell(QStringLiteral("Please select a department from drop down list"));
        break;
    case UserChange::LastAdministrator:
        tellLastAdministrator();
        break;
    case UserChange::NotAllowed:
        refreshUserList();
        refuseAdministrator();
        return false;
    case UserChange::NoSuchUser:
    case UserChange::Failed:
        // A missing user and a failed write share one message.
        tell(QStringLiteral("Your changes has not been saved"), MsgIcon::Critical, kTitle);
        break;
    }
    return true;
}

} // namespace trevo::client
