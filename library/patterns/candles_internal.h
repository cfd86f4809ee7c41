// What the candle model and the pattern functions share: the fields of the
// candle code, the price reads of a bar set and a view of one bar with its
// neighbours through which every pattern rule is written.
#pragma once

#include "core/internal.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace tq::candles {

// ---- the candle code --------------------------------------------------------
inline int colorOf(uint16_t code) { return code & 3; }
inline int shapeOf(uint16_t code) { return (code >> 2) & 3; }
inline int upperOf(uint16_t code) { return (code >> 4) & 3; }
inline int lowerOf(uint16_t code) { return (code >> 6) & 3; }

inline uint16_t makeCode(int color, int shape, int upper, int lower) {
    return uint16_t(color | shape << 2 | upper << 4 | lower << 6);
}

// ---- prices -------------------------------------------------------------------
// Item i of a price array (no range check; callers check against barCount).
inline float price(const TqArray &a, int i) {
    return static_cast<const float *>(a.base)[i * a.stride + a.column];
}

// Bars that can be read: barsize, but never more than any price array holds,
// so a bar set whose header disagrees with its arrays is still read safely.
inline int barCount(const TqBars *bars) {
    if (bars == nullptr) return 0;
    int n = bars->barsize;
    n = std::min<int>(n, bars->open.base ? bars->open.length : 0);
    n = std::min<int>(n, bars->high.base ? bars->high.length : 0);
    n = std::min<int>(n, bars->low.base ? bars->low.length : 0);
    n = std::min<int>(n, bars->close.base ? bars->close.length : 0);
    return std::max(n, 0);
}

inline bool approxEqual(float a, float b, float tolerance) {
    return std::fabs(a - b) < a * tolerance;
}

// ---- one bar and its neighbours -------------------------------------------------
// The pattern rules read bar i and the bars before it. Every accessor takes
// `back`, the distance from bar i (0 is bar i itself, 1 the bar before, ...).
// A view is opened only when bars i - reach to i all exist, so the rules
// read nothing outside the bar set.
class BarView {
public:
    // False (and nothing may be read) unless bars i - reach to i are bars of
    // the set and the record holds codes.
    bool open(const TqBars *b, const TqCandle *c, int i, int reach) {
        if (c == nullptr || c->codes == nullptr || !openBars(b, i, reach)) return false;
        codes_ = c->codes;
        tolerance_ = c->dojibody;
        return true;
    }

    // The same for the price tests alone: the codes may not be read.
    bool openBars(const TqBars *b, int i, int reach) {
        if (i < reach || i >= barCount(b)) return false;
        bars_ = b;
        i_ = i;
        return true;
    }

    // Candle code fields.
    int color(int back) const { return colorOf(code(back)); }
    int shape(int back) const { return shapeOf(code(back)); }
    int upper(int back) const { return upperOf(code(back)); }
    int lower(int back) const { return lowerOf(code(back)); }
    bool white(int back) const { return color(back) == TQ_CANDLE_WHITE; }
    bool black(int back) const { return color(back) == TQ_CANDLE_BLACK; }
    bool doji(int back) const { return shape(back) == TQ_CANDLE_DOJI; }
    bool small(int back) const { return shape(back) == TQ_CANDLE_SMALL; }
    bool longBody(int back) const { return shape(back) == TQ_CANDLE_LONG; }
    bool upperShort(int back) const { return upper(back) == TQ_SHADOW_SHORT; }
    bool upperLong(int back) const { return upper(back) == TQ_SHADOW_LONG; }
    bool lowerShort(int back) const { return lower(back) == TQ_SHADOW_SHORT; }
    bool lowerLong(int back) const { return lower(back) == TQ_SHADOW_LONG; }

    // Prices.
    float o(int back) const { return price(bars_->open, i_ - back); }
    float h(int back) const { return price(bars_->high, i_ - back); }
    float l(int back) const { return price(bars_->low, i_ - back); }
    float c(int back) const { return price(bars_->close, i_ - back); }
    float top(int back) const { return std::max(o(back), c(back)); }
    float bottom(int back) const { return std::min(o(back), c(back)); }
    float mid(int back) const { return (o(back) + c(back)) / 2.0f; }

    // a ≈ b with the record's doji factor as the relative tolerance.
    bool approx(float a, float b) const { return approxEqual(a, b, tolerance_); }

    // Gaps of bar i - back against the bar before it. A gap at bar 0 has no
    // earlier bar to gap from and never holds.
    bool bodyGapUp(int back) const { return hasEarlier(back) && bottom(back) > top(back + 1); }
    bool bodyGapDn(int back) const { return hasEarlier(back) && top(back) < bottom(back + 1); }
    bool barGapUp(int back) const { return hasEarlier(back) && l(back) > h(back + 1); }
    bool barGapDn(int back) const { return hasEarlier(back) && h(back) < l(back + 1); }

private:
    uint16_t code(int back) const { return codes_[i_ - back]; }
    bool hasEarlier(int back) const { return i_ - back >= 1; }

    const TqBars *bars_ = nullptr;
    const uint16_t *codes_ = nullptr;
    float tolerance_ = 0.0f;
    int i_ = 0;
};

// ---- the name table ---------------------------------------------------------------
using PatternFn = int16_t (*)(const TqBars *, const TqCandle *, int16_t);

struct PatternEntry {
    const char *name;
    PatternFn fn;
};

// The 42 patterns in the order of the name table; kPatternCount entries.
constexpr int kPatternCount = 42;
extern const PatternEntry kPatterns[kPatternCount];

// The entry whose name equals `name` without regard to letter case, or null.
const PatternEntry *findPattern(const char *name);

}  // namespace tq::candles
