/*
 * Builds menus and actions from the designer form and hands each out through a const getter, so
 * another window can pop the menus up and connect the actions. The returned pointers belong to
 * this window's widget tree and stay valid only while it exists.
 */
#include "client/admin/FrmUserMenu.h"
#include "ui_FrmUserMenu.h"

namespace trevo::client {

FrmUserMenu::FrmUserMenu(QWidget* parent) : QMainWindow(parent), m_ui(std::make_unique<Ui::FrmUserMenu>())
{
    // setupUi creates every menu and action the getters return.
    m_ui->setupUi(this);
}

FrmUserMenu::~FrmUserMenu() = default;

QMenu* FrmUserMenu::mnuFile() const
{
    return m_ui->mnuFile;
}

QMenu* FrmUserMenu::mnuAction() const
{
    return m_ui->mnuAction;
}

QMenu* FrmUserMenu::mnuView() const
{
    return m_ui->mnuView;
}

QMenu* FrmUserMenu::mnuHelp() const
{
    return m_ui->mnuHelp;
}

QAction* FrmUserMenu::MnuExit() const
{
    return m_ui->MnuExit;
}

QAction* FrmUserMenu::mnuNewUser() const
{
    return m_ui->mnuNewUser;
}

QAction* FrmUserMenu::mnuDepartment() const
{
    return m_ui->mnuDepartment;
}

QAction* FrmUserMenu::MnuActive() const
{
    return m_ui->MnuActive;
}

QAction* FrmUserMenu::mnuSetPassword() const
{
    return m_ui->mnuSetPassword;
}

QAction* FrmUserMenu::mnuPermissions() const
{
    return m_ui->mnuPermissions;
}

QAction* FrmUserMenu::mnuProperties() const
{
    return m_ui->mnuProperties;
}

QAction* FrmUserMenu::mnuList() const
{
    return m_ui->mnuList;
}

QAction* FrmUserMenu::mnuDetail() const
{
    return m_ui->mnuDetail;
}

QAction* FrmUserMenu::mnuTrevoHelp() const
{
    return m_ui->mnuTrevoHelp;
}

} // namespace trevo::client
