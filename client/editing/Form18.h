#pragma once

#include "client/editing/RangeEditor.h"

#include <memory>

namespace Ui {
class Form18;
}

namespace trevo::client {

// "Edit User Project Sheet": an administrator lists the project-time records of a date range, of all users, one
// user or one project, picks one and corrects its clock-in and clock-out times.
class Form18 : public RangeEditor
{
    Q_OBJECT
public:
    Form18(Forms& forms, int userId, QWidget* parent = nullptr);
    ~Form18() override;

protected:
    void loadLists() override; // UserProjects
    void Loadingfl() override;
    void flGridUser() override;
    void flGrid(int empId) override;
    bool otherOptions() override;
    void searchFieldsChanged() override;
    void forgetListed() override { m_listed.clear(); }
    int listedCount() const override { return static_cast<int>(m_listed.size()); }
    void copyRow(int row, int index) override;
    bool endsBeforeStart(const QTime& timeIn, const QTime& timeOut) const override;
    trevo::EditOutcome saveRecord(const QTime& timeIn, const QTime& timeOut) override;
    QString noEndNote() const override;
    QString notSavedText() const override;

private:
    void flGridProject();
    void fill(const trevo::Listing<trevo::ProjectTimeRecord>& listing, bool sayNotFound);

    std::unique_ptr<Ui::Form18> m_ui;
    QList<trevo::ProjectTimeRecord> m_listed; // grid row n holds m_listed[n - 1]
    trevo::ProjectTimeRecord m_picked;        // the record the edit fields hold
};

} // namespace trevo::client
