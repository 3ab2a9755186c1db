/*
 * A list control with report, icon and list views over one ListViewModel, reached through item,
 * sub-item and column-header handles. A ListItem keeps one cell per column, and cells are added on
 * demand when written. Each write reports to the model, and sort keys are computed lazily for each
 * cell. A QTreeView for the report and a QListView for the other views share the model and one
 * selection model. Columns widen to fit their captions and rows as these arrive or change, and
 * never shrink on their own. An event filter turns raw mouse and key events from the views and the
 * header into the control's signals.
 */
#include "core/widgets/ListView.h"

#include "core/widgets/ListViewModel.h"
#include "core/widgets/Twips.h"

#include <QHeaderView>
#include <QHelpEvent>
#include <QIcon>
#include <QKeyEvent>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygonF>
#include <QStackedLayout>
#include <QStyle>
#include <QToolTip>
#include <QTreeView>

#include <cmath>
#include <utility>

namespace trevo {

namespace {
constexpr int kDefaultColumnPixels = 96;
}

// --- ListSubItem -----------------------------------------------------------------------------------------------

QString ListSubItem::Text() const
{
    // Reads through the item's cells, so index 0 is the item's own text and a cell never written
    // reads as empty.
    return m_item->SubItems(m_index);
}

void ListSubItem::setText(const QString& text)
{
    m_item->setSubItems(m_index, text);
}

bool ListSubItem::Bold() const
{
    const ListItem::Cell* cell = m_item->cellAt(m_index);
    return cell && cell->bold;
}

void ListSubItem::setBold(bool bold)
{
    // cell() grows the list up to the index it is given, so only indexes from 0 up are written.
    if (m_index < 0)
        return;
    m_item->cell(m_index).bold = bold;
    // Unlike setSubItems, this passes false and leaves the cached sort key valid, since the text
    // has not changed.
    m_item->m_model->cellChanged(m_item, m_index, false);
}

QColor ListSubItem::ForeColor() const
{
    const ListItem::Cell* cell = m_item->cellAt(m_index);
    return cell ? cell->colour : QColor();
}

void ListSubItem::setForeColor(const QColor& colour)
{
    if (m_index < 0)
        return;
    m_item->cell(m_index).colour = colour;
    m_item->m_model->cellChanged(m_item, m_index, false);
}

// --- ListItem --------------------------------------------------------------------------------------------------

QString ListItem::SubItems(int index) const
{
    const Cell* found = cellAt(index);
    return found ? found->text : QString();
}

void ListItem::setSubItems(int index, const QString& text)
{
    if (index < 0)
        return;
    // A write past the end first appends empty cells: setting sub-item 3 of a one-cell item leaves
    // cells 1 and 2 blank.
    Cell& target = cell(index);
    target.text = text;
    // Marks the cached sort key stale; sortValue recomputes it on its next read.
    target.sortValid = false;
    m_model->cellChanged(this, index, true);
}

bool ListItem::Bold() const
{
    const Cell* found = cellAt(0);
    return found && found->bold;
}

QColor ListItem::ForeColor() const
{
    const Cell* found = cellAt(0);
    return found ? found->colour : QColor();
}

bool ListItem::Selected() const
{
    // SelectedItem is the first selected row; the report's single-selection mode keeps at most one
    // row selected.
    return m_model->view()->SelectedItem() == this;
}

void ListItem::setSelected(bool selected)
{
    QItemSelectionModel* selection = m_model->view()->m_report->selectionModel();
    const QModelIndex index = m_model->index(m_row, 0);
    // ClearAndSelect makes this row the current and only selected one. Deselecting leaves the
    // current index where it is.
    if (selected)
        selection->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    else
        selection->select(index, QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
}

const ListItem::Cell* ListItem::cellAt(int index) const
{
    return index >= 0 && index < m_cells.size() ? &m_cells.at(index) : nullptr;
}

ListItem::Cell& ListItem::cell(int index)
{
    while (m_cells.size() <= index)
        m_cells.append(Cell());
    return m_cells[index];
}

const trevo::SortValue& ListItem::sortValue(int index) const
{
    // A cell that was never written sorts as a default SortValue, shared by every such cell.
    static const trevo::SortValue blank;
    const Cell* found = cellAt(index);
    if (!found)
        return blank;
    // sort and sortValid are written through a const cell, so each text is converted once, on
    // first use after it changes.
    if (!found->sortValid) {
        found->sort = trevo::sortValue(found->text);
        found->sortValid = true;
    }
    return found->sort;
}

// --- ColumnHeader and the collections --------------------------------------------------------------------------

QString ColumnHeader::Text() const
{
    return m_model->columnText(m_index);
}

void ColumnHeader::setText(const QString& text)
{
    m_model->setColumnText(m_index, text);
}

int ColumnHeader::Width() const
{
    // Reads the header's current section size, not the requested floor. After fitting to the
    // contents it can exceed what setWidth asked for.
    return trevo::pixelsToTwips(m_model->view()->reportView()->header()->sectionSize(m_index));
}

void ColumnHeader::setWidth(double twips)
{
    // Columns out of range are ignored. Negative twips clamp to 0 pixels, which fitColumns treats
    // as hidden.
    if (m_index >= 0 && m_index < m_model->columnTotal())
        m_model->view()->setColumnMinimum(m_index, std::max(0, trevo::twipsToPixels(twips)));
}

int ColumnHeader::Icon() const
{
    return m_model->columnIcon(m_index);
}

void ColumnHeader::setIcon(int picture)
{
    m_model->setColumnIcon(m_index, picture);
}

ColumnHeader ColumnHeaderCollection::Add(const QString& caption, double widthTwips)
{
    const int column = m_model->addColumn(caption);
    ColumnHeader header(m_model, column);
    // A negative width stores -1, which means no floor: the section is set to 0 and then fitted to
    // its caption and rows. A width of 0 instead keeps the column hidden.
    if (widthTwips >= 0)
        header.setWidth(widthTwips);
    else
        m_model->view()->setColumnMinimum(column, -1);
    return header;
}

int ColumnHeaderCollection::Count() const
{
    return m_model->columnTotal();
}

void ColumnHeaderCollection::Clear()
{
    m_model->clearColumns();
}

void ListItemCollection::Clear()
{
    m_model->clearItems();
}

ListItem* ListItemCollection::Add(const QString& text, int icon, int smallIcon)
{
    return m_model->addItem(text, icon, smallIcon);
}

int ListItemCollection::Count() const
{
    return m_model->itemCount();
}

ListItem* ListItemCollection::Item(int number) const
{
    // The collections count from 1 and the model from 0, so Item(1) is model row 0.
    return m_model->itemAt(number - 1);
}

void ListItemCollection::Remove(int number)
{
    m_model->removeItem(number - 1);
}

// --- ListView --------------------------------------------------------------------------------------------------

ListView::ListView(QWidget* parent)
    : QWidget(parent), m_model(new ListViewModel(this)), m_items(m_model), m_columns(m_model),
      m_stack(new QStackedLayout(this)), m_report(new QTreeView(this)), m_icons(new QListView(this))
{
    // The sort triangles are the header pictures from the start, so ColumnSort's pictures 1 and 2
    // work before any header image list is set.
    m_model->headerIcons = sortMarks();

    m_report->setModel(m_model);
    m_report->setRootIsDecorated(false);
    m_report->setItemsExpandable(false);
    m_report->setUniformRowHeights(true);
    m_report->setAllColumnsShowFocus(true);
    m_report->setSelectionMode(QAbstractItemView::SingleSelection);
    m_report->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_report->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_report->setIconSize(QSize(16, 16));
    QHeaderView* header = m_report->header();
    header->setStretchLastSection(false);
    header->setSectionsMovable(false);
    header->setSectionsClickable(true);
    header->setDefaultSectionSize(kDefaultColumnPixels);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // With header sorting on, the sort runs first, so ColumnClick handlers already see the new
    // order.
    connect(header, &QHeaderView::sectionClicked, this, [this](int section) {
        if (m_headerSort)
            ColumnSort(section);
        emit ColumnClick(section);
    });

    m_icons->setModel(m_model);
    // The shared selection model keeps one selection across a change of view; SelectedItem and
    // setSelected both read the report's model.
    m_icons->setSelectionModel(m_report->selectionModel());
    m_icons->setSelectionMode(QAbstractItemView::SingleSelection);
    m_icons->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_icons->setResizeMode(QListView::Adjust);
    m_icons->setWrapping(true);

    m_stack->setContentsMargins(0, 0, 0, 0);
    m_stack->addWidget(m_report);
    m_stack->addWidget(m_icons);

    // The views carry the key filter and their viewports the mouse filter. Mouse tracking makes
    // MouseMove fire without a button held.
    for (QAbstractItemView* view :
         {static_cast<QAbstractItemView*>(m_report), static_cast<QAbstractItemView*>(m_icons)}) {
        view->installEventFilter(this);
        view->viewport()->installEventFilter(this);
        view->viewport()->setMouseTracking(true);
    }
    header->viewport()->installEventFilter(this);
    header->viewport()->setMouseTracking(true);

    // Only the new rows are measured, across every column.
    connect(m_model, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int first, int last) { fitColumns(first, last, 0, m_model->columnTotal() - 1); });
    connect(m_model, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& topLeft, const QModelIndex& bottomRight) {
                fitColumns(topLeft.row(), bottomRight.row(), topLeft.column(), bottomRight.column());
            });
    connect(m_model, &QAbstractItemModel::headerDataChanged, this,
            [this](Qt::Orientation, int first, int last) { fitColumns(0, -1, first, last, true); });
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        // Minima for columns that no longer exist are dropped, and the rest are applied again.
        // Five stored minima with three columns left keeps the first three.
        m_columnMinimum.resize(std::min<qsizetype>(m_columnMinimum.size(), m_model->columnTotal()));
        for (int column = 0; column < m_columnMinimum.size(); ++column)
            setColumnMinimum(column, m_columnMinimum.at(column));
    });

    setView(lvwReport);
    applyStripes();
}

