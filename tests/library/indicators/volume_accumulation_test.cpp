#include "volume_fixtures.h"

#include <gtest/gtest.h>

namespace {

using tqfix::Array;
using tqvol::BarSet;
using tqvol::expectItems;

TEST(WilliamsAD, ClosesMeasuredFromTheTrueLowOrTrueHigh) {
    BarSet bars({{0, 10, 8, 9, 0, 0},
                 {0, 11, 9.5f, 10.5f, 0, 0},     // rise from the previous close 9: +1.5
                 {0, 10.75f, 9.5f, 10, 0, 0},    // fall from the high 10.75: -0.75
                 {0, 12, 10.25f, 10, 0, 0},      // unchanged
                 {0, 10, 9, 9.5f, 0, 0},         // fall from the previous close 10: -0.5
                 {0, 11, 10, 10.5f, 0, 0}});     // gap up, rise from the previous close 9.5: +1
    Array result(6, tqfix::kUntouched);
    ASSERT_EQ(tqWilliamsAD(&bars, &result, 0), TQ_OK);
    expectItems(result, {0, 1.5f, 0.75f, 0.75f, 0.25f, 1.25f});
    Array later(6, tqfix::kUntouched);
    ASSERT_EQ(tqWilliamsAD(&bars, &later, 3), TQ_OK);
    expectItems(later, {tqfix::kUntouched, tqfix::kUntouched, tqfix::kUntouched, 0, -0.5f, 0.5f});
    EXPECT_EQ(tqWilliamsAD(&bars, &later, -1), TQ_ERR_PARM);
}

// Mid prices 9, 11, 10, 10, 10, 11; open interest moving by half of the
// smaller value (factor 2d/g + 1 = 2) and then vanishing.
BarSet herrickBars() {
    return BarSet({{0, 10, 8, 9, 100, 1000},
                   {0, 12, 10, 11, 200, 1500},
                   {0, 11, 9, 10, 100, 1000},
                   {0, 11, 9, 10, 100, 0},
                   {0, 11, 9, 10, 100, 500},
                   {0, 12, 10, 11, 100, 500}});
}

TEST(HerrickPayoffIndex, SmoothedPayoffAndZeroOpenInterest) {
    BarSet bars = herrickBars();
    Array result(6, tqfix::kUntouched);
    ASSERT_EQ(tqHerrickPayoffIndex(&bars, &result, 0.5f, 0.25f, 0), TQ_OK);
    // Bar 1: 2 x 0.5 x 200 x 2 = 400, unsmoothed. Bar 2: k = -1 x 0.5 x 100 x 2
    // = -100, 400 + (-100 - 400) x 0.25 = 275. Bars 3 and 4 have no open
    // interest on one side: k is the previous value. Bar 5: k = 1 x 0.5 x 100
    // x 1 = 50, 275 + (50 - 275) x 0.25 = 218.75.
    expectItems(result, {0, 400, 275, 275, 275, 218.75f});
}

TEST(HerrickPayoffIndex, NoOpenInterestAtAllStaysAtZero) {
    BarSet bars({{0, 10, 8, 9, 100, 0}, {0, 12, 10, 11, 200, 0}, {0, 14, 12, 13, 200, 0}});
    Array result(3, tqfix::kUntouched);
    ASSERT_EQ(tqHerrickPayoffIndex(&bars, &result, 1.0f, 0.1f, 0), TQ_OK);
    expectItems(result, {0, 0, 0});
    EXPECT_EQ(tqHerrickPayoffIndex(&bars, &result, 1.0f, 0.1f, -2), TQ_ERR_PARM);
}

}  // namespace
