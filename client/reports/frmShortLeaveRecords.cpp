/*
 * Fills the short-leave version of the records window. The base class gets the request kind,
 * eleven titled columns and the listing's name. This class shows a chosen request's duration in
 * its own box and clears that box when no record is chosen. It writes the total of hours both to a
 * box and into the grid's last row.
 */
#include "client/reports/frmShortLeaveRecords.h"
#include "ui_frmShortLeaveRecords.h"

#include "core/widgets/MSFlexGrid.h"

namespace trevo::client {

frmShortLeaveRecords::frmShortLeaveRecords(Forms& forms, const trevo::LoggedInUser& user, QWidget* parent)
    : RecordsWindow(forms, user, trevo::RequestKind::ShortLeave,
                    {{QStringLiteral("User ID"), 10},
                     {QStringLiteral("First Name"), 23},
                     {QStringLiteral("Last Name"), 28},
                     {QStringLiteral("Department"), 21},
                     {QStringLiteral("Job Title"), 20},
                     {QStringLiteral("Date"), 21},
                     {QStringLiteral("Duration"), 16},
                     {QStringLiteral("Reason"), 14},
                     {QStringLiteral("Comments"), 31},
                     {QStringLiteral("Status"), 20},
                     {QStringLiteral("Marked by  "), 21}},
                    QStringLiteral("short leave applications"), parent),
      m_ui(std::make_unique<Ui::frmShortLeaveRecords>())
{
    m_ui->setupUi(this);
    setControls(controlsOf(*m_ui));
}

frmShortLeaveRecords::~frmShortLeaveRecords() = default;

void frmShortLeaveRecords::showOwnDetails(const trevo::LeaveRecord& record)
{
    m_ui->txtDuration->setText(record.duration);
}

void frmShortLeaveRecords::clearOwnDetails()
{
    m_ui->txtDuration->clear();
}

// The total row takes the place of the empty row after the last request.
void frmShortLeaveRecords::showTotal(qint64 total)
{
    const QString hours = QString::number(total) + QStringLiteral(" hr/s");
    // Column 6 is the Duration column. With 4 requests in rows 1 to 4, Rows() is 6, so the total
    // goes into row 5, under the durations.
    m_ui->MSFlexGrid1->setTextMatrix(m_ui->MSFlexGrid1->Rows() - 1, 6, QStringLiteral("Total:  ") + hours);
    m_ui->txtTotal->setText(hours);
}

} // namespace trevo::client
