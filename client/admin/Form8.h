#pragma once

#include "client/admin/AdminWindow.h"

#include <memory>

namespace Ui {
class Form8;
}

namespace trevo::client {

// "Create New User": an administrator adds accounts, one after the other; the window stays open after each.
class Form8 : public AdminWindow
{
    Q_OBJECT
public:
    Form8(Forms& forms, int administratorId, QWidget* parent = nullptr);
    ~Form8() override;

    // The load: permissions listed, the departments, job titles and next id read. False when the logged-in user
    // may not open the window (he has been told); the opener unloads it again.
    bool Load() override;

private slots:
    void on_Command1_clicked(); // Create
    void on_Command2_clicked(); // Close
    void on_CmdHelp_clicked();

private:
    // The department and job-title lists and the next id, read again.
    void refill();
    void clearBoxes();

    std::unique_ptr<Ui::Form8> m_ui;
};

} // namespace trevo::client
