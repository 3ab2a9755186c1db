#pragma once

#include "core/widgets/ChildDialog.h"
#include "core/DataAccess.h"
#include "core/RecordEditing.h"

#include <QTime>

#include <optional>

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace trevo {
class MSFlexGrid;
class ccrpDtp;
} // namespace trevo

namespace trevo::client {

class Class1;
class Forms;

// What the two record editors share: the search over a date range (all users or one user id), the grid of the
// listed records, the copy of a clicked record into the edit fields, and the save of that record with its checks.
// A listed record is remembered by its key and the values it was listed with, so that a save rewrites that record
// alone, and only while nobody else has changed it.
class RangeEditor : public ChildDialog
{
    Q_OBJECT
public:
    ~RangeEditor() override;

    // The logged-in user must still be an active administrator (he is told when not), then the window loads.
    bool Load() override;

    // The search the options choose (the Search button, and again after a save).
    void Options();
    // The title row, written, and one empty row.
    void resetGrid();

protected:
    struct Controls
    {
        QRadioButton* allUsers;
        QRadioButton* oneUser;
        QLineEdit* searchId;
        ccrpDtp* start;
        ccrpDtp* end;
        QPushButton* search;
        QPushButton* cancel;
        QPushButton* save;
        MSFlexGrid* grid;
        // The picked record: its user (id, name, department, job title from grid columns 0 to 4), its two times
        // from grid columns `timeColumn` and the next, also kept as listed in the hidden boxes.
        QLineEdit* userIdBox;
        QLineEdit* name;
        QLineEdit* department;
        QLineEdit* jobTitle;
        int timeColumn;
        QLineEdit* timeIn;
        QLineEdit* timeOut;
        QLineEdit* listedTimeIn;
        QLineEdit* listedTimeOut;
    };

    // `userId` is the logged-in user's Emp_Id, for the administrator check.
    RangeEditor(Forms& forms, int userId, QWidget* parent);
    // Connects the shared controls; the window calls it once its form is set up.
    void setControls(const Controls& controls, bool beepOnRefusedKey);

    Class1& data();
    trevo::DateRange range() const;
    // The logged-in administrator, as the saves check him.
    trevo::Actor administrator() const { return {m_userId, trevo::Right::Administration}; }

    // The window's own parts.
    virtual void loadLists() = 0;
    virtual void Loadingfl() = 0;
    virtual void flGridUser() = 0;
    virtual void flGrid(int empId) = 0;
    // A search of the window's further options; false when none of them is chosen.
    virtual bool otherOptions() { return false; }
    virtual void searchFieldsChanged() {}
    virtual void forgetListed() = 0;
    virtual int listedCount() const = 0;
    // Grid row `row` holds listed record `index`: the window's own fields take it (the user and the times are
    // copied already).
    virtual void copyRow(int row, int index) = 0;
    virtual bool endsBeforeStart(const QTime& timeIn, const QTime& timeOut) const = 0;
    // Why the picked record's end cannot be edited (a day not signed out, a record still running); empty when it can.
    virtual QString noEndNote() const = 0;
    virtual void beforeQuestion() {}
    virtual trevo::EditOutcome saveRecord(const QTime& timeIn, const QTime& timeOut) = 0;
    virtual QString notSavedText() const = 0;

    // A listed record into the grid's last row: the user's columns 0 to 4, then `cells` from column 5 on; then
    // the trailing empty row.
    void addRow(int empId, const trevo::EmployeeInfo& employee, const QStringList& cells);
    // After a listing: a failed reading is told, and an empty result when `sayNotFound`.
    void listingDone(bool ok, bool empty, bool sayNotFound);
    // A message with an OK button, no icon and the program's own title; the focus then goes to `focus`.
    void notice(const QString& text, QWidget* focus = nullptr);

    // An option button was clicked: the grid emptied (no search), the search fields by the option.
    void optionClicked();

    void releaseData() override;

private:
    void pickRow();
    void saveClicked();
    std::optional<QTime> readTime(QLineEdit* box);

    Forms& m_forms;
    int m_userId;
    trevo::DataObject<Class1> m_data;
    Controls m_c{};
};

} // namespace trevo::client
