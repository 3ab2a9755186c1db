#pragma once

#include "client/admin/AdminWindow.h"
#include "client/admin/Form10.h"

#include "core/widgets/MessageBox.h"

class QLineEdit;
class QPushButton;

namespace trevo::client {

// A dialog about the user chosen in the user-management window: it shows his id (and full name), its Close button
// and Esc unload it, its Help button and F1 open the user-management topic.
class UserDialog : public AdminWindow
{
    Q_OBJECT
public:
    // The help file set, the connection opened anew, the administrator checked, the user's id and name shown, then
    // the window's own load.
    bool Load() final;

protected:
    struct Controls
    {
        QLineEdit* id;
        QLineEdit* name; // null when the window shows no name
        QPushButton* close;
        QPushButton* help;
    };

    UserDialog(Forms& forms, int administratorId, const SelectedUser& user, QWidget* parent);
    void setControls(const Controls& controls);
    // The window's own part of the load; false when it must not open (the user has been told).
    virtual bool loadDialog() { return true; }

    const SelectedUser& user() const { return m_user; }
    // The chosen user's Emp_Id (0, which no account has, when the list showed none).
    int userId() const { return m_user.id.toInt(); }
    // A message with an OK button; no title: the program's own.
    void tell(const QString& text, trevo::MsgIcon icon = trevo::MsgIcon::None, const QString& title = QString());
    // A change refused because it would leave the system without an active administrator.
    void tellLastAdministrator();
    // The user list of the user-management window read again.
    void refreshUserList();

private:
    SelectedUser m_user;
    Controls m_c{};
};

} // namespace trevo::client
