/*
 * Checks the breadth indicators against hand-worked values: the McClellan oscillator with its
 * running summation, and the Bolton-Tremblay running total of signed square roots. Bad periods or
 * starts must return TQ_ERR_PARM and allocation failures TQ_ERR_MALLOC, in both cases writing
 * nothing to the outputs. The failure test drops cached scratch blocks first, so each call really
 * has to allocate.
 */
#include "volume_fixtures.h"

#include "core/internal.h"
#include "indicators/loops.h"

#include <gtest/gtest.h>

namespace {

using tqfix::Array;
using tqvol::expectItems;

TEST(McClellanOscSum, OscillatorAndRunningTotal) {
    // Net advances 2, 4, 6: the 1-bar average is the series itself, the
    // 3-bar one (factor 0.5) is 2, 3, 4.5.
    Array advances({3, 6, 10}), declines({1, 2, 4});
    Array osc(3, tqfix::kUntouched), sum(3, tqfix::kUntouched);
    // With periods 1 and 3 the oscillator is the fast average minus the slow one: 2 - 2 = 0, 4 - 3
    // = 1, 6 - 4.5 = 1.5. The sum adds these up: 0, 1, 2.5.
    ASSERT_EQ(tqMcClellanOscSum(&advances, &declines, &osc, &sum, 1, 3, 0), TQ_OK);
    expectItems(osc, {0, 1, 1.5f});
    expectItems(sum, {0, 1, 2.5f});
}

TEST(McClellanOscSum, SummationStartsAtItemZeroWhateverTheStart) {
    std::vector<float> up(14, 5.0f), down(14, 5.0f);
    up[11] = 9;  // net advances 4 at bar 11
    Array advances(up), declines(down);
    // The oscillator is prefilled with 0.25 so the test can see that items before the start are
    // read into the sum, not rewritten.
    Array osc(14, 0.25f), sum(14, tqfix::kUntouched);
    ASSERT_EQ(tqMcClellanOscSum(&advances, &declines, &osc, &sum, 1, 3, 10), TQ_OK);
    // Oscillator items 0 ... 9 are the caller's 0.25 and are summed as they
    // are; from item 10: 0, 4 - 2 = 2, 0 - 1 = -1, 0 - 0.5 = -0.5.
    for (size_t i = 0; i < 10; ++i) {
        EXPECT_EQ(osc[i], 0.25f) << i;
        EXPECT_EQ(sum[i], 0.25f * float(i + 1)) << i;
    }
    EXPECT_EQ(osc[10], 0.0f);
    EXPECT_EQ(osc[11], 2.0f);
    EXPECT_EQ(osc[12], -1.0f);
    EXPECT_EQ(osc[13], -0.5f);
    EXPECT_EQ(sum[10], 2.5f);
    EXPECT_EQ(sum[11], 4.5f);
    // 2.5 + 2 - 1 - 0.5 = 3.
    EXPECT_EQ(sum[13], 3.0f);
}

TEST(McClellanOscSum, BadArgumentsAndAllocationFailure) {
    Array advances({3, 6, 10}), declines({1, 2, 4});
    Array osc(3, tqfix::kUntouched), sum(3, tqfix::kUntouched);
    EXPECT_EQ(tqMcClellanOscSum(&advances, &declines, &osc, &sum, 0, 3, 0), TQ_ERR_PARM);
    EXPECT_EQ(tqMcClellanOscSum(&advances, &declines, &osc, &sum, 1, -3, 0), TQ_ERR_PARM);
    EXPECT_EQ(tqMcClellanOscSum(&advances, &declines, &osc, &sum, 1, 3, -1), TQ_ERR_PARM);
    // Letting 0, 1 or 2 allocations succeed before the next one fails must each end in
    // TQ_ERR_MALLOC.
    for (int okCount : {0, 1, 2}) {
        // Reused scratch blocks would need no allocation at all.
        tq::testing::releaseScratch();
        tq::testing::failAllocAfter(okCount);
        EXPECT_EQ(tqMcClellanOscSum(&advances, &declines, &osc, &sum, 1, 3, 0), TQ_ERR_MALLOC);
        // -1 turns failure injection off, so later calls allocate normally.
        tq::testing::failAllocAfter(-1);
    }
    expectItems(osc, std::vector<float>(3, tqfix::kUntouched));
    expectItems(sum, std::vector<float>(3, tqfix::kUntouched));
}

TEST(BoltonTremblay, SignedRootsOfNetAdvancesPerUnchangedIssue) {
    Array advances({1, 30, 10, 40, 45}), declines({1, 10, 30, 10, 0}), unchanged({1, 5, 5, 0, 5});
    Array result(5, tqfix::kUntouched);
    // The results form a running total: 0, then +2, then -2 back to 0, held at 0, then +3.
    ASSERT_EQ(tqBoltonTremblay(&advances, &declines, &unchanged, &result, 0), TQ_OK);
    // d = 6 - 2 = 4: +2; d = -4: -2; no unchanged issues: repeated; d = 9: +3.
    expectItems(result, {0, 2, 0, 0, 3});
    Array later(5, tqfix::kUntouched);
    ASSERT_EQ(tqBoltonTremblay(&advances, &declines, &unchanged, &later, 2), TQ_OK);
    // Started at bar 2, the item there is 0, not -2: the total begins at the start bar.
    expectItems(later, {tqfix::kUntouched, tqfix::kUntouched, 0, 0, 3});
    EXPECT_EQ(tqBoltonTremblay(&advances, &declines, &unchanged, &later, -1), TQ_ERR_PARM);
}

}  // namespace
