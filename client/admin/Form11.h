#pragma once

#include "client/admin/UserDialog.h"

#include <memory>
#include <optional>

namespace Ui {
class Form11;
}

namespace trevo::client {

// "Activate/Deactivate": the chosen user's account switched between "Active" and "Inactive".
class Form11 : public UserDialog
{
    Q_OBJECT
public:
    Form11(Forms& forms, int administratorId, const SelectedUser& user, QWidget* parent = nullptr);
    ~Form11() override;

private slots:
    void on_Command1_clicked(); // Activate or Deactivate

private:
    bool loadDialog() override;
    // The switch to `status`; refused for one's own account.
    // False when the window closed (the administrator was refused).
    bool switchTo(bool activate);
    // The user's row as stored now into the boxes.
    void UserName1();
    // Command1 offers to activate (true) or to deactivate the account.
    void offerSwitch(bool activate);

    std::unique_ptr<Ui::Form11> m_ui;
    std::optional<bool> m_offer; // none until the user's status is known
};

} // namespace trevo::client
