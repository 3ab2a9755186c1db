// The list, grid, date and tab controls and the splitter bar that the windows of the client programs are built of.
#include "core/widgets/ColumnSort.h"
#include "core/widgets/CommonRoutines.h"
#include "core/widgets/ListView.h"
#include "core/widgets/MSFlexGrid.h"
#include "core/widgets/MonthView.h"
#include "core/widgets/SSTab.h"
#include "core/widgets/Splitter.h"
#include "core/widgets/Twips.h"
#include "core/widgets/ccrpDtp.h"

#include <QCalendarWidget>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabBar>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>
#include <QtTest>

using namespace trevo;

namespace {

// A double click as the window system delivers it: press, release, double-click, release.
void doubleClick(QWidget* widget, QPoint position)
{
    // The double click goes to the top-level QWindow at the widget's point mapped into window
    // coordinates, so it arrives as a window-system sequence rather than as a single widget event;
    // that window must be exposed first, or there is no window handle to receive the events.
    QWidget* window = widget->window();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QTest::mouseDClick(window->windowHandle(), Qt::LeftButton, {}, widget->mapTo(window, position));
}

// A shown list with the columns "Name" and "Value", filled as the windows fill theirs: the row, then its cells.
struct SampleList
{
    // The list under test, shown so that header and viewport clicks reach it.
    ListView list;

    SampleList()
    {
        // The widths are in twips: rowsColumnsAndSelection shows 1440 twips as 96 pixels, 15 twips
        // a pixel, so each column starts at 100 pixels.
        list.ColumnHeaders().Add(QStringLiteral("Name"), 1500);
        list.ColumnHeaders().Add(QStringLiteral("Value"), 1500);
        // With header sorting on, a header click sorts the rows, as headerClicksSortAndMark
        // traces.
        list.setHeaderSort(true);
        list.resize(400, 300);
        list.show();
    }

    // The name is the row's own text (column 0); setSubItems(1, …) fills the Value column. The row
    // is placed by the sort only once its cell is set, which refillKeepsSortOrder relies on.
    ListItem* add(const QString& name, const QString& value)
    {
        ListItem* item = list.ListItems().Add(name);
        item->setSubItems(1, value);
        return item;
    }

    // Rows are numbered from 1 to Count(); SubItems(0) reads a row's own text. ListItems() is
    // reached through const_cast because this method is const.
    QStringList column(int index) const
    {
        QStringList texts;
        for (int n = 1; n <= const_cast<ListView&>(list).ListItems().Count(); ++n)
            texts.append(const_cast<ListView&>(list).ListItems().Item(n)->SubItems(index));
        return texts;
    }

    // Icon() per header, as the tests read it: 0 for no mark, 1 after an ascending sort, 2 after a
    // descending one.
    QList<int> headerIcons()
    {
        QList<int> icons;
        for (int n = 1; n <= list.ColumnHeaders().Count(); ++n)
            icons.append(list.ColumnHeaders().Item(n).Icon());
        return icons;
    }

    // `column` is the 0-based header section; the click lands 5 pixels inside the section's left
    // edge, halfway down the header, on the header's viewport, where QHeaderView takes mouse
    // input.
    void clickHeader(int column)
    {
        QHeaderView* header = list.reportView()->header();
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(column) + 5, header->height() / 2));
    }
};

} // namespace

class ListControlsTest : public QObject
{
    Q_OBJECT

private slots:
    // The header click rule: first click ascending, the same header again reverses, another header ascending;
    // the marks follow. Until the first click the rows stand as added.
    void headerClicksSortAndMark()
    {
        SampleList sample;
        QSignalSpy clicks(&sample.list, &ListView::ColumnClick);
        sample.add(QStringLiteral("b"), QStringLiteral("9:30"));
        sample.add(QStringLiteral("C"), QStringLiteral("10:05"));
        sample.add(QStringLiteral("a"), QStringLiteral("8:15"));
        QCOMPARE(sample.column(0), QStringList({"b", "C", "a"}));
        QVERIFY(!sample.list.Sorted());

        // The first click on Value sorts it ascending by time: 8:15, 9:30, 10:05, where text order
        // would put "10:05" first. ColumnClick carries the clicked column's index, 1 here.
        sample.clickHeader(1);
        QCOMPARE(sample.column(1), QStringList({"8:15", "9:30", "10:05"}));
        QCOMPARE(sample.headerIcons(), QList<int>({0, 1}));
        QCOMPARE(clicks.size(), 1);
        QCOMPARE(clicks.at(0).at(0).toInt(), 1);

        // The same header again reverses the order, and SortOrder reports lvwDescending.
        sample.clickHeader(1);
        QCOMPARE(sample.column(1), QStringList({"10:05", "9:30", "8:15"}));
        QCOMPARE(sample.headerIcons(), QList<int>({0, 2}));
        QCOMPARE(sample.list.SortOrder(), int(ListView::lvwDescending));

        // A third click turns it back to ascending, so clicks on one header keep toggling.
        sample.clickHeader(1);
        QCOMPARE(sample.column(1), QStringList({"8:15", "9:30", "10:05"}));
        QCOMPARE(sample.headerIcons(), QList<int>({0, 1}));

        // Plain code-point order would put "C" before "a"; the case-blind order gives a, b, C, and
        // the mark moves to the Name header.
        sample.clickHeader(0); // another header: ascending by it, text without regard to case
        QCOMPARE(sample.column(0), QStringList({"a", "b", "C"}));
        QCOMPARE(sample.headerIcons(), QList<int>({1, 0}));
        QCOMPARE(sample.list.SortKey(), 0);

        sample.clickHeader(0);
        QCOMPARE(sample.column(0), QStringList({"C", "b", "a"}));
        QCOMPARE(sample.headerIcons(), QList<int>({2, 0}));
    }

    // A list that does not sort on header clicks still reports them.
    void headerClickWithoutSort()
    {
        // With header sorting off, the click still raises ColumnClick, but the rows keep their
        // added order and neither header gets a mark.
        SampleList sample;
        sample.list.setHeaderSort(false);
        QSignalSpy clicks(&sample.list, &ListView::ColumnClick);
        sample.add(QStringLiteral("b"), QString());
        sample.add(QStringLiteral("a"), QString());
        sample.clickHeader(0);
        QCOMPARE(clicks.size(), 1);
        QVERIFY(!sample.list.Sorted());
        QCOMPARE(sample.column(0), QStringList({"b", "a"}));
        QCOMPARE(sample.headerIcons(), QList<int>({0, 0}));
    }

