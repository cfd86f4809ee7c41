// One series drawn in one of eight styles into a rectangle of the surface
// (tqChart), and the horizontal reference line (tqChartGrid). Each style is
// one small routine over the same bar-slot geometry.
#include "chart/chart_internal.h"

#include <algorithm>

namespace {

using tq::FloatView;
using tq::chart::Canvas;
using tq::chart::itemAt;
using tq::chart::truncLong;

// The geometry every style shares, in coordinates relative to the pane's
// top-left corner: bar i sits in slot k = i - first of width w, h is half a
// slot (for ticks and arrow heads) and H is the pane's bottom row.
struct Plot {
    Canvas &c;
    FloatView series;   // the values of types 4 to 8
    const TqBars *bars;
    long first, end;    // visible items, both included
    long length;        // items of the series (bars for types 1 to 3)
    long w, h, H;
    float min, scale;

    long y(float v) const { return H - truncLong((v - min) * scale); }
    long slot(long i) const { return (i - first) * w; }
    FloatView field(const TqArray &a) const { return tq::floats(&a); }
    // Visible items that exist, from the first one at or after 0.
    long from() const { return std::max(first, 0L); }
    long to() const { return std::min(end, length - 1); }
};

void drawBars(Plot &p, bool withOpen) {
    const FloatView open = p.field(p.bars->open), high = p.field(p.bars->high),
                    low = p.field(p.bars->low), close = p.field(p.bars->close);
    for (long i = p.from(); i <= p.to(); ++i) {
        const long x = p.slot(i) + 1 + p.h;
        p.c.line(x, p.y(itemAt(high, i)), x, p.y(itemAt(low, i)) + 1);
        const long yc = p.y(itemAt(close, i));
        p.c.line(x + 1, yc, x + 1 + p.h, yc);
        const float o = itemAt(open, i);
        if (withOpen && o != 0) {
            // The open tick mirrors the close tick on the left of the bar.
            const long yo = p.y(o);
            p.c.line(x - 1, yo, x - 1 - p.h, yo);
        }
    }
}

void drawCandles(Plot &p, uint32_t rising, uint32_t falling) {
    const FloatView open = p.field(p.bars->open), high = p.field(p.bars->high),
                    low = p.field(p.bars->low), close = p.field(p.bars->close);
    const long q = p.w % 2 == 0 ? 2 : 3;
    uint32_t brush = rising;
    p.c.brush(brush);
    for (long i = p.from(); i <= p.to(); ++i) {
        const long x = p.slot(i) + 1;
        const long right = x + p.w - q + 1;
        p.c.line(x + p.h, p.y(itemAt(high, i)), x + p.h, p.y(itemAt(low, i)) + 1);
        const float o = itemAt(open, i), cl = itemAt(close, i);
        if (o == 0 || o == cl) {
            p.c.line(x, p.y(cl), right, p.y(cl));
            continue;
        }
        const uint32_t want = o < cl ? rising : falling;
        if (want != brush) p.c.brush(brush = want);
        if (o < cl) p.c.rectangle(x, p.y(cl), right, p.y(o) + 1);
        else p.c.rectangle(x, p.y(o), right, p.y(cl) + 1);
    }
}

void drawHistogram(Plot &p) {
    const long y0 = truncLong(static_cast<float>(p.H) + p.min * p.scale);  // row of the value 0
    const long q = p.w == 1 ? 0 : 1;
    for (long i = p.from(); i <= p.to(); ++i) {
        const long x = p.slot(i) + 1;
        p.c.rectangle(x, y0, x + p.w - q, p.y(itemAt(p.series, i)) + 1);
    }
}

// First non-zero item of the visible series before its last drawable one,
// or -1: a line needs a start and at least one more point.
long firstNonZero(const Plot &p) {
    for (long i = p.from(); i < p.to(); ++i)
        if (itemAt(p.series, i) != 0) return i;
    return -1;
}

void drawLine(Plot &p) {
    const long i0 = firstNonZero(p);
    if (i0 < 0) return;
    p.c.moveTo(p.slot(i0) + 1, p.y(itemAt(p.series, i0)));
    for (long i = i0 + 1; i <= p.to(); ++i) p.c.lineTo(p.slot(i) + p.h, p.y(itemAt(p.series, i)));
}

void drawDots(Plot &p) {
    long i = p.from();
    while (i <= p.to() && itemAt(p.series, i) == 0) ++i;
    for (; i <= p.to(); ++i) {
        const long x = p.slot(i) + 1 + p.h, y = p.y(itemAt(p.series, i));
        p.c.line(x, y, x, y + 1);
    }
}

void drawArea(Plot &p) {
    const long i0 = firstNonZero(p);
    if (i0 < 0) return;
    long px = p.slot(i0) + 1, py = p.y(itemAt(p.series, i0));
    for (long i = i0 + 1; i <= p.to(); ++i) {
        const long x = p.slot(i) + p.h, y = p.y(itemAt(p.series, i));
        const long corners[8] = {px, py, px, p.H, x, p.H, x, y};
        p.c.polygon4(corners);
        px = x;
        py = y;
    }
}

// An arrow along x from its tip at row `tip`, its tail `len` rows away in
// direction `dir` (+1 down, -1 up), optionally with a bar across the tail.
void arrow(Plot &p, long x, long tip, int dir, bool tailBar) {
    const long tail = tip + dir * p.w;
    p.c.moveTo(x, tail);
    p.c.lineTo(x, tip);
    p.c.lineTo(x + p.h, tip + dir * p.h);
    p.c.line(x, tip, x - p.h, tip + dir * p.h);
    if (tailBar) p.c.line(x - p.h, tail, x + p.h, tail);
}

void drawArrows(Plot &p, uint32_t up, uint32_t down, uint32_t barred) {
    const FloatView high = p.field(p.bars->high), low = p.field(p.bars->low);
    uint32_t pen = up;
    auto use = [&](uint32_t color) {
        if (color != pen) p.c.pen(tq::chart::kSolid, 1, pen = color);
    };
    for (long i = p.from(); i <= p.to(); ++i) {
        const long flags = truncLong(itemAt(p.series, i));
        if (flags == 0) continue;
        const long x = p.slot(i) + 1 + p.h;
        const long ya = p.H - truncLong((itemAt(high, i) - p.min) * p.scale + 2);
        const long yb = p.H - truncLong((itemAt(low, i) - p.min) * p.scale - 2);
        if (flags & 1) {
            use(up);
            arrow(p, x, yb, +1, false);
        }
        if (flags & 4) {
            use(barred);
            arrow(p, x, yb + p.w, +1, true);
        }
        if (flags & 2) {
            use(down);
            arrow(p, x, ya, -1, false);
        }
        if (flags & 8) {
            use(barred);
            arrow(p, x, ya - p.w, -1, true);
        }
    }
}

// The 8 x 8 hatch: each hex digit of the low 16 bits, most significant
// first, is one row (its four bits twice); rows 4 to 7 repeat rows 0 to 3.
void hatchRows(uint32_t code, uint8_t rows[8]) {
    for (int r = 0; r < 4; ++r) {
        const unsigned digit = (code >> (12 - 4 * r)) & 0xF;
        rows[r] = rows[r + 4] = static_cast<uint8_t>(digit * 17);
    }
}

void selectFill(Canvas &c, uint32_t color, uint32_t color2, uint32_t color3) {
    if (color3 == 0) {
        c.brush(color2);
        return;
    }
    uint8_t rows[8];
    hatchRows(color3, rows);
    c.patternBrush(rows);
    c.textColor(color);
    c.textBackground(color2);
}

// The visible part of a clip box and the pane (right and bottom excluded).
void clipTo(Canvas &c, long left, long top, long right, long bottom) {
    int16_t box[4];
    c.getClip(box);
    const int16_t pane[4] = {tq::chart::clamp16(left), tq::chart::clamp16(top),
                             tq::chart::clamp16(right + 1), tq::chart::clamp16(bottom + 1)};
    box[0] = std::max(box[0], pane[0]);
    box[1] = std::max(box[1], pane[1]);
    box[2] = std::max(box[0], std::min(box[2], pane[2]));
    box[3] = std::max(box[1], std::min(box[3], pane[3]));
    c.setClip(box);
}

}  // namespace

