#pragma once

#include "client/reports/ReportDialog.h"

#include <memory>

namespace Ui {
class frmAllinfoRpt;
}

namespace trevo {
class IndexedToolBar;
} // namespace trevo

namespace trevo::client {

// The user information report dialog: all active or all inactive users with their details. Administrators only:
// the dialog checks the logged-in account itself.
class frmAllinfoRpt : public ReportDialog
{
    Q_OBJECT
public:
    frmAllinfoRpt(Forms& forms, const trevo::LoggedInUser& user, QWidget* parent = nullptr);
    ~frmAllinfoRpt() override;

    trevo::CrystalReport* Allinforpt() const { return m_report; }
    // An account that is not an active administrator is told so and the dialog does not open.
    int exec() override;
    // The toolbar's button by index (from 1): 1 prints, 2 previews, 3 closes, 4 opens help.
    void asxToolbar1_ButtonClick(int index);

private slots:
    void on_CmdView_clicked();
    void on_CmdCancel_clicked();
    void on_CmdHelp_clicked();

private:
    bool allowed();
    void runReport(int destination);

    std::unique_ptr<Ui::frmAllinfoRpt> m_ui;
    trevo::CrystalReport* m_report;
    IndexedToolBar* m_toolbar;
};

} // namespace trevo::client
