#include "ReportDialog.h"

#include "CommonRoutines.h"
#include "CrystalReport.h"
#include "Database.h"
#include "HelpKey.h"
#include "ListView.h"
#include "MessageBox.h"
#include "ProgramName.h"
#include "WindowPlacement.h"
#include "platform/ProgramFolder.h"

#include <QDir>
#include <QSqlQuery>
#include <QWidget>

namespace reportdialog {

void run(trevo::CrystalReport& control, const QString& connection, const QString& fileName, const QStringList& fields,
         int destination, int firstIndex)
{
    control.setConnection(connection);
    control.setTemplateFile(QDir(trevo::programFolder()).filePath(fileName));
    for (int i = 0; i < fields.size(); ++i)
        control.setParameterField(firstIndex + i, fields.at(i));
    control.prepare();
    control.setDestination(destination);
    control.setAction(1);
}

void tell(const QString& text, QWidget* parent)
{
    trevo::messageBox(text, trevo::MsgButtons::Ok, trevo::MsgIcon::None, trevo::programTitle(), parent);
}

void appendUsers(ListView* list, QSqlDatabase cn, int smallIcon)
{
    trevo::readRows(cn, QStringLiteral("select Emp_Id,login_name from Employees order by Emp_Id"), {},
                    [list, smallIcon](const QSqlQuery& query) {
                        ListItem* row = list->ListItems().Add(query.value(0).toString(), 0, smallIcon);
                        if (!row)
                            return;
                        row->setSubItems(1, query.value(1).toString());
                        row->setTag(query.value(0).toInt());
                    });
}

void showReportsHelp(const trevo::LoggedInUser& user)
{
    ShowHelpTopic(trevo::helpFilePath(), user.isAdministrator() ? QStringLiteral("6-6Reports-Administration.htm")
                                                                : QStringLiteral("5-0Reports.htm"));
}

void setUpDialog(QWidget* dialog, std::function<void()> help)
{
    dialog->setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                           Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    trevo::setApplicationHelpFile(trevo::helpFilePath() + QStringLiteral("::text3.txt"));
    trevo::onHelpKey(dialog, std::move(help));
    dialog->adjustSize();
    dialog->setFixedSize(dialog->sizeHint());
    trevo::centreOnScreen(dialog);
}

} // namespace reportdialog