    void sortsByValue_data()
    {
        QTest::addColumn<QStringList>("added");
        QTest::addColumn<QStringList>("ascending");
        QTest::newRow("times") << QStringList{"9:30", "10:05", "8:00", "9:05"}
                               << QStringList{"8:00", "9:05", "9:30", "10:05"};
        QTest::newRow("times with seconds")
            << QStringList{"10:05:00", "9:30:59", "9:30:01"} << QStringList{"9:30:01", "9:30:59", "10:05:00"};
        // 12:10 AM is just after midnight and sorts first; 12:00 PM is noon and follows 11:59 AM.
        QTest::newRow("AM and PM") << QStringList{"1:05:00 PM", "11:59:00 AM", "12:10:00 AM", "12:00:00 PM", "9:30 PM"}
                                   << QStringList{"12:10:00 AM", "11:59:00 AM", "12:00:00 PM", "1:05:00 PM", "9:30 PM"};
        // Durations past 12 hours order by value ("12:30" last), and the blank cell comes before
        // every value.
        QTest::newRow("durations, blank first")
            << QStringList{"12:30", "2:05", " ", "0:45", "3:00"} << QStringList{" ", "0:45", "2:05", "3:00", "12:30"};
        // Dates read month first, so 2/3/2004 (3 February 2004) is the latest.
        QTest::newRow("dates") << QStringList{"11/26/2003", "2/3/2004", "12/1/2003", "1/15/2003"}
                               << QStringList{"1/15/2003", "11/26/2003", "12/1/2003", "2/3/2004"};
        QTest::newRow("dates with times")
            << QStringList{"11/26/2003 10:05:00 AM", "11/26/2003 9:30:00 AM", "11/25/2003 11:00:00 PM"}
            << QStringList{"11/25/2003 11:00:00 PM", "11/26/2003 9:30:00 AM", "11/26/2003 10:05:00 AM"};
        // Long dates order by date, not by weekday name or month name.
        QTest::newRow("long dates") << QStringList{"Monday, December 1, 2003", "Tuesday, November 4, 2003",
                                                   "Wednesday, November 26, 2003"}
                                    << QStringList{"Tuesday, November 4, 2003", "Wednesday, November 26, 2003",
                                                   "Monday, December 1, 2003"};
        QTest::newRow("numbers") << QStringList{"10", "9", "100", "2.5", "-1"}
                                 << QStringList{"-1", "2.5", "9", "10", "100"};
        QTest::newRow("text without case") << QStringList{"bravo", "Alpha", "charlie", "alpha2", "BRAVO X"}
                                           << QStringList{"Alpha", "alpha2", "bravo", "BRAVO X", "charlie"};
        // Two kinds of blank ("" and " ") come first, then values (9:30), then text in case-blind
        // order.
        QTest::newRow("blanks first, then values, then text")
            << QStringList{"Working", "9:30", "", "x", " "} << QStringList{"", " ", "9:30", "Working", "x"};
    }

    // Times, dates and numbers order by their value (10:05 after 9:30), text without regard to case; blank cells
    // come first; descending is the reverse.
    void sortsByValue()
    {
        // ColumnSort(1) called twice on the same column sorts ascending and then descending, the
        // same toggling as the header clicks.
        QFETCH(QStringList, added);
        QFETCH(QStringList, ascending);
        SampleList sample;
        for (const QString& text : added)
            sample.add(QStringLiteral("row"), text);
        sample.list.ColumnSort(1);
        QCOMPARE(sample.column(1), ascending);
        sample.list.ColumnSort(1);
        QStringList descending = ascending;
        std::reverse(descending.begin(), descending.end());
        // Blank cells tie; they keep their order among themselves.
        if (ascending.startsWith(QString()) && ascending.value(1) == QStringLiteral(" "))
            std::swap(descending[descending.size() - 1], descending[descending.size() - 2]);
        QCOMPARE(sample.column(1), descending);
    }

    // A refill of a sorted list (rows added, then their cells set) puts the new rows in order, keeps the marks,
    // and the bold of a row stays with that row.
    void refillKeepsSortOrder()
    {
        // Two clicks on Value leave the list descending before the refill; Clear then removes the
        // rows but keeps both headers and the sort state.
        SampleList sample;
        sample.add(QStringLiteral("old"), QStringLiteral("1"));
        sample.clickHeader(1);
        sample.clickHeader(1); // descending
        sample.list.ListItems().Clear();
        QCOMPARE(sample.list.ListItems().Count(), 0);
        QCOMPARE(sample.list.ColumnHeaders().Count(), 2);

        // Each add writes the row first and its cell second, as the windows do; the sort places
        // the row once its cell is set.
        sample.add(QStringLiteral("nine thirty"), QStringLiteral("9:30"));
        ListItem* running = sample.add(QStringLiteral("ten"), QStringLiteral("10:05"));
        running->setBold(true);
        running->ListSubItems(1).setBold(true);
        running->ListSubItems(1).setForeColor(QColor(64, 0, 0));
        sample.add(QStringLiteral("blank"), QStringLiteral(" "));
        sample.add(QStringLiteral("eight"), QStringLiteral("8:00"));

        // In descending order the blank cell, which sorts first ascending, comes last.
        QCOMPARE(sample.column(1), QStringList({"10:05", "9:30", "8:00", " "}));
        QCOMPARE(sample.headerIcons(), QList<int>({0, 2}));
        // Index() is the row's 1-based position after sorting, so it changes as the row moves.
        QCOMPARE(running->Index(), 1);

        sample.clickHeader(1); // ascending again: the bold row moves with its cells
        QCOMPARE(sample.column(1), QStringList({" ", "8:00", "9:30", "10:05"}));
        QCOMPARE(running->Index(), 4);
        for (int n = 1; n <= 4; ++n) {
            ListItem* item = sample.list.ListItems().Item(n);
            QCOMPARE(item->Bold(), item == running);
            QCOMPARE(item->ListSubItems(1).Bold(), item == running);
        }
        QCOMPARE(running->ListSubItems(1).ForeColor(), QColor(64, 0, 0));
        // Row 3 of the view's model is the fourth row, the running one after the ascending sort;
        // its bold and colour must reach the model the view paints from, not stay on the ListItem
        // alone. Row 2, 9:30, must not be bold.
        const QModelIndex cell = sample.list.reportView()->model()->index(3, 1);
        QVERIFY(cell.data(Qt::FontRole).value<QFont>().bold());
        QCOMPARE(cell.data(Qt::ForegroundRole).value<QBrush>().color(), QColor(64, 0, 0));
        QVERIFY(!sample.list.reportView()->model()->index(2, 1).data(Qt::FontRole).value<QFont>().bold());

        // A cell rewritten in the sort column moves its row to its place.
        sample.list.ListItems().Item(1)->setSubItems(1, QStringLiteral("11:00"));
        QCOMPARE(sample.column(1), QStringList({"8:00", "9:30", "10:05", "11:00"}));
    }

