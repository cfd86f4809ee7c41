#include "volume_fixtures.h"

#include <gtest/gtest.h>

namespace {

using tqfix::Array;
using tqvol::BarSet;
using tqvol::expectItems;

// Bar 1 moves the mid price by 2 on a box of (1600 / 100) / (2 x 8) = 1.
BarSet easeBars() {
    return BarSet({{0, 10, 8, 9, 100, 0},
                   {0, 12, 10, 11, 1600, 0},
                   {0, 12, 12, 12, 1600, 0},  // no range
                   {0, 13, 11, 12, 0, 0},     // no volume
                   {0, 14, 12, 13, -5, 0},    // negative volume
                   {0, 13, 11, 12, 400, 0}}); // mid 12 from 13 on a box of 4 / 16
}

TEST(ArmsEMV, MovePerBoxAndItsZeros) {
    BarSet bars = easeBars();
    struct Case {
        int16_t divisor;
        std::vector<float> want;
    } cases[] = {
        {100, {0, 2, 0, 0, 0, -4}},
        {-100, {0, -2, 0, 0, 0, 4}},  // the sign of the divisor carries through
        {0, {0, 0, 0, 0, 0, 0}},      // an unbounded box moves nothing
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.divisor);
        Array result(6, tqfix::kUntouched);
        ASSERT_EQ(tqArmsEMV(&bars, &result, c.divisor, 0), TQ_OK);
        expectItems(result, c.want);
    }
    Array result(6, tqfix::kUntouched);
    EXPECT_EQ(tqArmsEMV(&bars, &result, 100, -1), TQ_ERR_PARM);
    ASSERT_EQ(tqArmsEMV(&bars, &result, 100, 4), TQ_OK);
    expectItems(result, {tqfix::kUntouched, tqfix::kUntouched, tqfix::kUntouched, tqfix::kUntouched, 0, -4});
}

TEST(ArmsEMV, BoxThatRoundsToZeroGivesZero) {
    // A tiny volume over a wide range: the box ratio underflows to 0.
    BarSet bars({{0, 10, 8, 9, 1, 0}, {0, 2e8f, 1, 1e8f, 1e-38f, 0}});
    Array result(2, tqfix::kUntouched);
    ASSERT_EQ(tqArmsEMV(&bars, &result, 30000, 0), TQ_OK);
    expectItems(result, {0, 0});
}

TEST(ArmsIdx, RatiosWithZerosCountAsOne) {
    Array ai({10, 10, 10, 0, 6, 7}), di({5, 0, 5, 0, 3}), av({100, 100, 0, 0, 1e-30f}),
        dv({50, 50, 50, 0, 1e30f});
    Array result(6, tqfix::kUntouched);
    ASSERT_EQ(tqArmsIdx(&ai, &di, &av, &dv, &result, 0, 60000), TQ_OK);
    // 2 / 2; 1 / 2 (no declining issues); 2 / 1 (no advancing volume);
    // 1 / 1; a volume ratio that rounds to 0 counts as 1; item 5 lies beyond
    // the shorter arrays, which read 0 there.
    expectItems(result, {1, 0.5f, 2, 1, 2, 1});

    Array part(6, tqfix::kUntouched);
    ASSERT_EQ(tqArmsIdx(&ai, &di, &av, &dv, &part, 1, 2), TQ_OK);
    expectItems(part, {tqfix::kUntouched, 0.5f, 2, tqfix::kUntouched, tqfix::kUntouched, tqfix::kUntouched});
    ASSERT_EQ(tqArmsIdx(&ai, &di, &av, &dv, &part, 3, 2), TQ_OK);  // an empty range
    EXPECT_EQ(part[3], tqfix::kUntouched);
}

}  // namespace
