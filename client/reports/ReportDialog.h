#pragma once

#include "core/DataAccess.h"
#include "core/LoginCheck.h"

#include <QDialog>
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace trevo {
class CrystalReport;
}

namespace trevo {
class ListView;
} // namespace trevo

namespace trevo::client {

class Class1;
class Forms;

// What the three report dialogs share: the data-access object, the logged-in user, their report controls by name
// and the set-up of a fixed dialog.
class ReportDialog : public QDialog
{
    Q_OBJECT
public:
    ~ReportDialog() override;

    Class1& data();
    // A report control of the dialog by its name (WorkSumrpt, UserwiseSummaryRpt …).
    trevo::CrystalReport* control(const QString& name) const;

protected:
    ReportDialog(Forms& forms, const trevo::LoggedInUser& user, QWidget* parent);

    const trevo::LoggedInUser& user() const { return m_user; }
    // A report control of the dialog: its name, template file and title.
    trevo::CrystalReport* addReport(const QString& name, const QString& file, const QString& title);
    // Once the form is set up: fixed border, no minimise and maximise, centred, F1 runs `help`; the application's
    // help file is set.
    void setUpDialog(std::function<void()> help);
    // Appends a row per account (text the id, then the login name; the id as the row's tag).
    void appendUsers(ListView* list, int smallIcon);

private:
    Forms& m_forms;
    trevo::LoggedInUser m_user;
    trevo::DataObject<Class1> m_data;
};

// The report dialogs' helpers that other report windows use too.
namespace reportdialog {

// A run as the dialogs make it: connection text, template file beside the program, the parameters by index
// (from `firstIndex` on), preparation, destination, action 1.
void run(trevo::CrystalReport& control, const QString& connection, const QString& fileName, const QStringList& fields,
         int destination = 0, int firstIndex = 0);
// A message box with an OK button, no icon and the program's own title.
void tell(const QString& text, QWidget* parent);
// The help topic of the reports for the user's permission word.
void showReportsHelp(const trevo::LoggedInUser& user);

} // namespace reportdialog

} // namespace trevo::client
