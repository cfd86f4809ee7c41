/* Derivatives, bonds and time value.
 *
 * Small financial calculators in double precision on caller-owned records:
 * a Black-Scholes call with its own cumulative-normal approximation, the
 * figures of eight option spreads and combinations, bond price, duration,
 * accrued interest and yield, Treasury-bill yields, present and future values.
 *
 * Conventions:
 *   - Rates and yields are passed in percent (5 means 5 %); a yield to
 *     maturity and the bill yields come back as fractions (0.05).
 *   - Dates are day numbers; a day count n is the absolute difference of two
 *     day numbers (tqJulianDif), so the order of the two dates does not matter.
 *   - -1 is the "no value" result: the functions that return a number return
 *     -1 for arguments from which no number follows (a null record, a
 *     compounding count below 1, a zero day count, a zero price ...). Each
 *     function lists its cases. Apart from these documented values, finite
 *     arguments of ordinary size never give NaN or infinity; a result can only
 *     become infinite when the true value is beyond the double range (a
 *     thousand years of growth at a thousand percent).
 */
#ifndef TQCORE32_FINANCE_H
#define TQCORE32_FINANCE_H

#include "core.h"

TQ_BEGIN_DECLS

/* Option kinds of TqOptionLeg.kind. */
enum { TQ_OPTION_CALL = 1, TQ_OPTION_PUT = 2 };

/* One option position. */
typedef struct TqOptionLeg {
    double premium;  /* premium paid or received */
    double strike;   /* strike price */
    int16_t kind;    /* TQ_OPTION_CALL or TQ_OPTION_PUT */
    uint16_t expiry; /* expiry day number */
} TqOptionLeg;

/* An option strategy: the legs are set by the caller, the strategy functions
 * fill the results. */
typedef struct TqOption {
    double price;             /* current price of the underlying */
    TqOptionLeg longlegs[2];  /* options bought */
    TqOptionLeg shortlegs[2]; /* options written */
    double maxprofit;         /* result: largest profit (0 when unlimited) */
    double ratio;             /* result: maxloss / maxprofit (0 when either is unlimited or maxprofit is 0) */
    double maxloss;           /* result: largest loss (0 when unlimited) */
    double breakeven1;        /* result: upper (or only) break-even price */
    double breakeven2;        /* result: lower (or only) break-even price */
    double move1;             /* result: (breakeven1 - price) / price */
    double move2;             /* result: (breakeven2 - price) / price */
} TqOption;

/* A bond; a Treasury bill uses face, bondprice and maturity only. */
typedef struct TqBond {
    double face;       /* face value repaid at maturity */
    double bondprice;  /* current price */
    double coupon;     /* coupon amount per year */
    int16_t payments;  /* coupon payments per year */
    uint16_t maturity; /* maturity day number */
} TqBond;

/* A sum of money in time. */
typedef struct TqTimeValue {
    double amount;       /* principal, future value or periodic payment */
    double rate;         /* percent per year, or per period for annuities */
    double years;        /* years, or number of payments for annuities */
    int16_t compounding; /* compounding periods per year */
} TqTimeValue;

/* ---- options --------------------------------------------------------------- */

/* Cumulative standard normal probability of x by a Hastings polynomial
 * (absolute error below 2e-7): t = 1 / (1 + 0.23164191 |x|),
 * z = 0.39894232 exp(-x^2 / 2),
 * P = 1 - z t (0.319381511 + t (-0.3565638 + t (1.781478 + t (-1.821256 + t 1.330274)))),
 * P for x > 0, else 1 - P. Infinite x gives exactly 1 or 0. */
TQ_API double tqApprxCumProbDist(double x);