ListView::~ListView() = default;

ListItem* ListView::SelectedItem() const
{
    const QModelIndexList rows = m_report->selectionModel()->selectedRows();
    return rows.isEmpty() ? nullptr : m_model->itemAt(rows.first().row());
}

void ListView::setView(int view)
{
    // Out-of-range values are clamped to the span from lvwIcon to lvwReport.
    m_view = std::clamp(view, int(lvwIcon), int(lvwReport));
    if (m_view == lvwReport) {
        m_stack->setCurrentWidget(m_report);
    } else {
        const bool large = m_view == lvwIcon;
        m_icons->setViewMode(large ? QListView::IconMode : QListView::ListMode);
        m_icons->setIconSize(large ? QSize(32, 32) : QSize(16, 16));
        // Small icons run in rows across the list, the plain list in columns down it.
        m_icons->setFlow(m_view == lvwList ? QListView::TopToBottom : QListView::LeftToRight);
        m_icons->setWrapping(true);
        // The fixed grid lines up the large icons with their captions; an empty QSize turns the
        // grid off for the other views.
        m_icons->setGridSize(large ? QSize(96, 64) : QSize());
        m_icons->setMovement(QListView::Static);
        m_stack->setCurrentWidget(m_icons);
    }
    // Focusing the control hands the focus to whichever view is shown.
    setFocusProxy(currentView());
    applyStripes();
    // The large and small pictures differ by view.
    if (m_model->itemCount() > 0)
        emit m_model->dataChanged(m_model->index(0, 0), m_model->index(m_model->itemCount() - 1, 0),
                                  {Qt::DecorationRole});
}

