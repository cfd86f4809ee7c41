// Treasury-bill yields from face value, price and days to maturity.
#include "finance/internal.h"

namespace {

using tq::finance::daysBetween;
using tq::finance::kNoValue;

}  // namespace

extern "C" {

// Quoted on the face over a 360-day year.
double tqTBillDiscYield(const TqBond *bill, uint16_t date) {
    if (bill == nullptr || bill->face == 0.0) return kNoValue;
    const double days = daysBetween(bill->maturity, date);
    if (days == 0.0) return kNoValue;
    return (bill->face - bill->bondprice) / days * 360.0 / bill->face;
}

// Comparable with a bond yield: on the price paid, over a 365-day year.
double tqTBillBondEqYield(const TqBond *bill, uint16_t date) {
    if (bill == nullptr || bill->bondprice == 0.0) return kNoValue;
    const double days = daysBetween(bill->maturity, date);
    if (days == 0.0) return kNoValue;
    return (bill->face - bill->bondprice) / days * 365.0 / bill->bondprice;
}

}  // extern "C"
