#include "candle_fixtures.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

using candletest::Bar;
using candletest::Bars;
using candletest::Candle;

namespace {

using PatternFn = int16_t (*)(const TqBars *, const TqCandle *, int16_t);

// One pattern: a bar set on which it completes at the last bar, and the same
// set with one condition broken (named in `broken`), on which it must not.
// `reach` is how many bars before bar i the rule reads.
struct Row {
    const char *name;
    PatternFn fn;
    int reach;
    std::vector<Bar> fires;
    std::vector<Bar> miss;
    const char *broken;
};

#define P(fn) #fn, fn

// Bars are {open, close, upper shadow, lower shadow}; shadows default to 0.5.
// Prices near 100 make a body of at most 0.5 a doji; a long body is one above
// the average body of the little bar set.
const std::vector<Row> &rows() {
    static const std::vector<Row> table = {
        {P(tqAbandonedBabyBottom), 2, {{110, 104}, {100, 100}, {102, 108}},
         {{110, 104}, {100, 100}, {101, 108}}, "bar gap up at i (low equals the doji's high)"},
        {P(tqAbandonedBabyTop), 2, {{104, 110}, {114, 114}, {112, 106}},
         {{104, 110}, {114, 114.8f}, {112, 106}}, "doji at i-1"},
        {P(tqAdvanceBlock), 2, {{100, 106}, {103, 108}, {106, 110}},
         {{100, 106}, {103, 108}, {105, 110}}, "bodies shrink strictly"},
        {P(tqAdvanceBlock), 2, {{100, 102}, {101, 104, 7, 0.5f}, {103, 107, 9, 0.5f}},
         {{100, 102, 5, 0.5f}, {101, 104, 7, 0.5f}, {103, 107, 9, 0.5f}},
         "upper shadow of i-2 not long (growing bodies, long shadows after)"},
        {P(tqBeltHoldLineBear), 0, {{100, 100}, {110, 104, 0, 0.5f}}, {{100, 100}, {110, 104, 0.25f, 0.5f}},
         "open equals high"},
        {P(tqBeltHoldLineBull), 0, {{100, 100}, {104, 110, 0.5f, 0}}, {{100, 100}, {104, 110, 0.5f, 0.01f}},
         "open equals low (one tick above it)"},
        {P(tqCounterAttackBear), 1, {{100, 105}, {110, 105.3f}}, {{100, 105}, {110, 105.6f}},
         "closes approximately equal"},
        {P(tqCounterAttackBull), 1, {{105, 100.4f}, {95, 100}}, {{105, 100.5f}, {95, 100}},
         "closes approximately equal (0.5 is not below 100 * 0.005)"},
        {P(tqDarkCloudCover), 1, {{100, 106}, {107, 102}}, {{100, 106}, {106.5f, 102}},
         "open above the previous high"},
        {P(tqEngulfingLineBear), 1, {{102, 104}, {105, 101}}, {{102, 104}, {105, 102}},
         "close below the previous open (strict)"},
        {P(tqEngulfingLineBull), 1, {{104, 102}, {101, 105}}, {{104, 102}, {102, 105}},
         "open below the previous close (strict)"},
        {P(tqEveningDojiStar), 2, {{100, 106}, {107, 107}, {105, 102}}, {{100, 106}, {106, 106}, {105, 102}},
         "body gap up at i-1 (touching bodies)"},
        // Bar i is a doji here: the evening stars do not test its body.
        {P(tqEveningStar), 2, {{100, 106}, {107, 108}, {102.3f, 102}},
         {{100, 106}, {107, 108}, {103.3f, 103}}, "close below the midpoint of i-2"},
        {P(tqFalling3Method), 4, {{110, 100}, {101, 102}, {101.5f, 103}, {102, 104}, {105, 98}},
         {{110, 100}, {101, 102}, {101.5f, 103}, {102, 104}, {105, 100}}, "close below the close of i-4"},
        {P(tqGravestoneDoji), 0, {{100, 100, 2, 0}}, {{100, 100, 2, 0.25f}}, "low equals the body bottom"},
        // The upper shadow is not tested at all.
        {P(tqGravestoneDoji), 0, {{100, 100, 0, 0}}, {{100, 100.6f, 0, 0}}, "doji body"},
        {P(tqHammer), 0, {{101, 100, 0.25f, 3}}, {{100, 101, 0.25f, 3}}, "black candle"},
        {P(tqHangingman), 0, {{100, 101, 0.25f, 3}}, {{101, 100, 0.25f, 3}}, "white candle"},
        {P(tqHaramiBlack), 1, {{110, 100}, {103, 105}}, {{110, 100}, {103, 110}},
         "close below the previous open"},
        {P(tqHaramiCrossBlack), 1, {{110, 100}, {105, 105}}, {{110, 100}, {105, 106}}, "doji at i"},
        {P(tqHaramiCrossWhite), 1, {{100, 110}, {105, 105}}, {{100, 110}, {110, 110}},
         "open below the previous close"},
        {P(tqHaramiWhite), 1, {{100, 110}, {104, 106}}, {{100, 110}, {99, 101}},
         "open above the previous open"},
        {P(tqHighWave), 0, {{100, 101, 3, 0.25f}}, {{100, 101, 1, 0.25f}}, "a long shadow (upper one)"},
        {P(tqHighWave), 0, {{101, 100, 0.25f, 3}}, {{101, 100, 0.25f, 1.5f}}, "a long shadow (lower one)"},
        {P(tqInNeckLine), 1, {{110, 104, 0.5f, 2}, {100, 102.3f}}, {{110, 104, 0.5f, 2}, {100, 101.9f}},
         "close above the previous low"},
        {P(tqInvertedHammer), 0, {{100, 101, 3, 0.25f}}, {{100, 101, 3, 1}}, "short lower shadow"},
        {P(tqLongLeggedDoji), 0, {{100, 100, 2, 2}}, {{100, 100, 2, 0.75f}}, "long lower shadow"},
        {P(tqMatHoldPattern), 4, {{100, 110}, {113, 112}, {112.5f, 111}, {112, 110.5f}, {113, 118}},
         {{100, 110}, {113, 112}, {112.5f, 111}, {112, 110.5f}, {112, 118}}, "body gap up at i"},
        {P(tqMorningDojiStar), 2, {{110, 104}, {102, 102}, {103, 108}}, {{110, 104}, {102, 102}, {102, 108}},
         "open above the open of i-1"},
        {P(tqMorningStar), 2, {{110, 104}, {101, 102}, {103, 108}}, {{110, 104}, {101, 102}, {107, 107.3f}},
         "bar i not a doji"},
        {P(tqPiercingLine), 1, {{110, 104}, {103, 108}}, {{110, 104}, {103, 107}},
         "close above the previous midpoint"},
        {P(tqRising3Method), 4, {{100, 110}, {109, 108}, {108.5f, 107}, {108, 106}, {105, 112}},
         {{100, 110}, {109, 108}, {108.5f, 107}, {108, 107}, {105, 112}}, "closes of i-3 to i-1 falling"},
        {P(tqSeperatingLineBear), 1, {{100, 104}, {100, 96}}, {{100, 104}, {100.25f, 96}}, "equal opens"},
        {P(tqSeperatingLineBull), 1, {{100, 96}, {100, 104}}, {{100, 96}, {99.75f, 104}}, "equal opens"},
        {P(tqShootingStar), 0, {{100, 101, 3, 0.25f}}, {{101, 100, 3, 0.25f}}, "white candle"},
        {P(tqSideBySideWhiteGapDn), 2, {{114, 108}, {104, 106}, {104.5f, 106.2f}},
         {{114, 108}, {104, 106}, {104.5f, 106.6f}}, "closes approximately equal"},
        // The gap-down lines compare closes: distant opens do not matter,
        // equal opens do not help.
        {P(tqSideBySideWhiteGapDn), 2, {{114, 108}, {104, 106}, {105.5f, 106.2f}},
         {{114, 108}, {104, 106}, {104, 107.5f}}, "closes approximately equal (opens equal)"},
        {P(tqSideBySideWhiteGapUp), 2, {{96, 102}, {104, 106}, {104.2f, 106.5f}},
         {{96, 102}, {104, 106}, {104.6f, 106.5f}}, "opens approximately equal"},
        // ... and the gap-up lines compare opens.
        {P(tqSideBySideWhiteGapUp), 2, {{96, 102}, {104, 106}, {104.2f, 107.5f}},
         {{96, 102}, {104, 106}, {105.5f, 106.2f}}, "opens approximately equal (closes near)"},
        {P(tqStalledPattern), 1, {{100, 106}, {106.2f, 107.2f}}, {{100, 106}, {106.6f, 107.6f}},
         "open approximately the previous close"},
        {P(tqTasukiDownsideGap), 2, {{110, 106}, {104, 100}, {101, 105}}, {{110, 106}, {104, 100}, {100.5f, 105}},
         "equal body classes of i and i-1"},
        {P(tqTasukiUpsideGap), 2, {{92, 104}, {106, 110}, {109, 105}}, {{92, 104}, {106, 110}, {109, 104}},
         "close above the close of i-2"},
        {P(tqThreeGapsUp), 3, {{100, 101}, {102, 103}, {104, 105}, {106, 107}},
         {{100, 101}, {101, 103}, {104, 105}, {106, 107}}, "body gap up at i-2"},
        {P(tqThreeGapsDown), 3, {{107, 106}, {105, 104}, {103, 102}, {101, 100}},
         {{107, 106}, {105, 104}, {103, 102}, {102, 100}}, "body gap down at i"},
        {P(tqThreeWhiteSoldiers), 2, {{100, 102, 0.25f, 0.5f}, {101, 103.5f, 0.25f, 0.5f}, {102, 105, 0.25f, 0.5f}},
         {{100, 102, 0.25f, 0.5f}, {101, 103.5f, 0.25f, 0.5f}, {102, 105, 1, 0.5f}},
         "high approximately the close at i"},
        {P(tqThrustingLine), 1, {{110, 104}, {100, 106}}, {{110, 104}, {100, 107}},
         "close below the previous midpoint"},
        {P(tqUpsideGap2Crows), 2, {{100, 106}, {110, 108}, {111, 107}}, {{100, 106}, {110, 108}, {110, 107}},
         "open above the previous open"},
    };
    return table;
}

#undef P

int16_t lastBar(const std::vector<Bar> &bars) { return int16_t(bars.size() - 1); }

// The fill's verdict at bar i, through the pattern's name.
float fillAt(const Bars &bars, const Candle &k, const char *name, int16_t i) {
    TqArray out{};
    tqAllocArray(&out, uint16_t(bars.b.barsize));
    tqCandleFill(&bars.b, &k.k, &out, name, 0, int16_t(bars.b.barsize - 1));
    const float value = tqGetArrayItem(&out, uint16_t(i));
    tqFreeArray(&out);
    return value;
}

// A view of the bar set and its codes that starts `skip` bars later, so that
// the bars before its bar 0 are real bars in memory.
struct LaterView {
    TqBars bars;
    TqCandle candle;
    LaterView(const TqBars &b, const TqCandle &k, int skip) : bars(b), candle(k) {
        for (TqArray *a : {&bars.open, &bars.high, &bars.low, &bars.close}) {
            a->base = static_cast<float *>(a->base) + skip * a->stride;
            a->length = uint16_t(a->length - skip);
        }
        bars.barsize = int16_t(bars.barsize - skip);
        candle.codes += skip;
    }
};

}  // namespace

