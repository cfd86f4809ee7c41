// What the chart engine's files share: a thin drawing helper over the caller's
// surface, safe number conversions and the value scale rules.
#pragma once

#include "core/internal.h"

#include <cmath>
#include <cstdint>

namespace tq::chart {

constexpr int16_t kNullPen = 5;
constexpr int16_t kSolid = 0;

// Pixel coordinates and labels come from float arithmetic on caller data; a
// NaN or an out-of-range value must not reach an integer conversion.
inline long truncLong(double v) {
    if (!(v == v)) return 0;
    if (v > 2147483647.0) return 2147483647L;
    if (v < -2147483648.0) return -2147483647L - 1;
    return static_cast<long>(v);
}

inline int16_t clamp16(long v) {
    if (v > 32767) return 32767;
    if (v < -32768) return -32768;
    return static_cast<int16_t>(v);
}

// True when every operation of the surface is there.
bool usable(const TqSurface *s);

// Forwards to the surface, clamping coordinates into its 16-bit range.
class Canvas {
public:
    explicit Canvas(TqSurface *s) : s_(s) {}
    void save() { s_->save(s_->ctx); }
    void restore() { s_->restore(s_->ctx); }
    int16_t pixelsPerInchY() { return s_->pixelsPerInchY(s_->ctx); }
    void pen(long style, long width, uint32_t color) {
        s_->setPen(s_->ctx, clamp16(style), clamp16(width), color);
    }
    void nullPen() { pen(kNullPen, 1, 0); }
    void brush(uint32_t color) { s_->setBrush(s_->ctx, color); }
    void patternBrush(const uint8_t rows[8]) { s_->setPatternBrush(s_->ctx, rows); }
    void textColor(uint32_t c) { s_->setTextColor(s_->ctx, c); }
    void textBackground(uint32_t c) { s_->setTextBackground(s_->ctx, c); }
    void font(int16_t pixelHeight) { s_->setFont(s_->ctx, pixelHeight); }
    void textExtent(const char *text, int16_t length, int16_t *w, int16_t *h) {
        s_->textExtent(s_->ctx, text, length, w, h);
    }
    void text(long x, long y, const char *text, long length) {
        s_->textOut(s_->ctx, clamp16(x), clamp16(y), text, clamp16(length));
    }
    void moveTo(long x, long y) { s_->moveTo(s_->ctx, clamp16(x), clamp16(y)); }
    void lineTo(long x, long y) { s_->lineTo(s_->ctx, clamp16(x), clamp16(y)); }
    void line(long x1, long y1, long x2, long y2) {
        moveTo(x1, y1);
        lineTo(x2, y2);
    }
    void rectangle(long l, long t, long r, long b) {
        s_->rectangle(s_->ctx, clamp16(l), clamp16(t), clamp16(r), clamp16(b));
    }
    void polygon4(const long xy[8]) {
        int16_t p[8];
        for (int i = 0; i < 8; ++i) p[i] = clamp16(xy[i]);
        s_->polygon4(s_->ctx, p);
    }
    void getClip(int16_t box[4]) { s_->getClip(s_->ctx, box); }
    void setClip(const int16_t box[4]) { s_->setClip(s_->ctx, box); }
    void origin(long x, long y) { s_->setOrigin(s_->ctx, clamp16(x), clamp16(y)); }

private:
    TqSurface *s_;
};

// Height in pixels of the 8-point chart font on this surface.
int16_t fontHeight(Canvas &c);

// The value scale step for a pane from top to bottom holding min to max:
// about one step per two text rows, at 1, 2, 5, 10, 25, 50 or 100 times a
// power of ten. When `round` is set, min and max are widened to multiples of
// the step's base. A pane lower than two text rows (or a range that is not a
// finite number) has step 0 and keeps its range.
float scaleStep(int top, int bottom, float *min, float *max, int charheight, bool round);

// Row of value v in a pane from top to bottom showing min to max; the bottom
// row when the range is empty.
long ypos(float v, float min, float max, int top, int bottom);

// Item i of a float series, 0 outside it.
inline float itemAt(const FloatView &v, long i) { return i >= 0 && i < v.length ? v[static_cast<int>(i)] : 0.0f; }

// Day number of bar i of a bar set (honouring the integer date array), 0 outside it.
uint16_t dayOf(const TqBars &bars, long i);

inline bool hasBars(const TqBars &b) { return b.date.base != nullptr; }
inline bool hasData(const TqArray &a) { return a.base != nullptr; }

// Bars of a set that every price array can serve.
int usableBars(const TqBars &b);

// Writes a whole value with "%6li" (truncated toward zero); returns the length.
int16_t scaleLabel(char *out, std::size_t capacity, float v);

// Writes the date labels of the visible bars under the panes, with their
// ticks and the vertical grid lines; nothing when the bars carry no dates.
void paintDateStrip(Canvas &c, const TqChartScreen &s, const TqChartLayout &l);

}  // namespace tq::chart
