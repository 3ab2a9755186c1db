/*
 * Keeps a ListView's rows and columns as a Qt table model that its report view and icon views both
 * read. Each row is a heap ListItem owned here that caches its own index in m_row, and renumber
 * keeps that index in step after every insert, removal and move, so cellChanged and resort find a
 * row without searching. While sorted, addItem and cellChanged place single rows by binary search,
 * and setSort reorders all of them.
 */
#include "core/widgets/ListViewModel.h"

#include <QBrush>
#include <QFont>

#include <algorithm>

namespace trevo {

ListViewModel::ListViewModel(ListView* view) : QAbstractTableModel(view), m_view(view) {}

ListViewModel::~ListViewModel()
{
    qDeleteAll(m_items);
}

int ListViewModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : itemCount();
}

int ListViewModel::columnCount(const QModelIndex& parent) const
{
    // The icon views show column 0, which a list without headers has too.
    return parent.isValid() ? 0 : std::max(1, columnTotal());
}

QVariant ListViewModel::data(const QModelIndex& index, int role) const
{
    const ListItem* item = itemAt(index.row());
    if (!item)
        return QVariant();
    // A column beyond a row's stored cells has no Cell, so it reads as empty text in the view's
    // default font and colour.
    const ListItem::Cell* cell = item->cellAt(index.column());
    switch (role) {
    case Qt::DisplayRole:
        return cell ? cell->text : QString();
    case Qt::FontRole:
        if (cell && cell->bold) {
            QFont font = m_view->font();
            font.setBold(true);
            return font;
        }
        return QVariant();
    case Qt::ForegroundRole:
        return cell && cell->colour.isValid() ? QVariant(QBrush(cell->colour)) : QVariant();
    case Qt::DecorationRole:
        if (index.column() != 0)
            return QVariant();
        // Only icon view takes the large icon list; small icon, list and report views all take the
        // small one.
        return m_view->View() == ListView::lvwIcon ? icons.ListImages(item->m_icon)
                                                   : smallIcons.ListImages(item->m_smallIcon);
    case Qt::TextAlignmentRole:
        return QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    default:
        return QVariant();
    }
}

QVariant ListViewModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= columnTotal())
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
        return m_columns.at(section).text;
    case Qt::DecorationRole:
        return headerIcons.ListImages(m_columns.at(section).icon);
    case Qt::TextAlignmentRole:
        return QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    default:
        return QVariant();
    }
}

