#pragma once

#include "client/editing/RangeEditor.h"

#include <memory>

namespace Ui {
class Form17;
}

namespace trevo::client {

// "Edit User Attendance": an administrator lists the attendance days of a date range, of all users or of one,
// picks one and corrects its times, short leave, leave and leave status.
class Form17 : public RangeEditor
{
    Q_OBJECT
public:
    Form17(Forms& forms, int userId, QWidget* parent = nullptr);
    ~Form17() override;

protected:
    void loadLists() override;
    void Loadingfl() override;
    void flGridUser() override;
    void flGrid(int empId) override;
    void forgetListed() override { m_listed.clear(); }
    int listedCount() const override { return static_cast<int>(m_listed.size()); }
    void copyRow(int row, int index) override;
    bool endsBeforeStart(const QTime& timeIn, const QTime& timeOut) const override;
    void beforeQuestion() override;
    trevo::EditOutcome saveRecord(const QTime& timeIn, const QTime& timeOut) override;
    QString noEndNote() const override;
    QString notSavedText() const override;

private:
    void fill(const trevo::Listing<trevo::AttendanceRecord>& listing, bool sayNotFound);

    std::unique_ptr<Ui::Form17> m_ui;
    QList<trevo::AttendanceRecord> m_listed; // grid row n holds m_listed[n - 1]
    trevo::AttendanceRecord m_picked;        // the record the edit fields hold
};

} // namespace trevo::client
