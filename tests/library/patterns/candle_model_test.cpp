#include "candle_fixtures.h"
#include "core/internal.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

using candletest::Bar;
using candletest::Bars;
using candletest::Candle;

namespace {

struct Code {
    int color, shape, upper, lower;
    bool operator==(const Code &) const = default;
};

Code codeAt(const TqCandle *k, int16_t i) {
    return {tqCandleColor(k, i), tqCandleShape(k, i), tqCandleTopShadow(k, i), tqCandleBotShadow(k, i)};
}

std::ostream &operator<<(std::ostream &out, const Code &c) {
    return out << "{colour " << c.color << ", body " << c.shape << ", upper " << c.upper << ", lower "
               << c.lower << "}";
}

constexpr int NONE = TQ_CANDLE_NONE, BLACK = TQ_CANDLE_BLACK, WHITE = TQ_CANDLE_WHITE;
constexpr int DOJI = TQ_CANDLE_DOJI, SMALL = TQ_CANDLE_SMALL, LONG = TQ_CANDLE_LONG;
constexpr int SHORT = TQ_SHADOW_SHORT, NORMAL = TQ_SHADOW_NORMAL, LONGSH = TQ_SHADOW_LONG;

// The classification read straight from its definition, in double where the
// definition says double, with branches: the reference for the library's
// branch-free loop.
std::vector<Code> referenceCodes(const tqtest::Series &s, const TqCandle &k) {
    const size_t n = s.size();
    double sum = 0;
    for (size_t i = 0; i < n; ++i) sum += std::fabs(s.open[i] - s.close[i]);
    const double average = sum / double(n);
    auto shadowClass = [&](float shadow, float m) {
        if (shadow > k.longshadow * m) return LONGSH;
        if (shadow < k.shortshadow * m) return SHORT;
        return NORMAL;
    };
    std::vector<Code> codes;
    for (size_t i = 0; i < n; ++i) {
        const float o = s.open[i], c = s.close[i];
        const float top = std::max(o, c), bottom = std::min(o, c), body = std::fabs(o - c);
        Code code{};
        code.color = o > c ? BLACK : o < c ? WHITE : NONE;
        if (body > average) code.shape = LONG;
        else if (body <= k.dojibody * bottom) code.shape = DOJI;
        else code.shape = SMALL;
        const float m = code.color == NONE ? k.dojibody * top : body;
        code.upper = shadowClass(s.high[i] - top, m);
        code.lower = shadowClass(bottom - s.low[i], m);
        codes.push_back(code);
    }
    return codes;
}

void fillBars(TqBars &b, const tqtest::Series &s) {
    for (uint16_t i = 0; i < b.barsize; ++i) {
        tqSetArrayItem(&b.open, i, s.open[i]);
        tqSetArrayItem(&b.high, i, s.high[i]);
        tqSetArrayItem(&b.low, i, s.low[i]);
        tqSetArrayItem(&b.close, i, s.close[i]);
    }
}

}  // namespace

