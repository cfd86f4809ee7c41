/*
 * Keeps the chart as an image in stored_ and copies it to the screen on each paint. The support,
 * resistance and cross lines are drawn over the copy and never into the image. paint and
 * drawTrendLine change the image itself, while moveCrossLine and setLevel change only overlay
 * state. Every one of them ends in update(), so a moving cross line repaints without redrawing the
 * chart.
 */
#include "gui/widgets/picture_area.h"

#include "chart/pivots.h"

#include <QMouseEvent>
#include <QPainter>

namespace tarvex {

PictureArea::PictureArea(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Picchart"));
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // paintEvent fills the area with the stored image, which resizeEvent keeps at the widget's
    // size, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureArea::paint(const std::function<void(TqSurface *)> &draw) {
    stored_.paint(draw);
    update();
}

void PictureArea::resizePicture(QSize size) {
    resize(size);
    // The image is resized only on a real change. resizeEvent makes the same check when Qt later
    // delivers the resize, so the image is not resized twice.
    if (size != stored_.image().size())
        stored_.resize(size);
}

void PictureArea::drawTrendLine(QPoint from, QPoint to) {
    QPainter painter(&stored_.image());
    painter.setPen(QPen(Qt::black, 1));
    painter.drawLine(from, to);
    update();
}

void PictureArea::moveCrossLine(int x, int top) {
    crossX_ = x;
    crossTop_ = top;
    update();
}

void PictureArea::setLevel(Level &level, int left, int y) {
    level.left = left;
    level.y = y;
    level.shown = true;
    update();
}

void PictureArea::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.drawImage(0, 0, stored_.image());
    const auto drawLevel = [&](const Level &level, const QColor &color) {
        if (!level.shown)
            return;
        painter.setPen(QPen(color, 1));
        painter.drawLine(level.left, level.y, width(), level.y);
    };
    drawLevel(support1, kSupportLineColor);
    drawLevel(resistance1, kResistanceLineColor);
    // crossX_ stays empty until moveCrossLine is first called. From then on the line is drawn on
    // every paint.
    if (crossX_) {
        painter.setPen(QPen(Qt::black, 1));
        painter.drawLine(*crossX_, crossTop_, *crossX_, height());
    }
}

void PictureArea::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    if (size() != stored_.image().size())
        stored_.resize(size());
}

void PictureArea::mouseMoveEvent(QMouseEvent *event) {
    emit mouseMoved(event->position().toPoint());
}

void PictureArea::mousePressEvent(QMouseEvent *event) {
    if (event->button() == Qt::LeftButton)
        emit leftPressed(event->position().toPoint());
}

}  // namespace tarvex
