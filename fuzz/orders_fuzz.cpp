// The order engine driven by random bars and random orders, then every
// report written under a random header and template.
//
// Input: 8 bytes of settings, then per bar 16 bytes of prices and 2 of time,
// then operations until the input ends: each a byte of kind and up to 14
// bytes of arguments. The last zero-terminated pieces, if any, are the
// header and template of the one-line report.
#include "tqcore32.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

// Makes one unique folder per process with mkdtemp, under TMPDIR when that is set and not empty,
// otherwise under /tmp. It aborts if the folder cannot be made, and registers its removal at exit;
// that handler calls folder() again and gets the name already built.
const std::string &folder() {
    // Never destroyed: the clean-up at exit still needs the name.
    static const std::string &dir = *new std::string([] {
        const char *base = std::getenv("TMPDIR");
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/orders_fuzz_XXXXXX";
        const char *made = mkdtemp(pattern.data());
        if (made == nullptr) std::abort();
        std::atexit([] { std::filesystem::remove_all(folder()); });
        return std::string(made);
    }());
    return dir;
}

// Consumes the fuzz input from the front; once it is exhausted every byte() returns 0, so a short
// input still yields complete, zero-filled values instead of failing.
struct Reader {
    const uint8_t *data;
    size_t size;
    bool empty() const { return size == 0; }
    uint8_t byte() {
        if (size == 0) return 0;
        --size;
        return *data++;
    }
    // Gathers sizeof(T) bytes and copies them in native byte order, so no unaligned read of the
    // input is made.
    template <typename T>
    T raw() {
        T value{};
        uint8_t bytes[sizeof(T)] = {};
        for (auto &b : bytes) b = byte();
        std::memcpy(&value, bytes, sizeof(T));
        return value;
    }
    // Takes bytes up to the next zero byte and consumes that zero too; with no zero left it takes
    // all the rest, so an exhausted input gives an empty string.
    std::string text() {
        const uint8_t *end = static_cast<const uint8_t *>(std::memchr(data, 0, size));
        const size_t n = end ? static_cast<size_t>(end - data) : size;
        std::string piece(reinterpret_cast<const char *>(data), n);
        const size_t used = end ? n + 1 : n;
        data += used, size -= used;
        return piece;
    }
};

// A price: mostly near 100, sometimes any float at all.
float price(Reader &in) {
    // Bytes 0 to 223 give 90 plus the next byte over 12.8, a price from 90 to about 109.92 (255
    // gives 109.921875); bytes 224 to 255 give a raw float, which may be NaN, infinite or
    // negative.
    const uint8_t kind = in.byte();
    if (kind < 224) return 90.0f + static_cast<float>(in.byte()) / 12.8f;
    return in.raw<float>();
}

double orderPrice(Reader &in) {
    const uint8_t kind = in.byte();
    // Three bands: below 200 the same near-100 price in double, 200 to 239 a price() (which reads
    // its own kind byte), and 240 or more a raw double.
    if (kind < 200) return 90.0 + in.byte() / 12.8;
    if (kind < 240) return static_cast<double>(price(in));
    return in.raw<double>();
}

int32_t quantity(Reader &in) {
    const uint8_t kind = in.byte();
    // kind % 50 - 2 spans -2 to 47, so zero and negative quantities are frequent: kind 1 gives -1
    // and kind 52 gives 0.
    if (kind < 240) return kind % 50 - 2;
    return in.raw<int32_t>();
}

void check(bool ok) {
    if (!ok) std::abort();
}

