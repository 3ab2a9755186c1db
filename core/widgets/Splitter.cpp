#include "core/widgets/Splitter.h"

#include "core/widgets/Twips.h"

#include <QMouseEvent>

namespace trevo {

namespace {
int barPixels(int twips)
{
    return std::max(1, trevo::twipsToPixels(twips));
}
} // namespace

Splitter::Splitter(QWidget* parent) : QFrame(parent)
{
    setFrameShape(QFrame::NoFrame);
    setAutoFillBackground(true);
    setBarColour(QPalette::Button);
    setOrientation(Qt::Horizontal);
}

void Splitter::setOrientation(Qt::Orientation orientation)
{
    m_orientation = orientation;
    setCursor(orientation == Qt::Horizontal ? Qt::SizeVerCursor : Qt::SizeHorCursor);
    setThickness(m_restThickness);
}

void Splitter::setRestThickness(int twips)
{
    m_restThickness = twips;
    if (!dragging())
        setThickness(twips);
}

int Splitter::position() const
{
    return trevo::pixelsToTwips(m_orientation == Qt::Horizontal ? y() : x());
}

void Splitter::setPosition(double twips)
{
    const int pixels = trevo::twipsToPixels(twips);
    if (m_orientation == Qt::Horizontal)
        move(x(), pixels);
    else
        move(pixels, y());
}

int Splitter::thickness() const
{
    return trevo::pixelsToTwips(m_orientation == Qt::Horizontal ? height() : width());
}

int Splitter::clampPosition(int position, int lowerLimit, int innerSize, int upperMargin)
{
    const int upper = innerSize - upperMargin;
    if (position < lowerLimit)
        position = lowerLimit;
    if (position > upper)
        position = upper;
    return position;
}

void Splitter::mousePressEvent(QMouseEvent* event)
{
    *m_drag = true;
    setBarColour(QPalette::Dark);
    if (m_dragOnPress)
        setThickness(kDragThickness);
    event->accept();
}

void Splitter::mouseMoveEvent(QMouseEvent* event)
{
    if (!dragging())
        return;
    // The bar follows the pointer; the panes stay until the release.
    const QPoint offset = event->position().toPoint();
    if (m_orientation == Qt::Horizontal)
        move(x(), y() + offset.y());
    else
        move(x() + offset.x(), y());
    setThickness(kDragThickness);
    event->accept();
}

void Splitter::mouseReleaseEvent(QMouseEvent* event)
{
    const QWidget* window = parentWidget();
    const int inner =
        window ? trevo::pixelsToTwips(m_orientation == Qt::Horizontal ? window->height() : window->width()) : 0;
    *m_drag = false;
    setBarColour(QPalette::Button);
    setThickness(m_restThickness);
    setPosition(clampPosition(position(), m_lowerLimit, inner, m_upperMargin));
    event->accept();
    emit released();
}

void Splitter::setThickness(int twips)
{
    if (m_orientation == Qt::Horizontal)
        resize(width(), barPixels(twips));
    else
        resize(barPixels(twips), height());
}

void Splitter::setBarColour(QPalette::ColorRole role)
{
    QPalette colours = palette();
    colours.setColor(QPalette::Window, colours.color(QPalette::Active, role));
    setPalette(colours);
}

} // namespace trevo
