/*
 * Tests for the library's range statistics over float arrays. They cover extremes, sums and
 * averages with optional zero skipping, positions of the first extremes, and bar extremes. They
 * also cover covariance and correlation in range and moving forms, slopes, linear rescaling, the
 * last swing high and low, Fibonacci levels, and finite results on flat or all-zero input. Each
 * case wraps a local vector in a TqArray view, calls the function, and compares the result with
 * hand-worked values, with a double-precision formula, or with the range form applied to each
 * window. Outputs are prefilled with a sentinel, so a slot the function left alone can be told
 * apart from one it set to 0.
 */
#include "core/internal.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace {

using Floats = std::vector<float>;
// Sentinel prefilled into outputs. No expected result equals it, so an output that still holds it
// was never written.
constexpr float kUntouched = -777.0f;

// The view points into v's buffer rather than copying it. v must outlive the view and must not be
// resized while the view is in use, and writes through the view land in v.
TqArray view(Floats &v) { return TqArray{v.data(), uint16_t(v.size()), 1, 0, 0}; }

TEST(ArrayStats, MinimumMaximumSumAndAverage) {
    // Each row gives the inclusive range first..last, the skip flag and the four expected results.
    // With skip 1 a zero is left out of the sum and the count: {0, 3, 1} gives sum 4 over 2
    // counted items, average 2, against 4 / 3 with skip 0.
    struct Case {
        Floats items;
        uint16_t first, last;
        int16_t skip;
        float min, max, sum, avg;
    } cases[] = {
        {{0, 3, 1}, 0, 2, 1, 0, 3, 4, 2},          // a zero first item still starts the minimum
        {{0, 3, 1}, 0, 2, 0, 0, 3, 4, 4.0f / 3},
        {{4, 0, 2}, 0, 2, 1, 2, 4, 6, 3},          // zeros skipped for minimum, sum and count
        {{4, 0, 2}, 1, 9, 0, 0, 2, 2, 1},          // last beyond the array
        {{0, 0}, 0, 1, 1, 0, 0, 0, 0},             // nothing counted: average 0
        {{1, 2}, 5, 9, 0, 0, 0, 0, 0},             // first beyond the array
        {{-1, -5, -5, 2}, 1, 2, 0, -5, -5, -10, -5},
    };
    // Every output starts at the sentinel, so the rows whose results are all 0 show that the
    // function writes those zeros rather than leaving the outputs alone.
    for (Case &c : cases) {
        TqArray a = view(c.items);
        float mn = kUntouched, mx = kUntouched, avg = kUntouched, sum = kUntouched;
        EXPECT_EQ(tqArrayStats(&a, &mn, &mx, &avg, &sum, c.first, c.last, c.skip), TQ_OK);
        EXPECT_EQ(mn, c.min) << c.first << ".." << c.last << " skip " << c.skip;
        EXPECT_EQ(mx, c.max) << c.first << ".." << c.last;
        EXPECT_EQ(sum, c.sum) << c.first << ".." << c.last;
        // Only the average is compared with a float tolerance, since 4 / 3 has no exact float
        // value; minimum, maximum and sum are exact in these rows.
        EXPECT_FLOAT_EQ(avg, c.avg) << c.first << ".." << c.last;
    }
    Floats x{1, 2};
    TqArray a = view(x);
    float mx = 0;
    EXPECT_EQ(tqArrayStats(&a, nullptr, &mx, nullptr, nullptr, 0, 1, 0), TQ_OK);  // unwanted results may be null
    EXPECT_EQ(mx, 2);
}

TEST(ArrayStats, PositionsOfTheFirstExtremes) {
    // Expected positions are indices into the whole array, not offsets from first: the last row
    // starts at 2 and expects 2 and 3.
    struct Case {
        Floats items;
        uint16_t first, last;
        int16_t skip;
        int16_t minPos, maxPos;
    } cases[] = {
        {{5, 1, 1, 7, 7}, 0, 4, 0, 1, 3},
        {{5, 0, 2, 0}, 0, 3, 1, 2, 0},
        {{5, 0, 2, 0}, 0, 3, 0, 1, 0},
        {{5, 1, 1, 7, 7}, 2, 40, 0, 2, 3},
    };
    // Ties keep the earliest index: in {5, 1, 1, 7, 7} the minimum is at 1, not 2, and the maximum
    // at 3, not 4. With skip 1 in {5, 0, 2, 0} the zeros at 1 and 3 are passed over, so the
    // minimum moves to position 2.
    for (Case &c : cases) {
        TqArray a = view(c.items);
        // -9 is no valid position, so it reveals an output that was not written.
        int16_t mn = -9, mx = -9;
        EXPECT_EQ(tqArrayStatsPos(&a, &mn, &mx, c.first, c.last, c.skip), TQ_OK);
        EXPECT_EQ(mn, c.minPos);
        EXPECT_EQ(mx, c.maxPos);
    }
}

