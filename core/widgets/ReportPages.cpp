#include "core/widgets/ReportPages.h"

#include "core/TimeText.h"
#include "core/widgets/TextWidths.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <functional>

namespace trevo {

namespace {

// Heights in points.
constexpr double kRow = 12;
constexpr double kGroupHeader = 15;
constexpr double kCaptionLine = 11; // each further line of a group's wrapped caption
constexpr double kFooter = 14;
constexpr double kGrandTotal = 18;
constexpr double kHeader = 84; // company, title, parameters, run time, captions
constexpr double kFoot = 18;
constexpr double kIndent = 10;
constexpr double kPad = 2; // on either side of a cell's text
constexpr double kGap = 3; // more between the figures of a widened column and its neighbour's, and for rounding

// Type sizes in points.
constexpr double kCaptionType = 8.5;
constexpr double kCaptionTwoLinesType = 7.5;
constexpr double kDetailType = 8.5;
constexpr double kFooterType = 8.5;
constexpr double kGrandType = 9;
constexpr double kGroupType = 9;

// A text (a name) is set at most this much smaller before it is shortened.
constexpr double kSmallestText = 0.75;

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

// `text` broken at blanks into lines no wider than `width` where the words allow, as `widthOf` measures them.
QStringList wrapped(const std::function<double(const QString&)>& widthOf, const QString& text, double width)
{
    QStringList lines;
    QString line;
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        if (!line.isEmpty() && widthOf(longer) > width) {
            lines << line;
            line = word;
        } else {
            line = longer;
        }
    }
    lines << line;
    return lines;
}

// Widths in points, the same for every device: measured at a resolution at which hinting rounds nothing.
class PointWidths
{
public:
    explicit PointWidths(const QFont& font) : m_widths(QFontMetricsF(font, reference())) {}
    double of(QStringView text) const { return m_widths.of(text) / kReferenceScale; }

    // The least width in which the words of `text` go on at most two lines.
    double twoLines(const QString& text) const
    {
        const QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        double least = of(text);
        for (qsizetype split = 1; split < words.size(); ++split) {
            least = std::min(least, std::max(of(words.mid(0, split).join(QLatin1Char(' '))),
                                             of(words.mid(split).join(QLatin1Char(' ')))));
        }
        return least;
    }

    // How many lines `text` takes when broken at blanks to `width`.
    int lines(const QString& text, double width) const
    {
        return int(wrapped([this](const QString& line) { return of(line); }, text, width).size());
    }

private:
    static constexpr double kReferenceScale = 16;
    static const QPaintDevice* reference()
    {
        static const QImage device = [] {
            QImage image(1, 1, QImage::Format_RGB32);
            const int dotsPerMeter = qRound(72 * kReferenceScale / 0.0254);
            image.setDotsPerMeterX(dotsPerMeter);
            image.setDotsPerMeterY(dotsPerMeter);
            return image;
        }();
        return &device;
    }

