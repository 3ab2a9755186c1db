#pragma once

#include "DataAccess.h"
#include "LoginCheck.h"

#include <QDialog>

class Class1;
class Forms;

// What the administrator windows of projects and tasks share: the logged-in user, their own data-access object
// (released when the window closes), the check made when they open, the help topic, and Esc or the close box
// closing them like their Close button.
class AdminWindow : public QDialog
{
    Q_OBJECT
public:
    // `helpTopic` is opened by F1 (and by showHelp); none when empty.
    AdminWindow(Forms& forms, const trevo::LoggedInUser& user, const QString& helpTopic, QWidget* parent = nullptr);
    ~AdminWindow() override;

protected:
    Class1& data();
    // The start of every opening: the help file, a fresh connection, the user still an active administrator (he is
    // told when not). False when the window is not to open.
    bool opening();
    void showHelp();
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

    Forms& m_forms;
    const trevo::LoggedInUser m_user;

private:
    QString m_helpTopic;
    trevo::DataObject<Class1> m_data;
};
