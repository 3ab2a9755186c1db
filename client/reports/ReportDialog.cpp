/*
 * Shared set-up for the report dialogs. addReport creates each report control as a CrystalReport
 * child of the dialog, and control finds it again by its object name. reportdialog::run prepares
 * such a control for one run. setUpDialog comes after the form's set-up, since it sizes the window
 * from the laid-out controls and fixes that size.
 */
#include "client/reports/ReportDialog.h"

#include "client/shell/Class1.h"

#include "core/widgets/CommonRoutines.h"
#include "core/widgets/CrystalReport.h"
#include "core/widgets/HelpKey.h"
#include "core/widgets/ListView.h"
#include "core/widgets/MessageBox.h"
#include "core/widgets/ProgramName.h"
#include "core/ReportLists.h"
#include "core/widgets/WindowPlacement.h"
#include "core/platform/ProgramFolder.h"

#include <QDir>

namespace trevo::client {

ReportDialog::ReportDialog(Forms& forms, const trevo::LoggedInUser& user, QWidget* parent)
    : QDialog(parent), m_forms(forms), m_user(user)
{
}

ReportDialog::~ReportDialog() = default;

Class1& ReportDialog::data()
{
    return m_data.get(m_forms);
}

trevo::CrystalReport* ReportDialog::control(const QString& name) const
{
    // Searches all descendants by object name, and gives nullptr when none has that name.
    return findChild<trevo::CrystalReport*>(name);
}

trevo::CrystalReport* ReportDialog::addReport(const QString& name, const QString& file, const QString& title)
{
    // Parented to the dialog, so Qt deletes it with the dialog and control can find it by name.
    auto* report = new trevo::CrystalReport(this);
    report->setObjectName(name);
    report->setStoredFileName(file);
    report->setReportTitle(title);
    return report;
}

void ReportDialog::setUpDialog(std::function<void()> help)
{
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    trevo::setApplicationHelpFile(trevo::helpFilePath() + QStringLiteral("::text3.txt"));
    trevo::onHelpKey(this, std::move(help));
    adjustSize();
    setFixedSize(sizeHint());
    // Centred after the size is fixed, so the final size is the one placed.
    trevo::centreOnScreen(this);
}

void ReportDialog::appendUsers(ListView* list, int smallIcon)
{
    for (const trevo::ReportUser& user : trevo::reportUsers(data().connection())) {
        ListItem* row = list->ListItems().Add(QString::number(user.empId), 0, smallIcon);
        // A null row stops the appending, and the users after it are not added.
        if (!row)
            return;
        row->setSubItems(1, user.loginName);
        // The tag keeps the id as a number beside the id text.
        row->setTag(user.empId);
    }
}

namespace reportdialog {

void run(trevo::CrystalReport& control, const QString& connection, const QString& fileName, const QStringList& fields,
         int destination, int firstIndex)
{
    control.setConnection(connection);
    // The template is looked up in the program's folder, not in the working directory.
    control.setTemplateFile(QDir(trevo::programFolder()).filePath(fileName));
    // Example: three fields with firstIndex 1 go to parameters 1, 2 and 3.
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

void showReportsHelp(const trevo::LoggedInUser& user)
{
    ShowHelpTopic(trevo::helpFilePath(), user.isAdministrator() ? QStringLiteral("6-6Reports-Administration.htm")
                                                                : QStringLiteral("5-0Reports.htm"));
}

} // namespace reportdialog

} // namespace trevo::client