TEST(CandlePatterns, TableCoversEveryPatternOnce) {
    std::set<std::string> names;
    for (const Row &r : rows()) names.insert(r.name);
    EXPECT_EQ(names.size(), 42u);
}

TEST(CandlePatterns, FireOnTheirBarsAndNotOnTheNearMiss) {
    for (const Row &r : rows()) {
        SCOPED_TRACE(std::string(r.name) + ", near miss: " + r.broken);
        Bars fires(r.fires);
        Candle k(&fires.b);
        const int16_t i = lastBar(r.fires);
        EXPECT_EQ(r.fn(&fires.b, &k.k, i), 1);
        EXPECT_EQ(fillAt(fires, k, r.name, i), 1.0f);

        Bars miss(r.miss);
        Candle km(&miss.b);
        EXPECT_EQ(r.fn(&miss.b, &km.k, lastBar(r.miss)), 0);
        EXPECT_EQ(fillAt(miss, km, r.name, lastBar(r.miss)), 0.0f);
    }
}

// With the earlier bars of a firing set placed before bar 0, every pattern
// still answers 0 at the bars where its rule would need them.
TEST(CandlePatterns, ReadNoBarBeforeBarZero) {
    for (const Row &r : rows()) {
        SCOPED_TRACE(r.name);
        Bars fires(r.fires);
        Candle k(&fires.b);
        const int i = lastBar(r.fires);
        const LaterView control(fires.b, k.k, i - r.reach);
        EXPECT_EQ(r.fn(&control.bars, &control.candle, int16_t(r.reach)), 1);
        for (int j = 0; j < r.reach; ++j) {
            const LaterView view(fires.b, k.k, i - j);
            EXPECT_EQ(r.fn(&view.bars, &view.candle, int16_t(j)), 0) << "at bar " << j;
        }
    }
}