    TextWidths m_widths;
};

// What a text that does not fit may give up: a figure (a number, a date, a total, a caption) only size, a text (a
// name) size down to a limit and then its end.
enum class Fit { Figure, Text };

// Draws `text` whole within the rectangle (points), in the painter's type where it fits, else broken over up to
// `maxLines` lines and set smaller as far as it must be (Fit).
void drawWhole(QPainter& painter, const QRectF& pointsRect, double scale, const QString& text, Fit fit,
               Qt::Alignment align = Qt::AlignLeft, int maxLines = 1)
{
    if (text.isEmpty())
        return;
    const QRectF r = scaled(pointsRect, scale);
    const QFont own = painter.font();
    const double smallest = fit == Fit::Text ? own.pointSizeF() * kSmallestText : 1;
    QFont type = own;
    QStringList lines{text};
    for (;;) {
        const QFontMetricsF metrics(type, painter.device());
        // One line keeps the text as it is, blanks included; only a text too long for it is broken.
        lines = QStringList{text};
        if (maxLines > 1 && metrics.horizontalAdvance(text) > r.width())
            lines =
                wrapped([&metrics](const QString& line) { return metrics.horizontalAdvance(line); }, text, r.width());
        double widest = 0;
        for (const QString& line : lines)
            widest = std::max(widest, metrics.horizontalAdvance(line));
        const bool fits = lines.size() <= maxLines && widest <= r.width() &&
                          (lines.size() == 1 || double(lines.size()) * metrics.lineSpacing() <= r.height() + 0.5);
        if (fits)
            break;
        // A line too wide shrinks at once to its width; too many lines, step by step.
        double next = type.pointSizeF() * (lines.size() == 1 ? std::min(0.98, r.width() / widest) : 0.95);
        if (next < smallest) {
            type.setPointSizeF(smallest);
            if (fit == Fit::Text) {
                // Even at the smallest the text is too long: what does not fit is left out, and "…" says so.
                const QFontMetricsF least(type, painter.device());
                lines = maxLines > 1 ? wrapped([&least](const QString& line) { return least.horizontalAdvance(line); },
                                               text, r.width())
                                     : QStringList{text};
                if (lines.size() > maxLines)
                    lines = lines.mid(0, maxLines - 1) << QStringList(lines.mid(maxLines - 1)).join(QLatin1Char(' '));
                for (QString& line : lines)
                    line = least.elidedText(line, Qt::ElideRight, r.width());
            }
            break;
        }
        type.setPointSizeF(next);
    }
    painter.setFont(type);
    const int flags = int(align | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip);
    if (lines.size() == 1) {
        painter.drawText(r, flags, lines.first());
    } else {
        const double spacing = QFontMetricsF(type, painter.device()).lineSpacing();
        double top = r.center().y() - double(lines.size()) * spacing / 2;
        for (const QString& line : lines) {
            painter.drawText(QRectF(r.left(), top, r.width(), spacing), flags, line);
            top += spacing;
        }
    }
    painter.setFont(own);
}

void drawRule(QPainter& painter, double x1, double x2, double y, double scale, double width = 0.5)
{
    QPen pen(Qt::black);
    pen.setWidthF(width * scale);
    painter.setPen(pen);
    painter.drawLine(QPointF(x1 * scale, y * scale), QPointF(x2 * scale, y * scale));
}

bool isTotal(const ReportLine& line)
{
    return line.kind == ReportLine::GroupFooter || line.kind == ReportLine::GrandTotal;
}

// The first column that holds a total of the line; the number of columns when none does.
int firstTotal(const ReportLine& line)
{
    int column = 0;
    while (column < line.cells.size() && line.cells.at(column).isEmpty())
        ++column;
    return column;
}

// The last column a total takes: one set at the left runs on over the empty cells after it where the other lines
// hold figures (whose columns never give up width), so that a caption-like total ("8396 attended") keeps the
// template's columns.
int spanEnd(const ReportResult& result, const ReportLine& line, int column)
{
    int end = column;
    if (!isTotal(line) || result.alignRight.value(column))
        return end;
    while (end + 1 < line.cells.size() && line.cells.at(end + 1).isEmpty() && result.figures.value(end + 1))
        ++end;
    return end;
}

QString continuedText(const QString& text)
{
    return text + QStringLiteral(" (continued)");
}

} // namespace

ReportPages::ReportPages(const ReportResult& result, const QSizeF& pagePoints) : m_result(result), m_page(pagePoints)
{
    layOutColumns();
    shapeLines();

    const double body = m_page.height() - kHeader - kFoot;
    QList<int> openHeaders; // the line of the header of each open group level
    double y = 0;
    m_pages.append(QList<Item>());
    for (int i = 0; i < result.lines.size(); ++i) {
        const ReportLine& line = result.lines.at(i);
        double need = lineHeight({i, false});
        if (line.kind == ReportLine::GroupHeader)
            need += kRow; // a header stays with what follows it
        if (y + need > body && !m_pages.last().isEmpty()) {
            m_pages.append(QList<Item>());
            y = 0;
            const int repeat = line.kind == ReportLine::GroupHeader ? line.level : int(openHeaders.size());
            for (int level = 0; level < repeat && level < openHeaders.size(); ++level) {
                const Item again{openHeaders.at(level), true};
                m_pages.last().append(again);
                y += lineHeight(again);
            }
        }
        m_pages.last().append({i, false});
        y += lineHeight({i, false});
        if (line.kind == ReportLine::GroupHeader) {
            openHeaders.resize(qMin<qsizetype>(openHeaders.size(), line.level));
            openHeaders.append(i);
        } else if (line.kind == ReportLine::GroupFooter) {
            openHeaders.resize(qMin<qsizetype>(openHeaders.size(), line.level));
        }
    }
}

