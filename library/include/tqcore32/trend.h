/* Trend strength, price range and volatility. */
#ifndef TQCORE32_TREND_H
#define TQCORE32_TREND_H

#include "core.h"

TQ_BEGIN_DECLS

/* The true high of bar i: the larger of its high and the previous close (at
 * bar 0 the bar's own high). 0 for a bar outside the bar set. */
TQ_API float tqTrueHigh(const TqBars *bars, int16_t i);
/* The true low of bar i: the smaller of its low and the previous close. */
TQ_API float tqTrueLow(const TqBars *bars, int16_t i);
/* True high minus true low of bar i. */
TQ_API float tqTrueRange(const TqBars *bars, int16_t i);

/* True range series from start: |high - low| at start, after it the largest
 * of |high - low|, |high - previous close| and |low - previous close|
 * (computed in double precision). */
TQ_API int16_t tqTR(const TqBars *bars, TqArray *result, int16_t start);
/* Average true range: the Welles Wilder average of the true range. */
TQ_API int16_t tqATR(const TqBars *bars, TqArray *result, int16_t period, int16_t start);

/* Directional movement from start + 1: the larger of the rise of the high
 * (+DM) and the fall of the low (-DM), the other 0; both 0 when the moves are
 * equal or both negative. Item start is not written. */
TQ_API int16_t tqDMI(const TqBars *bars, TqArray *plusDM, TqArray *minusDM, int16_t start);
/* Directional indicators from start + period: 100 x the Wilder sums of +DM
 * and -DM over the Wilder sum of the true range. Where the summed true range
 * is 0 (no range at all) both indicators are 0. */
TQ_API int16_t tqDI(const TqBars *bars, TqArray *plusDI, TqArray *minusDI, int16_t period,
                    int16_t start);
/* Directional index from start + period: 100 x |+DI - -DI| / (+DI + -DI);
 * 0 where both indicators are 0 (no directional movement, so no trend). */
TQ_API int16_t tqDX(const TqBars *bars, TqArray *result, int16_t period, int16_t start);
/* Average directional index: the Wilder average (smoothing period) of DX from
 * start + period. */
TQ_API int16_t tqADX(const TqBars *bars, TqArray *result, int16_t period, int16_t smoothing,
                     int16_t start);
/* ADX rating: (ADX[i] + ADX[i - lag]) / 2 from start + period + smoothing +
 * lag - 1; the items from start before it are 0. A negative lag is -1. */
TQ_API int16_t tqADXR(const TqBars *bars, TqArray *result, int16_t period, int16_t smoothing,
                      int16_t lag, int16_t start);

/* Vertical horizontal filter from start + period: the range of the last
 * period items over the sum of their absolute relative changes. A change from
 * a zero price counts 0 (it has no relative size), and a window whose changes
 * sum to 0 (a flat series) gives 0: no trend. */
TQ_API int16_t tqVHF(const TqArray *source, TqArray *result, int16_t period, int16_t start);
/* Random walk index of the highs and of the lows from start + period. Items 0
 * to start - 1 of both outputs are set to 0, items start to start + period - 1
 * are not written. */
TQ_API int16_t tqRWI(const TqBars *bars, TqArray *rwiHigh, TqArray *rwiLow, int16_t period,
                     int16_t start);
/* Welles Wilder's volatility system: significant close, average range
 * (factor x ATR), stop and reversal signals (+1 to long, -1 to short) from
 * start + 1. Item start of sic is read as the starting significant close. */
TQ_API int16_t tqWellesVolatility(const TqBars *bars, TqArray *sic, TqArray *arc, TqArray *stop,
                                  TqArray *signal, float factor, int16_t period, int16_t start);
/* Bollinger bands on the typical price (high + low + close) / 3: the simple
 * average in middle, middle +/- factor x the population standard deviation in
 * upper and lower, from start + period - 1 (items from start before it 0). */
TQ_API int16_t tqBollinger(const TqBars *bars, TqArray *upper, TqArray *middle, TqArray *lower,
                           float factor, int16_t period, int16_t start);

/* Standard deviation of items first ... last (last limited to the source):
 * population when sample is 0, sample (divisor one less) otherwise. 0 when
 * the divisor is not positive (no items, or one item with the sample flag). */
TQ_API float tqStdDev(const TqArray *source, int16_t sample, int16_t first, int16_t last);
/* Moving standard deviation of the period items ending at each position. */
TQ_API int16_t tqStdDevMv(const TqArray *source, TqArray *result, int16_t sample, int16_t period,
                          int16_t start);
/* Square root of the mean absolute logarithmic change over items first ...
 * last. A change from or to a price that is not positive counts 0 (it has no
 * logarithm), and a range of fewer than two items gives 0. */
TQ_API float tqDispersion(const TqArray *source, int16_t first, int16_t last);
/* Moving dispersion of the period items ending at each position. */
TQ_API int16_t tqDispersionMv(const TqArray *source, TqArray *result, int16_t period,
                              int16_t start);

TQ_END_DECLS

#endif
