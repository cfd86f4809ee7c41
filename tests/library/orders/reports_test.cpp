// Trade statistics and the three reports, compared line by line with their
// formats.
#include "order_fixture.h"

#include <cmath>
#include <filesystem>

namespace {

using ordertest::BarPrices;
using ordertest::Engine;
using ordertest::flat;
using ordertest::formatted;

// Long round trips of one contract with tick and tick value 1, one order per
// bar: in at bar 1, out at bar 2, in at 3, out at 4 and so on. `exits` are
// the exit prices after entries at the previous exit price, starting at 100;
// one more bar follows the last exit.
struct RoundTrips {
    // Holds 2n + 2 flat bars for n exits: the opening bar, an entry and an exit bar for each
    // trade, and one closing bar.
    std::vector<BarPrices> bars;
    // With exits {110, 130} the bars are 100, 100, 110, 110, 130, 130, so each trade enters at the
    // previous exit price and leaves at its own.
    explicit RoundTrips(std::initializer_list<float> exits) {
        float price = 100;
        bars = {flat(price)};
        for (float exit : exits) {
            bars.push_back(flat(price));
            bars.push_back(flat(exit));
            price = exit;
        }
        bars.push_back(flat(price));
    }
    // Needs an engine built from RoundTrips bars with `count` exits. An order placed after bar k
    // is processed fills on bar k + 1 at that bar's flat price. The first and last next() calls
    // cover bar 0 and the final bar, so every bar is processed once. A failed ASSERT here returns
    // only from this helper, not from the test.
    static void trade(Engine &e, std::size_t count) {
        e.next();
        for (std::size_t i = 0; i < count; ++i) {
            ASSERT_EQ(tqBuyToOpen(&e.sys, "in", 1, 0, 1, 0), 0);
            e.next();
            ASSERT_EQ(tqSellToClose(&e.sys, "out", "", 1, 0, 1, 0), 0);
            e.next();
        }
        e.next();
    }
};

// Three winners of 10, 20 and 30 and one loser of -15, all long.
struct Example : Engine {
    // Ten bars (100, 100, 110, 110, 130, 130, 160, 160, 145, 145) give the trades +10, +20, +30
    // and -15.
    Example() : Engine(RoundTrips({110, 130, 160, 145}).bars) { RoundTrips::trade(*this, 4); }
};

TEST(TradeStatistics, ThreeWinnersAndOneLoser) {
    Example e;
    const TqTradeStats &l = e.sys.longstats;
    EXPECT_EQ(l.netprofit, 45);
    EXPECT_EQ(l.grossprofit, 60);
    EXPECT_EQ(l.grossloss, -15);
    EXPECT_EQ(l.totaltrades, 4);
    EXPECT_EQ(l.pctprofitable, 75);
    EXPECT_EQ(l.nwin, 3);
    EXPECT_EQ(l.nloss, 1);
    EXPECT_EQ(l.largestwin, 30);
    EXPECT_EQ(l.largestloss, -15);
    EXPECT_EQ(l.avgwin, 20);
    EXPECT_EQ(l.avgloss, -15);
    // Average win 20 over the size of the average loss 15.
    EXPECT_NEAR(l.winlossratio, 4.0 / 3, 1e-12);
    // 45 net over 4 trades.
    EXPECT_EQ(l.avgtrade, 11.25);
    EXPECT_EQ(l.maxconsecwin, 3);
    EXPECT_EQ(l.maxconsecloss, 1);
    // A trade entering on bar k and leaving on bar k + 1 counts as 2 bars here.
    EXPECT_EQ(l.avgbarswin, 2);
    EXPECT_EQ(l.avgbarsloss, 2);
    EXPECT_EQ(l.maxdrawdown, -30) << "the range of closes of the 130 to 160 trade";
    // Gross profit 60 over the size of the gross loss 15.
    EXPECT_EQ(l.profitfactor, 4);
    EXPECT_EQ(l.maxcontracts, 1);
    EXPECT_EQ(l.accountsize, 30);
    // Net profit over account size, in percent: 45 / 30 * 100.
    EXPECT_EQ(l.returnonaccount, 150);
    // The three winners are shrunk by the square root of their count and the one loser is grown by
    // the square root of its count: (3 - 1.732) * 20 / 4 = 6.34 over 15 * 2 / 4 = 7.5, about
    // 0.845.
    EXPECT_NEAR(l.prr, ((3 - std::sqrt(3.0)) / 4 * 60 / 3) / (15 * (1 + 1) / 4.0 / 1), 1e-12);
    EXPECT_NEAR(l.prr, 0.845, 0.001);
    // These are the runs still open at the end: the last trade lost.
    EXPECT_EQ(l.consecwin, 0);
    EXPECT_EQ(l.consecloss, 1);
    // NET is the long side here; the short side saw nothing.
    const TqTradeStats &n = e.sys.netstats;
    // Only members of one type fit in this list; the counts are checked one by one after the loop.
    for (auto field : {&TqTradeStats::netprofit, &TqTradeStats::grossprofit, &TqTradeStats::grossloss,
                       &TqTradeStats::pctprofitable, &TqTradeStats::largestwin, &TqTradeStats::largestloss,
                       &TqTradeStats::avgwin, &TqTradeStats::avgloss, &TqTradeStats::winlossratio,
                       &TqTradeStats::avgtrade, &TqTradeStats::avgbarswin, &TqTradeStats::avgbarsloss,
                       &TqTradeStats::maxdrawdown, &TqTradeStats::profitfactor, &TqTradeStats::maxcontracts,
                       &TqTradeStats::accountsize, &TqTradeStats::returnonaccount, &TqTradeStats::prr}) {
        EXPECT_EQ(n.*field, l.*field);
        EXPECT_EQ(e.sys.shortstats.*field, 0);
    }
    EXPECT_EQ(n.totaltrades, 4);
    EXPECT_EQ(n.nwin, 3);
    EXPECT_EQ(n.maxconsecwin, 3);
}

TEST(TradeStatistics, NetCombinesBothSides) {
    // Long +10 (bars 1-2), short +4 (bars 3-5, 110 down to 106), long -3 (6-7).
    Engine e({flat(100), flat(100), flat(110), flat(110), flat(108), flat(106), flat(106), flat(103), flat(103)});
    // After bar 0 `current` is 0, so each order below fills on the bar after the one runTo stops
    // at.
    e.next();
    tqBuyToOpen(&e.sys, "l", 1, 0, 1, 0);
    e.runTo(1);
    tqSellToClose(&e.sys, "lx", "", 1, 0, 1, 0);
    e.runTo(2);
    tqSellToOpen(&e.sys, "s", 1, 0, 1, 0);
    e.runTo(3);
    // No order is placed between these two calls, so the short stays open through bar 4 and spans
    // bars 3 to 5, three bars.
    e.runTo(4);
    tqBuyToClose(&e.sys, "sx", "", 1, 0, 1, 0);
    e.runTo(5);
    tqBuyToOpen(&e.sys, "l", 1, 0, 1, 0);
    e.runTo(6);
    tqSellToClose(&e.sys, "lx", "", 1, 0, 1, 0);
    e.runTo(7);
    const TqTradeStats &n = e.sys.netstats, &s = e.sys.shortstats;
    EXPECT_EQ(s.netprofit, 4);
    EXPECT_EQ(s.avgbarswin, 3);
    EXPECT_EQ(s.maxdrawdown, -4);
    // 10 + 4 - 3.
    EXPECT_EQ(n.netprofit, 11);
    EXPECT_EQ(n.totaltrades, 3);
    EXPECT_EQ(n.nwin, 2);
    EXPECT_EQ(n.nloss, 1);
    EXPECT_EQ(n.avgwin, 7);
    EXPECT_EQ(n.avgbarswin, 2) << "(2 + 3) / 2 bars in whole numbers";
    EXPECT_EQ(n.largestwin, 10);
    EXPECT_EQ(n.largestloss, -3);
    EXPECT_EQ(n.maxdrawdown, -10);
    EXPECT_EQ(n.profitfactor, 14.0 / 3);
    // In time order the trades go win, win, loss, so one combined run would give 2, yet net
    // reports 1.
    EXPECT_EQ(n.maxconsecwin, 1) << "the longest run of either side";
}

TEST(TradeStatistics, BreakEvenTradesAndAccountFigures) {
    // The trades are +10, 0 and +10.
    Engine e(RoundTrips({110, 110, 120}).bars);
    e.sys.marginpct = 0;
    RoundTrips::trade(e, 3);
    const TqTradeStats &l = e.sys.longstats;
    EXPECT_EQ(l.totaltrades, 3);
    // The trade of 0 counts in the total but as neither a win nor a loss.
    EXPECT_EQ(l.nwin, 2);
    EXPECT_EQ(l.nloss, 0);
    EXPECT_EQ(l.maxconsecwin, 2) << "a profit of 0 breaks no run";
    EXPECT_EQ(l.consecwin, 2);
    // 2 wins of 3 trades, in percent.
    EXPECT_DOUBLE_EQ(l.pctprofitable, 200.0 / 3);
    EXPECT_EQ(l.profitfactor, 0) << "no loss: kept at 0";
    // With no loss the value is the shrunk winners alone: (2 - 1.414) / 3 * 20 / 2, about 1.95.
    EXPECT_DOUBLE_EQ(l.prr, ((2 - std::sqrt(2.0)) / 3) * 20 / 2);
    EXPECT_EQ(l.accountsize, 0) << "margin 0: no account figures";
    EXPECT_EQ(l.returnonaccount, 0);

    // The trades are +10 and -20, so net is -10.
    Engine half(RoundTrips({110, 90}).bars);
    half.sys.marginpct = 50;
    RoundTrips::trade(half, 2);
    EXPECT_EQ(half.sys.longstats.maxdrawdown, -20);
    EXPECT_EQ(half.sys.longstats.accountsize, 40);
    // -10 / 40 * 100.
    EXPECT_EQ(half.sys.longstats.returnonaccount, -25);
}

std::vector<std::string> summaryLines(const char *dates, const TqTradeStats &n, const TqTradeStats &l,
                                      const TqTradeStats &s) {
    // Money given here is whole or has two exact decimals, and is not between -1 and 0.
    const auto m = [](double v) { return std::pair<long, long>(long(v), std::lround(std::fabs(v - long(v)) * 100)); };
    const auto money = [&](const char *label, double TqTradeStats::*f) {
        const auto [a, b] = m(n.*f);
        const auto [c, d] = m(l.*f);
        const auto [x, y] = m(s.*f);
        // The label, then the net, long and short columns, each eight digits wide with a two-digit
        // fraction.
        return formatted("%s%8li.%02li  %8li.%02li  %8li.%02li\n", label, a, b, c, d, x, y);
    };
    const auto whole = [&](double TqTradeStats::*f) {
        // Truncates, so a percentage of 200 / 3 would print as 66.
        return std::make_tuple(long(n.*f), long(l.*f), long(s.*f));
    };
    const auto [pn, pl, ps] = whole(&TqTradeStats::pctprofitable);
    const auto [wn, wl, ws] = whole(&TqTradeStats::avgbarswin);
    const auto [ln, ll, ls] = whole(&TqTradeStats::avgbarsloss);
    const auto [cn, cl, cs] = whole(&TqTradeStats::maxcontracts);
    // Return on account is split like money but printed with a percent sign.
    const auto [rn, rnd] = m(n.returnonaccount);
    const auto [rl, rld] = m(l.returnonaccount);
    const auto [rs, rsd] = m(s.returnonaccount);
    // The summary has 28 lines in this order, so an index such as 4 (net profit), 15 (win/loss
    // ratio) or 26 (PRR) names a fixed row.
    return {
        "--------------------------------------------------------------\n",
        dates,
        "\n",
        "                                 NET         LONG        SHORT\n",
        money("  Total net profit       ", &TqTradeStats::netprofit),
        money("  Gross profit           ", &TqTradeStats::grossprofit),
        money("  Gross loss             ", &TqTradeStats::grossloss),
        formatted("  Total # of trades         %5ld        %5ld        %5ld \n", long(n.totaltrades),
                  long(l.totaltrades), long(s.totaltrades)),
        formatted("  Percent Profitable          %3li          %3li          %3li\n", pn, pl, ps),
        formatted("  Number winning trades     %5d        %5d        %5d \n", n.nwin, l.nwin, s.nwin),
        formatted("  Number losing trades      %5d        %5d        %5d \n", n.nloss, l.nloss, s.nloss),
        money("  Largest winning trade  ", &TqTradeStats::largestwin),
        money("  Largest losing trade   ", &TqTradeStats::largestloss),
        money("  Average winning trade  ", &TqTradeStats::avgwin),
        money("  Average losing trade   ", &TqTradeStats::avgloss),
        money("  Ratio avg win/avg loss ", &TqTradeStats::winlossratio),
        money("  Avg trade(win & loss)  ", &TqTradeStats::avgtrade),
        formatted("  Max consec. winners       %5d        %5d        %5d \n", n.maxconsecwin, l.maxconsecwin,
                  s.maxconsecwin),
        formatted("  Max consec. losers        %5d        %5d        %5d \n", n.maxconsecloss, l.maxconsecloss,
                  s.maxconsecloss),
        formatted("  Avg # bars in winners     %5li        %5li        %5li\n", wn, wl, ws),
        formatted("  Avg # bars in losers      %5li        %5li        %5li\n", ln, ll, ls),
        money("  Max intraday drawdown  ", &TqTradeStats::maxdrawdown),
        money("  Profit factor          ", &TqTradeStats::profitfactor),
        formatted("  Max # contracts held  %9li    %9li     %9li\n", cn, cl, cs),
        money("  Account size required  ", &TqTradeStats::accountsize),
        formatted("  Return on account      %8li.%02li%%  %8li.%02li%%  %8li.%02li%%\n", rn, rnd, rl, rld, rs, rsd),
        money("  PRR                    ", &TqTradeStats::prr),
        money("  Open Position P/L      ", &TqTradeStats::openprofit),
    };
}

TEST(ProfitReport, NoTrades) {
    Engine e({flat(1), flat(2), flat(3)});
    // Runs through every bar and stops at the first result other than 1, which next() would treat
    // as a failure.
    while (tqProcessOrders(&e.sys) == 1) {
    }
    const std::string path = e.dir.str() + "/report.txt";
    ASSERT_EQ(tqProfitRpt(&e.sys, path.c_str(), 0), 0);
    const TqTradeStats zero{};
    // The system name, then the dates of the first and last bars, which here are the three days
    // from 01/02/24.
    const std::vector<std::string> expected = summaryLines("Test  01/02/24 - 01/04/24  \n", zero, zero, zero);
    ordertest::expectSameLines(tqtest::readFile(path), expected);
    // Money reads 0.00 right-aligned, counts 0.
    EXPECT_EQ(expected[4], "  Total net profit              0.00         0.00         0.00\n");
    EXPECT_EQ(expected[7], "  Total # of trades             0            0            0 \n");
}

TEST(ProfitReport, ThreeWinnersAndOneLoser) {
    Example e;
    const std::string path = e.dir.str() + "/report.txt";
    ASSERT_EQ(tqProfitRpt(&e.sys, path.c_str(), 0), 0);
    // Filled by hand with 1.33 and 0.84 where the engine holds 4/3 and about 0.845, so that m
    // yields exactly the two digits the report shows.
    TqTradeStats l{};
    l.netprofit = 45, l.grossprofit = 60, l.grossloss = -15, l.totaltrades = 4, l.pctprofitable = 75;
    l.nwin = 3, l.nloss = 1, l.largestwin = 30, l.largestloss = -15, l.avgwin = 20, l.avgloss = -15;
    l.winlossratio = 1.33, l.avgtrade = 11.25, l.maxconsecwin = 3, l.maxconsecloss = 1, l.avgbarswin = 2;
    l.avgbarsloss = 2, l.maxdrawdown = -30, l.profitfactor = 4, l.maxcontracts = 1, l.accountsize = 30;
    l.returnonaccount = 150, l.prr = 0.84;
    const std::vector<std::string> expected = summaryLines("Test  01/02/24 - 01/11/24  \n", l, l, TqTradeStats{});
    ordertest::expectSameLines(tqtest::readFile(path), expected);
    EXPECT_EQ(expected[15], "  Ratio avg win/avg loss        1.33         1.33         0.00\n");
    EXPECT_EQ(expected[26], "  PRR                           0.84         0.84         0.00\n");

    // Appending adds a second copy; a folder that does not exist gives -4.
    ASSERT_EQ(tqProfitRpt(&e.sys, path.c_str(), 1), 0);
    // 28 lines per copy, so 56 in all.
    EXPECT_EQ(ordertest::lines(tqtest::readFile(path)).size(), 2 * expected.size());
    EXPECT_EQ(tqProfitRpt(&e.sys, (e.dir.str() + "/no/report.txt").c_str(), 0), -4);
}

TEST(ProfitReport, MoneyBetweenMinusOneAndZeroKeepsItsSign) {
    Engine e(RoundTrips({100}).bars);
    e.sys.sidecost = 0.125;  // one trade of 0 points: -0.25
    RoundTrips::trade(e, 1);
    const std::string path = e.dir.str() + "/report.txt";
    ASSERT_EQ(tqProfitRpt(&e.sys, path.c_str(), 0), 0);
    const auto got = ordertest::lines(tqtest::readFile(path));
    // Written out as text, because summaryLines would print 0.25 here without its sign.
    EXPECT_EQ(got[4], "  Total net profit             -0.25        -0.25         0.00\n");
    EXPECT_EQ(got[12], "  Largest losing trade         -0.25        -0.25         0.00\n");
}

TEST(ProfitReport1, TemplateOfCodes) {
    Example e;
    const std::string path = e.dir.str() + "/line.txt";
    // Each three-letter code becomes a value twelve characters wide with two decimals, and the
    // commas are copied as written: NNP net profit 45, NPF profit factor 4, LNT long trade count
    // 4.
    ASSERT_EQ(tqProfitRpt1(&e.sys, path.c_str(), 0, "", "NNP,NPF,LNT"), 0);
    EXPECT_EQ(tqtest::readFile(path), "       45.00,        4.00,        4.00\n");

    struct Case { const char *header, *templ, *text; };
    const Case cases[] = {
        {"", "XYZ", "         XYZ\n"},
        {"", " , ;|", " , ;|\n"},
        {"", "", "\n"},
        {"Run 100%% done\n", "lnw snl xNP SPF lgl", "Run 100% done\n        3.00         0.00        45.00         0.00       -15.00\n"},
        {"", "NMWnmlNWS", "        3.00        1.00        2.00\n"},
        {"", "NRA/NAS/NPR/NPP", "      150.00/       30.00/        0.84/       75.00\n"},
        {"", "NNPNP", "       45.00          NP\n"},      // a trailing run of two
        // Caller texts are never a format: stray percent signs stand as written.
        {"%s%n%d %", "%s%n%d%", "%s%n%d %%%%         snd%\n"},
        {"\x01\xff%%%\n", "\xe4NNP\xe4", "\x01\xff%%\n\xe4       45.00\xe4\n"},
    };
    // Each call with append 0 rewrites the file, so the file holds only that call's output.
    for (const Case &c : cases) {
        ASSERT_EQ(tqProfitRpt1(&e.sys, path.c_str(), 0, c.header, c.templ), 0) << c.templ;
        EXPECT_EQ(tqtest::readFile(path), c.text) << c.templ;
    }
    // A null header writes no header; the appended line is the long loser count, 1.
    ASSERT_EQ(tqProfitRpt1(&e.sys, path.c_str(), 1, nullptr, "LNL"), 0);
    EXPECT_EQ(tqtest::readFile(path), std::string(cases[8].text) + "        1.00\n");
    // This function reports a missing folder as -2, where tqProfitRpt gives -4.
    EXPECT_EQ(tqProfitRpt1(&e.sys, (e.dir.str() + "/no/line.txt").c_str(), 0, "", "NNP"), -2);
}

TEST(PrintOrders, PendingOrdersOneLineEach) {
    Engine e({flat(10), flat(10), flat(10)});
    const std::string path = e.dir.str() + "/orders.txt";
    e.next();
    // After bar 0 no order is pending.
    ASSERT_EQ(tqPrintOrders(&e.sys, path.c_str(), 0), 0);
    EXPECT_FALSE(std::filesystem::exists(path)) << "no pending orders: no file";

    // The calls take indexes 0 to 3; the cancelled one keeps index 2, which is why the printed
    // indexes skip it.
    tqBuyToOpen(&e.sys, "buy limit", 100, 9.5, 2, 0);
    tqSellToOpen(&e.sys, "sell market", 20, 0, 1, 1);
    tqSellToClose(&e.sys, "cancelled", "", 5, 8, 2, 0);
    tqBuyToClose(&e.sys, "cover", "", 7, 12.125, 3, 1);
    tqCancelOrder(&e.sys, "cancelled");
    ASSERT_EQ(tqPrintOrders(&e.sys, path.c_str(), 0), 0);
    // In each line the first flag is 2 for the to-open calls and 1 for the to-close calls, and the
    // second is 1 for buys and 2 for sells. The third and fourth echo the last two arguments of
    // the order call. The price has three decimals, so 9.5 prints as 9.500 and 12.125 as 12.125.
    const char *format = "%4i %s %s %-20s %c %c %c %c %8li %4li.%03li\n";
    ordertest::expectSameLines(tqtest::readFile(path),
                               {"\n", "Open Orders\n",
                                formatted(format, 0, "01/02/24", "00:00:00", "buy limit", '2', '1', '2', '0', 100L, 9L, 500L),
                                formatted(format, 1, "01/02/24", "00:00:00", "sell market", '2', '2', '1', '1', 20L, 0L, 0L),
                                formatted(format, 3, "01/02/24", "00:00:00", "cover", '1', '1', '3', '1', 7L, 12L, 125L)});
    EXPECT_EQ(tqPrintOrders(&e.sys, (e.dir.str() + "/no/orders.txt").c_str(), 0), -4);

    // A null name cancels every order.
    tqCancelOrder(&e.sys, nullptr);
    // Removed first because an empty list writes no file, so the old file would otherwise still be
    // there.
    std::filesystem::remove(path);
    ASSERT_EQ(tqPrintOrders(&e.sys, path.c_str(), 0), 0);
    EXPECT_FALSE(std::filesystem::exists(path)) << "only cancelled orders: none pending";
}

}  // namespace
