/*
 * Shows a vertical stack of pages and paints through the callback only those that meet the exposed
 * area. layoutPages derives the zoom from the mode and the viewport and sets the scroll ranges;
 * setCurrentPage scrolls to a page; scrollContentsBy works out the current page from scrolling by
 * the user. m_scrolling marks scrolls made by the code so the page they aim at is not recomputed.
 * Paper sizes in points become pixels through the logical DPI divided by 72, times the zoom.
 */
#include "core/widgets/ReportPageView.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include <cmath>

namespace trevo {

namespace {
constexpr int kGap = 10; // pixels around and between the pages
}

ReportPageView::ReportPageView(QWidget* parent) : QAbstractScrollArea(parent)
{
    viewport()->setBackgroundRole(QPalette::Dark);
    viewport()->setAutoFillBackground(true);
}

void ReportPageView::setPages(int count, const QSizeF& paper, const QRectF& printable, PagePainter paint)
{
    m_count = count;
    m_paper = paper;
    m_printable = printable;
    m_paint = std::move(paint);
    // The first page is current, or 0 when there are none.
    m_current = count > 0 ? 1 : 0;
    layoutPages();
    setCurrentPage(m_current);
}

double ReportPageView::pixelsPerPoint() const
{
    // At 96 DPI and zoom 1 a point is 1.333 pixels, so an A4 width of 595 points is about 793
    // pixels.
    return viewport()->logicalDpiY() / 72.0 * m_zoom;
}

QSizeF ReportPageView::pagePixels() const
{
    return m_paper * pixelsPerPoint();
}

double ReportPageView::pageTop(int index) const
{
    // With pages 1000 pixels high, page 2 (index 2) starts at 10 + 2 × 1010 = 2030.
    return kGap + index * (pagePixels().height() + kGap);
}

void ReportPageView::layoutPages()
{
    // Without a paper size the ranges stay as they were.
    if (m_paper.isEmpty())
        return;
    const double dpi = viewport()->logicalDpiY() / 72.0;
    // For example, a viewport 813 wide and 595-point paper at 96 DPI gives (813 − 20) / 793.3,
    // about 1.0.
    const double toWidth = (viewport()->width() - 2.0 * kGap) / (m_paper.width() * dpi);
    if (m_mode == FitToWidth)
        m_zoom = toWidth;
    else if (m_mode == FitInView)
        m_zoom = qMin(toWidth, (viewport()->height() - 2.0 * kGap) / (m_paper.height() * dpi));
    // The floor keeps a tiny or empty viewport from giving a zero or negative zoom.
    m_zoom = qMax(m_zoom, 0.05);

    const QSizeF page = pagePixels();
    const QSize view = viewport()->size();
    // A shorter range moves the view; the page the user is on stays what it was.
    m_scrolling = true;
    horizontalScrollBar()->setRange(0, qMax(0, int(std::ceil(page.width() + 2 * kGap)) - view.width()));
    horizontalScrollBar()->setPageStep(view.width());
    // pageTop of the count is the top of a page past the last: the full content height with its
    // final gap.
    verticalScrollBar()->setRange(0, qMax(0, int(std::ceil(pageTop(m_count))) - view.height()));
    verticalScrollBar()->setPageStep(view.height());
    verticalScrollBar()->setSingleStep(qMax(1, int(page.height() / 20)));
    m_scrolling = false;
    viewport()->update();
}

void ReportPageView::setCurrentPage(int page)
{
    if (m_count == 0)
        return;
    m_current = qBound(1, page, m_count);
    m_scrolling = true;
    // Page 1 scrolls to 0; each later page shows with its gap above it.
    verticalScrollBar()->setValue(int(pageTop(m_current - 1)) - kGap);
    m_scrolling = false;
    viewport()->update();
    emit previewChanged();
}

void ReportPageView::setZoomMode(ZoomMode mode)
{
    m_mode = mode;
    // For the fit modes layoutPages replaces the zoom passed here; in CustomZoom it keeps it.
    setZoom(m_zoom);
}

void ReportPageView::zoomIn(double factor)
{
    m_mode = CustomZoom;
    setZoom(m_zoom * factor);
}

void ReportPageView::zoomOut(double factor)
{
    m_mode = CustomZoom;
    setZoom(m_zoom / factor);
}

void ReportPageView::setZoom(double zoom)
{
    // Zooming keeps the page the user is on.
    m_zoom = zoom;
    layoutPages();
    setCurrentPage(m_current);
}

void ReportPageView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    layoutPages();
    // With a custom zoom the scroll bar keeps its place rather than jumping to the top of the
    // page.
    if (m_mode != CustomZoom)
        setCurrentPage(m_current);
}

void ReportPageView::scrollContentsBy(int dx, int dy)
{
    QAbstractScrollArea::scrollContentsBy(dx, dy);
    if (m_scrolling || m_count == 0)
        return;
    // The page in the middle of the view is the one the user is on.
    const double middle = verticalScrollBar()->value() + viewport()->height() / 2.0;
    // Pages 1000 high: scroll value 1500 and a viewport 600 high put the middle at 1800; (1800 −
    // 5) / 1010 is 1.77, so page 2.
    const int page = qBound(1, int((middle - kGap / 2.0) / (pagePixels().height() + kGap)) + 1, m_count);
    if (page != m_current) {
        m_current = page;
        emit previewChanged();
    }
}

void ReportPageView::paintEvent(QPaintEvent* event)
{
    if (m_count == 0 || !m_paint)
        return;
    QPainter painter(viewport());
    const QSizeF page = pagePixels();
    const double step = page.height() + kGap;
    const double top = verticalScrollBar()->value();
    // A page narrower than the view is centred; a wider one starts at the gap and moves with the
    // horizontal scroll.
    const double left = qMax(double(kGap), (viewport()->width() - page.width()) / 2.0) - horizontalScrollBar()->value();
    const QRect area = event->rect();
    // Only pages meeting the exposed rectangle are painted, so their count, not the report's, sets
    // the cost.
    const int first = qMax(0, int((top + area.top() - kGap) / step));
    const int last = qMin(m_count - 1, int((top + area.bottom()) / step));
    const double dpi = viewport()->logicalDpiY() / 72.0;
    for (int index = first; index <= last; ++index) {
        const QRectF sheet(left, pageTop(index) - top, page.width(), page.height());
        painter.fillRect(sheet.translated(2, 2), QColor(60, 60, 60));
        painter.fillRect(sheet, Qt::white);
        painter.save();
        painter.setClipRect(sheet);
        painter.translate(sheet.topLeft() + m_printable.topLeft() * pixelsPerPoint());
        // The page paints in points at the screen's resolution; the zoom scales it, its type included.
        painter.scale(m_zoom, m_zoom);
        // The scale passed leaves out the zoom, which the painter's transform already applies.
        m_paint(painter, index, dpi);
        painter.restore();
    }
}

} // namespace trevo
