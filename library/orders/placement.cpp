// Placing and cancelling orders.
#include "orders/internal.h"

#include <cstring>

namespace {

// Fills the next free slot of the order table and only then counts it. A null system, a quantity
// below 1 or an order type outside market … type 3 gives TQ_ERR_PARM; action and side are stored
// unchecked.
int16_t place(TqOrderSystem *system, const char *name, const char *fromentry, int16_t action, int16_t side,
              int32_t quantity, double price, int16_t ordertype, int16_t onebar) {
    if (system == nullptr || quantity < 1 || ordertype < TQ_ORDER_MARKET || ordertype > TQ_ORDER_TYPE3)
        return TQ_ERR_PARM;
    TqOrderSystem &s = *system;
    // A missing or full table gives TQ_ERR_MALLOC and stores nothing.
    if (s.orders == nullptr || s.norders < 0 || s.norders >= s.maxorders) return TQ_ERR_MALLOC;
    TqOrder &o = s.orders[s.norders];
    // Zeroing the slot keeps values of an order once held there out of fields set below.
    std::memset(&o, 0, sizeof o);
    tq::copyField(o.name, sizeof o.name, name);
    // Entries store an empty fromentry, so a null pointer there is never read. On an exit, empty
    // means fillExit may close any entry's trades.
    tq::copyField(o.fromentry, sizeof o.fromentry, action == TQ_ACTION_ENTRY ? "" : fromentry);
    o.quantity = quantity;
    o.action = action;
    o.side = side;
    // With buy market at 0 and sell market at TQ_MARKET_SELL_PRICE, the processing order (buys by
    // rising price, sells by falling) puts market orders first.
    if (ordertype == TQ_ORDER_MARKET) price = side == TQ_SIDE_BUY ? 0.0 : TQ_MARKET_SELL_PRICE;
    o.price = price;
    o.ordertype = ordertype;
    o.onebar = onebar;
    // Before the first bar there is no bar: date and time 0.
    const tq::orders::Bar bar = tq::orders::barAt(s, s.current);
    // eligible compares this stamp with each bar, so the order can fill only on a later date or
    // once the delay has run out.
    o.date = bar.date;
    o.time = bar.time;
    o.done = 0;
    ++s.norders;
    return TQ_OK;
}

}  // namespace

extern "C" {

int16_t tqBuyToOpen(TqOrderSystem *system, const char *name, int32_t quantity, double price, int16_t ordertype,
                    int16_t onebar) {
    return place(system, name, nullptr, TQ_ACTION_ENTRY, TQ_SIDE_BUY, quantity, price, ordertype, onebar);
}

int16_t tqSellToOpen(TqOrderSystem *system, const char *name, int32_t quantity, double price, int16_t ordertype,
                     int16_t onebar) {
    return place(system, name, nullptr, TQ_ACTION_ENTRY, TQ_SIDE_SELL, quantity, price, ordertype, onebar);
}

int16_t tqSellToClose(TqOrderSystem *system, const char *name, const char *fromentry, int32_t quantity,
                      double price, int16_t ordertype, int16_t onebar) {
    return place(system, name, fromentry, TQ_ACTION_EXIT, TQ_SIDE_SELL, quantity, price, ordertype, onebar);
}

int16_t tqBuyToClose(TqOrderSystem *system, const char *name, const char *fromentry, int32_t quantity,
                     double price, int16_t ordertype, int16_t onebar) {
    return place(system, name, fromentry, TQ_ACTION_EXIT, TQ_SIDE_BUY, quantity, price, ordertype, onebar);
}

// Only sets done; the order leaves the table on the next tqProcessOrders. An empty name marks
// every order.
int16_t tqCancelOrder(TqOrderSystem *system, const char *name) {
    if (system == nullptr) return TQ_ERR_PARM;
    TqOrderSystem &s = *system;
    if (s.orders == nullptr) return TQ_OK;
    char wanted[sizeof(TqOrder::name)];
    tq::copyField(wanted, sizeof wanted, name);
    for (int i = 0; i < s.norders && i < s.maxorders; ++i) {
        TqOrder &o = s.orders[i];
        // The compare stops at the field size, so a name without its NUL still matches.
        if (wanted[0] == '\0' || std::strncmp(o.name, wanted, sizeof o.name) == 0) o.done = 1;
    }
    return TQ_OK;
}

}  // extern "C"
