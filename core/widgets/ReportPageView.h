#pragma once

#include <QAbstractScrollArea>
#include <QRectF>
#include <QSizeF>

#include <functional>

namespace trevo {

// The pages of a report one under the other on a grey ground. A page is painted only while it is in view, so a
// report of thousands of pages opens as quickly as one of a single page. Sizes of the paper are in points.
class ReportPageView : public QAbstractScrollArea
{
    Q_OBJECT
public:
    enum ZoomMode { CustomZoom, FitToWidth, FitInView };
    // Paints one page; `scale` is device units per point, the painter's origin the page's printable corner.
    using PagePainter = std::function<void(QPainter& painter, int page, double scale)>;

    explicit ReportPageView(QWidget* parent = nullptr);

    // `printable` is the part of the paper the painter draws on.
    void setPages(int count, const QSizeF& paper, const QRectF& printable, PagePainter paint);

    int pageCount() const { return m_count; }
    int currentPage() const { return m_current; } // from 1; 0 without pages
    void setCurrentPage(int page);

    ZoomMode zoomMode() const { return m_mode; }
    void setZoomMode(ZoomMode mode);
    // 1 shows the paper in its real size.
    double zoomFactor() const { return m_zoom; }
    void zoomIn(double factor = 1.1);
    void zoomOut(double factor = 1.1);
    void fitToWidth() { setZoomMode(FitToWidth); }
    void fitInView() { setZoomMode(FitInView); }

signals:
    // The page shown or the zoom changed.
    void previewChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    double pixelsPerPoint() const;
    QSizeF pagePixels() const;
    double pageTop(int index) const; // the page from 0, in content pixels
    void setZoom(double zoom);
    void layoutPages();

    int m_count = 0;
    QSizeF m_paper;
    QRectF m_printable;
    PagePainter m_paint;
    ZoomMode m_mode = FitToWidth;
    double m_zoom = 1;
    int m_current = 0;
    bool m_scrolling = false; // the view moves to a page: the page is already known
};

} // namespace trevo
