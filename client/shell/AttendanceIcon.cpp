/*
 * Draws the client's attendance icon with QPainter through drawnIcon: a white rounded sheet
 * outlined in dark blue, a blue heading band, two ring strokes across its top edge and a green
 * tick.
 */
#include "client/shell/AttendanceIcon.h"

#include "core/widgets/DrawnIcon.h"

#include <QPainter>
#include <QPainterPath>

namespace trevo::client {

QIcon attendanceIcon()
{
    return trevo::drawnIcon([](QPainter& painter) {
        // The sheet with its blue heading.
        painter.setPen(QPen(QColor(31, 78, 121), 1));
        painter.setBrush(Qt::white);
        // The .5 offsets put the 1-wide outline on pixel centres so it stays sharp. The sheet
        // spans x 1.5–14.5 and y 2.5–15.
        painter.drawRoundedRect(QRectF(1.5, 2.5, 13, 12.5), 1.5, 1.5);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(46, 134, 193));
        painter.drawRect(QRectF(2, 3, 12, 3));
        // Two rings that hold the sheets.
        painter.setPen(QPen(QColor(31, 78, 121), 1.2, Qt::SolidLine, Qt::RoundCap));
        // Each ring runs from y 1 to 4.5, so it crosses the sheet's top edge at 2.5.
        painter.drawLine(QPointF(5, 1), QPointF(5, 4.5));
        painter.drawLine(QPointF(11, 1), QPointF(11, 4.5));
        // The tick.
        QPainterPath tick;
        // The tick goes down from (4.5, 10) to (7, 12.5), then up to (11.5, 7.5).
        tick.moveTo(4.5, 10);
        tick.lineTo(7, 12.5);
        tick.lineTo(11.5, 7.5);
        painter.setPen(QPen(QColor(40, 160, 70), 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(tick);
    });
}

} // namespace trevo::client
