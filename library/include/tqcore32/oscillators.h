/* Oscillators: bounded or centred series made from prices. */
#ifndef TQCORE32_OSCILLATORS_H
#define TQCORE32_OSCILLATORS_H

#include "core.h"

TQ_BEGIN_DECLS

/* Welles Wilder average of the gains (one-bar rises) of source: zeros at
 * start ... start + period - 1, the mean gain of the first period steps at
 * start + period, then ((period - 1) x previous + gain) / period. */
TQ_API int16_t tqUpAverage(const TqArray *source, TqArray *result, int16_t period, int16_t start);
/* The same for the losses (one-bar falls), as positive numbers. */
TQ_API int16_t tqDownAverage(const TqArray *source, TqArray *result, int16_t period,
                             int16_t start);
/* Relative strength index, 0 to 100, written from item period on (items from
 * there before start + period come out 0); a down average below 0.001 counts
 * as 0.001, so a series that only rises stays just under 100. */
TQ_API int16_t tqRSI(const TqArray *source, TqArray *result, int16_t period, int16_t start);
/* Relative strength of bar set a against bar set b as a rate of change over
 * period bars, from the first bar of a dated startDate or later (positions
 * are a's bar positions; every other item of result is 0). -1 when a has no
 * bar from startDate on or b lacks a's date there. In the base ratio (period
 * - 1 bars back) a close of b at or below 0.001 counts as 0.001; the current
 * ratio takes b's close as it is. Where b's current close is exactly 0 or the
 * base ratio is 0 the item is 0. */
TQ_API int16_t tqRSIC(const TqBars *a, const TqBars *b, TqArray *result, int16_t period,
                      uint16_t startDate);

/* Stochastic of source against its own window range, from start + period - 1:
 * (x - lowest) x 100 / (highest - lowest), 100 for a flat window. */
TQ_API int16_t tqStochastic(const TqArray *source, TqArray *result, int16_t period,
                            int16_t start);
/* Raw %K: the close against the highest high and lowest low of the window,
 * from start + period - 1; 100 for a flat window. */
TQ_API int16_t tqRawK(const TqBars *bars, TqArray *result, int16_t period, int16_t start);
/* Fast %D: exponential average (dPeriod) of raw %K from kPeriod + start - 1. */
TQ_API int16_t tqFastD(const TqBars *bars, TqArray *result, int16_t kPeriod, int16_t dPeriod,
                       int16_t start);
/* Slow %D: raw %K smoothed twice by exponential averages from kPeriod +
 * start - 1. */
TQ_API int16_t tqSlowD(const TqBars *bars, TqArray *result, int16_t kPeriod, int16_t dPeriod1,
                       int16_t dPeriod2, int16_t start);
/* Williams %R, 0 (close at the window's highest high) to 100 (at its lowest
 * low): zeros at start ... start + period - 1, values from start + period - 1.
 * A flat window (highest high equal to lowest low) gives 0, the stochastics'
 * convention seen from the other side: %R = 100 - raw %K. */
TQ_API int16_t tqWilliamsR(const TqBars *bars, TqArray *result, int16_t period, int16_t start);
/* Ultimate oscillator, a fraction from 0 to 1: buying pressure over true range
 * averaged over three periods weighted 4, 2 and 1. Items start ... up to the
 * largest period are 0, and so is every item where a true-range average is 0. */
TQ_API int16_t tqUltimateOsc(const TqBars *bars, TqArray *result, int16_t period1,
                             int16_t period2, int16_t period3, int16_t start);
/* Commodity channel index from start + 3 x period - 3 on the window typical
 * price (highest high + lowest low + close) / 3. Where every typical price of
 * the period-bar window is the same (a flat window) the item is 0: the price
 * sits at its average. Otherwise the formula, except that a mean deviation of
 * exactly 0 also gives 0 rather than a division by zero. */
TQ_API int16_t tqCCI(const TqBars *bars, TqArray *result, int16_t period, int16_t start);

/* source[i] - source[i - period] from start + period; zeros at start ...
 * start + period - 2, item start + period - 1 is not written. */
TQ_API int16_t tqMomentum(const TqArray *source, TqArray *result, int16_t period, int16_t start);
/* source[i] / source[i - period] x scale with the momentum's warm-up; 0 where
 * the earlier item is 0. */
TQ_API int16_t tqRateOfChange(const TqArray *source, TqArray *result, int16_t scale,
                              int16_t period, int16_t start);
/* a - b from start. */
TQ_API int16_t tqOscillator(const TqArray *a, const TqArray *b, TqArray *result, int16_t start);
/* Simple average of a minus simple average of b, from start. */
TQ_API int16_t tqLineOsc(const TqArray *a, const TqArray *b, TqArray *result, int16_t period,
                         int16_t start);
/* numerator / denominator from start; 0 where the denominator is 0. */
TQ_API int16_t tqRatio(const TqArray *numerator, const TqArray *denominator, TqArray *result,
                       int16_t start);
/* MACD: exponential averages of source with the shorter (fast) and longer
 * (slow) of period1 and period2, their difference, its exponential signal line
 * and the crossings of the MACD line over (+1) and under (-1) the signal. */
TQ_API int16_t tqMACD(const TqArray *source, TqArray *fast, TqArray *slow, TqArray *macd,
                      TqArray *signal, TqArray *crossings, int16_t period1, int16_t period2,
                      int16_t signalPeriod, int16_t start);
/* True strength index, -1 to 1: the doubly smoothed one-bar change over the
 * doubly smoothed size of the change, from start + 1; 0 where nothing moved. */
TQ_API int16_t tqTSI(const TqArray *source, TqArray *result, int16_t period1, int16_t period2,
                     int16_t start);
/* Over the last period steps: rising or unchanged steps minus falling ones,
 * from start + period (zeros before it from start). */
TQ_API int16_t tqTrendScore(const TqArray *source, TqArray *result, int16_t period,
                            int16_t start);
/* source minus its least-squares line over first ... last (last limited to the
 * shorter array). -1 for a negative first. */
TQ_API int16_t tqDeTrend(const TqArray *source, TqArray *result, int16_t first, int16_t last);

TQ_END_DECLS

#endif
