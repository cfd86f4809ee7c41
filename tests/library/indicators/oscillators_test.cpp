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

const char *const kOrcl = "C3_yahoo_ichart_iso_long_ascending/orcl-1995-2014.csv";
const char *const kReference = "E1_talib_regression/talib_ref_daily_252.csv";

TEST(WilderMoves, AveragesGainsAndLosses) {
    Array v({1, 2, 1, 2}), up(4, kUntouched), down(4, kUntouched);
    ASSERT_EQ(tqUpAverage(&v, &up, 2, 0), TQ_OK);
    ASSERT_EQ(tqDownAverage(&v, &down, 2, 0), TQ_OK);
    EXPECT_EQ(up.values(), (std::vector<float>{0, 0, 0.5f, 0.75f}));
    EXPECT_EQ(down.values(), (std::vector<float>{0, 0, 0.5f, 0.25f}));
    // Too short for the first average: only the warm-up zeros.
    Array shortOut(4, kUntouched);
    ASSERT_EQ(tqUpAverage(&v, &shortOut, 3, 1), TQ_OK);
    EXPECT_EQ(shortOut.values(), (std::vector<float>{kUntouched, 0, 0, kUntouched}));
}

TEST(RSI, MatchesReferenceValuesAndStaysInRange) {
    TQ_REQUIRE_SHARED_DATA(kReference);
    const tqtest::Series ref = tqfix::referenceBars();
    Array close(ref.close), rsi(252, kUntouched);
    ASSERT_EQ(tqRSI(&close, &rsi, 14, 0), TQ_OK);
    EXPECT_EQ(rsi[13], kUntouched);  // items before the period are not written
    EXPECT_NEAR(rsi[14], 49.14, 0.01);
    EXPECT_NEAR(rsi[15], 52.32, 0.01);
    for (size_t i = 14; i < 252; ++i) ASSERT_TRUE(rsi[i] > 0.0f && rsi[i] < 100.0f) << i;

    // A start after the period: the items from the period up to the first
    // average come out 0.
    Array late(252, kUntouched);
    ASSERT_EQ(tqRSI(&close, &late, 14, 20), TQ_OK);
    EXPECT_EQ(late[13], kUntouched);
    for (size_t i = 14; i < 34; ++i) ASSERT_EQ(late[i], 0.0f) << i;
    EXPECT_GT(late[34], 0.0f);
}

// The index follows the up and down averages item by item, including where
// the output array is shorter than the source.
TEST(RSI, IsBuiltOnTheUpAndDownAverages) {
    TQ_REQUIRE_SHARED_DATA(kOrcl);
    const tqtest::Series s = tqtest::loadYahooCsv(kOrcl);
    const size_t n = s.size();
    Array close(s.close), up(n), down(n), rsi(n - 100, kUntouched);
    tqUpAverage(&close, &up, 9, 30);
    tqDownAverage(&close, &down, 9, 30);
    ASSERT_EQ(tqRSI(&close, &rsi, 9, 30), TQ_OK);
    for (size_t i = 0; i < 9; ++i) ASSERT_EQ(rsi[i], kUntouched) << i;
    for (size_t i = 9; i < n - 100; ++i) {
        const float d = down[i] > 0.001 ? down[i] : 0.001f;
        ASSERT_EQ(rsi[i], 100.0f - 100.0f / (up[i] / d + 1.0f)) << i;
    }
}

TEST(RSI, OneWaySeries) {
    std::vector<float> rising, flat(30, 10.1f), zeros(30, 0.0f);
    for (int i = 0; i < 30; ++i) rising.push_back(10.0f + i);
    Array up(rising), out(30);
    ASSERT_EQ(tqRSI(&up, &out, 14, 0), TQ_OK);
    EXPECT_FLOAT_EQ(out[20], 100.0f - 100.0f / (1.0f / 0.001f + 1.0f));
    for (auto *series : {&flat, &zeros}) {
        Array s(*series), r(30, kUntouched);
        ASSERT_EQ(tqRSI(&s, &r, 14, 0), TQ_OK);
        for (size_t i = 14; i < 30; ++i) EXPECT_EQ(r[i], 0.0f);
    }
}

