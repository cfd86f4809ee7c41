/*
 * Checks the moving averages, sums, envelopes, interval filling and regression lines over TqArray
 * views of float vectors. Each call reads a source view from a start item and writes a result view
 * prefilled with kUntouched, so the tests see both the values and which items were never written.
 * sameBits compares results bit for bit. Small hand-worked series pin the arithmetic, while long
 * real price series are checked against single-precision reference forms and published Tulip
 * Indicators vectors. Interleaved stride-7 views must reproduce the plain arrays' bits.
 */
#include "core/internal.h"
#include "indicators/loops.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>
#include <vector>

namespace {

using Floats = std::vector<float>;
constexpr float kUntouched = -777.0f;  // marks items a function must not write

// Length counts rows of stride floats and column is the offset within a row; with stride 7 and
// column 4, item i is v[i·7 + 4].
TqArray view(Floats &v, int16_t stride = 1, int16_t column = 0) {
    return TqArray{v.data(), uint16_t(v.size() / stride), stride, column, 0};
}

// Bitwise float comparison, so that -0/+0 and rounding differences show.
::testing::AssertionResult sameBits(const Floats &want, const Floats &got) {
    if (want.size() != got.size()) return ::testing::AssertionFailure() << "sizes differ";
    for (size_t i = 0; i < want.size(); ++i)
        if (std::memcmp(&want[i], &got[i], sizeof(float)) != 0)
            return ::testing::AssertionFailure() << "item " << i << ": want " << want[i] << " got " << got[i];
    return ::testing::AssertionSuccess();
}

using Average = int16_t (*)(const TqArray *, TqArray *, int16_t, int16_t);

struct Named {
    const char *name;
    Average fn;
};
const Named kAverages[] = {
    {"tqSimpleMA", tqSimpleMA},   {"tqMovingSum", tqMovingSum},   {"tqExpMA", tqExpMA},
    {"tqWeightedMA", tqWeightedMA}, {"tqWellesMA", tqWellesMA},   {"tqWellesSum", tqWellesSum},
    {"tqLstSqrMA", tqLstSqrMA},
};

// The input is taken by value because the view needs writable data; the result has the input's
// size unless a shorter size is asked for.
Floats run(Average fn, Floats in, int16_t period, int16_t start, size_t resultSize = 0) {
    Floats out(resultSize ? resultSize : in.size(), kUntouched);
    TqArray s = view(in), r = view(out);
    EXPECT_EQ(fn(&s, &r, period, start), TQ_OK);
    return out;
}

TEST(Averages, SmallSeriesGiveTheDocumentedValues) {
    const float u = kUntouched;
    struct Case {
        const char *what;
        Average fn;
        Floats in;
        int16_t period, start;
        size_t resultSize;
        Floats want;
    } cases[] = {
        {"simple", tqSimpleMA, {1, 2, 3, 4, 5}, 3, 0, 0, {0, 0, 2, 3, 4}},
        {"simple from 2", tqSimpleMA, {1, 2, 3, 4, 5}, 3, 2, 0, {u, u, 0, 0, 4}},
        {"simple, short result", tqSimpleMA, {1, 2, 3, 4, 5}, 3, 1, 3, {u, 0, 0}},
        {"simple, period 1", tqSimpleMA, {1, 2, 3}, 1, 0, 0, {1, 2, 3}},
        {"moving sum", tqMovingSum, {1, 2, 3, 4, 5}, 3, 0, 0, {0, 0, 6, 9, 12}},
        {"exponential", tqExpMA, {2, 4, 6}, 3, 0, 0, {2, 3, 4.5f}},
        {"exponential from 1", tqExpMA, {9, 2, 4, 6}, 3, 1, 0, {u, 2, 3, 4.5f}},
        {"weighted", tqWeightedMA, {1, 2, 3}, 3, 0, 0, {0, 0, 14.0f / 6.0f}},
        {"weighted slides", tqWeightedMA, {1, 2, 3, 4}, 2, 1, 0, {u, 0, 8.0f / 3.0f, 11.0f / 3.0f}},
        {"welles", tqWellesMA, {3, 3, 3, 9}, 3, 0, 0, {0, 0, 3, 5}},
        {"welles, short result", tqWellesMA, {3, 6, 9, 9}, 3, 0, 2, {0, 3}},
        {"welles sum", tqWellesSum, {3, 3, 3, 9}, 3, 0, 0, {0, 0, 9, 15}},
        {"welles sum, short result", tqWellesSum, {3, 6, 9}, 3, 1, 2, {u, 6}},
        {"least squares", tqLstSqrMA, {1, 2, 3}, 3, 0, 0, {0, 0, 4}},
        {"least squares, falling", tqLstSqrMA, {9, 3, 6, 0}, 2, 1, 0, {u, 0, 9, -6}},
        {"least squares, period 1", tqLstSqrMA, {5, -2}, 1, 0, 0, {5, -2}},
    };
    // The simple average of period 3 writes 0 for two items, then (1+2+3)/3 = 2; from start 2 its
    // first value is at item 2 + 3 - 1 = 4. The exponential one uses k = 2/4 = 0.5 and seeds with
    // the start item: 2, then 0.5·4 + 0.5·2 = 3. The weighted one gives (1 + 4 + 9)/6. Welles
    // moves by (x - previous)/period: 3 + (9 - 3)/3 = 5. Least squares projects past the window: 4
    // for 1, 2, 3.
    for (const Case &c : cases) EXPECT_TRUE(sameBits(c.want, run(c.fn, c.in, c.period, c.start, c.resultSize))) << c.what;
}

TEST(Averages, BadArgumentsAndShortArraysNeverWriteOutside) {
    for (const Named &a : kAverages) {
        // A period below 1 or a negative start is refused and writes nothing.
        for (auto [period, start] : {std::pair<int16_t, int16_t>{0, 0}, {-3, 0}, {3, -1}}) {
            Floats in{1, 2, 3}, out(3, kUntouched);
            TqArray s = view(in), r = view(out);
            EXPECT_EQ(a.fn(&s, &r, period, start), TQ_ERR_PARM) << a.name;
            EXPECT_TRUE(sameBits(Floats(3, kUntouched), out)) << a.name;
        }
        // A start beyond the data, empty and unallocated arrays: nothing to do.
        EXPECT_TRUE(sameBits(Floats(3, kUntouched), run(a.fn, {1, 2, 3}, 2, 3))) << a.name;
        TqArray empty{};
        EXPECT_EQ(a.fn(&empty, &empty, 3, 0), TQ_OK) << a.name;
        EXPECT_EQ(a.fn(nullptr, nullptr, 3, 0), TQ_OK) << a.name;
        // Huge periods and starts do not overflow the positions.
        for (float v : run(a.fn, {1, 2, 3}, 32767, 0)) EXPECT_TRUE(v != kUntouched && std::isfinite(v)) << a.name;
        EXPECT_TRUE(sameBits(Floats(3, kUntouched), run(a.fn, {1, 2, 3}, 32767, 32767))) << a.name;
        // A source shorter than the result: nothing is read beyond the source.
        Floats shortIn{1, 2}, out(6, kUntouched);
        TqArray s = view(shortIn), r = view(out);
        EXPECT_EQ(a.fn(&s, &r, 2, 0), TQ_OK);
        for (size_t i = 2; i < out.size(); ++i) EXPECT_EQ(out[i], kUntouched) << a.name << " item " << i;
    }
}

TEST(Averages, LoopsStopAtItem32767) {
    // 40000 items run past 32767, the largest int16_t value.
    Floats in(40000, 1.0f);
    for (const Named &a : kAverages) {
        Floats out = run(a.fn, in, 5, 0);
        EXPECT_NE(out[32766], kUntouched) << a.name;
        EXPECT_EQ(out[32767], kUntouched) << a.name;
        EXPECT_EQ(out[39999], kUntouched) << a.name;
    }
}

// The simple average's running sum, carried incrementally in single precision.
Floats incrementalSimpleMA(const Floats &x, int p) {
    // The sum is carried from item to item, adding the new item and dropping the leaving one, so
    // its rounding differs from summing each window afresh.
    Floats out(x.size(), 0.0f);
    float sum = 0.0f;
    for (size_t i = 0; i < x.size(); ++i) {
        sum += x[i];
        if (i >= size_t(p)) sum -= x[i - p];
        if (i + 1 >= size_t(p)) out[i] = sum / float(p);
    }
    return out;
}

// Straightforward per-item forms of the window averages, one item at a time.
Floats naiveWeightedMA(const Floats &x, int p) {
    Floats out(x.size(), 0.0f);
    // Weights 1..p rise toward the newest item; the divisor p(p+1)/2 is their total.
    for (size_t i = p - 1; i < x.size(); ++i) {
        float acc = 0.0f;
        for (int j = 1; j <= p; ++j) acc += float(j) * x[i + j - p];
        out[i] = acc / float(p * (p + 1) / 2);
    }
    return out;
}

Floats naiveLstSqrMA(const Floats &x, int p) {
    Floats out(x.size(), 0.0f);
    // Each window is fitted with x = 1..p and the line evaluated at x = p + 1, one step past the
    // window.
    for (size_t i = p - 1; i < x.size(); ++i) {
        float sx = 0, sxx = 0, sy = 0, sxy = 0;
        for (int j = 1; j <= p; ++j) {
            const float y = x[i + j - p];
            sx += float(j);
            sxx += float(j) * float(j);
            sy += y;
            sxy += float(j) * y;
        }
        const float n = float(p);
        const float num = n * sxy - sx * sy;
        const float den = n * sxx - sx * sx;
        const float slope = num / den;
        out[i] = float(p + 1) * slope + (sy / n - (sx / n) * slope);
    }
    return out;
}

Floats exponentialMA(const Floats &x, int p) {
    Floats out(x.size());
    // k = 2/(p+1), and the first item seeds the average, with no warm-up zeros.
    const float k = 2.0f / float(p + 1), keep = 1.0f - k;
    out[0] = x[0];
    for (size_t i = 1; i < x.size(); ++i) out[i] = k * x[i] + keep * out[i - 1];
    return out;
}

TEST(Averages, RealSeriesMatchesIndependentSinglePrecisionForms) {
    const std::string file = "C3_yahoo_ichart_iso_long_ascending/orcl-1995-2014.csv";
    TQ_REQUIRE_SHARED_DATA(file);
    const Floats close = tqtest::loadYahooCsv(file).close;
    // More than 4000 closes, so even period 200 runs over long stretches.
    ASSERT_GT(close.size(), 4000u);
    struct Case {
        Average fn;
        int period;
        std::function<Floats(const Floats &, int)> reference;
    } cases[] = {
        {tqSimpleMA, 20, incrementalSimpleMA}, {tqSimpleMA, 200, incrementalSimpleMA},
        {tqExpMA, 12, exponentialMA},          {tqWeightedMA, 20, naiveWeightedMA},
        {tqWeightedMA, 7, naiveWeightedMA},    {tqLstSqrMA, 20, naiveLstSqrMA},
        {tqLstSqrMA, 33, naiveLstSqrMA},
    };
    for (const Case &c : cases) {
        // Bit equality holds only if the library adds and multiplies in the same single-precision
        // order as the reference.
        EXPECT_TRUE(sameBits(c.reference(close, c.period), run(c.fn, close, int16_t(c.period), 0))) << c.period;
    }
}

// The moving line over a long series (the side-by-side kernel) equals the
// line fitted to each window on its own.
TEST(Regression, MovingLinesMatchTheRangeLine) {
    const std::string file = "C3_yahoo_ichart_iso_long_ascending/orcl-1995-2014.csv";
    TQ_REQUIRE_SHARED_DATA(file);
    Floats close = tqtest::loadYahooCsv(file).close;
    const int n = int(close.size()), period = 20;
    Floats slopes(n, kUntouched), intercepts(n, kUntouched);
    TqArray s = view(close), m = view(slopes), b = view(intercepts);
    // Period 20 from start 3 to end n - 10: outputs run from item 3 + 19 = 22 up to item n - 10.
    ASSERT_EQ(tqRegressionLineMv(&s, &m, &b, period, 3, int16_t(n - 10)), TQ_OK);
    for (int i = 0; i < n; ++i) {
        // Items outside that span keep kUntouched; only the slopes are checked there.
        if (i < 3 + period - 1 || i > n - 10) {
            ASSERT_EQ(slopes[i], kUntouched) << i;
            continue;
        }
        float slope, intercept;
        // The range line over the 20 items ending at i, fitted on its own, must give the same
        // bits.
        tqRegressionLine(&s, &slope, &intercept, uint16_t(i - period + 1), uint16_t(i));
        ASSERT_TRUE(sameBits({slope, intercept}, {slopes[i], intercepts[i]})) << i;
    }
}

// A test vector of the Tulip Indicators suite: the line "name period", then
// the input and the expected output as "{v1,v2,...}", the output aligned to
// the end of the input. Empty when the file or the name is not there.
struct Vector {
    Floats input, output;
};

Vector tulipVector(const std::string &file, const std::string &header) {
    std::ifstream in(tqtest::sharedData() / "E2_tulip_indicators_tests" / file);
    std::string line;
    std::vector<Floats> arrays;
    bool found = false;
    // Lines are skipped until one equals the header; after it, the first two lines beginning with
    // '{' become the input and the output, and reading stops once both are in.
    while (std::getline(in, line) && arrays.size() < 2) {
        if (!found) {
            found = line == header;
            continue;
        }
        if (line.empty() || line[0] != '{') continue;
        Floats values;
        std::stringstream items(line.substr(1));
        // std::stof reads the leading number of each item, so the closing brace after the last
        // value is ignored.
        for (std::string item; std::getline(items, item, ',');) values.push_back(std::stof(item));
        arrays.push_back(values);
    }
    // A missing file, header or second array yields empty vectors, which the caller's check on the
    // output reports as a failure.
    if (arrays.size() < 2) return {};
    return {arrays[0], arrays[1]};
}

// Published values (Achelis, "Technical Analysis from A to Z", as collected
// by the Tulip Indicators tests) agree with ours to their printed precision.
TEST(Averages, AgreeWithPublishedReferenceValues) {
    TQ_REQUIRE_SHARED_DATA("E2_tulip_indicators_tests/atoz.txt");
    // Evaluates each window's line at x = p, its last item, where the least-squares average uses p
    // + 1; items before st + p - 1 stay unwritten.
    const auto lineValue = [](const TqArray *s, TqArray *r, int16_t p, int16_t st) {
        Floats slopes(r->length), intercepts(r->length);
        TqArray m = view(slopes), b = view(intercepts);
        const int16_t status = tqRegressionLineMv(s, &m, &b, p, st, int16_t(r->length - 1));
        for (int i = st + p - 1; i < r->length; ++i)
            static_cast<float *>(r->base)[i] = float(p) * slopes[i] + intercepts[i];
        return status;
    };
    // The slopes go straight into the result and the intercepts are discarded.
    const auto slope = [](const TqArray *s, TqArray *r, int16_t p, int16_t st) {
        Floats intercepts(r->length);
        TqArray b = view(intercepts);
        return tqRegressionLineMv(s, r, &b, p, st, int16_t(r->length - 1));
    };
    struct Case {
        const char *file, *header;
        std::function<int16_t(const TqArray *, TqArray *, int16_t, int16_t)> fn;
        int16_t period;
    } cases[] = {
        {"atoz.txt", "sma 5", tqSimpleMA, 5},          {"atoz.txt", "ema 5", tqExpMA, 5},
        {"atoz.txt", "wma 5", tqWeightedMA, 5},        {"atoz.txt", "wilders 5", tqWellesMA, 5},
        {"extra.txt", "tsf 5", tqLstSqrMA, 5},         {"extra.txt", "linreg 5", lineValue, 5},
        {"extra.txt", "linregslope 5", slope, 5},
    };
    for (const Case &c : cases) {
        Vector v = tulipVector(c.file, c.header);
        ASSERT_FALSE(v.output.empty()) << c.header;
        Floats out(v.input.size(), kUntouched);
        TqArray s = view(v.input), r = view(out);
        ASSERT_EQ(c.fn(&s, &r, c.period, 0), TQ_OK) << c.header;
        // The published output begins once a first window is filled, so it is aligned with the end
        // of the result.
        const size_t offset = v.input.size() - v.output.size();
        for (size_t i = 0; i < v.output.size(); ++i)
            EXPECT_NEAR(out[offset + i], v.output[i], 1e-3f * std::fabs(v.output[i]) + 1e-4f) << c.header << " " << i;
    }
}

// Every average gives the same bits through an interleaved bar-set view
// (stride 7) as through plain arrays, also in the copied-window paths.
TEST(Averages, InterleavedLayoutMatchesPlainLayout) {
    const std::string file = "C3_yahoo_ichart_iso_long_ascending/yhoo-1996-2014.csv";
    TQ_REQUIRE_SHARED_DATA(file);
    Floats close = tqtest::loadYahooCsv(file).close;
    const size_t n = close.size();
    Floats block(n * 7, kUntouched);
    // Closes go in column 4 of each seven-float row; the other columns stay kUntouched.
    for (size_t i = 0; i < n; ++i) block[i * 7 + 4] = close[i];
    for (const Named &a : kAverages) {
        // Period 3000 covers long windows, period 1 the trivial one.
        for (int16_t period : {1, 20, 3000}) {
            Floats plain = run(a.fn, close, period, 5);
            Floats interleaved = block;
            // Source and result share the block, in columns 4 and 2, so a write to the wrong
            // column would corrupt the source.
            TqArray src = view(interleaved, 7, 4), dst = view(interleaved, 7, 2);
            ASSERT_EQ(a.fn(&src, &dst, period, 5), TQ_OK);
            Floats got(n);
            for (size_t i = 0; i < n; ++i) got[i] = interleaved[i * 7 + 2];
            // Items before start 5 are compared too, since both the plain result and column 2
            // begin as kUntouched.
            EXPECT_TRUE(sameBits(plain, got)) << a.name << " period " << period;
        }
    }
}

TEST(Averages, TotalsAndSums) {
    const float u = kUntouched;
    Floats in{1, 2, 3, 4}, out(4, u);
    TqArray s = view(in), r = view(out);
    // From start 1 the running total begins with item 1: 2, then 2 + 3 = 5 and 5 + 4 = 9; item 0
    // is not written.
    EXPECT_EQ(tqAccumulate(&s, &r, 1), TQ_OK);
    EXPECT_TRUE(sameBits({u, 2, 5, 9}, out));
    EXPECT_EQ(tqAccumulate(&s, &s, 0), TQ_OK);  // in place
    // Source and result may be the same array.
    EXPECT_TRUE(sameBits({1, 3, 6, 10}, in));
    EXPECT_EQ(tqAccumulate(&s, &r, -1), TQ_ERR_PARM);

    Floats x{1, 2, 4, 8};
    TqArray a = view(x);
    struct { int16_t n; uint16_t position; float want; } sums[] = {
        {2, 3, 12}, {10, 2, 7}, {1, 0, 1}, {0, 3, 0}, {-2, 3, 0}, {3, 5, 8},
    };
    // n items ending at position, clipped to the array: 4 + 8 = 12; ten items from 2 give 1 + 2 +
    // 4 = 7; position 5 keeps only item 3; n ≤ 0 gives 0.
    for (auto c : sums) EXPECT_EQ(tqSumPrev(&a, c.n, c.position), c.want) << c.n << " " << c.position;
}

TEST(Averages, ExponentialFactorConversions) {
    // The factor is 2/(period + 1): 2/10 = 0.2, and period 1 gives 1.
    EXPECT_EQ(tqPeriodToExp(9.0f), 0.2f);
    EXPECT_NEAR(tqExpToPeriod(0.2f), 9.0f, 1e-5f);
    EXPECT_EQ(tqPeriodToExp(1.0f), 1.0f);
    // Degenerate factors give 0 rather than an infinite period or factor.
    EXPECT_EQ(tqExpToPeriod(0.0f), 0.0f);
    EXPECT_EQ(tqPeriodToExp(-1.0f), 0.0f);
    // For a factor of 1e-45 the period 2/k - 1 would overflow a float, so it gives 0 as well.
    EXPECT_EQ(tqExpToPeriod(1e-45f), 0.0f);
}

TEST(Envelopes, BandsAroundSeriesAndAverages) {
    const float u = kUntouched;
    Floats centre{10, 20, 30}, width{1, 2, 3}, up(3, u), low(3, u);
    TqArray c = view(centre), w = view(width), uA = view(up), lA = view(low);
    // Bands are centre ± factor · width from start 1: 20 + 2·2 = 24 and 20 - 4 = 16.
    EXPECT_EQ(tqEnvelope(&c, &w, &uA, &lA, 2.0f, 1), TQ_OK);
    EXPECT_TRUE(sameBits({u, 24, 36}, up));
    EXPECT_TRUE(sameBits({u, 16, 24}, low));
    // Percent bands scale the centre by 1 ± 0.5, here from item 0.
    EXPECT_EQ(tqEnvelopePct(&c, &uA, &lA, 0.5f, 0), TQ_OK);
    EXPECT_TRUE(sameBits({15, 30, 45}, up));
    EXPECT_TRUE(sameBits({5, 10, 15}, low));

    Floats src{2, 4, 6, 8};
    TqArray s = view(src);
    Floats mu(4, u), ml(4, u);
    TqArray muA = view(mu), mlA = view(ml);
    // The simple average of period 2 gives 3, 5, 7, each then raised and lowered by 50%.
    EXPECT_EQ(tqMAEnvelope(&s, &muA, &mlA, 0.5f, TQ_MA_SIMPLE, 2, 0), TQ_OK);
    EXPECT_TRUE(sameBits({u, 4.5f, 7.5f, 10.5f}, mu));  // bands from start + period - 1
    EXPECT_TRUE(sameBits({u, 1.5f, 2.5f, 3.5f}, ml));

    // Unknown type codes and a failed scratch allocation write nothing.
    Floats fresh(4, u);
    for (int16_t type : {-1, 5}) {
        mu = fresh;
        EXPECT_EQ(tqMAEnvelope(&s, &muA, &mlA, 0.1f, type, 2, 0), TQ_ERR_PARM);
        EXPECT_TRUE(sameBits(fresh, mu));
    }
    // The scratch buffer is released first so the next call must allocate, failAllocAfter(0) makes
    // that allocation fail, and -1 restores normal allocation.
    tq::testing::releaseScratch();
    tq::testing::failAllocAfter(0);
    EXPECT_EQ(tqMAEnvelope(&s, &muA, &mlA, 0.1f, TQ_MA_EXPONENTIAL, 2, 0), TQ_ERR_MALLOC);
    tq::testing::failAllocAfter(-1);
    EXPECT_TRUE(sameBits(fresh, mu));
}

TEST(Envelopes, HighLowAveragesOfABarSet) {
    TqBars bars{};
    ASSERT_EQ(tqAllocBars(&bars, 4), TQ_OK);
    for (uint16_t i = 0; i < 4; ++i) {
        tqSetArrayItem(&bars.high, i, float(10 + 2 * i));
        tqSetArrayItem(&bars.low, i, float(i));
    }
    const float u = kUntouched;
    Floats up(4, u), low(4, u);
    TqArray uA = view(up), lA = view(low);
    // Welles average of period 2 over highs 10, 12, 14, 16: 11, then 11 + (14 - 11)/2 = 12.5, then
    // 14.25; item 0 is written as 0.
    EXPECT_EQ(tqMAHighLow(&bars, &uA, &lA, TQ_MA_WELLES, 2, 0), TQ_OK);
    EXPECT_TRUE(sameBits({0, 11, 12.5f, 14.25f}, up));
    EXPECT_TRUE(sameBits({0, 0.5f, 1.25f, 2.125f}, low));
    up.assign(4, u);
    // Type code 7 is refused before either band is written.
    EXPECT_EQ(tqMAHighLow(&bars, &uA, &lA, 7, 2, 0), TQ_ERR_PARM);
    EXPECT_TRUE(sameBits(Floats(4, u), up));
    tqFreeBars(&bars);
}

TEST(FillInterval, LinesBetweenMarkedItems) {
    const float u = kUntouched;
    struct Case {
        Floats src, marks;
        int16_t start;
        Floats want;
    } cases[] = {
        {{0, 9, 9, 6}, {0, 0, 0, 1}, 0, {0, 2, 4, 6}},
        {{0, 9, 4, 9, 9, 1}, {0, 0, 1, 0, 0, 0}, 0, {0, 2, 4, 3, 2, 1}},
        // The first line starts at item 0 even from a later start.
        // Item 0 holds the caller's earlier value (3 here).
        {{3, 9, 9, 0}, {0, 0, 0, 0}, 2, {3, 2, 1, 0}},
        {{5}, {1}, 0, {5}},
    };
    // Marked items and the last item end straight lines from the previous end, the first starting
    // at item 0 of the result. 0 to 6 over three steps gives 0, 2, 4, 6. A mark at item 2 followed
    // by a line from 4 down to the last item's 1 gives 3, 2, 1.
    for (const Case &c : cases) {
        Floats src = c.src, marks = c.marks, out(c.src.size(), u);
        // Item 0 of the result is the first line's starting value, so the caller sets it.
        out[0] = c.src[0];
        TqArray s = view(src), m = view(marks), r = view(out);
        EXPECT_EQ(tqFillInterval(&s, &m, &r, c.start), TQ_OK);
        EXPECT_TRUE(sameBits(c.want, out));
    }
    // Short marks and result arrays are neither overread nor overrun.
    Floats src{0, 4, 8, 2}, marks{0}, out(2, u);
    TqArray s = view(src), m = view(marks), r = view(out);
    EXPECT_EQ(tqFillInterval(&s, &m, &r, 0), TQ_OK);
    // The line from 0 to the last source item, 2, takes three steps of 2/3, but only the two
    // result items are written.
    EXPECT_TRUE(sameBits({0, 2.0f / 3.0f}, out));
}

TEST(Regression, LineOverARangeAndMovingLines) {
    struct Case {
        Floats src;
        int16_t first, last;
        float slope, intercept;
    } cases[] = {
        {{1, 2, 3}, 0, 2, 1, 0},
        {{7, 5, 3, 1}, 1, 3, -2, 7},
        {{4, 4, 4}, 0, 2, 0, 4},     // flat
        {{0, 0, 0}, 0, 2, 0, 0},     // zeros
        {{9}, 0, 0, 0, 9},           // one item: no slope
        {{1, 2}, 0, 3, 1, 0},        // window runs past the data: n stays 4
    };
    // x counts from 1 at the range's first item, so 5, 3, 1 at x = 1, 2, 3 give slope -2 and
    // intercept 7.
    for (const Case &c : cases) {
        Floats src = c.src;
        TqArray s = view(src);
        float slope = -1, intercept = -1;
        EXPECT_EQ(tqRegressionLine(&s, &slope, &intercept, c.first, c.last), TQ_OK);
        EXPECT_FLOAT_EQ(slope, c.slope) << c.first << ".." << c.last;
        EXPECT_FLOAT_EQ(intercept, c.intercept) << c.first << ".." << c.last;
    }
    Floats src{1, 2, 3};
    TqArray s = view(src);
    float slope = -1;
    // A reversed range is refused and the slope is left as it was.
    EXPECT_EQ(tqRegressionLine(&s, &slope, nullptr, 2, 1), TQ_ERR_PARM);
    EXPECT_EQ(slope, -1);

    const float u = kUntouched;
    Floats y{1, 3, 2, 6, 5}, slopes(5, u), intercepts(4, u);
    TqArray yA = view(y), sA = view(slopes), iA = view(intercepts);
    // Period 2 from start 1 to end 4: window (3, 2) at item 2 gives slope -1 and intercept 4 with
    // x = 1, 2, and window (2, 6) gives slope 4 and intercept -2.
    EXPECT_EQ(tqRegressionLineMv(&yA, &sA, &iA, 2, 1, 4), TQ_OK);
    EXPECT_TRUE(sameBits({u, u, -1, 4, -1}, slopes));
    EXPECT_TRUE(sameBits({u, u, 4, -2}, intercepts));  // the short array is not overrun
    slopes.assign(5, u);
    // With end 3, the window ending at item 4 is not fitted.
    EXPECT_EQ(tqRegressionLineMv(&yA, &sA, &iA, 3, 0, 3), TQ_OK);  // stops at end
    EXPECT_TRUE(sameBits({u, u, 0.5f, 1.5f, u}, slopes));
}

}  // namespace
