#include "tapon/TaponIcons.h"

#include "core/widgets/DrawnIcon.h"

#include <QPainter>

namespace trevo::tapon {

QIcon taponIcon(TaponPicture picture)
{
    return trevo::drawnIcon([picture](QPainter& painter) {
        // A clock face: grey while nobody is logged on, blue once logged on.
        const QColor face = picture == TaponPicture::SignedOut ? QColor(150, 156, 164) : QColor(46, 134, 193);
        painter.setPen(QPen(QColor(31, 78, 121), 1));
        painter.setBrush(face);
        painter.drawEllipse(QRectF(0.5, 0.5, 15, 15));
        painter.setPen(QPen(Qt::white, 1.6, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(8, 8), QPointF(8, 3.5));
        painter.drawLine(QPointF(8, 8), QPointF(11.5, 9.5));

        // The task clock running: a green light.
        if (picture == TaponPicture::Running) {
            painter.setPen(QPen(Qt::white, 1));
            painter.setBrush(QColor(40, 190, 70));
            painter.drawEllipse(QRectF(9, 9, 6.5, 6.5));
        }
    });
}

} // namespace trevo::tapon
