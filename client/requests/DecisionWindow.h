#pragma once

#include "core/RequestDecisions.h"
#include "client/requests/RequestWindow.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class QComboBox;

namespace trevo {
class MSFlexGrid;
} // namespace trevo

namespace trevo::client {

// What the administrator's pending-request windows share: the check of the account when the window opens, the grids
// of open requests (a title row, one row per request, one empty row below), the messages of a decision and the
// question after a saved one, whose answer closes the window or keeps it open.
class DecisionWindow : public RequestWindow
{
    Q_OBJECT
public:
    // An account that is no longer an active administrator is told so and the window does not open; otherwise
    // the window loads its lists.
    bool Load() override;

    // "Show" or "Close", the answer to the question after the last saved decision; empty before.
    const QString& afterSave() const { return m_afterSave; }

protected:
    DecisionWindow(Forms& forms, const trevo::LoggedInUser& user, QWidget* parent);

    // The window's opening: its lists and choices.
    virtual void loadLists() = 0;

    // A grid column: its title, and its width in characters of the grid's font (the title padded with blanks).
    struct Column
    {
        QString title;
        int width;
    };
    // The columns and their widths, once; then the titles and one empty row.
    static void setUpGrid(MSFlexGrid* grid, const QList<Column>& columns);
    // Rows 2: the titles written again and one empty row.
    static void resetGrid(MSFlexGrid* grid, const QList<Column>& columns);
    // The cells into the last row, then one empty row below it.
    static void addRow(MSFlexGrid* grid, const QStringList& cells);
    // The listed request of the row under the mouse (grid row n holds request n - 1); nothing for the title row and
    // the empty last row.
    static std::optional<int> pickedRequest(const MSFlexGrid* grid, int listedCount);

    // A decision list: filled, nothing chosen.
    static void fillDecisions(QComboBox* list, const QStringList& decisions);

    // The logged-in administrator, as the decisions check him.
    trevo::Actor administrator() const { return {user().empId, trevo::Right::Administration}; }
    // The end of a decision that the database was asked for: a saved one asks whether to go on and refreshes the
    // main window's pending commands; any other outcome is told, and a refused administrator loses the window.
    // False for an outcome the window tells itself, and when the window has closed.
    bool decided(trevo::DecisionOutcome outcome);
    void tellNotSaved();
    // A message with an OK button and no icon; `programTitle` for a box with no title of its own.
    void notice(const QString& text, bool programTitle = false);

    // Esc presses the window's cancel button where it has one, and closes nothing else.
    void reject() override;

private:
    QString m_afterSave;
};

} // namespace trevo::client
