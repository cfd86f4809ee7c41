// Parameter sweeps: counting combinations and enumerating them.
#include "tqcore32.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>

namespace {

TEST(OptVar, TwoParametersFirstVaryingFastest) {
    TqOptVar v[2] = {{1, 5, 1, 0, 0}, {10, 30, 10, 0, 0}};
    // Each count is trunc((end − start) / step + 1), here 5 and 3, and the total is their product.
    ASSERT_EQ(tqOptVarCount(v, 2), 15);
    EXPECT_EQ(v[0].count, 5);
    EXPECT_EQ(v[1].count, 3);
    // Combinations count from 1 with the first parameter varying fastest. k = 7 gives offset 6, so
    // v[0] takes 6 % 5 = 1, giving 2, and v[1] takes 6 / 5 = 1, giving 20.
    ASSERT_EQ(tqOptVarValue(v, 2, 7), 0);
    EXPECT_EQ(v[0].value, 2);
    EXPECT_EQ(v[1].value, 20);
    // Every combination comes once.
    std::set<std::pair<double, double>> seen;
    for (int k = 1; k <= 15; ++k) {
        ASSERT_EQ(tqOptVarValue(v, 2, k), 0);
        seen.insert({v[0].value, v[1].value});
    }
    EXPECT_EQ(seen.size(), 15u);
    // Any index outside 1 to 15 returns -1.
    EXPECT_EQ(tqOptVarValue(v, 2, 16), -1);
    EXPECT_EQ(tqOptVarValue(v, 2, 0), -1);
    EXPECT_EQ(v[0].value, 5) << "a refused combination leaves the values";
}

TEST(OptVar, CountsOfUnusualRanges) {
    struct Case { TqOptVar v; int32_t count; };
    const Case cases[] = {
        {{7, 7, 0, 0, 0}, 1},             // step 0: one value
        {{7, 100, 0, 0, 0}, 1},
        {{1, 2, 0.3, 0, 0}, 4},           // trunc(1 / 0.3 + 1)
        {{5, 1, -1, 0, 0}, 5},            // counting down
        {{1, 5, -1, 0, 0}, 0},            // the step leads away: no values
        {{0, NAN, 1, 0, 0}, 0},
        {{0, 1e300, 1e-300, 0, 0}, 2147483647},
    };
    for (const Case &c : cases) {
        TqOptVar v = c.v;
        EXPECT_EQ(tqOptVarCount(&v, 1), c.count) << c.v.start << " " << c.v.end << " " << c.v.step;
        EXPECT_EQ(v.count, c.count);
    }
    TqOptVar none[2] = {{1, 5, -1, 0, 0}, {1, 3, 1, 0, 0}};
    // One parameter with no values makes the product 0.
    EXPECT_EQ(tqOptVarCount(none, 2), 0);
    EXPECT_EQ(tqOptVarValue(none, 2, 1), -1) << "no combination to give";
    TqOptVar big[3] = {{0, 1e6, 1, 0, 0}, {0, 1e6, 1, 0, 0}, {1, 2, 1, 0, 0}};
    EXPECT_EQ(tqOptVarCount(big, 3), 2147483647) << "the product stops at the largest count";
    // Index 2147483647 is offset 2147483646. The first parameter, with start 0 and step 1, takes
    // that offset modulo 1000001.
    ASSERT_EQ(tqOptVarValue(big, 3, 2147483647), 0);
    EXPECT_EQ(big[0].value, 2147483646 % 1000001);
    // An empty list of parameters counts as one combination, while a null array gives 0.
    EXPECT_EQ(tqOptVarCount(big, 0), 1);
    EXPECT_EQ(tqOptVarCount(nullptr, 2), 0);
}

}  // namespace
