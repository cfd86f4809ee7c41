// Every option, bond and time-value calculator on numbers from the input.
//
// Raw doubles (any bit pattern: NaN, infinities, subnormals) go through every
// function first, for the sanitizers. Then the same bytes are read as values
// of ordinary size - amounts within a million, rates from -50 % to 1000 %,
// terms within 50 years, any day numbers and counts - where no result may be
// NaN and the "no value" cases must give -1.
#include "tqcore32.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

namespace {

class Input {
public:
    Input(const uint8_t *data, size_t size) : data_(data), size_(size) {}
    template <class T>
    T take() {
        T value{};
        uint8_t bytes[sizeof(T)] = {};
        for (size_t i = 0; i < sizeof(T); ++i) bytes[i] = data_[(pos_ + i) % size_];
        pos_ += sizeof(T);
        std::memcpy(&value, bytes, sizeof value);
        return value;
    }
    // A number in [lo, hi] in steps of 1/100.
    double within(double lo, double hi) {
        const double steps = (hi - lo) * 100;
        return lo + std::fmod(static_cast<double>(take<uint32_t>()), steps + 1) / 100;
    }

private:
    const uint8_t *data_;
    size_t size_;
    size_t pos_ = 0;
};

struct Arguments {
    double price, strike, premium, rate, variance, amount, future, years, face, coupon, basis;
    int16_t kinds[4];
    int16_t payments, compounding;
    uint16_t day, expiry;
};

// Runs everything; with `ordinary` arguments checks the results.
void run(const Arguments &a, bool ordinary) {
    const auto check = [ordinary](double v) {
        if (ordinary && std::isnan(v)) std::abort();
    };
    const auto expect = [ordinary](bool holds) {
        if (ordinary && !holds) std::abort();
    };

    check(tqApprxCumProbDist(a.rate));
    const TqOptionLeg leg{a.premium, a.strike, a.kinds[0], a.expiry};
    const double call = tqBlackScholes(&leg, a.price, a.rate, a.variance, a.day);
    check(call);
    expect(!(call < 0));

    TqOption o;
    tqOptionInit(&o);
    o.price = a.price;
    o.longlegs[0] = {a.premium, a.strike, a.kinds[0], a.expiry};
    o.longlegs[1] = {a.coupon, a.face, a.kinds[1], a.expiry};
    o.shortlegs[0] = {a.coupon, a.strike, a.kinds[2], a.expiry};
    o.shortlegs[1] = {a.premium, a.face, a.kinds[3], a.expiry};
    for (auto strategy : {tqBullCall, tqBearCall, tqBullPut, tqBearPut, tqLongStraddle, tqShortStraddle}) {
        expect(strategy(&o) == (a.price > 0 ? 0 : -1));
        for (double r : {o.maxprofit, o.ratio, o.maxloss, o.breakeven1, o.breakeven2, o.move1, o.move2}) check(r);
    }
    const bool longStrangle = a.kinds[0] == TQ_OPTION_CALL && a.kinds[1] == TQ_OPTION_PUT;
    const bool shortStrangle = a.kinds[2] == TQ_OPTION_CALL && a.kinds[3] == TQ_OPTION_PUT;
    expect(tqLongStrangle(&o) == (longStrangle && a.price > 0 ? 0 : -1));
    expect(tqShortStrangle(&o) == (shortStrangle && a.price > 0 ? 0 : -1));

    const TqBond bond{a.face, a.price, a.coupon, a.payments, a.expiry};
    const double price = tqBondPricing(&bond, a.rate, a.day);
    check(price);
    check(tqBondDuration(&bond, a.rate, a.day));
    check(tqBondDurationPriceChg(a.years, a.rate, a.price, a.variance * 10));
    check(tqBondAccrInt(a.coupon, a.day, a.expiry, a.basis));
    check(tqYieldtoMaturity(&bond, a.day));
    check(tqTBillDiscYield(&bond, a.day));
    check(tqTBillBondEqYield(&bond, a.day));
    expect(a.day != a.expiry || (tqYieldtoMaturity(&bond, a.day) == -1 && tqTBillDiscYield(&bond, a.day) == -1 &&
                                 tqTBillBondEqYield(&bond, a.day) == -1));

    TqTimeValue v{a.amount, a.rate, a.years, a.compounding};
    const bool growth = a.compounding >= 1 && 1 + a.rate / 100 / a.compounding > 0;
    for (double r : {tqPresentValue(&v), tqFutureValue(&v)}) {
        check(r);
        expect(growth || r == -1);
    }
    check(tqPresentValueAnnuity(&v));
    check(tqFutureValueAnnuity(&v));
    check(tqFutureValuePrinc(&v, a.future));
    v = {a.amount, a.rate, a.years, a.compounding};
    check(tqFutureValueInt(&v, a.future));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size == 0) return 0;
    Input raw(data, size);
    Arguments a{};
    for (double *d : {&a.price, &a.strike, &a.premium, &a.rate, &a.variance, &a.amount, &a.future, &a.years,
                      &a.face, &a.coupon, &a.basis})
        *d = raw.take<double>();
    for (int16_t &k : a.kinds) k = raw.take<int16_t>();
    // The coupon loop runs payments x years times; long runs only cost time.
    a.payments = static_cast<int16_t>(raw.take<int16_t>() % 400);
    a.compounding = raw.take<int16_t>();
    a.day = raw.take<uint16_t>();
    a.expiry = raw.take<uint16_t>();
    run(a, false);

    Input in(data, size);
    a.price = in.within(-1e6, 1e6);
    a.strike = in.within(-1e6, 1e6);
    a.premium = in.within(-1e4, 1e4);
    a.rate = in.within(-50, 1000);
    a.variance = in.within(-1, 10);
    a.amount = in.within(-1e6, 1e6);
    a.future = in.within(-1e6, 1e6);
    a.years = in.within(-50, 50);
    a.face = in.within(-1e6, 1e6);
    a.coupon = in.within(-1e4, 1e4);
    a.basis = in.within(-400, 400);
    // Kinds 0 to 3: calls and puts, and kinds that are neither.
    for (int16_t &k : a.kinds) k = static_cast<int16_t>(in.take<uint8_t>() % 4);
    a.payments = static_cast<int16_t>(in.take<int16_t>() % 400);
    a.compounding = in.take<int16_t>();
    a.day = in.take<uint16_t>();
    a.expiry = in.take<uint16_t>();
    run(a, true);
    return 0;
}
