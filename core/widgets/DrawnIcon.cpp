/*
 * Renders one painting function into a multi-size icon, one transparent pixmap per requested size,
 * each scaled up from the 16-unit grid.
 */
#include "core/widgets/DrawnIcon.h"

#include <QPainter>
#include <QPixmap>

namespace trevo {

QIcon drawnIcon(const std::function<void(QPainter&)>& draw, std::initializer_list<int> sizes)
{
    QIcon icon;
    for (const int size : sizes) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        // At size 48 the factor is 3, so the 16-unit grid fills the whole pixmap.
        painter.scale(size / 16.0, size / 16.0);
        draw(painter);
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace trevo
