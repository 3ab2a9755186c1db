#pragma once

#include <QFontMetricsF>
#include <QStringView>

#include <array>

class QWidget;

namespace trevo {

// Widths of texts in one font, for fitting columns to what they hold. A text of printable ASCII characters is
// measured by the sum of its characters' advances, which kerning only shortens, without shaping it: asking the font
// for each of thousands of cells costs more than filling them. Any other text is measured whole; a text of several
// lines by its widest.
class TextWidths
{
public:
    explicit TextWidths(const QFontMetricsF& metrics);

    qreal of(QStringView text) const;

private:
    QFontMetricsF m_metrics;
    std::array<qreal, 95> m_advances{};
};

// What a cell of an item view needs beside its text: the delegate's margins on either side, and two pixels for the
// layout's rounding (and a grid's line).
int cellTextMargins(const QWidget* view);

} // namespace trevo