/* Black-Scholes value of a call on the leg's strike (the leg's kind is not
 * looked at) for an underlying at `price`, a yearly `rate` in percent and the
 * yearly `variance` of returns (the square of the volatility), valued on day
 * `date`: T = n / 360 with n the days between date and expiry, r = rate / 100,
 * s = sqrt(variance),
 *   d1 = (ln(price / strike) + r T) / (s sqrt(T)) + s sqrt(T) / 2, d2 = d1 - s sqrt(T),
 *   value = price N(d1) - 2.71828^(-r T) strike N(d2), N = tqApprxCumProbDist,
 * never below 0 (far out of the money the rounding of the two tiny tail
 * probabilities could otherwise leave a value a hair below zero).
 * Where this has no value - a variance of 0 or below, expiry on the valuation
 * day (n = 0), a strike or a price of 0 or below - the call is worth its
 * intrinsic value against the discounted strike,
 *   max(price - 2.71828^(-r T) strike, 0),
 * which is the formula's own limit as the volatility goes to 0, and with a
 * strike of 0 the whole underlying price. A null leg gives -1. */
TQ_API double tqBlackScholes(const TqOptionLeg *leg, double price, double rate, double variance,
                             uint16_t date);

/* Sets every field of the strategy to 0. Returns 0, or -1 for a null record. */
TQ_API int16_t tqOptionInit(TqOption *option);

/* The strategies. Each fills maxprofit, maxloss, ratio and both break-evens
 * from the legs it names (L0, L1 the long legs, S0, S1 the short legs; p the
 * premium, k the strike), then, when price > 0, move1 and move2 with status 0.
 * When price is 0 or below the moves are left as they were and the status is
 * -1 (the other results are filled). A null record gives -1, nothing filled.
 *
 * Spreads: one break-even, stored in both breakeven fields;
 * ratio = maxloss / maxprofit, or 0 when maxprofit is 0 (no profit to set the
 * loss against).
 *   tqBullCall  buy call L0, sell call S0 at a higher strike:
 *               maxprofit k(S0) - k(L0) - (p(L0) - p(S0)), maxloss p(L0) - p(S0),
 *               break-even k(L0) + p(L0) - p(S0)
 *   tqBearCall  sell call S0, buy call L0 at a higher strike:
 *               maxprofit p(S0) - p(L0), maxloss |k(S0) - k(L0)| - (p(S0) - p(L0)),
 *               break-even k(S0) + p(S0) - p(L0)
 *   tqBullPut   sell put S0, buy put L0 at a lower strike:
 *               maxprofit p(S0) - p(L0), maxloss k(S0) - k(L0) - (p(S0) - p(L0)),
 *               break-even k(S0) - (p(S0) - p(L0))
 *   tqBearPut   buy put L0, sell put S0 at a lower strike:
 *               maxprofit k(L0) - k(S0) - (p(L0) - p(S0)), maxloss p(L0) - p(S0),
 *               break-even k(L0) - (p(L0) - p(S0))
 * Combinations: ratio 0; breakeven1 upper, breakeven2 lower.
 *   tqLongStraddle   buy L0 and L1 at strike k(L0), cost = p(L0) + p(L1):
 *                    maxprofit 0 (unlimited), maxloss cost, k(L0) + cost and k(L0) - cost
 *   tqShortStraddle  sell S0 and S1 at strike k(S0), credit = p(S0) + p(S1):
 *                    maxprofit credit, maxloss 0 (unlimited), k(S0) + credit and k(S0) - credit
 *   tqLongStrangle   buy call L0 and put L1, cost = p(L0) + p(L1):
 *                    maxprofit 0, maxloss cost, k(L0) + cost and k(L1) - cost
 *   tqShortStrangle  sell call S0 and put S1, credit = p(S0) + p(S1):
 *                    maxprofit credit, maxloss 0, k(S0) + credit and k(S1) - credit
 * The strangles return -1 and fill nothing unless their first leg is a call
 * and their second a put. */
TQ_API int16_t tqBullCall(TqOption *option);
TQ_API int16_t tqBearCall(TqOption *option);
TQ_API int16_t tqBullPut(TqOption *option);
TQ_API int16_t tqBearPut(TqOption *option);
TQ_API int16_t tqLongStraddle(TqOption *option);
TQ_API int16_t tqShortStraddle(TqOption *option);
TQ_API int16_t tqLongStrangle(TqOption *option);
TQ_API int16_t tqShortStrangle(TqOption *option);

/* ---- bonds and bills ----------------------------------------------------------
 * n is the number of days between `date` and the bond's maturity. */

