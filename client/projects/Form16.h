#pragma once

#include "client/admin/AdminWindow.h"

#include <memory>

namespace Ui {
class Form16;
}

namespace trevo::client {

// "Assign Projects": an administrator makes a user a member of a project in progress. The lists are read when the
// window opens.
class Form16 : public AdminWindow
{
    Q_OBJECT
public:
    Form16(Forms& forms, int administratorId, QWidget* parent = nullptr);
    ~Form16() override;

    // The opening: a fresh connection, the administrator check, the two lists. False when the window is not to open.
    bool Load() override;

private slots:
    void on_Command1_clicked();
    void on_Command2_clicked();
    void on_CmdHelp_clicked();

private:
    void loginChosen();
    void UserNameProject();
    void UserProjects2();
    void fillProjects();

    std::unique_ptr<Ui::Form16> m_ui;
};

} // namespace trevo::client
