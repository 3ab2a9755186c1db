#pragma once

#include <QRect>
#include <QWidget>

#include <cmath>

// The windows give sizes and positions in twips, the unit of their designs: 15 twips make one pixel.
namespace trevo {

constexpr int kTwipsPerPixel = 15;

inline int twipsToPixels(double twips)
{
    return static_cast<int>(std::lround(twips / kTwipsPerPixel));
}

inline int pixelsToTwips(int pixels)
{
    return pixels * kTwipsPerPixel;
}

// Places a control by twips, as the windows' layout steps give it.
inline void moveTwips(QWidget* widget, double left, double top, double width, double height)
{
    widget->setGeometry(twipsToPixels(left), twipsToPixels(top), std::max(0, twipsToPixels(width)),
                        std::max(0, twipsToPixels(height)));
}

} // namespace trevo
