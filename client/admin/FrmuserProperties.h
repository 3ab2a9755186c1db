#pragma once

#include "client/admin/UserDialog.h"

#include <memory>

namespace Ui {
class FrmuserProperties;
}

namespace trevo::client {

// "User Properties": one user's account row shown and saved: login name, names, permission, job title,
// department, e-mail, address and phone.
class FrmuserProperties : public UserDialog
{
    Q_OBJECT
public:
    FrmuserProperties(Forms& forms, int administratorId, const SelectedUser& user, QWidget* parent = nullptr);
    ~FrmuserProperties() override;

private slots:
    void on_CmdSave_clicked();

private:
    bool loadDialog() override;
    void UserDepartment();
    void UserJobTitle();
    // The user's row into the controls; false when it could not be read (the user has been told).
    bool LoadUserProperties();
    // False when the window closed (the administrator was refused).
    bool Save(const trevo::UserRecord& user);

    std::unique_ptr<Ui::FrmuserProperties> m_ui;
    QString m_storedPermission; // the account's permission as loaded: kept as it stands, it is accepted
};

} // namespace trevo::client
