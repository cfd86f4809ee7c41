// The indicators whose passes are fused or whose windows are computed side by
// side, bit for bit against straightforward forms written pass by pass from
// their definitions, on long real series (seven-block bar sets) and on a short
// one-block bar set (interleaved arrays). And every indicator of the table
// gives the same bits in the AVX2 build of its kernels as in the baseline.
#include "indicator_fixtures.h"
#include "indicators/indicator_table.h"
#include "indicators/vector_paths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

namespace {

using namespace tqfix;
using Floats = std::vector<float>;

// Three long daily series; onRealSeries runs each check on all of them, and the build comparison
// also loads the second one whole as the other bar set.
const char *const kSeries[] = {
    "C3_yahoo_ichart_iso_long_ascending/orcl-1995-2014.csv",
    "C3_yahoo_ichart_iso_long_ascending/nvda-1999-2014.csv",
    "C3_yahoo_ichart_iso_long_ascending/yhoo-1996-2014.csv",
};

::testing::AssertionResult sameBits(const Floats &want, const Floats &got) {
    // The check fails on a size mismatch before looking at any item. Items are compared with
    // memcmp rather than ==, so 0.0 against -0.0 fails and a NaN must match its twin bit for bit.
    // The message names the first differing item only.
    if (want.size() != got.size()) return ::testing::AssertionFailure() << "sizes differ";
    for (size_t i = 0; i < want.size(); ++i)
        if (std::memcmp(&want[i], &got[i], sizeof(float)) != 0)
            return ::testing::AssertionFailure() << "item " << i << ": want " << want[i] << " got " << got[i];
    return ::testing::AssertionSuccess();
}

// The same bits, except that any NaN matches any NaN: which NaN an addition
// of two NaNs passes on depends on the order the compiler gives its operands,
// and it may swap them.
::testing::AssertionResult sameValues(const Floats &want, const Floats &got) {
    // Only pairs where both sides are NaN skip the byte comparison; a NaN against a number, or a
    // signed-zero mismatch, still fails.
    if (want.size() != got.size()) return ::testing::AssertionFailure() << "sizes differ";
    for (size_t i = 0; i < want.size(); ++i)
        if (!(std::isnan(want[i]) && std::isnan(got[i])) && std::memcmp(&want[i], &got[i], sizeof(float)) != 0)
            return ::testing::AssertionFailure() << "item " << i << ": want " << want[i] << " got " << got[i];
    return ::testing::AssertionSuccess();
}

// ---- the definitions, one pass at a time --------------------------------------
struct Prices {
    // Three parallel vectors of equal length, as pricesOf builds them; size() reads the close
    // vector.
    Floats high, low, close;
    size_t size() const { return close.size(); }
};

// Output starts as kUntouched; items s to s+p-1 become warm-up zeros, and the last of them takes
// the first mean. The running sum adds the new item before subtracting the old one, and that order
// fixes the rounding compared bit for bit. Example x={1,2,3,4}, p=2, s=0: sums 1 and 3 give
// {0,1.5}, then 6-1=5 and 9-2=7 give 2.5 and 3.5.
Floats simpleMA(const Floats &x, int p, int s) {
    Floats r(x.size(), kUntouched);
    float sum = 0.0f;
    int i = s;
    for (; i < s + p && i < int(x.size()); ++i) {
        sum = sum + x[i];
        r[i] = 0.0f;
    }
    // A series ending before s+p yields only warm-up zeros, with no mean at all.
    if (i != s + p) return r;
    r[i - 1] = sum / float(p);
    for (; i < int(x.size()); ++i) {
        sum = sum + x[i];
        sum = sum - x[i - p];
        r[i] = sum / float(p);
    }
    return r;
}

// Seeds the average with the item at s itself and has no warm-up; items before s keep what the
// caller passed in r (kUntouched everywhere here). s must lie inside x. With p=12 the weight k is
// 2/13.
Floats expMA(const Floats &x, int p, int s, Floats r) {
    const float k = 2.0f / float(p + 1), keep = 1.0f - k;
    r[s] = x[s];
    for (size_t i = s + 1; i < x.size(); ++i) r[i] = k * x[i] + keep * r[i - 1];
    return r;
}

// Welles Wilder average (divide) or sum (keep the sum) from s.
Floats welles(const Floats &x, int p, int s, bool average, Floats r) {
    float sum = 0.0f;
    int i = s;
    for (; i < s + p && i < int(x.size()); ++i) {
        sum = sum + x[i];
        r[i] = 0.0f;
    }
    // Unlike simpleMA, a series ending inside the warm-up still gets a value on its last item: the
    // partial sum, or that sum divided by the full p.
    if (i > s) r[i - 1] = average ? sum / float(p) : sum;
    if (i != s + p) return r;
    for (; i < int(x.size()); ++i) {
        if (average) {
            // Wilder step ((p-1)·previous + new)/p; with p=14, previous 2 and new 16 it gives
            // (26+16)/14 = 3.
            r[i] = (float(p - 1) * r[i - 1] + x[i]) / float(p);
        } else {
            // Sum mode takes off a p-th of the running sum before adding the new item; the order
            // matters to the bits.
            sum = sum - sum / float(p);
            sum = sum + x[i];
            r[i] = sum;
        }
    }
    return r;
}

// Items before s stay 0. The first item has no previous close and takes only high minus low; later
// ones take the largest of three gaps worked in double and then rounded to float.
Floats trueRange(const Prices &b, int s) {
    Floats r(b.size(), 0.0f);
    r[s] = std::fabs(b.high[s] - b.low[s]);
    for (size_t i = s + 1; i < b.size(); ++i) {
        const double h = b.high[i], l = b.low[i], pc = b.close[i - 1];
        r[i] = float(std::max({std::fabs(h - l), std::fabs(h - pc), std::fabs(l - pc)}));
    }
    return r;
}

// Population deviation: the mean is rounded to float, the squared gaps are summed in double and
// divided by p, not p-1. Example {1,3}: mean 2, squares 2, 2/2 = 1, root 1.
float populationDeviation(const float *x, int p) {
    float sum = 0.0f;
    for (int k = 0; k < p; ++k) sum += x[k];
    const float mean = sum / float(p);
    double squares = 0.0;
    for (int k = 0; k < p; ++k) squares += (double(x[k]) - double(mean)) * (double(x[k]) - double(mean));
    return float(std::sqrt(squares / p));
}

// +DI and -DI from s + p.
void directional(const Prices &b, int p, int s, Floats &plusDI, Floats &minusDI) {
    const size_t n = b.size();
    Floats plus(n, 0.0f), minus(n, 0.0f);
    for (size_t i = s + 1; i < n; ++i) {
        const float up = b.high[i] - b.high[i - 1], down = b.low[i - 1] - b.low[i];
        // Bars where both moves fall, or the moves are equal (two zeros included), count for
        // neither side; otherwise the larger move goes to its side, e.g. up 3 and down -1 puts 3
        // in plus.
        if ((up < 0 && down < 0) || up == down) continue;
        (up > down ? plus[i] : minus[i]) = up > down ? up : down;
    }
    Floats range = trueRange(b, s);
    // The moves start at s+1, so zeroing the range at s keeps the three Wilder sums over the same
    // bars.
    range[s] = 0.0f;
    const Floats ps = welles(plus, p, s, false, Floats(n, 0.0f)), ms = welles(minus, p, s, false, Floats(n, 0.0f)),
                 rs = welles(range, p, s, false, Floats(n, 0.0f));
    plusDI.assign(n, kUntouched);
    minusDI.assign(n, kUntouched);
    // The lines are written only from s+p on; a zero range sum gives 0 rather than a division by
    // zero.
    for (size_t i = s + p; i < n; ++i) {
        plusDI[i] = rs[i] == 0.0f ? 0.0f : 100.0f * ps[i] / rs[i];
        minusDI[i] = rs[i] == 0.0f ? 0.0f : 100.0f * ms[i] / rs[i];
    }
}

// 100·|+DI − −DI| divided by their sum, 0 when the sum is 0; +DI 30 and −DI 10 give 50.
Floats dx(const Prices &b, int p, int s) {
    Floats plus, minus, r(b.size(), kUntouched);
    directional(b, p, s, plus, minus);
    for (size_t i = s + p; i < b.size(); ++i) {
        const float sum = plus[i] + minus[i];
        r[i] = sum == 0.0f ? 0.0f : 100.0f * std::fabs(plus[i] - minus[i]) / sum;
    }
    return r;
}

Floats adx(const Prices &b, int p, int q, int s) {
    // Warm-up kUntouched items are read as 0 so they enter no sum, and the average with q starts
    // at s+p, where DX begins.
    Floats d = dx(b, p, s);
    for (float &v : d)
        if (v == kUntouched) v = 0.0f;
    return welles(d, q, s + p, true, Floats(b.size(), kUntouched));
}

// ---- the library on a bar set ------------------------------------------------------
Prices pricesOf(const tqtest::Series &s, size_t limit) {
    // A limit past the end keeps the whole series.
    const size_t n = std::min(limit, s.size());
    return {Floats(s.high.begin(), s.high.begin() + n), Floats(s.low.begin(), s.low.begin() + n),
            Floats(s.close.begin(), s.close.begin() + n)};
}

template <class Call>
std::vector<Floats> results(Bars &bars, int count, Call call) {
    std::vector<Array *> out;
    std::vector<std::unique_ptr<Array>> owned;
    for (int k = 0; k < count; ++k) owned.push_back(std::make_unique<Array>(bars.size(), kUntouched));
    for (auto &a : owned) out.push_back(a.get());
    EXPECT_EQ(call(out), TQ_OK);
    std::vector<Floats> v;
    for (auto &a : owned) v.push_back(a->values());
    return v;
}

// Runs check(prices, bars) on every real series, whole (seven blocks) and its
// first 300 bars (one interleaved block).
template <class Check>
void onRealSeries(Check check) {
    for (const char *file : kSeries) {
        if (!tqtest::haveSharedData(file)) {
            // GTEST_SKIP returns from this helper, so a missing file also ends the remaining
            // series and the test is reported as skipped.
            GTEST_SKIP() << "third-party data not present: " << file;
        }
        const tqtest::Series s = tqtest::loadYahooCsv(file);
        for (size_t limit : {s.size(), size_t(300)}) {
            const Prices p = pricesOf(s, limit);
            Bars bars(p.high, p.low, p.close);
            // Failures inside check then name the file and the bar count.
            SCOPED_TRACE(std::string(file) + " bars " + std::to_string(limit));
            check(p, bars);
        }
    }
}

TEST(FusedIndicators, AverageTrueRangeIsTheWilderAverageOfTheRange) {
    onRealSeries([](const Prices &p, Bars &bars) {
        for (int start : {0, 9}) {
            // Starts 0 and 9 both compare against the Wilder average of the range computed from
            // the same start.
            const auto got = results(bars, 1, [&](auto &o) { return tqATR(&bars, &*o[0], 14, start); });
            EXPECT_TRUE(sameBits(welles(trueRange(p, start), 14, start, true, Floats(p.size(), kUntouched)), got[0]));
        }
    });
}

TEST(FusedIndicators, DirectionalFamilyFollowsItsPasses) {
    onRealSeries([](const Prices &p, Bars &bars) {
        for (int start : {0, 5}) {
            Floats plus, minus;
            directional(p, 14, start, plus, minus);
            const auto di = results(bars, 2, [&](auto &o) { return tqDI(&bars, &*o[0], &*o[1], 14, start); });
            EXPECT_TRUE(sameBits(plus, di[0]));
            EXPECT_TRUE(sameBits(minus, di[1]));
            const auto x = results(bars, 1, [&](auto &o) { return tqDX(&bars, &*o[0], 14, start); });
            EXPECT_TRUE(sameBits(dx(p, 14, start), x[0]));
            for (int q : {14, 3}) {
                const auto a = results(bars, 1, [&](auto &o) { return tqADX(&bars, &*o[0], 14, q, start); });
                const Floats want = adx(p, 14, q, start);
                EXPECT_TRUE(sameBits(want, a[0])) << "smoothing " << q;
                const auto r = results(bars, 1, [&](auto &o) { return tqADXR(&bars, &*o[0], 14, q, 10, start); });
                Floats rating(p.size(), kUntouched);
                // First rated bar: start plus the DI period, the smoothing and the lag, less one;
                // start 0 with q 14 gives 37. Before it the rating is 0; from it on, the mean of
                // today's ADX and the one ten bars back, with kUntouched read as 0.
                const int first = start + 14 + q + 10 - 1;
                for (int i = start; i < int(p.size()); ++i) {
                    const float now = want[i] == kUntouched ? 0.0f : want[i];
                    // The index test keeps the lagged read from going before the first item.
                    const float lagged = i - 10 >= 0 && want[i - 10] != kUntouched ? want[i - 10] : 0.0f;
                    rating[i] = i < first ? 0.0f : (now + lagged) / 2.0f;
                }
                EXPECT_TRUE(sameBits(rating, r[0])) << "smoothing " << q;
            }
        }
    });
}

TEST(FusedIndicators, MACDLinesAndCrossings) {
    onRealSeries([](const Prices &p, Bars &bars) {
        const int start = 3;
        const auto got = results(bars, 5, [&](auto &o) {
            return tqMACD(&bars.b.close, &*o[0], &*o[1], &*o[2], &*o[3], &*o[4], 26, 12, 9, start);
        });
        const Floats none(p.size(), kUntouched);
        const Floats fast = expMA(p.close, 12, start, none), slow = expMA(p.close, 26, start, none);
        Floats macd = none, crossings = none;
        for (size_t i = start; i < p.size(); ++i) macd[i] = fast[i] - slow[i];
        const Floats signal = expMA(macd, 9, start, none);
        // No earlier item exists at start, so no crossing is possible there. The strict
        // comparisons below mean that touching the signal line without passing it is not a
        // crossing.
        crossings[start] = 0.0f;
        for (size_t i = start + 1; i < p.size(); ++i) {
            const bool up = macd[i] > signal[i] && macd[i - 1] < signal[i - 1];
            const bool down = macd[i] < signal[i] && macd[i - 1] > signal[i - 1];
            crossings[i] = up ? 1.0f : down ? -1.0f : 0.0f;
        }
        EXPECT_TRUE(sameBits(fast, got[0]));
        EXPECT_TRUE(sameBits(slow, got[1]));
        EXPECT_TRUE(sameBits(macd, got[2]));
        EXPECT_TRUE(sameBits(signal, got[3]));
        EXPECT_TRUE(sameBits(crossings, got[4]));
    });
}

TEST(FusedIndicators, UltimateOscillatorCombinesItsAverages) {
    onRealSeries([](const Prices &p, Bars &bars) {
        for (int start : {0, 4}) {
            const size_t n = p.size();
            Floats pressure(n, 0.0f), range(n, 0.0f);
            for (size_t i = start; i < n; ++i) {
                // At item 0 there is no previous close, so the bar's own low and high bound the
                // pressure and the range.
                const float low = i == 0 ? p.low[0] : std::min(p.low[i], p.close[i - 1]);
                const float high = i == 0 ? p.high[0] : std::max(p.high[i], p.close[i - 1]);
                pressure[i] = p.close[i] - low;
                range[i] = high - low;
            }
            Floats want(n, kUntouched);
            const int periods[] = {7, 14, 28};
            const float weights[] = {4, 2, 1};
            for (int t = 0; t < 3; ++t) {
                const Floats pa = simpleMA(pressure, periods[t], start), ra = simpleMA(range, periods[t], start);
                const float q = float(periods[t]);
                for (size_t i = start; i < n; ++i) {
                    const float pav = pa[i] == kUntouched ? 0.0f : pa[i], rav = ra[i] == kUntouched ? 0.0f : ra[i];
                    // A zero range average, or a running sum already 0 from an earlier term, holds
                    // the item at 0 for the remaining terms.
                    if (rav == 0.0f || (t > 0 && want[i] == 0.0f)) {
                        want[i] = 0.0f;
                        continue;
                    }
                    // Both averages are scaled back by the period before dividing, and this
                    // rounding is what the library's bits must match.
                    const float term = weights[t] * (q * pav) / (q * rav);
                    want[i] = t == 0 ? term : want[i] + term;
                }
            }
            for (size_t i = start; i < n; ++i)
                if (want[i] != 0.0f) want[i] = want[i] / 7.0f;
            // Items before the longest period, 28, are 0 whatever the start, e.g. items 4 to 27
            // when starting at 4.
            for (int i = start; i < 28; ++i) want[i] = 0.0f;
            const auto got = results(bars, 1, [&](auto &o) { return tqUltimateOsc(&bars, &*o[0], 7, 14, 28, start); });
            EXPECT_TRUE(sameBits(want, got[0]));
        }
    });
}

TEST(FusedIndicators, BollingerBandsAndMovingDeviation) {
    onRealSeries([](const Prices &p, Bars &bars) {
        for (int period : {20, 5, 1}) {
            const int start = 2, first = start + period - 1;
            const size_t n = p.size();
            Floats typical(n, 0.0f);
            for (size_t i = start; i < n; ++i) typical[i] = (p.high[i] + p.low[i] + p.close[i]) / 3.0f;
            Floats middle = simpleMA(typical, period, start), upper(n, kUntouched), lower(n, kUntouched),
                   deviation(n, kUntouched);
            // The loop includes item first, but the next loop overwrites it, so the zeros end one
            // item before the first band. With period 1 every deviation is 0 and both bands equal
            // the middle line.
            for (int i = start; i <= first; ++i) upper[i] = lower[i] = 0.0f;
            for (int i = start; i < first; ++i) deviation[i] = 0.0f;
            for (size_t i = first; i < n; ++i) {
                deviation[i] = populationDeviation(&typical[i - period + 1], period);
                upper[i] = middle[i] + 2.0f * deviation[i];
                lower[i] = middle[i] - 2.0f * deviation[i];
            }
            const auto bands = results(bars, 3, [&](auto &o) {
                return tqBollinger(&bars, &*o[0], &*o[1], &*o[2], 2.0f, int16_t(period), start);
            });
            EXPECT_TRUE(sameBits(upper, bands[0])) << period;
            EXPECT_TRUE(sameBits(middle, bands[1])) << period;
            EXPECT_TRUE(sameBits(lower, bands[2])) << period;
            // The moving deviation runs on the typical prices, zeros before start included, with
            // sample 0, the population form used by the bands.
            Array source(typical);
            const auto dev = results(bars, 1, [&](auto &o) {
                return tqStdDevMv(&source, &*o[0], 0, int16_t(period), start);
            });
            EXPECT_TRUE(sameBits(deviation, dev[0])) << period;
        }
    });
}

// The moving deviation against the single one, window by window, in every
// build: on a series that wanders across binade edges and meets zeros,
// negatives, subnormals, items whose sum overflows, infinities and NaN; with
// periods that leave every kind of remainder after the vector groups, and one
// too long for the kernels' conversion buffer.
TEST(VectorPaths, MovingDeviationOfAwkwardSeries) {
    using tq::VectorPath;
    // The baseline is always run; the wider builds only when the processor reports them.
    std::vector<VectorPath> builds = {VectorPath::Base};
    if (tq::testing::wideAvailable()) builds.push_back(VectorPath::Wide);
    if (tq::testing::bestAvailable() == VectorPath::Widest) builds.push_back(VectorPath::Widest);
    const float odd[] = {0.0f,    -0.0f,    -3.5f, 63.999996f, 64.0f,    1e-40f, 3e38f, 3e38f,
                         INFINITY, -INFINITY, NAN,   1.0f,       0.99999994f, 1024.0f};
    Floats x(5000);
    float price = 60.0f;
    for (size_t i = 0; i < x.size(); ++i) {
        // (i·7919 mod 13) − 6 lies in −6..6, so each step moves the price by −0.75 to 0.75 in
        // eighths.
        price += float(int(i * 7919 % 13) - 6) * 0.125f;
        // The item 50 of every block of 97 is replaced by the next awkward value, cycling through
        // the table.
        x[i] = i % 97 == 50 ? odd[(i / 97) % std::size(odd)] : price;
    }
    Array source(x);
    struct Case {
        int period, sample, start;
    };
    for (const Case c : {Case{1, 0, 0}, Case{1, 1, 0}, Case{2, 1, 3}, Case{7, 0, 1}, Case{20, 0, 0},
                         Case{20, 1, 5}, Case{41, 0, 2}, Case{100, 1, 0}, Case{3500, 0, 10}}) {
        Floats want(x.size(), kUntouched);
        // The expected value of each window comes from the single-window deviation over its own
        // bounds; warm-up items get 0 and items before start stay kUntouched.
        for (int i = c.start; i < int(x.size()); ++i)
            want[size_t(i)] = i < c.start + c.period - 1
                                  ? 0.0f
                                  : tqStdDev(&source, int16_t(c.sample), int16_t(i - c.period + 1), int16_t(i));
        for (VectorPath build : builds) {
            // The forced build applies to every later call until restoreVectorPath.
            tq::testing::forceVectorPath(build);
            Array out(x.size(), kUntouched);
            EXPECT_EQ(tqStdDevMv(&source, &out, int16_t(c.sample), int16_t(c.period), int16_t(c.start)), TQ_OK);
            EXPECT_TRUE(sameValues(want, out.values()))
                << "period " << c.period << " sample " << c.sample << " build " << int(build);
        }
        // Restored after each case so that later tests run on the default build.
        tq::testing::restoreVectorPath();
    }
}

// Every indicator of the table, run with each build of its kernels the
// processor has (baseline, AVX2, AVX-512), on real series in both bar-set
// layouts: the same bits as the baseline.
TEST(VectorPaths, EveryBuildGivesTheSameBits) {
    using tq::VectorPath;
    // Without the wide build only the baseline exists and there is nothing to compare.
    if (!tq::testing::wideAvailable()) GTEST_SKIP() << "this processor has no AVX2";
    std::vector<VectorPath> builds = {VectorPath::Base, VectorPath::Wide};
    if (tq::testing::bestAvailable() == VectorPath::Widest) builds.push_back(VectorPath::Widest);
    onRealSeries([&](const Prices &, Bars &bars) {
        Bars other(tqtest::loadYahooCsv(kSeries[1]));
        for (const auto &row : tq::indicators::table()) {
            // Three variants per row: parameters whose lowest value is at least 1 take their usual
            // value, 9 or 41, and other parameters always keep their usual value. Rows that start
            // from a date get date 1; others start at the variant number, 0 to 2.
            for (int variant = 0; variant < 3; ++variant) {
                std::vector<std::vector<Floats>> got;
                for (VectorPath build : builds) {
                    tq::testing::forceVectorPath(build);
                    got.push_back(results(bars, row.outputs, [&](auto &o) {
                        tq::indicators::Args x;
                        // Both sources come from the same bar set; the second bar set is loaded
                        // whole from the file, even when the first is cut to 300 bars.
                        x.a = &bars.b.close;
                        x.b = &bars.b.open;
                        x.bars = &bars.b;
                        x.barsB = &other.b;
                        for (int k = 0; k < row.outputs; ++k) x.out[k] = &*o[size_t(k)];
                        for (int k = 0; k < row.paramCount(); ++k) {
                            const auto &p = row.params[k];
                            const int16_t periods[] = {p.usual, 9, 41};
                            x.param[k] = p.lowest >= 1 ? periods[variant] : p.usual;
                        }
                        x.start = row.start == tq::indicators::Start::Date ? 1 : int16_t(variant);
                        return row.call(x);
                    }));
                }
                tq::testing::restoreVectorPath();
                // Build 0 is the baseline, and each other build's outputs must equal its bits.
                for (size_t b = 1; b < builds.size(); ++b)
                    for (int k = 0; k < row.outputs; ++k)
                        EXPECT_TRUE(sameBits(got[0][size_t(k)], got[b][size_t(k)]))
                            << row.name << " variant " << variant << " build " << b;
            }
        }
    });
}

}  // namespace
