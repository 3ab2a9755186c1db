#pragma once

#include "core/platform/ReportRun.h"

#include <QList>
#include <QSizeF>

class QPagedPaintDevice;
class QPainter;

namespace trevo {

// A filled report laid out on pages: every page has the page header (company, title, parameters, the time it ran,
// the column captions) and "Page x of y" at the foot; a group that goes on over a page break repeats its header.
// Sizes are in points.
class ReportPages
{
public:
    ReportPages(const ReportResult& result, const QSizeF& pagePoints);

    int pageCount() const { return int(m_pages.size()); }
    // The lines on a page (indexes into the result's lines), a group header repeated at its top included.
    QList<int> pageLines(int page) const;
    // Paints one page; `scale` is device units per point, the painter's origin the page's printable corner.
    void paintPage(QPainter& painter, int page, double scale) const;

    // Lays the report out for the device's page and paints every page on it; false when the device fails.
    static bool paint(const ReportResult& result, QPagedPaintDevice* device);
    // The page size of a printer with its default paper and the report's orientation (for counting pages).
    static QSizeF defaultPagePoints(bool landscape);

private:
    struct Item
    {
        int line = 0;
        bool continued = false; // a group header repeated at the top of a page
    };

    double lineHeight(const ReportLine& line) const;
    bool footerNeedsOwnCaptionRow(const ReportLine& line) const;
    void paintHeader(QPainter& painter, int page, double scale) const;
    void paintLine(QPainter& painter, const Item& item, double y, double scale) const;

    const ReportResult& m_result;
    QSizeF m_page;
    QList<double> m_columnX; // left edge of each column, and the right edge last
    QList<QList<Item>> m_pages;
};

// Writes the report into a PDF file (A4, the report's orientation); false when the file cannot be written.
bool saveReportPdf(const ReportResult& result, const QString& path);

} // namespace trevo
