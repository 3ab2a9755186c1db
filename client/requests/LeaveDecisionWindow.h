#pragma once

#include "client/requests/DecisionWindow.h"

#include "core/LeaveRecords.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace trevo {
class ccrpDtp;
} // namespace trevo

namespace trevo::client {

// The twin windows of the leave and short-leave applications: the open applications in a grid, the one chosen by a
// double-click in the detail panel, where its dates (or its day and duration) can be changed before a decision is
// saved.
class LeaveDecisionWindow : public DecisionWindow
{
    Q_OBJECT
public:
    ~LeaveDecisionWindow() override;

    // The applications the grid lists, grid row n holding entry n - 1.
    const QList<trevo::LeaveRecord>& listed() const { return m_listed; }

    // The titles into row 0 of the grid.
    void Loadingfl();
    // The open applications, one grid row each; the grid is reset first.
    void flGrid();
    // Applies the decision of the detail panel and tells its result; false when a check refused it (nothing was
    // written and the panel stays as it is).
    bool AppSave();

protected:
    // The controls both windows have; `end` is the leave's end date, `duration` the short leave's.
    struct Controls
    {
        MSFlexGrid* grid;
        QLineEdit* userId;
        QLineEdit* name;
        QLineEdit* jobTitle;
        QLineEdit* reason;
        QPlainTextEdit* comments;
        ccrpDtp* start;
        ccrpDtp* end;
        QComboBox* duration;
        QComboBox* decision;
        QPushButton* save;
        QPushButton* close;
        QPushButton* help;
    };

    LeaveDecisionWindow(Forms& forms, const trevo::LoggedInUser& user, trevo::RequestKind kind, QList<Column> columns,
                        QWidget* parent);
    // Connects the controls; the window calls it once its form is set up.
    void setControls(const Controls& controls);

    void loadLists() override;

private:
    bool shortLeave() const { return m_kind == trevo::RequestKind::ShortLeave; }
    void MSFlexGrid1_DblClick();
    void CmdSave_Click();

    trevo::RequestKind m_kind;
    QList<Column> m_columns;
    Controls m_c{};
    QList<trevo::LeaveRecord> m_listed;
    std::optional<trevo::LeaveRecord> m_chosen;
};

} // namespace trevo::client
