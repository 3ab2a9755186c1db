/*
 * Builds the shared login dialog from its designer form and hands every way of leaving it to the
 * subclass: the Login button calls login(), while the Cancel button, the keys pressCancelButton
 * takes and closing the window all call cancel(). The constructor sizes, centres and focuses the
 * dialog, filters the name box, and ties F1 and the Help button to one help topic.
 */
#include "core/widgets/LoginWindow.h"
#include "ui_LoginWindow.h"

#include "core/widgets/CancelButton.h"
#include "core/widgets/CommonRoutines.h"
#include "core/widgets/HelpKey.h"
#include "core/widgets/KeyFilter.h"
#include "core/widgets/WindowPlacement.h"

namespace trevo {

namespace {
const QString kHelpTopic = QStringLiteral("4-0-1LoggingOnfor the firsttime.htm");
} // namespace

LoginWindow::LoginWindow(const QString& program, QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::LoginWindow>())
{
    m_ui->setupUi(this);
    m_ui->lblProgram->setText(program);
    m_ui->lblProgram->setVisible(!program.isEmpty());
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    // The form's preferred size, grown to at least 400 by 225 pixels, is then fixed so the window
    // cannot be resized.
    setFixedSize(sizeHint().expandedTo(QSize(400, 225)));
    trevo::centreOnScreen(this);
    trevo::installKeyFilter(m_ui->txtLogin, trevo::NameRule::LoginName);
    trevo::onHelpKey(this, [this] { on_CmdHelp_clicked(); });
    trevo::setApplicationHelpFile(trevo::helpFilePath() + QStringLiteral("::Text3.txt"));
    m_ui->txtLogin->setFocus();
}

LoginWindow::~LoginWindow() = default;

QString LoginWindow::loginName() const
{
    return m_ui->txtLogin->text();
}

void LoginWindow::setLoginName(const QString& name)
{
    m_ui->txtLogin->setText(name);
}

QString LoginWindow::password() const
{
    return m_ui->txtpassword->text();
}

void LoginWindow::focusLoginName()
{
    m_ui->txtLogin->setFocus();
}

void LoginWindow::focusPassword()
{
    m_ui->txtpassword->setFocus();
}

void LoginWindow::clearPassword()
{
    m_ui->txtpassword->clear();
}

void LoginWindow::on_Cmdlogin_clicked()
{
    login();
}

void LoginWindow::on_CmdCancel_clicked()
{
    cancel();
}

void LoginWindow::on_CmdHelp_clicked()
{
    ShowHelpTopic(trevo::helpFilePath(), kHelpTopic);
}

void LoginWindow::keyPressEvent(QKeyEvent* event)
{
    if (!trevo::pressCancelButton(this, event))
        QDialog::keyPressEvent(event);
}

void LoginWindow::reject()
{
    // QDialog::reject is not called, so the window stays open unless cancel() closes it.
    cancel();
}

void LoginWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Brings the dialog to the front with keyboard focus each time it is shown.
    raise();
    activateWindow();
}

} // namespace trevo
