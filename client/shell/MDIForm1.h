#pragma once

#include "DataAccess.h"

#include <QMainWindow>
#include <QPointer>

#include <memory>

namespace Ui {
class MDIForm1;
}
class Class1;
class Form1;
class Forms;
class QLabel;
class QMdiSubWindow;

// The main window: a frame for the dashboard and the other child windows, with the menus and the status bar.
// Whether the user's day is open is held by its two File items: Sign In (never shown) is enabled while it is
// not, Sign Out while it is.
class MDIForm1 : public QMainWindow
{
    Q_OBJECT
public:
    explicit MDIForm1(Forms& forms);
    ~MDIForm1() override;

    Class1& data();
    Form1* form1() const { return m_form1; }

    bool taponEnabled() const;
    bool signOutEnabled() const;
    void setDayOpen(bool open);

    void showHint(const QString& text); // panel 1
    void showSignedInCount(int count);  // panel 3
    void setDashboardEnabled(bool enabled);
    // The role's toolbar and status-bar switches.
    void ToolBars();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private slots:
    void on_mnuSignOut_triggered();
    void on_mnuchange_triggered();
    void on_mnuExit_triggered();

private:
    std::unique_ptr<Ui::MDIForm1> m_ui;
    Forms& m_forms;
    trevo::DataObject<Class1> m_data;
    Form1* m_form1;
    QMdiSubWindow* m_dashboardWindow;
    QPointer<QMdiSubWindow> m_passwordWindow;
    QLabel* m_panel1;
    QLabel* m_panel2;
    QLabel* m_panel3;
    // Sign In is never shown, and Qt disables a hidden action: its Enabled state is kept here.
    bool m_taponEnabled = true;
};
