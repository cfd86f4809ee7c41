/*
 * Checks the time-value calculators on TqTimeValue records of amount, percent rate, years and
 * compounding periods per year. The results are compared with the growth (1 +
 * rate/100/m)^(m·years) and with explicit sums. tqFutureValuePrinc and tqFutureValueInt solve for
 * the principal or the rate from a given future value, return it and write it into the record's
 * amount or rate. The functions answer -1 for a null record and for inputs with no growth factor
 * or no solution, and the solving ones then leave the record as it was.
 */
#include "tqcore32.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <utility>

namespace {

TqTimeValue value(double amount, double rate, double years, int16_t compounding) {
    return TqTimeValue{amount, rate, years, compounding};
}

TEST(TimeValue, PresentValueExample) {
    const TqTimeValue v = value(1000, 12, 1, 12);
    // Monthly compounding at 12%: 1000 / 1.01^12 ≈ 887.45.
    EXPECT_NEAR(tqPresentValue(&v), 887.45, 5e-3);
    EXPECT_NEAR(tqPresentValue(&v), 1000 / std::pow(1.01, 12), 1e-10);
    EXPECT_NEAR(tqFutureValue(&v), 1000 * std::pow(1.01, 12), 1e-10);
}

// Present value, future value, principal and rate undo one another.
TEST(TimeValue, RoundTrips) {
    struct { double amount, rate, years; int16_t m; } cases[] = {
        {1000, 12, 1, 12}, {250, 5, 10, 1}, {1e6, 3.5, 30, 365}, {80, -20, 4, 4}, {500, 8, 2.5, 2}, {100, 0, 7, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.rate);
        TqTimeValue v = value(c.amount, c.rate, c.years, c.m);
        const double future = tqFutureValue(&v);
        // Years need not be whole: 500 at 8% compounded twice a year for 2.5 years grows by
        // 1.04^5.
        EXPECT_NEAR(future, c.amount * std::pow(1 + c.rate / 100 / c.m, c.m * c.years), 1e-9 * future);
        TqTimeValue back = value(future, c.rate, c.years, c.m);
        EXPECT_NEAR(tqPresentValue(&back), c.amount, 1e-9 * c.amount);

        TqTimeValue principal = value(0, c.rate, c.years, c.m);
        // Solving for the principal of the computed future value returns the starting amount and
        // stores it in the record.
        EXPECT_NEAR(tqFutureValuePrinc(&principal, future), c.amount, 1e-9 * c.amount);
        EXPECT_NEAR(principal.amount, c.amount, 1e-9 * c.amount);

        // With yearly compounding the rate comes back.
        TqTimeValue yearly = value(c.amount, c.rate, c.years, 1);
        // With m = 1 the rate that turns the amount into that future value is solved and written
        // into rate.rate, replacing the 99.
        TqTimeValue rate = value(c.amount, 99, c.years, 1);
        EXPECT_NEAR(tqFutureValueInt(&rate, tqFutureValue(&yearly)), c.rate, 1e-9);
        EXPECT_NEAR(rate.rate, c.rate, 1e-9);
    }
}

// The annuity formulas against the payments summed one by one: the future
// value of payments at the end of each period, the present value of the same.
TEST(TimeValue, AnnuitiesMatchExplicitSums) {
    struct { double amount, rate; int periods; } cases[] = {
        {100, 5, 10}, {250, 0.5, 360}, {1000, 12, 1}, {50, 25, 40}, {100, -10, 12}, {100, 0, 12},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.rate);
        double future = 0, present = 0;
        for (int k = 1; k <= c.periods; ++k) {
            // Payment k, made at the end of period k, grows for the remaining periods - k; its
            // present value is discounted k periods.
            future += c.amount * std::pow(1 + c.rate / 100, c.periods - k);
            present += c.amount / std::pow(1 + c.rate / 100, k);
        }
        // years holds the period count here, with one compounding per year.
        const TqTimeValue v = value(c.amount, c.rate, c.periods, 1);
        EXPECT_NEAR(tqFutureValueAnnuity(&v), future, 1e-9 * future);
        // Present annuity values are compared only for positive rates, since zero and negative
        // rates return -1.
        if (c.rate > 0) { EXPECT_NEAR(tqPresentValueAnnuity(&v), present, 1e-9 * present); }
    }
    // The zero-rate sum is the limit of the formula.
    const TqTimeValue almostZero = value(100, 1e-7, 12, 1);
    // At a 1e-7% rate twelve payments of 100 still sum to about 1200.
    EXPECT_NEAR(tqFutureValueAnnuity(&almostZero), 1200, 1e-4);
}

