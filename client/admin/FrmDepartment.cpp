/*
 * Adds department names one after another. Load sets the help file and reports whether the
 * administrator may still open the window. Create refuses an empty box; then CreateDepartment
 * writes the name through createDepartment and tells each outcome. The window stays open and the
 * box keeps what was typed.
 */
#include "client/admin/FrmDepartment.h"
#include "ui_FrmDepartment.h"

#include "client/shell/Class1.h"

#include "core/widgets/CommonRoutines.h"
#include "core/widgets/HelpKey.h"
#include "core/widgets/KeyFilter.h"
#include "core/widgets/MessageBox.h"
#include "core/widgets/ProgramName.h"
#include "core/UserAccounts.h"


namespace trevo::client {

FrmDepartment::FrmDepartment(Forms& forms, int administratorId, QWidget* parent)
    : AdminWindow(forms, administratorId, parent), m_ui(std::make_unique<Ui::FrmDepartment>())
{
    m_ui->setupUi(this);
    m_ui->TxtDepartment->setMaxLength(trevo::kDepartmentSize);
    trevo::installKeyFilter(m_ui->TxtDepartment, trevo::NameRule::ListName);
    trevo::installProperCase(m_ui->TxtDepartment);
    // The help key opens the same user-management topic as the Create New User window.
    trevo::onHelpKey(this, [] { ShowHelpTopic(trevo::helpFilePath(), QStringLiteral("6-5UserManagement.htm")); });
}

FrmDepartment::~FrmDepartment() = default;

bool FrmDepartment::Load()
{
    trevo::setApplicationHelpFile(trevo::helpFilePath() + QStringLiteral("::text3.txt"));
    return administratorStill();
}

void FrmDepartment::CreateDepartment()
{
    using trevo::MsgIcon;
    // The name goes in as typed. An existing name, a refusal and a failed write each get their own
    // handling; the box is cleared in none of them.
    switch (trevo::createDepartment(data().connection(), administrator(), m_ui->TxtDepartment->text())) {
    case trevo::DepartmentOutcome::Created:
        trevo::messageBox(QStringLiteral("Department created successfully."), trevo::MsgButtons::Ok,
                          MsgIcon::Information, trevo::kTitle, this);
        break;
    case trevo::DepartmentOutcome::Exists:
        trevo::messageBox(QStringLiteral("The department you entered already exists. Please choose another name."),
                          trevo::MsgButtons::Ok, MsgIcon::Exclamation, trevo::kTitle, this);
        break;
    case trevo::DepartmentOutcome::NotAllowed:
        refuseAdministrator();
        break;
    case trevo::DepartmentOutcome::Failed:
        trevo::messageBox(QStringLiteral("This department cannot be created at this time (database may be locked by "
                                         "another user or overloaded). Please try later"),
                          trevo::MsgButtons::Ok, MsgIcon::Critical, trevo::kTitle, this);
        break;
    }
}

void FrmDepartment::on_cmdCreate_clicked()
{
    // The empty-box check lives in this slot, not in CreateDepartment.
    if (m_ui->TxtDepartment->text().isEmpty()) {
        trevo::messageBox(QStringLiteral("Enter department name"), trevo::MsgButtons::Ok, trevo::MsgIcon::None,
                          trevo::programTitle(), this);
        return;
    }
    CreateDepartment();
}

void FrmDepartment::on_cmdCancel_clicked()
{
    unload();
}

} // namespace trevo::client
