// One bar of the order engine: eligible orders filled at the bar's prices,
// trades opened and closed, the position brought up to date.
#include "orders/internal.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>

namespace tq::orders {
namespace {

int64_t clampTo32(int64_t v) { return std::clamp<int64_t>(v, INT32_MIN, INT32_MAX); }

// A double as a single float, held within the float range.
float toFloat(double v) {
    if (std::isnan(v)) return static_cast<float>(v);
    return static_cast<float>(std::clamp<double>(v, -FLT_MAX, FLT_MAX));
}

// Order of processing: entries before exits; within each, buys before sells;
// buys by rising price, sells by falling price (so market orders come first).
// A price that is not a number comes last in its group.
bool processedBefore(const TqOrder &a, const TqOrder &b) {
    const auto group = [](const TqOrder &o) {
        return (o.action == TQ_ACTION_ENTRY ? 0 : 2) + (o.side == TQ_SIDE_BUY ? 0 : 1);
    };
    const int ga = group(a), gb = group(b);
    if (ga != gb) return ga < gb;
    const bool nanA = std::isnan(a.price), nanB = std::isnan(b.price);
    if (nanA || nanB) return !nanA && nanB;
    return a.side == TQ_SIDE_BUY ? a.price < b.price : a.price > b.price;
}

void sortOrders(TqOrder *orders, int n) {
    if (n > 16) {
        std::stable_sort(orders, orders + n, processedBefore);
        return;
    }
    // A few orders: insertion sort, stable and without allocation.
    for (int i = 1; i < n; ++i) {
        const TqOrder o = orders[i];
        int j = i;
        for (; j > 0 && processedBefore(o, orders[j - 1]); --j) orders[j] = orders[j - 1];
        orders[j] = o;
    }
}

// Placed before the bar: on an earlier date, or on its date with the delay
// run out by the bar's time.
bool eligible(const TqOrderSystem &s, const TqOrder &o, const Bar &bar) {
    if (o.done) return false;
    if (o.date != bar.date) return o.date < bar.date;
    return static_cast<int64_t>(o.time) + s.delay <= static_cast<int64_t>(bar.time);
}

void orSignal(TqArray *signals, int index, int flag) {
    const auto i = static_cast<uint16_t>(index);
    const long value = wholeNumber(tqGetArrayItem(signals, i));
    tqSetArrayItem(signals, i, static_cast<float>(value | flag));
}

// Closes `quantity` of the trade at fill price `fill`. Returns false, with the
// trade still open and uncounted, when its detail lines cannot be written.
bool closeQuantity(TqOrderSystem &s, TqTrade &trade, int32_t quantity, double fill, const char *exitName,
                   int16_t exitSide, const Bar &bar) {
    Exit exit;
    copyField(exit.name, sizeof exit.name, exitName);
    exit.side = exitSide;
    exit.bar = s.current;
    exit.date = bar.date;
    exit.time = bar.time;
    exit.price = floorTick(fill, tickSize(s));
    exit.quantity = quantity;
    const double profit = tradeProfit(s, trade, exit.price, quantity);
    if (s.detailfile[0] != '\0' && !appendDetail(s, trade, exit, profit)) return false;
    recordClose(s, trade, exit, profit);
    if (s.signals.base != nullptr) {
        orSignal(&s.signals, trade.bar, trade.side == TQ_SIDE_BUY ? TQ_SIGNAL_LONG_ENTRY : TQ_SIGNAL_SHORT_ENTRY);
        orSignal(&s.signals, s.current, exitSide == TQ_SIDE_BUY ? TQ_SIGNAL_BUY_EXIT : TQ_SIGNAL_SELL_EXIT);
    }
    trade.remaining = quantity >= trade.remaining ? 0 : trade.remaining - quantity;
    return true;
}

// Opens a trade; with `reverse` set the other side's open trades are closed
// at the same fill price. False when the trade table is full (the fill is
// dropped).
bool fillEntry(TqOrderSystem &s, const TqOrder &o, double fill, const Bar &bar) {
    if (s.trades == nullptr || s.ntrades >= s.maxtrades) return false;
    TqTrade &t = s.trades[s.ntrades++];
    std::memset(&t, 0, sizeof t);
    std::memcpy(t.name, o.name, sizeof t.name);
    t.name[sizeof t.name - 1] = '\0';
    t.bar = s.current;
    t.side = o.side == TQ_SIDE_BUY ? TQ_SIDE_BUY : TQ_SIDE_SELL;
    t.date = bar.date;
    t.time = bar.time;
    t.price = floorTick(fill, tickSize(s));
    t.quantity = t.remaining = o.quantity;
    s.entrydate = bar.date;
    s.entrytime = bar.time;
    if (s.reverse) {
        for (int k = 0; k < s.ntrades - 1; ++k) {
            TqTrade &other = s.trades[k];
            if (other.side != t.side && other.remaining > 0)
                closeQuantity(s, other, other.remaining, fill, o.name, t.side, bar);
        }
    }
    return true;
}

// Closes up to the order's quantity of the other side's open trades, oldest
// first, limited to the trades of entry `fromentry` when it names one. The
// order is consumed even when nothing was open.
void fillExit(TqOrderSystem &s, TqOrder &o, double fill, const Bar &bar) {
    o.done = 1;
    int32_t left = o.quantity;
    const bool anyEntry = o.fromentry[0] == '\0';
    for (int k = 0; k < s.ntrades && left > 0; ++k) {
        TqTrade &t = s.trades[k];
        if (t.remaining <= 0 || t.side == o.side) continue;
        if (!anyEntry && std::strncmp(o.fromentry, t.name, sizeof t.name) != 0) continue;
        const int32_t c = std::min(left, t.remaining);
        closeQuantity(s, t, c, fill, o.name, o.side, bar);
        left -= c;
    }
}

void updatePosition(TqOrderSystem &s, const Bar &bar) {
    s.longstats.openprofit = s.shortstats.openprofit = s.netstats.openprofit = 0;
    if (s.ntrades <= 0) return;
    int64_t qty[2] = {0, 0};
    double sum[2] = {0, 0};
    int16_t bars[2] = {0, 0};
    bool seen[2] = {false, false};
    float open[2] = {0.0f, 0.0f};
    // The open profit is kept in single precision.
    const float close = static_cast<float>(bar.close);
    const float perTick = toFloat(s.tickvalue / tickSize(s));
    for (int k = 0; k < s.ntrades; ++k) {
        const TqTrade &t = s.trades[k];
        if (t.remaining <= 0) continue;
        const int side = t.side == TQ_SIDE_BUY ? 0 : 1;
        qty[side] += t.remaining;
        sum[side] += static_cast<double>(t.remaining) * t.price;
        if (!seen[side]) {
            seen[side] = true;
            bars[side] = static_cast<int16_t>(s.current - t.bar + 1);
        }
        const float entry = toFloat(t.price);
        const float move = side == 0 ? close - entry : entry - close;
        open[side] = open[side] + move * perTick * static_cast<float>(t.remaining);
    }
    s.longqty = static_cast<int32_t>(clampTo32(qty[0]));
    s.shortqty = static_cast<int32_t>(clampTo32(qty[1]));
    s.netqty = static_cast<int32_t>(clampTo32(qty[0] > qty[1] ? qty[0] - qty[1] : qty[1] - qty[0]));
    s.longbars = bars[0];
    s.shortbars = bars[1];
    s.longstats.openprofit = open[0];
    s.shortstats.openprofit = open[1];
    s.netstats.openprofit = static_cast<double>(open[0]) + static_cast<double>(open[1]);
    if (qty[0] > qty[1]) {
        s.position = TQ_POSITION_LONG;
        s.avgprice = sum[0] / static_cast<double>(qty[0]);
        s.posbars = s.longbars;
    } else if (qty[1] == 0) {
        s.position = TQ_POSITION_FLAT;
        s.avgprice = 0;
        s.posbars = 0;
    } else {
        s.position = TQ_POSITION_SHORT;
        s.avgprice = sum[1] / static_cast<double>(qty[1]);
        s.posbars = s.shortbars;
    }
    s.longstats.maxcontracts = std::max(s.longstats.maxcontracts, static_cast<double>(s.longqty));
    s.shortstats.maxcontracts = std::max(s.shortstats.maxcontracts, static_cast<double>(s.shortqty));
    s.netstats.maxcontracts = std::max(s.longstats.maxcontracts, s.shortstats.maxcontracts);
}

// Drops done and one-bar orders and the entries of a side that was filled;
// then closed trades. Both tables keep their order.
void removeFinished(TqOrderSystem &s, bool buyEntryFilled, bool sellEntryFilled) {
    int kept = 0;
    for (int i = 0; i < s.norders; ++i) {
        const TqOrder &o = s.orders[i];
        const bool entry = o.action == TQ_ACTION_ENTRY;
        const bool filledSide = entry && (o.side == TQ_SIDE_BUY ? buyEntryFilled : sellEntryFilled);
        if (o.done || o.onebar || filledSide) continue;
        if (kept != i) s.orders[kept] = o;
        ++kept;
    }
    s.norders = static_cast<int16_t>(kept);
    kept = 0;
    for (int k = 0; k < s.ntrades; ++k) {
        if (s.trades[k].remaining <= 0) continue;
        if (kept != k) s.trades[kept] = s.trades[k];
        ++kept;
    }
    s.ntrades = static_cast<int16_t>(kept);
}

// Table counts held within the tables, so that a record the caller changed
// is never read beyond them.
void boundTables(TqOrderSystem &s) {
    if (s.orders == nullptr) s.norders = 0;
    if (s.trades == nullptr) s.ntrades = 0;
    s.norders = std::clamp<int16_t>(s.norders, 0, std::max<int16_t>(s.maxorders, 0));
    s.ntrades = std::clamp<int16_t>(s.ntrades, 0, std::max<int16_t>(s.maxtrades, 0));
}

}  // namespace

double tradeProfit(const TqOrderSystem &s, const TqTrade &trade, double exitPrice, int32_t quantity) {
    const double move = trade.side == TQ_SIDE_BUY ? exitPrice - trade.price : trade.price - exitPrice;
    return (move * s.tickvalue / tickSize(s) - s.contractcost) * quantity - 2 * s.sidecost;
}

}  // namespace tq::orders

