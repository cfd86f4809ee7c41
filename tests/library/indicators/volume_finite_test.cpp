/*
 * Runs the volume and breadth indicators over 3000 real bars altered to hold zero volumes, flat
 * bars, zero prices and zero open interest, and requires every output item to be finite.
 */
#include "volume_fixtures.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using tqfix::Array;
using tqvol::BarSet;

// Every volume and breadth function on real bars with the awkward cases
// spliced in: zero volume, zero open interest, flat bars and zero prices.
TEST(VolumeIndicators, FiniteOnRealBarsWithZerosAndFlatBars) {
    TQ_REQUIRE_SHARED_DATA(tqvol::kLongSeries);
    tqtest::Series s = tqvol::longSeries();
    const size_t n = 3000;
    // Every 97th bar from bar 100 on has no volume.
    for (size_t i = 100; i < n; i += 97) s.volume[i] = 0;
    for (size_t i = 200; i < 260; ++i) s.open[i] = s.high[i] = s.low[i] = s.close[i] = 20;  // flat
    for (size_t i = 500; i < 520; ++i) s.open[i] = s.high[i] = s.low[i] = s.close[i] = 0;   // no prices
    BarSet bars(s, 0, n);
    // Open interest is zeroed after the BarSet is built, because the constructor derives its own
    // open interest from the series.
    for (uint16_t i = 1000; i < 1100; ++i) tqSetArrayItem(&bars.b.openint, i, 0.0f);
    Array a(n), b(n), c(n), d(n);
    // Checks all n items of each listed output and names the indicator and item on the first
    // failure.
    const auto finite = [&](const char *what, std::initializer_list<const TqArray *> arrays) {
        for (const TqArray *array : arrays)
            for (uint16_t i = 0; i < n; ++i)
                ASSERT_TRUE(std::isfinite(tqGetArrayItem(array, i))) << what << " item " << i;
    };
    ASSERT_EQ(tqOBVolMv(&bars, &a, 20, 0), TQ_OK);
    ASSERT_EQ(tqOBOiMv(&bars, &b, 20, 0), TQ_OK);
    finite("obv moving", {&a, &b});
    ASSERT_EQ(tqOBVolExp(&bars, &a, &b, &c, 0.0f, 0), TQ_OK);
    finite("obv swings", {&a, &b, &c});
    ASSERT_EQ(tqWilliamsAD(&bars, &a, 0), TQ_OK);
    ASSERT_EQ(tqHerrickPayoffIndex(&bars, &b, 0.1f, 0.1f, 0), TQ_OK);
    ASSERT_EQ(tqArmsEMV(&bars, &c, 1000, 0), TQ_OK);
    ASSERT_EQ(tqMFI(&bars, &d, 0), TQ_OK);
    finite("Williams, Herrick, Arms, MFI", {&a, &b, &c, &d});
    for (int16_t root : {0, 1}) {
        ASSERT_EQ(tqDemandIdx(&bars, &a, 10, root, 0), TQ_OK);
        finite("demand", {&a});
    }
    ASSERT_EQ(tqCFTPP(&bars, &a, &b, &c, &d, 0), TQ_OK);
    finite("pivots", {&a, &b, &c, &d});
    // The average price is checked directly for every bar, the zero-price ones included.
    for (uint16_t i = 0; i < n; ++i) ASSERT_TRUE(std::isfinite(tqAvgPrice(&bars, int16_t(i))));
}

}  // namespace
