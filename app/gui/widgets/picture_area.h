// The chart window's picture area: it keeps the chart's stored image and shows
// it, with three lines laid over it that are not part of the image (the cross
// line following the mouse, the first support and the first resistance).
#pragma once

#include "chart/chart_image.h"

#include <QWidget>
#include <optional>

namespace tarvex {

class PictureArea : public QWidget, public ChartPicture {
    Q_OBJECT
public:
    explicit PictureArea(QWidget *parent = nullptr);

    int innerWidth() const override { return stored_.innerWidth(); }
    int innerHeight() const override { return stored_.innerHeight(); }
    // Paints into the stored image and shows it.
    void paint(const std::function<void(TqSurface *)> &draw) override;

    const QImage &image() const { return stored_.image(); }
    // Gives the area and its stored image a new size at once (a hidden
    // widget would otherwise learn of its size only when shown).
    void resizePicture(QSize size);
    // Draws a straight black line into the stored image.
    void drawTrendLine(QPoint from, QPoint to);

    // The vertical cross line at column x, from y = top to the bottom.
    void moveCrossLine(int x, int top);
    std::optional<int> crossLineX() const { return crossX_; }

    // A horizontal line from x = left to the right edge at height y.
    struct Level {
        int left = 0;
        int y = 0;
        bool shown = false;
    };
    Level support1;
    Level resistance1;
    void setLevel(Level &level, int left, int y);

signals:
    void mouseMoved(QPoint at);
    void leftPressed(QPoint at);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    ImagePicture stored_;
    std::optional<int> crossX_;
    int crossTop_ = 0;
};

}  // namespace tarvex
