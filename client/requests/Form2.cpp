/*
 * Runs the employee's leave-request form. The constructor shows the user, fills the reasons and
 * sets both date pickers from the server's clock, falling back to the workstation's. Send reads
 * the server time again if the first read failed, then runs checkLeave against it. The first
 * failed check is told and focus moves to the field at fault. Only then is a LeaveRequest built
 * and handed, with the Class1 send, to the shared send helper.
 */
#include "client/requests/Form2.h"
#include "ui_Form2.h"

#include "client/shell/Class1.h"

#include "core/widgets/MessageBox.h"
#include "core/widgets/ProgramName.h"
#include "core/Requests.h"
#include "core/TimeText.h"

namespace trevo::client {

Form2::Form2(Forms& forms, const trevo::LoggedInUser& user, QWidget* parent)
    : RequestWindow(forms, user, parent), m_ui(std::make_unique<Ui::Form2>())
{
    m_ui->setupUi(this);
    limitComments(m_ui->Text3);

    // Load
    setUpHelp();
    m_ui->LabId->setText(QString::number(user.empId));
    m_ui->Labname1->setText(user.fullName());
    m_ui->Combo1->addItems(trevo::leaveReasons());
    m_ui->Combo1->setCurrentIndex(-1);
    m_serverTime = readServerTime();
    const QDateTime start = trevo::serverTimeOrWorkstation(m_serverTime);
    m_ui->DTPicker1->setValue(start);
    m_ui->DTPicker2->setValue(start);
    // The form still opens without the server time. The gap is told now, and again on Send if a
    // second read also fails.
    if (!m_serverTime)
        tellNoServerTime();
}

Form2::~Form2() = default;

bool Form2::checked(const QDateTime& serverNow)
{
    using trevo::LeaveCheck;
    using trevo::MsgButtons;
    using trevo::MsgIcon;
    // The server's date is appended to the limit messages, so the user sees which day the limits
    // count from.
    const QString since = trevo::dateText(serverNow.date());
    switch (
        trevo::checkLeave(m_ui->DTPicker1->Value(), m_ui->DTPicker2->Value(), m_ui->Combo1->currentText(), serverNow)) {
    case LeaveCheck::StartTooEarly:
        trevo::messageBox(
            QStringLiteral("You can send your leave application for a previous date at the most 7 days ago. ") + since,
            MsgButtons::Ok, MsgIcon::Critical, trevo::kTitle, this);
        // The start picker is reset to the server's now and focused, so the user corrects it.
        m_ui->DTPicker1->setValue(serverNow);
        m_ui->DTPicker1->setFocus();
        return false;
    case LeaveCheck::EndTooLate:
        trevo::messageBox(QStringLiteral("You can send your leave application at the most 90 days in advance ") + since,
                          MsgButtons::Ok, MsgIcon::Information, trevo::kTitle, this);
        m_ui->DTPicker2->setValue(serverNow);
        m_ui->DTPicker2->setFocus();
        return false;
    case LeaveCheck::NoReason:
        trevo::messageBox(QStringLiteral("Please select a reason"), MsgButtons::Ok, MsgIcon::None, trevo::kTitle, this);
        m_ui->Combo1->setFocus();
        return false;
    case LeaveCheck::EndBeforeStart:
        trevo::messageBox(QStringLiteral("Please choose a greater ending date as the ending date you chose is less "
                                         "than the starting date."),
                          MsgButtons::Ok, MsgIcon::None, trevo::programTitle(), this);
        m_ui->DTPicker2->setFocus();
        return false;
    case LeaveCheck::Passed:
        break;
    }
    return true;
}

// Send
void Form2::on_Command1_clicked()
{
    // Without the server's date the limits cannot be measured: nothing is sent.
    if (!m_serverTime)
        m_serverTime = readServerTime();
    if (!m_serverTime) {
        tellNoServerTime();
        return;
    }
    if (!checked(*m_serverTime))
        return;
    const trevo::LeaveRequest request{user().empId, m_ui->DTPicker1->Value().date(), m_ui->DTPicker2->Value().date(),
                                      m_ui->Combo1->currentText(), m_ui->Text3->toPlainText()};
    // Only a request that passed every check reaches send, which gets the Class1 call and Text3,
    // the comments box.
    send([this, &request] { return data().SendApplication(request); }, m_ui->Text3);
}

// Cancel
void Form2::on_Command2_clicked()
{
    // Cancel unloads the form without sending anything.
    unload();
}

void Form2::on_CmdHelp_clicked()
{
    showHelp();
}

} // namespace trevo::client
