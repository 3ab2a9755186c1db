#pragma once

#include "reception/ClsMain.h"

#include "core/DataAccess.h"
#include "core/widgets/LoginWindow.h"

#include <memory>

namespace trevo::reception {

class FrmMain;

// The desk's login window, the program's first window. After a good login it is hidden while the desk window is
// in use and shown again when the session ends; closing it ends the program, signing nobody out.
class FrmLogin : public LoginWindow
{
    Q_OBJECT
public:
    // Tests hand in a fixed server clock (nullptr: the file server's clock beside the database).
    explicit FrmLogin(trevo::ServerClockSource* clock = nullptr, QWidget* parent = nullptr);
    ~FrmLogin() override;

    ClsMain& data();
    // The desk window, loaded (hidden) at first use and kept until the program ends.
    FrmMain& desk();

    // Every window of the program unloads, and the program ends.
    void UnloadAllForms();
    // No database: the user is asked to select it.
    void askForDatabase();

protected:
    void login() override;
    void cancel() override;
    void closeEvent(QCloseEvent* event) override;

private:
    // The login of the name and password typed: the account checked, the receptionist's own day checked and
    // signed in, the desk session begun. False when it did not go through (the user has been told).
    bool logIn();

    trevo::ServerClockSource* m_clock;
    trevo::DataObject<ClsMain> m_data;
    std::unique_ptr<FrmMain> m_desk;
    bool m_unloaded = false;
};

} // namespace trevo::reception
