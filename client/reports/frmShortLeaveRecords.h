#pragma once

#include "client/reports/RecordsWindow.h"

#include <memory>

namespace Ui {
class frmShortLeaveRecords;
}

namespace trevo::client {

// "Short Leave Applications": the short-leave requests of a period, with one user's total of approved hours, also
// in the grid's last row.
class frmShortLeaveRecords : public RecordsWindow
{
    Q_OBJECT
public:
    frmShortLeaveRecords(Forms& forms, const trevo::LoggedInUser& user, QWidget* parent = nullptr);
    ~frmShortLeaveRecords() override;

    void AllUsersShortLeaveApps() { listAllUsers(); }
    void SingleUserShortLeaveApps() { listOneUser(); }

protected:
    QString column6(const trevo::LeaveRecord& record) const override { return record.duration; }
    void showOwnDetails(const trevo::LeaveRecord& record) override;
    void clearOwnDetails() override;
    void showTotal(qint64 total) override;

private:
    std::unique_ptr<Ui::frmShortLeaveRecords> m_ui;
};

} // namespace trevo::client
