// The trade detail file: a header when the first bar is processed, then two
// lines for every closed quantity, appended one closing at a time.
#include "orders/internal.h"

namespace tq::orders {
namespace {

char sideLetter(int16_t side) { return side == TQ_SIDE_BUY ? 'B' : 'S'; }

// A name field as text, safe also when the field lacks its NUL.
std::string nameText(const char *field, std::size_t capacity) {
    return std::string(field, fieldLength(field, capacity));
}

}  // namespace

bool startDetailFile(const TqOrderSystem &s) {
    std::FILE *out = std::fopen(nameText(s.detailfile, sizeof s.detailfile).c_str(), "wb");
    if (out == nullptr) return false;
    writef(out, " Trade Summary  %s\n\n", nameText(s.name, sizeof s.name).c_str());
    writef(out, " Date     Time     Bar#   Name                    Price   Volume      Profit\n");
    writef(out, " ---------------------------------------------------------------------------\n");
    std::fclose(out);
    return true;
}

bool appendDetail(const TqOrderSystem &s, const TqTrade &trade, const Exit &exit, double profit) {
    std::FILE *out = std::fopen(nameText(s.detailfile, sizeof s.detailfile).c_str(), "ab");
    if (out == nullptr) return false;
    writef(out, "\n %s %s %4i %c %-20s %s %8li\n", dateText(trade.date).c_str(), timeText(trade.time).c_str(),
           trade.bar, sideLetter(trade.side), nameText(trade.name, sizeof trade.name).c_str(),
           fixedText(trade.price, 4, 3).c_str(), static_cast<long>(trade.quantity));
    writef(out, " %s %s %4i %c %-20s %s %8li %s\n", dateText(exit.date).c_str(), timeText(exit.time).c_str(),
           exit.bar, sideLetter(exit.side), exit.name, fixedText(exit.price, 4, 3).c_str(),
           static_cast<long>(exit.quantity), fixedText(profit, 7, 3).c_str());
    std::fclose(out);
    return true;
}

}  // namespace tq::orders