extern "C" int16_t tqProcessOrders(TqOrderSystem *system) {
    using namespace tq::orders;
    if (system == nullptr) return TQ_ERR_PARM;
    TqOrderSystem &s = *system;
    const int count = barCount(s);
    // Once the bars are exhausted `current` stays at the bar count.
    if (s.current >= 0 && s.current >= count) return 0;
    ++s.current;
    if (s.current == 0) {
        if (s.detailfile[0] != '\0' && !startDetailFile(s)) return TQ_ERR_FILE_OPEN;
        return 1;
    }
    if (s.current >= count) return 0;

    boundTables(s);
    if (s.norders == 0 && s.ntrades == 0) {
        s.longstats.openprofit = s.shortstats.openprofit = s.netstats.openprofit = 0;
        return 1;
    }
    const Bar bar = barAt(s, s.current);
    const double tick = tickSize(s);
    sortOrders(s.orders, s.norders);
    bool buyEntryFilled = false, sellEntryFilled = false;
    for (int i = 0; i < s.norders; ++i) {
        TqOrder &o = s.orders[i];
        if (!eligible(s, o, bar)) continue;
        const bool entry = o.action == TQ_ACTION_ENTRY;
        bool &sideFilled = o.side == TQ_SIDE_BUY ? buyEntryFilled : sellEntryFilled;
        if (entry && sideFilled) continue;
        const std::optional<double> fill = fillPrice(o, bar, tick, s.gapfill != 0);
        if (!fill) continue;
        if (entry)
            sideFilled = fillEntry(s, o, *fill, bar);
        else
            fillExit(s, o, *fill, bar);
    }
    updatePosition(s, bar);
    removeFinished(s, buyEntryFilled, sellEntryFilled);
    return 1;
}
