#pragma once

#include "client/reports/ReportDialog.h"

#include <memory>

namespace Ui {
class FrmProjectRpt;
}
class QButtonGroup;
class QListWidget;

namespace trevo::client {

class Class1;
class Forms;

// The project report dialog: a period, a project and one of seven kinds of project report, shown in the report
// preview. An administrator reports on every project and user, anyone else on his own projects and himself.
class FrmProjectRpt : public ReportDialog
{
    Q_OBJECT
public:
    FrmProjectRpt(Forms& forms, const trevo::LoggedInUser& user, QWidget* parent = nullptr);
    ~FrmProjectRpt() override;

    bool isAdministrator() const { return m_administrator; }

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
    void fillList(QListWidget* list, const QStringList& names);

    std::unique_ptr<Ui::FrmProjectRpt> m_ui;
    QButtonGroup* m_options;
    bool m_administrator = false;
};

} // namespace trevo::client