Qt::ItemFlags ListViewModel::flags(const QModelIndex& index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

ListItem* ListViewModel::addItem(const QString& text, int icon, int smallIcon)
{
    // Icon numbers are checked before anything is built, so a refused row leaves the model
    // untouched; 0 means no picture and always passes.
    if ((icon != 0 && !icons.contains(icon)) || (smallIcon != 0 && !smallIcons.contains(smallIcon)))
        return nullptr;
    auto* item = new ListItem(this);
    ListItem::Cell first;
    first.text = text;
    item->m_cells.append(first);
    item->m_icon = icon;
    item->m_smallIcon = smallIcon;
    // placeFor with skip -1 searches every row and lands after the rows the new one ties with, so
    // equal keys keep the order they were added in.
    const int row = m_sorted ? placeFor(item, -1) : itemCount();
    beginInsertRows(QModelIndex(), row, row);
    m_items.insert(row, item);
    // Every row from the insertion point down moved one place; e.g. inserting at 2 among 5 rows
    // renumbers rows 2 to 5.
    renumber(row, itemCount() - 1);
    endInsertRows();
    return item;
}

void ListViewModel::clearItems()
{
    beginResetModel();
    qDeleteAll(m_items);
    m_items.clear();
    endResetModel();
}

void ListViewModel::removeItem(int row)
{
    if (row < 0 || row >= itemCount())
        return;
    beginRemoveRows(QModelIndex(), row, row);
    delete m_items.takeAt(row);
    renumber(row, itemCount() - 1);
    endRemoveRows();
}

ListItem* ListViewModel::itemAt(int row) const
{
    return row >= 0 && row < itemCount() ? m_items.at(row) : nullptr;
}

void ListViewModel::cellChanged(ListItem* item, int column, bool textChanged)
{
    // Only columns the model reports are announced; a cell beyond them is stored but shown
    // nowhere.
    if (column < columnCount())
        emit dataChanged(index(item->m_row, column), index(item->m_row, column));
    // Bold and colour never change the order, and neither does text outside the sort column.
    if (!textChanged || !m_sorted || column != m_sortKey)
        return;
    const int from = item->m_row;
    // placeFor leaves the row itself out, so `to` is its index after the move: moving row 1 down
    // to 3 is announced as destination 4, and moving it up to 0 as 0.
    const int to = placeFor(item, from);
    if (to == from)
        return;
    // beginMoveRows counts the destination before the row is taken out.
    beginMoveRows(QModelIndex(), from, from, QModelIndex(), to > from ? to + 1 : to);
    m_items.move(from, to);
    renumber(std::min(from, to), std::max(from, to));
    endMoveRows();
}

int ListViewModel::addColumn(const QString& caption)
{
    const int column = columnTotal();
    // A list without headers already shows column 0 (columnCount is at least 1).
    if (column > 0)
        beginInsertColumns(QModelIndex(), column, column);
    m_columns.append(Column{caption});
    if (column > 0)
        endInsertColumns();
    else
        emit headerDataChanged(Qt::Horizontal, 0, 0);
    return column;
}

void ListViewModel::clearColumns()
{
    beginResetModel();
    m_columns.clear();
    endResetModel();
}

QString ListViewModel::columnText(int column) const
{
    return column >= 0 && column < columnTotal() ? m_columns.at(column).text : QString();
}

void ListViewModel::setColumnText(int column, const QString& text)
{
    if (column < 0 || column >= columnTotal())
        return;
    m_columns[column].text = text;
    emit headerDataChanged(Qt::Horizontal, column, column);
}

int ListViewModel::columnIcon(int column) const
{
    return column >= 0 && column < columnTotal() ? m_columns.at(column).icon : 0;
}

void ListViewModel::setColumnIcon(int column, int picture)
{
    if (column < 0 || column >= columnTotal())
        return;
    m_columns[column].icon = picture;
    emit headerDataChanged(Qt::Horizontal, column, column);
}

void ListViewModel::setSort(bool sorted, int key, int order)
{
    // A negative key becomes 0 and any nonzero order becomes descending; turning sorting off
    // leaves the rows where they stand.
    const bool changed = sorted != m_sorted || key != m_sortKey || order != m_sortOrder;
    m_sorted = sorted;
    m_sortKey = std::max(0, key);
    m_sortOrder = order == 0 ? 0 : 1;
    if (changed && m_sorted)
        resort();
}

bool ListViewModel::before(const ListItem* a, const ListItem* b) const
{
    const int order = trevo::compareSortValues(a->sortValue(m_sortKey), b->sortValue(m_sortKey));
    // Descending flips the strict comparison instead of negating `before`, so tied rows are never
    // before each other in either order, which keeps ties in place.
    return m_sortOrder == 0 ? order < 0 : order > 0;
}

int ListViewModel::placeFor(const ListItem* item, int skip) const
{
    // Binary search over the rows with row `skip` left out: `high` excludes it, and middles at or
    // past it shift by one. E.g. keys 1 3 3 5 and a new 3: middle 2 holds 3, not before, so low is
    // 3; middle 3 holds 5, before, so high is 3; it lands at 3, after both ties.
    int low = 0;
    int high = itemCount() - (skip >= 0 ? 1 : 0);
    while (low < high) {
        const int middle = (low + high) / 2;
        const int row = skip >= 0 && middle >= skip ? middle + 1 : middle;
        if (before(item, m_items.at(row)))
            high = middle;
        else
            low = middle + 1;
    }
    return low;
}

void ListViewModel::resort()
{
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // Persistent indexes (the views' selection and current row) are remembered as item pointer and
    // column before sorting, then mapped to the items' new rows afterwards.
    const QModelIndexList oldIndexes = persistentIndexList();
    QList<QPair<ListItem*, int>> kept;
    kept.reserve(oldIndexes.size());
    for (const QModelIndex& index : oldIndexes)
        kept.append({itemAt(index.row()), index.column()});

    std::stable_sort(m_items.begin(), m_items.end(),
                     [this](const ListItem* a, const ListItem* b) { return before(a, b); });
    renumber(0, itemCount() - 1);

    QModelIndexList newIndexes;
    newIndexes.reserve(kept.size());
    for (const auto& [item, column] : kept)
        newIndexes.append(item ? index(item->m_row, column) : QModelIndex());
    changePersistentIndexList(oldIndexes, newIndexes);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void ListViewModel::renumber(int from, int to)
{
    // Clamped to real rows, so callers may pass itemCount() - 1 even when the list is empty.
    for (int row = std::max(0, from); row <= to && row < itemCount(); ++row)
        m_items[row]->m_row = row;
}

} // namespace trevo
