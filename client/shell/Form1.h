#pragma once

#include "DataAccess.h"
#include "LoginCheck.h"

#include <QWidget>

#include <memory>

namespace Ui {
class Form1;
}
class Class1;
class Forms;
class QTimer;

// The dashboard inside the main window. It owns the logged-in user: the login hands the user in, and every
// window that needs him asks the dashboard. Its hidden fields show the same values.
class Form1 : public QWidget
{
    Q_OBJECT
public:
    explicit Form1(Forms& forms, QWidget* parent = nullptr);
    ~Form1() override;

    Class1& data();

    void setUser(const trevo::LoggedInUser& user);
    const trevo::LoggedInUser& user() const { return m_user; }

    // The month calendar and the day picker take the server's date.
    void setServerDate(const QDateTime& serverTime);
    void setProjectListToolTip(const QString& text);
    // The company's name (`LabCompany`).
    void setCompanyName(const QString& name);

    // Timer1 runs the periodic cycle; only a login starts it.
    void startTimer();
    void stopTimer();
    bool timerActive() const;

private slots:
    void on_Timer1_timeout();

private:
    std::unique_ptr<Ui::Form1> m_ui;
    Forms& m_forms;
    trevo::DataObject<Class1> m_data;
    trevo::LoggedInUser m_user;
    QTimer* m_timer;
};
