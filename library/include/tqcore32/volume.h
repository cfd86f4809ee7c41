/* Volume and breadth: on-balance volume and open interest, accumulation
 * measures, Arms' ease of movement and index, the demand index, McClellan,
 * Bolton-Tremblay, market facilitation, average price and floor-trader pivots.
 *
 * The calling pattern of the averages applies (start position last, loops stop
 * at the first position outside any array they touch, items before start are
 * not written unless said below). Bar functions read the bar set's prices,
 * `volume` and `openint` up to `barsize`. A negative start or a period below 1
 * gives TQ_ERR_PARM (-1) and writes nothing.
 *
 * Divisions: every division that could meet a zero divisor has a fixed finite
 * value, given with each function, so finite bars give finite results as long
 * as sums and products stay within single-float range. */
#ifndef TQCORE32_VOLUME_H
#define TQCORE32_VOLUME_H

#include "core.h"

TQ_BEGIN_DECLS

/* On-balance volume over bars first ... last (within the bar set): volume of
 * bar first, then each later bar's volume added when its close did not fall
 * (an unchanged close adds) and subtracted when it fell; a single float
 * rounded after every step. 0 when first is not a bar of the set. */
TQ_API float tqOBVol(const TqBars *bars, uint16_t first, uint16_t last);
/* The same with open interest in place of volume, still driven by the close. */
TQ_API float tqOBOi(const TqBars *bars, uint16_t first, uint16_t last);

/* Moving on-balance volume: zeros at start ... start + period - 2, then at
 * every i tqOBVol(bars, i - period + 1, i), the same bits as the plain form. */
TQ_API int16_t tqOBVolMv(const TqBars *bars, TqArray *result, int16_t period, int16_t start);
/* Moving on-balance open interest, as tqOBVolMv with open interest. */
TQ_API int16_t tqOBOiMv(const TqBars *bars, TqArray *result, int16_t period, int16_t start);

/* On-balance volume from start with swing marks and field trend.
 * obv[start] = initial + volume[start], then obv moves by each bar's volume
 * with the close (unchanged close: unchanged obv). When the close turns down
 * (from rising or unchanged) the previous obv becomes the last swing high,
 * when it turns up the last swing low (not at start + 1); both start at 0.
 * marks[i] is +1 where obv reaches or passes the last swing high (which
 * follows it), -1 where it reaches or passes the last swing low (-1 wins when
 * both hold), else 0; marks[start + 1] is 0. trend[i] is +1 (higher highs and
 * higher lows of the runs of equal marks), -1 (lower highs and lower lows),
 * or carries the previous value; a mixed pattern against the current trend
 * resets it to 0, after which two further runs are needed. Item start of
 * marks and trend is 0. */
TQ_API int16_t tqOBVolExp(const TqBars *bars, TqArray *obv, TqArray *marks, TqArray *trend,
                          float initial, int16_t start);

/* Williams accumulation/distribution from start (0 there): a rising close adds
 * close - min(low, previous close), a falling close subtracts
 * max(high, previous close) - close, an unchanged close repeats. */
TQ_API int16_t tqWilliamsAD(const TqBars *bars, TqArray *result, int16_t start);

/* Chaikin money flow: result holds the moving sum over `period` bars of each
 * bar's money flow from bar `start` on. A bar with a range contributes
 * ((close - low) - (high - close)) / (high - low) x volume, between -volume
 * (close at the low) and +volume (close at the high); a bar without range
 * contributes +1 when its close did not fall (or it is the first bar) and -1
 * otherwise. The sum runs from item 0 (warm-up zeros as tqMovingSum), flows
 * before `start` counting 0. Status -1 for a period below 1 or a negative
 * start, -3 when the scratch array cannot be allocated. */
TQ_API int16_t tqChaikinMoneyFlow(const TqBars *bars, TqArray *result, int16_t period,
                                  int16_t start);

/* Herrick payoff index from start (0 there). For each later bar with
 * g = min(openint[i], openint[i - 1]) and d = |openint[i] - openint[i - 1]|:
 * k = (mid[i] - mid[i - 1]) x multiplier x volume[i] x (2d / g + 1), mid being
 * (high + low) / 2; where g is 0 (no open interest to relate the change to)
 * k is the previous result. result[start + 1] = k, then
 * result[i] = result[i - 1] + (k - result[i - 1]) x smoothing. A smoothing
 * factor between 0 and 1 keeps the index between the payoffs; outside 0 ... 2
 * each step overshoots further and the index grows without bound. */