// Each column as wide as the template makes it, unless what it must show whole needs more.
void ReportPages::layOutColumns()
{
    const qsizetype count = m_result.widths.size();
    const double width = m_page.width();
    double shares = 0;
    for (double w : m_result.widths)
        shares += w;
    QList<double> base;
    for (double w : m_result.widths)
        base << (shares > 0 ? w / shares * width : 0);

    // What each column needs: its caption (over two lines in the smaller type where one is too short), its totals,
    // and in a column of figures every figure the lines hold.
    const PointWidths caption(font(kCaptionType, true));
    const PointWidths captionTwoLines(font(kCaptionTwoLinesType, true));
    const PointWidths detail(font(kDetailType));
    const PointWidths footer(font(kFooterType, true));
    const PointWidths grand(font(kGrandType, true));
    QList<double> need(count, 0);
    for (qsizetype c = 0; c < count; ++c) {
        const QString text = m_result.captions.value(c);
        need[c] = std::min(caption.of(text), captionTwoLines.twoLines(text));
    }
    for (const ReportLine& line : m_result.lines) {
        const PointWidths& type = line.kind == ReportLine::GrandTotal    ? grand
                                  : line.kind == ReportLine::GroupFooter ? footer
                                                                         : detail;
        const bool totals = isTotal(line);
        for (int c = 0; c < count && c < line.cells.size(); ++c) {
            if (!totals && !m_result.figures.value(c))
                continue;
            double others = 0; // what the empty cells after a total give it
            for (int k = c + 1; k <= spanEnd(m_result, line, c); ++k)
                others += base.at(k);
            need[c] = std::max(need[c], type.of(line.cells.at(c)) - others);
        }
    }
    double growth = 0; // what the columns that need more need beyond the template's widths
    double spare = 0;  // what the columns of text can give up
    for (qsizetype c = 0; c < count; ++c) {
        need[c] += 2 * kPad + kGap;
        // A column of figures keeps the template's width at least: lines read later may hold wider values.
        if (m_result.figures.value(c))
            need[c] = std::max(need[c], base.at(c));
        growth += std::max(0.0, need.at(c) - base.at(c));
        if (!m_result.figures.value(c))
            spare += std::max(0.0, base.at(c) - need.at(c));
    }

    QList<double> widths = base;
    if (growth > 0 && growth <= spare) {
        // The columns of text give up what the others need, each in the measure of what it can spare.
        for (qsizetype c = 0; c < count; ++c) {
            if (need.at(c) > base.at(c))
                widths[c] = need.at(c);
            else if (!m_result.figures.value(c))
                widths[c] = base.at(c) - growth * (base.at(c) - need.at(c)) / spare;
        }
    } else if (growth > 0) {
        // Every column at its least is still too wide: the table's type is set smaller, in the same measure.
        double total = 0;
        for (double n : need)
            total += n;
        m_typeScale = width / total;
        for (qsizetype c = 0; c < count; ++c)
            widths[c] = need.at(c) * m_typeScale;
    }
    double x = 0;
    for (double w : widths) {
        m_columnX << x;
        x += w;
    }
    m_columnX << width;
}