// Each case is one small bar set; the bar under test is the last one.
TEST(CandleConstruct, ClassifiesColourBodyAndShadows) {
    struct Case {
        const char *what;
        std::vector<Bar> bars;
        Code expected;
    } cases[] = {
        // No body: m = 0.005 * 100 = 0.5, so the upper shadow 2 > 1 is long and
        // the lower shadow 1 is neither above 1 nor below 0.375 (prices chosen
        // so that the limits are exact in single precision).
        {"doji, long upper, normal lower", {{100, 100, 2, 1}}, {NONE, DOJI, LONGSH, NORMAL}},
        // Average body 0.5: a body of 1 is long; 0.2 < 0.75 is a short shadow.
        {"long white, short upper", {{10, 10, 0, 0}, {10, 11, 0.2f, 1}}, {WHITE, LONG, SHORT, NORMAL}},
        {"body equal to the average is small", {{10, 11}, {11, 10}}, {BLACK, SMALL, SHORT, SHORT}},
        {"body above the average is long", {{10, 11}, {11, 9.9f}}, {BLACK, LONG, SHORT, SHORT}},
        // The average 1 + 2/3 of a unit in the last place lies between two
        // floats; a body one unit above 1 exceeds it.
        {"body just above an average that is no float",
         {{0, 1}, {0, std::nextafter(1.0f, 2.0f)}, {0, std::nextafter(1.0f, 2.0f)}},
         {WHITE, LONG, SHORT, SHORT}},
        // 0.005 * 100 rounds to exactly 0.5 in single precision.
        {"body equal to the doji limit is a doji", {{100, 110}, {100, 100.5f, 0, 0}}, {WHITE, DOJI, SHORT, SHORT}},
        {"body above the doji limit is small", {{100, 110}, {100, 100.5001f, 0, 0}}, {WHITE, SMALL, SHORT, SHORT}},
        // Shadow limits for a body of 1: long above 2, short below 0.75.
        {"shadow of exactly twice the body is normal", {{10, 20}, {10, 11, 2, 0.75f}}, {WHITE, SMALL, NORMAL, NORMAL}},
        {"shadows beyond the limits", {{10, 20}, {11, 10, 2.25f, 0.5f}}, {BLACK, SMALL, LONGSH, SHORT}},
        // Degenerate bars get defined classes.
        {"four equal prices", {{100, 100, 0, 0}}, {NONE, DOJI, SHORT, SHORT}},
        {"all prices zero", {{0, 0, 0, 0}}, {NONE, DOJI, NORMAL, NORMAL}},
        {"high below the body", {{10, 20}, {10, 11, -0.5f, 0}}, {WHITE, SMALL, SHORT, SHORT}},
    };
    for (const Case &c : cases) {
        Bars bars(c.bars);
        Candle k(&bars.b);
        ASSERT_EQ(k.status, TQ_OK);
        const int16_t last = int16_t(c.bars.size() - 1);
        EXPECT_EQ(codeAt(&k.k, last), c.expected) << c.what;
        EXPECT_EQ(k.k.codes[last] >> 8, 0) << c.what;
    }
}

TEST(CandleConstruct, MatchesTheDefinitionOnRealSeriesInBothLayouts) {
    const char *file = "C3_yahoo_ichart_iso_long_ascending/orcl-1995-2014.csv";
    TQ_REQUIRE_SHARED_DATA(file);
    const tqtest::Series s = tqtest::loadYahooCsv(file);
    ASSERT_GT(s.size(), 3000u);
    // 5036 bars take seven blocks, 2000 bars one interleaved block.
    for (size_t n : {s.size(), size_t(2000)}) {
        tqtest::Series part = s;
        for (auto *v : {&part.open, &part.high, &part.low, &part.close}) v->resize(n);
        Bars bars;
        ASSERT_EQ(tqAllocBars(&bars.b, uint16_t(n)), TQ_OK);
        fillBars(bars.b, part);
        Candle k(&bars.b);
        ASSERT_EQ(k.status, TQ_OK);
        const std::vector<Code> expected = referenceCodes(part, k.k);
        int longBodies = 0;
        for (size_t i = 0; i < n; ++i) {
            ASSERT_EQ(codeAt(&k.k, int16_t(i)), expected[i]) << "bar " << i << " of " << n;
            longBodies += expected[i].shape == LONG;
        }
        EXPECT_GT(longBodies, 0);
    }
}

TEST(CandleConstruct, EmptyBarSetAndAllocationFailure) {
    Bars empty;
    ASSERT_EQ(tqAllocBars(&empty.b, 0), TQ_OK);
    TqCandle k = candletest::programCandle();
    EXPECT_EQ(tqCandleConstruct(&empty.b, &k), TQ_OK);
    EXPECT_NE(k.codes, nullptr);
    EXPECT_EQ(tqHammer(&empty.b, &k, 0), 0);
    tqCandleFree(&k);
    EXPECT_EQ(k.codes, nullptr);
    tqCandleFree(&k);  // freeing twice is harmless

    Bars bars({{10, 11}});
    tq::testing::failAllocAfter(0);
    EXPECT_EQ(tqCandleConstruct(&bars.b, &k), TQ_ERR_MALLOC);
    EXPECT_EQ(k.codes, nullptr);
    EXPECT_EQ(tqHammer(&bars.b, &k, 0), 0);  // no codes: no pattern
    EXPECT_EQ(tqCandleConstruct(&bars.b, nullptr), TQ_ERR_PARM);
}

