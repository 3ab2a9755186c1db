/*
 * Paints the desk's icons through drawnIcon rather than loading them from files. A shared helper
 * draws a person, a round head over a rounded body, at a given offset and scale. The list rows use
 * it at full size. The program icon shrinks it and sets it behind a counter.
 */
#include "reception/DeskIcons.h"

#include "core/widgets/DrawnIcon.h"

#include <QPainter>
#include <QPainterPath>

namespace trevo::reception {

namespace {
void drawPerson(QPainter& painter, const QColor& colour, const QPointF& at, double scale)
{
    // save/restore keeps the translate, scale, pen and brush from reaching whatever is painted
    // after the person.
    painter.save();
    painter.translate(at);
    painter.scale(scale, scale);
    painter.setPen(QPen(colour.darker(150), 0.8));
    painter.setBrush(colour);
    painter.drawEllipse(QRectF(5, 1, 6, 6));
    QPainterPath body;
    body.moveTo(2, 15.5);
    body.cubicTo(2, 9, 14, 9, 14, 15.5);
    body.closeSubpath();
    painter.drawPath(body);
    painter.restore();
}
} // namespace

QIcon deskIcon()
{
    return trevo::drawnIcon([](QPainter& painter) {
        // A person behind a counter.
        drawPerson(painter, QColor(46, 134, 193), QPointF(2.5, 0), 0.7);
        painter.setPen(QPen(QColor(31, 78, 121), 0.8));
        painter.setBrush(QColor(196, 140, 80));
        // Drawn after the person, so it covers the lower body: at scale 0.7 the body reaches 15.5
        // × 0.7 ≈ 10.85, below the counter's top at 9.5.
        painter.drawRect(QRectF(0.5, 9.5, 15, 6));
    });
}

QIcon personIcon()
{
    return trevo::drawnIcon([](QPainter& painter) { drawPerson(painter, QColor(46, 134, 193), QPointF(0, 0), 1.0); });
}

} // namespace trevo::reception
