/*
 * The own-password dialog: the constructor fills the id and name boxes. OK prepares the data
 * connection, then passes the id and the three password boxes to changeOwnPassword and reports
 * each outcome in a message box. The DataAccess object is made by the given factory on first use
 * and kept until releaseData() drops it, so the next use builds a fresh one.
 */
#include "core/widgets/Form4.h"
#include "ui_Form4.h"

#include "core/widgets/CommonRoutines.h"
#include "core/DataAccess.h"
#include "core/widgets/MessageBox.h"
#include "core/widgets/SignInMessages.h"
#include "core/OwnPassword.h"

namespace trevo {

Form4::Form4(const QString& userId, const QString& fullName, DataFactory makeData, QWidget* parent)
    : ChildDialog(parent), m_ui(std::make_unique<Ui::Form4>()), m_makeData(std::move(makeData))
{
    m_ui->setupUi(this);
    trevo::setApplicationHelpFile(trevo::helpFilePath(QStringLiteral("trevo.chm")) + QStringLiteral("::Text3.txt"));
    m_ui->Text1->setText(userId);
    m_ui->Text2->setText(fullName);
}

Form4::~Form4() = default;

trevo::DataAccess& Form4::data()
{
    if (!m_data) {
        m_data = m_makeData();
        // Class_Initialize runs once for each object the factory makes, before any caller gets it.
        m_data->Class_Initialize();
    }
    return *m_data;
}

void Form4::Changepassword()
{
    using trevo::PasswordChange;
    const PasswordChange result =
        trevo::changeOwnPassword(data().connection(), m_ui->Text1->text().toInt(), m_ui->Text3->text(),
                                 m_ui->Text4->text(), m_ui->Text5->text());
    switch (result) {
    case PasswordChange::OldPasswordWrong:
        m_ui->Text3->setFocus();
        trevo::messageBox(QStringLiteral("The old password is incorrect."), trevo::MsgButtons::Ok,
                          trevo::MsgIcon::Critical, trevo::kTitle, this);
        break;
    case PasswordChange::ConfirmationDiffers:
        trevo::messageBox(QStringLiteral("Please confirm the new password"), trevo::MsgButtons::Ok,
                          trevo::MsgIcon::Exclamation, trevo::kTitle, this);
        m_ui->Text5->setFocus();
        break;
    case PasswordChange::Failed:
        trevo::messageBox(QStringLiteral("Password has not been changed"), trevo::MsgButtons::Ok, trevo::MsgIcon::None,
                          trevo::kTitle, this);
        break;
    case PasswordChange::NotAllowed:
        // The program's own cycle ends the session of an account that is no longer active.
        trevo::messageBox(trevo::accountDeactivatedText(),
                          trevo::MsgButtons::Ok, trevo::MsgIcon::Critical, trevo::kTitle, this);
        unload();
        break;
    case PasswordChange::Changed:
        // Only a successful change clears the three password boxes; any other outcome leaves them
        // as typed.
        m_ui->Text3->clear();
        m_ui->Text4->clear();
        m_ui->Text5->clear();
        trevo::messageBox(QStringLiteral("The password has been changed."), trevo::MsgButtons::Ok,
                          trevo::MsgIcon::Information, trevo::kTitle, this);
        break;
    }
}

void Form4::on_Command1_clicked()
{
    data().conection();
    Changepassword();
}

void Form4::on_Command2_clicked()
{
    unload();
}

void Form4::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Focus goes to the old password box after the base show handling, each time the dialog is
    // shown.
    m_ui->Text3->setFocus();
}

void Form4::releaseData()
{
    // Resetting destroys the object; the next data() call creates and initialises a new one.
    m_data.reset();
}

} // namespace trevo
