#ifndef TQCORE32_VOLUME_H
#define TQCORE32_VOLUME_H

#include "core.h"

TQ_BEGIN_DECLS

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

TQ_END_DECLS

#endif