// Highest high and lowest low of each window by rescanning it.
void windowExtremes(Bars &bars, size_t i, int period, float &h, float &l) {
    h = bars.high(i - period + 1);
    l = bars.low(i - period + 1);
    for (size_t k = i - period + 1; k <= i; ++k) {
        h = std::max(h, bars.high(k));
        l = std::min(l, bars.low(k));
    }
}

// Short windows are rescanned side by side and long ones kept in monotonic
// queues (as are the interleaved arrays of small bar sets): both must give
// the extremes of a plain rescan.
TEST(Stochastics, RawKAndWilliamsRAgreeWithRescannedWindows) {
    TQ_REQUIRE_SHARED_DATA(kOrcl);
    Bars bars(tqtest::loadYahooCsv(kOrcl));
    const size_t n = bars.size();
    for (int period : {14, 40}) {
        Array k(n, kUntouched), r(n, kUntouched);
        ASSERT_EQ(tqRawK(&bars, &k, static_cast<int16_t>(period), 7), TQ_OK);
        ASSERT_EQ(tqWilliamsR(&bars, &r, static_cast<int16_t>(period), 7), TQ_OK);
        const size_t first = 7 + period - 1;
        EXPECT_EQ(k[first - 1], kUntouched);  // no warm-up zeros for %K
        EXPECT_EQ(r[6], kUntouched);
        for (size_t i = 7; i < first; ++i) EXPECT_EQ(r[i], 0.0f) << i;
        for (size_t i = first; i < n; ++i) {
            float h, l;
            windowExtremes(bars, i, period, h, l);
            const float c = bars.close(i);
            ASSERT_EQ(k[i], h == l ? 100.0f : (c - l) * 100.0f / (h - l)) << period << " " << i;
            ASSERT_EQ(r[i], h == l ? 0.0f : (h - c) * 100.0f / (h - l)) << period << " " << i;
            ASSERT_NEAR(k[i] + r[i], 100.0f, 1e-3) << i;
            // Inside the range up to the rounding of (c - l) x 100 / (h - l).
            ASSERT_TRUE(k[i] >= 0.0f && k[i] <= 100.0f + 1e-4f) << i << " " << k[i];
        }
    }
}

TEST(Stochastics, WilliamsRMatchesReferenceValues) {
    TQ_REQUIRE_SHARED_DATA(kReference);
    Bars bars(tqfix::referenceBars());
    Array r(252);
    ASSERT_EQ(tqWilliamsR(&bars, &r, 14, 0), TQ_OK);
    EXPECT_NEAR(r[13], 90.1943, 0.01);  // the reference counts down from 0 to -100
    EXPECT_NEAR(r[125], 0.0, 0.01);
    EXPECT_NEAR(r[251], 59.1515, 0.01);
}