bool ListView::Sorted() const
{
    return m_model->sorted();
}

// Each setter passes the other two current values, so changing one part of the sort keeps the
// rest.
void ListView::setSorted(bool sorted)
{
    m_model->setSort(sorted, SortKey(), SortOrder());
}

int ListView::SortKey() const
{
    return m_model->sortKey();
}

void ListView::setSortKey(int key)
{
    m_model->setSort(Sorted(), key, SortOrder());
}

int ListView::SortOrder() const
{
    return m_model->sortOrder();
}

void ListView::setSortOrder(int order)
{
    m_model->setSort(Sorted(), SortKey(), order);
}

void ListView::ColumnSort(int subItemIndex)
{
    // A second click on the sort column reverses the order; any other column starts ascending.
    // Clicking column 2 twice gives ascending and then descending.
    if (Sorted() && SortKey() == subItemIndex)
        m_model->setSort(true, subItemIndex, SortOrder() == lvwAscending ? lvwDescending : lvwAscending);
    else
        m_model->setSort(true, subItemIndex, lvwAscending);
    for (int column = 0; column < m_model->columnTotal(); ++column) {
        ColumnHeader header(m_model, column);
        // Picture 1 marks ascending, picture 2 descending, and 0 clears the mark on every other
        // column.
        if (header.SubItemIndex() != SortKey())
            header.setIcon(0);
        else
            header.setIcon(SortOrder() == lvwDescending ? 2 : 1);
    }
}

