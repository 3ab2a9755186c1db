/*
 * Configures the shared leave-decision window for short leaves. The base gets
 * RequestKind::ShortLeave and nine columns, with "Date" and "Duration" where the leave window has
 * start and end dates. After setupUi, setControls hands over the widgets in the field order of
 * Controls.
 */
#include "client/requests/Form7.h"
#include "ui_Form7.h"

namespace trevo::client {

Form7::Form7(Forms& forms, const trevo::LoggedInUser& user, QWidget* parent)
    : LeaveDecisionWindow(forms, user, trevo::RequestKind::ShortLeave,
                          {{QStringLiteral("User Id"), 10},
                           {QStringLiteral("First Name"), 23},
                           {QStringLiteral("Last Name"), 29},
                           {QStringLiteral("Job Title"), 20},
                           {QStringLiteral("Date"), 23},
                           {QStringLiteral("Duration"), 11},
                           {QStringLiteral("Reason"), 14},
                           {QStringLiteral("Comments"), 28},
                           {QStringLiteral("Status"), 18}},
                          parent),
      m_ui(std::make_unique<Ui::Form7>())
{
    m_ui->setupUi(this);
    // In Controls order, the end-date slot is nullptr and CmbDuration fills the duration slot. A
    // short leave has one day and a duration, so the base never reads an end picker here.
    setControls({m_ui->MSFlexGrid1, m_ui->Text1, m_ui->Text2, m_ui->Text3, m_ui->Text4, m_ui->Text6, m_ui->Dtpicker1,
                 nullptr, m_ui->CmbDuration, m_ui->Combo1, m_ui->CmdSave, m_ui->Command2, m_ui->CmdHelp});
}

Form7::~Form7() = default;

} // namespace trevo::client
