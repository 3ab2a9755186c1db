#pragma once

#include "client/admin/AdminWindow.h"
#include "core/UserAccounts.h"

#include <memory>

namespace Ui {
class Form15;
}

namespace trevo::client {

// "Edit User Information": users found by one of six criteria and listed in a grid; a picked user's names,
// e-mail, department, job title, phone and address edited and saved.
class Form15 : public AdminWindow
{
    Q_OBJECT
public:
    Form15(Forms& forms, int administratorId, QWidget* parent = nullptr);
    ~Form15() override;

    // The opening: every user listed, the department and job-title lists filled. False when the logged-in user may
    // not open the window (he has been told); the opener lets it go.
    bool Load() override;

    // The search of the chosen option (Search, and again after a save).
    void Options();

private slots:
    void on_CmdSave_clicked();

private:
    // The title row written afresh.
    void Loadingfl();
    // The grid back to its title row and one empty row.
    void resetGrid();
    // The users a search found into the grid; a failed reading, and when `sayNotFound` an empty result, told.
    void fill(trevo::UserSearch by, const QString& value, bool sayNotFound);
    void UserDepartment();
    void UserJobTitle();
    void optionClicked();
    void pickRow();
    // The picked user's fields saved; a failure is told here, a refusal is the caller's.
    trevo::UserChange Save();

    std::unique_ptr<Ui::Form15> m_ui;
};

} // namespace trevo::client