// The bars beyond barsize still hold a firing set in memory (and the record
// still has codes for them): no pattern may report them.
TEST(CandlePatterns, StayInsideTheBarSet) {
    for (const Row &r : rows()) {
        SCOPED_TRACE(r.name);
        Bars fires(r.fires);
        Candle k(&fires.b);
        const int16_t i = lastBar(r.fires);
        ASSERT_EQ(tqReSizeBars(&fires.b, uint16_t(i)), TQ_OK);
        for (int16_t at : {i, int16_t(i + 1), int16_t(32767), int16_t(-1), int16_t(-32768)})
            EXPECT_EQ(r.fn(&fires.b, &k.k, at), 0) << "at bar " << at;
        EXPECT_EQ(r.fn(nullptr, &k.k, 0), 0);
        EXPECT_EQ(r.fn(&fires.b, nullptr, 0), 0);
    }
}

// Flat bars are dojis without a lower shadow: the gravestone doji is the only
// pattern they make, at zero prices as at any other.
TEST(CandlePatterns, FlatAndZeroPricesMakeOnlyGravestones) {
    for (float price : {100.0f, 0.0f}) {
        Bars bars(std::vector<Bar>(6, Bar{price, price, 0, 0}));
        Candle k(&bars.b);
        for (const Row &r : rows())
            for (int16_t i = 0; i < 6; ++i)
                EXPECT_EQ(r.fn(&bars.b, &k.k, i), std::strcmp(r.name, "tqGravestoneDoji") == 0)
                    << r.name << " at " << i << " price " << price;
    }
}