// After a processed bar: no finished order or closed trade is left, and the
// position matches the open trades.
void checkInvariants(const TqOrderSystem &s, bool processed) {
    // Trade holdings are summed in 64 bits so many large remainders cannot overflow; the engine's
    // 32-bit totals are compared against these sums capped at INT32_MAX.
    check(s.norders >= 0 && s.norders <= s.maxorders);
    check(s.ntrades >= 0 && s.ntrades <= s.maxtrades);
    check(s.current <= (s.bars.barsize > 0 ? s.bars.barsize : 0));
    int64_t longQty = 0, shortQty = 0;
    for (int k = 0; k < s.ntrades; ++k) {
        const TqTrade &t = s.trades[k];
        check(t.remaining > 0 && t.remaining <= t.quantity);
        check(t.side == 1 || t.side == 2);
        (t.side == 1 ? longQty : shortQty) += t.remaining;
    }
    // The order and position rules are checked only when the last call processed a bar; the trade
    // rules above hold after every call.
    if (!processed) return;
    for (int i = 0; i < s.norders; ++i) check(s.orders[i].quantity > 0 && s.orders[i].done == 0);
    if (s.ntrades == 0) {
        check(s.position == 0 && s.longqty == 0 && s.shortqty == 0);
    } else {
        check(s.longqty == static_cast<int32_t>(std::min<int64_t>(longQty, INT32_MAX)));
        check(s.shortqty == static_cast<int32_t>(std::min<int64_t>(shortQty, INT32_MAX)));
        // Long beats short gives 1; otherwise any short holding gives 2, so equal holdings (5
        // long, 5 short) give 2.
        check(s.position == (longQty > shortQty ? 1 : shortQty == 0 ? 0 : 2));
    }
    check(s.netstats.totaltrades == s.longstats.totaltrades + s.shortstats.totaltrades);
    check(s.longstats.nwin + s.longstats.nloss <= s.longstats.totaltrades);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    Reader in{data, size};
    // Eight setting bytes: up to 47 bars, a capacity of 1 to 6, a signed delay of -128 to 127, and
    // one byte read only to skip it.
    const int barCount = in.byte() % 48;
    const int16_t capacity = static_cast<int16_t>(in.byte() % 6 + 1);
    const uint8_t flags = in.byte();
    const uint8_t tickKind = in.byte();
    const int32_t delay = static_cast<int8_t>(in.byte());
    const uint8_t signalLength = in.byte();
    const uint8_t extra = in.byte();
    (void)in.byte();

    TqBars bars;
    std::memset(&bars, 0, sizeof bars);
    if (tqAllocBars(&bars, static_cast<uint16_t>(barCount)) != 0) std::abort();
    // Dates start at day 23000 and rise by 0, 1 or 2 per bar, so repeated dates occur; a time byte
    // b becomes b*100, from 0 to 25500.
    uint16_t date = 23000;
    for (int i = 0; i < barCount; ++i) {
        const auto index = static_cast<uint16_t>(i);
        date = static_cast<uint16_t>(date + in.byte() % 3);
        tqSetArrayItem(&bars.date, index, date);
        tqSetArrayItem(&bars.time, index, static_cast<float>(in.byte() * 100));
        tqSetArrayItem(&bars.open, index, price(in));
        tqSetArrayItem(&bars.high, index, price(in));
        tqSetArrayItem(&bars.low, index, price(in));
        tqSetArrayItem(&bars.close, index, price(in));
    }

    TqOrderSystem s;
    std::memset(&s, 0, sizeof s);
    if (tqOrderSystemInit(&s, "fuzz", &bars, capacity) != 0) std::abort();
    // The low three bits of tickKind pick a tick size, including 0, a negative one, NaN and
    // 1e-300; bits 3 to 6 switch the tick value, costs and margin.
    static const double kTicks[] = {0.01, 0.001, 1, 0.25, 0, -0.5, NAN, 1e-300};
    s.ticksize = kTicks[tickKind % 8];
    s.tickvalue = (tickKind & 8) ? 0.01 : 5;
    s.contractcost = (tickKind & 16) ? 1.5 : 0;
    s.sidecost = (tickKind & 32) ? 0.125 : 0;
    s.marginpct = (tickKind & 64) ? 0 : 50;
    s.delay = delay;
    s.reverse = flags & 1;
    s.gapfill = flags & 2;
    const std::string detail = folder() + "/detail.txt";
    // Bit 2 names a writable detail file; bit 3 names one inside a folder that does not exist, so
    // that open fails; otherwise no detail file.
    if (flags & 4) std::snprintf(s.detailfile, sizeof s.detailfile, "%s", detail.c_str());
    else if (flags & 8) std::snprintf(s.detailfile, sizeof s.detailfile, "%s/missing/detail.txt", folder().c_str());
    else s.detailfile[0] = '\0';
    TqArray signals;
    std::memset(&signals, 0, sizeof signals);
    if (flags & 16) {  // any length: shorter than the bars too
        if (tqAllocArray(&signals, signalLength % 64) != 0) std::abort();
        s.signals = signals;
    }

    // Called before any order, this first call is the only one allowed to return -2; inside the
    // loop only 1 or 0 pass.
    const int16_t first = tqProcessOrders(&s);
    check(first == 1 || first == -2);
    static const char *const kNames[] = {"a", "b", "long entry", "", "a name longer than nineteen"};
    int16_t status = 1;
    while (status == 1 || status == -2) {
        // Each round places 0 to 4 operations; an exhausted input places none, and the bars then
        // run out until status 0 ends the loop.
        const uint8_t ops = in.empty() ? 0 : in.byte() % 5;
        for (int op = 0; op < ops; ++op) {
            const uint8_t kind = in.byte();
            // The names include an empty one and one longer than nineteen characters.
            const char *name = kNames[in.byte() % 5];
            const char *from = kNames[in.byte() % 5];
            const int32_t qty = quantity(in);
            const double p = orderPrice(in);
            const auto type = static_cast<int16_t>(in.byte() % 5);
            const auto onebar = static_cast<int16_t>(in.byte() % 3);
            int16_t placed = 0;
            switch (kind % 6) {
                case 0: placed = tqBuyToOpen(&s, name, qty, p, type, onebar); break;
                case 1: placed = tqSellToOpen(&s, name, qty, p, type, onebar); break;
                case 2: placed = tqSellToClose(&s, name, from, qty, p, type, onebar); break;
                case 3: placed = tqBuyToClose(&s, name, from, qty, p, type, onebar); break;
                case 4: placed = tqCancelOrder(&s, name); break;
                case 5: placed = tqPrintOrders(&s, (folder() + "/orders.txt").c_str(), kind & 64); break;
            }
            check(placed == 0 || placed == -1 || placed == -3);
        }
        status = tqProcessOrders(&s);
        check(status == 1 || status == 0);
        checkInvariants(s, status == 1);
    }
    // Processing again after the last bar must keep returning 0.
    check(tqProcessOrders(&s) == 0);

    const std::string header = in.text();
    const std::string templ = in.text();
    const std::string report = folder() + "/report.txt";
    // All three reports write the same file; header and template may be empty when the input ran
    // out.
    check(tqProfitRpt(&s, report.c_str(), extra & 1) == 0);
    check(tqProfitRpt1(&s, report.c_str(), 1, header.c_str(), templ.c_str()) == 0);
    check(tqPrintOrders(&s, report.c_str(), 1) == 0);

    TqOptVar vars[2] = {{s.longstats.netprofit, s.netstats.grossloss, static_cast<double>(delay), 0, 0},
                        {0, static_cast<double>(extra), 1, 0, 0}};
    const int32_t combinations = tqOptVarCount(vars, 2);
    check(combinations >= 0);
    if (combinations > 0) check(tqOptVarValue(vars, 2, combinations) == 0);
    // The value at the last combination must succeed and the one after it must fail with -1; the
    // guard keeps combinations + 1 from overflowing.
    if (combinations < INT32_MAX) check(tqOptVarValue(vars, 2, combinations + 1) == -1);

    // The system is reset and closed before the signal array and bars it was given are freed.
    check(tqOrderSystemReset(&s) == 0);
    check(s.ntrades == 0 && s.norders == 0 && s.current == -1);
    tqOrderSystemClose(&s);
    tqFreeArray(&signals);
    tqFreeBars(&bars);
    return 0;
}
