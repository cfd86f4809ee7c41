// Present and future values of single sums and of annuities.
#include "finance/internal.h"

#include <cmath>
#include <optional>

namespace {

using tq::finance::kNoValue;

// Growth of one compounding period, 1 + i/m, and the number of periods,
// m years; none when the record gives no growth: a compounding below 1, or a
// rate that loses everything (or more) in one period.
struct Compounding {
    double perPeriod;
    double periods;
};

std::optional<Compounding> compounding(const TqTimeValue *v) {
    if (v == nullptr || v->compounding < 1) return std::nullopt;
    const double m = v->compounding;
    const double perPeriod = 1.0 + v->rate / 100.0 / m;
    if (!(perPeriod > 0.0)) return std::nullopt;
    return Compounding{perPeriod, m * v->years};
}

}  // namespace

extern "C" {

double tqPresentValue(const TqTimeValue *value) {
    const auto c = compounding(value);
    return c ? value->amount * std::pow(c->perPeriod, -c->periods) : kNoValue;
}

double tqFutureValue(const TqTimeValue *value) {
    const auto c = compounding(value);
    return c ? value->amount * std::pow(c->perPeriod, c->periods) : kNoValue;
}

double tqFutureValuePrinc(TqTimeValue *value, double future) {
    const auto c = compounding(value);
    if (!c) return kNoValue;
    value->amount = future / std::pow(c->perPeriod, c->periods);
    return value->amount;
}

double tqFutureValueInt(TqTimeValue *value, double future) {
    if (value == nullptr || value->amount == 0.0 || !(value->years > 0.0)) return kNoValue;
    const double multiple = future / value->amount;
    if (multiple < 0.0) return kNoValue;
    value->rate = (std::pow(multiple, 1.0 / value->years) - 1.0) * 100.0;
    return value->rate;
}

double tqPresentValueAnnuity(const TqTimeValue *value) {
    if (value == nullptr || !(value->rate > 0.0)) return kNoValue;
    const double i = value->rate / 100.0;
    return value->amount * (1.0 - 1.0 / std::pow(1.0 + i, value->years)) / i;
}

double tqFutureValueAnnuity(const TqTimeValue *value) {
    if (value == nullptr || !(value->rate > -100.0)) return kNoValue;
    if (value->rate == 0.0) return value->amount * value->years;
    const double i = value->rate / 100.0;
    return value->amount * (std::pow(1.0 + i, value->years) - 1.0) / i;
}

}  // extern "C"