TEST(Stochastics, FlatWindowsAndClosesAtTheExtremes) {
    for (float price : {10.1f, 0.0f}) {
        Bars flat(20, price);
        Array k(20), r(20), s(20), fast(20), slow(20), cci(20), ult(20);
        Array close(std::vector<float>(20, price));
        ASSERT_EQ(tqRawK(&flat, &k, 5, 0), TQ_OK);
        ASSERT_EQ(tqWilliamsR(&flat, &r, 5, 0), TQ_OK);
        ASSERT_EQ(tqStochastic(&close, &s, 5, 0), TQ_OK);
        ASSERT_EQ(tqFastD(&flat, &fast, 5, 3, 0), TQ_OK);
        ASSERT_EQ(tqCCI(&flat, &cci, 5, 0), TQ_OK);
        ASSERT_EQ(tqUltimateOsc(&flat, &ult, 2, 3, 4, 0), TQ_OK);
        for (size_t i = 4; i < 20; ++i) {
            EXPECT_EQ(k[i], 100.0f) << price;
            EXPECT_EQ(s[i], 100.0f) << price;
            EXPECT_EQ(fast[i], 100.0f) << price;
            EXPECT_EQ(r[i], 0.0f) << price;   // %R = 100 - %K
            EXPECT_EQ(cci[i], 0.0f) << price;
            EXPECT_EQ(ult[i], 0.0f) << price;
        }
    }
    // Close at the window's low, then at its high.
    Bars bars({10, 12, 11, 11}, {8, 9, 8, 9}, {9, 10, 8, 12});
    Array r(4);
    ASSERT_EQ(tqWilliamsR(&bars, &r, 3, 0), TQ_OK);
    EXPECT_EQ(r[2], 100.0f);
    EXPECT_EQ(r[3], 0.0f);
}

TEST(Stochastics, SmoothedLinesAreExponentialAveragesOfRawK) {
    TQ_REQUIRE_SHARED_DATA(kOrcl);
    Bars bars(tqtest::loadYahooCsv(kOrcl));
    const size_t n = bars.size();
    Array k(n), once(n), twice(n), fast(n, kUntouched), slow(n, kUntouched);
    tqRawK(&bars, &k, 14, 2);
    tqExpMA(&k, &once, 3, 15);
    tqExpMA(&once, &twice, 5, 15);
    ASSERT_EQ(tqFastD(&bars, &fast, 14, 3, 2), TQ_OK);
    ASSERT_EQ(tqSlowD(&bars, &slow, 14, 3, 5, 2), TQ_OK);
    EXPECT_EQ(fast[14], kUntouched);
    for (size_t i = 15; i < n; ++i) {
        ASSERT_EQ(fast[i], once[i]) << i;
        ASSERT_EQ(slow[i], twice[i]) << i;
    }
    tq::testing::releaseScratch();
    tq::testing::failAllocAfter(1);  // the second scratch array of the slow line
    EXPECT_EQ(tqSlowD(&bars, &slow, 14, 3, 5, 2), TQ_ERR_MALLOC);
}

TEST(UltimateOscillator, MatchesReferenceValuesAndStaysAFraction) {
    TQ_REQUIRE_SHARED_DATA(kReference);
    Bars bars(tqfix::referenceBars());
    Array u(252, kUntouched);
    ASSERT_EQ(tqUltimateOsc(&bars, &u, 7, 14, 28, 0), TQ_OK);
    for (size_t i = 0; i < 28; ++i) EXPECT_EQ(u[i], 0.0f) << i;
    EXPECT_NEAR(u[28], 0.471713, 1e-4);  // the reference is in points
    EXPECT_NEAR(u[29], 0.462802, 1e-4);
    EXPECT_NEAR(u[251], 0.400854, 1e-4);
    for (size_t i = 28; i < 252; ++i) ASSERT_TRUE(u[i] > 0.0f && u[i] < 1.0f) << i;
}

TEST(CCI, WarmUpAndAnIndependentValue) {
    TQ_REQUIRE_SHARED_DATA(kOrcl);
    Bars bars(tqtest::loadYahooCsv(kOrcl));
    const size_t n = bars.size();
    Array cci(n, kUntouched);
    ASSERT_EQ(tqCCI(&bars, &cci, 20, 0), TQ_OK);
    EXPECT_EQ(cci[56], kUntouched);
    EXPECT_NE(cci[57], kUntouched);
    // In double precision: typical price of the window at every bar, its
    // 20-bar mean and the mean absolute deviation from it.
    auto typical = [&](size_t i) {
        float h, l;
        windowExtremes(bars, i, 20, h, l);
        return (double(h) + l + bars.close(i)) / 3.0;
    };
    for (size_t i : {size_t(1000), size_t(3000), n - 1}) {
        auto mean = [&](size_t at) {
            double s = 0;
            for (size_t k = at - 19; k <= at; ++k) s += typical(k);
            return s / 20;
        };
        double dev = 0;
        for (size_t k = i - 19; k <= i; ++k) dev += std::fabs(typical(k) - mean(k));
        dev /= 20;
        const double expected = (typical(i) - mean(i)) / (0.015 * dev);
        EXPECT_NEAR(cci[i], expected, 0.05 + 1e-3 * std::fabs(expected)) << i;
    }
    for (size_t i = 57; i < n; ++i) ASSERT_TRUE(std::isfinite(cci[i])) << i;
}

