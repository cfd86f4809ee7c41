/*
 * Tests the two-bar formation rules, the crossover and turn detectors, and the fill functions that
 * write one of them over a range of bars. Bars is built from highs, lows and closes, and Array is
 * prefilled with kUntouched so a test can tell skipped items from items written as 0. The fill
 * tests check the returned count and check that bad parameters leave the output as it was. Tests
 * on real prices run only when the shared CSV data is present, and there they compare each fill
 * with per-bar calls or with a scan written here.
 */
#include "../indicators/indicator_fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using tqfix::Array;
using tqfix::Bars;
using tqfix::kUntouched;

namespace {

// Two bars: (high, low, close) of the previous bar, then of bar 1.
struct Pair {
    float ph, pl, pc, h, l, c;
};

TEST(Formations, RulesOnTwoBars) {
    using Rule = int16_t (*)(const TqBars *, int16_t);
    // Each case is judged at bar 1. For example, tqCPR with {10, 8, 9, 11, 7, 10.5} has a high of
    // 11 above 10 and a low of 7 below 8, and its close of 10.5 is above the previous high of 10,
    // so 1. The island cases have range 10 to 12 and a 30 % threshold at 11.4, so 11.5 gives 1 and
    // 11.3 gives 0.
    struct { Rule rule; Pair bars; int16_t expected; const char *what; } cases[] = {
        {tqCPR, {10, 8, 9, 11, 7, 10.5f}, 1, "outside bar closing above the previous high"},
        {tqCPR, {10, 8, 9, 11, 7, 9.5f}, 0, "outside bar closing inside the previous range"},
        {tqCPR, {10, 8, 9, 11, 7, 7.5f}, -1, "outside bar closing below the previous low"},
        {tqOutsideBar, {10, 8, 9, 11, 7, 10.5f}, 1, "outside bar"},
        {tqOutsideBar, {10, 8, 9, 10, 7, 9}, 0, "equal high is not outside"},
        {tqInsideBar, {10, 8, 9, 9.5f, 8.5f, 9}, 1, "inside bar"},
        {tqInsideBar, {10, 8, 9, 10, 8.5f, 9}, 0, "equal high is not inside"},
        {tqGap, {10, 8, 9, 12, 10, 11}, 0, "low equal to the previous high"},
        {tqGap, {10, 8, 9, 12, 10.5f, 11}, 1, "gap up"},
        {tqGap, {10, 8, 9, 7.5f, 6, 7}, -1, "gap down"},
        {tqIslandReversal, {14, 13, 13.5f, 12, 10, 11.5f}, 1, "below, closing in the top 30 %"},
        {tqIslandReversal, {14, 13, 13.5f, 12, 10, 11.3f}, 0, "below, closing lower"},
        {tqIslandReversal, {10, 8, 9, 14, 12, 12.5f}, -1, "above, closing in the bottom 30 %"},
        {tqKeyReversal, {10, 8, 9, 11, 7, 9.5f}, 1, "lower low, higher close, also a higher high"},
        {tqKeyReversal, {10, 8, 9, 11, 8.5f, 8.8f}, -1, "higher high, lower close"},
        {tqKeyReversal, {10, 8, 9, 11, 8.5f, 9}, 0, "unchanged close"},
    };
    // Every rule must give 0 at index 0, past the end and at a negative index, whatever the case.
    for (auto c : cases) {
        const Pair &p = c.bars;
        Bars bars({p.ph, p.h}, {p.pl, p.l}, {p.pc, p.c});
        EXPECT_EQ(c.rule(&bars, 1), c.expected) << c.what;
        EXPECT_EQ(c.rule(&bars, 0), 0) << c.what;   // no previous bar
        EXPECT_EQ(c.rule(&bars, 2), 0) << c.what;   // beyond the bars
        EXPECT_EQ(c.rule(&bars, -1), 0) << c.what;
    }
}

TEST(Formations, FillFindsTheNameInAnyCaseAndCounts) {
    Bars bars({10, 11, 12, 11.5f, 13}, {8, 9, 10, 10.5f, 9}, {9, 10, 11, 11, 12.8f});
    Array out(5, kUntouched);
    // Bar 3 (11.5, 10.5) lies inside bar 2 (12, 10), so the count is 1, and index 0 stays
    // untouched because the range starts at 1.
    EXPECT_EQ(tqFormationFill(&bars, &out, "TQINSIDEBAR", 1, 4), 1);
    EXPECT_EQ(out.values(), (std::vector<float>{kUntouched, 0, 0, 1, 0}));
    // Last is clamped to 4. Bar 4 (13, 9) engulfs bar 3 and closes at 12.8 above its high of 11.5,
    // so it gives 1, while index 0 is written as 0.
    EXPECT_EQ(tqFormationFill(&bars, &out, "tqcpr", 0, 100), 1);  // last limited to the bars
    EXPECT_EQ(out.values(), (std::vector<float>{0, 0, 0, 0, 1}));
    Array before(5, kUntouched);
    // An unknown name, a null name and a negative first index all fail before any item is written.
    EXPECT_EQ(tqFormationFill(&bars, &before, "tqDoji", 0, 4), TQ_ERR_PARM);
    EXPECT_EQ(tqFormationFill(&bars, &before, nullptr, 0, 4), TQ_ERR_PARM);
    EXPECT_EQ(tqFormationFill(&bars, &before, "tqGap", -1, 4), TQ_ERR_PARM);
    EXPECT_EQ(before.values(), std::vector<float>(5, kUntouched));

    // A hundred bars that each rise by the same small step form nothing.
    std::vector<float> h, l, c;
    // Each bar steps 0.25 above the last against a range of 1, so the bars overlap, with no gap,
    // and both high and low rise.
    for (int i = 0; i < 100; ++i) {
        h.push_back(10.0f + i * 0.25f);
        l.push_back(9.0f + i * 0.25f);
        c.push_back(9.5f + i * 0.25f);
    }
    Bars drift(h, l, c);
    Array all(100, kUntouched);
    for (const char *name : {"tqCPR", "tqGap", "tqIslandReversal", "tqInsideBar", "tqKeyReversal",
                             "tqOutsideBar"}) {
        // The same output array is reused, so each fill must overwrite all 100 items with 0.
        EXPECT_EQ(tqFormationFill(&drift, &all, name, 0, 99), 0) << name;
        EXPECT_EQ(all.values(), std::vector<float>(100, 0.0f)) << name;
    }
}

TEST(Formations, FillAgreesWithTheSingleBarFunctionsOnRealBars) {
    TQ_REQUIRE_SHARED_DATA("C3_yahoo_ichart_iso_long_ascending/orcl-1995-2014.csv");
    Bars bars(tqtest::loadYahooCsv("C3_yahoo_ichart_iso_long_ascending/orcl-1995-2014.csv"));
    const auto n = static_cast<int16_t>(bars.size());
    Array out(bars.size());
    const std::pair<const char *, int16_t (*)(const TqBars *, int16_t)> all[] = {
        {"tqCPR", tqCPR}, {"tqGap", tqGap}, {"tqIslandReversal", tqIslandReversal},
        {"tqInsideBar", tqInsideBar}, {"tqKeyReversal", tqKeyReversal}, {"tqOutsideBar", tqOutsideBar}};
    for (auto [name, rule] : all) {
        const int16_t count = tqFormationFill(&bars, &out, name, 0, n - 1);
        int16_t seen = 0;
        for (int16_t i = 0; i < n; ++i) {
            // ASSERT stops at the first mismatch so that a broken rule does not flood the log.
            ASSERT_EQ(out[i], rule(&bars, i)) << name << " " << i;
            if (out[i] != 0) ++seen;
        }
        EXPECT_EQ(count, seen) << name;
        EXPECT_GT(count, 0) << name;  // twenty years of a real share show every formation
    }
}

// A cross needs a strictly on one side of b before and strictly on the other side after, so merely
// reaching b gives 0.
TEST(CrossOver, TouchingIsNoCross) {
    struct { std::vector<float> a, b; int16_t i, expected; } cases[] = {
        {{1, 2}, {2, 2}, 1, 0},     // a only reaches b
        {{1, 3}, {2, 2}, 1, 1},
        {{3, 1}, {2, 2}, 1, -1},
        {{2, 3}, {2, 2}, 1, 0},     // started on b
        {{1, 3}, {2, 2}, 0, 0},     // no previous item
        {{1, 3}, {2, 2}, 2, 0},     // beyond the series
    };
    for (auto &c : cases) {
        Array a(c.a), b(c.b);
        EXPECT_EQ(tqCrossOver(&a, &b, c.i), c.expected);
    }
}

// tqTurn looks at items i-2, i-1 and i, so index 1 has too little history and gives 0.
TEST(Turn, ValleysAndPeaks) {
    struct { std::vector<float> s; int16_t expected; } cases[] = {
        {{3, 1, 2}, 1}, {{1, 3, 2}, -1}, {{1, 1, 2}, 0}, {{1, 2, 3}, 0}, {{2, 2, 2}, 0},
    };
    for (auto &c : cases) {
        Array s(c.s);
        EXPECT_EQ(tqTurn(&s, 2), c.expected);
        EXPECT_EQ(tqTurn(&s, 1), 0);
    }
    // Over 1..7, index 3 (4, 3, 4) is a valley and gives 1, and index 5 (4, 5, 4) is a peak and
    // gives -1. Flat or monotone triples give 0, and index 0 stays untouched.
    Array s({5, 4, 3, 4, 5, 4, 4, 3}), out(8, kUntouched);
    ASSERT_EQ(tqTurnFill(&s, &out, 1, 7), TQ_OK);
    EXPECT_EQ(out.values(), (std::vector<float>{kUntouched, 0, 0, 1, 0, -1, 0, 0}));
    EXPECT_EQ(tqTurnFill(&s, &out, -1, 7), TQ_ERR_PARM);
}

// The crossover flags of two real averages, checked against a scan of the
// two series written here from the definition.
TEST(CrossOver, FillMatchesAnIndependentScanOfRealAverages) {
    TQ_REQUIRE_SHARED_DATA("C3_yahoo_ichart_iso_long_ascending/nvda-1999-2014.csv");
    const tqtest::Series s = tqtest::loadYahooCsv("C3_yahoo_ichart_iso_long_ascending/nvda-1999-2014.csv");
    const size_t n = s.size();
    Array close(s.close), fast(n), slow(n), flags(n, kUntouched);
    tqSimpleMA(&close, &fast, 10, 0);
    tqSimpleMA(&close, &slow, 30, 0);
    const auto last = static_cast<int16_t>(n - 1);
    // Items before first stay untouched, and the first written item is 0.
    ASSERT_EQ(tqCrossOverFill(&fast, &slow, &flags, 5, last), TQ_OK);
    EXPECT_EQ(flags[4], kUntouched);
    EXPECT_EQ(flags[5], 0.0f);
    int crossings = 0;
    for (size_t i = 6; i < n; ++i) {
        const float a0 = fast[i - 1], b0 = slow[i - 1], a1 = fast[i], b1 = slow[i];
        const float expected = (a0 < b0 && a1 > b1) ? 1.0f : (a0 > b0 && a1 < b1) ? -1.0f : 0.0f;
        ASSERT_EQ(flags[i], expected) << i;
        if (expected != 0) ++crossings;
    }
    // Requiring many crossings keeps the comparison from passing on all-zero flags.
    EXPECT_GT(crossings, 50);
    // The last item is computed too when last names it.
    Array shortFlags(n, kUntouched);
    // With last at n-2, the final item must stay untouched.
    tqCrossOverFill(&fast, &slow, &shortFlags, 0, static_cast<int16_t>(n - 2));
    EXPECT_EQ(shortFlags[n - 1], kUntouched);
    EXPECT_EQ(tqCrossOverFill(&fast, &slow, &flags, -1, last), TQ_ERR_PARM);
}

}  // namespace
