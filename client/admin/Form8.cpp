/*
 * Creates user accounts one after another. Load lists the two permissions with none chosen and
 * checks the administrator; refill then reads the department and job-title lists and the next id.
 * Create gathers the boxes into a NewUserForm for checkNewUser to judge. On a failure it shows
 * that check's text and focuses the box to correct. A form that passes is written through
 * CreateUser with defaults filled in. After any attempt that is not refused, the lists and id are
 * read again and an open User Management window is refilled.
 */
#include "client/admin/Form8.h"
#include "ui_Form8.h"

#include "client/admin/Form10.h"
#include "client/shell/Class1.h"

#include "core/UserAccounts.h"
#include "core/widgets/CommonRoutines.h"
#include "core/widgets/HelpKey.h"
#include "core/widgets/KeyFilter.h"
#include "core/widgets/MessageBox.h"
#include "core/widgets/ProgramName.h"

namespace trevo::client {

namespace {
const QString kHelpTopic = QStringLiteral("6-5UserManagement.htm");
} // namespace

Form8::Form8(Forms& forms, int administratorId, QWidget* parent)
    : AdminWindow(forms, administratorId, parent), m_ui(std::make_unique<Ui::Form8>())
{
    m_ui->setupUi(this);
    installKeyFilter(m_ui->Text9, NameRule::LoginName);
    installKeyFilter(m_ui->Text2, NameRule::PersonName);
    installKeyFilter(m_ui->Text3, NameRule::PersonName);
    installKeyFilter(m_ui->Combo3, NameRule::ListName);
    installKeyFilter(m_ui->Combo1, NameRule::ListName);
    installKeyFilter(m_ui->Text5, NameRule::FreeText);
    installKeyFilter(m_ui->Text6, NameRule::FreeText);
    installKeyFilter(m_ui->Text7, NameRule::FreeText);
    // The login and person names are proper-cased as typed.
    for (QLineEdit* box : {m_ui->Text9, m_ui->Text2, m_ui->Text3})
        installProperCase(box);
    m_ui->Combo3->lineEdit()->setMaxLength(kDepartmentSize);
    m_ui->Combo1->lineEdit()->setMaxLength(kJobTitleSize);
    onHelpKey(this, [this] { on_CmdHelp_clicked(); });
}

Form8::~Form8() = default;

bool Form8::Load()
{
    setApplicationHelpFile(helpFilePath() + QStringLiteral("::text3.txt"));
    // No permission is preselected, so the check requires a choice.
    m_ui->Combo2->addItems({QStringLiteral("Administrator"), QStringLiteral("User")});
    m_ui->Combo2->setCurrentIndex(-1);
    data().conection();
    if (!administratorStill())
        return false;
    refill();
    return true;
}

void Form8::refill()
{
    fillNameList(m_ui->Combo3, data().UserDepartment().rows);
    fillNameList(m_ui->Combo1, data().UserJobTitle().rows);
    // When no id comes back, the box keeps the one it showed.
    if (const std::optional<int> id = data().UserNewId())
        m_ui->Text1->setText(QString::number(*id));
}

void Form8::clearBoxes()
{
    for (QLineEdit* box : {m_ui->Text1, m_ui->Text2, m_ui->Text3, m_ui->Text4, m_ui->Text5})
        box->clear();
    // Text6 is a plain-text box and is cleared apart from the line edits. The id box is cleared
    // too, and refill writes the next one.
    m_ui->Text6->clear();
    for (QLineEdit* box : {m_ui->Text7, m_ui->Text8, m_ui->Text9})
        box->clear();
}

void Form8::on_Command1_clicked()
{
    NewUserForm form;
    form.loginName = m_ui->Text9->text();
    form.firstName = m_ui->Text2->text();
    form.lastName = m_ui->Text3->text();
    form.permission = m_ui->Combo2->currentText();
    form.department = m_ui->Combo3->currentText();
    form.jobTitle = m_ui->Combo1->currentText();
    form.password = m_ui->Text4->text();
    form.confirmation = m_ui->Text8->text();
    form.email = m_ui->Text5->text();
    form.address = m_ui->Text6->toPlainText();
    form.phone = m_ui->Text7->text();

    // The form is judged before any connection is made.
    const NewUserCheck check = checkNewUser(form);
    if (check != NewUserCheck::Passed) {
        const QString programTitle = trevo::programTitle();
        struct Refusal
        {
            MsgIcon icon;
            QString title;
            QWidget* focus;
        };
        // Picks the icon, title and box to focus for each failure. Example: PasswordNotConfirmed
        // gives a critical icon, the program's title and the focus on the password box, not the
        // confirmation. EmailInvalid takes the fallback after the switch.
        const Refusal refusal = [&]() -> Refusal {
            switch (check) {
            case NewUserCheck::LoginNameMissing:
                return {MsgIcon::Critical, kTitle, m_ui->Text9};
            case NewUserCheck::PermissionMissing:
                return {MsgIcon::None, kTitle, m_ui->Combo2};
            case NewUserCheck::DepartmentMissing:
                return {MsgIcon::None, kTitle, m_ui->Combo3};
            case NewUserCheck::JobTitleMissing:
                return {MsgIcon::None, kTitle, m_ui->Combo1};
            case NewUserCheck::PasswordMissing:
                return {MsgIcon::None, kTitle, m_ui->Text4};
            case NewUserCheck::PasswordNotConfirmed:
                return {MsgIcon::Critical, programTitle, m_ui->Text4};
            case NewUserCheck::EmailInvalid:
            case NewUserCheck::Passed:
                break;
            }
            return {MsgIcon::None, programTitle, m_ui->Text5};
        }();
        messageBox(newUserCheckText(check), MsgButtons::Ok, refusal.icon, refusal.title, this);
        refusal.focus->setFocus();
        return;
    }

    // The defaults of empty fields go into the row only: the boxes keep what was typed, so that a refused or
    // failed creation is tried again on what they hold.
    if (data().conection()) {
        // When CreateUser gives no result, nothing is told here and the lists are still read
        // again.
        if (const std::optional<CreateUserResult> result = data().CreateUser(administrator(), withDefaults(form))) {
            switch (result->outcome) {
            case CreateUserOutcome::Created:
                // The id is taken inside the write: another administrator's creation may have taken the one shown.
                messageBox(QStringLiteral("User successfully created.\nUser id: %1").arg(result->empId), MsgButtons::Ok,
                           MsgIcon::Information, kTitle, this);
                // Only a creation clears the boxes; every other outcome keeps what was typed.
                clearBoxes();
                break;
            case CreateUserOutcome::LoginNameTaken:
                messageBox(QStringLiteral("This login name already exists. Please choose another."), MsgButtons::Ok,
                           MsgIcon::Critical, kTitle, this);
                break;
            case CreateUserOutcome::NotAllowed:
                // A refusal returns before the lists are read again.
                refuseAdministrator();
                return;
            case CreateUserOutcome::Failed:
                messageBox(QStringLiteral("This user cannot be created at this time (database may be locked "
                                          "by another user or overloaded). Please try later"),
                           MsgButtons::Ok, MsgIcon::Critical, kTitle, this);
                break;
            }
        }
    }
    // Read again after each attempt, so the id shown is taken afresh from the database.
    refill();
    Form10::refillOpen(m_forms, data());
}

void Form8::on_Command2_clicked()
{
    unload();
}

void Form8::on_CmdHelp_clicked()
{
    ShowHelpTopic(helpFilePath(), kHelpTopic);
}

} // namespace trevo::client
