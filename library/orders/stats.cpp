// Performance statistics: the block of a closed trade's side is counted,
// then the derived figures of both side blocks and the NET block follow.
// A figure whose divisor is 0 keeps its previous value.
#include "orders/internal.h"

#include <algorithm>
#include <cmath>

namespace tq::orders {
namespace {

// The 16-bit counters stop at their largest value instead of wrapping.
int16_t plus(int16_t counter, long amount) {
    return static_cast<int16_t>(std::clamp<long>(counter + amount, INT16_MIN, INT16_MAX));
}

// Lowest minus highest close over the trade's bars, both ends included.
double closeRange(const TqOrderSystem &s, int first, int last) {
    float lowest = 0, highest = 0;
    first = std::clamp(first, 0, 65535);
    last = std::clamp(last, first, 65535);
    tqArrayStats(&s.bars.close, &lowest, &highest, nullptr, nullptr, static_cast<uint16_t>(first),
                 static_cast<uint16_t>(last), 0);
    return static_cast<double>(lowest) - static_cast<double>(highest);
}

void accountFigures(const TqOrderSystem &s, TqTradeStats &b) {
    if (s.marginpct == 0) return;
    b.accountsize = std::fabs(b.maxdrawdown) / (s.marginpct / 100);
    if (b.accountsize != 0) b.returnonaccount = b.netprofit * 100 / b.accountsize;
}

// Averages and ratios of a block from its sums and counts.
void averages(TqTradeStats &b, int barsWon, int barsLost) {
    if (b.nwin != 0) {
        b.avgwin = b.grossprofit / b.nwin;
        b.avgbarswin = barsWon / b.nwin;
    }
    if (b.nloss != 0) {
        b.avgloss = b.grossloss / b.nloss;
        b.avgbarsloss = barsLost / b.nloss;
    }
    if (b.totaltrades != 0) {
        b.pctprofitable = static_cast<double>(b.nwin) / b.totaltrades * 100;
        b.avgtrade = b.netprofit / b.totaltrades;
    }
    if (b.avgloss != 0) b.winlossratio = std::fabs(b.avgwin / b.avgloss);
}

void profitFactor(TqTradeStats &b) {
    if (b.grossloss != 0) b.profitfactor = std::fabs(b.grossprofit / b.grossloss);
}

// Pessimistic return ratio: the gross profit shrunk and the gross loss grown
// by the square root of their trade counts.
void pessimisticReturn(TqTradeStats &b) {
    const double w = b.nwin, l = b.nloss, t = b.totaltrades;
    const double a = w != 0 ? ((w - std::sqrt(w)) / t) * b.grossprofit / w : 0.0;
    const double d = l != 0 ? (-b.grossloss) * ((std::sqrt(l) + l) / t) / l : 0.0;
    b.prr = d != 0 ? a / d : a;
}

void countTrade(const TqOrderSystem &s, TqTradeStats &b, double profit, long barsHeld, double drawdown) {
    if (b.totaltrades < INT32_MAX) ++b.totaltrades;
    if (profit > 0) {
        b.nwin = plus(b.nwin, 1);
        b.consecwin = plus(b.consecwin, 1);
        b.consecloss = 0;
        b.grossprofit += profit;
        b.largestwin = std::max(b.largestwin, profit);
        b.maxconsecwin = std::max(b.maxconsecwin, b.consecwin);
        b.barswin = plus(b.barswin, barsHeld);
    } else if (profit < 0) {
        b.nloss = plus(b.nloss, 1);
        b.consecloss = plus(b.consecloss, 1);
        b.consecwin = 0;
        b.grossloss += profit;
        b.largestloss = std::min(b.largestloss, profit);
        b.maxconsecloss = std::max(b.maxconsecloss, b.consecloss);
        b.barsloss = plus(b.barsloss, barsHeld);
    }
    b.netprofit = b.grossprofit + b.grossloss;
    profitFactor(b);
    b.maxdrawdown = std::min(b.maxdrawdown, drawdown);
    accountFigures(s, b);
}

void combine(const TqOrderSystem &s, TqTradeStats &net, const TqTradeStats &l, const TqTradeStats &sh) {
    net.netprofit = l.netprofit + sh.netprofit;
    net.grossprofit = l.grossprofit + sh.grossprofit;
    net.grossloss = l.grossloss + sh.grossloss;
    net.totaltrades = static_cast<int32_t>(std::min<int64_t>(int64_t(l.totaltrades) + sh.totaltrades, INT32_MAX));
    net.nwin = plus(l.nwin, sh.nwin);
    net.nloss = plus(l.nloss, sh.nloss);
    net.largestwin = std::max(l.largestwin, sh.largestwin);
    net.largestloss = std::min(l.largestloss, sh.largestloss);
    net.maxconsecwin = std::max(l.maxconsecwin, sh.maxconsecwin);
    net.maxconsecloss = std::max(l.maxconsecloss, sh.maxconsecloss);
    net.maxcontracts = std::max(l.maxcontracts, sh.maxcontracts);
    net.maxdrawdown = std::min(l.maxdrawdown, sh.maxdrawdown);
    // The NET average bars come from the sides' bar sums over the NET counts.
    averages(net, l.barswin + sh.barswin, l.barsloss + sh.barsloss);
    profitFactor(net);
    accountFigures(s, net);
}

}  // namespace

void recordClose(TqOrderSystem &s, const TqTrade &trade, const Exit &exit, double profit) {
    const double drawdown =
        closeRange(s, trade.bar, exit.bar) * exit.quantity * s.tickvalue / tickSize(s);
    TqTradeStats &side = trade.side == TQ_SIDE_BUY ? s.longstats : s.shortstats;
    countTrade(s, side, profit, static_cast<long>(exit.bar) - trade.bar + 1, drawdown);
    averages(s.longstats, s.longstats.barswin, s.longstats.barsloss);
    averages(s.shortstats, s.shortstats.barswin, s.shortstats.barsloss);
    combine(s, s.netstats, s.longstats, s.shortstats);
    for (TqTradeStats *b : {&s.longstats, &s.shortstats, &s.netstats}) pessimisticReturn(*b);
}

}  // namespace tq::orders
