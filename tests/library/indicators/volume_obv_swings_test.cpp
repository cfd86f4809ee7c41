#include "volume_fixtures.h"

#include <gtest/gtest.h>

namespace {

using tqfix::Array;
using tqvol::BarSet;

struct Step {
    float close, volume;
    float obv, mark, trend;  // expected
};

// A hand-made swing series: higher highs and higher lows set the trend up
// (bar 11), a low below the last low resets it (13), two runs later lower
// highs and lower lows set it down (17), a high above the last high resets it
// again (19). Bar 20 is an unchanged close at the swing high.
const Step kSwings[] = {
    {10, 100, 100, 0, 0}, {11, 10, 110, 0, 0},  {12, 10, 120, 1, 0},  {11, 30, 90, 0, 0},
    {10, 30, 60, 0, 0},   {11, 10, 70, 0, 0},   {10, 20, 50, -1, 0},  {11, 40, 90, 1, 0},
    {12, 40, 130, 1, 0},  {11, 50, 80, 0, 0},   {12, 10, 90, 0, 0},   {11, 30, 60, -1, 1},
    {10, 10, 50, -1, 1},  {9, 20, 30, -1, 0},   {10, 20, 50, 0, 0},   {11, 50, 100, 1, 0},
    {10, 40, 60, 0, 0},   {9, 40, 20, -1, -1},  {10, 10, 30, 0, -1},  {11, 80, 110, 1, 0},
    {11, 99, 110, 1, 0},  {12, 10, 120, 1, 0},
};

BarSet swingBars(size_t prefix) {
    std::vector<tqvol::Bar> bars(prefix, tqvol::Bar{5, 5, 5, 5, 1, 0});
    for (const Step &s : kSwings) bars.push_back({s.close, s.close, s.close, s.close, s.volume, 0});
    return BarSet(bars);
}

TEST(OnBalanceSwings, MarksAndFieldTrendOfAHandMadeSeries) {
    BarSet bars = swingBars(0);
    const size_t n = std::size(kSwings);
    Array obv(n), marks(n), trend(n);
    ASSERT_EQ(tqOBVolExp(&bars, &obv, &marks, &trend, 0.0f, 0), TQ_OK);
    for (size_t i = 0; i < n; ++i) {
        EXPECT_EQ(obv[i], kSwings[i].obv) << "bar " << i;
        EXPECT_EQ(marks[i], kSwings[i].mark) << "bar " << i;
        EXPECT_EQ(trend[i], kSwings[i].trend) << "bar " << i;
    }
}

TEST(OnBalanceSwings, LaterStartAddsTheInitialValueAndLeavesEarlierItems) {
    BarSet bars = swingBars(3);
    const size_t n = 3 + std::size(kSwings);
    Array obv(n, tqfix::kUntouched), marks(n, tqfix::kUntouched), trend(n, tqfix::kUntouched);
    ASSERT_EQ(tqOBVolExp(&bars, &obv, &marks, &trend, 1000.0f, 3), TQ_OK);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(obv[i], tqfix::kUntouched);
        EXPECT_EQ(marks[i], tqfix::kUntouched);
        EXPECT_EQ(trend[i], tqfix::kUntouched);
    }
    // The swings are relative: shifted by the initial value, the marks and
    // the trend are those of the start at bar 0.
    for (size_t i = 0; i < std::size(kSwings); ++i) {
        EXPECT_EQ(obv[3 + i], kSwings[i].obv + 1000.0f) << "bar " << i;
        EXPECT_EQ(marks[3 + i], kSwings[i].mark) << "bar " << i;
        EXPECT_EQ(trend[3 + i], kSwings[i].trend) << "bar " << i;
    }
}

TEST(OnBalanceSwings, ShortOutputsAndBadStart) {
    BarSet bars = swingBars(0);
    Array obv(30), marks(30), trend(5, tqfix::kUntouched);
    ASSERT_EQ(tqOBVolExp(&bars, &obv, &marks, &trend, 0.0f, 0), TQ_OK);
    EXPECT_EQ(obv[4], 60.0f);
    EXPECT_EQ(obv[5], 0.0f);  // the loop stops at the shortest output
    EXPECT_EQ(tqOBVolExp(&bars, &obv, &marks, &trend, 0.0f, -1), TQ_ERR_PARM);
}

TEST(OnBalanceSwings, RealBarsGiveOnlyMarksAndTrendsOfOne) {
    TQ_REQUIRE_SHARED_DATA(tqvol::kLongSeries);
    const tqtest::Series s = tqvol::longSeries();
    BarSet bars(s, 0, s.size());
    Array obv(s.size()), marks(s.size()), trend(s.size());
    ASSERT_EQ(tqOBVolExp(&bars, &obv, &marks, &trend, 0.0f, 0), TQ_OK);
    int up = 0, down = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        ASSERT_TRUE(marks[i] == 0 || marks[i] == 1 || marks[i] == -1);
        ASSERT_TRUE(trend[i] == 0 || trend[i] == 1 || trend[i] == -1);
        up += trend[i] == 1;
        down += trend[i] == -1;
    }
    EXPECT_GT(up, 100);
    EXPECT_GT(down, 100);
}

}  // namespace
