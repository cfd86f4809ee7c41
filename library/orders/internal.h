// What the order engine's files share; nothing here is exported.
#pragma once

#include "core/internal.h"

#include <cstdint>
#include <optional>
#include <string>

namespace tq::orders {

constexpr double kDefaultTick = 0.001;

// ---- the tick grid ----------------------------------------------------------
// The tick size in use: the record's, or the default when it is not a
// positive finite number (a zero tick would divide by zero).
double tickSize(const TqOrderSystem &s);
// P - rem(P, t) and (P + t/2) - rem(P + t/2, t), in doubles as written.
double floorTick(double price, double tick);
double nearestTick(double price, double tick);

// ---- bars ---------------------------------------------------------------------
struct Bar {
    uint16_t date = 0, time = 0;
    double open = 0, high = 0, low = 0, close = 0;
};
// Bar `index` of the system's bar set; zeros outside it.
Bar barAt(const TqOrderSystem &s, int index);
// Bars of the set in use (never negative).
int barCount(const TqOrderSystem &s);

// ---- fills --------------------------------------------------------------------
// The price at which the bar fills the order, or nothing when its trigger
// does not hold (or its type is unknown).
std::optional<double> fillPrice(const TqOrder &order, const Bar &bar, double tick, bool gapfill);

// ---- closing ------------------------------------------------------------------
// Money made by closing `quantity` of the trade at exit price `exitPrice`.
double tradeProfit(const TqOrderSystem &s, const TqTrade &trade, double exitPrice, int32_t quantity);

// The exit side of a closing: who closed, where and when.
struct Exit {
    char name[sizeof(TqOrder::name)] = {};
    int16_t side = 0;
    int bar = 0;
    uint16_t date = 0, time = 0;
    double price = 0;     // on the tick grid
    int32_t quantity = 0;
};

// ---- statistics -----------------------------------------------------------
// Counts a closed quantity with its profit in the block of the trade's side,
// then brings the derived figures of all three blocks up to date.
void recordClose(TqOrderSystem &s, const TqTrade &trade, const Exit &exit, double profit);

// ---- trade detail file ----------------------------------------------------
// Creates the detail file with its header; false when it cannot be created.
bool startDetailFile(const TqOrderSystem &s);
// Appends the entry and exit lines of one closing; false when the file
// cannot be opened.
bool appendDetail(const TqOrderSystem &s, const TqTrade &trade, const Exit &exit, double profit);

// ---- reports -----------------------------------------------------------------
// Opens a report for appending when the flag is set, else anew; null when it
// cannot be opened.
std::FILE *openReport(const char *path, int16_t append);
// Money as integer part, point and two decimals, right-aligned in 8 places.
std::string money(double value);

// ---- text -------------------------------------------------------------------
// A double as a whole number, truncated toward zero; not finite gives 0 and
// the value is held within the 32-bit range.
long wholeNumber(double value);
// Date as MM/DD/YY and time as HH:MM:SS.
std::string dateText(uint16_t date);
std::string timeText(uint16_t time);
// The length of a fixed-size name field (it may lack its NUL).
std::size_t fieldLength(const char *field, std::size_t capacity);

}  // namespace tq::orders