    // Columns in twips, rows counted from 1, cells never set read empty, the selection, icons that the image
    // lists do not hold, stripes, and the views of the reception desk.
    void rowsColumnsAndSelection()
    {
        ListView list;
        const ColumnHeader date = list.ColumnHeaders().Add(QStringLiteral("Date"), 1440);
        // Hours is added without a width and takes the default.
        list.ColumnHeaders().Add(QStringLiteral("Hours"));
        // 1440 twips at 15 twips a pixel is 96 pixels, while Width() still reports the twips it
        // was given.
        QCOMPARE(list.reportView()->header()->sectionSize(0), 96);
        QCOMPARE(date.Width(), 1440);
        QCOMPARE(list.ColumnHeaders().Item(2).Text(), QStringLiteral("Hours"));
        // Header n maps to sub-item n − 1, so the second header shows SubItems(1).
        QCOMPARE(list.ColumnHeaders().Item(2).SubItemIndex(), 1);

        QVERIFY(!list.SelectedItem());
        ListItem* first = list.ListItems().Add(QStringLiteral("one"));
        ListItem* second = list.ListItems().Add(QStringLiteral("two"));
        QCOMPARE(first->SubItems(1), QString());
        // A cell never set reads as empty, even at an index past the two columns.
        QCOMPARE(first->SubItems(5), QString());
        QCOMPARE(list.ListItems().Item(2), second);
        // Valid item indices run from 1 to Count(); 0 and Count() + 1 give null.
        QVERIFY(!list.ListItems().Item(3));
        QVERIFY(!list.ListItems().Item(0));
        QVERIFY(!list.SelectedItem());
        // Selecting the item makes it the list's SelectedItem; deselecting leaves no selection.
        second->setSelected(true);
        QCOMPARE(list.SelectedItem(), second);
        QVERIFY(second->Selected());
        second->setSelected(false);
        QVERIFY(!list.SelectedItem());
        first->setTag(42);
        QCOMPARE(first->Tag().toInt(), 42);

        // An icon index that the image lists cannot supply makes Add return null and add no row:
        // the small list holds one image, so index 1 works and 2 does not, and the third Add fails
        // on its other index, 1. Count stays 3 (one, two, icon).
        ImageList small;
        small.Add(QIcon(QPixmap(16, 16)));
        list.setSmallIcons(small);
        QVERIFY(list.ListItems().Add(QStringLiteral("icon"), 0, 1));
        QVERIFY(!list.ListItems().Add(QStringLiteral("beyond"), 0, 2));
        QVERIFY(!list.ListItems().Add(QStringLiteral("no large list"), 1, 0));
        QCOMPARE(list.ListItems().Count(), 3);
        // Removing row 1 shifts the rest up, so the former second row is now Item(1).
        list.ListItems().Remove(1);
        QCOMPARE(list.ListItems().Item(1), second);

        // The second colour becomes the stripe: the report view alternates row colours with it as
        // the AlternateBase colour.
        FormatListView(&list, QColor(255, 255, 255), QColor(247, 247, 247));
        QVERIFY(list.reportView()->alternatingRowColors());
        QCOMPARE(list.reportView()->palette().color(QPalette::AlternateBase), QColor(247, 247, 247));

        // Icon, small icon and list views all show the icon view and hide the report view. After
        // the loop the view is lvwList, which uses ListMode; lvwIcon switches to IconMode.
        for (int view : {ListView::lvwIcon, ListView::lvwSmallIcon, ListView::lvwList}) {
            list.setView(view);
            QCOMPARE(list.View(), view);
            QVERIFY(list.iconView()->isVisibleTo(&list));
            QVERIFY(!list.reportView()->isVisibleTo(&list));
        }
        QCOMPARE(list.iconView()->viewMode(), QListView::ListMode);
        list.setView(ListView::lvwIcon);
        QCOMPARE(list.iconView()->viewMode(), QListView::IconMode);
        // The selection is the list's, not the view's: set in the icon view, it is still there in
        // the report view.
        second->setSelected(true); // one selection for every view
        list.setView(ListView::lvwReport);
        QVERIFY(list.reportView()->isVisibleTo(&list));
        QCOMPARE(list.SelectedItem(), second);
    }

