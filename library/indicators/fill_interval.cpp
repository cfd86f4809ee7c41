// Straight lines between marked items of a series.
#include "indicators/loops.h"

using namespace tq;

extern "C" int16_t tqFillInterval(const TqArray *source, const TqArray *marks, TqArray *result, int16_t start) {
    if (const int16_t status = checkStart(start)) return status;
    const FloatView src = floats(source), mark = floats(marks), dst = floats(result);
    const int end = loopEnd(src);
    const int markEnd = loopEnd(mark), dstEnd = loopEnd(dst);
    // Reads beyond an array give 0 and writes beyond it are dropped, so a
    // short marks or result array cannot be overrun.
    const auto marked = [&](int i) { return i < markEnd && mark[i] != 0.0f; };
    const auto put = [&](int i, float v) { if (i < dstEnd) dst[i] = v; };
    const auto got = [&](int i) { return i < dstEnd ? dst[i] : 0.0f; };
    int anchor = 0;  // the last marked item; the first line starts at item 0
    for (int i = start; i < end; ++i) {
        put(i, src[i]);
        if (((marked(i) && i > 0) || i == end - 1) && i > anchor) {
            const float step = (src[i] - src[anchor]) / static_cast<float>(i - anchor);
            for (int j = anchor + 1; j < i; ++j) put(j, got(j - 1) + step);
            anchor = i;
        }
    }
    return TQ_OK;
}
