/* Bar formations, crossovers and turns. */
#ifndef TQCORE32_FORMATIONS_H
#define TQCORE32_FORMATIONS_H

#include "core.h"

TQ_BEGIN_DECLS

/* Each formation answers for bar i against bar i - 1 with +1 (bullish or up),
 * -1 (bearish or down) or 0; bar 0 and bars outside the bar set give 0. All
 * comparisons are strict: equal prices form nothing. */

/* Closing price reversal: an outside bar (higher high, lower low) closing
 * above the previous high (+1) or below the previous low (-1). */
TQ_API int16_t tqCPR(const TqBars *bars, int16_t i);
/* Gap: the low above the previous high (+1) or the high below the previous
 * low (-1). */
TQ_API int16_t tqGap(const TqBars *bars, int16_t i);
/* Island reversal: a bar wholly below the previous one closing in the upper
 * 30 % of its range (+1), or wholly above it closing in the lower 30 % (-1). */
TQ_API int16_t tqIslandReversal(const TqBars *bars, int16_t i);
/* Inside bar: lower high and higher low (1). */
TQ_API int16_t tqInsideBar(const TqBars *bars, int16_t i);
/* Key reversal: a lower low with a higher close (+1), else a higher high with
 * a lower close (-1). */
TQ_API int16_t tqKeyReversal(const TqBars *bars, int16_t i);
/* Outside bar: higher high and lower low (1). */
TQ_API int16_t tqOutsideBar(const TqBars *bars, int16_t i);

/* Writes the formation named (any letter case) "tqCPR", "tqGap",
 * "tqIslandReversal", "tqInsideBar", "tqKeyReversal" or "tqOutsideBar" at
 * every bar first ... last (last limited to the bars and the result) and
 * returns the number of bars where it is not 0. -1 for an unknown name or a
 * negative first bar; nothing is written then. */
TQ_API int16_t tqFormationFill(const TqBars *bars, TqArray *result, const char *name,
                               int16_t first, int16_t last);

/* +1 where a crosses above b at i (a[i] > b[i] after a[i-1] < b[i-1]), -1
 * where it crosses below, 0 otherwise (touching is no cross), at i = 0 and
 * outside either series. */
TQ_API int16_t tqCrossOver(const TqArray *a, const TqArray *b, int16_t i);
/* Crossover flags of a against b: 0 at first, then tqCrossOver at every i up
 * to last while inside a, b and result. -1 for a negative first. */
TQ_API int16_t tqCrossOverFill(const TqArray *a, const TqArray *b, TqArray *result, int16_t first,
                               int16_t last);
/* +1 where the series turns up at i (a valley at i - 1), -1 where it turns
 * down (a peak at i - 1), else 0; 0 for i < 2 and outside the series. */
TQ_API int16_t tqTurn(const TqArray *series, int16_t i);
/* Turn flags: 0 at first and first + 1, then tqTurn at every i up to last
 * while inside the series and result. -1 for a negative first. */
TQ_API int16_t tqTurnFill(const TqArray *series, TqArray *result, int16_t first, int16_t last);

TQ_END_DECLS

#endif
