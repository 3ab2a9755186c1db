#pragma once

#include "client/reports/RecordsWindow.h"

#include <memory>

namespace Ui {
class frmLeaveRecords;
}

namespace trevo::client {

// "Leave Applications": the leave requests whose days touch a period, with one user's total of approved days.
class frmLeaveRecords : public RecordsWindow
{
    Q_OBJECT
public:
    frmLeaveRecords(Forms& forms, const trevo::LoggedInUser& user, QWidget* parent = nullptr);
    ~frmLeaveRecords() override;

    void AllUsersLeaveApps() { listAllUsers(); }
    void SingleUserLeaveApps() { listOneUser(); }

protected:
    QString column6(const trevo::LeaveRecord& record) const override;
    void showOwnDetails(const trevo::LeaveRecord& record) override;
    void clearOwnDetails() override {}
    void showTotal(qint64 total) override;

private:
    std::unique_ptr<Ui::frmLeaveRecords> m_ui;
};

} // namespace trevo::client
