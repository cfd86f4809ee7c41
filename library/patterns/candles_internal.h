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
// (An unallocated array has length 0.)
inline int barCount(const TqBars *bars) {
    if (bars == nullptr) return 0;
    const int lengths = std::min(std::min(bars->open.length, bars->high.length),
                                 std::min(bars->low.length, bars->close.length));
    return std::max(std::min<int>(bars->barsize, lengths), 0);
}

inline bool approxEqual(float a, float b, float tolerance) {
    return std::fabs(a - b) < a * tolerance;
}

// ---- one bar and its neighbours -------------------------------------------------
// The pattern rules read bar i and the bars before it. Every accessor takes
// `back`, the distance from bar i (0 is bar i itself, 1 the bar before, ...).
// A view is opened only when bars i - reach to i all exist, so the rules
// read nothing outside the bar set.
//
// The rules test their conditions in the order they are stated and answer 0
// at the first that fails. Where several code tests (or gap tests) stand
// next to each other they are evaluated together with all() rather than one
// by one with &&: every read is inside the bar set and has no effect, so the
// answer is the same, and on a real series the colours and classes change
// unpredictably from bar to bar, where one combined branch costs far less
// than one per test.
class BarView {
public:
    // Attaches the view to a bar set and its candle record: false (and the
    // view may not be used) for a null bar set or a record without codes.
    bool attach(const TqBars *b, const TqCandle *c) {
        if (b == nullptr || c == nullptr || c->codes == nullptr) return false;
        codes_ = c->codes;
        tolerance_ = c->dojibody;
        return attachBars(b);
    }

    // The same for the price tests alone: the codes may not be read.
    bool attachBars(const TqBars *b) {
        if (b == nullptr) return false;
        bars_ = b;
        count_ = barCount(b);
        return true;
    }

    // Moves the view to bar i: false (and nothing may be read) unless bars
    // i - reach to i are bars of the set.
    bool seek(int i, int reach) {
        if (i < reach || i >= count_) return false;
        i_ = i;
        return true;
    }

    // attach and seek in one step.
    bool open(const TqBars *b, const TqCandle *c, int i, int reach) { return attach(b, c) && seek(i, reach); }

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
    int count_ = 0;
    int i_ = 0;
};

// Whether every test holds / any test holds, all of them evaluated.
template <class... Tests>
inline bool all(Tests... tests) {
    return (... & int(tests)) != 0;
}
template <class... Tests>
inline bool any(Tests... tests) {
    return (... | int(tests)) != 0;
}

// ---- patterns -------------------------------------------------------------------------
// A pattern rule: its conditions at the bar the view stands on.
using Rule = bool (*)(const BarView &);

// The exported form of a rule: 0 unless bars i - reach to i exist.
template <int reach, Rule rule>
int16_t evaluateAt(const TqBars *bars, const TqCandle *candle, int16_t i) {
    BarView v;
    return v.open(bars, candle, i, reach) && rule(v);
}

// A rule over bars from to to, which the caller has limited to the result
// array: out[i] = 1 or 0, bars outside the set giving 0. Returns the number
// of matches. The rule is inlined into this loop, so a range costs far less
// than a call per bar.
template <int reach, Rule rule>
int fillRange(const TqBars *bars, const TqCandle *candle, const FloatView &out, int from, int to) {
    BarView v;
    const bool attached = v.attach(bars, candle);
    int count = 0;
    for (int i = from; i <= to; ++i) {
        const bool match = attached && v.seek(i, reach) && rule(v);
        out[i] = match ? 1.0f : 0.0f;
        count += match;
    }
    return count;
}

using PatternFn = int16_t (*)(const TqBars *, const TqCandle *, int16_t);
using FillFn = int (*)(const TqBars *, const TqCandle *, const FloatView &, int, int);

// Every pattern, in the order of the name table.
#define TQ_CANDLE_PATTERNS(X)                                                                     \
    X(tqAbandonedBabyBottom) X(tqAbandonedBabyTop) X(tqAdvanceBlock) X(tqBeltHoldLineBear)        \
    X(tqBeltHoldLineBull) X(tqCounterAttackBear) X(tqCounterAttackBull) X(tqDarkCloudCover)       \
    X(tqEngulfingLineBear) X(tqEngulfingLineBull) X(tqEveningDojiStar) X(tqEveningStar)           \
    X(tqFalling3Method) X(tqGravestoneDoji) X(tqHammer) X(tqHangingman) X(tqHaramiBlack)          \
    X(tqHaramiCrossBlack) X(tqHaramiCrossWhite) X(tqHaramiWhite) X(tqHighWave) X(tqInNeckLine)    \
    X(tqInvertedHammer) X(tqLongLeggedDoji) X(tqMatHoldPattern) X(tqMorningDojiStar)              \
    X(tqMorningStar) X(tqPiercingLine) X(tqRising3Method) X(tqSeperatingLineBear)                 \
    X(tqSeperatingLineBull) X(tqShootingStar) X(tqSideBySideWhiteGapDn) X(tqSideBySideWhiteGapUp) \
    X(tqStalledPattern) X(tqTasukiDownsideGap) X(tqTasukiUpsideGap) X(tqThreeGapsUp)              \
    X(tqThreeGapsDown) X(tqThreeWhiteSoldiers) X(tqThrustingLine) X(tqUpsideGap2Crows)

// The range form of each pattern, defined beside it by TQ_CANDLE_PATTERN.
#define TQ_DECLARE_FILL(name) int fill_##name(const TqBars *, const TqCandle *, const FloatView &, int, int);
TQ_CANDLE_PATTERNS(TQ_DECLARE_FILL)
#undef TQ_DECLARE_FILL

// Defines the exported pattern function `name` and its range form from a
// rule that reads `reach` bars before bar i.
#define TQ_CANDLE_PATTERN(name, reach, rule)                                                        \
    extern "C" TQ_API int16_t name(const TqBars *bars, const TqCandle *candle, int16_t i) {       \
        return tq::candles::evaluateAt<reach, rule>(bars, candle, i);                              \
    }                                                                                                \
    int tq::candles::fill_##name(const TqBars *bars, const TqCandle *candle, const tq::FloatView &out, \
                                 int from, int to) {                                                 \
        return tq::candles::fillRange<reach, rule>(bars, candle, out, from, to);                   \
    }

// ---- the name table ---------------------------------------------------------------
struct PatternEntry {
    const char *name;
    PatternFn fn;
    FillFn fill;
};

// The 42 patterns in the order of the name table; kPatternCount entries.
constexpr int kPatternCount = 42;
extern const PatternEntry kPatterns[kPatternCount];

// The entry whose name equals `name` without regard to letter case, or null.
const PatternEntry *findPattern(const char *name);

}  // namespace tq::candles
