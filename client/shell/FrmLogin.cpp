#include "FrmLogin.h"
#include "ui_FrmLogin.h"

#include "Class1.h"
#include "Forms.h"

#include "CommonRoutines.h"
#include "HelpKey.h"
#include "LoginNameFilter.h"
#include "WindowPlacement.h"

#include <QCloseEvent>

namespace {
const QString kHelpTopic = QStringLiteral("4-0-1LoggingOnfor the firsttime.htm");
} // namespace

FrmLogin::FrmLogin(Forms& forms) : m_ui(std::make_unique<Ui::FrmLogin>()), m_forms(forms)
{
    m_ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(sizeHint().expandedTo(QSize(400, 225)));
    trevo::centreOnScreen(this);
    trevo::installLoginNameFilter(m_ui->txtLogin);
    trevo::onHelpKey(this, [this] { on_CmdHelp_clicked(); });

    // Load
    trevo::setApplicationHelpFile(trevo::helpFilePath() + QStringLiteral("::Text3.txt"));
    if (const std::optional<QString> last = data().LastEnteredUser())
        m_ui->txtLogin->setText(*last);
    m_ui->txtLogin->setFocus();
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

QString FrmLogin::loginName() const
{
    return m_ui->txtLogin->text();
}

void FrmLogin::focusLoginName()
{
    m_ui->txtLogin->setFocus();
}

void FrmLogin::focusPassword()
{
    m_ui->txtpassword->setFocus();
}

void FrmLogin::clearPassword()
{
    m_ui->txtpassword->clear();
}

void FrmLogin::UnloadAllForms()
{
    m_forms.UnloadAll();
}

void FrmLogin::on_Cmdlogin_clicked()
{
    data().login1(m_ui->txtLogin->text(), m_ui->txtpassword->text());
}

void FrmLogin::on_CmdCancel_clicked()
{
    releaseData();
    m_forms.unloadLogin();
}

void FrmLogin::on_CmdHelp_clicked()
{
    ShowHelpTopic(trevo::helpFilePath(), kHelpTopic);
}

void FrmLogin::reject()
{
    on_CmdCancel_clicked();
}

void FrmLogin::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    raise();
    activateWindow();
}

void FrmLogin::closeEvent(QCloseEvent* event)
{
    event->ignore(); // the unload hides the window
    releaseData();
    m_forms.unloadLogin();
}