TEST(CandleFill, FindsNamesInAnyCaseAndRejectsUnknownOnes) {
    // Bars 1 and 3 are hammers (black), bar 2 a hanging man (white).
    Bars bars({{100, 106}, {101, 100, 0.25f, 3}, {100, 101, 0.25f, 3}, {101, 100, 0.25f, 3}});
    Candle k(&bars.b);
    TqArray out{};
    ASSERT_EQ(tqAllocArray(&out, 4), TQ_OK);
    for (const char *name : {"tqHammer", "TQHAMMER", "tqhammer"}) {
        tqSetArrayItem(&out, 2, 7.0f);
        EXPECT_EQ(tqCandleFill(&bars.b, &k.k, &out, name, 0, 3), 2) << name;
        for (uint16_t i = 0; i < 4; ++i) EXPECT_EQ(tqGetArrayItem(&out, i), i % 2 == 1 ? 1.0f : 0.0f) << name;
    }
    for (const char *name : {"tqHammerX", "tqHamme", "Hammer", "", static_cast<const char *>(nullptr)}) {
        tqSetArrayItem(&out, 1, 7.0f);
        EXPECT_EQ(tqCandleFill(&bars.b, &k.k, &out, name, 0, 3), -1);
        EXPECT_EQ(tqGetArrayItem(&out, 1), 7.0f);  // nothing written
    }
    tqFreeArray(&out);
}

