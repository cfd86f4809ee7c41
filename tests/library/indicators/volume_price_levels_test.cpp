/*
 * Checks two price indicators on small hand-built bar sets. tqAvgPrice averages a bar's nonzero
 * prices together with its close, and gives 0 for an index outside the bars or for null bars.
 * tqCFTPP fills four level arrays from each bar's pivot and the previous bar's range, starting at
 * a given bar, and refuses a negative start.
 */
#include "volume_fixtures.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using tqfix::Array;
using tqvol::Bar;
using tqvol::BarSet;
using tqvol::expectItems;

TEST(AvgPrice, AveragesTheNonZeroPricesWithTheClose) {
    BarSet bars({{0, 0, 0, 7, 0, 0}, {1, 2, 3, 4, 0, 0}, {0, 5, 3, 4, 0, 0}, {2, 0, 0, 4, 0, 0}, {0, 0, 0, 0, 0, 0},
                 {3, 4, 5, 0, 0, 0}});
    const float want[] = {7, 2.5f, 4, 3, 0, 3};  // the close counts even when 0
    for (int16_t i = 0; i < 6; ++i) EXPECT_EQ(tqAvgPrice(&bars, i), want[i]) << i;
    EXPECT_EQ(tqAvgPrice(&bars, 6), 0.0f);
    EXPECT_EQ(tqAvgPrice(&bars, -1), 0.0f);
    EXPECT_EQ(tqAvgPrice(nullptr, 0), 0.0f);
}

TEST(CFTPP, LevelsFromThePivotAndThePreviousRange) {
    BarSet bars({{0, 10, 8, 9, 0, 0}, {0, 12, 9, 12, 0, 0}, {0, 13, 11, 12, 0, 0}});
    Array l1(3, tqfix::kUntouched), l2(3, tqfix::kUntouched), l3(3, tqfix::kUntouched), l4(3, tqfix::kUntouched);
    ASSERT_EQ(tqCFTPP(&bars, &l1, &l2, &l3, &l4, 0), TQ_OK);
    // Bar 1: pivot 11, previous high 10 and low 8. Bar 2: pivot 12, previous 12 and 9.
    expectItems(l1, {0, 14, 15});
    // For bar 1, l1 = 2·11 − 8 = 14 and l2 = 11 + (10 − 8) = 13. l3 = 2·11 − 10 = 12 and l4 = 11 −
    // 2 = 9. Bar 0 has no previous bar and gets 0.
    expectItems(l2, {0, 13, 15});
    expectItems(l3, {0, 12, 12});
    expectItems(l4, {0, 9, 9});
    Array short4(2, tqfix::kUntouched);
    ASSERT_EQ(tqCFTPP(&bars, &l1, &l2, &l3, &short4, 1), TQ_OK);
    // Starting at bar 1 leaves item 0 of short4 as it was.
    expectItems(short4, {tqfix::kUntouched, 0});
    EXPECT_EQ(l1[2], 15.0f);  // the loop stopped at the shortest level
    EXPECT_EQ(tqCFTPP(&bars, &l1, &l2, &l3, &l4, -1), TQ_ERR_PARM);
}

}  // namespace
