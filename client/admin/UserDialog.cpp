/*
 * Base for the dialogs about one chosen user. The constructor ties F1 to the user-management help
 * topic, setControls wires the Close and Help buttons, and Load runs the shared steps before it
 * calls the subclass's loadDialog. A subclass must call setControls in its constructor, before
 * Load runs, because Load writes to the id box that setControls stores.
 */
#include "client/admin/UserDialog.h"

#include "client/admin/Form10.h"
#include "client/shell/Class1.h"

#include "core/widgets/CommonRoutines.h"
#include "core/widgets/HelpKey.h"
#include "core/widgets/ProgramName.h"

#include <QLineEdit>
#include <QPushButton>

namespace trevo::client {

namespace {
const QString kHelpTopic = QStringLiteral("6-5UserManagement.htm");

void showHelp()
{
    ShowHelpTopic(trevo::helpFilePath(), kHelpTopic);
}
} // namespace

UserDialog::UserDialog(Forms& forms, int administratorId, const SelectedUser& user, QWidget* parent)
    : AdminWindow(forms, administratorId, parent), m_user(user)
{
    trevo::onHelpKey(this, showHelp);
}

void UserDialog::setControls(const Controls& controls)
{
    m_c = controls;
    connect(m_c.close, &QPushButton::clicked, this, &UserDialog::unload);
    connect(m_c.help, &QPushButton::clicked, this, showHelp);
}

bool UserDialog::Load()
{
    trevo::setApplicationHelpFile(trevo::helpFilePath() + QStringLiteral("::text3.txt"));
    data().conection();
    // A refused administrator ends the load before any of the chosen user's details reach the
    // controls, and loadDialog is not reached.
    if (!administratorStill())
        return false;
    m_c.id->setText(m_user.id);
    if (m_c.name)
        m_c.name->setText(m_user.empname);
    return loadDialog();
}

void UserDialog::tell(const QString& text, trevo::MsgIcon icon, const QString& title)
{
    trevo::messageBox(text, trevo::MsgButtons::Ok, icon, title.isEmpty() ? trevo::programTitle() : title,
                      this);
}

void UserDialog::refreshUserList()
{
    // Refills the user-management window through the shared forms, using this dialog's data
    // connection.
    Form10::refillOpen(m_forms, data());
}

void UserDialog::tellLastAdministrator()
{
    tell(QStringLiteral("This user is the last active administrator. Please make another user an active "
                        "administrator first."),
         trevo::MsgIcon::Exclamation, trevo::kTitle);
}

} // namespace trevo::client