TQ_API int16_t tqHerrickPayoffIndex(const TqBars *bars, TqArray *result, float multiplier,
                                    float smoothing, int16_t start);

/* Arms' ease of movement from start (0 there): the move of the mid price
 * (high + low) / 2 from the previous bar divided by the box ratio
 * (volume / divisor) / ((high - low) x 8). 0 for a bar without volume
 * (volume <= 0) or without range; 0 on every bar for a divisor of 0 (a box of
 * unbounded size moves nothing), and 0 where the box ratio rounds to 0. A
 * negative divisor turns the sign. */
TQ_API int16_t tqArmsEMV(const TqBars *bars, TqArray *result, int16_t divisor, int16_t start);

/* Arms index (TRIN) at items first ... last (below the lengths of
 * advancingIssues and result): (AI / DI) / (AV / DV), each ratio 1 when either
 * of its items is 0 (items beyond an array read 0); a volume ratio that
 * rounds to 0 also counts as 1. Returns 0. */
TQ_API int16_t tqArmsIdx(const TqArray *advancingIssues, const TqArray *decliningIssues,
                         const TqArray *advancingVolume, const TqArray *decliningVolume,
                         TqArray *result, uint16_t first, uint16_t last);

/* Demand index, between -1 and 1, at start + period - 1 on (zeros at start ...
 * start + period - 2). Weighted price WP = (high + low + 2 close) / 4; average
 * range and average volume (square roots of the volumes when root is
 * non-zero) start from the sums over bars start + 1 ... start + period - 1
 * divided by period; buying and selling pressure start at 8. At each bar:
 * pct = WP change / WP(i - 1) on a rise (or no change), / WP(i) on a fall;
 * e = exp(|pct x 3 x WP(i) / average range|); r = volume / average volume;
 * q = r / e; a rising WP adds r to buying and q to selling (0.9 x pressure +
 * ...), a falling one the other way round. buying / selling below 1 is
 * negated, above 1 inverted. The first bar of the set serves as its own
 * previous bar. Finite values for the divisions: pct is 0 when the WP it is
 * measured from is 0; e is 1 when pct is 0 (also when the average range is 0;
 * with a range of 0 and a non-zero pct e is infinite and q 0); r is 0 for a
 * volume of 0 and 1 while the average volume is 0; a negative volume counts
 * as 0; the result is 0 where selling pressure is 0 or the pressures cannot be
 * compared. */
TQ_API int16_t tqDemandIdx(const TqBars *bars, TqArray *result, int16_t period, int16_t root,
                           int16_t start);

/* McClellan oscillator from start: exponential average (period1) minus
 * exponential average (period2) of advances - declines, both from start. The
 * summation index is a running total of the oscillator from item 0 (not from
 * start): summation[0] = oscillator[0], so items of the oscillator before
 * start are summed as the caller left them. -3 when a scratch array cannot
 * be allocated. */
TQ_API int16_t tqMcClellanOscSum(const TqArray *advances, const TqArray *declines,
                                 TqArray *oscillator, TqArray *summation, int16_t period1,
                                 int16_t period2, int16_t start);

/* Bolton-Tremblay line from start (0 there): with d = advances / unchanged -
 * declines / unchanged, each bar adds sqrt(|d|) when d >= 0 and subtracts it
 * when d < 0; a bar without unchanged issues repeats the previous value. */
TQ_API int16_t tqBoltonTremblay(const TqArray *advances, const TqArray *declines,
                                const TqArray *unchanged, TqArray *result, int16_t start);

/* Market facilitation index from start: (high - low) x A / volume, A being the
 * average of the non-zero volumes from start to the last bar; 0 for a bar
 * without volume (and everywhere when no bar has volume). */
TQ_API int16_t tqMFI(const TqBars *bars, TqArray *result, int16_t start);

/* Average of the close and of those of open, high and low that are non-zero
 * (1 to 4 prices, summed as a single float). 0 for a bar outside the set. */
TQ_API float tqAvgPrice(const TqBars *bars, int16_t i);

/* Floor-trader pivot levels from start (0 at start). With the pivot
 * P = (high + low + close) / 3 of bar i and the previous bar's high H and low
 * L: level1 = 2P - L (P unrounded, in double precision), level2 = P + (H - L),
 * level3 = 2P - H and level4 = P - (H - L) (P rounded to single). */
TQ_API int16_t tqCFTPP(const TqBars *bars, TqArray *level1, TqArray *level2, TqArray *level3,
                       TqArray *level4, int16_t start);

TQ_END_DECLS

#endif
