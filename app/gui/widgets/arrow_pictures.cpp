/*
 * Paints an arrow button picture into a transparent square pixmap. It draws a grey-edged light
 * rounded face, then a dark blue arrow path built for the left direction and mirrored for the
 * right.
 */
#include "gui/widgets/arrow_pictures.h"

#include <QPainter>
#include <QPainterPath>

namespace tarvex {

QPixmap arrowPicture(ArrowDirection direction, int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // Inset by half a pixel so the one-pixel border lies on pixel centres; the corners round at a
    // sixth of the size.
    const QRectF face(0.5, 0.5, size - 1.0, size - 1.0);
    painter.setPen(QPen(QColor(0x80, 0x80, 0x80), 1));
    painter.setBrush(QColor(0xF0, 0xF0, 0xF0));
    painter.drawRoundedRect(face, size / 6.0, size / 6.0);

    // A shaft and a head pointing left; mirrored for the right arrow.
    const double s = size;
    QPainterPath arrow;
    // For size 16 the tip sits at (2.88, 8), the head spans y 3.2 to 12.8 at x 8, and the shaft
    // reaches x 13.12.
    arrow.moveTo(0.18 * s, 0.50 * s);
    arrow.lineTo(0.50 * s, 0.20 * s);
    arrow.lineTo(0.50 * s, 0.38 * s);
    arrow.lineTo(0.82 * s, 0.38 * s);
    arrow.lineTo(0.82 * s, 0.62 * s);
    arrow.lineTo(0.50 * s, 0.62 * s);
    arrow.lineTo(0.50 * s, 0.80 * s);
    arrow.closeSubpath();
    if (direction == ArrowDirection::Right) {
        QTransform mirror;
        // Together these map x to s − x: the tip at 0.18s moves to 0.82s, and y is unchanged.
        mirror.translate(s, 0);
        mirror.scale(-1, 1);
        arrow = mirror.map(arrow);
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x20, 0x40, 0x90));
    painter.drawPath(arrow);
    return pixmap;
}

}  // namespace tarvex