// Where the captions of groups and totals need more than one line.
void ReportPages::shapeLines()
{
    const double width = m_page.width();
    const PointWidths group(font(kGroupType, true));
    const PointWidths footer(font(kFooterType, true));
    const PointWidths grand(font(kGrandType, true));
    for (int i = 0; i < m_result.lines.size(); ++i) {
        const ReportLine& line = m_result.lines.at(i);
        Shape shape;
        if (line.kind == ReportLine::GroupHeader) {
            const double room = width - line.level * kIndent - 2 * kPad;
            shape.lines = group.lines(line.text, room);
            shape.continuedLines = group.lines(continuedText(line.text), room);
            if (shape.lines == 1 && shape.continuedLines == 1)
                continue;
        } else if (isTotal(line)) {
            const PointWidths& type = line.kind == ReportLine::GrandTotal ? grand : footer;
            const double indent = line.kind == ReportLine::GrandTotal ? 0 : line.level * kIndent;
            // The caption goes beside the totals where the columns left of the first leave it room, else on rows of
            // its own above them.
            const double beside = m_columnX.value(firstTotal(line), width) - indent - 2 * kPad;
            if (type.of(line.text) <= beside)
                continue;
            shape.lines = type.lines(line.text, width - indent - 2 * kPad);
        } else {
            continue;
        }
        m_shapes.insert(i, shape);
    }
}

QList<int> ReportPages::pageLines(int page) const
{
    QList<int> lines;
    for (const Item& item : m_pages.value(page))
        lines << item.line;
    return lines;
}

double ReportPages::lineHeight(const Item& item) const
{
    const ReportLine& line = m_result.lines.at(item.line);
    const Shape shape = shapeOf(item.line);
    switch (line.kind) {
    case ReportLine::GroupHeader:
        return kGroupHeader + ((item.continued ? shape.continuedLines : shape.lines) - 1) * kCaptionLine;
    case ReportLine::Detail:
        return kRow;
    case ReportLine::GroupFooter:
        return kFooter + (m_shapes.contains(item.line) ? shape.lines * kRow : 0);
    case ReportLine::GrandTotal:
        return kGrandTotal + (m_shapes.contains(item.line) ? shape.lines * kRow : 0);
    }
    return kRow;
}

void ReportPages::paintHeader(QPainter& painter, int page, double scale) const
{
    const double w = m_page.width();
    painter.setPen(Qt::black);
    painter.setFont(font(11, true));
    drawWhole(painter, QRectF(0, 0, w * 0.6, 16), scale, m_result.company, Fit::Text);
    painter.setFont(font(8));
    const QString ran = m_result.runAt
                            ? QStringLiteral("Run: %1 %2 (server time)")
                                  .arg(dateText(m_result.runAt->date()), shortTimeText(m_result.runAt->time()))
                            : QStringLiteral("Run: server time not available");
    drawWhole(painter, QRectF(w * 0.6, 0, w * 0.4, 16), scale, ran, Fit::Figure, Qt::AlignRight);
    painter.setFont(font(14, true));
    drawWhole(painter, QRectF(0, 18, w, 22), scale, m_result.title, Fit::Text, Qt::AlignHCenter);
    QStringList parameters;
    for (const auto& [caption, value] : m_result.parameters)
        parameters << caption + QStringLiteral(": ") + value;
    painter.setFont(font(9));
    // The parameters name what the figures are of: they go on a second line rather than lose a word.
    const QString chosen = parameters.join(QStringLiteral("      "));
    const bool oneLine = QFontMetricsF(painter.font(), painter.device()).horizontalAdvance(chosen) <= w * scale;
    drawWhole(painter, oneLine ? QRectF(0, 42, w, 14) : QRectF(0, 40, w, 19), scale, chosen, Fit::Figure,
              Qt::AlignHCenter, 2);
    drawRule(painter, 0, w, 60, scale, 1);

    painter.setPen(Qt::black);
    for (int c = 0; c < m_result.captions.size() && c + 1 < m_columnX.size(); ++c) {
        // A caption wider than its column goes onto two lines in smaller type.
        QRectF cell(m_columnX.at(c) + kPad, 64, m_columnX.at(c + 1) - m_columnX.at(c) - 2 * kPad, 16);
        const QString& text = m_result.captions.at(c);
        QFont type = font(tableType(kCaptionType), true);
        if (QFontMetricsF(type, painter.device()).horizontalAdvance(text) > cell.width() * scale) {
            type = font(tableType(kCaptionTwoLinesType), true);
            cell.adjust(0, -3, 0, 0);
        }
        painter.setFont(type);
        drawWhole(painter, cell, scale, text, Fit::Figure,
                  m_result.alignRight.value(c) ? Qt::AlignRight : Qt::AlignLeft, 2);
    }
    drawRule(painter, 0, w, kHeader - 3, scale);

    painter.setFont(font(8));
    painter.setPen(Qt::black);
    drawWhole(painter, QRectF(0, m_page.height() - kFoot + 4, w, kFoot - 4), scale,
              QStringLiteral("Page %1 of %2").arg(page + 1).arg(pageCount()), Fit::Figure, Qt::AlignHCenter);
}

