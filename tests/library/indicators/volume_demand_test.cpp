#include "volume_fixtures.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using tqfix::Array;
using tqvol::Bar;
using tqvol::BarSet;

TEST(DemandIdx, RiseThenFallWorkedThrough) {
    // Weighted prices 9, 10, 8.75. Warm-up over bar 1: average range 2 / 2,
    // average volume 100 / 2. Bar 1 rises: average range 0.1 x 3 + 0.9 x 1,
    // pct 1 / 9, e = exp(pct x 3 x 10 / 1.2), r = 2; buying 9.2 over selling
    // 7.2 + 2 / e folds to its reciprocal. Bar 2 falls: pct -1.25 / 8.75, r
    // = 300 / 55, r and q change places.
    BarSet bars({{0, 10, 8, 9, 100, 0}, {0, 11, 9, 10, 100, 0}, {0, 10, 8, 8.5f, 300, 0}});
    Array result(3, tqfix::kUntouched);
    ASSERT_EQ(tqDemandIdx(&bars, &result, 2, 0, 0), TQ_OK);
    EXPECT_EQ(result[0], 0.0f);
    EXPECT_NEAR(result[1], 0.79612535, 2e-7);
    EXPECT_NEAR(result[2], -0.71724415, 2e-7);
}

TEST(DemandIdx, StaysWithinMinusOneAndOneOnRealBars) {
    TQ_REQUIRE_SHARED_DATA(tqvol::kLongSeries);
    const tqtest::Series s = tqvol::longSeries();
    BarSet bars(s, 0, s.size());
    for (int16_t root : {0, 1})
        for (int16_t period : {1, 5, 10, 20})
            for (int16_t start : {0, 100}) {
                SCOPED_TRACE(testing::Message() << "root " << root << " period " << period << " start " << start);
                Array result(s.size(), tqfix::kUntouched);
                ASSERT_EQ(tqDemandIdx(&bars, &result, period, root, start), TQ_OK);
                int positive = 0, negative = 0;
                for (size_t i = 0; i < s.size(); ++i) {
                    if (i < size_t(start)) {
                        ASSERT_EQ(result[i], tqfix::kUntouched);
                    } else if (i < size_t(start + period - 1)) {
                        ASSERT_EQ(result[i], 0.0f) << i;
                    } else {
                        ASSERT_GE(result[i], -1.0f) << i;
                        ASSERT_LE(result[i], 1.0f) << i;
                        positive += result[i] > 0;
                        negative += result[i] < 0;
                    }
                }
                EXPECT_GT(positive, 500);
                EXPECT_GT(negative, 500);
            }
}

// Bars whose every division the definition leaves open meets a zero divisor.
TEST(DemandIdx, ZeroPricesVolumesAndRangesGiveFiniteValues) {
    struct Case {
        const char *what;
        std::vector<Bar> bars;
        int16_t period, root;
        float last;  // expected value at the last bar
    } cases[] = {
        // No change and no range: pressures stay equal, the ratio 1 is kept.
        {"flat bars", std::vector<Bar>(6, Bar{5, 5, 5, 5, 100, 0}), 3, 0, 1.0f},
        // Changes measured from a weighted price of 0 count as none.
        {"zero prices", {{0, 0, 0, 0, 100, 0}, {0, 0, 0, 0, 100, 0}, {0, 4, 4, 4, 100, 0}, {0, 0, 0, 0, 100, 0}}, 2, 1,
         1.0f},
        // A change against an average range of 0: e is infinite, q 0, so the
        // rise adds r = 100 / (200 / 3) to buying only.
        {"zero range", {{0, 5, 5, 5, 100, 0}, {0, 7, 7, 7, 100, 0}, {0, 7, 7, 7, 100, 0}}, 3, 0, 7.2f / 8.7f},
        // No volume in the warm-up, then volume: it counts as average (r = 1).
        {"volume after none", {{0, 10, 8, 9, 0, 0}, {0, 10, 8, 9, 0, 0}, {0, 12, 10, 11, 50, 0}}, 2, 0, 0.86699378f},
        // A negative volume counts as none.
        {"negative volume", {{0, 10, 8, 9, -50, 0}, {0, 10, 8, 9, -50, 0}, {0, 10, 8, 9, -50, 0}}, 2, 1, 1.0f},
        // A volume so far above the average that both pressures overflow:
        // they cannot be compared.
        {"pressures beyond range", {{0, 10, 8, 9, 1e-38f, 0}, {0, 10, 8, 9, 1e-38f, 0}, {0, 11, 9, 10, 3e38f, 0}}, 2, 0,
         0.0f},
        // Period 1 at the first bar: no warm-up at all, the bar is its own
        // previous bar.
        {"period 1", {{0, 10, 8, 9, 100, 0}}, 1, 0, 1.0f},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        BarSet bars(c.bars);
        Array result(c.bars.size(), tqfix::kUntouched);
        ASSERT_EQ(tqDemandIdx(&bars, &result, c.period, c.root, 0), TQ_OK);
        for (size_t i = 0; i < result.size(); ++i) ASSERT_TRUE(std::isfinite(result[i])) << i;
        EXPECT_NEAR(result[result.size() - 1], c.last, 1e-6f);
    }
}

TEST(DemandIdx, LongRunWithoutVolumeKeepsTheBalance) {
    // Both pressures decay by 0.9 a bar into the smallest single float, where
    // rounding holds them; they stay equal and never divide 0 by 0.
    BarSet bars(std::vector<Bar>(1500, Bar{5, 6, 4, 5, 0, 0}));
    Array result(1500);
    ASSERT_EQ(tqDemandIdx(&bars, &result, 5, 0, 0), TQ_OK);
    EXPECT_EQ(result[10], 1.0f);
    for (size_t i = 0; i < 1500; ++i) ASSERT_TRUE(std::isfinite(result[i])) << i;
    EXPECT_EQ(result[1499], 1.0f);
}

TEST(DemandIdx, BadArguments) {
    BarSet bars(std::vector<Bar>(4, Bar{5, 6, 4, 5, 10, 0}));
    Array result(4, tqfix::kUntouched);
    EXPECT_EQ(tqDemandIdx(&bars, &result, 0, 0, 0), TQ_ERR_PARM);
    EXPECT_EQ(tqDemandIdx(&bars, &result, 2, 0, -1), TQ_ERR_PARM);
    tqvol::expectItems(result, std::vector<float>(4, tqfix::kUntouched));
    ASSERT_EQ(tqDemandIdx(&bars, &result, 9, 0, 1), TQ_OK);  // warm-up longer than the bars
    tqvol::expectItems(result, {tqfix::kUntouched, 0, 0, 0});
}

}  // namespace
