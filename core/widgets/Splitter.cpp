#include "core/widgets/Splitter.h"

#include "core/widgets/Twips.h"

#include <QChildEvent>
#include <QEvent>
#include <QMouseEvent>

namespace trevo {

namespace {
int barPixels(int twips)
{
    return std::max(1, trevo::twipsToPixels(twips));
}

void setColour(QWidget* widget, QPalette::ColorRole role)
{
    QPalette colours = widget->palette();
    colours.setColor(QPalette::Window, colours.color(QPalette::Active, role));
    widget->setPalette(colours);
}
} // namespace

Splitter::Splitter(QWidget* parent) : QSplitter(parent)
{
    // The line is the splitter's child but none of its panes.
    m_addingLine = true;
    m_line = new QFrame(this);
    m_addingLine = false;
    setChildrenCollapsible(false);
    setHandleWidth(barPixels(m_restThickness));
    m_line->setObjectName(QStringLiteral("dragLine"));
    m_line->setFrameShape(QFrame::NoFrame);
    m_line->setAutoFillBackground(true);
    setColour(m_line, QPalette::Dark);
    m_line->hide();
}

void Splitter::setRestThickness(int twips)
{
    m_restThickness = twips;
    setHandleWidth(barPixels(twips));
    applyLimits();
}

void Splitter::setLowerLimit(int twips)
{
    m_lowerLimit = twips;
    applyLimits();
}

void Splitter::setUpperMargin(int twips)
{
    m_upperMargin = twips;
    applyLimits();
}

// The first pane ends where the bar begins (a thin bar's handle reaches a little over the panes, to be easier to
// grab).
int Splitter::position() const
{
    return count() < 2 ? 0 : trevo::pixelsToTwips(sizes().constFirst());
}

void Splitter::setPosition(double twips)
{
    if (count() < 2)
        return;
    const int first = trevo::twipsToPixels(twips);
    const int total = orientation() == Qt::Vertical ? height() : width();
    // Before the first layout the second pane takes whatever the window gives later.
    setSizes({first, std::max(1, total - first - handleWidth())});
}

int Splitter::thickness() const
{
    return trevo::pixelsToTwips(handleWidth());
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

QSplitterHandle* Splitter::createHandle()
{
    return new SplitterBar(orientation(), this);
}

void Splitter::childEvent(QChildEvent* event)
{
    if (m_addingLine || event->child() == m_line)
        return;
    QSplitter::childEvent(event);
    if (event->type() == QEvent::ChildAdded && event->child()->isWidgetType())
        event->child()->installEventFilter(this);
    if (event->type() == QEvent::ChildAdded || event->type() == QEvent::ChildPolished)
        applyLimits();
}

// A pane whose controls change what they need gets its minimum again.
bool Splitter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::LayoutRequest && indexOf(qobject_cast<QWidget*>(watched)) >= 0)
        applyLimits();
    return QSplitter::eventFilter(watched, event);
}

// The first pane reaches at least the lower limit; the second leaves the bar at or before the upper limit. A pane
// whose controls need more keeps what they need.
void Splitter::applyLimits()
{
    for (int i = 0; i < std::min(2, count()); ++i) {
        QWidget* pane = widget(i);
        const int limit = i == 0 ? trevo::twipsToPixels(m_lowerLimit)
                                 : trevo::twipsToPixels(m_upperMargin) - handleWidth();
        const QSize needs = pane->minimumSizeHint();
        if (orientation() == Qt::Vertical) {
            // Wrapped texts need the height they take at the pane's width.
            const int wraps = pane->hasHeightForWidth() ? pane->heightForWidth(width()) : 0;
            pane->setMinimumHeight(std::max({0, limit, needs.height(), wraps}));
        } else {
            pane->setMinimumWidth(std::max({0, limit, needs.width()}));
        }
    }
    setStretchFactor(0, 0);
    if (count() > 1)
        setStretchFactor(1, 1);
}

void Splitter::resizeEvent(QResizeEvent* event)
{
    QSplitter::resizeEvent(event);
    if (orientation() == Qt::Vertical)
        applyLimits();
}

int Splitter::along(const QPoint& point) const
{
    return orientation() == Qt::Vertical ? point.y() : point.x();
}

void Splitter::placeLine(int pixels, int twips)
{
    const int thick = barPixels(twips);
    if (orientation() == Qt::Vertical)
        m_line->setGeometry(0, pixels, width(), thick);
    else
        m_line->setGeometry(pixels, 0, thick, height());
}

void Splitter::press()
{
    *m_drag = true;
    placeLine(sizes().constFirst(), m_dragOnPress ? kDragThickness : m_restThickness);
    m_line->show();
    m_line->raise();
}

// The line follows the pointer; the panes stay until the release.
void Splitter::dragTo(int pixels)
{
    if (!dragging())
        return;
    placeLine(pixels, kDragThickness);
}

void Splitter::release(int pixels)
{
    const int inner = trevo::pixelsToTwips(orientation() == Qt::Vertical ? height() : width());
    *m_drag = false;
    m_line->hide();
    const int ends = clampPosition(trevo::pixelsToTwips(pixels), m_lowerLimit, inner, m_upperMargin);
    moveSplitter(trevo::twipsToPixels(ends), 1);
    emit released();
}

SplitterBar::SplitterBar(Qt::Orientation orientation, Splitter* parent) : QSplitterHandle(orientation, parent)
{
    setAutoFillBackground(true);
    setColour(this, QPalette::Button);
}

int SplitterBar::pointer(const QMouseEvent* event) const
{
    return owner()->along(mapToParent(event->position().toPoint()));
}

void SplitterBar::mousePressEvent(QMouseEvent* event)
{
    owner()->press();
    event->accept();
}

void SplitterBar::mouseMoveEvent(QMouseEvent* event)
{
    owner()->dragTo(pointer(event));
    event->accept();
}

void SplitterBar::mouseReleaseEvent(QMouseEvent* event)
{
    if (owner()->dragging())
        owner()->release(owner()->along(owner()->dragLine()->pos()));
    event->accept();
}

} // namespace trevo
