#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class LoginWindow;
}

namespace trevo {

// The login window of the main client and of the reception desk: login name (with the login-name key filter) and
// password, Login (the default button), Cancel (also Esc) and Help (also F1). Each program says what Login and
// Cancel do.
class LoginWindow : public QDialog
{
    Q_OBJECT
public:
    // `program`: a line under the banner that names the program; none for the main client.
    explicit LoginWindow(const QString& program = QString(), QWidget* parent = nullptr);
    ~LoginWindow() override;

    QString loginName() const;
    void setLoginName(const QString& name);
    QString password() const;
    void focusLoginName();
    void focusPassword();
    void clearPassword();

protected:
    virtual void login() = 0;
    virtual void cancel() = 0;

    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override; // Esc presses Cancel
    void reject() override;                        // closing the window is Cancel too

private slots:
    void on_Cmdlogin_clicked();
    void on_CmdCancel_clicked();
    void on_CmdHelp_clicked();

private:
    std::unique_ptr<Ui::LoginWindow> m_ui;
};

} // namespace trevo
