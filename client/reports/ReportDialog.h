#pragma once

#include "LoginCheck.h"

#include <QString>
#include <QStringList>

#include <QSqlDatabase>

#include <functional>

class QWidget;

namespace trevo {
class CrystalReport;
}

namespace trevo {
class ListView;
} // namespace trevo

namespace trevo::client {

// What the three report dialogs share: the run of a report control with its parameter texts, their plain
// messages, the help topic by role, the load settings of a fixed dialog.
namespace reportdialog {

// A run as the dialogs make it: connection text, template file beside the program, the parameters by index
// (from `firstIndex` on), preparation, destination, action 1.
void run(trevo::CrystalReport& control, const QString& connection, const QString& fileName, const QStringList& fields,
         int destination = 0, int firstIndex = 0);
// A message box with an OK button, no icon and the program's own title.
void tell(const QString& text, QWidget* parent);
// Appends a row per user of "select Emp_Id,login_name from Employees order by Emp_Id" (text the id, then the
// login name; the id as the row's tag); a failing read adds nothing.
void appendUsers(ListView* list, QSqlDatabase cn, int smallIcon);
// The help topic of the reports for the user's permission word.
void showReportsHelp(const trevo::LoggedInUser& user);
// Fixed border, no minimise and maximise, centred, F1 runs `help`; the application's help file is set.
void setUpDialog(QWidget* dialog, std::function<void()> help);

} // namespace reportdialog

} // namespace trevo::client
