// Bands around a series or around one of its moving averages, and the
// selection of an average by type code that the banded forms share.
#include "indicators/average_type.h"
#include "indicators/loops.h"

namespace tq {

// Returns whatever status the chosen average returns, so a bad period or start is reported by that
// function rather than here; any code outside the five listed gives TQ_ERR_PARM.
int16_t movingAverage(int16_t type, const TqArray *source, TqArray *result, int16_t period, int16_t start) {
    switch (type) {
    case TQ_MA_EXPONENTIAL: return tqExpMA(source, result, period, start);
    case TQ_MA_LEAST_SQUARES: return tqLstSqrMA(source, result, period, start);
    case TQ_MA_SIMPLE: return tqSimpleMA(source, result, period, start);
    case TQ_MA_WEIGHTED: return tqWeightedMA(source, result, period, start);
    case TQ_MA_WELLES: return tqWellesMA(source, result, period, start);
    default: return TQ_ERR_PARM;
    }
}

}  // namespace tq

using namespace tq;

extern "C" {

int16_t tqEnvelope(const TqArray *centre, const TqArray *width, TqArray *upper, TqArray *lower,
                   float factor, int16_t start) {
    if (const int16_t status = checkStart(start)) return status;
    const FloatView c = floats(centre), w = floats(width), up = floats(upper), low = floats(lower);
    const int end = loopEnd(c, w, up, low);
    // Runs from start up to the shortest of the four arrays and leaves items before start
    // untouched; for example, centre 10, width 2 and factor 1.5 give 13 and 7.
    for (int i = start; i < end; ++i) {
        const float offset = factor * w[i];
        up[i] = c[i] + offset;
        low[i] = c[i] - offset;
    }
    return TQ_OK;
}

int16_t tqEnvelopePct(const TqArray *source, TqArray *upper, TqArray *lower, float fraction, int16_t start) {
    if (const int16_t status = checkStart(start)) return status;
    const FloatView src = floats(source), up = floats(upper), low = floats(lower);
    const int end = loopEnd(src, up, low);
    for (int i = start; i < end; ++i) {
        // The offset is a fraction of the item itself, so 0.05 around 100 gives 105 and 95.
        const float offset = fraction * src[i];
        up[i] = src[i] + offset;
        low[i] = src[i] - offset;
    }
    return TQ_OK;
}

int16_t tqMAEnvelope(const TqArray *source, TqArray *upper, TqArray *lower, float fraction, int16_t type,
                     int16_t period, int16_t start) {
    if (!isAverageType(type)) return TQ_ERR_PARM;
    if (const int16_t status = checkPeriodAndStart(period, start)) return status;
    // The scratch average is sized to the whole source (0 items for a null source).
    ScratchArray average(source ? source->length : 0);
    if (!average.ok()) return average.status();
    if (const int16_t status = movingAverage(type, source, average.get(), period, start)) return status;
    // The first item whose average covers a full window; for start 0 and period 10 the bands begin
    // at item 9.
    const int bandStart = start + period - 1;
    // Past the loop limit there is no band item to write, so success is returned without banding.
    if (bandStart > kMaxLoopItems) return TQ_OK;
    return tqEnvelopePct(average.get(), upper, lower, fraction, int16_t(bandStart));
}

int16_t tqMAHighLow(const TqBars *bars, TqArray *upper, TqArray *lower, int16_t type, int16_t period,
                    int16_t start) {
    if (!isAverageType(type) || bars == nullptr) return TQ_ERR_PARM;
    // Highs feed the upper band and lows the lower; if the first average fails, the second is not
    // computed.
    if (const int16_t status = movingAverage(type, &bars->high, upper, period, start)) return status;
    return movingAverage(type, &bars->low, lower, period, start);
}

}  // extern "C"
