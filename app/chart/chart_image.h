// A chart picture kept as an image: the stored image of the chart window's
// picture area, and the image the batch command writes to a file.
#pragma once

#include "chart/chart_picture.h"

#include <QImage>

namespace tarvex {

class ImagePicture : public ChartPicture {
public:
    explicit ImagePicture(QSize size = QSize(1, 1));

    int innerWidth() const override { return image_.width(); }
    int innerHeight() const override { return image_.height(); }
    void paint(const std::function<void(TqSurface *)> &draw) override;

    // A new size starts a blank (white) image.
    void resize(QSize size);
    const QImage &image() const { return image_; }
    QImage &image() { return image_; }

private:
    QImage image_;
};

}  // namespace tarvex
