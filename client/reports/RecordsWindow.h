#pragma once

#include "core/widgets/ChildDialog.h"
#include "core/DataAccess.h"
#include "core/LeaveRecords.h"
#include "core/LoginCheck.h"

#include <QList>
#include <QString>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace trevo {
class MSFlexGrid;
class ccrpDtp;
} // namespace trevo

namespace trevo::client {

class Class1;
class Forms;

// What the leave-records and short-leave-records windows share: the search of a period for all users or one user
// id, the grid of the requests found, the details of a double-clicked request and one user's total of what was
// approved. Administrators only: the window checks the logged-in account when it opens. It only reads.
class RecordsWindow : public ChildDialog
{
    Q_OBJECT
public:
    ~RecordsWindow() override;

    // An account that is no longer an active administrator is told so, and the window does not open; otherwise
    // the window loads (the period ending at the server's day, the first search).
    bool Load() override;

    Class1& data();
    // The requests the grid lists, grid row n holding entry n - 1.
    const QList<trevo::LeaveRecord>& listed() const { return m_listed; }

    // Writes the titles into row 0 of the grid.
    void FlexColumTitle();
    // Fills the user-id list with every user id.
    void LoadUsersID();

protected:
    // The controls both windows have, under the same names.
    struct Controls
    {
        QRadioButton* OptAllUsers;
        QRadioButton* OptSingleUser;
        QComboBox* CmbUserId;
        ccrpDtp* DtpStartDate;
        ccrpDtp* DtpEndDate;
        QPushButton* CmdSearch;
        QPushButton* cmdClose;
        MSFlexGrid* MSFlexGrid1;
        QLineEdit* txtUserId1;
        QLineEdit* txtName;
        QLineEdit* txtDepartment;
        QLineEdit* txtJobtitle;
        QLineEdit* TxtReason;
        QPlainTextEdit* txtComments;
        QLineEdit* txtStatus;
        QLineEdit* txtMarkedby;
        ccrpDtp* DTPicker1;
        QLabel* lbltotal;
        QLineEdit* txtTotal;
    };
    template <class Form> static Controls controlsOf(Form& ui)
    {
        return {ui.OptAllUsers,   ui.OptSingleUser, ui.CmbUserId,   ui.DtpStartDate, ui.DtpEndDate,
                ui.CmdSearch,     ui.cmdClose,      ui.MSFlexGrid1, ui.txtUserId1,   ui.txtName,
                ui.txtDepartment, ui.txtJobtitle,   ui.TxtReason,   ui.txtComments,  ui.txtStatus,
                ui.txtMarkedby,   ui.DTPicker1,     ui.lbltotal,    ui.txtTotal};
    }

    // A grid column: its title and its width in characters of the grid's font.
    struct Column
    {
        QString title;
        int width;
    };

    // `what` names the requests in the window's messages ("leave applications").
    RecordsWindow(Forms& forms, const trevo::LoggedInUser& user, trevo::RequestKind kind, QList<Column> columns,
                  QString what, QWidget* parent);
    // Connects the shared controls; the window calls it once its form is set up.
    void setControls(const Controls& controls);
    const Controls& controls() const { return m_c; }

    // The searches: every user's requests of the period, or those of the typed user id with the user's total.
    void listAllUsers();
    void listOneUser();

    // The window's own parts: column 6 of a request's row, its own details, and the total once a user's requests
    // are listed (the total box is emptied before every search).
    virtual QString column6(const trevo::LeaveRecord& record) const = 0;
    virtual void showOwnDetails(const trevo::LeaveRecord& record) = 0;
    virtual void clearOwnDetails() = 0;
    virtual void showTotal(qint64 total) = 0;

    void keyPressEvent(QKeyEvent* event) override;
    // Unloading lets the data-access object and the listed requests go.
    void releaseData() override;

private:
    bool allowed();
    void Form_Load();
    // Search: the grid emptied, then the search the options choose.
    void CmdSearch_Click();
    void OptAllUsers_Click();
    void OptSingleUser_Click();
    void MSFlexGrid1_DblClick();
    // Rows 2: the titles and one empty row.
    void resetGrid();
    void clearDetails();
    void addRow(const trevo::LeaveRecord& record);
    void tellUnreadable();

    Forms& m_forms;
    trevo::LoggedInUser m_user;
    trevo::RequestKind m_kind;
    QList<Column> m_columns;
    QString m_what;
    trevo::DataObject<Class1> m_data;
    Controls m_c{};
    QList<trevo::LeaveRecord> m_listed;
};

} // namespace trevo::client
