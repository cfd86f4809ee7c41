// The order-system record: defaults, tables, reset and release, bar access.
#include "orders/internal.h"

#include <cmath>
#include <cstring>

namespace tq::orders {

// A negative barsize counts as no bars. Every index check goes through this count.
int barCount(const TqOrderSystem &s) { return s.bars.barsize > 0 ? s.bars.barsize : 0; }

namespace {

// A date or time item as its number: integer items are exact in a float;
// float items keep the low 16 bits of their whole part.
uint16_t dayOrTime(float value) {
    // NaN and infinity give 0.
    if (!std::isfinite(value)) return 0;
    // The whole part wraps modulo 65536. For example, 70000.7 gives 4464, and -1 gives 65535 after
    // the correction below.
    double t = std::fmod(std::trunc(static_cast<double>(value)), 65536.0);
    if (t < 0) t += 65536.0;
    return static_cast<uint16_t>(t);
}

}  // namespace

Bar barAt(const TqOrderSystem &s, int index) {
    Bar bar;
    // An out-of-range index returns a default Bar without reading the arrays.
    if (index < 0 || index >= barCount(s)) return bar;
    const auto i = static_cast<uint16_t>(index);
    bar.date = dayOrTime(tqGetArrayItem(&s.bars.date, i));
    bar.time = dayOrTime(tqGetArrayItem(&s.bars.time, i));
    bar.open = tqGetArrayItem(&s.bars.open, i);
    bar.high = tqGetArrayItem(&s.bars.high, i);
    bar.low = tqGetArrayItem(&s.bars.low, i);
    bar.close = tqGetArrayItem(&s.bars.close, i);
    return bar;
}

namespace {

// Back to the state after initialisation: no orders, trades, statistics or
// position, no bar processed.
void clearRun(TqOrderSystem &s) {
    // -1 marks that no bar has been processed yet.
    s.current = -1;
    s.position = TQ_POSITION_FLAT;
    s.longqty = s.shortqty = s.netqty = 0;
    s.avgprice = 0;
    s.entrydate = s.entrytime = 0;
    s.longbars = s.shortbars = s.posbars = 0;
    std::memset(&s.longstats, 0, sizeof s.longstats);
    std::memset(&s.shortstats, 0, sizeof s.shortstats);
    std::memset(&s.netstats, 0, sizeof s.netstats);
    // Only the counts are reset. The allocated tables and their capacities stay in place for the
    // next run.
    s.norders = 0;
    s.ntrades = 0;
}

}  // namespace
}  // namespace tq::orders

extern "C" {

int16_t tqOrderSystemInit(TqOrderSystem *system, const char *name, const TqBars *bars, int16_t n) {
    // n is the capacity of both the order table and the trade table.
    if (system == nullptr || bars == nullptr || n < 1) return TQ_ERR_PARM;
    // Both tables are allocated before the record is touched, so a failed allocation leaves
    // *system unchanged and frees whichever table did succeed.
    auto *orders = static_cast<TqOrder *>(tq::memAlloc(static_cast<std::size_t>(n), sizeof(TqOrder)));
    auto *trades = static_cast<TqTrade *>(tq::memAlloc(static_cast<std::size_t>(n), sizeof(TqTrade)));
    if (orders == nullptr || trades == nullptr) {
        tq::memFree(orders);
        tq::memFree(trades);
        return TQ_ERR_MALLOC;
    }
    // The record is zeroed without reading its previous contents. Tables from an earlier init must
    // be released with tqOrderSystemClose before the record is initialised again.
    std::memset(system, 0, sizeof *system);
    TqOrderSystem &s = *system;
    tq::copyField(s.name, sizeof s.name, name);
    s.ticksize = tq::orders::kDefaultTick;
    s.tickvalue = 0.001;
    s.marginpct = 100;
    s.reverse = 1;
    tq::copyField(s.detailfile, sizeof s.detailfile, "tradedtl.txt");
    // Run after the memset because it sets values that zero does not give, such as current being
    // -1 and the position being flat.
    tq::orders::clearRun(s);
    s.orders = orders;
    s.trades = trades;
    // Only the bar descriptor is copied. The price arrays it points to must outlive the system.
    s.bars = *bars;
    s.maxorders = n;
    s.maxtrades = n;
    return TQ_OK;
}

int16_t tqOrderSystemReset(TqOrderSystem *system) {
    if (system == nullptr) return TQ_ERR_PARM;
    tq::orders::clearRun(*system);
    return TQ_OK;
}

int16_t tqOrderSystemClose(TqOrderSystem *system) {
    if (system == nullptr) return TQ_ERR_PARM;
    // Statistics and settings are kept. The pointers are nulled, so a repeated Close passes null
    // to memFree, as the init failure path also does.
    tq::memFree(system->orders);
    tq::memFree(system->trades);
    system->orders = nullptr;
    system->trades = nullptr;
    system->maxorders = system->norders = 0;
    system->maxtrades = system->ntrades = 0;
    return TQ_OK;
}

}  // extern "C"
