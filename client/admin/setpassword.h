#pragma once

#include "client/admin/UserDialog.h"

#include <memory>

namespace Ui {
class setpassword;
}

namespace trevo::client {

// "Set Password for ...": an administrator gives the chosen user a new password without knowing the old one.
class setpassword : public UserDialog
{
    Q_OBJECT
public:
    setpassword(Forms& forms, int administratorId, const SelectedUser& user, QWidget* parent = nullptr);
    ~setpassword() override;

private slots:
    void on_Command1_clicked(); // Reset

private:
    bool loadDialog() override;

    std::unique_ptr<Ui::setpassword> m_ui;
};

} // namespace trevo::client
