#pragma once

#include <QDialog>

namespace trevo {

// A dialog that a program shows as a child window of its main frame (or on its own). However it closes, it unloads
// once: it lets its data-access object go (`releaseData`) and tells its opener (`unloaded`), which is then usable
// again. Esc presses its cancel button; a window without one closes.
class ChildDialog : public QDialog
{
    Q_OBJECT
public:
    using QDialog::QDialog;

    // Opens a window whose opening may refuse: it is returned when its Load accepts, else deleted (null).
    template <class Window> static Window* opened(Window* window)
    {
        if (window && window->Load())
            return window;
        delete window;
        return nullptr;
    }

    // The window's load, before it is shown. False when it must not open (the user may not, or its data cannot be
    // read; he has been told); the opener then lets it go without showing it.
    virtual bool Load() { return true; }

    // Closes the window, and the frame around it inside the main window.
    void unload();

signals:
    // The window has closed; the window that opened it is usable again.
    void unloaded();

protected:
    void reject() override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // Lets the window's data-access object go.
    virtual void releaseData() = 0;

private:
    bool m_unloaded = false;
};

} // namespace trevo
