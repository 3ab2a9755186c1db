/*
 * Dialog where the operator chooses the database file and writes a data source entry for it with
 * the installed driver. After a good write is announced, the dialog's own data-access object
 * reconnects through AfterDSN, the gate cycle is switched on, and the dialog accepts. A wrong file
 * name or a failed write is reported, and the dialog stays open for another try.
 */
#include "server/frmServerDSN.h"
#include "ui_frmServerDSN.h"

#include "core/widgets/CancelButton.h"
#include "core/widgets/CommonRoutines.h"
#include "core/widgets/DataSourceSetup.h"
#include "core/widgets/MessageBox.h"
#include "server/ConsoleCommands.h"
#include "server/ConsoleState.h"

#include "core/widgets/HelpKey.h"

namespace trevo::server {

frmServerDSN::frmServerDSN(ConsoleState& console, QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::frmServerDSN>()), m_console(console)
{
    m_ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    trevo::onHelpKey(this, [this] { showHelp(); });

    trevo::setApplicationHelpFile(trevo::helpFilePath() + QStringLiteral("::Text3.txt"));
    // mysystemdirectory: where the driver lives on this system.
    m_driver = trevo::installedDriver();
    m_ui->CombDrive->addItem(m_driver);
}

frmServerDSN::~frmServerDSN() = default;

QString frmServerDSN::chooseDatabaseFile()
{
    return trevo::chooseDatabaseFile(this, m_ui->Text2->text());
}

void frmServerDSN::on_cmdBrows_clicked()
{
    trevo::takeBrowsedFile(*m_ui, chooseDatabaseFile());
}

void frmServerDSN::on_cmdDSN_clicked()
{
    // The entry is built from the form's fields as they stand at the moment of the click.
    switch (trevo::writeDataSourceEntry(trevo::entryFromForm(*m_ui, m_driver))) {
    case trevo::DataSourceWrite::WrongName:
        trevo::messageBox(QStringLiteral("Please choose Attendance.mdb database."), trevo::MsgButtons::Ok,
                          trevo::MsgIcon::Critical);
        // Returning without accept keeps the dialog open, so another file can be chosen.
        return;
    case trevo::DataSourceWrite::Failed:
        trevo::reportDataSourceWriteError(this, trevo::helpFilePath(QStringLiteral("trevo help.chm")));
        return;
    case trevo::DataSourceWrite::Written:
        break;
    }
    trevo::messageBox(QStringLiteral("DSN creation has been successful. Please restart Varnel Trevo Server to get "
                                     "it stabilized"),
                      trevo::MsgButtons::Ok, trevo::MsgIcon::Information, kConsoleTitle);
    // The console reconnects through the new entry and shows what came of it; the gate cycle runs again.
    m_server.get(m_console).AfterDSN();
    // Disconnect leaves the cycle stopped, so it is switched on here to make ticks resume once the
    // new entry is in use.
    m_console.setGateCycle(true);
    accept();
}

void frmServerDSN::keyPressEvent(QKeyEvent* event)
{
    // Esc goes to the Close button when pressCancelButton takes the key; every other key gets the
    // dialog's usual handling.
    if (!trevo::pressCancelButton(this, event))
        QDialog::keyPressEvent(event);
}

void frmServerDSN::on_CmdCancel_clicked()
{
    reject();
}

void frmServerDSN::showHelp()
{
    ShowHelpTopic(trevo::helpFilePath(), QStringLiteral("3-InstallingVarnelTrevo.htm"));
}

} // namespace trevo::server
