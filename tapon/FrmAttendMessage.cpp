#include "tapon/FrmAttendMessage.h"

#include "core/widgets/CommonRoutines.h"
#include "core/widgets/EndProgram.h"

#include <QCloseEvent>

namespace trevo::tapon {

FrmAttendMessage::FrmAttendMessage(std::function<void()> removeTrayIcon, QWidget* parent)
    : Form21(CloseCommand::Kept, parent), m_removeTrayIcon(std::move(removeTrayIcon))
{
    setObjectName(QStringLiteral("FrmAttendMessage"));
    setWindowTitle(QStringLiteral("Varnel Trevo   "));
    trevo::setApplicationHelpFile(trevo::helpFilePath() + QStringLiteral("::text3.txt"));
}

void FrmAttendMessage::leaveProgram()
{
    if (m_removeTrayIcon)
        m_removeTrayIcon();
    trevo::endProgram();
}

// Closing the dialog (its Close command, Alt+F4) ends the program at once, without a question.
void FrmAttendMessage::closeEvent(QCloseEvent* event)
{
    event->accept();
    QDialog::reject();
    leaveProgram();
}

} // namespace trevo::tapon
