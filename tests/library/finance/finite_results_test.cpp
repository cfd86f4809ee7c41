// Every calculator over every combination of zero, negative, tiny and
// ordinary arguments: a number always comes back, never NaN or infinity.
#include "tqcore32.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>

namespace {

// Day number for valuation; day() turns an offset from it into an expiry or a maturity.
constexpr uint16_t kToday = 20000;
// The amounts and rates straddle each boundary the calculators check: negatives, zero, a value
// just above zero, and rates at and around -100%, where the growth 1 + r/100 vanishes.
const std::initializer_list<double> kAmounts = {-100, -1, 0, 1e-9, 0.5, 1, 98, 100, 1e6};
const std::initializer_list<double> kRates = {-1500, -100, -99.5, -5, 0, 1e-9, 0.5, 5, 150};
// Day offsets include zero, where a division by the time to expiry or maturity would fail.
const std::initializer_list<int> kDays = {0, 1, 180, 365, 3650};
// Counts serve as compounding periods or payments per year; -1 and 0 reach the refusals for no
// periods.
const std::initializer_list<int16_t> kCounts = {-1, 0, 1, 2, 12, 365};

uint16_t day(int days) { return static_cast<uint16_t>(kToday + days); }

TEST(FiniteResults, Options) {
    for (double price : kAmounts)
        for (double strike : kAmounts)
            for (double rate : kRates)
                for (double variance : {-0.04, 0.0, 1e-12, 0.04, 4.0})
                    for (int days : kDays) {
                        const TqOptionLeg leg{1, strike, TQ_OPTION_CALL, day(days)};
                        const double v = tqBlackScholes(&leg, price, rate, variance, kToday);
                        // A call value must be non-negative as well as finite, even for negative
                        // variances, prices and strikes.
                        ASSERT_TRUE(std::isfinite(v) && v >= 0)
                            << price << " " << strike << " " << rate << " " << variance << " " << days;
                    }
    for (double price : kAmounts)
        for (double a : kAmounts)
            for (double b : kAmounts) {
                TqOption o;
                tqOptionInit(&o);
                o.price = price;
                // The long and short slots hold a call then a put, so the strangles, which need
                // that order, compute instead of refusing.
                o.longlegs[0] = {a, b, TQ_OPTION_CALL, 0};
                o.longlegs[1] = {b, a, TQ_OPTION_PUT, 0};
                o.shortlegs[0] = {b, b, TQ_OPTION_CALL, 0};
                o.shortlegs[1] = {a, a, TQ_OPTION_PUT, 0};
                for (auto run : {tqBullCall, tqBearCall, tqBullPut, tqBearPut, tqLongStraddle, tqShortStraddle,
                                 tqLongStrangle, tqShortStrangle}) {
                    // The return status is ignored; only the figures are checked.
                    run(&o);
                    // The same TqOption carries over from one strategy to the next, so figures
                    // left by an earlier run are checked again too.
                    for (double r : {o.maxprofit, o.ratio, o.maxloss, o.breakeven1, o.breakeven2, o.move1, o.move2})
                        ASSERT_TRUE(std::isfinite(r)) << price << " " << a << " " << b;
                }
            }
}

TEST(FiniteResults, Bonds) {
    for (double face : {0.0, 100.0})
        for (double price : {-1.0, 0.0, 1e-9, 98.0})
            for (double coupon : {0.0, 5.0})
                for (int16_t payments : kCounts)
                    for (double yield : kRates)
                        for (int days : kDays) {
                            // A zero face, a negative or tiny price and every payment count reach
                            // each division in the bond functions.
                            const TqBond b{face, price, coupon, payments, day(days)};
                            // Every bond function sees the same record, so the T-bill yields also
                            // run on bonds with coupons.
                            for (double v : {tqBondPricing(&b, yield, kToday), tqBondDuration(&b, yield, kToday),
                                             tqYieldtoMaturity(&b, kToday), tqTBillDiscYield(&b, kToday),
                                             tqTBillBondEqYield(&b, kToday)})
                                ASSERT_TRUE(std::isfinite(v)) << face << " " << price << " " << coupon << " "
                                                              << payments << " " << yield << " " << days;
                        }
    for (double coupon : kAmounts)
        for (double basis : {-360.0, 0.0, 1e-9, 360.0})
            for (int days : kDays) ASSERT_TRUE(std::isfinite(tqBondAccrInt(coupon, kToday, day(days), basis)));
    for (double yield : kRates)
        for (double newyield : kRates)
            ASSERT_TRUE(std::isfinite(tqBondDurationPriceChg(8, yield, 100, newyield)));
}

TEST(FiniteResults, TimeValue) {
    for (double amount : kAmounts)
        for (double rate : kRates)
            for (double years : {-2.0, 0.0, 0.01, 1.0, 30.0})
                for (int16_t m : kCounts)
                    for (double future : kAmounts) {
                        TqTimeValue v{amount, rate, years, m};
                        // Braced lists evaluate left to right, so tqFutureValuePrinc, which writes
                        // the solved principal into v.amount, runs after the other four have read
                        // the original amount.
                        for (double r : {tqPresentValue(&v), tqFutureValue(&v), tqPresentValueAnnuity(&v),
                                         tqFutureValueAnnuity(&v), tqFutureValuePrinc(&v, future)}) {
                            ASSERT_TRUE(std::isfinite(r)) << amount << " " << rate << " " << years << " " << m;
                        }
                    }
    // The rate over a fraction of a year is a high power of the growth and
    // overflows for large growth, as the true value does; whole years here.
    for (double amount : kAmounts)
        for (double years : {-2.0, 0.0, 1.0, 30.0})
            for (double future : kAmounts) {
                // The 5 and the single compounding fix the rest of the record; tqFutureValueInt
                // writes its solved rate over the 5.
                TqTimeValue v{amount, 5, years, 1};
                ASSERT_TRUE(std::isfinite(tqFutureValueInt(&v, future))) << amount << " " << years << " " << future;
            }
}

}  // namespace