TEST(Momentum, WarmUpAndRatios) {
    Array v({1, 2, 4, 7, 0, 5}), m(6, kUntouched), r(6, kUntouched);
    ASSERT_EQ(tqMomentum(&v, &m, 3, 0), TQ_OK);
    EXPECT_EQ(m.values(), (std::vector<float>{0, 0, kUntouched, 6, -2, 1}));
    ASSERT_EQ(tqRateOfChange(&v, &r, 100, 1, 0), TQ_OK);
    // 0 where the earlier item is 0 (item 5 follows a 0); with period 1 the
    // warm-up has no zeros and item 0 is left as it was.
    EXPECT_EQ(r.values(), (std::vector<float>{kUntouched, 200, 200, 175, 0, 0}));
    Array pair(std::vector<float>{50, 55}), roc(2);
    tqRateOfChange(&pair, &roc, 100, 1, 0);
    EXPECT_FLOAT_EQ(roc[1], 110.0f);

    Array a({4, 6, 8}), b({2, 0, 4}), out(3, kUntouched);
    ASSERT_EQ(tqRatio(&a, &b, &out, 0), TQ_OK);
    EXPECT_EQ(out.values(), (std::vector<float>{2, 0, 2}));
    ASSERT_EQ(tqOscillator(&a, &b, &out, 1), TQ_OK);
    EXPECT_EQ(out.values(), (std::vector<float>{2, 6, 4}));
    ASSERT_EQ(tqLineOsc(&a, &b, &out, 2, 0), TQ_OK);
    EXPECT_EQ(out.values(), (std::vector<float>{0, 5 - 1, 7 - 2}));
}

TEST(TrendScore, CountsRisingMinusFallingSteps) {
    std::vector<float> rising;
    for (int i = 0; i < 12; ++i) rising.push_back(float(i));
    Array up(rising), score(12, kUntouched);
    ASSERT_EQ(tqTrendScore(&up, &score, 5, 1), TQ_OK);
    EXPECT_EQ(score[0], kUntouched);
    for (size_t i = 1; i < 6; ++i) EXPECT_EQ(score[i], 0.0f) << i;
    for (size_t i = 6; i < 12; ++i) EXPECT_EQ(score[i], 5.0f) << i;
    Array zigzag({1, 2, 2, 1, 3, 2, 1}), z(7);
    ASSERT_EQ(tqTrendScore(&zigzag, &z, 3, 0), TQ_OK);
    // steps: +1 (rise), +1 (unchanged), -1, +1, -1, -1
    EXPECT_EQ(z.values(), (std::vector<float>{0, 0, 0, 1, 1, -1, -1}));
}