// One bar with a price that is not a number must not stop the others from
// being classed: it stays out of the average body.
TEST(CandleConstruct, NonFiniteBarIsLeftOutOfTheAverage) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    for (float bad : {nan, inf}) {
        Bars bars({{10, 11}, {10, 13}, {bad, 10}});
        Candle k(&bars.b);
        ASSERT_EQ(k.status, TQ_OK);
        EXPECT_EQ(tqCandleShape(&k.k, 1), LONG) << bad;  // 3 > (1 + 3) / 2
        EXPECT_EQ(tqCandleShape(&k.k, 0), SMALL) << bad;
    }
    // A NaN fails every comparison: no colour, neither long nor doji.
    Bars bars({{10, 11}, {nan, 10}});
    Candle k(&bars.b);
    EXPECT_EQ(tqCandleColor(&k.k, 1), NONE);
    EXPECT_EQ(tqCandleShape(&k.k, 1), SMALL);
}

TEST(CandlePriceTests, ApproxEqualIsRelativeToTheFirstValue) {
    struct {
        float a, b, tolerance;
        int16_t expected;
    } cases[] = {
        {100, 100.4f, 0.005f, 1}, {100, 100.5f, 0.005f, 0}, {100, 99.6f, 0.005f, 1},
        {-100, -100, 0.005f, 0},  {0, 0, 0.005f, 0},        {100.5f, 100, 0.005f, 1},
    };
    for (auto c : cases) EXPECT_EQ(tqApproxEqual(c.a, c.b, c.tolerance), c.expected) << c.a << " " << c.b;
}

TEST(CandlePriceTests, GapsAndMidpoint) {
    // Bodies 10-12, 12-13 (touching), 14-15 (a body gap; its low 13.5 equals
    // the previous high), 16-14 (low 13.5), then a bar whose high 13 lies
    // below that low.
    Bars bars({{10, 12}, {12, 13}, {14, 15}, {16, 14}, {12.5f, 12, 0.5f, 0.5f}});
    struct {
        int16_t i;
        int16_t bodyUp, bodyDn, barUp, barDn;
    } cases[] = {
        {0, 0, 0, 0, 0},  // no bar before bar 0
        {1, 0, 0, 0, 0},  // touching bodies are no gap; bars overlap
        {2, 1, 0, 0, 0},  // a low equal to the previous high is no bar gap
        {3, 0, 0, 0, 0},
        {4, 0, 1, 0, 1},
        {5, 0, 0, 0, 0},  // beyond the bar set
        {-1, 0, 0, 0, 0},
    };
    for (auto c : cases) {
        EXPECT_EQ(tqBodyGapUp(&bars.b, c.i), c.bodyUp) << c.i;
        EXPECT_EQ(tqBodyGapDn(&bars.b, c.i), c.bodyDn) << c.i;
        EXPECT_EQ(tqWesternGapUp(&bars.b, c.i), c.barUp) << c.i;
        EXPECT_EQ(tqWesternGapDn(&bars.b, c.i), c.barDn) << c.i;
    }
    Bars gapped({{10, 12, 0.5f, 0.5f}, {13, 14, 0.5f, 0.25f}});
    EXPECT_EQ(tqWesternGapUp(&gapped.b, 1), 1);  // low 12.75 above high 12.5

    EXPECT_EQ(tqBodyMidpoint(&bars.b, 3), 15.0f);
    EXPECT_EQ(tqBodyMidpoint(&bars.b, 5), 0.0f);
    EXPECT_EQ(tqBodyMidpoint(&bars.b, -1), 0.0f);
}
