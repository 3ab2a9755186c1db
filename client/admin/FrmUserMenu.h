#pragma once

#include <QMainWindow>

#include <memory>

namespace Ui {
class FrmUserMenu;
}
class QAction;
class QMenu;

namespace trevo::client {

// The pop-up menus of the user-management window. The window itself is never shown: its menus pop up where the
// user-management window asks.
class FrmUserMenu : public QMainWindow
{
    Q_OBJECT
public:
    explicit FrmUserMenu(QWidget* parent = nullptr);
    ~FrmUserMenu() override;

    QMenu* mnuFile() const;
    QMenu* mnuAction() const;
    QMenu* mnuView() const;
    QMenu* mnuHelp() const;

    QAction* MnuExit() const;
    QAction* mnuNewUser() const;
    QAction* mnuDepartment() const;
    QAction* MnuActive() const;
    QAction* mnuSetPassword() const;
    QAction* mnuPermissions() const;
    QAction* mnuProperties() const;
    QAction* mnuList() const;
    QAction* mnuDetail() const;
    QAction* mnuTrevoHelp() const;

private:
    std::unique_ptr<Ui::FrmUserMenu> m_ui;
};

} // namespace trevo::client
