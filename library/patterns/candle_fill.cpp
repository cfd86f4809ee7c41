// The pattern name table and tqCandleFill, which runs one pattern, chosen by
// name, over a range of bars.
#include "patterns/candles_internal.h"

#include <algorithm>

namespace tq::candles {

#define TQ_PATTERN_ENTRY(name) {#name, name, fill_##name},
const PatternEntry kPatterns[kPatternCount] = {TQ_CANDLE_PATTERNS(TQ_PATTERN_ENTRY)};
#undef TQ_PATTERN_ENTRY

const PatternEntry *findPattern(const char *name) {
    if (name == nullptr) return nullptr;
    for (const PatternEntry &entry : kPatterns)
        if (tq::sameIgnoringCase(entry.name, name)) return &entry;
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
    return from <= to ? int16_t(pattern->fill(bars, candle, out, from, to)) : int16_t(0);
}
