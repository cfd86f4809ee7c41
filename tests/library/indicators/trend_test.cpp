/*
 * Tests for trend and volatility indicators over bars and arrays. They cover true range,
 * directional movement and the DI, DX, ADX and ADXR chain, ATR, Bollinger bands, standard
 * deviation, dispersion, the vertical horizontal filter, the random walk index and Welles
 * volatility. Cases check hand-worked values, reference values from a shared regression table, and
 * identities between indicators, such as ATR against a Wilder average of true range. They also
 * check the warm-up layout: which slots before start stay untouched, which are zeroed, and where
 * the first value lands. Flat and zero series must give 0, bad arguments must write nothing, and a
 * failed scratch allocation must be reported.
 */
#include "indicator_fixtures.h"
#include "core/internal.h"
#include "indicators/loops.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

using tqfix::Array;
using tqfix::Bars;
using tqfix::kUntouched;

namespace {

TEST(TrueRange, UsesThePreviousCloseWhenItLiesOutsideTheBar) {
    // bar 1 gaps above the previous close 10; bar 2 lies below the close 13.
    Bars bars({11, 14, 12}, {9, 12, 11}, {10, 13, 11.5f});
    // For bar 1 the true high is max(14, previous close 10) = 14 and the true low min(12, 10) =
    // 10, so the range is 4. For bar 2 the true high is max(12, 13) = 13 and the true low 11, so
    // the range is 2. Bar 0 has no previous close and keeps its plain 11 - 9 = 2. Indices 3 and -1
    // lie outside the bars and give 0.
    struct { int16_t i; float high, low, range; } cases[] = {
        {0, 11, 9, 2}, {1, 14, 10, 4}, {2, 13, 11, 2}, {3, 0, 0, 0}, {-1, 0, 0, 0},
    };
    for (auto c : cases) {
        EXPECT_EQ(tqTrueHigh(&bars, c.i), c.high) << c.i;
        EXPECT_EQ(tqTrueLow(&bars, c.i), c.low) << c.i;
        EXPECT_EQ(tqTrueRange(&bars, c.i), c.range) << c.i;
    }
    Array tr(3, kUntouched);
    ASSERT_EQ(tqTR(&bars, &tr, 0), TQ_OK);
    EXPECT_EQ(tr.values(), (std::vector<float>{2, 4, 2}));
    Array fromOne(3, kUntouched);
    // Bar 1 therefore reads its plain 14 - 12 = 2 instead of 4, and bar 0, before start, keeps the
    // sentinel.
    tqTR(&bars, &fromOne, 1);  // the start bar takes its plain range
    EXPECT_EQ(fromOne.values(), (std::vector<float>{kUntouched, 2, 2}));
}

TEST(DirectionalMovement, TakesTheLargerMoveOnly) {
    // The up move is h1 - h0 and the down move l0 - l1; only the larger positive one counts. For
    // the outside bar the moves are 2 up and 1 down, giving plus 2. When only the low falls they
    // are -0.5 and 1, giving minus 1. For the inside bar both are negative.
    struct { float h0, l0, h1, l1, plus, minus; const char *what; } cases[] = {
        {10, 8, 9, 8.5f, 0, 0, "inside bar"},
        {10, 8, 12, 7, 2, 0, "outside bar, high rises more"},
        {10, 8, 11, 6, 0, 2, "outside bar, low falls more"},
        {10, 8, 11, 7, 0, 0, "equal moves"},
        {10, 8, 9.5f, 7, 0, 1, "only the low falls"},
    };
    for (auto c : cases) {
        Bars bars({c.h0, c.h1}, {c.l0, c.l1}, {9, 9});
        Array plus(2, kUntouched), minus(2, kUntouched);
        ASSERT_EQ(tqDMI(&bars, &plus, &minus, 0), TQ_OK);
        EXPECT_EQ(plus[0], kUntouched) << c.what;  // the start bar has no movement
        EXPECT_EQ(plus[1], c.plus) << c.what;
        EXPECT_EQ(minus[1], c.minus) << c.what;
    }
}

// Values of the regression data's reference tables (absolute tolerance 0.01;
// the seeds agree with ours, so the series match from the first value on).
TEST(Directional, MatchesReferenceValues) {
    TQ_REQUIRE_SHARED_DATA("E1_talib_regression/talib_ref_daily_252.csv");
    Bars bars(tqfix::referenceBars());
    ASSERT_EQ(bars.size(), 252u);
    // adxr is not prefilled with the sentinel, so it is checked only from slot 39 on. With period
    // 14 and start 0, DI and DX first write at 14. ADXR with 14, 14 and lag 13 zeroes slots 0..39
    // and first writes at 14 + 14 + 13 - 1 = 40.
    Array plus(252, kUntouched), minus(252, kUntouched), dx(252, kUntouched), adxr(252);
    ASSERT_EQ(tqDI(&bars, &plus, &minus, 14, 0), TQ_OK);
    ASSERT_EQ(tqDX(&bars, &dx, 14, 0), TQ_OK);
    ASSERT_EQ(tqADXR(&bars, &adxr, 14, 14, 13, 0), TQ_OK);
    EXPECT_EQ(plus[13], kUntouched);  // first written at start + period
    EXPECT_NEAR(plus[14], 20.3781, 0.01);
    EXPECT_NEAR(plus[251], 21.0000, 0.01);
    EXPECT_NEAR(minus[14], 30.1684, 0.01);
    EXPECT_NEAR(minus[251], 21.1988, 0.01);
    EXPECT_NEAR(dx[14], 19.3689, 0.01);
    EXPECT_NEAR(dx[15], 9.7131, 0.01);
    EXPECT_EQ(adxr[39], 0.0f);
    EXPECT_NEAR(adxr[40], 19.8666, 0.01);
    EXPECT_NEAR(adxr[251], 20.4920, 0.01);
}

TEST(Directional, WarmUpAndFlatBars) {
    // ADXR zeroes start ... start + p + q + lag - 2 and writes nothing before start.
    Bars real(tqfix::referenceBars().size() ? tqfix::referenceBars() : tqtest::Series{});
    if (real.size() == 252) {
        Array adxr(252, kUntouched);
        // With lag 14 and start 5, the zeroed slots are 5..5 + 14 + 14 + 14 - 2 = 45, slot 4
        // before start stays untouched, and slot 46 holds the first value.
        ASSERT_EQ(tqADXR(&real, &adxr, 14, 14, 14, 5), TQ_OK);
        EXPECT_EQ(adxr[4], kUntouched);
        for (int i = 5; i <= 5 + 40; ++i) EXPECT_EQ(adxr[i], 0.0f) << i;
        EXPECT_GT(adxr[46], 0.0f);
    }
    // A flat series and a series of zeros have no range and no direction:
    // every indicator reads 0, never a division by zero.
    for (float price : {10.1f, 0.0f}) {
        Bars flat(60, price);
        // These arrays are not prefilled with the sentinel, so the check below covers warm-up
        // zeros and computed values together; VHF takes the closes as a plain array.
        Array plus(60), minus(60), dx(60), adx(60), adxr(60), vhf(60), atr(60);
        Array close(std::vector<float>(60, price));
        ASSERT_EQ(tqDI(&flat, &plus, &minus, 14, 0), TQ_OK);
        ASSERT_EQ(tqDX(&flat, &dx, 14, 0), TQ_OK);
        ASSERT_EQ(tqADX(&flat, &adx, 14, 14, 0), TQ_OK);
        ASSERT_EQ(tqADXR(&flat, &adxr, 14, 14, 3, 0), TQ_OK);
        ASSERT_EQ(tqVHF(&close, &vhf, 14, 0), TQ_OK);
        ASSERT_EQ(tqATR(&flat, &atr, 14, 0), TQ_OK);
        for (const Array *a : {std::addressof(plus), std::addressof(minus), std::addressof(dx),
                               std::addressof(adx), std::addressof(adxr), std::addressof(vhf),
                               std::addressof(atr)})
            for (float v : a->values()) ASSERT_EQ(v, 0.0f) << price;
    }
}

TEST(Directional, BadArgumentsWriteNothing) {
    Bars bars({2, 3, 4}, {1, 2, 3}, {1.5f, 2.5f, 3.5f});
    Array out(3, kUntouched), other(3, kUntouched);
    // Periods of 0 and -3 and a start of -1 must each be rejected by every indicator. The sentinel
    // checks after the loop show that no rejected call wrote into out or other, including the
    // two-output calls.
    struct { int16_t period, start; } cases[] = {{0, 0}, {-3, 0}, {14, -1}};
    for (auto c : cases) {
        EXPECT_EQ(tqATR(&bars, &out, c.period, c.start), TQ_ERR_PARM);
        EXPECT_EQ(tqDI(&bars, &out, &other, c.period, c.start), TQ_ERR_PARM);
        EXPECT_EQ(tqDX(&bars, &out, c.period, c.start), TQ_ERR_PARM);
        EXPECT_EQ(tqADX(&bars, &out, c.period, 14, c.start), TQ_ERR_PARM);
        EXPECT_EQ(tqVHF(&out, &other, c.period, c.start), TQ_ERR_PARM);
        EXPECT_EQ(tqRWI(&bars, &out, &other, c.period, c.start), TQ_ERR_PARM);
        EXPECT_EQ(tqBollinger(&bars, &out, &other, &other, 2.0f, c.period, c.start), TQ_ERR_PARM);
        EXPECT_EQ(tqStdDevMv(&out, &other, 0, c.period, c.start), TQ_ERR_PARM);
    }
    // Only ADXR takes a lag, so a negative lag is tried on it alone.
    EXPECT_EQ(tqADXR(&bars, &out, 14, 14, -1, 0), TQ_ERR_PARM);
    for (float v : out.values()) EXPECT_EQ(v, kUntouched);
    for (float v : other.values()) EXPECT_EQ(v, kUntouched);
    // A failed scratch allocation is reported and nothing leaks (the rating
    // keeps the average index in a scratch array).
    tq::testing::releaseScratch();
    tq::testing::failAllocAfter(0);
    EXPECT_EQ(tqADXR(&bars, &out, 1, 1, 0, 0), TQ_ERR_MALLOC);
}

TEST(AverageTrueRange, IsTheWilderAverageOfTheTrueRange) {
    TQ_REQUIRE_SHARED_DATA("C3_yahoo_ichart_iso_long_ascending/orcl-1995-2014.csv");
    Bars bars(tqtest::loadYahooCsv("C3_yahoo_ichart_iso_long_ascending/orcl-1995-2014.csv"));
    const size_t n = bars.size();
    Array tr(n), atr(n), expected(n);
    // The true range from start 3, averaged by the Welles form over 14 from the same start, must
    // equal ATR item by item. The first ATR value lands at 3 + 14 - 1 = 16, so slot 15 is 0. The
    // return codes of tqTR and tqWellesMA are not checked.
    tqTR(&bars, &tr, 3);
    ASSERT_EQ(tqATR(&bars, &atr, 14, 3), TQ_OK);
    tqWellesMA(&tr, &expected, 14, 3);
    EXPECT_EQ(atr.values(), expected.values());
    EXPECT_EQ(atr[15], 0.0f);
    EXPECT_GT(atr[16], 0.0f);
}

TEST(Bollinger, BandsAreSymmetricAndMatchReferenceValues) {
    TQ_REQUIRE_SHARED_DATA("E1_talib_regression/talib_ref_daily_252.csv");
    // With high = low = close the typical price is the close.
    const tqtest::Series ref = tqfix::referenceBars();
    Bars closes(ref.close, ref.close, ref.close);
    Array upper(252, kUntouched), middle(252, kUntouched), lower(252, kUntouched);
    // Upper and lower sit 5.1824 on either side of the middle 92.8910, that is 2 x 2.5912. Slot 19
    // is the first value for period 20 from start 0, so slot 18 is 0.
    ASSERT_EQ(tqBollinger(&closes, &upper, &middle, &lower, 2.0f, 20, 0), TQ_OK);
    EXPECT_EQ(middle[18], 0.0f);
    EXPECT_NEAR(upper[19], 98.0734, 0.01);
    EXPECT_NEAR(middle[19], 92.8910, 0.01);
    EXPECT_NEAR(lower[19], 87.7086, 0.01);

    Bars bars(tqtest::loadYahooCsv("C3_yahoo_ichart_iso_long_ascending/nvda-1999-2014.csv"));
    // This second part has no data guard of its own, so it returns when the file yields no bars.
    if (bars.size() == 0) return;
    const size_t n = bars.size();
    Array up(n, kUntouched), mid(n, kUntouched), low(n, kUntouched), sd(n), typical(n);
    // With start 10 and period 20, slot 9 stays untouched, slots 10..28 are zeroed, and slot 29 =
    // 10 + 20 - 1 holds the first band. The half-width is compared with twice the flag-0 moving
    // deviation of (high + low + close) / 3, using a tolerance relative to the middle.
    ASSERT_EQ(tqBollinger(&bars, &up, &mid, &low, 2.0f, 20, 10), TQ_OK);
    for (size_t i = 0; i < n; ++i)
        typical[i] = (bars.high(i) + bars.low(i) + bars.close(i)) / 3.0f;
    tqStdDevMv(&typical, &sd, 0, 20, 10);
    EXPECT_EQ(up[9], kUntouched);
    for (size_t i = 10; i < 29; ++i) ASSERT_EQ(up[i] + mid[i] + low[i], 0.0f) << i;
    for (size_t i = 29; i < n; ++i) {
        ASSERT_NEAR(up[i] - mid[i], mid[i] - low[i], 1e-5 * mid[i]) << i;
        ASSERT_NEAR(up[i] - mid[i], 2.0f * sd[i], 1e-5 * mid[i]) << i;
        ASSERT_LE(low[i], mid[i]);
    }
}

TEST(StandardDeviation, OfAKnownSeriesAndItsWindows) {
    Array v({2, 4, 4, 4, 5, 5, 7, 9});
    // The mean is 5 and the squared deviations sum to 32. Flag 0 divides by the count, 32 / 8 = 4,
    // whose root is 2. Flag 1 divides by the count minus one, 32 / 7, whose root is about 2.138.
    EXPECT_FLOAT_EQ(tqStdDev(&v, 0, 0, 7), 2.0f);
    EXPECT_NEAR(tqStdDev(&v, 1, 0, 7), 2.138, 0.001);
    EXPECT_FLOAT_EQ(tqStdDev(&v, 0, 0, 100), 2.0f);  // last limited to the array
    // No divisor left: one item with the sample flag, or an empty range.
    EXPECT_EQ(tqStdDev(&v, 1, 3, 3), 0.0f);
    EXPECT_EQ(tqStdDev(&v, 0, 5, 2), 0.0f);
    EXPECT_EQ(tqStdDev(&v, 0, -1, 2), 0.0f);

    TQ_REQUIRE_SHARED_DATA("E1_talib_regression/talib_ref_daily_252.csv");
    const tqtest::Series ref = tqfix::referenceBars();
    Array close(ref.close), sd(252, kUntouched);
    // Period 5 from start 0: slot 3 is 0, and slot 4, over items 0..4, is the first value.
    ASSERT_EQ(tqStdDevMv(&close, &sd, 0, 5, 0), TQ_OK);
    EXPECT_EQ(sd[3], 0.0f);
    EXPECT_NEAR(sd[4], 1.2856, 0.001);
    EXPECT_NEAR(sd[5], 0.4462, 0.001);
    EXPECT_NEAR(sd[251], 0.7144, 0.001);
    // The moving form gives exactly the single form over each window.
    for (int16_t i = 4; i < 252; ++i) ASSERT_EQ(sd[i], tqStdDev(&close, 0, i - 4, i)) << i;
}

TEST(Dispersion, IsTheRootMeanAbsoluteLogChange) {
    Array constant(std::vector<float>(10, 7.5f));
    EXPECT_EQ(tqDispersion(&constant, 0, 9), 0.0f);
    Array doubling({1, 2, 4, 8});
    // Each of the three steps of {1, 2, 4, 8} has a log change of ln 2, so the mean is ln 2 and
    // the result is its square root.
    EXPECT_NEAR(tqDispersion(&doubling, 0, 3), std::sqrt(std::log(2.0)), 1e-6);
    // Zero and negative prices have no logarithm: their steps count 0.
    Array zeros({0, 0, 0, 4, 8, -1});
    // Of the five steps only 4 to 8 has two positive prices. It adds ln 2, while the others add 0
    // but still count, so the mean is ln 2 / 5.
    EXPECT_NEAR(tqDispersion(&zeros, 0, 5), std::sqrt(std::log(2.0) / 5), 1e-6);
    EXPECT_EQ(tqDispersion(&doubling, 2, 2), 0.0f);
    Array moving(4, kUntouched);
    // Period 3 from start 0: slots 0 and 1 are 0, slot 2 covers items 0..2 and slot 3 covers items
    // 1..3.
    ASSERT_EQ(tqDispersionMv(&doubling, &moving, 3, 0), TQ_OK);
    EXPECT_EQ(moving.values(), (std::vector<float>{0, 0, tqDispersion(&doubling, 0, 2),
                                                   tqDispersion(&doubling, 1, 3)}));
}

TEST(VerticalHorizontalFilter, RangeOverSummedRelativeChanges) {
    Array v({10, 11, 10, 12, 12});
    Array out(5, kUntouched);
    ASSERT_EQ(tqVHF(&v, &out, 2, 0), TQ_OK);
    // Each value divides the high-low range of the last period items by the sum of the period
    // relative changes ending at i, where c1..c4 are |v[i] - v[i-1]| / v[i-1] at 1..4. At slot 3,
    // items 2..3 are 10 and 12, a range of 2, divided by c2 + c3. At slot 4 both items are 12, a
    // range of 0. The first value lands at start + period = 2.
    const float c1 = 0.1f, c2 = 1.0f / 11.0f, c3 = 0.2f, c4 = 0.0f;
    EXPECT_EQ(out[0], 0.0f);
    EXPECT_EQ(out[1], 0.0f);
    EXPECT_NEAR(out[2], 1.0f / (c1 + c2), 1e-4);
    EXPECT_NEAR(out[3], 2.0f / (c2 + c3), 1e-4);
    EXPECT_NEAR(out[4], 0.0f / (c3 + c4), 1e-4);
    // A change from a zero price has no relative size; the result stays finite.
    Array withZero({0, 5, 5, 5});
    ASSERT_EQ(tqVHF(&withZero, &out, 2, 0), TQ_OK);
    EXPECT_TRUE(tqfix::allFinite(out.values()));
    EXPECT_EQ(out[2], 0.0f);
}

TEST(RandomWalkIndex, WarmUpAndAKnownValue) {
    Bars bars({10, 11, 12, 13}, {9, 10, 11, 12}, {9.5f, 10.5f, 11.5f, 12.5f});
    Array high(4, kUntouched), low(4, kUntouched);
    // With period 2 and start 1, the first value lands at start + period = 3.
    ASSERT_EQ(tqRWI(&bars, &high, &low, 2, 1), TQ_OK);
    EXPECT_EQ(high[0], 0.0f);  // before start: zeroed
    EXPECT_EQ(high[1], kUntouched);
    EXPECT_EQ(high[2], kUntouched);
    // At i = 3 with k = 0: ranges of bars 1 and 2 are 1 each, average 1;
    // (high[3] - low[2]) / (sqrt(2) x 1) and (high[2] - low[3]) / sqrt(2).
    EXPECT_NEAR(high[3], 2.0 / std::sqrt(2.0), 1e-6);
    EXPECT_NEAR(low[3], 0.0, 1e-6);
}

TEST(WellesVolatility, NeverSignalsBeforeThePeriod) {
    TQ_REQUIRE_SHARED_DATA("C3_yahoo_ichart_iso_long_ascending/yhoo-1996-2014.csv");
    Bars bars(tqtest::loadYahooCsv("C3_yahoo_ichart_iso_long_ascending/yhoo-1996-2014.csv"));
    const size_t n = bars.size();
    Array sic(n), arc(n), stop(n), signal(n);
    // Factor 3 and period 7 from start 0. Below, state begins at -1, so the signals must alternate
    // starting with a long, none may appear before slot 7, and each signalling bar's sic must
    // equal its close.
    ASSERT_EQ(tqWellesVolatility(&bars, &sic, &arc, &stop, &signal, 3.0f, 7, 0), TQ_OK);
    int longs = 0, shorts = 0, state = -1;
    for (size_t i = 0; i < n; ++i) {
        if (i < 7) {
            ASSERT_EQ(signal[i], 0.0f) << i;
        }
        if (signal[i] == 1.0f) { ++longs; ASSERT_EQ(state, -1) << i; state = 1; }
        if (signal[i] == -1.0f) { ++shorts; ASSERT_EQ(state, 1) << i; state = -1; }
        if (signal[i] != 0.0f) {
            ASSERT_EQ(sic[i], bars.close(i)) << i;  // a reversal restarts at the close
        }
    }
    EXPECT_GT(longs, 10);
    // Alternation starting with a long leaves longs equal to shorts or one more, so this check
    // follows whenever the state checks pass.
    EXPECT_GE(longs, shorts);
}

TEST(Indicators, RealSeriesStayFiniteAndInRange) {
    TQ_REQUIRE_SHARED_DATA("C3_yahoo_ichart_iso_long_ascending/orcl-1995-2014.csv");
    Bars bars(tqtest::loadYahooCsv("C3_yahoo_ichart_iso_long_ascending/orcl-1995-2014.csv"));
    const size_t n = bars.size();
    Array plus(n), minus(n), dx(n), adx(n), vhf(n), close(n);
    for (size_t i = 0; i < n; ++i) close[i] = bars.close(i);
    // Return codes are not checked here; the loop checks only ranges and finiteness.
    tqDI(&bars, &plus, &minus, 14, 0);
    tqDX(&bars, &dx, 14, 0);
    tqADX(&bars, &adx, 14, 14, 0);
    tqVHF(&close, &vhf, 28, 0);
    for (size_t i = 0; i < n; ++i) {
        // DX and ADX must stay within 0..100 on every bar, warm-up zeros included.
        ASSERT_GE(dx[i], 0.0f);
        ASSERT_LE(dx[i], 100.0f);
        ASSERT_GE(adx[i], 0.0f);
        ASSERT_LE(adx[i], 100.0f);
        ASSERT_TRUE(std::isfinite(vhf[i]) && vhf[i] >= 0.0f) << i;
    }
    // ADX with periods 14 and 14 from start 0 zeroes slots 0..26 and first writes at 14 + 14 - 1 =
    // 27.
    for (size_t i = 0; i < 27; ++i) ASSERT_EQ(adx[i], 0.0f) << i;
    EXPECT_GT(adx[27], 0.0f);
}

}  // namespace
