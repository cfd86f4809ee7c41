// Bond price, duration, the price change implied by duration, accrued
// interest and the approximate yield to maturity.
#include "finance/internal.h"

#include <cmath>

namespace {

using tq::finance::daysBetween;
using tq::finance::kNoValue;

constexpr int32_t kDaysPerYear = 365;

}  // namespace

extern "C" {

double tqBondPricing(const TqBond *bond, double yield, uint16_t date) {
    if (bond == nullptr || !(yield > -100.0)) return kNoValue;
    const double base = 1.0 + yield / 100.0;
    // Whole years to maturity, rounded.
    const int32_t years = (int32_t{tqJulianDif(bond->maturity, date)} + kDaysPerYear / 2) / kDaysPerYear;
    // Without coupons only the face is left, repaid in `years` (now when 0).
    if (bond->payments < 1 || years == 0) return bond->face / std::pow(base, years);
    const int32_t m = bond->payments;
    const int32_t last = m * years;
    const double coupon = bond->coupon / m;
    double price = 0.0;
    for (int32_t k = 1; k <= last; ++k) {
        const double cashflow = k == last ? coupon + bond->face : coupon;
        price += cashflow / std::pow(base, static_cast<double>(k) / m);
    }
    return price;
}

double tqBondDuration(const TqBond *bond, double yield, uint16_t date) {
    if (bond == nullptr || bond->bondprice == 0.0 || !(yield > -100.0)) return kNoValue;
    // Whole years to maturity, truncated; one cash flow at the end of each.
    const int32_t years = int32_t{tqJulianDif(bond->maturity, date)} / kDaysPerYear;
    double weighted = 0.0;
    for (int32_t k = 1; k <= years; ++k) {
        const double cashflow = k == years ? bond->coupon + bond->face : bond->coupon;
        const TqTimeValue flow{k * cashflow, yield, static_cast<double>(k), 1};
        weighted += tqPresentValue(&flow);
    }
    return weighted / bond->bondprice;
}

double tqBondDurationPriceChg(double duration, double oldyield, double price, double newyield) {
    if (!(newyield >= 1.0)) return kNoValue;
    return -duration * price * ((newyield - oldyield) / 100.0) / (1.0 + newyield / 100.0);
}

double tqBondAccrInt(double coupon, uint16_t lastcoupon, uint16_t settlement, double basis) {
    if (!(basis > 0.0)) return kNoValue;
    return daysBetween(lastcoupon, settlement) / (basis / 2.0) * (coupon / 2.0);
}

double tqYieldtoMaturity(const TqBond *bond, uint16_t date) {
    if (bond == nullptr || bond->bondprice == 0.0) return kNoValue;
    const double days = daysBetween(bond->maturity, date);
    if (days == 0.0) return kNoValue;
    const double price = bond->bondprice;
    return bond->coupon / price + ((bond->face - price) / price) / (days / kDaysPerYear);
}

}  // extern "C"
