#pragma once

#include "tests/support/Controls.h"
#include "tests/support/Fixture.h"

#include "client/shell/Class1.h"
#include "client/shell/Form1.h"
#include "client/shell/Forms.h"
#include "client/shell/FrmLogin.h"
#include "client/shell/MDIForm1.h"

#include "core/widgets/CommonRoutines.h"
#include "core/widgets/EndProgram.h"
#include "core/widgets/MSFlexGrid.h"
#include "core/widgets/MessageBox.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <QtTest>

#include <memory>

// An administrator's account for Fixture::addUser.
inline Fixture::User administrator(const QString& login, const QString& first, const QString& last)
{
    Fixture::User user;
    user.login = login;
    user.first = first;
    user.last = last;
    user.permission = QStringLiteral("Administrator");
    return user;
}

// The logged-in user that the windows are handed, as the login fills it.
inline trevo::LoggedInUser loggedInUser(int empId, const QString& login, const QString& first, const QString& last,
                                        const QString& permission)
{
    trevo::LoggedInUser user;
    user.empId = empId;
    user.loginName = login;
    user.firstName = first;
    user.lastName = last;
    user.permission = permission;
    return user;
}

// Every row of a window's grid, the title row first, its cells joined by "|".
inline QStringList gridRows(QWidget* window, const char* name = "MSFlexGrid1")
{
    const trevo::MSFlexGrid* grid = control<trevo::MSFlexGrid>(window, name);
    QStringList rows;
    for (int row = 0; row < grid->Rows(); ++row) {
        QStringList cells;
        for (int col = 0; col < grid->Cols(); ++col)
            cells << grid->TextMatrix(row, col);
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

// A double-click on a row of a window's grid, as the user makes it; row 0 is the title row.
inline void doubleClickRow(QWidget* window, int row, const char* name = "MSFlexGrid1")
{
    trevo::MSFlexGrid* grid = control<trevo::MSFlexGrid>(window, name);
    if (row == 0) {
        QTest::mouseDClick(grid->horizontalHeader()->viewport(), Qt::LeftButton, {}, QPoint(10, 5));
        return;
    }
    const QRect cell = grid->visualRect(grid->model()->index(row - 1, 0));
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
}

// Logs in through the login window with the fixture's password. The dashboard's timers are slowed down, so that
// the test ticks them itself.
inline void logInAs(trevo::client::Forms& forms, const QString& name)
{
    logInWith(forms.login(), name, QStringLiteral("secret"));
    if (trevo::client::MDIForm1* main = forms.loadedMain()) {
        for (const char* timer : {"Timer1", "Timer2"})
            control<QTimer>(main->form1(), timer)->setInterval(3600 * 1000);
    }
}

// One test's program: its windows, with the message boxes, the help calls and the program's end recorded, and the
// server time of the fixture's clock. Windows unloaded during the test are deleted with it.
struct ShellUnderTest
{
    ShellUnderTest() { trevo::client::nameMainClient(); }

    trevo::MessageRecorder boxes;
    trevo::EndProgramRecorder ending;
    trevo::HelpRecorder help;
    std::unique_ptr<trevo::client::Forms> forms = std::make_unique<trevo::client::Forms>(&Fixture::instance().clock);

    ~ShellUnderTest()
    {
        forms.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

// Logs the account in through the login window (password "secret") with the attendance gate open; the main window
// once it shows, else null.
inline trevo::client::MDIForm1* logInThroughTheWindow(ShellUnderTest& shell, const QString& login)
{
    if (!Fixture::instance().exec(QStringLiteral("update Employees set RunStatus = 1")))
        return nullptr;
    logInWith(shell.forms->login(), login, QStringLiteral("secret"));
    trevo::client::MDIForm1* main = shell.forms->loadedMain();
    return main && main->isVisible() ? main : nullptr;
}
