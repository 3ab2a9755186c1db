#pragma once

#include "core/widgets/ColumnSort.h"
#include "core/widgets/ImageList.h"
#include "core/widgets/TextWidths.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QPoint>
#include <QVariant>
#include <QWidget>

#include <array>
#include <memory>
#include <optional>

class QAbstractItemView;
class QListView;
class QStackedLayout;
class QTreeView;

namespace trevo {

class ListItem;
class ListView;
class ListViewModel;

// One cell of a list row: index 0 is the row's own text (the first column), i its i-th further text (column i + 1).
class ListSubItem
{
public:
    ListSubItem(ListItem* item, int index) : m_item(item), m_index(index) {}

    QString Text() const;
    void setText(const QString& text);
    bool Bold() const;
    void setBold(bool bold);
    // An invalid colour is the list's own text colour.
    QColor ForeColor() const;
    void setForeColor(const QColor& colour);

private:
    ListItem* m_item;
    int m_index;
};

// One row of a list. The list owns it; the pointer stays valid until the row is removed or the list cleared.
class ListItem
{
public:
    ListItem(const ListItem&) = delete;
    ListItem& operator=(const ListItem&) = delete;

    QString Text() const { return SubItems(0); }
    void setText(const QString& text) { setSubItems(0, text); }
    // The text of column i + 1 (i from 1); an empty text for a column never set.
    QString SubItems(int index) const;
    void setSubItems(int index, const QString& text);
    ListSubItem ListSubItems(int index) { return ListSubItem(this, index); }

    // Bold and colour of the row's own text; the further cells take theirs through ListSubItems.
    bool Bold() const;
    void setBold(bool bold) { ListSubItems(0).setBold(bold); }
    QColor ForeColor() const;
    void setForeColor(const QColor& colour) { ListSubItems(0).setForeColor(colour); }

    bool Selected() const;
    void setSelected(bool selected);
    // The row's position in the list as it stands, from 1.
    int Index() const { return m_row + 1; }
    // Picture numbers in the list's large and small icon lists, 0 for none.
    int Icon() const { return m_icon; }
    int SmallIcon() const { return m_smallIcon; }
    // A value the window keeps with the row (the key of the record it shows).
    QVariant Tag() const { return m_tag; }
    void setTag(const QVariant& tag) { m_tag = tag; }

private:
    friend class ListSubItem;
    friend class ListViewModel;

    struct Cell
    {
        QString text;
        bool bold = false;
        QColor colour;
        mutable bool sortValid = false;
        mutable trevo::SortValue sort;
    };

    explicit ListItem(ListViewModel* model) : m_model(model) {}
    const Cell* cellAt(int index) const;
    Cell& cell(int index);
    const trevo::SortValue& sortValue(int index) const;

    ListViewModel* m_model;
    QList<Cell> m_cells;
    int m_row = 0;
    int m_icon = 0;
    int m_smallIcon = 0;
    QVariant m_tag;
};

// A column header of a list: caption, width in twips, and its header picture (1 sorted ascending, 2 descending).
class ColumnHeader
{
public:
    ColumnHeader(ListViewModel* model, int index) : m_model(model), m_index(index) {}

    QString Text() const;
    void setText(const QString& text);
    int Width() const;
    void setWidth(double twips);
    // 0 for the first column, n for the column of the n-th further text: the numbering of SortKey.
    int SubItemIndex() const { return m_index; }
    int Index() const { return m_index + 1; }
    int Icon() const;
    void setIcon(int picture);

private:
    ListViewModel* m_model;
    int m_index;
};

// The column headers of a list, counted from 1.
class ColumnHeaderCollection
{
public:
    explicit ColumnHeaderCollection(ListViewModel* model) : m_model(model) {}

    // A left-aligned column without picture. Every column is as wide as its caption and its widest cell need; a
    // width given here or through setWidth is its least width (0 hides it); a negative width gives none.
    ColumnHeader Add(const QString& caption, double widthTwips = -1);
    int Count() const;
    ColumnHeader Item(int number) const { return ColumnHeader(m_model, number - 1); }
    void Clear();

private:
    ListViewModel* m_model;
};

// The rows of a list, counted from 1 in the order the list shows them.
class ListItemCollection
{
public:
    explicit ListItemCollection(ListViewModel* model) : m_model(model) {}

