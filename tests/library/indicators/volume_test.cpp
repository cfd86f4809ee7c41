#include "indicator_fixtures.h"

#include <gtest/gtest.h>

namespace {

using tqfix::Array;

void expectItems(Array &a, const std::vector<float> &want) {
    ASSERT_EQ(a.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) EXPECT_EQ(a[i], want[i]) << "item " << i;
}
using tqfix::Bars;

// Volume is 1000 on every bar of the fixture.
TEST(ChaikinMoneyFlow, FlowFollowsTheCloseInsideTheRange) {
    //            close at high, at low, in the middle, no range rising, no range falling
    Bars bars({10, 10, 10, 9, 5}, {8, 8, 8, 9, 5}, {10, 8, 9, 9, 5});
    Array result(5, -99.0f);
    ASSERT_EQ(tqChaikinMoneyFlow(&bars.b, &result, 1, 0), TQ_OK);
    // A flat bar counts +1 when its close did not fall, -1 when it did.
    expectItems(result, {1000, -1000, 0, 1, -1});

    ASSERT_EQ(tqChaikinMoneyFlow(&bars.b, &result, 2, 0), TQ_OK);
    expectItems(result, {0, 0, -1000, 1, 0});
}

TEST(ChaikinMoneyFlow, CanBePositiveOnRealData) {
    TQ_REQUIRE_SHARED_DATA("C3_yahoo_ichart_iso_long_ascending/orcl-1995-2014.csv");
    const tqtest::Series s = tqtest::loadYahooCsv("C3_yahoo_ichart_iso_long_ascending/orcl-1995-2014.csv");
    Bars bars(std::vector<float>(s.high.begin(), s.high.begin() + 2000),
              std::vector<float>(s.low.begin(), s.low.begin() + 2000),
              std::vector<float>(s.close.begin(), s.close.begin() + 2000));
    Array result(2000);
    ASSERT_EQ(tqChaikinMoneyFlow(&bars.b, &result, 20, 0), TQ_OK);
    int positive = 0, negative = 0;
    for (size_t i = 0; i < result.size(); ++i) {
        const float v = result[i];
        ASSERT_TRUE(std::isfinite(v));
        ASSERT_LE(std::fabs(v), 20 * 1000.0f + 1.0f);  // |multiplier| <= 1, volume 1000
        positive += v > 0;
        negative += v < 0;
    }
    EXPECT_GT(positive, 100);
    EXPECT_GT(negative, 100);
}

TEST(ChaikinMoneyFlow, BadArgumentsWriteNothing) {
    Bars bars({10, 11}, {9, 9}, {10, 10});
    Array result(2, 7.0f);
    EXPECT_EQ(tqChaikinMoneyFlow(&bars.b, &result, 0, 0), TQ_ERR_PARM);
    EXPECT_EQ(tqChaikinMoneyFlow(&bars.b, &result, 2, -1), TQ_ERR_PARM);
    expectItems(result, {7, 7});
    EXPECT_EQ(tqChaikinMoneyFlow(&bars.b, &result, 5, 9), TQ_OK);  // start beyond the bars
}

}  // namespace
