/*
 * A setup window that lets the user point a data-source entry at a database file and then ends the
 * program. The constructor fills the driver box from the installed driver, hooks F1 to the help
 * topic, then sizes the window and centres it on the screen. Browse puts the chosen file into the
 * form. Create builds an entry from the form and the driver, and writes it. A wrong file name or a
 * failed write leaves the window open; only a successful write, or Cancel, hides the window and
 * ends the program.
 */
#include "core/widgets/FrmDSN.h"
#include "ui_FrmDSN.h"

#include "core/widgets/CancelButton.h"
#include "core/widgets/CommonRoutines.h"
#include "core/widgets/DataSourceSetup.h"
#include "core/widgets/EndProgram.h"
#include "core/widgets/HelpKey.h"
#include "core/widgets/MessageBox.h"
#include "core/widgets/WindowPlacement.h"
#include "core/platform/OdbcIni.h"

#include <QKeyEvent>
#include <QStyle>

namespace trevo {

namespace {
const QString kHelpTopic = QStringLiteral("3-InstallingVarnelTrevo.htm");
}

FrmDSN::FrmDSN(QWidget* parent) : QWidget(parent), m_ui(std::make_unique<Ui::FrmDSN>())
{
    m_ui->setupUi(this);
    // A dialog of its own, without a parent (it may be the program's only window): a dialog's frame, no minimise or
    // maximise button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint);
    setWindowIcon(style()->standardIcon(QStyle::SP_DriveHDIcon));
    m_ui->hiddenFields->hide();
    trevo::onHelpKey(this, [this] { on_CmdHelp_clicked(); });

    // This must run before Create can be clicked, because on_cmdDSN_clicked passes m_driver into
    // entryFromForm.
    mysystemdirectory();
    trevo::setApplicationHelpFile(trevo::helpFilePath() + QStringLiteral("::Text3.txt"));
    DisableCloseButton(this);
    // The size is fixed only after the hidden fields are hidden, so a layout leaves them out of
    // sizeHint. The centring then uses that final size.
    setFixedSize(sizeHint());
    trevo::centreOnScreen(this);
    m_ui->CmdCancel->setFocus();
}

FrmDSN::~FrmDSN() = default;

// The driver the entry names stands where the system's driver folder stood.
void FrmDSN::mysystemdirectory()
{
    m_driver = trevo::installedDriver();
    m_ui->CombDrive->addItem(m_driver);
}

QString FrmDSN::chooseDatabaseFile()
{
    return trevo::chooseDatabaseFile(this, m_ui->Text2->text());
}

void FrmDSN::on_cmdBrows_clicked()
{
    trevo::takeBrowsedFile(*m_ui, chooseDatabaseFile());
}

void FrmDSN::on_cmdDSN_clicked()
{
    // WrongName and Failed return with the window still open, so the user can pick another file or
    // try again. Only Written goes on to the success message and the end of the program.
    switch (trevo::writeDataSourceEntry(trevo::entryFromForm(*m_ui, m_driver))) {
    case trevo::DataSourceWrite::WrongName:
        trevo::messageBox(QStringLiteral("Please select 'Attendance.mdb' database."), trevo::MsgButtons::Ok,
                          trevo::MsgIcon::Critical, trevo::kTitle, this);
        return;
    case trevo::DataSourceWrite::Failed:
        trevo::reportDataSourceWriteError(this, trevo::helpFilePath());
        return;
    case trevo::DataSourceWrite::Written:
        break;
    }
    trevo::messageBox(QStringLiteral("DSN creation has been successful. Please run the application again."),
                      trevo::MsgButtons::Ok, trevo::MsgIcon::Information, trevo::kTitle, this);
    hide();
    trevo::endProgram();
}

// Esc presses Close.
void FrmDSN::keyPressEvent(QKeyEvent* event)
{
    // A key that pressCancelButton takes stops here. Any other key gets QWidget's default
    // handling.
    if (!trevo::pressCancelButton(this, event))
        QWidget::keyPressEvent(event);
}

void FrmDSN::on_CmdCancel_clicked()
{
    hide();
    trevo::endProgram();
}

void FrmDSN::on_CmdHelp_clicked()
{
    ShowHelpTopic(trevo::helpFilePath(), kHelpTopic);
}

} // namespace trevo
