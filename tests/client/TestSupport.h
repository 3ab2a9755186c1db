#pragma once

#include "Controls.h"
#include "Fixture.h"

#include "Class1.h"
#include "DashboardOperations.h"
#include "Forms.h"
#include "FrmLogin.h"
#include "MDIForm1.h"

#include "CommonRoutines.h"
#include "EndProgram.h"
#include "MessageBox.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStringList>
#include <QWidget>

#include <memory>

// Records the calls the login and the attendance day make to the operations of the later windows.
class RecordingOperations : public DashboardOperations
{
public:
    explicit RecordingOperations(QStringList& calls) : m_calls(calls) {}
    void Checked(Class1&) override { m_calls << QStringLiteral("Checked"); }
    void CheckOut(Class1&) override { m_calls << QStringLiteral("CheckOut"); }

private:
    QStringList& m_calls;
};

// One test's program: its windows, with the message boxes, the help calls and the program's end recorded, and the
// server time of the fixture's clock. Windows unloaded during the test are deleted with it.
struct ShellUnderTest
{
    trevo::MessageRecorder boxes;
    trevo::EndProgramRecorder ending;
    trevo::HelpRecorder help;
    std::unique_ptr<Forms> forms = std::make_unique<Forms>(&Fixture::instance().clock);

    ~ShellUnderTest()
    {
        forms.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

// Logs the account in through the login window (password "secret") with the attendance gate open; the main window
// once it shows, else null.
inline MDIForm1* logInThroughTheWindow(ShellUnderTest& shell, const QString& login)
{
    if (!Fixture::instance().exec(QStringLiteral("update Employees set RunStatus = 1")))
        return nullptr;
    FrmLogin* window = shell.forms->login();
    control<QLineEdit>(window, "txtLogin")->setText(login);
    control<QLineEdit>(window, "txtpassword")->setText(QStringLiteral("secret"));
    control<QPushButton>(window, "Cmdlogin")->click();
    MDIForm1* main = shell.forms->loadedMain();
    return main && main->isVisible() ? main : nullptr;
}