void ReportPages::paintLine(QPainter& painter, const Item& item, double y, double scale) const
{
    const ReportLine& line = m_result.lines.at(item.line);
    const double w = m_page.width();
    const double height = lineHeight(item);
    // The cells of a total are figures all; of a detail line, those of the columns of figures.
    auto cells = [&](double top, double cellHeight) {
        for (int c = 0; c < line.cells.size() && c + 1 < m_columnX.size(); ++c) {
            const double right = m_columnX.value(spanEnd(m_result, line, c) + 1, m_page.width());
            const QRectF cell(m_columnX.at(c) + kPad, top, right - m_columnX.at(c) - 2 * kPad, cellHeight);
            drawWhole(painter, cell, scale, line.cells.at(c),
                      isTotal(line) || m_result.figures.value(c) ? Fit::Figure : Fit::Text,
                      m_result.alignRight.value(c) ? Qt::AlignRight : Qt::AlignLeft);
        }
    };
    switch (line.kind) {
    case ReportLine::GroupHeader: {
        const double indent = line.level * kIndent;
        if (line.level == 0)
            painter.fillRect(scaled(QRectF(0, y + 1, w, height - 2), scale), QColor(232, 232, 232));
        painter.setPen(Qt::black);
        painter.setFont(font(kGroupType, true));
        const Shape shape = shapeOf(item.line);
        drawWhole(painter, QRectF(indent + kPad, y, w - indent - 2 * kPad, height), scale,
                  item.continued ? continuedText(line.text) : line.text, Fit::Figure, Qt::AlignLeft,
                  item.continued ? shape.continuedLines : shape.lines);
        break;
    }
    case ReportLine::Detail:
        painter.setPen(Qt::black);
        painter.setFont(font(tableType(kDetailType)));
        cells(y, kRow);
        break;
    case ReportLine::GroupFooter:
    case ReportLine::GrandTotal: {
        const bool grand = line.kind == ReportLine::GrandTotal;
        const double totalsHeight = grand ? kGrandTotal : kFooter;
        const double indent = grand ? 0 : line.level * kIndent;
        const double captionType = grand ? kGrandType : kFooterType;
        double top = y;
        painter.setFont(font(captionType, true));
        painter.setPen(Qt::black);
        // The caption takes the columns left of the first total, or rows of its own.
        const int first = firstTotal(line);
        const bool ownRows = m_shapes.contains(item.line);
        if (ownRows) {
            const int rows = shapeOf(item.line).lines;
            drawWhole(painter, QRectF(indent + kPad, top, w - indent - 2 * kPad, rows * kRow), scale, line.text,
                      Fit::Figure, Qt::AlignLeft, rows);
            top += rows * kRow;
        } else {
            drawWhole(painter, QRectF(indent + kPad, top, m_columnX.value(first, w) - indent - 2 * kPad, totalsHeight),
                      scale, line.text, Fit::Figure);
        }
        const double ruleFrom = ownRows ? indent : m_columnX.value(first, 0);
        drawRule(painter, ruleFrom, w, top + 1, scale);
        if (grand)
            drawRule(painter, ruleFrom, w, top + 2.5, scale);
        painter.setFont(font(tableType(captionType), true));
        painter.setPen(Qt::black);
        cells(top + 1, totalsHeight - 2);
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
        y += lineHeight(item);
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
