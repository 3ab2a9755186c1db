#pragma once

#include "core/DataAccess.h"
#include "core/UserAccounts.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace Ui {
class Form10;
}

namespace trevo {
class ListItem;
} // namespace trevo

namespace trevo::client {

class AdminWindow;
class Class1;
class FrmUserMenu;
class Forms;

// The user chosen in the user-management window's list, as the user dialogs take it: every value as the list
// shows it (text).
struct SelectedUser
{
    QString loginname; // login_name
    QString id;        // Emp_Id
    QString empname;   // first_name, a blank, last_name
    QString depart;    // Depart
    QString group;     // Permission
    QString st;        // Status
};

// "User Management": the groups tree beside the list of users (or of groups), the company's name, and the menus
// that open the user dialogs.
class Form10 : public QWidget
{
    Q_OBJECT
public:
    Form10(Forms& forms, int administratorId, QWidget* parent = nullptr);
    ~Form10() override;

    // The load: the company's name, the users listed, the tree built. False when the logged-in user may not open
    // the window (he has been told); the opener lets it go.
    bool Load();

    // Every user, read on the given data-access object's connection (the dialogs that change users pass their
    // own). Only the rows change: columns, view and sort order stay.
    void LoadUsers(Class1& data);
    // A dialog changed a user: User Management, when it is open in the main window, lists the users anew through
    // the dialog's data-access object.
    static void refillOpen(Forms& forms, Class1& data);
    // The users of the permission filter, on this window's own connection.
    void User();
    void ListSettings();
    void UserGroups();
    void TreeNodes();
    // Copies the selected row into the selected-user values; with no selected row they keep what they held.
    void ListViewuser();
    const SelectedUser& selectedUser() const { return m_selected; }

    // Opens a user dialog as a child window of the main frame under `name`. This window is disabled until the
    // dialog closes; `copiesRow` first copies the selected row into the selected-user values. A dialog whose load
    // fails is let go again.
    void openDialog(const QString& name, const std::function<AdminWindow*()>& make, bool copiesRow);

    // The menus as they pop up (tests reach their items here).
    FrmUserMenu* userMenu();

    QSize sizeHint() const override;

signals:
    // A text for panel 1 of the main window's status bar (this window's own panel 1 shows it too).
    void hint(const QString& text);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Class1& data();
    void showHint(const QString& text);
    void addRows(const trevo::UserListing& listing);
    void selectFirstRow();
    // The selected row when there is one and it is not a group row.
    ListItem* selectedUserRow() const;
    void popUp(int menu);
    void popUpAction();
    void treeClicked(bool doubleClick);
    void listUsersOf(const QString& permission);
    void exitWindow();

    std::unique_ptr<Ui::Form10> m_ui;
    Forms& m_forms;
    int m_administratorId;
    trevo::DataObject<Class1> m_data;
    QPointer<FrmUserMenu> m_connectedMenus; // the menus whose items this window has taken
    SelectedUser m_selected;
    QString m_filter; // the permission word `User` lists
    QString m_panel1;
};

} // namespace trevo::client
