/* Moving averages and sums.
 *
 * Calling pattern shared by the indicators: inputs, outputs, numeric
 * parameters, start position last. Work begins at `start`; items before it are
 * never written. For a period p the items start … start + p - 2 are warm-up
 * zeros and the first value stands at start + p - 1. Loops stop at the first
 * position outside any array they touch and never go beyond item 32766
 * (inputs are limited to 32767 items). Running sums are single floats rounded
 * after every step, never recomputed from scratch.
 *
 * Unless a comment says otherwise: a period below 1 or a negative start gives
 * TQ_ERR_PARM (-1) and nothing is written; arrays shorter than the warm-up
 * get what the loops reach; source and result are separate arrays. */
#ifndef TQCORE32_AVERAGES_H
#define TQCORE32_AVERAGES_H

#include "core.h"

TQ_BEGIN_DECLS

/* Moving-average type codes (tqMAEnvelope, tqMAHighLow and other callers). */
enum {
    TQ_MA_EXPONENTIAL = 0,
    TQ_MA_LEAST_SQUARES = 1,
    TQ_MA_SIMPLE = 2,
    TQ_MA_WEIGHTED = 3,
    TQ_MA_WELLES = 4
};

/* Simple average of the last `period` items from a running single-float sum.
 * A result shorter than start + period gets only the warm-up zeros. */
TQ_API int16_t tqSimpleMA(const TqArray *source, TqArray *result, int16_t period, int16_t start);

/* The running sum of tqSimpleMA itself (no division). */
TQ_API int16_t tqMovingSum(const TqArray *source, TqArray *result, int16_t period, int16_t start);

/* Exponential average, k = 2 / (period + 1) and 1 - k rounded to single:
 * result[start] = source[start], then k * source[i] + (1 - k) * result[i - 1].
 * No warm-up zeros. */
TQ_API int16_t tqExpMA(const TqArray *source, TqArray *result, int16_t period, int16_t start);

/* Linearly weighted average (newest item weighs period, oldest 1), each item's
 * weighted sum accumulated in single precision for j = 1 … period and divided
 * by the integer period * (period + 1) / 2. Items start … start + period - 2
 * are zero. */
TQ_API int16_t tqWeightedMA(const TqArray *source, TqArray *result, int16_t period, int16_t start);

/* Welles Wilder average: seeded with the simple average, then
 * ((period - 1) * previous + source[i]) / period. When the arrays end inside
 * the warm-up, the partial sum / period is written at the last item reached
 * (nothing when no item was reached). */
TQ_API int16_t tqWellesMA(const TqArray *source, TqArray *result, int16_t period, int16_t start);

/* Welles Wilder sum: seeded with the plain sum, then
 * sum = sum - sum / period + source[i]. Short arrays as tqWellesMA. */
TQ_API int16_t tqWellesSum(const TqArray *source, TqArray *result, int16_t period, int16_t start);

/* Least-squares average: the line fitted to the last `period` items, taken
 * one bar beyond the window ((period + 1) * slope + intercept). With period 1
 * the slope is 0 and the result is the item itself. */
TQ_API int16_t tqLstSqrMA(const TqArray *source, TqArray *result, int16_t period, int16_t start);

/* Running total from start: result[start] = source[start],
 * result[i] = result[i - 1] + source[i]. May work in place. A negative start
 * gives -1. */
TQ_API int16_t tqAccumulate(const TqArray *source, TqArray *result, int16_t start);

/* Single-float sum of the n items ending at position, added from position
 * backwards and going no further back than item 0. Items beyond the array
 * count as 0; n below 1 gives 0. */
TQ_API float tqSumPrev(const TqArray *source, int16_t n, uint16_t position);

/* (2 - k) / k, the period whose exponential factor is k. A k of 0 (or one so
 * small that the period overflows) gives 0. */
TQ_API float tqExpToPeriod(float k);

/* 2 / (period + 1). A period of -1 (or one so close to -1 that the factor
 * overflows) gives 0. */
TQ_API float tqPeriodToExp(float period);

/* upper = centre + factor * width, lower = centre - factor * width, for every
 * item from start. No warm-up. A negative start gives -1. */
TQ_API int16_t tqEnvelope(const TqArray *centre, const TqArray *width, TqArray *upper,
                          TqArray *lower, float factor, int16_t start);

/* upper = source + fraction * source, lower = source - fraction * source
 * (0.05 means 5 %), for every item from start. A negative start gives -1. */
TQ_API int16_t tqEnvelopePct(const TqArray *source, TqArray *upper, TqArray *lower,
                             float fraction, int16_t start);

/* The average of the given type computed into a scratch array of the source's
 * length, then tqEnvelopePct of it from start + period - 1. An unknown type
 * code gives -1, a failed allocation -3; nothing is written then. */
TQ_API int16_t tqMAEnvelope(const TqArray *source, TqArray *upper, TqArray *lower, float fraction,
                            int16_t type, int16_t period, int16_t start);

/* The average of the given type of the bar set's high into upper and of its
 * low into lower. An unknown type code gives -1 and writes nothing. */
TQ_API int16_t tqMAHighLow(const TqBars *bars, TqArray *upper, TqArray *lower, int16_t type,
                           int16_t period, int16_t start);

/* Copies source to result from start and replaces the items between two
 * marked items (non-zero in marks; the last source item counts as marked)
 * with a straight line between their source values. The first line starts at
 * item 0 whatever the start. A negative start gives -1. */
TQ_API int16_t tqFillInterval(const TqArray *source, const TqArray *marks, TqArray *result,
                              int16_t start);

/* Least-squares line over items first … last, x numbered 1, 2, … within the
 * window, sums in single precision; n = last - first + 1 even when the source
 * ends earlier. A window whose x values do not vary (one item) gets slope 0;
 * a slope that would not be finite is 0. A negative first or last < first
 * gives -1 and leaves both outputs untouched. Either output may be null. */
TQ_API int16_t tqRegressionLine(const TqArray *source, float *slope, float *intercept,
                                uint16_t first, uint16_t last);

/* The line of tqRegressionLine over the `period` items ending at each i from
 * start + period - 1 through end (while inside source and slopes): slope into
 * slopes[i], intercept into intercepts[i]. No warm-up zeros. */
TQ_API int16_t tqRegressionLineMv(const TqArray *source, TqArray *slopes, TqArray *intercepts,
                                  int16_t period, int16_t start, int16_t end);

TQ_END_DECLS

#endif