// Bar 1 holds a zero low, which is skipped: over bar 1 alone the low is 11, its open, and the high
// is 15. Over bars 0..60 the results are 8, the low of bar 2, and 15.
TEST(ArrayStats, BarExtremesSkipZeroPrices) {
    TqBars bars{};
    // ASSERT ends the test when allocation fails, so the loop never writes into unallocated bars;
    // tqFreeBars at the end releases them.
    ASSERT_EQ(tqAllocBars(&bars, 3), TQ_OK);
    const float ohlc[3][4] = {{10, 12, 9, 11}, {11, 15, 0, 14}, {14, 14, 8, 9}};
    for (uint16_t i = 0; i < 3; ++i) {
        tqSetArrayItem(&bars.open, i, ohlc[i][0]);
        tqSetArrayItem(&bars.high, i, ohlc[i][1]);
        tqSetArrayItem(&bars.low, i, ohlc[i][2]);
        tqSetArrayItem(&bars.close, i, ohlc[i][3]);
    }
    float low = kUntouched, high = kUntouched;
    EXPECT_EQ(tqBarStats(&bars, &low, &high, 1, 1), TQ_OK);
    EXPECT_EQ(low, 11);
    EXPECT_EQ(high, 15);
    EXPECT_EQ(tqBarStats(&bars, &low, &high, 0, 60), TQ_OK);
    EXPECT_EQ(low, 8);
    EXPECT_EQ(high, 15);
    // A first bar beyond the bars reads 0.0 there: both extremes are 0.
    struct Beyond {
        uint16_t first, last;
    } beyond[] = {{3, 5}, {3, 3}, {40000, 40001}};
    for (const Beyond &c : beyond) {
        low = high = kUntouched;
        EXPECT_EQ(tqBarStats(&bars, &low, &high, c.first, c.last), TQ_OK) << c.first;
        EXPECT_EQ(low, 0.0f) << c.first;
        EXPECT_EQ(high, 0.0f) << c.first;
    }
    // A null bars pointer is rejected with TQ_ERR_PARM.
    EXPECT_EQ(tqBarStats(nullptr, &low, &high, 0, 1), TQ_ERR_PARM);
    tqFreeBars(&bars);
}

TEST(Correlation, CovarianceAndCoefficientOfSmallSeries) {
    // Identical {1, 2, 3} has deviations -1, 0, 1 and a product sum of 2, which divided by 2
    // (count minus one) gives 1, while a last of 9 divides the same 2 by the count 3. With {1, 2,
    // 3, 100} against {3, 2, 1} only three items are shared, both means are 2 and the products sum
    // to -2, giving -2 / 3. In the shorter-A row the means are 2 and 4 and the products sum to 4.
    struct Case {
        const char *what;
        Floats a, b;
        uint16_t first, last;
        float covariance, coefficient;  // coefficient with the sample flag set
    } cases[] = {
        {"identical", {1, 2, 3}, {1, 2, 3}, 0, 2, 1, 1},
        {"opposite", {1, 2, 3}, {6, 4, 2}, 0, 2, -2, -1},
        {"last beyond the data divides by the count", {1, 2, 3}, {1, 2, 3}, 0, 9, 2.0f / 3, 1},
        // Unequal lengths: everything over the items both arrays hold.
        {"shorter B bounds both means", {1, 2, 3, 100}, {3, 2, 1}, 0, 3, -2.0f / 3, -1},
        {"shorter A bounds both deviations", {1, 2, 3}, {2, 4, 6, -50, 9}, 0, 4, 4.0f / 3, 1},
        {"one item", {4, 5}, {1, 2}, 1, 1, 0, 0},
        {"flat", {2, 2, 2, 2}, {1, 3, 2, 5}, 0, 3, 0, 0},
        {"zeros", {0, 0, 0}, {0, 0, 0}, 0, 2, 0, 0},
        {"first beyond the data", {1, 2}, {1, 2}, 4, 6, 0, 0},
    };
    for (Case &c : cases) {
        TqArray a = view(c.a), b = view(c.b);
        // Covariance is compared with a float tolerance and the coefficient with an absolute 1e-6,
        // so small rounding in either passes.
        EXPECT_FLOAT_EQ(tqCovariance(&a, &b, c.first, c.last), c.covariance) << c.what;
        EXPECT_NEAR(tqCorCoef(&a, &b, 1, c.first, c.last), c.coefficient, 1e-6) << c.what;
    }
}

