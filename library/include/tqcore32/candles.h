/* Candlestick model and candlestick patterns.
 *
 * tqCandleConstruct classifies every bar of a bar set once into a 16-bit
 * candle code; the pattern functions then test a bar against its neighbours
 * by these codes and a few price comparisons.
 *
 * Candle code of one bar (bits counted from the least significant):
 *   bits 0-1  colour        0 none (open equals close), 1 black, 2 white
 *   bits 2-3  body          0 doji, 1 small, 3 long
 *   bits 4-5  upper shadow  1 short, 2 normal, 3 long
 *   bits 6-7  lower shadow  1 short, 2 normal, 3 long
 *   bits 8-15 always 0
 *
 * Classification of bar i (body = |open - close|, top and bottom = the larger
 * and smaller of open and close):
 *   body long  if body > the average body of the whole bar set (summed in
 *              double precision); else doji if body <= dojibody * bottom;
 *              else small.
 *   shadows    compared with m = body, or m = dojibody * top when open equals
 *              close: long if shadow > longshadow * m; else short if
 *              shadow < shortshadow * m; else normal.
 *
 * Degenerate bars. The model never divides by a body, a shadow or a range:
 * shadows are compared with multiples of the body, so a bar whose four prices
 * are equal, or all zero, gets defined classes (a doji with short shadows; at
 * price 0, m is 0 and both shadows are normal). The one division is the body
 * sum by the bar count: an empty bar set has no average and nothing to
 * classify, and tqCandleConstruct still returns a (zero-sized) block. A bar
 * whose body is not a finite number (a NaN or infinite price) is left out of
 * the average, which is taken over the remaining bars, so that one corrupt
 * bar does not stop every other bar of the set from being classed long; the
 * corrupt bar itself is classed by ordinary IEEE comparisons (a NaN open or
 * close fails them all: colour none, body small).
 *
 * Bar positions. The code accessors do not check i against the bar count:
 * the caller must pass a bar of the set the record was built from. The price
 * tests and the pattern functions do check: at a bar outside the bar set, or
 * one whose rule would need a bar before bar 0, they return 0 without
 * reading it (tqBodyMidpoint returns 0.0). A pattern's rule may also test a
 * gap at its oldest bar; a gap at bar 0 has no earlier bar and never holds.
 * A null record or a record without codes makes every pattern return 0.
 */
#ifndef TQCORE32_CANDLES_H
#define TQCORE32_CANDLES_H

#include "core.h"

TQ_BEGIN_DECLS

/* Candle colours, body classes and shadow classes of the candle code. */
enum { TQ_CANDLE_NONE = 0, TQ_CANDLE_BLACK = 1, TQ_CANDLE_WHITE = 2 };
enum { TQ_CANDLE_DOJI = 0, TQ_CANDLE_SMALL = 1, TQ_CANDLE_LONG = 3 };
enum { TQ_SHADOW_SHORT = 1, TQ_SHADOW_NORMAL = 2, TQ_SHADOW_LONG = 3 };

/* The candle record (caller-owned). The caller sets the three factors; the
 * library writes only codes. */
typedef struct TqCandle {
    uint16_t *codes;   /* one code per bar, library-allocated */
    float longshadow;  /* a shadow longer than this multiple of the body is long (2.0) */
    float shortshadow; /* a shadow shorter than this multiple of the body is short (0.75) */
    float dojibody;    /* doji body as a fraction of the body bottom; also the
                          relative tolerance of approximate price equality (0.005) */
} TqCandle;

/* Allocates codes for barsize bars and classifies every bar: 0, TQ_ERR_MALLOC
 * (codes left null) or TQ_ERR_PARM for a null record. Constructing twice
 * without tqCandleFree loses the first block. */
TQ_API int16_t tqCandleConstruct(const TqBars *bars, TqCandle *candle);
/* Releases codes and sets it to null. */
TQ_API void tqCandleFree(TqCandle *candle);

/* Fields of the code of bar i (unchecked). */
TQ_API int16_t tqCandleColor(const TqCandle *candle, int16_t i);
TQ_API int16_t tqCandleShape(const TqCandle *candle, int16_t i);
TQ_API int16_t tqCandleTopShadow(const TqCandle *candle, int16_t i);
TQ_API int16_t tqCandleBotShadow(const TqCandle *candle, int16_t i);

/* 1 if |a - b| < a * tolerance (relative to the first value), else 0. */
TQ_API int16_t tqApproxEqual(float a, float b, float tolerance);
/* (open + close) / 2 of bar i. */
TQ_API float tqBodyMidpoint(const TqBars *bars, int16_t i);
/* Gaps between bar i and bar i - 1: of the bodies, and of the whole bars
 * (low above the previous high, high below the previous low). */
TQ_API int16_t tqBodyGapUp(const TqBars *bars, int16_t i);
TQ_API int16_t tqBodyGapDn(const TqBars *bars, int16_t i);
TQ_API int16_t tqWesternGapUp(const TqBars *bars, int16_t i);
TQ_API int16_t tqWesternGapDn(const TqBars *bars, int16_t i);

/* Runs the pattern called name (the name of its function, in any letter
 * case) over bars first to last, last limited to the last bar and the last
 * item of result: result[i] = 1 or 0. Returns the number of matches, -1 for
 * an unknown name (nothing written). */
