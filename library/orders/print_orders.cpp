// The pending orders, one line each.
#include "orders/internal.h"

namespace {

// A code written as its digit.
char codeChar(int code) { return code >= 0 && code <= 9 ? static_cast<char>('0' + code) : '?'; }

// Filled exits and cancelled orders have done set and are skipped.
bool pending(const TqOrder &o) { return o.done == 0; }

}  // namespace

extern "C" int16_t tqPrintOrders(const TqOrderSystem *system, const char *outfile, int16_t append) {
    if (system == nullptr || outfile == nullptr) return TQ_ERR_PARM;
    const TqOrderSystem &s = *system;
    // The count is held to the table size, so a larger norders never reads beyond it.
    const int n = s.orders == nullptr ? 0 : std::min(s.norders, s.maxorders);
    bool any = false;
    // With no pending order, nothing is written and the file is not even opened.
    for (int i = 0; i < n && !any; ++i) any = pending(s.orders[i]);
    if (!any) return TQ_OK;

    std::FILE *out = tq::orders::openReport(outfile, append);
    if (out == nullptr) return TQ_ERR_FILE_READ;  // this report says -4 for a file it cannot open
    tq::writef(out, "\nOpen Orders\n");
    for (int i = 0; i < n; ++i) {
        const TqOrder &o = s.orders[i];
        if (!pending(o)) continue;
        // A market sell's largest-float price is shown as 0.
        const bool marketSell = o.ordertype == TQ_ORDER_MARKET && o.side == TQ_SIDE_SELL;
        const std::string name(o.name, tq::orders::fieldLength(o.name, sizeof o.name));
        // The number shown is the order's current table position, which changes as orders are
        // sorted and removed.
        tq::writef(out, "%4i %s %s %-20s %c %c %c %c %8li %s\n", i, tq::orders::dateText(o.date).c_str(),
                   tq::orders::timeText(o.time).c_str(), name.c_str(), codeChar(o.action), codeChar(o.side),
                   codeChar(o.ordertype), codeChar(o.onebar), static_cast<long>(o.quantity),
                   tq::fixedText(marketSell ? 0.0 : o.price, 4, 3).c_str());
    }
    // Checked before closing, so a failed earlier write is still reported, as is a failing close.
    const bool written = std::ferror(out) == 0;
    return std::fclose(out) == 0 && written ? TQ_OK : TQ_ERR_FILE_WRITE;
}