TEST(MACD, AveragesLinesAndCrossings) {
    TQ_REQUIRE_SHARED_DATA(kOrcl);
    const tqtest::Series s = tqtest::loadYahooCsv(kOrcl);
    const size_t n = s.size();
    Array close(s.close), fast(n), slow(n), macd(n), signal(n), cross(n, kUntouched);
    Array ema12(n), ema26(n), ema9(n);
    // The periods may come in either order: the shorter one makes the fast line.
    ASSERT_EQ(tqMACD(&close, &fast, &slow, &macd, &signal, &cross, 26, 12, 9, 3), TQ_OK);
    tqExpMA(&close, &ema12, 12, 3);
    tqExpMA(&close, &ema26, 26, 3);
    EXPECT_EQ(fast.values(), ema12.values());
    EXPECT_EQ(slow.values(), ema26.values());
    for (size_t i = 3; i < n; ++i) ASSERT_EQ(macd[i], fast[i] - slow[i]) << i;
    tqExpMA(&macd, &ema9, 9, 3);
    EXPECT_EQ(signal.values(), ema9.values());
    EXPECT_EQ(cross[2], kUntouched);
    EXPECT_EQ(cross[3], 0.0f);
    int crossings = 0;
    for (size_t i = 4; i < n; ++i) {
        const bool up = macd[i - 1] < signal[i - 1] && macd[i] > signal[i];
        const bool down = macd[i - 1] > signal[i - 1] && macd[i] < signal[i];
        ASSERT_EQ(cross[i], up ? 1.0f : down ? -1.0f : 0.0f) << i;
        crossings += up || down;
    }
    EXPECT_GT(crossings, 100);
    EXPECT_NE(cross[n - 1], kUntouched);
}

TEST(TSI, StaysWithinPlusMinusOne) {
    TQ_REQUIRE_SHARED_DATA(kOrcl);
    const tqtest::Series s = tqtest::loadYahooCsv(kOrcl);
    const size_t n = s.size();
    Array close(s.close), tsi(n, kUntouched);
    ASSERT_EQ(tqTSI(&close, &tsi, 25, 13, 0), TQ_OK);
    EXPECT_EQ(tsi[0], kUntouched);
    for (size_t i = 1; i < n; ++i) ASSERT_TRUE(tsi[i] >= -1.0f && tsi[i] <= 1.0f) << i;
    Array flat(std::vector<float>(40, 10.1f)), out(40);
    ASSERT_EQ(tqTSI(&flat, &out, 25, 13, 0), TQ_OK);
    for (size_t i = 1; i < 40; ++i) EXPECT_EQ(out[i], 0.0f);
}

// The window typical price decides: 0 only where all period typical prices
// of the window are equal, the formula everywhere else.
TEST(CCI, FlatWindowsGiveZeroAndAnyMoveGivesTheFormula) {
    // Flat at 1000.00, then one step of 0.01: the mean deviation is tiny but
    // real, and the index is (0.9 d) / (0.015 x 0.09 d) = 666.67.
    const size_t n = 40, step = 35;
    std::vector<float> price(n, 1000.0f);
    for (size_t i = step; i < n; ++i) price[i] = 1000.01f;
    Bars flatThenStep(price, price, price);
    Array cci(n, kUntouched);
    ASSERT_EQ(tqCCI(&flatThenStep, &cci, 10, 0), TQ_OK);
    for (size_t i = 27; i < step; ++i) EXPECT_EQ(cci[i], 0.0f) << i;
    EXPECT_NEAR(cci[step], 666.667f, 666.667f * 0.01f);

    // 200 flat bars after a real series: once a whole window of typical
    // prices is flat the index is 0, whatever the running sums carry.
    TQ_REQUIRE_SHARED_DATA(kOrcl);
    tqtest::Series s = tqtest::loadYahooCsv(kOrcl);
    const size_t real = s.size();
    for (int k = 0; k < 200; ++k) {
        s.high.push_back(s.close[real - 1]);
        s.low.push_back(s.close[real - 1]);
        s.close.push_back(s.close[real - 1]);
        s.open.push_back(s.close[real - 1]);
        s.volume.push_back(1000.0f);
    }
    Bars bars(s);
    Array out(bars.size(), kUntouched);
    for (int16_t period : {20, 14, 5}) {
        ASSERT_EQ(tqCCI(&bars, &out, period, 0), TQ_OK);
        // The window extremes are flat from real + period - 1, the typical
        // prices a period later.
        for (size_t i = real + 2 * period - 2; i < bars.size(); ++i) ASSERT_EQ(out[i], 0.0f) << period << " " << i;
        EXPECT_NE(out[real - 1], 0.0f) << period;
    }
}

