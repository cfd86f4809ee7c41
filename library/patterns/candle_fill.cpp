// The pattern name table and tqCandleFill, which runs one pattern, chosen by
// name, over a range of bars.
#include "patterns/candles_internal.h"

#include <algorithm>
#include <cctype>

namespace tq::candles {

#define TQ_PATTERN(fn) {#fn, fn}
const PatternEntry kPatterns[kPatternCount] = {
    TQ_PATTERN(tqAbandonedBabyBottom), TQ_PATTERN(tqAbandonedBabyTop),    TQ_PATTERN(tqAdvanceBlock),
    TQ_PATTERN(tqBeltHoldLineBear),    TQ_PATTERN(tqBeltHoldLineBull),    TQ_PATTERN(tqCounterAttackBear),
    TQ_PATTERN(tqCounterAttackBull),   TQ_PATTERN(tqDarkCloudCover),      TQ_PATTERN(tqEngulfingLineBear),
    TQ_PATTERN(tqEngulfingLineBull),   TQ_PATTERN(tqEveningDojiStar),     TQ_PATTERN(tqEveningStar),
    TQ_PATTERN(tqFalling3Method),      TQ_PATTERN(tqGravestoneDoji),      TQ_PATTERN(tqHammer),
    TQ_PATTERN(tqHangingman),          TQ_PATTERN(tqHaramiBlack),         TQ_PATTERN(tqHaramiCrossBlack),
    TQ_PATTERN(tqHaramiCrossWhite),    TQ_PATTERN(tqHaramiWhite),         TQ_PATTERN(tqHighWave),
    TQ_PATTERN(tqInNeckLine),          TQ_PATTERN(tqInvertedHammer),      TQ_PATTERN(tqLongLeggedDoji),
    TQ_PATTERN(tqMatHoldPattern),      TQ_PATTERN(tqMorningDojiStar),     TQ_PATTERN(tqMorningStar),
    TQ_PATTERN(tqPiercingLine),        TQ_PATTERN(tqRising3Method),       TQ_PATTERN(tqSeperatingLineBear),
    TQ_PATTERN(tqSeperatingLineBull),  TQ_PATTERN(tqShootingStar),        TQ_PATTERN(tqSideBySideWhiteGapDn),
    TQ_PATTERN(tqSideBySideWhiteGapUp), TQ_PATTERN(tqStalledPattern),     TQ_PATTERN(tqTasukiDownsideGap),
    TQ_PATTERN(tqTasukiUpsideGap),     TQ_PATTERN(tqThreeGapsUp),         TQ_PATTERN(tqThreeGapsDown),
    TQ_PATTERN(tqThreeWhiteSoldiers),  TQ_PATTERN(tqThrustingLine),       TQ_PATTERN(tqUpsideGap2Crows),
};
#undef TQ_PATTERN

namespace {
bool sameIgnoringCase(const char *a, const char *b) {
    for (; *a != '\0' && *b != '\0'; ++a, ++b)
        if (std::tolower(static_cast<unsigned char>(*a)) != std::tolower(static_cast<unsigned char>(*b)))
            return false;
    return *a == *b;
}
}  // namespace

const PatternEntry *findPattern(const char *name) {
    if (name == nullptr) return nullptr;
    for (const PatternEntry &entry : kPatterns)
        if (sameIgnoringCase(entry.name, name)) return &entry;
    return nullptr;
}

}  // namespace tq::candles

extern "C" TQ_API int16_t tqCandleFill(const TqBars *bars, const TqCandle *candle, TqArray *result,
                                       const char *name, int16_t first, int16_t last) {
    const tq::candles::PatternEntry *pattern = tq::candles::findPattern(name);
    if (pattern == nullptr) return TQ_ERR_PARM;
    const tq::FloatView out = tq::floats(result);
    // Bars before 0 have no result item and match nothing.
    const int from = std::max<int>(first, 0);
    const int to = std::min({int(last), tq::candles::barCount(bars) - 1, out.length - 1});
    int16_t count = 0;
    for (int i = from; i <= to; ++i) {
        const int16_t match = pattern->fn(bars, candle, int16_t(i));
        out[i] = match != 0 ? 1.0f : 0.0f;
        count = int16_t(count + (match != 0));
    }
    return count;
}
