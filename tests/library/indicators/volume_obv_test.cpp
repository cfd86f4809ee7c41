/*
 * Checks the on-balance volume and open interest sums, tqOBVol and tqOBOi, against hand-worked
 * cases and a plain float running sum. It then checks that each item of the moving forms,
 * tqOBVolMv and tqOBOiMv, equals the plain sum over its window, both for bars in separate arrays
 * and for bars in one interleaved block. Bad periods or starts must return TQ_ERR_PARM and leave
 * the result untouched.
 */
#include "volume_fixtures.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using tqfix::Array;
using tqvol::Bar;
using tqvol::BarSet;

// Closes 10, 10, 9, 9.5; volumes 100, 50, 30, 8; open interest 7, 5, 3, 1.
BarSet smallSet() {
    // Open, high, low and close are equal in each bar, so only the close and the two amounts
    // matter.
    return BarSet({{10, 10, 10, 10, 100, 7},
                   {10, 10, 10, 10, 50, 5},
                   {9, 9, 9, 9, 30, 3},
                   {9.5f, 9.5f, 9.5f, 9.5f, 8, 1}});
}

TEST(OnBalance, UnchangedCloseAddsAndTheRangeIsClipped) {
    BarSet bars = smallSet();
    struct Case {
        uint16_t first, last;
        float volume, openint;
    } cases[] = {
        {0, 2, 120, 9},       // 100 + 50 - 30; 7 + 5 - 3
        {0, 3, 128, 10},      // a rise adds
        {1, 3, 28, 3},        // the first bar counts unsigned
        {2, 2, 30, 3},        // one bar
        {2, 1, 30, 3},        // last before first: the first bar alone
        {1, 60000, 28, 3},    // last beyond the bars
        {4, 9, 0, 0},         // first beyond the bars
    };
    for (const Case &c : cases) {
        EXPECT_EQ(tqOBVol(&bars, c.first, c.last), c.volume) << c.first << ".." << c.last;
        EXPECT_EQ(tqOBOi(&bars, c.first, c.last), c.openint) << c.first << ".." << c.last;
    }
    // A null bar set gives 0.
    EXPECT_EQ(tqOBVol(nullptr, 0, 3), 0.0f);
}

// The running sum as the definition gives it, one bar at a time.
float runningSum(const tqtest::Series &s, const std::vector<float> &amount, size_t first, size_t last) {
    float sum = amount[first];
    // An unchanged close adds, as a rise does; only a fall subtracts.
    for (size_t i = first + 1; i <= last; ++i) sum = s.close[i] >= s.close[i - 1] ? sum + amount[i] : sum - amount[i];
    return sum;
}

TEST(OnBalance, MatchesASingleFloatRunningSumOnRealBars) {
    TQ_REQUIRE_SHARED_DATA(tqvol::kLongSeries);
    const tqtest::Series s = tqvol::longSeries();
    BarSet bars(s, 0, s.size());
    // A set built over the whole series holds its bars in plain arrays, while the 2000-bar set
    // below is one interleaved block, so both layouts get tested.
    ASSERT_FALSE(bars.oneBlock());
    std::vector<float> openint(s.size());
    for (size_t i = 0; i < s.size(); ++i) openint[i] = bars.openint(i);
    const size_t last = s.size() - 1;
    for (size_t first : {size_t(0), size_t(1), size_t(777), last - 3}) {
        EXPECT_EQ(tqOBVol(&bars, uint16_t(first), uint16_t(last)), runningSum(s, s.volume, first, last));
        EXPECT_EQ(tqOBOi(&bars, uint16_t(first), uint16_t(last)), runningSum(s, openint, first, last));
    }
    // Large volumes make the float rounding visible: a double sum differs.
    double exact = s.volume[0];
    for (size_t i = 1; i <= last; ++i) exact += s.close[i] >= s.close[i - 1] ? s.volume[i] : -double(s.volume[i]);
    // The library's float sum must differ from the double sum, which shows that it keeps
    // single-float rounding.
    EXPECT_NE(double(tqOBVol(&bars, 0, uint16_t(last))), exact);
}

// Every window of the moving form is the plain form over the same bars.
void expectWindowsMatch(BarSet &bars, size_t resultLength, int16_t period, int16_t start) {
    Array volume(resultLength, tqfix::kUntouched), openint(resultLength, tqfix::kUntouched);
    ASSERT_EQ(tqOBVolMv(&bars, &volume, period, start), TQ_OK);
    ASSERT_EQ(tqOBOiMv(&bars, &openint, period, start), TQ_OK);
    const size_t end = std::min(resultLength, bars.size());
    for (size_t i = 0; i < end; ++i) {
        SCOPED_TRACE(testing::Message() << "period " << period << " start " << start << " item " << i);
        if (i < size_t(start)) {
            ASSERT_EQ(volume[i], tqfix::kUntouched);
            ASSERT_EQ(openint[i], tqfix::kUntouched);
        } else if (i < size_t(start + period - 1)) {
            ASSERT_EQ(volume[i], 0.0f);
            ASSERT_EQ(openint[i], 0.0f);
        } else {
            // Item i covers the period bars ending at i; for example, period 7 at item 10 covers
            // bars 4 to 10.
            const auto first = uint16_t(i - period + 1), last = uint16_t(i);
            ASSERT_EQ(volume[i], tqOBVol(&bars, first, last));
            ASSERT_EQ(openint[i], tqOBOi(&bars, first, last));
        }
    }
}

TEST(OnBalanceMoving, EveryWindowIsThePlainSumInBothLayouts) {
    TQ_REQUIRE_SHARED_DATA(tqvol::kLongSeries);
    const tqtest::Series s = tqvol::longSeries();
    BarSet plain(s, 0, s.size());
    BarSet interleaved(s, 1000, 2000);
    ASSERT_TRUE(interleaved.oneBlock());
    for (BarSet *bars : {std::addressof(plain), std::addressof(interleaved)})
        for (int16_t period : {1, 2, 7, 20, 33, 250})
            for (int16_t start : {0, 5, 37}) expectWindowsMatch(*bars, bars->size(), period, start);
    // Results shorter or longer than the bars.
    expectWindowsMatch(plain, 1234, 20, 3);
    expectWindowsMatch(interleaved, 2100, 20, 3);
    // Windows that do not fit: only zeros.
    expectWindowsMatch(interleaved, 60, 100, 10);
}

TEST(OnBalanceMoving, BadArgumentsWriteNothing) {
    BarSet bars = smallSet();
    Array result(4, tqfix::kUntouched);
    EXPECT_EQ(tqOBVolMv(&bars, &result, 0, 0), TQ_ERR_PARM);
    EXPECT_EQ(tqOBOiMv(&bars, &result, 2, -1), TQ_ERR_PARM);
    tqvol::expectItems(result, std::vector<float>(4, tqfix::kUntouched));
    // A start past the last bar, like the null bar set below, is not an error and writes nothing.
    EXPECT_EQ(tqOBVolMv(&bars, &result, 2, 9), TQ_OK);  // start beyond the bars
    EXPECT_EQ(tqOBVolMv(nullptr, &result, 2, 0), TQ_OK);
    tqvol::expectItems(result, std::vector<float>(4, tqfix::kUntouched));
    ASSERT_EQ(tqOBVolMv(&bars, &result, 2, 1), TQ_OK);
    // Period 2 from bar 1: item 1 is warm-up, item 2 is 50 - 30 = 20, and item 3 is 30 + 8 = 38.
    tqvol::expectItems(result, {tqfix::kUntouched, 0, 20, 38});
}

}  // namespace