TEST(TimeValue, NoCompoundingNoValue) {
    // Zero or negative compounding counts are refused by all three, and the amount is left as it
    // was.
    for (int16_t m : {0, -1, -12}) {
        TqTimeValue v = value(1000, 12, 1, m);
        EXPECT_EQ(tqPresentValue(&v), -1);
        EXPECT_EQ(tqFutureValue(&v), -1);
        EXPECT_EQ(tqFutureValuePrinc(&v, 2000), -1);
        EXPECT_EQ(v.amount, 1000) << "left alone";
    }
}

// A rate losing all of the money (or more) in one period gives no growth factor.
TEST(TimeValue, RatesLosingEverything) {
    // Each case loses at least everything in one period: -1200/12 = -100%, -100/1, and -400/2 =
    // -200%.
    for (auto [rate, m] : {std::pair<double, int16_t>{-1200, 12}, {-1500, 12}, {-100, 1}, {-400, 2}}) {
        SCOPED_TRACE(rate);
        TqTimeValue v = value(1000, rate, 1.5, m);
        EXPECT_EQ(tqPresentValue(&v), -1);
        EXPECT_EQ(tqFutureValue(&v), -1);
        EXPECT_EQ(tqFutureValuePrinc(&v, 2000), -1);
        EXPECT_EQ(v.amount, 1000);
    }
    // -1199/12 keeps 1/1200 of the money each month, small but positive, so a value follows.
    const TqTimeValue justAbove = value(1000, -1199, 1.5, 12);
    EXPECT_TRUE(std::isfinite(tqPresentValue(&justAbove)));
    for (double rate : {-100.0, -150.0}) {
        // An annuity at -100% or below is refused too.
        const TqTimeValue annuity = value(100, rate, 2.5, 1);
        EXPECT_EQ(tqFutureValueAnnuity(&annuity), -1);
    }
}

TEST(TimeValue, NoRateFollows) {
    struct { double amount, years, future; } cases[] = {
        {0, 5, 1000}, {0, 5, 0}, {1000, 0, 2000}, {1000, -2, 2000}, {1000, 5, -2000}, {-1000, 5, 2000},
    };
    for (const auto &c : cases) {
        TqTimeValue v = value(c.amount, 7, c.years, 1);
        EXPECT_EQ(tqFutureValueInt(&v, c.future), -1) << c.amount << " " << c.years << " " << c.future;
        EXPECT_EQ(v.rate, 7) << "left alone";
    }
    // A future value of nothing is a loss of everything; both negative is a gain.
    TqTimeValue v = value(1000, 7, 5, 1);
    // Nothing left after five years is a rate of -100%: (0/1000)^(1/5) - 1 = -1.
    EXPECT_EQ(tqFutureValueInt(&v, 0), -100);
    v = value(-1000, 7, 1, 1);
    // -1100 / -1000 = 1.1 over one year: 10%.
    EXPECT_NEAR(tqFutureValueInt(&v, -1100), 10, 1e-12);
}

TEST(TimeValue, AnnuityRates) {
    for (double rate : {0.0, -5.0}) {
        const TqTimeValue v = value(100, rate, 12, 1);
        // The present annuity value is refused for zero and negative rates, while the future value
        // at a zero rate is the plain sum 12 · 100.
        EXPECT_EQ(tqPresentValueAnnuity(&v), -1);
    }
    const TqTimeValue zero = value(100, 0, 12, 1);
    EXPECT_EQ(tqFutureValueAnnuity(&zero), 1200);
}

TEST(TimeValue, NullRecords) {
    EXPECT_EQ(tqPresentValue(nullptr), -1);
    EXPECT_EQ(tqFutureValue(nullptr), -1);
    EXPECT_EQ(tqFutureValuePrinc(nullptr, 1), -1);
    EXPECT_EQ(tqFutureValueInt(nullptr, 1), -1);
    EXPECT_EQ(tqPresentValueAnnuity(nullptr), -1);
    EXPECT_EQ(tqFutureValueAnnuity(nullptr), -1);
}

}  // namespace
