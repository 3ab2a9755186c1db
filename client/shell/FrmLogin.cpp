#include "client/shell/FrmLogin.h"

#include "client/shell/Class1.h"
#include "client/shell/Forms.h"

#include "core/LocalSettings.h"
#include "core/widgets/MessageBox.h"

#include <QCloseEvent>

namespace trevo::client {

FrmLogin::FrmLogin(Forms& forms) : m_forms(forms)
{
    // Load
    trevo::tellSettingsFailure(trevo::settingsFileFailure(data().settingsConnection()));
    if (const std::optional<QString> last = data().LastEnteredUser())
        setLoginName(*last);
    focusLoginName();
}

FrmLogin::~FrmLogin() = default;

Class1& FrmLogin::data()
{
    return m_data.get(m_forms);
}

void FrmLogin::releaseData()
{
    m_data.release();
}

void FrmLogin::UnloadAllForms()
{
    m_forms.UnloadAll();
}

void FrmLogin::login()
{
    data().login1(loginName(), password());
}

void FrmLogin::cancel()
{
    releaseData();
    m_forms.unloadLogin();
}

void FrmLogin::closeEvent(QCloseEvent* event)
{
    event->ignore(); // the unload hides the window
    cancel();
}

} // namespace trevo::client