// The 0.001 floor applies to B's base close only; the current ratio takes
// B's close as it is, and only an exact 0 there gives 0.
TEST(RSIC, OnlyTheBaseCloseIsFloored) {
    struct Case {
        const char *what;
        float a0, a1, b0, b1;
        float want;
    } cases[] = {
        {"tiny current close of B", 10, 10, 5, 0.0005f, (10.0f / 0.0005f - 2.0f) / 2.0f},
        {"tiny base close of B", 1, 2, 0.0005f, 4, (0.5f - 1000.0f) / 1000.0f},
        {"zero base close of B", 1, 2, 0, 4, (0.5f - 1000.0f) / 1000.0f},
        {"zero current close of B", 10, 10, 5, 0, 0.0f},
        {"zero base ratio", 0, 10, 5, 5, 0.0f},
    };
    for (const Case &c : cases) {
        Bars a({c.a0, c.a1}, {c.a0, c.a1}, {c.a0, c.a1});
        Bars b({c.b0, c.b1}, {c.b0, c.b1}, {c.b0, c.b1});
        Array out(2, kUntouched);
        ASSERT_EQ(tqRSIC(&a, &b, &out, 2, 1), TQ_OK) << c.what;
        EXPECT_EQ(out[0], 0.0f) << c.what;
        EXPECT_FLOAT_EQ(out[1], c.want) << c.what;
    }
}

TEST(RSIC, ComparesTwoBarSetsFromADate) {
    Bars a({11, 12, 13, 14}, {9, 10, 11, 12}, {10, 11, 12, 14});
    Bars b({6, 6, 6, 6}, {4, 4, 4, 4}, {5, 5, 5, 5});
    Array out(4, kUntouched);
    ASSERT_EQ(tqRSIC(&a, &b, &out, 2, 2), TQ_OK);  // dates are 1, 2, 3, 4
    // From bar 1: at bar 2 the ratio 12/5 against 11/5 a bar earlier.
    EXPECT_EQ(out[0], 0.0f);
    EXPECT_EQ(out[1], 0.0f);
    EXPECT_NEAR(out[2], 1.0 / 11.0, 1e-6);
    EXPECT_NEAR(out[3], 2.0 / 12.0, 1e-6);
    EXPECT_EQ(tqRSIC(&a, &b, &out, 2, 5), TQ_ERR_PARM);  // no bar that late
    Bars c({6, 6}, {4, 4}, {5, 5});
    tqSetArrayItem(&c.b.date, 0, 7);
    tqSetArrayItem(&c.b.date, 1, 8);
    EXPECT_EQ(tqRSIC(&a, &c, &out, 2, 1), TQ_ERR_PARM);  // b lacks a's date
    Bars zero(4, 0.0f);
    ASSERT_EQ(tqRSIC(&zero, &zero, &out, 2, 1), TQ_OK);  // zero closes: 0, not a division by 0
    EXPECT_EQ(out.values(), std::vector<float>(4, 0.0f));
}

TEST(DeTrend, RemovesTheLeastSquaresLine) {
    Array line({3, 5, 7, 9, 11}), out(5, kUntouched);
    ASSERT_EQ(tqDeTrend(&line, &out, 1, 100), TQ_OK);
    EXPECT_EQ(out[0], kUntouched);
    for (size_t i = 1; i < 5; ++i) EXPECT_NEAR(out[i], 0.0f, 1e-5) << i;
    Array bent({0, 1, 0}), r(3);
    ASSERT_EQ(tqDeTrend(&bent, &r, 0, 2), TQ_OK);
    EXPECT_NEAR(r[0], -1.0 / 3, 1e-6);
    EXPECT_NEAR(r[1], 2.0 / 3, 1e-6);
    EXPECT_EQ(tqDeTrend(&bent, &r, -1, 2), TQ_ERR_PARM);
    ASSERT_EQ(tqDeTrend(&bent, &r, 2, 2), TQ_OK);  // a one-item line is the item itself
    EXPECT_EQ(r[2], 0.0f);
}

