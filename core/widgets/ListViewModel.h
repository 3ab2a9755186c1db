#pragma once

#include "core/widgets/ListView.h"

#include <QAbstractTableModel>

namespace trevo {

// The rows, columns and sort state behind a ListView, shared by its report view and its icon views.
class ListViewModel : public QAbstractTableModel
{
public:
    explicit ListViewModel(ListView* view);
    ~ListViewModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    ListView* view() const { return m_view; }

    ListItem* addItem(const QString& text, int icon, int smallIcon);
    void clearItems();
    void removeItem(int row);
    int itemCount() const { return static_cast<int>(m_items.size()); }
    ListItem* itemAt(int row) const;
    // A cell's text, bold or colour changed; a changed text in the sort column moves the row to its place.
    void cellChanged(ListItem* item, int column, bool textChanged);

    int addColumn(const QString& caption);
    void clearColumns();
    int columnTotal() const { return static_cast<int>(m_columns.size()); }
    QString columnText(int column) const;
    void setColumnText(int column, const QString& text);
    int columnIcon(int column) const;
    void setColumnIcon(int column, int picture);

    bool sorted() const { return m_sorted; }
    int sortKey() const { return m_sortKey; }
    int sortOrder() const { return m_sortOrder; }
    void setSort(bool sorted, int key, int order);

    ImageList icons;
    ImageList smallIcons;
    ImageList headerIcons;

private:
    struct Column
    {
        QString text;
        int icon = 0;
    };

    bool before(const ListItem* a, const ListItem* b) const;
    // Where the row belongs among the others (row `skip`, its own when it is in the list, left out), after the
    // rows it ties with.
    int placeFor(const ListItem* item, int skip) const;
    void resort();
    void renumber(int from, int to);

    ListView* m_view;
    QList<ListItem*> m_items;
    QList<Column> m_columns;
    bool m_sorted = false;
    int m_sortKey = 0;
    int m_sortOrder = 0;
};

} // namespace trevo
