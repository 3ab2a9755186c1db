#include "server/ConsoleIcons.h"

#include "core/widgets/DrawnIcon.h"

#include <QPainter>

namespace trevo::server {

QIcon consoleIcon(bool connected, bool failing)
{
    return trevo::drawnIcon(
        [connected, failing](QPainter& painter) {
            // The server: a dark cabinet with two drive slots.
            painter.setPen(QPen(QColor(40, 48, 60), 1));
            painter.setBrush(QColor(88, 100, 118));
            painter.drawRoundedRect(QRectF(2.5, 0.5, 10, 15), 1.5, 1.5);
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor(210, 216, 224));
            painter.drawRect(QRectF(4.5, 3, 6, 1.5));
            painter.drawRect(QRectF(4.5, 6, 6, 1.5));

            // The light: green while the gate is kept, red while it is not, amber while keeping it fails.
            const QColor light =
                failing ? QColor(245, 165, 0) : (connected ? QColor(40, 190, 70) : QColor(220, 40, 40));
            painter.setPen(QPen(Qt::white, 1));
            painter.setBrush(light);
            painter.drawEllipse(QRectF(8.5, 9.5, 6, 6));
        },
        trevo::kDrawnIconSizes);
}

} // namespace trevo::server
