#pragma once

#include "DataAccess.h"

#include <QDialog>

#include <memory>

namespace Ui {
class FrmLogin;
}
class Class1;
class Forms;

// The login window. It stays loaded, hidden, while the main window is in use, and is shown again when the day
// ends; closing it ends the program.
class FrmLogin : public QDialog
{
    Q_OBJECT
public:
    explicit FrmLogin(Forms& forms);
    ~FrmLogin() override;

    Class1& data();
    void releaseData();

    QString loginName() const;
    void focusLoginName();
    void focusPassword();
    void clearPassword();

    // Unloads every loaded window of the program.
    void UnloadAllForms();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override; // Esc is the Cancel button

private slots:
    void on_Cmdlogin_clicked();
    void on_CmdCancel_clicked();
    void on_CmdHelp_clicked();

private:
    std::unique_ptr<Ui::FrmLogin> m_ui;
    Forms& m_forms;
    trevo::DataObject<Class1> m_data;
};
