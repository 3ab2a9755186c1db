#pragma once

#include <QDialog>

class Class1;

// A window of the user administration inside the main frame. However it closes, it unloads once: it lets its
// data-access object go and tells its opener (`unloaded`), which is then usable again. Esc is its Close button.
class AdminWindow : public QDialog
{
    Q_OBJECT
public:
    using QDialog::QDialog;

    // The window's load, before it is shown. False when it must not open (the user has been told); the opener
    // then lets it go without showing it.
    virtual bool Load() = 0;
    // Closes the window, and the frame around it inside the main window.
    void unload();
    bool isUnloaded() const { return m_unloaded; }

signals:
    void unloaded();

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;
    // Lets the window's data-access object go.
    virtual void releaseData() = 0;

private:
    bool m_unloaded = false;
};

// Whether the logged-in user is still an active administrator, read from his account now; when he is not, or it
// cannot be read, he is told and the administrator window does not open.
bool administratorMayOpen(Class1& data, int empId, QWidget* parent);
