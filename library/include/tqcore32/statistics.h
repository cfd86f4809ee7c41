/* Statistics of arrays and bar sets, and bar grouping.
 *
 * Results come back through caller variables passed by address; a null
 * address means that result is not wanted. Ranges first … last are item
 * positions; items beyond an array are not visited and no loop goes beyond
 * item 32766. Where a formula would divide by zero the value chosen is
 * written in the function's comment; from finite input no function returns
 * or writes NaN or infinity. */
#ifndef TQCORE32_STATISTICS_H
#define TQCORE32_STATISTICS_H

#include "core.h"

TQ_BEGIN_DECLS

/* Minimum, maximum, single-float sum and average of items first … last.
 * Minimum and maximum start as item first (0 beyond the array); with skip
 * non-zero, zero items are left out of the minimum, the sum and the count
 * (a zero first item still starts the minimum at 0). With nothing counted the
 * average is 0. Returns 0. */
TQ_API int16_t tqArrayStats(const TqArray *array, float *minimum, float *maximum, float *average,
                            float *sum, uint16_t first, uint16_t last, int16_t skip);

/* Positions of the first minimum and first maximum of items first … last
 * (with skip non-zero, zero items cannot become the minimum). Both start at
 * first. Returns 0. */
TQ_API int16_t tqArrayStatsPos(const TqArray *array, int16_t *minimumPos, int16_t *maximumPos,
                               uint16_t first, uint16_t last, int16_t skip);

/* Lowest non-zero and highest of open, high, low and close over bars
 * first … last (within barsize), both starting at close[first] (0.0 when first
 * lies beyond the bars, so both are then 0.0). Returns 0; -1 for a null bar
 * set. */
TQ_API int16_t tqBarStats(const TqBars *bars, float *lowest, float *highest, uint16_t first,
                          uint16_t last);

/* Correlation coefficient of A and B over first … last: the summed products
 * of deviations from the means (in double precision) divided by the item count
 * minus one and by the product of the standard deviations (tqStdDev with the
 * sample flag). A range with fewer than two items or a flat series (a standard
 * deviation of 0) gives 0.
 * Arrays of unequal length: the means, the products and both standard
 * deviations all cover only the items both arrays hold (first up to the end
 * of the shorter one), and the count is that number of items. This is a
 * deliberate change from a literal reading that takes each standard deviation
 * over its own array up to last: such a mixture compares a deviation of items
 * the other series does not have with products that leave them out, and can
 * give a coefficient beyond ±1. */
TQ_API float tqCorCoef(const TqArray *a, const TqArray *b, int16_t sample, uint16_t first,
                       uint16_t last);

/* Moving correlation: items start … start + period - 2 are 0, then the
 * coefficient of the period items ending at each position. */
TQ_API int16_t tqCorCoefMv(const TqArray *a, const TqArray *b, TqArray *result, int16_t sample,
                           int16_t period, int16_t start);

/* Covariance of A and B over first … e, e being last or, when last is not
 * inside both arrays, the shorter length: the summed products of deviations
 * from the tqArrayStats means (double precision) divided by e - first. A
 * divisor below 1 (one item, or first beyond the data) gives 0. */
TQ_API float tqCovariance(const TqArray *a, const TqArray *b, uint16_t first, uint16_t last);

/* Moving covariance (divisor period - 1; period 1 gives 0): items
 * start … start + period - 2 are 0. */
TQ_API int16_t tqCovarianceMv(const TqArray *a, const TqArray *b, TqArray *result, int16_t period,
                              int16_t start);

/* (y2 - y1) / (x2 - x1); equal x values give 0. */
TQ_API float tqSlopePts(float x1, float y1, float x2, float y2);

/* (item j - item i) / (j - i); i equal to j gives 0; items beyond the array
 * read as 0. */
TQ_API float tqSlopeArrayPts(const TqArray *array, uint16_t i, uint16_t j);

/* dst = (src - sourceMin) * factor + targetMin from start, with
 * factor = |targetMax - targetMin| / |sourceMax - sourceMin|. When both
 * source bounds are 0 they are taken from src (start to its end, tqArrayStats
 * with the skip flag). A flat source range gives factor 0, so every item
 * becomes targetMin. A negative start gives -1. */
TQ_API int16_t tqScaleArray(const TqArray *source, TqArray *result, float sourceMin, float sourceMax,
                            float targetMin, float targetMax, int16_t skip, int16_t start);

/* Position of the most recent swing high between positions a and b: back
 * from the later one over a rising leg, then over the falling leg before it
 * to the peak; at the earlier position, a when item a is at least the item
 * there, else the earlier position. The walk starts at the last item when the
 * later position lies beyond the data; otherwise positions are used as given,
 * items beyond the data reading 0.0. An array without items gives -1. */
TQ_API int16_t tqLastHigh(const TqArray *array, uint16_t a, uint16_t b);

/* The mirror of tqLastHigh: the most recent swing low. */
TQ_API int16_t tqLastLow(const TqArray *array, uint16_t a, uint16_t b);

/* Retracement levels b + 0.382 d, b + 0.5 d, b + 0.618 d with d = a - b
 * (all three a when a equals b). Returns 0. */
TQ_API int16_t tqFibonacciRetrace(double a, double b, double *level1, double *level2, double *level3);

/* Projection levels b + 1.618 d, b + 2.618 d, b + 4.236 d with d = b - a
 * (all three a when a equals b). Returns 0. */
TQ_API int16_t tqFibonacciProject(double a, double b, double *level1, double *level2, double *level3);

/* One bar made of the n bars ending at position last: the first open, the
 * last close, the highest high, the lowest low, and volume and open interest
 * summed. -1 when n is below 1, last is negative or not a bar of the set, or
 * the n bars would start before bar 0 (last - n below -1). Any output may be
 * null. */
TQ_API int16_t tqGroupBars(const TqBars *bars, float *open, float *high, float *low, float *close,
                           float *volume, float *openint, int16_t n, int16_t last);

/* Rolling n-bar bars into an allocated bar set: bars start … start + n - 2
 * copied unchanged, every later bar i the tqGroupBars of the n bars ending
 * at i with the date and time of bar i; within both bar sets. The output may
 * be the input itself. -1 when n is below 1, start is negative or start
 * exceeds either barsize. */
TQ_API int16_t tqGroupBarsArray(const TqBars *bars, TqBars *out, int16_t n, int16_t start);

/* Daily (kind 1), weekly (2, a week ends when the weekday number falls or
 * more than 6 days pass) or monthly (3) bars of the input bars from
 * (startDate, startTime) through (endDate, endTime). Each output bar has the
 * open of its first input bar and date, time and close of its last. The
 * output record must be empty: it is overwritten (not released) with a bar
 * set allocated at the input's bar count and shrunk to the bars made; its
 * header fields other than the counts are empty. -1 for another kind, -3
 * when the allocation fails (out untouched). */
TQ_API int16_t tqGroupBarsDate(const TqBars *bars, TqBars *out, int16_t kind, uint16_t startDate,
                               uint16_t startTime, uint16_t endDate, uint16_t endTime);

/* Intraday interval bars, otherwise as tqGroupBarsDate: a new bar begins when
 * the date changes or the bar's time number is at least seconds / 2 after the
 * time of the group's first bar. -1 when seconds is below 1. */
TQ_API int16_t tqGroupBarsTime(const TqBars *bars, TqBars *out, int16_t seconds, uint16_t startDate,
                               uint16_t startTime, uint16_t endDate, uint16_t endTime);

TQ_END_DECLS

#endif