extern "C" {

int16_t tqChart(TqSurface *surface, const TqArray *data, const TqBars *bars, int16_t first,
                int16_t last, int16_t perscreen, float min, float max, int16_t left, int16_t top,
                int16_t right, int16_t bottom, int16_t linetype, uint32_t color, uint32_t color2,
                uint32_t color3) {
    if (!tq::chart::usable(surface) || linetype < 1 || linetype > 8 || perscreen < 1)
        return TQ_ERR_PARM;
    static const TqArray noData{};
    static const TqBars noBars{};
    const TqArray *series = data ? data : &noData;
    const TqBars *barSet = bars ? bars : &noBars;
    if (linetype == 5 && !tq::chart::hasData(*series) && tq::chart::hasBars(*barSet))
        series = &barSet->close;

    long lastItem = last, length;
    if (linetype <= 3) {
        if (!tq::chart::hasBars(*barSet)) return TQ_ERR_PARM;
        length = tq::chart::usableBars(*barSet);
        lastItem = std::min(lastItem, barSet->barsize - 1L);
    } else {
        if (!tq::chart::hasData(*series)) return TQ_ERR_PARM;
        length = series->length;
        if (linetype <= 6) lastItem = std::min(lastItem, length - 1);
    }
    const float scale = static_cast<float>(bottom - top) / (max - min);
    if (max == min || lastItem == first || !std::isfinite(scale)) return TQ_ERR_PARM;

    Canvas c(surface);
    const long width = static_cast<long>(right) - left + 1;
    const long w = static_cast<long>(std::floor(static_cast<double>(width) / perscreen));
    const long x0 = left + (width - perscreen * w) / 2;
    Plot p{c, tq::floats(series), barSet, first, std::min<long>(lastItem, first + perscreen - 1L),
           length, w, (w - 2) / 2, static_cast<long>(bottom) - top, min, scale};

    c.save();
    clipTo(c, x0, top, right, bottom);
    c.origin(x0, top);
    if (linetype == 7)
        c.nullPen();
    else if (linetype == 5)  // style and width come in the second and third colour
        c.pen(std::min<uint32_t>(color3, 32767), std::min<uint32_t>(color2, 32767), color);
    else
        c.pen(tq::chart::kSolid, 1, color);
    if (linetype == 4 || linetype == 7) selectFill(c, color, color2, color3);

    switch (linetype) {
    case 1: drawBars(p, false); break;
    case 2: drawBars(p, true); break;
    case 3: drawCandles(p, color2, color3); break;
    case 4: drawHistogram(p); break;
    case 5: drawLine(p); break;
    case 6: drawDots(p); break;
    case 7: drawArea(p); break;
    default: drawArrows(p, color, color2, color3); break;
    }
    c.restore();
    return TQ_OK;
}

void tqChartGrid(TqSurface *surface, float value, float min, float max, int16_t left, int16_t top,
                 int16_t right, int16_t bottom, uint32_t color, int16_t style) {
    if (!tq::chart::usable(surface) || max == min) return;
    const float y = static_cast<float>(bottom) -
                    (value - min) * (static_cast<float>(bottom - top) / (max - min));
    // Outside the pane (or not a number): nothing to draw.
    if (!(y <= bottom && y >= top)) return;
    Canvas c(surface);
    c.save();
    c.pen(style, 1, color);
    c.line(left, truncLong(y), right, truncLong(y));
    c.restore();
}

}  // extern "C"