/* Price at a yearly `yield` in percent, compounded annually at fractional
 * years: with m = payments and Y = (n + 182) / 365 whole years (rounded), the
 * coupon / m paid at each g = 1/m, 2/m, ... up to Y and the face paid at Y,
 * each discounted by (1 + yield / 100)^g.
 * Y = 0 (maturity within half a year) values the face as repaid now: the
 * price is face. payments below 1 means no coupons: the face discounted over
 * Y years. A yield of -100 or below (nothing left to discount with) or a null
 * record gives -1. */
TQ_API double tqBondPricing(const TqBond *bond, double yield, uint16_t date);

/* Duration in years: with Y = n / 365 whole years (truncated), the yearly
 * cash flows CF = coupon (coupon + face in year Y) weighted by their year k
 * and discounted, sum of tqPresentValue(k CF, yield, k years, 1 period),
 * divided by bondprice. Y = 0 gives 0. A bondprice of 0, a yield of -100 or
 * below or a null record gives -1. */
TQ_API double tqBondDuration(const TqBond *bond, double yield, uint16_t date);

/* Price change implied by a duration when the yield moves from oldyield to
 * newyield (percent): -duration price ((newyield - oldyield) / 100) /
 * (1 + newyield / 100); -1 when newyield is below 1. */
TQ_API double tqBondDurationPriceChg(double duration, double oldyield, double price, double newyield);

/* Accrued interest: the half-year coupon (coupon / 2) in proportion to the
 * days from lastcoupon to settlement within a half year of basis / 2 days.
 * A basis of 0 or below gives -1. */
TQ_API double tqBondAccrInt(double coupon, uint16_t lastcoupon, uint16_t settlement, double basis);

/* Approximate yield to maturity as a fraction:
 * coupon / bondprice + ((face - bondprice) / bondprice) / (n / 365).
 * A bondprice of 0, n = 0 (maturity on `date`) or a null record gives -1. */
TQ_API double tqYieldtoMaturity(const TqBond *bond, uint16_t date);

/* Bill discount yield (face - bondprice) / n * 360 / face. A face of 0,
 * n = 0 or a null record gives -1. */
TQ_API double tqTBillDiscYield(const TqBond *bill, uint16_t date);

/* Bill bond-equivalent yield (face - bondprice) / n * 365 / bondprice. A
 * bondprice of 0, n = 0 or a null record gives -1. */
TQ_API double tqTBillBondEqYield(const TqBond *bill, uint16_t date);

/* ---- time value ----------------------------------------------------------------
 * i = rate / 100, m = compounding. Growth per period is 1 + i / m; a rate of
 * -100 m or below (everything lost each period, or more) has no value and
 * gives -1, as does a compounding below 1 and a null record. */

/* amount (1 + i/m)^(-m years). */
TQ_API double tqPresentValue(const TqTimeValue *value);
/* amount (1 + i/m)^(m years). */
TQ_API double tqFutureValue(const TqTimeValue *value);
/* Principal that grows into `future`: future / (1 + i/m)^(m years); also
 * stored in amount (left alone when the result is -1). */
TQ_API double tqFutureValuePrinc(TqTimeValue *value, double future);
/* Yearly rate in percent that grows amount into `future` in `years`:
 * ((future / amount)^(1 / years) - 1) 100; also stored in rate. No rate
 * follows from an amount of 0, years of 0 or a future value of the other
 * sign than amount: these give -1 and leave rate alone. */
TQ_API double tqFutureValueInt(TqTimeValue *value, double future);
/* Present value of `years` payments of amount, one per period at `rate`
 * percent per period: amount (1 - 1 / (1 + i)^years) / i; -1 when rate is 0
 * or below or the record is null. */
TQ_API double tqPresentValueAnnuity(const TqTimeValue *value);
/* Future value of `years` payments of amount: amount ((1 + i)^years - 1) / i;
 * at a rate of 0 the plain sum amount years (the formula's limit). A rate of
 * -100 or below or a null record gives -1. */
TQ_API double tqFutureValueAnnuity(const TqTimeValue *value);

TQ_END_DECLS

#endif
