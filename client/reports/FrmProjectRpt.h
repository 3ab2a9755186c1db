#pragma once

#include "DataAccess.h"
#include "LoginCheck.h"

#include <QDialog>

#include <memory>

namespace Ui {
class FrmProjectRpt;
}
namespace trevo {
class CrystalReport;
}
class QButtonGroup;
class QListWidget;

namespace trevo::client {

class Class1;
class Forms;

// The project report dialog: a period, a project and one of seven kinds of project report, shown in the report
// preview. An administrator reports on every project and user, anyone else on his own projects and himself.
class FrmProjectRpt : public QDialog
{
    Q_OBJECT
public:
    FrmProjectRpt(Forms& forms, const trevo::LoggedInUser& user, QWidget* parent = nullptr);
    ~FrmProjectRpt() override;

    Class1& data();
    bool isAdministrator() const { return m_administrator; }
    // The kind's report control, by its name (UserwiseSummaryRpt …).
    trevo::CrystalReport* control(const QString& name) const;

    void LoadProjectName();
    void LoadUserProject();
    void LoadProjectTask();
    void LoadLoginName();

private slots:
    void on_LtProject_currentRowChanged(int row);
    void on_CmdView_clicked();
    void on_CmdCancel_clicked();
    void on_CmdHelp_clicked();

private:
    void Form_Load();
    void chooseKind(int kind);
    int chosenKind() const;
    void fillList(QListWidget* list, const QString& sql, const QVariantList& values);

    std::unique_ptr<Ui::FrmProjectRpt> m_ui;
    Forms& m_forms;
    trevo::LoggedInUser m_user;
    trevo::DataObject<Class1> m_data;
    QButtonGroup* m_options;
    bool m_administrator = false;
};

} // namespace trevo::client
