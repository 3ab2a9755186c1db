#pragma once

#include "Fixture.h"

#include "Class1.h"
#include "DashboardOperations.h"
#include "Forms.h"
#include "FrmLogin.h"
#include "MDIForm1.h"

#include "CommonRoutines.h"
#include "EndProgram.h"
#include "MSFlexGrid.h"
#include "MessageBox.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStringList>
#include <QWidget>
#include <QtTest>

#include <memory>

// Finds a control of a window by its name; a missing control ends the test run.
template <class T> T* control(QWidget* window, const char* name)
{
    T* widget = window->findChild<T*>(QLatin1String(name));
    if (!widget)
        qFatal("no control %s", name);
    return widget;
}

// Every row of a window's grid, the title row first, its cells joined by "|".
inline QStringList gridRows(QWidget* window, const char* name = "MSFlexGrid1")
{
    const MSFlexGrid* grid = control<MSFlexGrid>(window, name);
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
    MSFlexGrid* grid = control<MSFlexGrid>(window, name);
    if (row == 0) {
        QTest::mouseDClick(grid->horizontalHeader()->viewport(), Qt::LeftButton, {}, QPoint(10, 5));
        return;
    }
    const QRect cell = grid->visualRect(grid->model()->index(row - 1, 0));
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
}

// Picks a sign-out time in an open missed-sign-out dialog (the main client's or another program's copy) and
// presses its OK.
inline void chooseSignOutTime(QWidget* dialog, const QString& hours, const QString& minutes, const QString& half)
{
    control<QComboBox>(dialog, "Combo1")->setCurrentText(hours);
    control<QComboBox>(dialog, "Combo2")->setCurrentText(minutes);
    auto* list = control<QListWidget>(dialog, "List1");
    list->setCurrentItem(list->findItems(half, Qt::MatchExactly).first());
    control<QPushButton>(dialog, "Cmdok")->click();
}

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
