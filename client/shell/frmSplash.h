#pragma once

#include "core/DataAccess.h"

#include <QWidget>

#include <memory>

namespace Ui {
class frmSplash;
}
class QTimer;

namespace trevo::client {

class Class1;
class Forms;

// The splash window: its timer runs the start-up sequence once, which opens the shared database and leads to
// the login window, or to the data-source window when the database cannot be opened.
class frmSplash : public QWidget
{
    Q_OBJECT
public:
    explicit frmSplash(Forms& forms);
    ~frmSplash() override;

    Class1& data();
    // Shown minimised and active, as the program's first window when it was started so. Window managers do not
    // minimise a splash screen: it is then an ordinary frameless window.
    void showMinimisedStart();

public slots:
    void on_Timer1_timeout();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void stage(const QString& caption, int waitMs);

    std::unique_ptr<Ui::frmSplash> m_ui;
    Forms& m_forms;
    trevo::DataObject<Class1> m_data;
    QTimer* m_timer;
    bool m_started = false;
};

} // namespace trevo::client
