// The cumulative normal approximation and the Black-Scholes call built on it.
#include "finance/internal.h"

#include <algorithm>
#include <cmath>

namespace {

// Black-Scholes counts time in years of 360 days and discounts with this
// approximation of e.
constexpr double kDaysPerYear = 360.0;
constexpr double kE = 2.71828;

}  // namespace

extern "C" {

double tqApprxCumProbDist(double x) {
    const double t = 1.0 / (1.0 + 0.23164191 * std::fabs(x));
    const double z = 0.39894232 * std::exp(-x * x / 2.0);
    const double p =
        1.0 - z * t * (0.319381511 + t * (-0.3565638 + t * (1.781478 + t * (-1.821256 + t * 1.330274))));
    return x > 0.0 ? p : 1.0 - p;
}

double tqBlackScholes(const TqOptionLeg *leg, double price, double rate, double variance, uint16_t date) {
    if (leg == nullptr) return tq::finance::kNoValue;
    const double years = tq::finance::daysBetween(leg->expiry, date) / kDaysPerYear;
    const double r = rate / 100.0;
    const double discount = std::pow(kE, -r * years);
    // Without volatility, time or a positive price and strike the logarithm
    // and the division have no value; the formula's limit is the intrinsic
    // value against the discounted strike.
    if (!(variance > 0.0) || !(years > 0.0) || !(price > 0.0) || !(leg->strike > 0.0))
        return std::max(price - discount * leg->strike, 0.0);
    const double spread = std::sqrt(variance) * std::sqrt(years);
    const double d1 = (std::log(price / leg->strike) + r * years) / spread + spread / 2.0;
    const double d2 = d1 - spread;
    // Far out of the money both probabilities are tiny differences 1 - P, and
    // their rounding can take the difference a hair below zero; a call is
    // never worth less than nothing.
    return std::max(price * tqApprxCumProbDist(d1) - discount * leg->strike * tqApprxCumProbDist(d2), 0.0);
}

}  // extern "C"
