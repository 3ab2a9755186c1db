#pragma once

#include "DataAccess.h"
#include "LoginCheck.h"

#include <QDialog>

#include <memory>

namespace Ui {
class FrmAttendanceRpt;
}
namespace trevo {
class CrystalReport;
}

namespace trevo::client {

class Class1;
class Forms;

// The attendance and work report dialog: a period, summarized or detailed, for all users (administrators) or one
// user. An employee reports on himself only.
class FrmAttendanceRpt : public QDialog
{
    Q_OBJECT
public:
    FrmAttendanceRpt(Forms& forms, const trevo::LoggedInUser& user, QWidget* parent = nullptr);
    ~FrmAttendanceRpt() override;

    Class1& data();
    bool isAdministrator() const { return m_administrator; }
    trevo::CrystalReport* control(const QString& name) const;

    void LoadLoginName();

private slots:
    void on_CmdView_clicked();
    void on_CmdCancel_clicked();
    void on_CmdHelp_clicked();

private:
    void Form_Load();

    std::unique_ptr<Ui::FrmAttendanceRpt> m_ui;
    Forms& m_forms;
    trevo::LoggedInUser m_user;
    trevo::DataObject<Class1> m_data;
    bool m_administrator = false;
};

} // namespace trevo::client
