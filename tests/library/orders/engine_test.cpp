// The order engine bar by bar: placement, eligibility, entries and exits,
// reversal, the position, signals, the detail file and the record's life.
#include "order_fixture.h"

#include "core/internal.h"

#include <cfloat>
#include <cmath>

namespace {

using ordertest::BarPrices;
using ordertest::Engine;
using ordertest::flat;

// Builds one flat bar per price, in the order given.
std::vector<BarPrices> flatBars(std::initializer_list<float> prices) {
    std::vector<BarPrices> bars;
    for (float p : prices) bars.push_back(flat(p));
    return bars;
}

TEST(OrderSystem, InitialisationSetsTheDefaults) {
    ordertest::Market m({flat(1), flat(2)});
    TqOrderSystem s;
    // The record is filled with 0x5a bytes first, so every default checked below must be written
    // by the initialiser rather than left over from a zeroed record.
    std::memset(&s, 0x5a, sizeof s);
    ASSERT_EQ(tqOrderSystemInit(&s, "A name longer than seventy-nine characters is cut so that it fits the field!!!!",
                                &m.bars, 7),
              0);
    // The long name comes back as its first 79 characters.
    EXPECT_EQ(std::strlen(s.name), 79u);
    EXPECT_EQ(s.ticksize, 0.001);
    EXPECT_EQ(s.tickvalue, 0.001);
    EXPECT_EQ(s.contractcost, 0);
    EXPECT_EQ(s.sidecost, 0);
    EXPECT_EQ(s.marginpct, 100);
    EXPECT_EQ(s.delay, 0);
    EXPECT_EQ(s.reverse, 1);
    EXPECT_EQ(s.gapfill, 0);
    EXPECT_STREQ(s.detailfile, "tradedtl.txt");
    EXPECT_EQ(s.current, -1);
    EXPECT_EQ(s.position, 0);
    EXPECT_EQ(s.netstats.netprofit, 0);
    EXPECT_EQ(s.longstats.maxcontracts, 0);
    EXPECT_EQ(s.signals.base, nullptr);
    EXPECT_EQ(s.bars.close.base, m.bars.close.base) << "the record is copied, not the bars";
    // The last argument sizes both the order table and the trade table.
    EXPECT_EQ(s.maxorders, 7);
    EXPECT_EQ(s.maxtrades, 7);
    EXPECT_EQ(s.norders, 0);
    EXPECT_EQ(s.ntrades, 0);
    EXPECT_EQ(tqOrderSystemClose(&s), 0);
    EXPECT_EQ(tqOrderSystemClose(&s), 0) << "closing twice is harmless";
}

TEST(OrderSystem, InitialisationFailuresKeepNothing) {
    ordertest::Market m({flat(1)});
    TqOrderSystem s{};
    for (int okCount : {0, 1}) {  // the order table, then the trade table fails
        // failAllocAfter(n) lets n allocations succeed and fails the next one. Either failure
        // returns -3, and both table pointers must be null afterwards.
        tq::testing::failAllocAfter(okCount);
        EXPECT_EQ(tqOrderSystemInit(&s, "x", &m.bars, 50), -3);
        // -1 turns the failure off again before the checks and before the next pass.
        tq::testing::failAllocAfter(-1);
        EXPECT_EQ(s.orders, nullptr);
        EXPECT_EQ(s.trades, nullptr);
    }
    // A zero table size, null bars or a null record is an argument error (-1), which is distinct
    // from the -3 of a failed allocation.
    EXPECT_EQ(tqOrderSystemInit(&s, "x", &m.bars, 0), -1);
    EXPECT_EQ(tqOrderSystemInit(&s, "x", nullptr, 5), -1);
    EXPECT_EQ(tqOrderSystemInit(nullptr, "x", &m.bars, 5), -1);
    // Each entry point called with a null record returns -1.
    for (auto status : {tqProcessOrders(nullptr), tqOrderSystemReset(nullptr), tqOrderSystemClose(nullptr),
                        tqCancelOrder(nullptr, ""), tqBuyToOpen(nullptr, "b", 1, 0, 1, 0)})
        EXPECT_EQ(status, -1);
}

TEST(OrderSystem, BarZeroStartsAndTheEndOfTheBarsStops) {
    Engine e(flatBars({10, 11}));
    // current starts at -1, so the first call processes bar 0 and returns 1. Each later call moves
    // one bar, and once current reaches the bar count the calls return 0 without moving.
    EXPECT_EQ(tqProcessOrders(&e.sys), 1);
    EXPECT_EQ(e.sys.current, 0);
    EXPECT_EQ(tqProcessOrders(&e.sys), 1);
    EXPECT_EQ(tqProcessOrders(&e.sys), 0);
    EXPECT_EQ(tqProcessOrders(&e.sys), 0);
    EXPECT_EQ(e.sys.current, 2) << "current stays at the bar count once the bars are exhausted";

    Engine one(flatBars({10}));
    EXPECT_EQ(tqProcessOrders(&one.sys), 1);
    // An order placed on the only bar has no later bar on which to become eligible, so it never
    // fills.
    ASSERT_EQ(tqBuyToOpen(&one.sys, "b", 1, 0, 1, 0), 0);
    EXPECT_EQ(tqProcessOrders(&one.sys), 0);
    EXPECT_EQ(one.sys.ntrades, 0);

    Engine none(std::vector<BarPrices>{});
    // With no bars, the first call still returns 1 and the second returns 0.
    EXPECT_EQ(tqProcessOrders(&none.sys), 1);
    EXPECT_EQ(tqProcessOrders(&none.sys), 0);
}

TEST(Placement, StoresTheOrderAsPlaced) {
    Engine e(flatBars({10, 11, 12}));
    e.next();
    // A market order (type 1) stores price 0 for a buy and FLT_MAX for a sell, whatever price is
    // passed. The last argument sets onebar.
    ASSERT_EQ(tqBuyToOpen(&e.sys, "buy", 5, 123.0, 1, 1), 0);
    ASSERT_EQ(tqSellToOpen(&e.sys, "sell", 6, 123.0, 1, 0), 0);
    // The name is cut to 19 characters, as o[2] shows below.
    ASSERT_EQ(tqSellToClose(&e.sys, "a name of more than nineteen", "from", 7, 9.5, 2, 0), 0);
    // A null fromentry is stored as an empty string.
    ASSERT_EQ(tqBuyToClose(&e.sys, "cover", nullptr, 8, 13.25, 3, 1), 0);
    ASSERT_EQ(e.sys.norders, 4);
    const TqOrder *o = e.sys.orders;
    EXPECT_STREQ(o[0].name, "buy");
    EXPECT_EQ(o[0].action, TQ_ACTION_ENTRY);
    EXPECT_EQ(o[0].side, TQ_SIDE_BUY);
    EXPECT_EQ(o[0].price, 0.0) << "market buy";
    EXPECT_EQ(o[0].onebar, 1);
    EXPECT_EQ(o[1].price, TQ_MARKET_SELL_PRICE);
    EXPECT_EQ(o[1].price, static_cast<double>(FLT_MAX));
    EXPECT_STREQ(o[2].name, "a name of more than");
    EXPECT_STREQ(o[2].fromentry, "from");
    EXPECT_EQ(o[2].action, TQ_ACTION_EXIT);
    EXPECT_EQ(o[2].side, TQ_SIDE_SELL);
    EXPECT_EQ(o[2].price, 9.5);
    EXPECT_EQ(o[2].ordertype, 2);
    EXPECT_STREQ(o[3].fromentry, "");
    EXPECT_EQ(o[3].side, TQ_SIDE_BUY);
    for (int i = 0; i < 4; ++i) {
        // Every order carries the date of the bar it was placed on (bar 0 here) and starts with
        // done 0.
        EXPECT_EQ(o[i].date, ordertest::firstDay());
        EXPECT_EQ(o[i].quantity, 5 + i);
        EXPECT_EQ(o[i].done, 0);
    }
}

TEST(Placement, RefusesWhatCannotBeAnOrder) {
    // The second Engine argument caps the tables at two orders, so the third valid order below
    // gets -3.
    Engine e(flatBars({10, 11}), 2);
    e.next();
    // A quantity of zero or less, or an order type outside 1 to 3, returns -1 and adds nothing.
    EXPECT_EQ(tqBuyToOpen(&e.sys, "zero", 0, 0, 1, 0), -1);
    EXPECT_EQ(tqSellToOpen(&e.sys, "negative", -100, 0, 1, 0), -1);
    EXPECT_EQ(tqSellToClose(&e.sys, "type 0", "", 1, 10, 0, 0), -1);
    EXPECT_EQ(tqBuyToClose(&e.sys, "type 4", "", 1, 10, 4, 0), -1);
    EXPECT_EQ(e.sys.norders, 0);
    EXPECT_EQ(tqBuyToOpen(&e.sys, "1", 1, 0, 1, 0), 0);
    EXPECT_EQ(tqBuyToOpen(&e.sys, "2", 1, 0, 1, 0), 0);
    EXPECT_EQ(tqBuyToOpen(&e.sys, "3", 1, 0, 1, 0), -3) << "the table is full";
    EXPECT_EQ(e.sys.norders, 2);
}

// Orders are walked entries first, buys before sells, buys by rising and
// sells by falling price; the table is left in that order.
TEST(Processing, SortsThePendingOrders) {
    Engine e(flatBars({10, 10, 10}));
    e.next();
    tqSellToClose(&e.sys, "x sell 5", "", 1, 5, 2, 0);
    tqBuyToClose(&e.sys, "x buy 30", "", 1, 30, 2, 0);
    tqSellToOpen(&e.sys, "e sell 20", 1, 20, 2, 0);
    tqBuyToOpen(&e.sys, "e buy 8", 1, 8, 2, 0);
    tqSellToClose(&e.sys, "x sell 19", "", 1, 19, 3, 0);
    tqSellToOpen(&e.sys, "e sell 30", 1, 30, 2, 0);
    tqBuyToOpen(&e.sys, "e buy mkt", 1, 0, 1, 0);
    tqBuyToClose(&e.sys, "x buy 3", "", 1, 3, 3, 0);
    tqBuyToOpen(&e.sys, "e buy 8 later", 1, 8, 2, 0);
    tqCancelOrder(&e.sys, "e buy mkt");  // leaves at this bar, unfilled
    // The flat bars at 10 reach none of these prices, so all eight priced orders stay pending and
    // come out of the next bar sorted.
    e.next();
    const char *expected[] = {"e buy 8", "e buy 8 later", "e sell 30", "e sell 20",
                              "x buy 3", "x buy 30", "x sell 19", "x sell 5"};
    ASSERT_EQ(e.sys.norders, 8);
    for (int i = 0; i < 8; ++i) EXPECT_STREQ(e.sys.orders[i].name, expected[i]);
    EXPECT_EQ(e.sys.ntrades, 0) << "the cancelled market order never filled";
}

TEST(Processing, OneEntryOfASidePerBar) {
    Engine e(flatBars({10, 11, 12}));
    e.next();
    // All three buys could fill on the next bar. Only the first placed fills, and the others of
    // the same side are removed unfilled.
    tqBuyToOpen(&e.sys, "first", 100, 0, 1, 0);
    tqBuyToOpen(&e.sys, "second", 100, 0, 1, 0);
    tqBuyToOpen(&e.sys, "limit", 100, 100, 2, 0);  // would fill too
    e.next();
    ASSERT_EQ(e.sys.ntrades, 1);
    EXPECT_STREQ(e.sys.trades[0].name, "first");
    EXPECT_EQ(e.sys.norders, 0) << "every buy entry leaves with the filled one";
    EXPECT_EQ(e.sys.longqty, 100);
}

TEST(Processing, OneBarOrdersExpireAndOthersWait) {
    Engine e({flat(10), flat(10), flat(10), {10, 12, 9, 11}});
    e.next();
    // Both orders are type 3 buys at 11.5, one with onebar 1 and one with onebar 0. The flat bars
    // at 10 never reach 11.5.
    tqBuyToOpen(&e.sys, "one bar", 1, 11.5, 3, 1);
    tqBuyToOpen(&e.sys, "waits", 1, 11.5, 3, 0);
    e.next();
    // The onebar order left after its first eligible bar, unfilled.
    ASSERT_EQ(e.sys.norders, 1);
    EXPECT_STREQ(e.sys.orders[0].name, "waits");
    e.next();
    EXPECT_EQ(e.sys.ntrades, 0);
    // The fourth bar's high of 12 reaches 11.5.
    e.next();
    ASSERT_EQ(e.sys.ntrades, 1);
    EXPECT_EQ(e.sys.trades[0].price, 13.0) << "nearest(11.5) + 1 with tick 1";
}

// An order placed on a bar waits for a later bar: a later date, or the same
// date once its time plus the delay has come.
TEST(Processing, EligibilityByDateTimeAndDelay) {
    const uint16_t nine = tqHMSToJulian(9, 0, 0), half = tqHMSToJulian(9, 30, 0), ten = tqHMSToJulian(10, 0, 0);
    const uint16_t late = tqHMSToJulian(15, 30, 0);
    BarPrices b9{10, 10, 10, 10, nine, 1}, b930{11, 11, 11, 11, half, 0}, b10{12, 12, 12, 12, ten, 0};
    BarPrices b1530{13, 13, 13, 13, late, 0}, next9{14, 14, 14, 14, nine, 1};
    Engine e({b9, b930, b10, b1530, next9});
    // The delay is added to the time of the placing bar. With 45 minutes, an order placed at 9:00
    // waits for a bar at 9:45 or later on the same date.
    e.sys.delay = tqHMSToJulian(0, 45, 0);
    e.next();
    tqBuyToOpen(&e.sys, "after 45 minutes", 1, 0, 1, 0);
    e.next();
    EXPECT_EQ(e.sys.ntrades, 0) << "9:00 + 45 minutes is later than 9:30";
    e.next();
    ASSERT_EQ(e.sys.ntrades, 1);
    // The market buy fills at the open of the 10:00 bar, which is 12.
    EXPECT_EQ(e.sys.trades[0].price, 12.0);
    e.sys.delay = 0;
    e.next();
    // The order is placed on the 15:30 bar. The next bar's time, 9:00, is earlier, so only its
    // later date makes the order eligible.
    tqSellToClose(&e.sys, "next morning", "", 1, 0, 1, 0);
    e.next();
    EXPECT_EQ(e.sys.ntrades, 0) << "an order of the evening before fills in the morning";
    // Entry at 12 and exit at the next morning's open of 14 on one contract give 2.0.
    EXPECT_EQ(e.sys.longstats.netprofit, 2.0);
}

TEST(Processing, ReversalClosesTheOtherSideFirst) {
    Engine e(flatBars({10, 10, 12, 15, 13}));
    e.next();
    // Market entries fill at the next bar's open: the long at 10 on bar 1, the short at 12 on bar
    // 2.
    tqBuyToOpen(&e.sys, "long entry", 100, 0, 1, 0);
    e.next();
    EXPECT_EQ(e.sys.position, TQ_POSITION_LONG);
    EXPECT_EQ(e.sys.longqty, 100);
    tqSellToOpen(&e.sys, "short entry", 100, 0, 1, 0);
    // With reverse on, filling the short first closes the 100 long at the same price.
    e.next();
    EXPECT_EQ(e.sys.position, TQ_POSITION_SHORT);
    EXPECT_EQ(e.sys.longqty, 0);
    EXPECT_EQ(e.sys.shortqty, 100);
    EXPECT_EQ(e.sys.netqty, 100);
    EXPECT_EQ(e.sys.avgprice, 12.0);
    ASSERT_EQ(e.sys.ntrades, 1) << "the closed long trade left the table";
    EXPECT_STREQ(e.sys.trades[0].name, "short entry");
    EXPECT_EQ(e.sys.longstats.totaltrades, 1);
    EXPECT_EQ(e.sys.longstats.netprofit, 200.0) << "closed at the short's fill price, 12";
    EXPECT_EQ(e.sys.shortstats.openprofit, 0.0);
    e.next();
    // Bar 3 closes at 15 against the short's 12, so 100 × (12 − 15) = −300. posbars counts bars 2
    // and 3.
    EXPECT_EQ(e.sys.shortstats.openprofit, -300.0);
    EXPECT_EQ(e.sys.netstats.openprofit, -300.0);
    EXPECT_EQ(e.sys.posbars, 2);
    EXPECT_EQ(e.sys.entrydate, ordertest::firstDay() + 2);

    // Without reversal both sides stay open and the larger one is the position.
    Engine both(flatBars({10, 10, 12, 12}));
    both.sys.reverse = 0;
    both.next();
    tqBuyToOpen(&both.sys, "long", 100, 0, 1, 0);
    tqSellToOpen(&both.sys, "short", 60, 0, 1, 0);
    // Both entries fill at 10 on bar 1, and netqty is 100 − 60 = 40 long.
    both.next();
    EXPECT_EQ(both.sys.ntrades, 2);
    EXPECT_EQ(both.sys.position, TQ_POSITION_LONG);
    EXPECT_EQ(both.sys.netqty, 40);
    both.next();
    // At bar 2's price of 12, the long makes 100 × 2 = 200 and the short 60 × −2 = −120, for a net
    // of 80.
    EXPECT_EQ(both.sys.longstats.openprofit, 200.0);
    EXPECT_EQ(both.sys.shortstats.openprofit, -120.0);
    EXPECT_EQ(both.sys.netstats.openprofit, 80.0);
}

TEST(Processing, ExitsCloseOldestTradesOrTheNamedEntry) {
    Engine e(flatBars({10, 10, 11, 12, 13, 14, 15}));
    e.next();
    // A, B and C fill at the opens of bars 1, 2 and 3, which are 10, 11 and 12.
    tqBuyToOpen(&e.sys, "A", 100, 0, 1, 0);
    e.next();
    tqBuyToOpen(&e.sys, "B", 100, 0, 1, 0);
    e.next();
    tqBuyToOpen(&e.sys, "C", 100, 0, 1, 0);
    e.next();
    ASSERT_EQ(e.sys.ntrades, 3);
    EXPECT_EQ(e.sys.longbars, 3) << "counted from the oldest open long trade";

    // Naming B closes only B's 100, at bar 4's open of 13, even though 500 were asked for.
    tqSellToClose(&e.sys, "B out", "B", 500, 0, 1, 0);
    e.next();
    ASSERT_EQ(e.sys.ntrades, 2);
    EXPECT_STREQ(e.sys.trades[0].name, "A");
    EXPECT_STREQ(e.sys.trades[1].name, "C");
    EXPECT_EQ(e.sys.longstats.netprofit, 200.0) << "B: 11 to 13";

    // An exit with no name closes the oldest trades first. All of A closes at 14 (+400), then 50
    // of C closes at 14 (+100), leaving 50 of C open.
    tqSellToClose(&e.sys, "any", "", 150, 0, 1, 0);
    e.next();
    ASSERT_EQ(e.sys.ntrades, 1);
    EXPECT_STREQ(e.sys.trades[0].name, "C");
    EXPECT_EQ(e.sys.trades[0].remaining, 50);
    EXPECT_EQ(e.sys.longqty, 50);
    EXPECT_EQ(e.sys.longstats.totaltrades, 3) << "every closed quantity counts once";
    EXPECT_EQ(e.sys.longstats.netprofit, 200.0 + 400 + 100);

    tqBuyToClose(&e.sys, "wrong side", "", 50, 0, 1, 0);  // no short trades: consumed anyway
    e.next();
    EXPECT_EQ(e.sys.norders, 0);
    EXPECT_EQ(e.sys.longqty, 50);
}

// Fills at 10.00 and 10.50 with tick and tick value 0.001: the trade stores
// 9.999 and 10.499 and earns 50.00, or 40.00 after two sides of 5.
TEST(Processing, ProfitOfAClosedTradeWithCosts) {
    struct Case { double sidecost, contractcost, profit; };
    // The contract-cost case takes 0.25 from each of the 100 contracts, so 50 − 25 = 25.
    for (const Case &c : {Case{0, 0, 50.0}, Case{5, 0, 40.0}, Case{0, 0.25, 25.0}}) {
        Engine e(flatBars({10.0f, 10.0f, 10.5f}));
        // With tick and tick value equal, one tick is worth one tick value, so the profit is the
        // price difference times the quantity: 0.5 × 100 = 50.
        e.sys.ticksize = e.sys.tickvalue = 0.001;
        e.sys.sidecost = c.sidecost;
        e.sys.contractcost = c.contractcost;
        e.next();
        tqBuyToOpen(&e.sys, "in", 100, 0, 1, 0);
        e.next();
        EXPECT_NEAR(e.sys.trades[0].price, 9.999, 1e-9);
        tqSellToClose(&e.sys, "out", "", 100, 0, 1, 0);
        e.next();
        EXPECT_NEAR(e.sys.longstats.netprofit, c.profit, 1e-9);
    }
    // A short trade earns the fall.
    Engine s(flatBars({10, 10, 7}));
    s.next();
    tqSellToOpen(&s.sys, "in", 3, 0, 1, 0);
    s.next();
    tqBuyToClose(&s.sys, "out", "", 3, 0, 1, 0);
    s.next();
    // Three contracts shorted at 10 and covered at 7 earn 3 × 3 = 9, and the net stats match the
    // short side.
    EXPECT_EQ(s.sys.shortstats.netprofit, 9.0);
    EXPECT_EQ(s.sys.netstats.netprofit, 9.0);
}

TEST(Processing, TickSizeZeroCountsAsTheDefault) {
    // Zero, negative and NaN tick sizes all give the same 50.0 as a valid grid, and the drawdown
    // stays finite.
    for (double tick : {0.0, -1.0, std::nan("")}) {
        Engine e(flatBars({10.0f, 10.0f, 10.5f, 10.5f}));
        e.sys.ticksize = tick;
        e.sys.tickvalue = 0.001;
        e.next();
        tqBuyToOpen(&e.sys, "in", 100, 0, 1, 0);
        e.next();
        tqSellToClose(&e.sys, "out", "", 100, 0, 1, 0);
        e.next();
        EXPECT_NEAR(e.sys.longstats.netprofit, 50.0, 1e-9) << tick;
        EXPECT_TRUE(std::isfinite(e.sys.longstats.maxdrawdown));
        EXPECT_TRUE(e.sys.ticksize == tick || (std::isnan(tick) && std::isnan(e.sys.ticksize)))
            << "the caller's field is left alone";
    }
}

// Prices at or below zero trade like any other. The remainder of a negative
// price is negative, so its floor moves toward zero: -5 with tick 0.01 is
// stored as -4.99.
TEST(Processing, ZeroAndNegativePrices) {
    Engine e(flatBars({0, 0, -5, -5, 0}));
    e.sys.ticksize = 0.01;
    e.next();
    tqSellToOpen(&e.sys, "short at 0", 10, 0, 1, 0);
    e.next();
    tqBuyToClose(&e.sys, "limit", "", 10, -4, 3, 0);  // the bar below the price fills at its high, -5
    e.next();
    EXPECT_EQ(e.sys.ntrades, 0);
    // The short entered at 0 and was covered at the stored -4.99. That is 4.99 per contract in
    // ticks of 0.01, times 10 contracts.
    EXPECT_NEAR(e.sys.shortstats.netprofit, 10 * 4.99 / 0.01, 1e-6);
    // A type 2 buy entry at -5 is reached by a bar whose low equals -5. The stored price is
    // floor(-5) = -4.99.
    tqBuyToOpen(&e.sys, "long at -5", 1, -5, 2, 0);
    e.next();
    ASSERT_EQ(e.sys.ntrades, 1);
    EXPECT_NEAR(e.sys.trades[0].price, -4.99, 1e-9);
    e.next();
    EXPECT_NEAR(e.sys.longstats.openprofit, 4.99 / 0.01, 1e-3) << "closing at 0";
}

TEST(Processing, FullTradeTableDropsEntryFills) {
    // The second argument leaves room for one order and one trade. With reverse off, the second
    // long entry finds the trade table full.
    Engine e(flatBars({10, 10, 11, 12, 13}), 1);
    e.sys.reverse = 0;
    e.next();
    tqBuyToOpen(&e.sys, "first", 1, 0, 1, 0);
    e.next();
    tqBuyToOpen(&e.sys, "no room", 1, 0, 1, 0);
    e.next();
    EXPECT_EQ(e.sys.ntrades, 1);
    EXPECT_EQ(e.sys.longqty, 1);
    EXPECT_EQ(e.sys.norders, 1) << "a dropped fill is no fill: the order waits";
    EXPECT_EQ(tqSellToClose(&e.sys, "out", "", 1, 0, 1, 0), -3) << "the order table is full too";
    // Cancelling with an empty name removed the waiting entry, as norders shows after the next
    // bar.
    tqCancelOrder(&e.sys, "");
    e.next();
    EXPECT_EQ(e.sys.norders, 0);
    // Now the exit fits in the table and closes the only trade on bar 4.
    ASSERT_EQ(tqSellToClose(&e.sys, "out", "", 1, 0, 1, 0), 0);
    e.next();
    EXPECT_EQ(e.sys.ntrades, 0);
    EXPECT_EQ(e.sys.norders, 0);
}

TEST(Processing, SignalsMarkEntriesAndExits) {
    Engine e(flatBars({10, 10, 11, 12, 13, 12}));
    TqArray signals{};
    ASSERT_EQ(tqAllocArray(&signals, 6), 0);
    // The engine writes into the array the test allocated, and the test frees it after reading.
    e.sys.signals = signals;
    e.next();
    tqBuyToOpen(&e.sys, "long", 1, 0, 1, 0);
    e.runTo(2);
    tqSellToOpen(&e.sys, "short", 1, 0, 1, 0);  // bar 3: long out (sell), short in
    e.runTo(4);
    tqBuyToClose(&e.sys, "cover", "", 1, 0, 1, 0);  // bar 5: short out (buy)
    e.runTo(5);
    // The flags per bar are 1 for a long entry, 8 for a short entry, 2 for a long exit by sell and
    // 4 for a short exit by buy. Bar 3 carries both the reversal's exit and its entry.
    const float expected[] = {0, 1, 0, 8 | 2, 0, 4};
    for (uint16_t i = 0; i < 6; ++i) EXPECT_EQ(tqGetArrayItem(&signals, i), expected[i]) << i;
    tqFreeArray(&signals);
}

TEST(Processing, ResetKeepsTheParameters) {
    Engine e(flatBars({10, 10, 12}));
    e.sys.ticksize = 0.5;
    e.sys.sidecost = 2;
    e.next();
    tqBuyToOpen(&e.sys, "in", 1, 0, 1, 0);
    e.next();
    tqSellToClose(&e.sys, "out", "", 1, 0, 1, 0);
    // Both of these orders are still pending when the reset runs.
    tqBuyToOpen(&e.sys, "again", 1, 0, 1, 0);
    // Reset clears the bar, both tables, the position and the stats, but keeps ticksize, sidecost
    // and the table size. Processing then starts again at bar 0.
    ASSERT_EQ(tqOrderSystemReset(&e.sys), 0);
    EXPECT_EQ(e.sys.current, -1);
    EXPECT_EQ(e.sys.norders, 0);
    EXPECT_EQ(e.sys.ntrades, 0);
    EXPECT_EQ(e.sys.position, 0);
    EXPECT_EQ(e.sys.longqty, 0);
    EXPECT_EQ(e.sys.longstats.maxcontracts, 0);
    EXPECT_EQ(e.sys.ticksize, 0.5);
    EXPECT_EQ(e.sys.sidecost, 2);
    EXPECT_EQ(e.sys.maxorders, 50);
    EXPECT_EQ(tqProcessOrders(&e.sys), 1);
    EXPECT_EQ(e.sys.current, 0);
}

// The detail file: a header at bar 0, then an entry line and an exit line
// for each closed quantity. A loss of 0.25 keeps its minus sign.
TEST(DetailFile, HeaderAndTradeLines) {
    Engine e(flatBars({10, 10, 10, 11, 12}));
    const std::string path = e.useDetailFile();
    e.sys.contractcost = 0.25;
    e.next();
    EXPECT_EQ(tqtest::readFile(path), " Trade Summary  Test\n\n"
                                      " Date     Time     Bar#   Name                    Price   Volume      Profit\n"
                                      " ---------------------------------------------------------------------------\n");
    tqBuyToOpen(&e.sys, "long", 1, 0, 1, 0);
    e.runTo(1);
    tqSellToClose(&e.sys, "flat out", "", 1, 0, 1, 0);
    e.runTo(2);
    tqSellToOpen(&e.sys, "short", 2, 0, 1, 0);
    e.runTo(3);
    tqBuyToClose(&e.sys, "cover", "", 2, 0, 1, 0);
    e.runTo(4);
    using ordertest::formatted;
    // Prices print as whole and thousandth parts. Each entry line starts with a newline, which
    // substr(1) drops because that blank line is listed as its own line.
    const char *entry = "\n %s %s %4i %c %-20s %4li.%03li %8li\n";
    const char *exit = " %s %s %4i %c %-20s %4li.%03li %8li %7li.%03li\n";
    ordertest::expectSameLines(
        tqtest::readFile(path),
        {" Trade Summary  Test\n", "\n",
         " Date     Time     Bar#   Name                    Price   Volume      Profit\n",
         " ---------------------------------------------------------------------------\n", "\n",
         formatted(entry, "01/03/24", "00:00:00", 1, 'B', "long", 10L, 0L, 1L).substr(1),
         " 01/04/24 00:00:00    2 S flat out               10.000        1      -0.250\n", "\n",
         formatted(entry, "01/05/24", "00:00:00", 3, 'S', "short", 11L, 0L, 2L).substr(1),
         formatted(exit, "01/06/24", "00:00:00", 4, 'B', "cover", 12L, 0L, 2L, -2L, 500L)});
}

// A detail file that cannot be created is reported at bar 0; a close that
// cannot append its lines leaves the trade open and uncounted, and later
// closes try again.
TEST(DetailFile, CannotBeWritten) {
    Engine e(flatBars({10, 10, 11, 12, 13}));
    // The folder does not exist yet, so opening the detail file on bar 0 fails with -2.
    const std::string folder = e.dir.str() + "/later";
    std::snprintf(e.sys.detailfile, sizeof e.sys.detailfile, "%s/detail.txt", folder.c_str());
    EXPECT_EQ(tqProcessOrders(&e.sys), -2);
    tqBuyToOpen(&e.sys, "in", 1, 0, 1, 0);
    e.runTo(1);
    tqSellToClose(&e.sys, "out", "", 1, 0, 1, 0);
    e.runTo(2);
    EXPECT_EQ(e.sys.ntrades, 1);
    EXPECT_EQ(e.sys.norders, 0) << "the exit was consumed";
    EXPECT_EQ(e.sys.longstats.totaltrades, 0);
    EXPECT_EQ(e.sys.position, TQ_POSITION_LONG);

    // Once the folder exists, the next exit closes the long at bar 3's open: 12 − 10 = 2.0.
    std::filesystem::create_directories(folder);
    tqSellToClose(&e.sys, "out again", "", 1, 0, 1, 0);
    e.runTo(3);
    EXPECT_EQ(e.sys.ntrades, 0);
    EXPECT_EQ(e.sys.longstats.totaltrades, 1);
    EXPECT_EQ(e.sys.longstats.netprofit, 2.0);
    EXPECT_NE(tqtest::readFile(folder + "/detail.txt").find("out again"), std::string::npos);
}

}  // namespace
