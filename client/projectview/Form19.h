#pragma once

#include "core/DataAccess.h"

#include <QDate>
#include <QWidget>

#include <memory>

namespace Ui {
class Form19;
}
namespace trevo {
struct ProjectSheet;
}

namespace trevo {
class ListView;
class MonthView;
} // namespace trevo

namespace trevo::client {

class Class1;
class Forms;

// The project window: one project's records of a month on two nested tab strips. "My View" and "Summary" show the
// signed-in user's own records and totals, "Team View" everybody's records (ListView2, laid over the page) with
// an inner strip, opened by the label Expand, of totals by date, user and task and of the members; "Task View"
// the project's tasks. The calendars move together and choose the month; a list is refilled when its page is
// chosen or the month changes while it is in view. The window only reads.
class Form19 : public QWidget
{
    Q_OBJECT
public:
    // `project` is the project chosen in the dashboard's list, `empId` the signed-in user. The window loads with
    // the calendars on the server date, its own records of that month and the project's members.
    Form19(Forms& forms, const QString& project, int empId, QWidget* parent = nullptr);
    ~Form19() override;

    Class1& data();
    QSize sizeHint() const override;

private slots:
    void on_cmdClose_clicked();
    void on_cmdHelp_clicked();

private:
    void Form_Load();
    void showPageControls();
    void setUpLists();
    void SSTab1_Click();
    void SSTab2_Click();
    void Expand_Click();
    void MonthView_Click(MonthView* clicked);

    // The list a page of either strip shows (nullptr for none).
    ListView* pageList(const QWidget* page) const;
    // Makes `list` the one list in view.
    void showOnly(ListView* list);
    void placeTeamList(bool expanded);
    void refill(ListView* list);
    void showSheet(ListView* list, const trevo::ProjectSheet& sheet, int icon = 0, int smallIcon = 0);
    // A user's step begins: a list that cannot be read during it is told once.
    void beginStep();

    std::unique_ptr<Ui::Form19> m_ui;
    // What the window is wider than its design width, so that the own records' columns show whole.
    int m_extraWidth = 0;
    Forms& m_forms;
    trevo::DataObject<Class1> m_data;
    QString m_project;
    int m_empId;
    bool m_told = false;
};

} // namespace trevo::client