TEST(Correlation, MovingFormsAreTheRangeFormsPerWindow) {
    // The last four items of a are all 7, so late windows have zero spread in a.
    Floats a{1, 4, 2, 8, 5, 7, 7, 7, 7}, b{2, 1, 6, 3, 9, 4, 4, 5, 6};
    TqArray av = view(a), bv = view(b);
    // Both moving calls use start 1, so output slot 0 lies before start and must keep the
    // sentinel.
    for (int16_t period : {1, 2, 4}) {
        Floats cov(a.size(), kUntouched), cor(a.size(), kUntouched);
        TqArray cv = view(cov), rv = view(cor);
        EXPECT_EQ(tqCovarianceMv(&av, &bv, &cv, period, 1), TQ_OK);
        EXPECT_EQ(tqCorCoefMv(&av, &bv, &rv, 0, period, 1), TQ_OK);
        EXPECT_EQ(cov[0], kUntouched);
        EXPECT_EQ(cor[0], kUntouched);
        for (int i = 1; i < int(a.size()); ++i) {
            // Warm-up slots from start to start + period - 2 hold 0. With period 4 these are 1, 2
            // and 3, and slot 4 is the first full window, items 1..4. Period 1 has no warm-up, and
            // each window is a single item whose covariance is 0.
            const bool warm = i < 1 + period - 1;
            const uint16_t f = uint16_t(i - period + 1), l = uint16_t(i);
            EXPECT_EQ(cov[i], warm ? 0.0f : tqCovariance(&av, &bv, f, l)) << period << " " << i;
            // The moving coefficient is called with flag 0, so each slot is compared with the
            // range coefficient under flag 0.
            EXPECT_EQ(cor[i], warm ? 0.0f : tqCorCoef(&av, &bv, 0, f, l)) << period << " " << i;
            EXPECT_TRUE(std::isfinite(cor[i]));  // the flat tail gives 0, not NaN
        }
    }
    Floats out(3, kUntouched);
    TqArray ov = view(out);
    // A period of 0 and a start of -1 are each rejected, and the output stays all sentinel, so a
    // failed call writes nothing.
    EXPECT_EQ(tqCorCoefMv(&av, &bv, &ov, 1, 0, 0), TQ_ERR_PARM);
    EXPECT_EQ(tqCovarianceMv(&av, &bv, &ov, 3, -1), TQ_ERR_PARM);
    EXPECT_EQ(out, Floats(3, kUntouched));
}

TEST(Correlation, RealSeriesMatchesDoublePrecisionFormula) {
    const std::string file = "C3_yahoo_ichart_iso_long_ascending/nvda-1999-2014.csv";
    TQ_REQUIRE_SHARED_DATA(file);
    tqtest::Series s = tqtest::loadYahooCsv(file);
    TqArray close = view(s.close), volume = view(s.volume), open = view(s.open);
    // Items 100..1099 are 1000 values, matching the divisor of the means; the reference sums are
    // kept in double.
    const int first = 100, last = 1099;
    double ma = 0, mb = 0;
    for (int i = first; i <= last; ++i) ma += s.close[i], mb += s.volume[i];
    ma /= 1000, mb /= 1000;
    double sab = 0, saa = 0, sbb = 0;
    for (int i = first; i <= last; ++i) {
        sab += (s.close[i] - ma) * (s.volume[i] - mb);
        saa += (s.close[i] - ma) * (s.close[i] - ma);
        sbb += (s.volume[i] - mb) * (s.volume[i] - mb);
    }
    EXPECT_NEAR(tqCorCoef(&close, &volume, 1, first, last), sab / std::sqrt(saa * sbb), 1e-4);
    // Volume values are large, so the covariance is compared as a ratio to the sample covariance
    // sab / 999 rather than by absolute difference. The divisor is the count minus one because
    // last lies inside the data.
    EXPECT_NEAR(tqCovariance(&close, &volume, first, last) / (sab / 999), 1.0, 1e-4);
    // The close and open of the same days move together, so their coefficient is expected above
    // 0.99.
    EXPECT_GT(tqCorCoef(&close, &open, 1, first, last), 0.99f);
}

