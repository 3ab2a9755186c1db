#pragma once

#include "DataAccess.h"

#include <QDialog>

class Class1;
class Forms;

// A dialog of the user administration inside the main frame. It holds its own data-access object and the id of
// the administrator who opened it. However it closes, it unloads once: it lets its data-access object go and
// tells its opener (`unloaded`), which is then usable again. Esc is its Close button.
class AdminWindow : public QDialog
{
    Q_OBJECT
public:
    AdminWindow(Forms& forms, int administratorId, QWidget* parent = nullptr);
    ~AdminWindow() override;

    // The window's load, before it is shown. False when it must not open (the user has been told); the opener
    // then lets it go without showing it.
    virtual bool Load() = 0;
    // Closes the window, and the frame around it inside the main window.
    void unload();

signals:
    void unloaded();

protected:
    // The window's data-access object, created (and opened) at first use.
    Class1& data();
    // Whether the administrator who opened the window still is one (he is told when not).
    bool administratorStill();
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

    Forms& m_forms;

private:
    int m_administratorId;
    trevo::DataObject<Class1> m_data;
    bool m_unloaded = false;
};

// Whether the logged-in user is still an active administrator, read from his account now; when he is not, or it
// cannot be read, he is told and the administrator window does not open.
bool administratorMayOpen(Class1& data, int empId, QWidget* parent);
