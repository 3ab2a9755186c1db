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
    using trevo::NameRule;
    trevo::installKeyFilter(m_ui->Text2, NameRule::LoginName);
    trevo::installKeyFilter(m_ui->Text3, NameRule::PersonName);
    trevo::installKeyFilter(m_ui->Text4, NameRule::PersonName);
    trevo::installKeyFilter(m_ui->Combo2, NameRule::ListName);
    m_ui->Text2->setMaxLength(trevo::kLoginNameSize);
    m_ui->Text3->setMaxLength(trevo::kPersonNameSize);
    m_ui->Text4->setMaxLength(trevo::kPersonNameSize);
    m_ui->Combo2->lineEdit()->setMaxLength(trevo::kJobTitleSize);
    m_ui->Combo1->lineEdit()->setMaxLength(trevo::kDepartmentSize);
    m_ui->Text6->setMaxLength(trevo::kEmailSize);
    m_ui->Text5->setMaxLength(trevo::kPhoneSize);
}

FrmuserProperties::~FrmuserProperties() = default;

bool FrmuserProperties::loadDialog()
{
    m_ui->Combo3->addItems({QStringLiteral("Administrator"), QStringLiteral("User")});
    m_ui->Combo3->setCurrentIndex(-1);
    m_ui->Combo3->clearEditText();
    UserDepartment();
    UserJobTitle();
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
    const trevo::Lookup<trevo::UserRecord> read = data().UserName1(userId());
    if (!read) {
        tell(QStringLiteral("The user's properties cannot be read at this time (database may be locked by another "
                            "user or overloaded). Please try later"),
             trevo::MsgIcon::Critical, trevo::kTitle);
        return false;
    }
    const std::optional<trevo::UserRecord>& row = *read;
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
    m_storedPermission = row->permission;
    return true;
}

void FrmuserProperties::on_CmdSave_clicked()
{
    trevo::UserRecord user;
    user.empId = m_ui->Text1->text().toInt();
    user.loginName = m_ui->Text2->text();
    user.firstName = m_ui->Text3->text();
    user.lastName = m_ui->Text4->text();
    user.permission = m_ui->Combo3->currentText();
    user.jobTitle = m_ui->Combo2->currentText();
    user.depart = m_ui->Combo1->currentText();

    const trevo::PropertiesCheck check = trevo::checkProperties(user, m_storedPermission);
    if (check != trevo::PropertiesCheck::Passed) {
        QWidget* focus = check == trevo::PropertiesCheck::LoginNameMissing    ? static_cast<QWidget*>(m_ui->Text2)
                         : check == trevo::PropertiesCheck::DepartmentMissing ? m_ui->Combo1
                         : check == trevo::PropertiesCheck::JobTitleMissing   ? m_ui->Combo2
                                                                              : m_ui->Combo3;
        tell(trevo::propertiesCheckText(check),
             check == trevo::PropertiesCheck::LoginNameMissing ? trevo::MsgIcon::Critical : trevo::MsgIcon::None,
             trevo::kTitle);
        focus->setFocus();
        return;
    }
    // Empty contact fields are stored, and shown, as "(None)".
    for (QLineEdit* box : {m_ui->Text5, m_ui->Text6}) {
        if (box->text().isEmpty())
            box->setText(trevo::kNone);
    }
    if (m_ui->Text7->toPlainText().isEmpty())
        m_ui->Text7->setPlainText(trevo::kNone);
    user.phone = m_ui->Text5->text();
    user.email = m_ui->Text6->text();
    user.address = m_ui->Text7->toPlainText();
    if (Save(user))
        refreshUserList();
}

bool FrmuserProperties::Save(const trevo::UserRecord& user)
{
    using trevo::MsgIcon;
    switch (trevo::saveProperties(data().connection(), administrator(), user)) {
    case trevo::UserChange::Saved:
        tell(QStringLiteral("Your changes have been saved."), MsgIcon::None, trevo::kTitle);
        break;
    case trevo::UserChange::LoginNameTaken:
        tell(QStringLiteral("This login name already exists. Please choose another."), MsgIcon::Critical,
             trevo::kTitle);
        break;
    case trevo::UserChange::NoSuchDepartment:
        tell(QStringLiteral("Please select a department from drop down list"));
        break;
    case trevo::UserChange::LastAdministrator:
        tellLastAdministrator();
        break;
    case trevo::UserChange::NotAllowed:
        refreshUserList();
        refuseAdministrator();
        return false;
    case trevo::UserChange::NoSuchUser:
    case trevo::UserChange::Failed:
        tell(QStringLiteral("Your changes has not been saved"), MsgIcon::Critical, trevo::kTitle);
        break;
    }
    return true;
}

} // namespace trevo::client