    // Every column shows its whole caption and cells: it widens for a longer (or bold) text, keeps a given width
    // as its least, goes back to that least when the list is cleared; a column given no width at all stays hidden.
    void columnsShowWholeTexts_data()
    {
        // Twips; -1 for none, 0 for a column that must stay hidden.
        QTest::addColumn<double>("given"); // twips; -1 for none
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("cell");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("hidden");
        const QString longText = QStringLiteral("Documentation of the quarterly release (Demo Administrator)");
        QTest::newRow("given width, short texts") << 3000.0 << "Hours" << "1:04" << false << false;
        QTest::newRow("given width, a longer cell") << 600.0 << "Owner" << longText << false << false;
        QTest::newRow("given width, a bold total") << 600.0 << "Day Hours" << "92:37  (Total)" << true << false;
        // 300 twips is only 20 pixels, less than the caption needs, so the column must widen to
        // the caption.
        QTest::newRow("given width, a longer caption") << 300.0 << "Marked for Completetion by" << "" << false << false;
        QTest::newRow("no width: the caption and the cells") << -1.0 << "Name" << longText << false << false;
        QTest::newRow("no width, empty cells") << -1.0 << "In Progress Tasks" << "" << false << false;
        QTest::newRow("hidden") << 0.0 << "Key" << longText << false << true;
    }
    void columnsShowWholeTexts()
    {
        QFETCH(double, given);
        QFETCH(QString, caption);
        QFETCH(QString, cell);
        QFETCH(bool, bold);
        QFETCH(bool, hidden);
        ListView list;
        list.resize(300, 200);
        list.ColumnHeaders().Add(QStringLiteral("First"));
        const ColumnHeader column = list.ColumnHeaders().Add(caption, given);
        QHeaderView* header = list.reportView()->header();
        // The given width converted to pixels is the column's least; with no width given the least
        // is 0.
        const int least = given < 0 ? 0 : twipsToPixels(given);
        // A visible column fits when it is at least its least width, at least the header's size
        // hint for the caption, and at least the size hint of every cell in the first `rows` rows;
        // a hidden column must have width 0 whatever it holds.
        const auto fits = [&](int rows) {
            const int width = header->sectionSize(1);
            if (hidden)
                return width == 0;
            bool whole = width >= least && width >= header->sectionSizeHint(1);
            for (int row = 0; row < rows; ++row)
                whole = whole && width >= list.reportView()->sizeHintForIndex(list.reportView()->model()->index(row, 1)).width();
            return whole;
        };
        QVERIFY(fits(0));
        // The width with no rows, the value Clear must bring back.
        const int empty = column.Width();
        for (int n = 0; n < 3; ++n) {
            ListItem* item = list.ListItems().Add(QStringLiteral("row %1").arg(n));
            // Only row 1 holds the tested text, the others hold "x"; the bold flag is set on all
            // three cells.
            item->setSubItems(1, n == 1 ? cell : QStringLiteral("x"));
            item->ListSubItems(1).setBold(bold);
        }
        QVERIFY(fits(3));
        if (!hidden && list.reportView()->sizeHintForIndex(list.reportView()->model()->index(1, 1)).width() > empty)
            QVERIFY(column.Width() > empty);
        if (given > 0)
            QVERIFY(column.Width() >= least);
        list.ListItems().Clear();
        QCOMPARE(column.Width(), empty);
    }

    // A click is one Click; a double click is one Click and then one DblClick. A click on a row also names it.
    void clicksOnRows()
    {
        SampleList sample;
        ListItem* row = sample.add(QStringLiteral("row"), QStringLiteral("1"));
        QStringList events;
        // Both signals append to one list, so the test sees their order as well as their count.
        connect(&sample.list, &ListView::Click, this, [&] { events << QStringLiteral("Click"); });
        connect(&sample.list, &ListView::DblClick, this, [&] { events << QStringLiteral("DblClick"); });
        QSignalSpy items(&sample.list, &ListView::ItemClick);
        QWidget* viewport = sample.list.reportView()->viewport();
        const QPoint onRow =
            sample.list.reportView()->visualRect(sample.list.reportView()->model()->index(0, 0)).center();

        // One click gives one Click, an ItemClick carrying the row's ListItem pointer, and selects
        // the row.
        QTest::mouseClick(viewport, Qt::LeftButton, {}, onRow);
        QCOMPARE(events, QStringList({"Click"}));
        QCOMPARE(items.size(), 1);
        QCOMPARE(items.at(0).at(0).value<ListItem*>(), row);
        QCOMPARE(sample.list.SelectedItem(), row);

        events.clear();
        // The double click has two presses but must give exactly one Click followed by one
        // DblClick.
        doubleClick(viewport, onRow);
        QCOMPARE(events, QStringList({"Click", "DblClick"}));
    }

    // Title row, Rows with the trailing empty row, TextMatrix, Clear and the row under the mouse.
    void gridRowsAndTitles()
    {
        MSFlexGrid grid;
        // Columns are split at '|'; the '<' and '>' in front of a caption do not appear in the
        // title text. The first caption keeps its padding blanks, hence trimmed(), and the padded
        // Name caption makes its column wider than Hours.
        grid.setFormatString(QStringLiteral("User Id   |<Name                 |>Hours"));
        grid.resize(500, 300);
        grid.show();
        QCOMPARE(grid.Cols(), 3);
        // Two rows: the title row and one empty row waiting to be filled.
        QCOMPARE(grid.Rows(), 2);
        QCOMPARE(grid.TextMatrix(0, 0).trimmed(), QStringLiteral("User Id"));
        QCOMPARE(grid.TextMatrix(0, 2), QStringLiteral("Hours"));
        QVERIFY(grid.columnWidth(1) > grid.columnWidth(2));
        const int nameWidth = grid.columnWidth(1);

        // The windows' fill: write into the last row, then add one.
        for (int record = 1; record <= 3; ++record) {
            const int r = grid.Rows() - 1;
            grid.setTextMatrix(r, 0, QString::number(record));
            grid.setTextMatrix(r, 1, QStringLiteral("Name %1").arg(record));
            grid.setRows(grid.Rows() + 1);
        }
        QCOMPARE(grid.Rows(), 5);
        QCOMPARE(grid.TextMatrix(1, 0), QStringLiteral("1"));
        QCOMPARE(grid.TextMatrix(3, 1), QStringLiteral("Name 3"));
        QCOMPARE(grid.TextMatrix(4, 0), QString());
        // Reading past the last row gives empty text, and writing there neither stores anything
        // nor adds rows.
        QCOMPARE(grid.TextMatrix(9, 0), QString()); // beyond the grid
        grid.setTextMatrix(9, 0, QStringLiteral("x"));
        QCOMPARE(grid.Rows(), 5);

        QStringList events;
        connect(&grid, &MSFlexGrid::Click, this, [&] { events << QStringLiteral("Click"); });
        connect(&grid, &MSFlexGrid::DblClick, this, [&] { events << QStringLiteral("DblClick"); });
        // The title row is the table's horizontal header, so table row 1 is grid row 2; MouseRow
        // counts the title row as 0, which the header click below confirms.
        doubleClick(grid.viewport(), grid.visualItemRect(grid.item(1, 0)).center());
        QCOMPARE(grid.MouseRow(), 2);
        QCOMPARE(events, QStringList({"Click", "DblClick"}));
        events.clear();
        QTest::mouseClick(grid.horizontalHeader()->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(grid.MouseRow(), 0);
        QCOMPARE(events, QStringList({"Click"}));
        // A click below the last row gives MouseRow −1, and TextMatrix(−1, 0) reads as empty.
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, QPoint(5, grid.viewport()->height() - 2));
        QCOMPARE(grid.MouseRow(), -1); // below the last row
        QCOMPARE(grid.TextMatrix(grid.MouseRow(), 0), QString());

        // Clear empties every cell, titles included, but keeps the number of rows and columns and
        // the column widths.
        grid.Clear();
        QCOMPARE(grid.Rows(), 5);
        QCOMPARE(grid.Cols(), 3);
        QCOMPARE(grid.columnWidth(1), nameWidth);
        for (int row = 0; row < grid.Rows(); ++row)
            for (int col = 0; col < grid.Cols(); ++col)
                QCOMPARE(grid.TextMatrix(row, col), QString());

        // Shrinking to 2 rows keeps row 1 but empties it, unlike the growth in the fill loop,
        // which kept the rows written before it.
        grid.setTextMatrix(1, 0, QStringLiteral("stale"));
        grid.setRows(2);
        QCOMPARE(grid.Rows(), 2);
        QCOMPARE(grid.TextMatrix(1, 0), QString());
    }

