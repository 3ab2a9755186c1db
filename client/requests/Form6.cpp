/*
 * Configures the shared leave-decision window for full leaves. The base gets RequestKind::Leave
 * and nine column titles with widths, the sixth being "End Date". After setupUi has created the
 * widgets, setControls hands them over in the field order of Controls.
 */
#include "client/requests/Form6.h"
#include "ui_Form6.h"

namespace trevo::client {

Form6::Form6(Forms& forms, const trevo::LoggedInUser& user, QWidget* parent)
    : LeaveDecisionWindow(forms, user, trevo::RequestKind::Leave,
                          {{QStringLiteral("User ID"), 10},
                           {QStringLiteral("First Name"), 23},
                           {QStringLiteral("Last Name"), 29},
                           {QStringLiteral("Job Title"), 20},
                           {QStringLiteral("Start Date"), 21},
                           {QStringLiteral("End Date"), 16},
                           {QStringLiteral("Reason"), 14},
                           {QStringLiteral("Comments"), 31},
                           {QStringLiteral("Status"), 18}},
                          parent),
      m_ui(std::make_unique<Ui::Form6>())
{
    m_ui->setupUi(this);
    // Slots follow Controls: grid, userId, name, jobTitle, reason, comments, start, end, duration,
    // decision, save, close, help. Duration is nullptr because a full leave has an end date
    // instead.
    setControls({m_ui->MSFlexGrid1, m_ui->Text1, m_ui->Text2, m_ui->Text3, m_ui->TxtReason, m_ui->Text5,
                 m_ui->DTPicker1, m_ui->DTPicker2, nullptr, m_ui->Combo1, m_ui->CmdSave, m_ui->Command2,
                 m_ui->CmdHelp});
}

Form6::~Form6() = default;

} // namespace trevo::client