void ListView::setIcons(const ImageList& images)
{
    m_model->icons = images;
}

void ListView::setSmallIcons(const ImageList& images)
{
    m_model->smallIcons = images;
}

void ListView::setColumnHeaderIcons(const ImageList& images)
{
    m_model->headerIcons = images;
    // Re-announcing the headers repaints their marks. The guard skips an empty header, whose range
    // would be 0 to -1.
    if (m_model->columnTotal() > 0)
        emit m_model->headerDataChanged(Qt::Horizontal, 0, m_model->columnTotal() - 1);
}

ImageList ListView::sortMarks()
{
    // Two triangles, the upper pointing up and the lower down; the dark one shows the order: the lower for
    // ascending (picture 1), the upper for descending (picture 2). The other stays light, so that the mark reads at
    // its small size.
    const auto mark = [](bool upperDark) {
        // 9 by 10 pixels, with a one-pixel gap between the upper triangle (ending at 4.5) and the
        // lower one (starting at 5.5).
        QPixmap picture(9, 10);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        const QColor dark(Qt::black);
        const QColor light(190, 190, 190);
        painter.setBrush(upperDark ? dark : light);
        painter.drawPolygon(QPolygonF({QPointF(4.5, 0), QPointF(9, 4.5), QPointF(0, 4.5)}));
        painter.setBrush(upperDark ? light : dark);
        painter.drawPolygon(QPolygonF({QPointF(0, 5.5), QPointF(9, 5.5), QPointF(4.5, 10)}));
        return QIcon(picture);
    };
    // The order sets the numbers: mark(false), with the lower triangle dark, is picture 1, and
    // mark(true) is picture 2.
    return ImageList{mark(false), mark(true)};
}

void ListView::setStripes(const QColor& first, const QColor& second)
{
    m_first = first;
    m_second = second;
    applyStripes();
}

void ListView::applyStripes()
{
    for (QAbstractItemView* view :
         {static_cast<QAbstractItemView*>(m_report), static_cast<QAbstractItemView*>(m_icons)}) {
        QPalette palette = view->palette();
        palette.setColor(QPalette::Base, m_first);
        palette.setColor(QPalette::AlternateBase, m_second);
        view->setPalette(palette);
    }
    // Only the report alternates colours; the icon and list views show m_first throughout.
    m_report->setAlternatingRowColors(true);
    m_icons->setAlternatingRowColors(false);
}

void ListView::setColumnMinimum(int column, int pixels)
{
    if (column < 0)
        return;
    if (m_columnMinimum.size() <= column)
        m_columnMinimum.resize(column + 1, -1);
    m_columnMinimum[column] = pixels;
    // Sized afresh: the caption, the rows the list holds, and the given width as the least.
    m_report->header()->resizeSection(column, std::max(pixels, 0));
    // On an empty list the last row is -1, so only the caption is measured.
    fitColumns(0, m_model->itemCount() - 1, column, column, true);
}

// What the view's delegate asks for a cell, at least. Asking the view, or shaping the text, for every cell of a
// list of hundreds of rows as it fills costs more than filling it (TextWidths).
int ListView::cellWidth(const QModelIndex& index) const
{
    const QVariant icon = index.data(Qt::DecorationRole);
    // A cell with a picture asks the view's delegate, which is slower. Cells with text alone use
    // the cached TextWidths.
    if (icon.isValid() && !icon.value<QIcon>().isNull())
        return m_report->sizeHintForIndex(index).width();
    const QString text = index.data(Qt::DisplayRole).toString();
    if (text.isEmpty())
        return 0;
    const QVariant cellFont = index.data(Qt::FontRole);
    // Any font the model gives is taken as bold. Only two width caches exist, one for the plain
    // font and one for the bold.
    const bool bold = cellFont.isValid();
    // A margin of 0 stands for "not yet measured". The caches are rebuilt then, or when the view's
    // font changes.
    if (m_measured.margins == 0 || m_measured.font != m_report->font()) {
        m_measured.font = m_report->font();
        m_measured.widths = {};
        m_measured.margins = cellTextMargins(m_report);
    }
    std::optional<TextWidths>& widths = m_measured.widths[bold];
    if (!widths)
        widths.emplace(QFontMetricsF(bold ? cellFont.value<QFont>() : m_report->font()));
    // Text measuring 41.2 pixels, with 8 pixels of margins, gives 42 + 8 = 50.
    return int(std::ceil(widths->of(text))) + m_measured.margins;
}