    void splitterClamp_data()
    {
        // All values are twips: where the bar is let go, the first pane's least size, the inner
        // size and the margin kept for the second pane.
        QTest::addColumn<int>("released");
        QTest::addColumn<int>("lower");
        QTest::addColumn<int>("inner");
        QTest::addColumn<int>("margin");
        QTest::addColumn<int>("ends");
        // The result lies between `lower` and `inner − margin`; 1200 is below 1500, so it ends at
        // 1500.
        QTest::newRow("HSplitter1 above its limit") << 1200 << 1500 << 8000 << 1000 << 1500;
        QTest::newRow("HSplitter2 above its limit") << 1200 << 2000 << 8000 << 1000 << 2000;
        // 7500 passes 8000 − 1000 = 7000, so it ends at 7000.
        QTest::newRow("HSplitter1 near the bottom") << 7500 << 1500 << 8000 << 1000 << 7000;
        QTest::newRow("HSplitter2 near the bottom") << 7500 << 2000 << 8000 << 1000 << 7000;
        QTest::newRow("within the limits") << 4000 << 1500 << 8000 << 1000 << 4000;
        QTest::newRow("VSplitter1 left of its limit") << 1000 << 2800 << 9000 << 2000 << 2800;
        // For this splitter the upper limit is 9000 − 2000 = 7000.
        QTest::newRow("VSplitter1 right of its limit") << 8000 << 2800 << 9000 << 2000 << 7000;
        // Here inner − margin is 1000, below the lower limit of 1500; the upper limit is applied
        // last and wins, so the result is 1000.
        QTest::newRow("window too small: the upper limit wins") << 1800 << 1500 << 2000 << 1000 << 1000;
        QTest::newRow("desk splitter") << 500 << 2000 << 9000 << 1000 << 2000;
    }

    void splitterClamp()
    {
        QFETCH(int, released);
        QFETCH(int, lower);
        QFETCH(int, inner);
        QFETCH(int, margin);
        QFETCH(int, ends);
        QCOMPARE(Splitter::clampPosition(released, lower, inner, margin), ends);
    }

    void splitterDrag_data()
    {
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::newRow("left") << Qt::LeftButton;
        QTest::newRow("right") << Qt::RightButton;
        QTest::newRow("middle") << Qt::MiddleButton;
    }

    // Any button drags; only the line moves while dragging; the release clamps, lays the panes out and tells the
    // window. The window's splitters share one drag flag.
    void splitterDrag()
    {
        QFETCH(Qt::MouseButton, button);
        QWidget window;
        // At 15 twips a pixel, 600 pixels are 9000 twips.
        window.resize(600, 600); // 9000 twips
        bool dragFlag = false;
        Splitter splitter(&window);
        splitter.setOrientation(Qt::Vertical);
        splitter.setGeometry(0, 0, 600, 600);
        auto* pane = new QWidget;
        splitter.addWidget(pane);
        splitter.addWidget(new QWidget);
        splitter.setRestThickness(60);
        splitter.setLowerLimit(1500);
        splitter.setUpperMargin(1000);
        splitter.setDragFlag(&dragFlag);
        // 2250 twips is 150 pixels, the first pane's height checked below.
        splitter.setPosition(2250);
        Splitter other(&window);
        other.addWidget(new QWidget);
        other.addWidget(new QWidget);
        // Both splitters point at the same flag, so one splitter's drag shows on the other through
        // dragging().
        other.setDragFlag(&dragFlag);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QSignalSpy released(&splitter, &Splitter::released);
        QWidget* bar = splitter.bar();
        QCOMPARE(pane->height(), 150);

        // The press sets the shared flag and shows a 1-pixel drag line; the panes do not move
        // until the release.
        QTest::mousePress(bar, button, {}, QPoint(10, 1));
        QVERIFY(dragFlag);
        QVERIFY(other.dragging());
        QVERIFY(splitter.dragLine()->isVisible());
        QCOMPARE(splitter.dragLine()->height(), 1); // 4 twips
        // The move is sent straight to the bar with the button held in the buttons argument. The
        // bar sits at y 150, so the pointer is at 570, past 9000 − 1000 = 8000 twips (533 pixels):
        // while dragging the line follows the pointer unclamped, and position, panes and released
        // stay as they were.
        QMouseEvent move(QEvent::MouseMove, QPointF(10, 420), bar->mapToGlobal(QPointF(10, 420)), Qt::NoButton, button,
                         Qt::NoModifier);
        QApplication::sendEvent(bar, &move);
        QCOMPARE(splitter.dragLine()->y(), 570); // beyond the upper limit while dragging
        QCOMPARE(pane->geometry(), QRect(0, 0, 600, 150));
        QCOMPARE(splitter.position(), 2250);
        QCOMPARE(released.size(), 0);

        // The release clamps the position to 8000 twips, lays the panes out (the first 8000 / 15 ≈
        // 533 pixels high, the second starting after it and the 4-pixel handle) and emits released
        // once.
        QTest::mouseRelease(bar, button, {}, QPoint(10, 0));
        QVERIFY(!dragFlag);
        QVERIFY(!splitter.dragLine()->isVisible());
        QCOMPARE(splitter.handleWidth(), 4); // 60 twips
        QCOMPARE(pane->height(), twipsToPixels(9000 - 1000));
        QCOMPARE(splitter.widget(1)->y(), pane->height() + splitter.handleWidth());
        QCOMPARE(released.size(), 1);

        // A second drag far above the bar is clamped on release to the lower limit, 1500 twips.
        QTest::mousePress(bar, button, {}, QPoint(10, 1));
        QMouseEvent up(QEvent::MouseMove, QPointF(10, -500), bar->mapToGlobal(QPointF(10, -500)), Qt::NoButton, button,
                       Qt::NoModifier);
        QApplication::sendEvent(bar, &up);
        QTest::mouseRelease(bar, button, {}, QPoint(10, 0));
        QCOMPARE(splitter.position(), 1500);
    }