TEST(Slopes, PointsAndArrayItems) {
    // Slope is rise over run and does not depend on the order of the points: (1, 2) to (3, 8)
    // gives 6 / 2 = 3.
    EXPECT_EQ(tqSlopePts(1, 2, 3, 8), 3);
    EXPECT_EQ(tqSlopePts(3, 8, 1, 2), 3);
    EXPECT_EQ(tqSlopePts(2, 1, 2, 5), 0);  // equal x
    Floats x{1, 4, 10};
    TqArray a = view(x);
    // The array form takes indices as x and items as y: items 0 and 2 give (10 - 1) / 2 = 4.5, and
    // equal indices give 0, as equal x does.
    EXPECT_EQ(tqSlopeArrayPts(&a, 0, 2), 4.5f);
    EXPECT_EQ(tqSlopeArrayPts(&a, 2, 0), 4.5f);
    EXPECT_EQ(tqSlopeArrayPts(&a, 1, 1), 0);
    EXPECT_EQ(tqSlopeArrayPts(&a, 2, 4), -5);  // item 4 reads as 0
}

TEST(ScaleArray, RescalesLinearly) {
    const float u = kUntouched;
    struct Case {
        Floats src;
        float smin, smax, tmin, tmax;
        int16_t skip, start;
        Floats want;
    } cases[] = {
        {{2, 4, 6}, 0, 0, 0, 100, 0, 0, {0, 50, 100}},          // bounds from the data
        {{9, 4, 0, 6}, 0, 0, 10, 20, 1, 1, {u, 10, -10, 20}},   // zeros skipped for the minimum
        {{2, 4, 6}, 0, 10, 0, 1, 0, 0, {0.2f, 0.4f, 0.6f}},
        {{2, 4, 6}, 0, 10, 1, 0, 0, 0, {1.2f, 1.4f, 1.6f}},     // the factor is a size
        {{5, 5, 5}, 0, 0, 1, 3, 0, 0, {1, 1, 1}},                // flat: everything at the target minimum
        {{0, 0}, 0, 0, 1, 3, 0, 0, {1, 1}},
    };
    // In the second row, start 1 leaves item 0 untouched, and the bounds come from items 1..3 with
    // the zero skipped: 4 and 6. The factor is (20 - 10) / (6 - 4) = 5, so 0 maps to 10 + (0 - 4)
    // x 5 = -10. In the fourth row the target span |0 - 1| = 1 is added to 1, so 2 maps to 1 + 0.2
    // = 1.2.
    for (Case &c : cases) {
        Floats out(c.src.size(), u);
        TqArray s = view(c.src), r = view(out);
        EXPECT_EQ(tqScaleArray(&s, &r, c.smin, c.smax, c.tmin, c.tmax, c.skip, c.start), TQ_OK);
        for (size_t i = 0; i < out.size(); ++i) EXPECT_FLOAT_EQ(out[i], c.want[i]) << i;
    }
    Floats src{1}, out{u};
    TqArray s = view(src), r = view(out);
    // A negative start is rejected before anything is written, so out keeps the sentinel.
    EXPECT_EQ(tqScaleArray(&s, &r, 0, 0, 0, 1, 0, -1), TQ_ERR_PARM);
    EXPECT_EQ(out[0], u);
}

TEST(Swings, LastHighAndLastLow) {
    struct Case {
        Floats items;
        uint16_t a, b;
        int16_t high, low;
    } cases[] = {
        {{1, 3, 2, 4}, 0, 3, 1, 2},
        {{1, 3, 2, 4}, 3, 0, 1, 2},
        {{1, 2, 3, 4}, 0, 3, 0, 0},       // no peak: at the bound, item a (1) is not above it
        {{1, 2, 3, 4}, 3, 0, 3, 0},       // a = 3 is the later position and its item is higher
        {{5, 4, 3}, 0, 2, 0, 0},
        {{2, 7, 1, 6, 3}, 0, 40, 3, 2},   // b beyond the data is the last item
        {{2, 7, 1, 6, 3}, 1, 2, 1, 1},
        // A start beyond the data is used as given: item a reads 0.0 there.
        {{1, 2, 3, 4}, 40, 0, 0, 40},     // the walk reaches 0; item 40 (0.0) is below 1, above it for the low
        {{1, 2, 3, 4}, 40, 50, 40, 40},   // both beyond: no walk, 0.0 against 0.0 keeps a
        {{4, 3, 2, 1}, 9, 0, 0, 9},       // the walk starts at the last item and reaches 0
    };
    // Results are positions. The first two rows show that swapping a and b inside the data changes
    // nothing, and in {2, 7, 1, 6, 3} the expected 3 and 2 are the positions of 6 and 1.
    for (Case &c : cases) {
        TqArray a = view(c.items);
        EXPECT_EQ(tqLastHigh(&a, c.a, c.b), c.high) << c.a << "," << c.b;
        EXPECT_EQ(tqLastLow(&a, c.a, c.b), c.low) << c.a << "," << c.b;
    }
    // A default TqArray and a null pointer both give -1, which no valid position takes.
    TqArray empty{};
    EXPECT_EQ(tqLastHigh(&empty, 0, 3), -1);
    EXPECT_EQ(tqLastLow(nullptr, 0, 3), -1);
}

