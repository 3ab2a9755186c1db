#pragma once

#include "client/admin/AdminWindow.h"

#include <memory>

namespace Ui {
class FrmDepartment;
}

namespace trevo::client {

// "New Department": an administrator adds department names, one after the other.
class FrmDepartment : public AdminWindow
{
    Q_OBJECT
public:
    FrmDepartment(Forms& forms, int administratorId, QWidget* parent = nullptr);
    ~FrmDepartment() override;

    // False when the logged-in user may not open the window (he has been told); the opener unloads it again.
    bool Load() override;
    void CreateDepartment();

private slots:
    void on_cmdCreate_clicked();
    void on_cmdCancel_clicked();

private:
    std::unique_ptr<Ui::FrmDepartment> m_ui;
};

} // namespace trevo::client