void ListView::fitColumns(int firstRow, int lastRow, int firstColumn, int lastColumn, bool caption)
{
    QHeaderView* header = m_report->header();
    for (int column = std::max(firstColumn, 0); column <= lastColumn && column < m_model->columnTotal(); ++column) {
        if (column < m_columnMinimum.size() && m_columnMinimum.at(column) == 0)
            continue; // a column given no width at all stays hidden
        // The caption counts only when asked for, so a data change does not measure it again.
        int needed = caption ? header->sectionSizeHint(column) : 0;
        for (int row = std::max(firstRow, 0); row <= lastRow && row < m_model->itemCount(); ++row)
            needed = std::max(needed, cellWidth(m_model->index(row, column)));
        // Columns only ever widen here; narrowing happens only through setColumnMinimum.
        if (needed > header->sectionSize(column))
            header->resizeSection(column, needed);
    }
}

int ListView::Width() const
{
    return trevo::pixelsToTwips(width());
}

int ListView::Height() const
{
    return trevo::pixelsToTwips(height());
}

void ListView::Move(double left, double top, double width, double height)
{
    trevo::moveTwips(this, left, top, width, height);
}

QAbstractItemView* ListView::currentView() const
{
    return m_view == lvwReport ? static_cast<QAbstractItemView*>(m_report) : static_cast<QAbstractItemView*>(m_icons);
}

bool ListView::eventFilter(QObject* watched, QEvent* event)
{
    QAbstractItemView* view = currentView();
    const bool onRows = watched == view->viewport();
    const bool onHeader = watched == m_report->header()->viewport();
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (onRows) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            // Each press clears the flag, so only the release that directly follows a double click
            // is skipped.
            m_doubleClicked = false;
            emit MouseDown(mouse->button(), mouse->globalPosition().toPoint());
        }
        break;
    case QEvent::MouseButtonRelease:
        if (onRows) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            // A double click is one Click (on the first release) and then DblClick.
            const bool secondRelease = std::exchange(m_doubleClicked, false);
            if (mouse->button() == Qt::LeftButton && !secondRelease) {
                // ItemClick fires only when itemAt finds an item under the pointer; Click fires
                // either way.
                if (ListItem* item = m_model->itemAt(view->indexAt(mouse->position().toPoint()).row()))
                    emit ItemClick(item);
                emit Click();
            }
        }
        break;
    case QEvent::MouseButtonDblClick:
        if (onRows && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            m_doubleClicked = true;
            emit DblClick();
        }
        break;
    case QEvent::MouseMove:
        if (onRows || onHeader)
            emit MouseMove();
        break;
    case QEvent::ToolTip:
        // The control's own tool tip covers the rows and the header. Returning true keeps the
        // views from showing their own tips.
        if ((onRows || onHeader) && !toolTip().isEmpty()) {
            QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), toolTip(), this);
            return true;
        }
        break;
    case QEvent::KeyPress:
        // Keys are taken only from the shown view itself, where focus lands, not from its
        // viewport.
        if (watched == view)
            emit KeyPress(static_cast<QKeyEvent*>(event)->key());
        break;
    default:
        break;
    }
    // Apart from the tool tips above, every event goes on to the views as usual.
    return QWidget::eventFilter(watched, event);
}

int rowlessWidth(const ListView* list)
{
    const QTreeView* rows = list->reportView();
    // The frame on both sides plus one vertical scroll bar: the space a list needs beyond its
    // columns.
    return 2 * rows->frameWidth() + rows->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, rows);
}

int wholeColumnsWidth(const ListView* list)
{
    // Columns totalling 300 pixels, a 1-pixel frame and a 16-pixel scroll bar give 300 + 2 + 16 =
    // 318.
    return list->reportView()->header()->length() + rowlessWidth(list);
}

} // namespace trevo
