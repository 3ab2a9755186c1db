#include "core/widgets/ReportPages.h"

#include "core/TimeText.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

namespace trevo {

namespace {

// Heights in points.
constexpr double kRow = 12;
constexpr double kGroupHeader = 15;
constexpr double kFooter = 14;
constexpr double kGrandTotal = 18;
constexpr double kHeader = 84; // company, title, parameters, run time, captions
constexpr double kFoot = 18;
constexpr double kIndent = 10;

QFont font(double points, bool bold = false)
{
    QFont f;
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

QRectF scaled(const QRectF& r, double scale)
{
    return QRectF(r.x() * scale, r.y() * scale, r.width() * scale, r.height() * scale);
}

void drawText(QPainter& painter, const QRectF& pointsRect, double scale, const QString& text,
              Qt::Alignment align = Qt::AlignLeft)
{
    const QRectF r = scaled(pointsRect, scale);
    const QString shown = QFontMetricsF(painter.font(), painter.device()).elidedText(text, Qt::ElideRight, r.width());
    painter.drawText(r, int(align | Qt::AlignVCenter | Qt::TextSingleLine), shown);
}

// A caption wider than its column goes onto two lines in smaller type rather than losing its end.
void drawCaption(QPainter& painter, const QRectF& pointsRect, double scale, const QString& text, Qt::Alignment align)
{
    if (QFontMetricsF(painter.font(), painter.device()).horizontalAdvance(text) <= pointsRect.width() * scale) {
        drawText(painter, pointsRect, scale, text, align);
        return;
    }
    const QFont single = painter.font();
    QFont smaller = single;
    smaller.setPointSizeF(7.5);
    painter.setFont(smaller);
    const QRectF twoLines(pointsRect.x(), pointsRect.y() - 3, pointsRect.width(), pointsRect.height() + 3);
    painter.drawText(scaled(twoLines, scale), int(align | Qt::AlignVCenter | Qt::TextWordWrap), text);
    painter.setFont(single);
}

void drawRule(QPainter& painter, double x1, double x2, double y, double scale, double width = 0.5)
{
    QPen pen(Qt::black);
    pen.setWidthF(width * scale);
    painter.setPen(pen);
    painter.drawLine(QPointF(x1 * scale, y * scale), QPointF(x2 * scale, y * scale));
}

} // namespace

ReportPages::ReportPages(const ReportResult& result, const QSizeF& pagePoints) : m_result(result), m_page(pagePoints)
{
    double total = 0;
    for (double w : result.widths)
        total += w;
    double x = 0;
    for (double w : result.widths) {
        m_columnX << x;
        x += total > 0 ? w / total * m_page.width() : 0;
    }
    m_columnX << m_page.width();

    const double body = m_page.height() - kHeader - kFoot;
    QList<int> openHeaders; // the line of the header of each open group level
    double y = 0;
    m_pages.append(QList<Item>());
    for (int i = 0; i < result.lines.size(); ++i) {
        const ReportLine& line = result.lines.at(i);
        double need = lineHeight(line);
        if (line.kind == ReportLine::GroupHeader)
            need += kRow; // a header stays with what follows it
        if (y + need > body && !m_pages.last().isEmpty()) {
            m_pages.append(QList<Item>());
            y = 0;
            const int repeat = line.kind == ReportLine::GroupHeader ? line.level : int(openHeaders.size());
            for (int level = 0; level < repeat && level < openHeaders.size(); ++level) {
                m_pages.last().append({openHeaders.at(level), true});
                y += lineHeight(result.lines.at(openHeaders.at(level)));
            }
        }
        m_pages.last().append({i, false});
        y += lineHeight(line);
        if (line.kind == ReportLine::GroupHeader) {
            openHeaders.resize(qMin<qsizetype>(openHeaders.size(), line.level));
            openHeaders.append(i);
        } else if (line.kind == ReportLine::GroupFooter) {
            openHeaders.resize(qMin<qsizetype>(openHeaders.size(), line.level));
        }
    }
}

QList<int> ReportPages::pageLines(int page) const
{
    QList<int> lines;
    for (const Item& item : m_pages.value(page))
        lines << item.line;
    return lines;
}

bool ReportPages::footerNeedsOwnCaptionRow(const ReportLine& line) const
{
    return !line.cells.isEmpty() && !line.cells.first().isEmpty();
}

double ReportPages::lineHeight(const ReportLine& line) const
{
    switch (line.kind) {
    case ReportLine::GroupHeader:
        return kGroupHeader;
    case ReportLine::Detail:
        return kRow;
    case ReportLine::GroupFooter:
        return kFooter + (footerNeedsOwnCaptionRow(line) ? kRow : 0);
    case ReportLine::GrandTotal:
        return kGrandTotal + (footerNeedsOwnCaptionRow(line) ? kRow : 0);
    }
    return kRow;
}

void ReportPages::paintHeader(QPainter& painter, int page, double scale) const
{
    const double w = m_page.width();
    painter.setPen(Qt::black);
    painter.setFont(font(11, true));
    drawText(painter, QRectF(0, 0, w * 0.6, 16), scale, m_result.company);
    painter.setFont(font(8));
    const QString ran = m_result.runAt
                            ? QStringLiteral("Run: %1 %2 (server time)")
                                  .arg(dateText(m_result.runAt->date()), shortTimeText(m_result.runAt->time()))
                            : QStringLiteral("Run: server time not available");
    drawText(painter, QRectF(w * 0.6, 0, w * 0.4, 16), scale, ran, Qt::AlignRight);
    painter.setFont(font(14, true));
    drawText(painter, QRectF(0, 18, w, 22), scale, m_result.title, Qt::AlignHCenter);
    QStringList parameters;
    for (const auto& [caption, value] : m_result.parameters)
        parameters << caption + QStringLiteral(": ") + value;
    painter.setFont(font(9));
    drawText(painter, QRectF(0, 42, w, 14), scale, parameters.join(QStringLiteral("      ")), Qt::AlignHCenter);
    drawRule(painter, 0, w, 60, scale, 1);

    painter.setFont(font(8.5, true));
    painter.setPen(Qt::black);
    for (int c = 0; c < m_result.captions.size(); ++c) {
        const QRectF cell(m_columnX.at(c) + 2, 64, m_columnX.at(c + 1) - m_columnX.at(c) - 4, 16);
        drawCaption(painter, cell, scale, m_result.captions.at(c),
                    m_result.alignRight.at(c) ? Qt::AlignRight : Qt::AlignLeft);
    }
    drawRule(painter, 0, w, kHeader - 3, scale);

    painter.setFont(font(8));
    painter.setPen(Qt::black);
    drawText(painter, QRectF(0, m_page.height() - kFoot + 4, w, kFoot - 4), scale,
             QStringLiteral("Page %1 of %2").arg(page + 1).arg(pageCount()), Qt::AlignHCenter);
}

void ReportPages::paintLine(QPainter& painter, const Item& item, double y, double scale) const
{
    const ReportLine& line = m_result.lines.at(item.line);
    const double w = m_page.width();
    auto cells = [&](double top, double height) {
        for (int c = 0; c < line.cells.size() && c + 1 < m_columnX.size(); ++c) {
            const QRectF cell(m_columnX.at(c) + 2, top, m_columnX.at(c + 1) - m_columnX.at(c) - 4, height);
            drawText(painter, cell, scale, line.cells.at(c),
                     m_result.alignRight.value(c) ? Qt::AlignRight : Qt::AlignLeft);
        }
    };
    switch (line.kind) {
    case ReportLine::GroupHeader: {
        const double indent = line.level * kIndent;
        if (line.level == 0) {
            painter.fillRect(scaled(QRectF(0, y + 1, w, kGroupHeader - 2), scale), QColor(232, 232, 232));
        }
        painter.setPen(Qt::black);
        painter.setFont(font(9, true));
        drawText(painter, QRectF(indent + 2, y, w - indent - 4, kGroupHeader), scale,
                 item.continued ? line.text + QStringLiteral(" (continued)") : line.text);
        break;
    }
    case ReportLine::Detail:
        painter.setPen(Qt::black);
        painter.setFont(font(8.5));
        cells(y, kRow);
        break;
    case ReportLine::GroupFooter:
    case ReportLine::GrandTotal: {
        const bool grand = line.kind == ReportLine::GrandTotal;
        const double height = grand ? kGrandTotal : kFooter;
        const double indent = grand ? 0 : line.level * kIndent;
        double top = y;
        painter.setFont(font(grand ? 9 : 8.5, true));
        painter.setPen(Qt::black);
        // The caption takes the columns left of the first total, or a row of its own.
        int firstTotal = 0;
        while (firstTotal < line.cells.size() && line.cells.at(firstTotal).isEmpty())
            ++firstTotal;
        if (footerNeedsOwnCaptionRow(line)) {
            drawText(painter, QRectF(indent + 2, top, w - indent - 4, kRow), scale, line.text);
            top += kRow;
        } else {
            drawText(painter, QRectF(indent + 2, top, m_columnX.value(firstTotal, w) - indent - 4, height), scale,
                     line.text);
        }
        const double ruleFrom = m_columnX.value(firstTotal, 0);
        drawRule(painter, footerNeedsOwnCaptionRow(line) ? indent : ruleFrom, w, top + 1, scale);
        if (grand)
            drawRule(painter, footerNeedsOwnCaptionRow(line) ? indent : ruleFrom, w, top + 2.5, scale);
        painter.setFont(font(grand ? 9 : 8.5, true));
        painter.setPen(Qt::black);
        cells(top + 1, height - 2);
        break;
    }
    }
}

void ReportPages::paintPage(QPainter& painter, int page, double scale) const
{
    paintHeader(painter, page, scale);
    double y = kHeader;
    for (const Item& item : m_pages.value(page)) {
        paintLine(painter, item, y, scale);
        y += lineHeight(m_result.lines.at(item.line));
    }
}

bool ReportPages::paint(const ReportResult& result, QPagedPaintDevice* device)
{
    const QRectF area = device->pageLayout().paintRectPoints();
    const ReportPages pages(result, area.size());
    QPainter painter;
    if (!painter.begin(device))
        return false;
    const double scale = device->logicalDpiY() / 72.0;
    for (int page = 0; page < pages.pageCount(); ++page) {
        if (page > 0 && !device->newPage())
            return false;
        pages.paintPage(painter, page, scale);
    }
    return painter.end();
}

QSizeF ReportPages::defaultPagePoints(bool landscape)
{
    const QPageLayout layout(QPageSize(QPageSize::A4), landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                             QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
    return layout.paintRectPoints().size();
}

bool saveReportPdf(const ReportResult& result, const QString& path)
{
    QPdfWriter writer(path);
    writer.setTitle(result.title);
    writer.setCreator(QStringLiteral("Varnel Trevo"));
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4),
                                     result.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                                     QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter));
    return ReportPages::paint(result, &writer);
}

} // namespace trevo
