/*
 * Holds a chart picture as an RGB32 image; paint wraps a QPainter on the image in a PainterSurface
 * and hands that surface to the drawing callback.
 */
#include "chart/chart_image.h"

#include "chart/qt_surface.h"

#include <QPainter>

namespace tarvex {

ImagePicture::ImagePicture(QSize size) { resize(size); }

void ImagePicture::resize(QSize size) {
    image_ = QImage(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    image_.fill(Qt::white);
}

void ImagePicture::paint(const std::function<void(TqSurface *)> &draw) {
    QPainter painter(&image_);
    PainterSurface surface(&painter);
    draw(surface.surface());
}

}  // namespace tarvex
