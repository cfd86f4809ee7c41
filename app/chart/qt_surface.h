// The chart engine's drawing surface over a QPainter: the chart window, the
// printer and saved images all paint through it.
#pragma once

#include "tqcore32.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPen>
#include <QPoint>
#include <QRect>

#include <array>
#include <vector>

class QPainter;

namespace tarvex {

// Pixel rules of the surface: a line leaves out its end point, a rectangle
// its right column and bottom row; text is written on an opaque background;
// an 8 x 8 pattern brush paints bits 0 in the text colour and bits 1 in the
// text background, aligned to the painter's pixel grid. Colours arrive as
// 0x00BBGGRR and are converted once, when they are selected.
class PainterSurface {
public:
    // Paints on `painter` (which must outlive this object); the painter's own
    // state is saved here and restored by the destructor.
    explicit PainterSurface(QPainter *painter);
    ~PainterSurface();
    PainterSurface(const PainterSurface &) = delete;
    PainterSurface &operator=(const PainterSurface &) = delete;

    TqSurface *surface() { return &surface_; }

    static QColor color(uint32_t bgr);

private:
    struct State {
        QPen pen;
        bool nullPen = false;
        QBrush brush{Qt::white};
        bool pattern = false;
        std::array<uint8_t, 8> rows{};
        QColor text{Qt::black};
        QColor textBack{Qt::white};
        int fontHeight = 0;
        QRect clip;
        QPoint origin;
    };

    void setPen(int16_t style, int16_t width, uint32_t bgr);
    void setFont(int16_t pixelHeight);
    void textExtent(const char *text, int16_t length, int16_t *width, int16_t *height);
    void textOut(int16_t x, int16_t y, const char *text, int16_t length);
    void lineTo(int16_t x, int16_t y);
    void rectangle(int16_t left, int16_t top, int16_t right, int16_t bottom);
    void polygon4(const int16_t xy[8]);
    void getClip(int16_t box[4]) const;
    void setClip(const int16_t box[4]);
    void restore();

    QBrush fill();  // the brush to fill with now (a pattern takes today's text colours)
    void fillArea(const QRect &area);  // with the brush, in device pixels
    const QFont &font();
    void strokeLine(QPoint from, QPoint to);

    QPainter *painter_;
    bool unclipped_ = true;  // the painter came without a clip
    QRect fullClip_;         // the clip box it came with (its device when none)
    std::vector<QPoint> points_;  // pixels of the line being drawn
    TqSurface surface_{};
    State state_;
    std::vector<State> saved_;
    QPoint position_;
    QFont font_;
    int fontFor_ = -1;
    QBrush patternBrush_;
    std::array<uint8_t, 8> patternRows_{};
    QRgb patternColors_[2] = {0, 0};
    bool patternValid_ = false;
    QImage sheet_;  // the pattern painted over an area, for patterned fills
    std::array<uint8_t, 8> sheetRows_{};
    QRgb sheetColors_[2] = {0, 0};
};

}  // namespace tarvex
