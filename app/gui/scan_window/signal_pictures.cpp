/*
 * Draws each signal picture into a transparent, antialiased square pixmap. Every point is a
 * fraction of the size, so the shapes scale: buy and sell are one filled triangle each, and
 * neutral is two arrows from drawArrow.
 */
#include "gui/scan_window/signal_pictures.h"

#include <QPainter>
#include <QPolygonF>

namespace tarvex {

namespace {

// An arrow of a shaft and a head, pointing up from `bottom` to `top` at x.
void drawArrow(QPainter &painter, double x, double top, double bottom, double head) {
    // dir is +1 when the tip lies above the base in pixel coordinates, so the head opens toward
    // the base. The shaft starts inside the head; at size 18 the up arrow's tip is at 1.44, its
    // head base at 6.84 and its shaft top at 4.68.
    const double dir = bottom > top ? 1.0 : -1.0;
    painter.drawLine(QPointF(x, top + dir * head * 0.6), QPointF(x, bottom));
    painter.drawPolygon(QPolygonF{QPointF(x, top), QPointF(x - head * 0.6, top + dir * head),
                                  QPointF(x + head * 0.6, top + dir * head)});
}

}  // namespace

QPixmap signalPicture(SignalPicture kind, int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const double s = size;
    switch (kind) {
    case SignalPicture::Buy:
        painter.setPen(QPen(QColor(0x00, 0x60, 0x00), 1));
        painter.setBrush(QColor(0x00, 0xB0, 0x00));
        painter.drawPolygon(QPolygonF{QPointF(s / 2, 0.08 * s), QPointF(0.92 * s, 0.88 * s),
                                      QPointF(0.08 * s, 0.88 * s)});
        break;
    case SignalPicture::Sell:
        painter.setPen(QPen(QColor(0x80, 0x00, 0x00), 1));
        painter.setBrush(QColor(0xE0, 0x10, 0x10));
        painter.drawPolygon(QPolygonF{QPointF(0.08 * s, 0.12 * s), QPointF(0.92 * s, 0.12 * s),
                                      QPointF(s / 2, 0.92 * s)});
        break;
    case SignalPicture::Neutral: {
        const QColor dark(0x30, 0x30, 0x30);
        // The pen is s/9 wide, at least 1: 2 pixels at the default size of 18.
        painter.setPen(QPen(dark, std::max(1.0, s / 9)));
        painter.setBrush(dark);
        drawArrow(painter, 0.32 * s, 0.08 * s, 0.92 * s, 0.3 * s);  // up
        drawArrow(painter, 0.68 * s, 0.92 * s, 0.08 * s, 0.3 * s);  // down
        break;
    }
    }
    return pixmap;
}

}  // namespace tarvex
