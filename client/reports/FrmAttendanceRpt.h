#pragma once

#include "client/reports/ReportDialog.h"

#include <memory>

namespace Ui {
class FrmAttendanceRpt;
}

namespace trevo::client {

// The attendance and work report dialog: a period, summarized or detailed, for all users (administrators) or one
// user. An employee reports on himself only.
class FrmAttendanceRpt : public ReportDialog
{
    Q_OBJECT
public:
    FrmAttendanceRpt(Forms& forms, const trevo::LoggedInUser& user, QWidget* parent = nullptr);
    ~FrmAttendanceRpt() override;

    bool isAdministrator() const { return m_administrator; }

    void LoadLoginName();

private slots:
    void on_CmdView_clicked();
    void on_CmdCancel_clicked();
    void on_CmdHelp_clicked();

private:
    void Form_Load();

    std::unique_ptr<Ui::FrmAttendanceRpt> m_ui;
    bool m_administrator = false;
};

} // namespace trevo::client
