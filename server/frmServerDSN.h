#pragma once

#include "server/ClsServer.h"
#include "core/DataAccess.h"

#include <QDialog>

#include <memory>

namespace Ui {
class frmServerDSN;
}

namespace trevo::server {

class ConsoleState;

// The console's own data-source window: the operator picks "Attendance.mdb", the data source `Vrq` is written
// for it and the console reconnects through it. Close only closes the window.
class frmServerDSN : public QDialog
{
    Q_OBJECT
public:
    // `console` is where the reconnection after a write shows its outcome.
    explicit frmServerDSN(ConsoleState& console, QWidget* parent = nullptr);
    ~frmServerDSN() override;

protected:
    // The open-file dialog; an empty text when the operator cancels it.
    virtual QString chooseDatabaseFile();
    void keyPressEvent(QKeyEvent* event) override; // Esc presses Close

private slots:
    void on_cmdBrows_clicked();
    void on_cmdDSN_clicked();
    void on_CmdCancel_clicked();

private:
    void showHelp();

    std::unique_ptr<Ui::frmServerDSN> m_ui;
    ConsoleState& m_console;
    trevo::DataObject<ClsServer> m_server;
    QString m_driver; // the installed ODBC driver, read when the window opens
};

} // namespace trevo::server
