// Value scale rules and small conversions shared by layout and painting.
#include "chart/chart_internal.h"

#include <algorithm>

namespace tq::chart {

// A surface is accepted only when it is non-null and every listed member is non-zero; a single
// missing callback rejects the whole surface.
bool usable(const TqSurface *s) {
    return s != nullptr && s->pixelsPerInchY && s->save && s->restore && s->setPen &&
           s->setBrush && s->setPatternBrush && s->setTextColor && s->setTextBackground &&
           s->setFont && s->textExtent && s->textOut && s->moveTo && s->lineTo &&
           s->rectangle && s->polygon4 && s->getClip && s->setClip && s->setOrigin;
}

int16_t fontHeight(Canvas &c) {
    // 8 points at the surface's vertical resolution (72 points per inch).
    return clamp16(std::lround(8.0 * c.pixelsPerInchY() / 72.0));
}

// The pane height is cut into label slots two character heights tall. For example, top 0, bottom
// 400 and charheight 10 give 20 slots; min 0 and max 4999 give v = 5000 / 20 = 250, scaled once to
// 25 with factor 10, so the step is 250. No room or a non-finite range returns 0.
float scaleStep(int top, int bottom, float *min, float *max, int charheight, bool round) {
    if (charheight <= 0) return 0.0f;
    const int n = (bottom - top) / (2 * charheight);
    if (n <= 0) return 0.0f;
    float v = (*max - *min + 1) / static_cast<float>(n);
    if (!std::isfinite(v)) return 0.0f;
    float factor = 1;
    while (v > 100) {
        v = v / 10;
        factor = factor * 10;
    }
    float base, step;
    if (v <= 1) base = step = 1;
    else if (v <= 2) base = step = 2;
    else if (v <= 5) base = step = 5;
    else if (v <= 10) base = step = 10;
    else if (v <= 25) base = step = 25;
    else if (v <= 50) base = step = 50;
    else {
        // Here v lies above 50 and at most 100, so the step rounds to the nearer multiple of 50:
        // 74 gives 50 and 99.6 gives 100.
        base = 50;
        step = static_cast<float>(50 * std::floor((v + 0.5) / 50));
    }
    // min drops to a multiple of base, and max rises to the next multiple unless it lies within
    // 0.1 of one: base 5 turns max 12 into 15 and leaves max 15 at 15.
    if (round) {
        *min = static_cast<float>(base * std::floor(*min / base));
        *max = static_cast<float>(base * std::floor((base + static_cast<double>(*max) - 0.1) / base));
    }
    return step * factor;
}

// The map is linear, with min at bottom and max at top: v 5 on 0..10 with top 0 and bottom 100
// gives 50. Equal bounds or a non-finite result give bottom.
long ypos(float v, float min, float max, int top, int bottom) {
    if (max == min) return bottom;
    const float y = static_cast<float>(bottom) -
                    (v - min) * (static_cast<float>(bottom - top) / (max - min));
    if (!std::isfinite(y)) return bottom;
    return truncLong(y);
}

uint16_t dayOf(const TqBars &bars, long i) {
    if (i < 0 || i >= bars.date.length) return 0;
    // A float date array may hold anything; only day numbers pass.
    const long day = truncLong(tqGetArrayItem(&bars.date, static_cast<uint16_t>(i)));
    return day >= 0 && day <= 65535 ? static_cast<uint16_t>(day) : 0;
}

// The smallest of barsize and the open, high, low and close lengths, where an unallocated array
// counts as 0; never negative.
int usableBars(const TqBars &b) {
    int n = b.barsize;
    for (const TqArray *a : {&b.open, &b.high, &b.low, &b.close})
        n = std::min(n, a->base ? static_cast<int>(a->length) : 0);
    return std::max(n, 0);
}

// The value is written as a whole number right-aligned in six columns; the result is whatever
// sformat reports.
int16_t scaleLabel(char *out, std::size_t capacity, float v) {
    return sformat(out, capacity, "%6li", truncLong(v));
}

}  // namespace tq::chart
