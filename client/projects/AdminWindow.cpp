/*
 * Carries out the behaviour shared by the administrator windows. F1 is bound only when a help
 * topic is given, the data-access object is fetched through the forms, and opening reconnects and
 * then checks the user's rights. Esc, the close box and Close all end in closeEvent, which
 * releases the data object.
 */
#include "AdminWindow.h"

#include "Class1.h"
#include "ProjectWindows.h"

#include "CommonRoutines.h"
#include "HelpKey.h"

#include <QCloseEvent>

AdminWindow::AdminWindow(Forms& forms, const trevo::LoggedInUser& user, const QString& helpTopic, QWidget* parent)
    : QDialog(parent), m_forms(forms), m_user(user), m_helpTopic(helpTopic)
{
    if (!m_helpTopic.isEmpty())
        trevo::onHelpKey(this, [this] { showHelp(); });
}

AdminWindow::~AdminWindow() = default;

Class1& AdminWindow::data()
{
    return m_data.get(m_forms);
}

bool AdminWindow::opening()
{
    trevo::setApplicationHelpFile(trevo::helpFilePath() + QStringLiteral("::text3.txt"));
    Class1& object = data();
    // A fresh connection each time the window opens; a connection that fails stops the opening
    // before the administrator check.
    object.conection();
    if (!object.cn.isOpen())
        return false; // the connection's failure has been told
    return projects::administratorAdmitted(object.cn, m_user.empId, this);
}

void AdminWindow::showHelp()
{
    ShowHelpTopic(trevo::helpFilePath(), m_helpTopic);
}

// Esc arrives here. Sending it on to close() runs closeEvent, so the data object is released
// exactly as with the close box.
void AdminWindow::reject()
{
    close();
}

// Not QDialog's, which would reject.
void AdminWindow::closeEvent(QCloseEvent* event)
{
    // Released before the event is accepted, so the next opening fetches a new object through
    // m_data.get.
    m_data.release();
    event->accept();
}
