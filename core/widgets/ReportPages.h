#pragma once

#include "core/platform/ReportRun.h"

#include <QHash>
#include <QList>
#include <QSizeF>

class QPagedPaintDevice;
class QPainter;

namespace trevo {

// A filled report laid out on pages: every page has the page header (company, title, parameters, the time it ran,
// the column captions) and "Page x of y" at the foot; a group that goes on over a page break repeats its header.
// Sizes are in points.
//
// Nothing the pages show is cut short: the columns keep the template's widths while what they hold fits, and
// otherwise the columns of figures widen, taking the room from the columns of text down to their captions, and
// where even that is too little the whole table is set in smaller type. The widths are fixed from the captions, the
// totals and the figures the report holds when it is laid out; detail lines read later (a report read by groups)
// find their column at least as wide as the template made it, and a part is never wider than its group's total. A
// value that still does not fit is set smaller: a figure as small as it must be, a text (a name) down to a limit
// and then shortened. Captions of groups and totals wrap over further lines.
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
    // How a header, footer or grand total line is laid out.
    struct Shape
    {
        int lines = 1;          // lines of a header's caption; rows of a footer's caption, 0 beside its totals
        int continuedLines = 1; // a header's caption with "(continued)"
    };

    void layOutColumns();
    void shapeLines();
    double lineHeight(const Item& item) const;
    Shape shapeOf(int line) const { return m_shapes.value(line); }
    // The captions' and the cells' type, in points.
    double tableType(double points) const { return points * m_typeScale; }
    void paintHeader(QPainter& painter, int page, double scale) const;
    void paintLine(QPainter& painter, const Item& item, double y, double scale) const;

    const ReportResult& m_result;
    QSizeF m_page;
    QList<double> m_columnX; // left edge of each column, and the right edge last
    double m_typeScale = 1;  // below 1 where the figures need more than the page's width
    QHash<int, Shape> m_shapes;
    QList<QList<Item>> m_pages;
};

// Writes the report into a PDF file (A4, the report's orientation); false when the file cannot be written.
bool saveReportPdf(const ReportResult& result, const QString& path);

} // namespace trevo
