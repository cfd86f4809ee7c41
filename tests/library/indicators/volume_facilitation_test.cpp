/*
 * Checks the market facilitation index: each bar's high-low range over its volume, scaled by the
 * average volume of the bars from the start on that have any volume.
 */
#include "volume_fixtures.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using tqfix::Array;
using tqvol::Bar;
using tqvol::BarSet;
using tqvol::expectItems;

TEST(MFI, RangePerVolumeScaledByTheAverageNonZeroVolume) {
    BarSet bars({{0, 10, 8, 9, 100, 0}, {0, 12, 9, 10, 0, 0}, {0, 11, 10, 10, 300, 0}, {0, 13, 9, 12, 200, 0}});
    Array result(4, tqfix::kUntouched);
    // Average of 100, 300, 200 = 200; the bar without volume gives 0.
    ASSERT_EQ(tqMFI(&bars, &result, 0), TQ_OK);
    // Bar 0: 2 / 100 x 200 = 4; bar 3: 4 / 200 x 200 = 4.
    expectItems(result, {4, 0, 200.0f / 300, 4});
    // From bar 1 the average is (300 + 200) / 2 = 250.
    Array later(4, tqfix::kUntouched);
    ASSERT_EQ(tqMFI(&bars, &later, 1), TQ_OK);
    // Bar 3 now gives 4 / 200 x 250 = 5.
    expectItems(later, {tqfix::kUntouched, 0, 250.0f / 300, 5});
    EXPECT_EQ(tqMFI(&bars, &later, -1), TQ_ERR_PARM);
}

TEST(MFI, NoVolumeAtAllGivesZeros) {
    BarSet bars(std::vector<Bar>(3, Bar{0, 10, 8, 9, 0, 0}));
    Array result(3, tqfix::kUntouched);
    ASSERT_EQ(tqMFI(&bars, &result, 0), TQ_OK);
    expectItems(result, {0, 0, 0});
}

}  // namespace