    // Removes every row; columns, widths and the sort state stay.
    void Clear();
    // Appends a row (or puts it in its place while the list is sorted). Icons are picture numbers of the list's
    // large and small icon lists; a number beyond its list adds nothing and returns nullptr.
    ListItem* Add(const QString& text = QString(), int icon = 0, int smallIcon = 0);
    int Count() const;
    // Row n from 1; nullptr beyond the list.
    ListItem* Item(int number) const;
    void Remove(int number);

private:
    ListViewModel* m_model;
};

// The list view of the windows: report view with columns, or large icons, small icons and a plain list; striped,
// with bold and coloured cells, and sorted by a clicked column header.
class ListView : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int View READ View WRITE setView)
    Q_PROPERTY(bool Sorted READ Sorted WRITE setSorted)
    Q_PROPERTY(int SortKey READ SortKey WRITE setSortKey)
    Q_PROPERTY(int SortOrder READ SortOrder WRITE setSortOrder)
    Q_PROPERTY(bool headerSort READ headerSort WRITE setHeaderSort)

public:
    enum ViewMode { lvwIcon = 0, lvwSmallIcon = 1, lvwList = 2, lvwReport = 3 };
    enum SortOrderValue { lvwAscending = 0, lvwDescending = 1 };

    explicit ListView(QWidget* parent = nullptr);
    ~ListView() override;

    ListItemCollection& ListItems() { return m_items; }
    ColumnHeaderCollection& ColumnHeaders() { return m_columns; }
    // The selected row; nullptr when none is selected.
    ListItem* SelectedItem() const;

    int View() const { return m_view; }
    void setView(int view);

    // While Sorted, rows stand in the order of the SortKey column (0 the row text, i the i-th further text),
    // ascending (SortOrder 0) or descending (1), rows added later included; otherwise in the order added.
    bool Sorted() const;
    void setSorted(bool sorted);
    int SortKey() const;
    void setSortKey(int key);
    int SortOrder() const;
    void setSortOrder(int order);

    // The header click rule: the same sorted column again reverses the order, any other column sorts ascending;
    // the sorted column's header shows picture 1 (ascending) or 2 (descending), the others none.
    void ColumnSort(int subItemIndex);
    // When set, a header click runs ColumnSort before ColumnClick is emitted.
    bool headerSort() const { return m_headerSort; }
    void setHeaderSort(bool on) { m_headerSort = on; }

    void setIcons(const ImageList& images);
    void setSmallIcons(const ImageList& images);
    // Header pictures; by default 1 marks ascending, 2 descending.
    void setColumnHeaderIcons(const ImageList& images);
    static ImageList sortMarks();

    // Report view alternates the rows in these colours from the top; the other views show the first colour.
    void setStripes(const QColor& first, const QColor& second);

    // Size and place in twips.
    int Width() const;
    int Height() const;
    void Move(double left, double top, double width, double height);

    QTreeView* reportView() const { return m_report; }
    QListView* iconView() const { return m_icons; }

signals:
    void ColumnClick(int subItemIndex);
    void ItemClick(ListItem* item);
    void Click();
    void DblClick();
    void MouseDown(Qt::MouseButton button, const QPoint& globalPosition);
    void MouseMove();
    void KeyPress(int key);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class ColumnHeader;
    friend class ColumnHeaderCollection;
    friend class ListItem;
    friend class ListViewModel;

    void applyStripes();
    // The least width of a column in pixels (-1: none, 0: hidden); the column then fits its caption and rows.
    void setColumnMinimum(int column, int pixels);
    // Widens the columns that the given rows' cells (and their captions, with `caption`) need wider; never narrows
    // one.
    void fitColumns(int firstRow, int lastRow, int firstColumn, int lastColumn, bool caption = false);
    int cellWidth(const QModelIndex& index) const;
    QAbstractItemView* currentView() const;

    ListViewModel* m_model;
    ListItemCollection m_items;
    ColumnHeaderCollection m_columns;
    QStackedLayout* m_stack;
    QTreeView* m_report;
    QListView* m_icons;
    QList<int> m_columnMinimum;
    struct Measures // the widths of texts in the list's font, plain and bold
    {
        QFont font;
        std::array<std::optional<TextWidths>, 2> widths;
        int margins = 0;
    };
    mutable Measures m_measured;
    int m_view = lvwReport;
    bool m_headerSort = false;
    bool m_doubleClicked = false;
    QColor m_first = QColor(255, 255, 255);
    QColor m_second = QColor(247, 247, 247);
};

// What of a list's width its rows cannot use: its frame, and the scroll bar it shows once the rows fill it.
int rowlessWidth(const ListView* list);
// The width at which a list shows every column whole, beside its frame and scroll bar.
int wholeColumnsWidth(const ListView* list);

} // namespace trevo