TEST(CandleFill, StaysInsideTheBarsAndTheResult) {
    Bars bars({{101, 100, 0.25f, 3}, {101, 100, 0.25f, 3}, {101, 100, 0.25f, 3}, {101, 100, 0.25f, 3}});
    Candle k(&bars.b);
    struct {
        uint16_t resultLength;
        int16_t first, last;
        int16_t count;
        std::vector<float> after;  // the result array, which starts as all 9
    } cases[] = {
        {6, 0, 3, 4, {1, 1, 1, 1, 9, 9}},
        {6, 1, 30000, 3, {9, 1, 1, 1, 9, 9}},  // last beyond the bars: stops at bar 3
        {3, 0, 3, 3, {1, 1, 1}},                // last beyond the result
        {6, -5, 1, 2, {1, 1, 9, 9, 9, 9}},      // bars before 0 match nothing
        {6, 3, 2, 0, {9, 9, 9, 9, 9, 9}},
        {0, 0, 3, 0, {}},
    };
    for (const auto &c : cases) {
        TqArray out{};
        ASSERT_EQ(tqAllocArray(&out, c.resultLength), TQ_OK);
        for (uint16_t i = 0; i < c.resultLength; ++i) tqSetArrayItem(&out, i, 9.0f);
        EXPECT_EQ(tqCandleFill(&bars.b, &k.k, &out, "tqHammer", c.first, c.last), c.count) << c.first << ".." << c.last;
        for (uint16_t i = 0; i < c.resultLength; ++i)
            EXPECT_EQ(tqGetArrayItem(&out, i), c.after[i]) << c.first << ".." << c.last << " item " << i;
        tqFreeArray(&out);
    }
    // A record without codes (construction failed, or freed) matches nothing.
    TqCandle none = candletest::programCandle();
    TqArray out{};
    ASSERT_EQ(tqAllocArray(&out, 4), TQ_OK);
    tqSetArrayItem(&out, 0, 9.0f);
    EXPECT_EQ(tqCandleFill(&bars.b, &none, &out, "tqHammer", 0, 3), 0);
    EXPECT_EQ(tqGetArrayItem(&out, 0), 0.0f);
    tqFreeArray(&out);
}

// On long real series the fill and the pattern functions agree at every bar,
// and every bar can be evaluated (also under the sanitizers).
TEST(CandleFill, AgreesWithThePatternFunctionsOnRealSeries) {
    const char *files[] = {
        "C3_yahoo_ichart_iso_long_ascending/orcl-1995-2014.csv",
        "C3_yahoo_ichart_iso_long_ascending/nvda-1999-2014.csv",
        "C3_yahoo_ichart_iso_long_ascending/yhoo-1996-2014.csv",
    };
    for (const char *file : files) {
        TQ_REQUIRE_SHARED_DATA(file);
        const tqtest::Series s = tqtest::loadYahooCsv(file);
        const uint16_t n = uint16_t(s.size());
        Bars bars;
        ASSERT_EQ(tqAllocBars(&bars.b, n), TQ_OK);
        for (uint16_t i = 0; i < n; ++i) bars.set(i, s.open[i], s.high[i], s.low[i], s.close[i]);
        Candle k(&bars.b);
        ASSERT_EQ(k.status, TQ_OK);
        TqArray out{};
        ASSERT_EQ(tqAllocArray(&out, n), TQ_OK);
        std::set<std::string> seen;
        int patternsFound = 0;
        for (const Row &r : rows()) {
            if (!seen.insert(r.name).second) continue;
            const int16_t count = tqCandleFill(&bars.b, &k.k, &out, r.name, 0, int16_t(n - 1));
            int direct = 0;
            for (uint16_t i = 0; i < n; ++i) {
                const int16_t hit = r.fn(&bars.b, &k.k, int16_t(i));
                ASSERT_EQ(tqGetArrayItem(&out, i), float(hit)) << file << " " << r.name << " bar " << i;
                direct += hit;
            }
            EXPECT_EQ(count, direct) << file << " " << r.name;
            patternsFound += count > 0;
        }
        // Real markets show most of the catalogue over twenty years.
        EXPECT_GT(patternsFound, 21) << file;
        tqFreeArray(&out);
    }
}
