/*
 * Collects one short-leave request: a reason and a duration from two lists, a day from a picker
 * and optional comments. The constructor fills the lists with nothing selected and starts the
 * picker at the server's date, or the workstation's when the server's clock cannot be read. Send
 * checks the duration first and then the reason, focusing the first list still empty. Only when
 * both are chosen does it build a ShortLeaveRequest and pass a call to SendApplication1, with the
 * comments box, to the window's send helper. Cancel closes the window through unload.
 */
#include "client/requests/Form5.h"
#include "ui_Form5.h"

#include "client/shell/Class1.h"

#include "core/widgets/MessageBox.h"
#include "core/Requests.h"

namespace trevo::client {

Form5::Form5(Forms& forms, const trevo::LoggedInUser& user, QWidget* parent)
    : RequestWindow(forms, user, parent), m_ui(std::make_unique<Ui::Form5>())
{
    m_ui->setupUi(this);
    limitComments(m_ui->Text2);

    // Load
    setUpHelp();
    m_ui->Combo1->addItems(trevo::shortLeaveReasons());
    // With no item selected the Send check starts from an empty reason and an empty duration, so
    // the employee must choose both.
    m_ui->Combo1->setCurrentIndex(-1);
    m_ui->Combo2->addItems(trevo::shortLeaveDurations());
    m_ui->Combo2->setCurrentIndex(-1);
    // A short leave has no date limit: without the server's clock the picker starts at the workstation's date.
    m_ui->DTPicker1->setValue(trevo::serverTimeOrWorkstation(readServerTime()));
    m_ui->LabId->setText(QString::number(user.empId));
    m_ui->Labname1->setText(user.fullName());
}

Form5::~Form5() = default;

// Send
void Form5::on_Command1_clicked()
{
    using trevo::MsgButtons;
    using trevo::MsgIcon;
    // The duration is tested before the reason: with both lists empty, only "Please select the
    // duration" is shown and focus goes to Combo2.
    switch (trevo::checkShortLeave(m_ui->Combo2->currentText(), m_ui->Combo1->currentText())) {
    case trevo::ShortLeaveCheck::NoDuration:
        trevo::messageBox(QStringLiteral("Please select the duration"), MsgButtons::Ok, MsgIcon::None, trevo::kTitle,
                          this);
        m_ui->Combo2->setFocus();
        return;
    case trevo::ShortLeaveCheck::NoReason:
        trevo::messageBox(QStringLiteral("Please select the reason"), MsgButtons::Ok, MsgIcon::None, trevo::kTitle,
                          this);
        m_ui->Combo1->setFocus();
        return;
    case trevo::ShortLeaveCheck::Passed:
        break;
    }
    const trevo::ShortLeaveRequest request{user().empId, m_ui->DTPicker1->Value().date(), m_ui->Combo2->currentText(),
                                           m_ui->Combo1->currentText(), m_ui->Text2->toPlainText()};
    // The lambda holds `request` by reference, so it is valid only while this method is still
    // running.
    send([this, &request] { return data().SendApplication1(request); }, m_ui->Text2);
}

// Cancel
void Form5::on_Command2_clicked()
{
    unload();
}

void Form5::on_CmdHelp_clicked()
{
    showHelp();
}

} // namespace trevo::client