    // A bar without the drag thickness on press takes it with the first move.
    void splitterThicknessOnFirstMove()
    {
        // No orientation is set, so this bar moves along x, and the press and move points change
        // in x.
        QWidget window;
        window.resize(600, 400);
        Splitter splitter(&window);
        splitter.setGeometry(0, 0, 600, 400);
        splitter.addWidget(new QWidget);
        splitter.addWidget(new QWidget);
        splitter.setDragThicknessOnPress(false);
        splitter.setRestThickness(30);
        splitter.setLowerLimit(2000);
        splitter.setUpperMargin(1000);
        splitter.setPosition(2520);
        window.show();
        QWidget* bar = splitter.bar();
        // 2520 twips is 168 pixels.
        QCOMPARE(splitter.sizes().constFirst(), 168);
        QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(1, 10));
        // With the drag thickness off on press, the line first takes the rest thickness, 30 twips
        // = 2 pixels; the first move narrows it to 1 pixel and places it at the pointer.
        QCOMPARE(splitter.dragLine()->width(), 2);
        QMouseEvent move(QEvent::MouseMove, QPointF(-100, 10), bar->mapToGlobal(QPointF(-100, 10)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(bar, &move);
        QCOMPARE(splitter.dragLine()->width(), 1);
        QCOMPARE(splitter.dragLine()->x(), bar->mapToParent(QPoint(-100, 10)).x()); // at the pointer
        // The release at −100 clamps to the 2000-twip lower limit; the stored position comes back
        // through whole pixels, so the expected value is 2000 rounded to pixels and back rather
        // than 2000 itself.
        QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(0, 10));
        QCOMPARE(splitter.handleWidth(), 2);
        QCOMPARE(splitter.position(), pixelsToTwips(twipsToPixels(2000)));
    }

    // The limits are the panes' least sizes, and so are their controls' needs: a smaller window takes the room
    // from the second pane down to its margin, never from a control; a larger one gives it to the second pane.
    void splitterPanesKeepTheirLimitsWhenResized()
    {
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* splitter = new Splitter;
        splitter->setOrientation(Qt::Vertical);
        layout->addWidget(splitter);
        auto* first = new QWidget;
        auto* second = new QWidget;
        auto* secondLayout = new QVBoxLayout(second);
        auto* control = new QPushButton(QStringLiteral("Needs room"));
        control->setMinimumHeight(90);
        secondLayout->addWidget(control);
        splitter->addWidget(first);
        splitter->addWidget(second);
        // 1500 twips is 100 pixels; the position of 3000 twips makes the first pane 200 pixels.
        splitter->setLowerLimit(1500); // 100 pixels
        splitter->setUpperMargin(1000);
        window.resize(400, 600);
        splitter->setPosition(3000);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(splitter->position(), 3000);

        // A taller window gives all the new room to the second pane, which gets 900 − 200 −
        // handle, and the position stays at 3000. QTRY_ waits because the resize reaches the
        // layout through events.
        window.resize(400, 900);
        QTRY_COMPARE(second->height(), 900 - 200 - splitter->handleWidth());
        QCOMPARE(splitter->position(), 3000);
        // The window cannot become 10 pixels high: the first pane's 100 pixels and the control's
        // 90 set a least height, so the window stays taller and the control stays inside the
        // second pane.
        window.resize(400, 10);
        QTRY_VERIFY(window.height() > 10);
        QVERIFY(first->height() >= twipsToPixels(1500));
        QVERIFY(control->height() >= 90);
        QVERIFY(control->geometry().bottom() < second->height());
    }

