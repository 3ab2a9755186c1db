/*
 * A QTableWidget whose cells are addressed as a grid with row 0 as the titles: a grid row above 0
 * is table row one less, and the titles live in the horizontal header items. setFormatString
 * splits the titles, stores each column's alignment and sets the titles and widths. setTextMatrix
 * creates cells on first write with that alignment and widens columns through fitColumn, which
 * keeps one width measurer per font. An event filter on the cell and header viewports records the
 * pressed row and turns presses and releases into Click and DblClick.
 */
#include "core/widgets/MSFlexGrid.h"

#include <QHeaderView>
#include <QMouseEvent>

#include <cmath>

namespace trevo {

// One table row and two columns to start, so Rows reads 2; setCols below gives those columns their
// alignments and blank title items.
MSFlexGrid::MSFlexGrid(QWidget* parent) : QTableWidget(1, 2, parent)
{
    verticalHeader()->hide();
    horizontalHeader()->setStretchLastSection(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setWordWrap(false);
    // Tab leaves the grid, as it leaves every other control; the arrow keys move within it.
    setTabKeyNavigation(false);
    setCols(columnCount());
    viewport()->installEventFilter(this);
    horizontalHeader()->viewport()->installEventFilter(this);
}

void MSFlexGrid::setRows(int rows)
{
    const int oldCount = rowCount();
    // Fewer rows start the grid afresh below the title row: no record of an earlier fill stays behind.
    if (rows - 1 < oldCount)
        clearContents();
    // Zero or a negative count leaves no table rows, so Rows still reads 1.
    setRowCount(std::max(1, rows) - 1);
    // Only rows added here get the default height; when shrinking, oldCount is not below rowCount
    // and the loop does nothing.
    for (int row = oldCount; row < rowCount(); ++row)
        setRowHeight(row, verticalHeader()->defaultSectionSize());
}

void MSFlexGrid::setCols(int cols)
{
    setColumnCount(std::max(1, cols));
    // New columns align left; shrinking drops the alignments of the columns removed.
    m_alignments.resize(columnCount(), Qt::AlignLeft);
    for (int col = 0; col < columnCount(); ++col)
        ensureTitle(col);
}

void MSFlexGrid::setFormatString(const QString& format)
{
    m_formatString = format;
    const QStringList titles = format.split(QLatin1Char('|'));
    // "a|b|c" gives 3 columns; an empty format still splits into one empty title, so 1 column.
    setCols(static_cast<int>(titles.size()));
    for (int col = 0; col < titles.size(); ++col) {
        QString title = titles.at(col);
        Qt::Alignment alignment = Qt::AlignLeft;
        if (title.startsWith(QLatin1Char('<')) || title.startsWith(QLatin1Char('^')) ||
            title.startsWith(QLatin1Char('>'))) {
            // Only the first character is taken: "^Name" centres the column and shows "Name".
            alignment = title.startsWith(QLatin1Char('<'))   ? Qt::AlignLeft
                        : title.startsWith(QLatin1Char('^')) ? Qt::AlignHCenter
                                                             : Qt::AlignRight;
            title.remove(0, 1);
        }
        m_alignments[col] = alignment;
        setTextMatrix(0, col, title);
        // The padded title fixes the width, blanks included.
        setColumnWidth(col, horizontalHeader()->fontMetrics().horizontalAdvance(title) + 8);
    }
}

QString MSFlexGrid::TextMatrix(int row, int col) const
{
    if (col < 0 || col >= columnCount())
        return QString();
    // Row 0 reads the header item; an unwritten cell has no item and reads empty.
    const QTableWidgetItem* cell = row == 0 ? horizontalHeaderItem(col) : item(row - 1, col);
    return row >= 0 && row < Rows() && cell ? cell->text() : QString();
}

void MSFlexGrid::setTextMatrix(int row, int col, const QString& text)
{
    if (row < 0 || row >= Rows() || col < 0 || col >= columnCount())
        return;
    if (row == 0) {
        ensureTitle(col);
        horizontalHeaderItem(col)->setText(text);
        return;
    }
    QTableWidgetItem* cell = item(row - 1, col);
    if (!cell) {
        cell = new QTableWidgetItem;
        // A cell's alignment is fixed when it is first written; a later setFormatString does not
        // realign cells that already exist.
        cell->setTextAlignment(m_alignments.value(col, Qt::AlignLeft) | Qt::AlignVCenter);
        setItem(row - 1, col, cell);
    }
    cell->setText(text);
    fitColumn(col, text);
}

void MSFlexGrid::fitColumn(int col, const QString& text)
{
    if (text.isEmpty() || isColumnHidden(col))
        return;
    // The measurer is rebuilt only when the font changes, so repeated writes reuse it.
    if (!m_widths || m_measuredFont != font()) {
        m_measuredFont = font();
        m_widths.emplace(QFontMetricsF(font()));
    }
    // For example, a text 57.3 wide needs 58 plus the cell margins; a column already wider keeps
    // its width.
    const int needed = int(std::ceil(m_widths->of(text))) + cellTextMargins(this);
    if (needed > columnWidth(col))
        setColumnWidth(col, needed);
}

void MSFlexGrid::Clear()
{
    for (int col = 0; col < columnCount(); ++col) {
        ensureTitle(col);
        // The header items stay, with empty text, so the titles show blank rather than column
        // numbers; cells go but the row count stays.
        horizontalHeaderItem(col)->setText(QString());
    }
    clearContents();
}

void MSFlexGrid::ensureTitle(int col)
{
    // An empty header item, so that an empty title shows blank rather than the column's number.
    if (!horizontalHeaderItem(col)) {
        auto* title = new QTableWidgetItem(QString());
        title->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        setHorizontalHeaderItem(col, title);
    }
}

bool MSFlexGrid::eventFilter(QObject* watched, QEvent* event)
{
    const bool onTitles = watched == horizontalHeader()->viewport();
    if (watched != viewport() && !onTitles)
        return QTableWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        if (onTitles) {
            m_mouseRow = 0;
        } else {
            const int row = rowAt(at.y());
            // rowAt gives -1 below the last row; otherwise table row 0 becomes grid row 1.
            m_mouseRow = row < 0 ? -1 : row + 1;
        }
        // Press, release gives Click; the double click then emits DblClick and sets the flag, so
        // its release emits no second Click.
        m_doubleClicked = false;
        if (event->type() == QEvent::MouseButtonDblClick) {
            // A double click is one Click (on the first release) and then DblClick.
            m_doubleClicked = true;
            emit DblClick();
        }
        break;
    }
    case QEvent::MouseButtonRelease:
        if (!m_doubleClicked)
            emit Click();
        m_doubleClicked = false;
        break;
    default:
        break;
    }
    // The events are never consumed: the table still selects and scrolls as usual.
    return QTableWidget::eventFilter(watched, event);
}

} // namespace trevo