TQ_API int16_t tqCandleFill(const TqBars *bars, const TqCandle *candle, TqArray *result,
                            const char *name, int16_t first, int16_t last);

/* The patterns: 1 when the pattern completes at bar i, else 0. */
TQ_API int16_t tqAbandonedBabyBottom(const TqBars *bars, const TqCandle *candle, int16_t i);
TQ_API int16_t tqAbandonedBabyTop(const TqBars *bars, const TqCandle *candle, int16_t i);
TQ_API int16_t tqAdvanceBlock(const TqBars *bars, const TqCandle *candle, int16_t i);
TQ_API int16_t tqBeltHoldLineBear(const TqBars *bars, const TqCandle *candle, int16_t i);
TQ_API int16_t tqBeltHoldLineBull(const TqBars *bars, const TqCandle *candle, int16_t i);
TQ_API int16_t tqCounterAttackBear(const TqBars *bars, const TqCandle *candle, int16_t i);
TQ_API int16_t tqCounterAttackBull(const TqBars *bars, const TqCandle *candle, int16_t i);
TQ_API int16_t tqDarkCloudCover(const TqBars *bars, const TqCandle *candle, int16_t i);
TQ_API int16_t tqEngulfingLineBear(const TqBars *bars, const TqCandle *candle, int16_t i);
TQ_API int16_t tqEngulfingLineBull(const TqBars *bars, const TqCandle *candle, int16_t i);
TQ_API int16_t tqEveningDojiStar(const TqBars *bars, const TqCandle *candle, int16_t i);
TQ_API int16_t tqEveningStar(const TqBars *bars, const TqCandle *candle, int16_t i);
TQ_API int16_t tqFalling3Method(const TqBars *bars, const TqCandle *candle, int16_t i);
TQ_API int16_t tqGravestoneDoji(const TqBars *bars, const TqCandle *candle, int16_t i);
TQ_API int16_t tqHammer(const TqBars *bars, const TqCandle *candle, int16_t i);
TQ_API int16_t tqHangingman(const TqBars *bars, const TqCandle *candle, int16_t i);
TQ_API int16_t tqHaramiBlack(const TqBars *bars, const TqCandle *candle, int16_t i);
TQ_API int16_t tqHaramiCrossBlack(const TqBars *bars, const TqCandle *candle, int16_t i);
TQ_API int16_t tqHaramiCrossWhite(const TqBars *bars, const TqCandle *candle, int16_t i);
TQ_API int16_t tqHaramiWhite(const TqBars *bars, const TqCandle *candle, int16_t i);
TQ_API int16_t tqHighWave(const TqBars *bars, const TqCandle *candle, int16_t i);
TQ_API int16_t tqInNeckLine(const TqBars *bars, const TqCandle *candle, int16_t i);
TQ_API int16_t tqInvertedHammer(const TqBars *bars, const TqCandle *candle, int16_t i);
TQ_API int16_t tqLongLeggedDoji(const TqBars *bars, const TqCandle *candle, int16_t i);
TQ_API int16_t tqMatHoldPattern(const TqBars *bars, const TqCandle *candle, int16_t i);
TQ_API int16_t tqMorningDojiStar(const TqBars *bars, const TqCandle *candle, int16_t i);
TQ_API int16_t tqMorningStar(const TqBars *bars, const TqCandle *candle, int16_t i);
TQ_API int16_t tqPiercingLine(const TqBars *bars, const TqCandle *candle, int16_t i);
TQ_API int16_t tqRising3Method(const TqBars *bars, const TqCandle *candle, int16_t i);
TQ_API int16_t tqSeperatingLineBear(const TqBars *bars, const TqCandle *candle, int16_t i);
TQ_API int16_t tqSeperatingLineBull(const TqBars *bars, const TqCandle *candle, int16_t i);
TQ_API int16_t tqShootingStar(const TqBars *bars, const TqCandle *candle, int16_t i);
TQ_API int16_t tqSideBySideWhiteGapDn(const TqBars *bars, const TqCandle *candle, int16_t i);
TQ_API int16_t tqSideBySideWhiteGapUp(const TqBars *bars, const TqCandle *candle, int16_t i);
TQ_API int16_t tqStalledPattern(const TqBars *bars, const TqCandle *candle, int16_t i);
TQ_API int16_t tqTasukiDownsideGap(const TqBars *bars, const TqCandle *candle, int16_t i);
TQ_API int16_t tqTasukiUpsideGap(const TqBars *bars, const TqCandle *candle, int16_t i);
TQ_API int16_t tqThreeGapsUp(const TqBars *bars, const TqCandle *candle, int16_t i);
TQ_API int16_t tqThreeGapsDown(const TqBars *bars, const TqCandle *candle, int16_t i);
TQ_API int16_t tqThreeWhiteSoldiers(const TqBars *bars, const TqCandle *candle, int16_t i);
TQ_API int16_t tqThrustingLine(const TqBars *bars, const TqCandle *candle, int16_t i);
TQ_API int16_t tqUpsideGap2Crows(const TqBars *bars, const TqCandle *candle, int16_t i);

TQ_END_DECLS

#endif
