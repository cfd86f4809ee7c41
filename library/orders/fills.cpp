// The tick grid and the price at which a bar fills an order.
#include "orders/internal.h"

#include <cmath>

namespace tq::orders {

double tickSize(const TqOrderSystem &s) {
    return std::isfinite(s.ticksize) && s.ticksize > 0 ? s.ticksize : kDefaultTick;
}

double floorTick(double price, double tick) { return price - std::fmod(price, tick); }

double nearestTick(double price, double tick) {
    const double raised = price + tick / 2;
    return raised - std::fmod(raised, tick);
}

// A priced order is triggered either when the bar reaches down to its price
// (low at or below it) or up to it (high at or above it). Which one depends
// on the action, the type and the side: an exit of type 2 is a stop and of
// type 3 a limit, while an entry of type 2 buys on weakness and sells on
// strength and of type 3 the other way round. Each flip of the three swaps
// the direction.
//
//   reaching down: gap fill when O <= P at O; whole bar below (H <= P) at H;
//                  otherwise floor(P), one tick lower for entries
//   reaching up:   gap fill when O >= P at O; whole bar above (L >= P) at L;
//                  otherwise nearest(P), one tick higher for entries
std::optional<double> fillPrice(const TqOrder &order, const Bar &bar, double tick, bool gapfill) {
    if (order.ordertype == TQ_ORDER_MARKET) return bar.open;
    if (order.ordertype != TQ_ORDER_TYPE2 && order.ordertype != TQ_ORDER_TYPE3) return std::nullopt;
    const bool entry = order.action == TQ_ACTION_ENTRY;
    const bool typeTwo = order.ordertype == TQ_ORDER_TYPE2, sell = order.side != TQ_SIDE_BUY;
    const bool reachingDown = (typeTwo != sell) != !entry;
    const double p = order.price;
    const double shift = entry ? tick : 0.0;
    if (reachingDown) {
        if (!(bar.low <= p)) return std::nullopt;
        if (gapfill && bar.open <= p) return bar.open;
        if (bar.high <= p) return bar.high;
        return floorTick(p, tick) - shift;
    }
    if (!(bar.high >= p)) return std::nullopt;
    if (gapfill && bar.open >= p) return bar.open;
    if (bar.low >= p) return bar.low;
    return nearestTick(p, tick) + shift;
}

}  // namespace tq::orders
