/*
 * Fills the leave-application version of the records window. The base class gets the request kind,
 * eleven titled columns with their widths and the listing's name. This class supplies the sixth
 * column, the detail shown for a chosen record and the total. Both the sixth column and the second
 * date picker carry the request's last day, so the picker shows the end date of the chosen record.
 */
#include "client/reports/frmLeaveRecords.h"
#include "ui_frmLeaveRecords.h"

#include "core/TimeText.h"

namespace trevo::client {

frmLeaveRecords::frmLeaveRecords(Forms& forms, const trevo::LoggedInUser& user, QWidget* parent)
    : RecordsWindow(forms, user, trevo::RequestKind::Leave,
                    {{QStringLiteral("User ID"), 10},
                     {QStringLiteral("First Name"), 23},
                     {QStringLiteral("Last Name"), 28},
                     {QStringLiteral("Department"), 21},
                     {QStringLiteral("Job Title"), 21},
                     {QStringLiteral("Start Date"), 21},
                     {QStringLiteral("End Date"), 16},
                     {QStringLiteral("Reason"), 14},
                     {QStringLiteral("Comments"), 31},
                     {QStringLiteral("Status"), 19},
                     {QStringLiteral("Marked by "), 22}},
                    QStringLiteral("leave applications"), parent),
      m_ui(std::make_unique<Ui::frmLeaveRecords>())
{
    m_ui->setupUi(this);
    setControls(controlsOf(*m_ui));
    // The end-date picker starts at today until a record is chosen. clearOwnDetails is empty, so
    // after that the picker keeps the last date shown.
    m_ui->DTPicker2->setValue(QDate::currentDate());
}

frmLeaveRecords::~frmLeaveRecords() = default;

QString frmLeaveRecords::column6(const trevo::LeaveRecord& record) const
{
    return trevo::shortDateText(record.lastDay);
}

void frmLeaveRecords::showOwnDetails(const trevo::LeaveRecord& record)
{
    m_ui->DTPicker2->setValue(record.lastDay);
}

void frmLeaveRecords::showTotal(qint64 total)
{
    // The total counts days here, while the short-leave window counts hours.
    m_ui->txtTotal->setText(QString::number(total) + QStringLiteral(" Day/s"));
}

} // namespace trevo::client