    // The picker's range runs from 1/1/1601 to 12/31/9999; a value keeps its time of day, also when the user
    // changes the day; Change comes from the user only.
    void datePicker()
    {
        ccrpDtp picker;
        QSignalSpy changes(&picker, &ccrpDtp::Change);
        // A QDate value is held at midnight.
        QVERIFY(picker.setValue(QDate(1601, 1, 1)));
        QCOMPARE(picker.Value(), QDateTime(QDate(1601, 1, 1), QTime(0, 0)));
        QVERIFY(picker.setValue(QDate(9999, 12, 31)));
        QCOMPARE(picker.Value().date(), QDate(9999, 12, 31));
        // A day before 1 January 1601, or an invalid QDateTime, is refused: setValue returns false
        // and the last value, 31 December 9999, stays.
        QVERIFY(!picker.setValue(QDate(1600, 12, 31)));
        QVERIFY(!picker.setValue(QDateTime()));
        QCOMPARE(picker.Value().date(), QDate(9999, 12, 31));

        const QDateTime evening(QDate(2003, 11, 26), QTime(21, 30, 15));
        QVERIFY(picker.setValue(evening));
        QCOMPARE(picker.Value(), evening);
        // The short format shows month/day/year; switching to the long format changes only the
        // text, not the held value or its time.
        QCOMPARE(picker.text(), QStringLiteral("11/26/2003"));
        picker.setFormat(ccrpDtp::dtpLongDate);
        QCOMPARE(picker.text(), QStringLiteral("Wednesday, November 26, 2003"));
        QCOMPARE(picker.Value(), evening);

        // Text values are parsed; a text without a time gives midnight, and "13/40/2003" or words
        // are refused, keeping the value. None of these program-made changes raised Change.
        QVERIFY(picker.setValue(QStringLiteral("11/26/2003 9:30:00 AM")));
        QCOMPARE(picker.Value(), QDateTime(QDate(2003, 11, 26), QTime(9, 30)));
        QVERIFY(picker.setValue(QStringLiteral("02/03/2004")));
        QCOMPARE(picker.Value(), QDateTime(QDate(2004, 2, 3), QTime(0, 0)));
        QVERIFY(!picker.setValue(QStringLiteral("13/40/2003")));
        QVERIFY(!picker.setValue(QStringLiteral("yesterday")));
        QCOMPARE(picker.Value(), QDateTime(QDate(2004, 2, 3), QTime(0, 0)));
        QCOMPARE(changes.size(), 0);

        picker.setFormat(ccrpDtp::dtpShortDate);
        QVERIFY(picker.setValue(evening));
        picker.show();
        picker.setFocus();
        // Up on the day section moves 26 to 27 November, keeps 21:30:15 and raises Change once.
        picker.setCurrentSection(QDateTimeEdit::DaySection);
        QTest::keyClick(&picker, Qt::Key_Up);
        QCOMPARE(changes.size(), 1);
        QCOMPARE(picker.Value(), QDateTime(QDate(2003, 11, 27), QTime(21, 30, 15)));

        // A disabled picker ignores the key.
        picker.setEnabled(false);
        QTest::keyClick(&picker, Qt::Key_Up);
        QCOMPARE(picker.Value().date(), QDate(2003, 11, 27));
    }

    // What the user types is the date the picker holds, whatever month it showed before; text that is no date is
    // refused and the value stays. `selection` is what is selected before typing: all, or the first `n` letters.
    void datePickerTyping_data()
    {
        QTest::addColumn<QDate>("shown");
        QTest::addColumn<int>("format");
        // How much of the shown text is selected before typing: −1 all, 0 nothing with the cursor
        // at the start, n the first n characters.
        QTest::addColumn<int>("selection"); // -1: all
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("endKey");
        QTest::addColumn<QDate>("held");

        const int all = -1;
        const int tab = Qt::Key_Tab;
        const int enter = Qt::Key_Return;
        const QDate dec12(2026, 12, 12);
        const int shortDate = ccrpDtp::dtpShortDate;
        QTest::newRow("earlier month") << dec12 << shortDate << all << "11/15/2026" << tab << QDate(2026, 11, 15);
        QTest::newRow("later month, leading zero") << QDate(2026, 11, 28) << shortDate << all << "12/05/2026" << tab
                                                   << QDate(2026, 12, 5);
        QTest::newRow("other year, no zeros") << dec12 << shortDate << all << "1/29/2027" << tab << QDate(2027, 1, 29);
        QTest::newRow("zeros everywhere, Enter") << dec12 << shortDate << all << "01/09/2027" << enter
                                                 << QDate(2027, 1, 9);
        QTest::newRow("dashes") << dec12 << shortDate << all << "3-4-2025" << tab << QDate(2025, 3, 4);
        QTest::newRow("year first") << dec12 << shortDate << all << "2027-02-21" << enter << QDate(2027, 2, 21);
        // Selecting the first two characters, the month "12" of 12/15/2026, and typing "11" gives
        // 11/15/2026.
        QTest::newRow("month part alone") << QDate(2026, 12, 15) << shortDate << 2 << "11" << tab
                                          << QDate(2026, 11, 15);
        QTest::newRow("leap day") << dec12 << shortDate << all << "2/29/2028" << tab << QDate(2028, 2, 29);
        QTest::newRow("long date typed short") << dec12 << int(ccrpDtp::dtpLongDate) << all << "11/15/2026" << tab
                                               << QDate(2026, 11, 15);
        QTest::newRow("long date typed long") << dec12 << int(ccrpDtp::dtpLongDate) << all << "January 3, 2027"
                                              << enter << QDate(2027, 1, 3);
        // Refused: the picker keeps the date it showed. A click elsewhere ends the typing as Tab does.
        const int click = 0;
        QTest::newRow("no such day") << dec12 << shortDate << all << "2/30/2027" << tab << dec12;
        QTest::newRow("no such day, left with a click") << dec12 << shortDate << all << "2/30/2027" << click << dec12;
        QTest::newRow("no 29 February") << dec12 << shortDate << all << "2/29/2027" << tab << dec12;
        QTest::newRow("month 13") << dec12 << shortDate << all << "13/1/2027" << enter << dec12;
        // A one-digit year is refused rather than read as some year.
        QTest::newRow("year cut short") << dec12 << shortDate << all << "12/02/7" << tab << dec12;
        QTest::newRow("before the range") << dec12 << shortDate << all << "12/31/1600" << tab << dec12;
        QTest::newRow("words") << dec12 << shortDate << all << "tomorrow" << tab << dec12;
        // Typing at the start with nothing selected puts the digits in front of the shown date;
        // the text is then no date and is refused.
        QTest::newRow("typed into the shown text") << dec12 << shortDate << 0 << "11" << tab << dec12;
    }