TEST(Oscillators, BadArgumentsWriteNothing) {
    Bars bars({2, 3, 4, 5}, {1, 2, 3, 4}, {1.5f, 2.5f, 3.5f, 4.5f});
    Array src({1, 2, 3, 4}), out(4, kUntouched), o2(4, kUntouched), o3(4, kUntouched),
        o4(4, kUntouched), o5(4, kUntouched);
    struct { int16_t period, start; } cases[] = {{0, 0}, {-2, 0}, {3, -1}};
    for (auto c : cases) {
        const int16_t p = c.period, s = c.start;
        EXPECT_EQ(tqUpAverage(&src, &out, p, s), TQ_ERR_PARM);
        EXPECT_EQ(tqDownAverage(&src, &out, p, s), TQ_ERR_PARM);
        EXPECT_EQ(tqRSI(&src, &out, p, s), TQ_ERR_PARM);
        EXPECT_EQ(tqStochastic(&src, &out, p, s), TQ_ERR_PARM);
        EXPECT_EQ(tqRawK(&bars, &out, p, s), TQ_ERR_PARM);
        EXPECT_EQ(tqFastD(&bars, &out, p, 3, s), TQ_ERR_PARM);
        EXPECT_EQ(tqSlowD(&bars, &out, 3, p, 3, s), TQ_ERR_PARM);
        EXPECT_EQ(tqWilliamsR(&bars, &out, p, s), TQ_ERR_PARM);
        EXPECT_EQ(tqUltimateOsc(&bars, &out, 2, p, 3, s), TQ_ERR_PARM);
        EXPECT_EQ(tqCCI(&bars, &out, p, s), TQ_ERR_PARM);
        EXPECT_EQ(tqMomentum(&src, &out, p, s), TQ_ERR_PARM);
        EXPECT_EQ(tqRateOfChange(&src, &out, 100, p, s), TQ_ERR_PARM);
        EXPECT_EQ(tqLineOsc(&src, &src, &out, p, s), TQ_ERR_PARM);
        EXPECT_EQ(tqMACD(&src, &out, &o2, &o3, &o4, &o5, 2, p, 2, s), TQ_ERR_PARM);
        EXPECT_EQ(tqTSI(&src, &out, p, 2, s), TQ_ERR_PARM);
        EXPECT_EQ(tqTrendScore(&src, &out, p, s), TQ_ERR_PARM);
    }
    EXPECT_EQ(tqOscillator(&src, &src, &out, -1), TQ_ERR_PARM);
    EXPECT_EQ(tqRatio(&src, &src, &out, -1), TQ_ERR_PARM);
    EXPECT_EQ(tqRSIC(&bars, &bars, &out, 0, 1), TQ_ERR_PARM);
    for (const Array *a : {std::addressof(out), std::addressof(o2), std::addressof(o3),
                           std::addressof(o4), std::addressof(o5)})
        for (float v : a->values()) EXPECT_EQ(v, kUntouched);

    // Start positions beyond the data and periods longer than it: nothing
    // but warm-up zeros inside the arrays, and no crash.
    Array big(4, kUntouched);
    EXPECT_EQ(tqRSI(&src, &big, 30000, 30000), TQ_OK);
    EXPECT_EQ(tqCCI(&bars, &big, 32767, 0), TQ_OK);
    EXPECT_EQ(tqUltimateOsc(&bars, &big, 7, 14, 28, 2), TQ_OK);
    EXPECT_EQ(big.values(), (std::vector<float>{kUntouched, kUntouched, 0, 0}));
}

}  // namespace
