/*
 * Measures text widths from per-font advances of printable ASCII, and gives an item view cell's
 * padding.
 */
#include "core/widgets/TextWidths.h"

#include <QList>
#include <QStyle>
#include <QWidget>

#include <algorithm>

namespace trevo {

TextWidths::TextWidths(const QFontMetricsF& metrics) : m_metrics(metrics)
{
    // Slot c holds the advance of character c + 32, so the 95 slots run from space through tilde.
    for (int c = 0; c < int(m_advances.size()); ++c)
        m_advances[c] = m_metrics.horizontalAdvance(QChar(c + 32));
}

qreal TextWidths::of(QStringView text) const
{
    qreal sum = 0;
    for (const QChar c : text) {
        const int at = c.unicode() - 32;
        // One character outside the table makes the font measure the whole text, each line apart,
        // instead of summing.
        if (at < 0 || at >= int(m_advances.size())) {
            qreal widest = 0;
            for (const QStringView line : text.split(QLatin1Char('\n')))
                widest = std::max(widest, m_metrics.horizontalAdvance(line.toString()));
            return widest;
        }
        sum += m_advances[at];
    }
    return sum;
}

int cellTextMargins(const QWidget* view)
{
    return 2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1) + 2;
}

} // namespace trevo
