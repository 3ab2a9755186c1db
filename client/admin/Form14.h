#pragma once

#include "client/admin/UserDialog.h"

#include <memory>

namespace Ui {
class Form14;
}

namespace trevo::client {

// "Permissions": the chosen user made an administrator or a user. The change shows at his next login.
class Form14 : public UserDialog
{
    Q_OBJECT
public:
    Form14(Forms& forms, int administratorId, const SelectedUser& user, QWidget* parent = nullptr);
    ~Form14() override;

private slots:
    void on_Command1_clicked(); // Reset

private:
    bool loadDialog() override;

    std::unique_ptr<Ui::Form14> m_ui;
};

} // namespace trevo::client
