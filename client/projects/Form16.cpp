/*
 * Drives the "Assign Projects" window. On opening, it lists the active login names, with each
 * one's Emp_Id as item data, and the projects in progress. Choosing a login looks up the user's
 * name, department and job title, and writes the Emp_Id into Text4. Text4 then supplies the user
 * both for the list of that user's projects and for the assignment. The assign button sends that
 * id, with the chosen project's name, to AddUserProject; after most outcomes the user's project
 * list is read again.
 */
#include "client/projects/Form16.h"
#include "ui_Form16.h"

#include "client/shell/Class1.h"
#include "client/projects/ProjectWindows.h"

#include "core/widgets/CommonRoutines.h"
#include "core/widgets/HelpKey.h"
#include "core/widgets/MessageBox.h"

namespace trevo::client {

namespace {
const QString kHelpTopic = QStringLiteral("6-2-1AssignProjects.htm");
} // namespace

Form16::Form16(Forms& forms, int administratorId, QWidget* parent)
    : AdminWindow(forms, administratorId, parent), m_ui(std::make_unique<Ui::Form16>())
{
    m_ui->setupUi(this);
    trevo::onHelpKey(this, [] { ShowHelpTopic(trevo::helpFilePath(), kHelpTopic); });
    // activated is emitted only by a user choice, not by the setCurrentIndex(-1) calls.
    connect(m_ui->Combo1, &QComboBox::activated, this, [this] { loginChosen(); });
}

Form16::~Form16() = default;

bool Form16::Load()
{
    trevo::setApplicationHelpFile(trevo::helpFilePath() + QStringLiteral("::text3.txt"));
    data().conection();
    if (!administratorStill())
        return false;
    // The login list and the project list are both filled before a failed login read is told, so
    // the window still opens with an empty login list.
    const std::optional<QList<trevo::LoginEntry>> logins = data().LoadUsers2();
    if (logins) {
        for (const trevo::LoginEntry& login : *logins)
            m_ui->Combo1->addItem(login.loginName, login.empId);
    }
    m_ui->Combo1->setCurrentIndex(-1);
    fillProjects();
    if (!logins)
        projects::tellReadFailure(this);
    // True even when a list could not be read; only a failed administrator check stops the
    // opening.
    return true;
}

void Form16::fillProjects()
{
    m_ui->Combo2->clear();
    const std::optional<QStringList> names = data().CompanyProjects1();
    // The failure is told, and then value_or leaves the project list empty rather than stale.
    if (!names)
        projects::tellReadFailure(this);
    m_ui->Combo2->addItems(names.value_or(QStringList()));
    m_ui->Combo2->setCurrentIndex(-1);
}

void Form16::loginChosen()
{
    if (m_ui->Combo1->currentIndex() < 0) {
        trevo::messageBox(QStringLiteral("Please select Login Name"), MsgButtons::Ok, MsgIcon::None, trevo::kTitle,
                          this);
        m_ui->Combo1->setFocus();
        return;
    }
    // The order matters: UserNameProject writes the Emp_Id into Text4, and UserProjects2 reads it
    // from there.
    UserNameProject();
    UserProjects2();
}

void Form16::UserNameProject()
{
    const std::optional<trevo::EmployeeInfo> member = data().UserNameProject(m_ui->Combo1->currentData().toInt());
    if (!member) {
        projects::tellReadFailure(this);
        return;
    }
    // An Emp_Id with no employee row comes back as a default EmployeeInfo, with empty first and
    // last names.
    if (member->firstName.isEmpty() && member->lastName.isEmpty()) {
        trevo::messageBox(QStringLiteral("Login name is incorrect."), MsgButtons::Ok, MsgIcon::None, trevo::kTitle,
                          this);
        m_ui->Combo1->setFocus();
        return;
    }
    m_ui->Text1->setText(member->firstName + QLatin1Char(' ') + member->lastName);
    m_ui->Text2->setText(member->depart);
    m_ui->Text3->setText(member->jobTitle);
    m_ui->Text4->setText(m_ui->Combo1->currentData().toString());
}

// The memberships in progress of the user in the user id box.
void Form16::UserProjects2()
{
    m_ui->List1->clear();
    bool known = false;
    // When Text4 is empty, as before any successful lookup, toInt fails and the list stays empty.
    const int empId = m_ui->Text4->text().toInt(&known);
    if (!known)
        return;
    const std::optional<QStringList> names = data().UserProjects2(empId);
    if (!names) {
        projects::tellReadFailure(this);
        return;
    }
    m_ui->List1->addItems(*names);
}

void Form16::on_Command1_clicked()
{
    if (m_ui->Combo2->currentIndex() < 0) {
        trevo::messageBox(QStringLiteral("Please select a project"), MsgButtons::Ok, MsgIcon::None, trevo::kTitle,
                          this);
        m_ui->Combo2->setFocus();
        return;
    }
    bool known = false;
    const int empId = m_ui->Text4->text().toInt(&known);
    // The login list and Text4 must both hold a user; for example, a login was picked but its
    // lookup failed before Text4 was ever set.
    if (m_ui->Combo1->currentIndex() < 0 || !known) {
        trevo::messageBox(QStringLiteral("Please select a login name"), MsgButtons::Ok, MsgIcon::None, trevo::kTitle,
                          this);
        m_ui->Combo1->setFocus();
        return;
    }
    // The project goes by its name (the list's text), not by an id.
    switch (data().AddUserProject(administrator(), empId, m_ui->Combo2->currentText())) {
    case trevo::AssignOutcome::Assigned:
        // Asked after the commit: the membership stands whatever the answer.
        if (trevo::messageBox(QStringLiteral("Project has been assigned to the user. Do you want to assign another "
                                             "project?"),
                              MsgButtons::YesNo, MsgIcon::Question, trevo::kTitle, this) != MsgAnswer::Yes) {
            unload();
            return;
        }
        break;
    case trevo::AssignOutcome::AlreadyMember:
        trevo::messageBox(QStringLiteral("This project is already assigned to the user"), MsgButtons::Ok,
                          MsgIcon::Information, trevo::kTitle, this);
        break;
    case trevo::AssignOutcome::ProjectNotInProgress:
        trevo::messageBox(QStringLiteral("This project is no longer in progress."), MsgButtons::Ok,
                          MsgIcon::Exclamation, trevo::kTitle, this);
        // The project list is read again, so the project that ended since the listing drops out.
        fillProjects();
        break;
    case trevo::AssignOutcome::NotAllowed:
        refuseAdministrator();
        return;
    case trevo::AssignOutcome::Failed:
        trevo::messageBox(QStringLiteral("This project cannot be assigned to the user at this time. Please try later."),
                          MsgButtons::Ok, MsgIcon::Critical, trevo::kTitle, this);
        // Returns without refreshing the user's projects, which are unchanged.
        return;
    }
    // Reached after an assignment answered Yes, an existing membership, or a project no longer in
    // progress.
    UserProjects2();
}

void Form16::on_Command2_clicked()
{
    unload();
}

void Form16::on_CmdHelp_clicked()
{
    ShowHelpTopic(trevo::helpFilePath(), kHelpTopic);
}

} // namespace trevo::client
