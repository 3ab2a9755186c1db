#pragma once

#include "core/DataAccess.h"
#include "core/LoginCheck.h"
#include "core/widgets/LoginWindow.h"

#include <memory>

namespace trevo::client {

class Class1;
class Forms;

// The login window. It stays loaded, hidden, while the main window is in use, and is shown again when the day
// ends; closing it ends the program.
class FrmLogin : public LoginWindow
{
    Q_OBJECT
public:
    explicit FrmLogin(Forms& forms);
    ~FrmLogin() override;

    Class1& data();
    void releaseData();

    // Unloads every loaded window of the program.
    void UnloadAllForms();

protected:
    void login() override;
    void cancel() override;
    void closeEvent(QCloseEvent* event) override;

private:
    // A login the check refused: the user is told why, on the field to type again.
    void tellRefusal(trevo::LoginOutcome outcome, const trevo::DatabaseFailure& failure);

    Forms& m_forms;
    trevo::DataObject<Class1> m_data;
};

} // namespace trevo::client