    void datePickerTyping()
    {
        QFETCH(QDate, shown);
        QFETCH(int, format);
        QFETCH(int, selection);
        QFETCH(QString, typed);
        QFETCH(int, endKey);
        QFETCH(QDate, held);

        // The line edit below the picker is where Tab or the click moves the focus when the typing
        // ends.
        QWidget window;
        auto* picker = new ccrpDtp(&window);
        auto* next = new QLineEdit(&window);
        next->move(0, 40);
        picker->setFormat(format);
        // The time of day must survive every accepted date.
        const QTime evening(21, 30);
        QVERIFY(picker->setValue(QDateTime(shown, evening)));
        window.show();
        QApplication::setActiveWindow(&window);
        picker->setFocus();
        // The selection is made in the picker's own line edit, the one that receives the
        // keystrokes.
        QLineEdit* line = picker->findChild<QLineEdit*>();
        if (selection < 0)
            line->selectAll();
        else if (selection == 0)
            line->setCursorPosition(0);
        else
            line->setSelection(0, selection);
        QSignalSpy changes(picker, &ccrpDtp::Change);
        QSignalSpy refused(picker, &ccrpDtp::Refused);
        QTest::keyClicks(picker, typed);
        if (endKey)
            QTest::keyClick(picker, Qt::Key(endKey));
        else
            QTest::mouseClick(next, Qt::LeftButton);

        // Either way the time stays 21:30. An accepted date raises Change once and no Refused; a
        // refused text raises Refused once and no Change. The shown text is redrawn from the held
        // date, so refused text does not stay in the box.
        QCOMPARE(picker->Value(), QDateTime(held, evening));
        QCOMPARE(changes.size(), held == shown ? 0 : 1);
        QCOMPARE(refused.size(), held == shown ? 1 : 0);
        QCOMPARE(picker->text(), picker->locale().toString(held, picker->displayFormat()));
        // Enter ends the typing in the picker itself; Tab and the click move the focus to the next
        // field.
        if (endKey != Qt::Key_Return)
            QVERIFY(next->hasFocus());

        // Why a text was refused stays in sight while the user goes on in the next field, until he types again.
        const auto tip = [picker] {
            const auto* note = picker->findChild<QLabel*>(QStringLiteral("refusalTip"));
            return note && note->isVisible() ? note->text() : QString();
        };
        QCoreApplication::processEvents();
        if (held != shown) {
            QCOMPARE(tip(), QString());
            return;
        }
        // The text as it stood when the user left it, which is what he typed where he typed over the whole text.
        const QString why =
            selection < 0 ? QStringLiteral("\"%1\" is not a date.").arg(typed) : QStringLiteral("\" is not a date.");
        QVERIFY2(tip().contains(why), qPrintable(tip()));
        // Typing and clicking in the next field must leave the note visible; only new typing in
        // the picker hides it.
        QTest::keyClicks(next, QStringLiteral("x"));
        QTest::mouseClick(next, Qt::LeftButton);
        QCoreApplication::processEvents();
        QVERIFY2(tip().contains(why), qPrintable(tip()));
        picker->setFocus();
        QTest::keyClicks(picker, QStringLiteral("1"));
        QCOMPARE(tip(), QString());
    }

    // Long moves need no click per month: the pop-up's month is a menu and its year can be typed.
    void datePickerPopUpJumps()
    {
        ccrpDtp picker;
        QVERIFY(picker.setValue(QDate(2026, 12, 12)));
        QCalendarWidget* calendar = picker.calendarWidget();
        QVERIFY(calendar->isNavigationBarVisible());
        // These object names belong to QCalendarWidget's own navigation bar: the month button must
        // carry a menu of 12 months, and the year must be an editable spin box.
        auto* month = calendar->findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton"));
        QVERIFY(month && month->menu() && month->menu()->actions().size() == 12);
        QVERIFY(calendar->findChild<QSpinBox*>(QStringLiteral("qt_calendar_yearedit")));
    }

    // The month calendar keeps the time of its value; the scroll arrow moves the value into the shown month and
    // raises Click, a day raises DateClick.
    void monthView()
    {
        MonthView calendar;
        calendar.setValue(QDateTime(QDate(2004, 1, 31), QTime(8, 15)));
        calendar.show();
        QSignalSpy clicks(&calendar, &MonthView::Click);
        QSignalSpy dates(&calendar, &MonthView::DateClick);
        auto* next = calendar.findChild<QToolButton*>(QStringLiteral("qt_calendar_nextmonth"));
        QVERIFY(next);
        // The next-month arrow moves 31 January to 29 February 2004: the day is cut to the month's
        // last day, the time 8:15 is kept, and only Click is raised.
        next->click();
        QCOMPARE(calendar.Value(), QDateTime(QDate(2004, 2, 29), QTime(8, 15)));
        QCOMPARE(clicks.size(), 1);
        QCOMPARE(dates.size(), 0);
        QCOMPARE(calendar.Month(), 2);
        QCOMPARE(calendar.Year(), 2004);

        // A QDate value from the program sets the time to 00:00 and raises no Click.
        calendar.setValue(QDate(2003, 11, 26)); // set by the program: no event
        QCOMPARE(clicks.size(), 1);
        QCOMPARE(calendar.Value().time(), QTime(0, 0));

        calendar.setTitleOnly(true);
        // Title only hides the calendar's day grid, its item view.
        QVERIFY(!calendar.findChild<QAbstractItemView*>()->isVisibleTo(&calendar));
    }

    // The tab strip tells the caption of its current page and raises Click only for the user's change.
    void tabStrip()
    {
        SSTab tabs;
        tabs.addTab(new QWidget, QStringLiteral("&My View"));
        tabs.addTab(new QWidget, QStringLiteral("&Team View"));
        tabs.resize(300, 200);
        tabs.show();
        QSignalSpy clicks(&tabs, &SSTab::Click);
        // Caption returns the text as given, '&' included.
        QCOMPARE(tabs.Caption(), QStringLiteral("&My View"));
        // Changing the tab from the program raises no Click.
        tabs.setTab(1);
        QCOMPARE(tabs.Caption(), QStringLiteral("&Team View"));
        QCOMPARE(clicks.size(), 0);
        QTest::mouseClick(tabs.tabBar(), Qt::LeftButton, {}, tabs.tabBar()->tabRect(0).center());
        QCOMPARE(tabs.Tab(), 0);
        QCOMPARE(clicks.size(), 1);
        // The click moved from tab 1 to tab 0, and Click's argument is 1, the tab that was current
        // before the click.
        QCOMPARE(clicks.at(0).at(0).toInt(), 1);
        // Move takes twips: 150, 300, 4500 and 3000 at 15 twips a pixel are 10, 20, 300 and 200
        // pixels.
        tabs.Move(150, 300, 4500, 3000);
        QCOMPARE(tabs.geometry(), QRect(10, 20, 300, 200));
    }
};

// QTEST_MAIN creates a QApplication here, as the widgets need one.
QTEST_MAIN(ListControlsTest)
#include "listcontrols_test.moc"
