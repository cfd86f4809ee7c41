// Fill prices: the tick grid and the fill rule of every action, type and
// side, then the same rules seen through the engine.
#include "order_fixture.h"

#include "orders/internal.h"

#include <cfloat>
#include <cmath>
#include <optional>

namespace {

using ordertest::BarPrices;
using ordertest::Engine;
using tq::orders::Bar;

TEST(TickGrid, DecimalTicksRoundInBinary) {
    // floor of a price on the decimal grid usually lands one tick lower.
    EXPECT_NEAR(tq::orders::floorTick(9.50, 0.01), 9.49, 1e-9);
    EXPECT_NEAR(tq::orders::floorTick(10.00, 0.001), 9.999, 1e-9);
    EXPECT_NEAR(tq::orders::floorTick(10.50, 0.001), 10.499, 1e-9);
    // nearest usually returns such a price unchanged.
    EXPECT_NEAR(tq::orders::nearestTick(10.004, 0.01), 10.00, 1e-9);
    EXPECT_NEAR(tq::orders::nearestTick(9.50, 0.01), 9.50, 1e-9);
    EXPECT_NEAR(tq::orders::nearestTick(10.006, 0.01), 10.01, 1e-9);
    // Exact binary ticks leave grid prices alone and cut others down.
    EXPECT_EQ(tq::orders::floorTick(10.0, 0.25), 10.0);
    EXPECT_EQ(tq::orders::floorTick(10.2, 0.25), 10.0);
    EXPECT_EQ(tq::orders::nearestTick(10.2, 0.25), 10.25);
    // The remainder keeps the sign of the price: negative prices move up.
    EXPECT_EQ(tq::orders::floorTick(-10.2, 0.25), -10.0);
}

TEST(TickGrid, TickSizeThatIsNoPositiveNumberIsTheDefault) {
    TqOrderSystem s{};
    for (double bad : {0.0, -0.01, std::nan(""), HUGE_VAL}) {
        s.ticksize = bad;
        EXPECT_EQ(tq::orders::tickSize(s), 0.001) << bad;
    }
    s.ticksize = 0.05;
    EXPECT_EQ(tq::orders::tickSize(s), 0.05);
}

// Every priced rule at P = 10.2 with t = 0.25, where floor(P) = 10.0 and
// nearest(P) = 10.25, on four bars that exercise each column of the rules.
TEST(FillRules, EveryActionTypeAndSide) {
    constexpr double P = 10.2, t = 0.25;
    const Bar opensBelow{0, 0, 10.1, 10.6, 9.9, 10.3};   // crosses P, opens below it
    const Bar opensAbove{0, 0, 10.3, 10.6, 9.9, 10.3};   // crosses P, opens above it
    const Bar below{0, 0, 9.8, 10.0, 9.6, 9.9};          // whole bar below P
    const Bar above{0, 0, 10.5, 10.8, 10.4, 10.6};       // whole bar above P
    using Fill = std::optional<double>;
    const Fill none;

    // Reaching down: triggered when L <= P; gap fill at O when O <= P; a bar
    // wholly below P at H; otherwise floor(P), one tick lower for entries.
    // Reaching up: the mirror with nearest(P), one tick higher for entries.
    struct Expect { Fill opensBelow[2], opensAbove[2], below[2], above[2]; };  // [gapfill off, on]
    const Expect downEntry{{9.75, 10.1}, {9.75, 9.75}, {10.0, 9.8}, {none, none}};
    const Expect downExit{{10.0, 10.1}, {10.0, 10.0}, {10.0, 9.8}, {none, none}};
    const Expect upEntry{{10.5, 10.5}, {10.5, 10.3}, {none, none}, {10.4, 10.5}};
    const Expect upExit{{10.25, 10.25}, {10.25, 10.3}, {none, none}, {10.4, 10.5}};

    struct Row { int16_t action, type, side; const Expect &expect; const char *what; };
    const Row rows[] = {
        {TQ_ACTION_ENTRY, 2, TQ_SIDE_BUY, downEntry, "entry 2 buy (buys on weakness)"},
        {TQ_ACTION_ENTRY, 2, TQ_SIDE_SELL, upEntry, "entry 2 sell (sells on strength)"},
        {TQ_ACTION_ENTRY, 3, TQ_SIDE_BUY, upEntry, "entry 3 buy (buys on strength)"},
        {TQ_ACTION_ENTRY, 3, TQ_SIDE_SELL, downEntry, "entry 3 sell (sells on weakness)"},
        {TQ_ACTION_EXIT, 2, TQ_SIDE_BUY, upExit, "exit 2 buy (stop)"},
        {TQ_ACTION_EXIT, 2, TQ_SIDE_SELL, downExit, "exit 2 sell (stop)"},
        {TQ_ACTION_EXIT, 3, TQ_SIDE_BUY, downExit, "exit 3 buy (limit)"},
        {TQ_ACTION_EXIT, 3, TQ_SIDE_SELL, upExit, "exit 3 sell (limit)"},
    };
    for (const Row &r : rows) {
        TqOrder o{};
        o.action = r.action, o.ordertype = r.type, o.side = r.side, o.price = P;
        for (int gap = 0; gap < 2; ++gap) {
            const std::pair<const Bar &, Fill> cases[] = {{opensBelow, r.expect.opensBelow[gap]},
                                                          {opensAbove, r.expect.opensAbove[gap]},
                                                          {below, r.expect.below[gap]},
                                                          {above, r.expect.above[gap]}};
            int which = 0;
            for (const auto &[bar, expected] : cases) {
                const Fill got = tq::orders::fillPrice(o, bar, t, gap != 0);
                ASSERT_EQ(got.has_value(), expected.has_value()) << r.what << " gap " << gap << " bar " << which;
                if (expected) {
                    EXPECT_NEAR(*got, *expected, 1e-6) << r.what << " gap " << gap << " bar " << which;
                }
                ++which;
            }
        }
    }
}

TEST(FillRules, MarketOrdersFillAtTheOpenAndUnknownTypesNever) {
    const Bar bar{0, 0, 10.3, 10.6, 9.9, 10.3};
    for (int16_t action : {TQ_ACTION_ENTRY, TQ_ACTION_EXIT})
        for (int16_t side : {TQ_SIDE_BUY, TQ_SIDE_SELL}) {
            TqOrder o{};
            o.action = action, o.side = side, o.ordertype = 1;
            o.price = side == TQ_SIDE_BUY ? 0.0 : FLT_MAX;
            EXPECT_EQ(tq::orders::fillPrice(o, bar, 0.01, false), std::optional<double>(10.3));
            o.ordertype = 4;
            EXPECT_FALSE(tq::orders::fillPrice(o, bar, 0.01, false));
        }
}

// The buy stop at 10.004 with tick 0.01 through the engine: the fill price is
// nearest(10.004) + 0.01 = 10.01 and the trade stores floor(10.01) = 10.00;
// a bar wholly above fills at its low, and with gap fill a bar opening above
// fills at its open.
TEST(EngineFills, BuyStopAtAPriceBetweenTicks) {
    struct Case { BarPrices bar; int16_t gapfill; double entry; const char *what; };
    const Case cases[] = {
        {{9.95f, 10.20f, 9.90f, 10.1f}, 0, 10.00, "through the price"},
        {{10.10f, 10.20f, 10.05f, 10.1f}, 0, 10.05, "whole bar above: the low"},
        {{10.10f, 10.20f, 9.90f, 10.1f}, 1, 10.10, "gap fill: the open"},
        {{10.10f, 10.20f, 9.90f, 10.1f}, 0, 10.00, "same bar without gap fill"},
    };
    for (const Case &c : cases) {
        Engine e({ordertest::flat(10.0f), c.bar});
        e.sys.ticksize = 0.01;
        e.sys.gapfill = c.gapfill;
        e.next();
        ASSERT_EQ(tqBuyToOpen(&e.sys, "stop buy", 100, 10.004, 3, 0), 0);
        e.next();
        ASSERT_EQ(e.sys.ntrades, 1) << c.what;
        EXPECT_NEAR(e.sys.trades[0].price, c.entry, 1e-9) << c.what;
        EXPECT_EQ(e.sys.position, TQ_POSITION_LONG);
        EXPECT_EQ(e.sys.norders, 0) << "a filled entry leaves the table";
    }
}

// A sell stop at 9.50 with tick 0.01 fills at floor(9.50) = 9.49; on a bar
// wholly below the price it fills at the high. The engine stores floor(fill)
// as the exit price: with a tick value equal to the tick, the profit of one
// contract is that price less the entry's floor(10.00) = 9.99.
TEST(EngineFills, SellStopExitOnTheDecimalGrid) {
    struct Case { BarPrices bar; double fill, profit; };
    for (const Case &c : {Case{{9.70f, 9.80f, 9.40f, 9.6f}, 9.49, 9.49 - 9.99},
                          Case{{9.44f, 9.45f, 9.30f, 9.4f}, 9.45, 9.44 - 9.99}}) {
        TqOrder stop{};
        stop.action = TQ_ACTION_EXIT, stop.side = TQ_SIDE_SELL, stop.ordertype = 2, stop.price = 9.50;
        const Bar bar{0, 0, c.bar.open, c.bar.high, c.bar.low, c.bar.close};
        EXPECT_NEAR(*tq::orders::fillPrice(stop, bar, 0.01, false), c.fill, 1e-6);

        Engine e({ordertest::flat(10.0f), ordertest::flat(10.0f), c.bar});
        e.sys.ticksize = 0.01;
        e.sys.tickvalue = 0.01;
        e.next();
        ASSERT_EQ(tqBuyToOpen(&e.sys, "long", 1, 0, 1, 0), 0);
        e.next();
        EXPECT_NEAR(e.sys.trades[0].price, 9.99, 1e-9);
        ASSERT_EQ(tqSellToClose(&e.sys, "stop", "", 1, 9.50, 2, 0), 0);
        e.next();
        EXPECT_EQ(e.sys.ntrades, 0);
        EXPECT_NEAR(e.sys.longstats.netprofit, c.profit, 1e-6);
    }
}

}  // namespace
