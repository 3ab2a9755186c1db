#pragma once

#include "client/requests/RequestWindow.h"
#include "core/Requests.h"

#include <functional>
#include <memory>
#include <optional>

class QPushButton;

namespace Ui {
class Form3;
}

namespace trevo::client {

// "Request for Correction": the employee finds one of his attendance rows or project-time records of a day, step by
// step, types the corrected times and sends the request.
class Form3 : public RequestWindow
{
    Q_OBJECT
public:
    Form3(Forms& forms, const trevo::LoggedInUser& user, QWidget* parent = nullptr);
    ~Form3() override;

    // The attendance chain: the day's sign-in times, then the chosen row.
    void Attend();
    void AttendTime();
    // The project chain: the day's projects, the project's tasks, the task's start times, then the chosen record.
    void Projects();
    void Tasks();
    void TasksTime();
    void SelectTime();

private slots:
    void on_SSTab1_Click(int previousTab);
    void on_CombTime_activated(int index);
    void on_Combo1_activated(int index);
    void on_Combo2_activated(int index);
    void on_Combo3_activated(int index);
    void on_cmdsend1_clicked();
    void on_CmdSend2_clicked();
    void on_CmdClose_clicked();
    void on_CmdHelp_clicked();

private:
    // What depended on an earlier choice of the tab is emptied when that choice changes.
    void clearAttendanceRow();
    void clearTaskChoice();
    void clearStartTime();
    void tellNotUpdated();
    void tellNoEvent();
    // `startOnly`: the record has no end yet, and none is asked for.
    void sendCorrection(QPushButton* send, const QString& start, const QString& end, QWidget* endBox, bool startOnly,
                        const std::function<trevo::CorrectionOutcome(const QTime&, const QTime&)>& store);

    std::unique_ptr<Ui::Form3> m_ui;
    // The row and the record the chains found; the Sends mark them.
    std::optional<trevo::AttendanceRow> m_attendanceRow;
    std::optional<trevo::TaskRecord> m_taskRecord;
};

} // namespace trevo::client
