#pragma once

#include <QObject>
#include <QPointer>

namespace trevo {
class ServerClockSource;
}

namespace trevo {
class Form21;
class FrmDSN;
} // namespace trevo

namespace trevo::client {

class Form1;
class FrmLogin;
class MDIForm1;
class frmSplash;

// Names the main client at its start: "Attendance", and "Varnel Trevo" the title of boxes without their own.
void nameMainClient();

// The windows of the main client. A window is loaded (created) when it is first asked for and stays until it is
// unloaded; the program ends when no window is left loaded.
class Forms : public QObject
{
    Q_OBJECT
public:
    // Tests hand in a fixed server clock for every window's data-access object (nullptr: the file server's).
    explicit Forms(trevo::ServerClockSource* clock = nullptr);
    ~Forms() override;

    frmSplash* splash();
    FrmLogin* login();
    MDIForm1* main(); // with the dashboard in it
    Form1* dashboard();
    Form21* missedSignOut();
    FrmDSN* dsn();

    // The window when it is loaded, else nullptr; asks for nothing to be loaded.
    frmSplash* loadedSplash() const;
    FrmLogin* loadedLogin() const;
    MDIForm1* loadedMain() const;
    Form21* loadedMissedSignOut() const;
    FrmDSN* loadedDsn() const;

    void closeSplash(); // hides it when it is loaded
    void showDSN();

    void unloadSplash();
    // The login window's unload takes the splash, the main window and the missed-sign-out dialog with it.
    void unloadLogin();
    // The main window's unload takes the login window (and so everything else) with it.
    void unloadMain();
    // Exit of the main window: the data-source window, the login window, the main window, the dialog.
    void exitProgram();
    // Every loaded window, one after the other.
    void UnloadAll();

    // A second start of the program asked this one to come to the front.
    void bringToFront();

    trevo::ServerClockSource* serverClock() const { return m_clock; }

private:
    // The main window's unload: a session it runs lets go of the user's name first (MDIForm1::leaveProgram).
    bool unloadFrame();
    void endIfNothingLoaded();

    QPointer<frmSplash> m_splash;
    QPointer<FrmLogin> m_login;
    QPointer<MDIForm1> m_main;
    QPointer<Form21> m_missedSignOut;
    QPointer<FrmDSN> m_dsn;
    trevo::ServerClockSource* m_clock;
};

} // namespace trevo::client