TEST(Fibonacci, RetracementAndProjectionLevels) {
    double r[3];
    // Retracement levels lie above the low at 0.382, 0.5 and 0.618 of the range 50: 50 + 19.1 =
    // 69.1, then 75 and 80.9. Projections extend beyond the second point by 1.618, 2.618 and 4.236
    // times the range: 100 + 80.9 = 180.9, then 230.9 and 311.8.
    EXPECT_EQ(tqFibonacciRetrace(100, 50, &r[0], &r[1], &r[2]), TQ_OK);
    EXPECT_DOUBLE_EQ(r[0], 69.1);
    EXPECT_DOUBLE_EQ(r[1], 75);
    EXPECT_DOUBLE_EQ(r[2], 80.9);
    EXPECT_EQ(tqFibonacciProject(50, 100, &r[0], &r[1], &r[2]), TQ_OK);
    EXPECT_DOUBLE_EQ(r[0], 180.9);
    EXPECT_DOUBLE_EQ(r[1], 230.9);
    EXPECT_DOUBLE_EQ(r[2], 311.8);
    // Equal points give a zero range, so every level equals the point; a null pointer is accepted
    // for an unwanted level.
    EXPECT_EQ(tqFibonacciProject(7, 7, &r[0], nullptr, &r[2]), TQ_OK);
    EXPECT_EQ(r[0], 7);
    EXPECT_EQ(r[2], 7);
}

// Flat series and series of zeros are where unguarded divisions would show.
TEST(Degenerate, FlatAndZeroSeriesGiveFiniteValues) {
    for (float level : {0.0f, 3.5f}) {
        // Each level builds identical flat series a and b of 40 items, so every covariance,
        // variance and range over them is 0.
        Floats x(40, level), y(40, level), out(40, kUntouched), out2(40, kUntouched);
        TqArray a = view(x), b = view(y), r = view(out), r2 = view(out2);
        // Single-item ranges such as 5..5 and 3..3 leave no spread at all, as does the regression
        // over 7..7, and tqPeriodToExp gets a negative period.
        std::vector<float> values = {
            tqCorCoef(&a, &b, 0, 0, 39), tqCorCoef(&a, &b, 1, 5, 5), tqCovariance(&a, &b, 0, 39),
            tqCovariance(&a, &b, 3, 3), tqSlopeArrayPts(&a, 0, 0), tqSlopePts(1, level, 1, level),
            tqExpToPeriod(level), tqPeriodToExp(-1.0f),
        };
        float slope, intercept;
        EXPECT_EQ(tqRegressionLine(&a, &slope, &intercept, 7, 7), TQ_OK);
        values.insert(values.end(), {slope, intercept});
        for (float v : values) EXPECT_TRUE(std::isfinite(v)) << level;

        using Fill = std::function<int16_t()>;
        // Each fill starts at 0 and must leave every slot of the 40-item output finite and
        // written, warm-up slots included. The regression fill's second output r2 is not checked.
        const Fill fills[] = {
            [&] { return tqCorCoefMv(&a, &b, &r, 1, 1, 0); },  [&] { return tqCorCoefMv(&a, &b, &r, 0, 5, 0); },
            [&] { return tqCovarianceMv(&a, &b, &r, 1, 0); },  [&] { return tqLstSqrMA(&a, &r, 1, 0); },
            [&] { return tqScaleArray(&a, &r, 0, 0, 0, 1, 1, 0); },
            [&] { return tqRegressionLineMv(&a, &r, &r2, 1, 0, 39); },
        };
        for (const Fill &fill : fills) {
            // Outputs are reset before each fill, so a slot written by an earlier fill cannot hide
            // one that the current fill left alone.
            out.assign(40, kUntouched);
            out2.assign(40, kUntouched);
            EXPECT_EQ(fill(), TQ_OK);
            for (float v : out) EXPECT_TRUE(std::isfinite(v) && v != kUntouched) << level;
        }
    }
}

}  // namespace
