// Drives every volume and breadth function with random bars, arrays, periods
// and start positions, in both bar set layouts (one interleaved block, or
// plain arrays from a larger seven-block set shrunk to size). The sanitizers
// catch reads and writes outside the arrays. Beyond that:
// - the moving on-balance forms equal the plain form over their windows;
// - swing marks and field trends are -1, 0 or +1, and the demand index lies
//   within -1 ... 1, whatever the input;
// - for price-like input (non-negative multiples of 1/16 below 4096) every
//   result is finite.
#include "tqcore32.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

class Input {
public:
    Input(const uint8_t *data, size_t size) : in_(data, size) {}

    // Mostly small periods and positions, sometimes any 16-bit value.
    int16_t number() {
        if (in_.ConsumeBool()) return in_.ConsumeIntegralInRange<int16_t>(-3, 60);
        return in_.ConsumeIntegral<int16_t>();
    }
    uint16_t position() { return static_cast<uint16_t>(number()); }
    bool flag() { return in_.ConsumeBool(); }
    uint8_t byte() { return in_.ConsumeIntegral<uint8_t>(); }
    float factor() { return in_.ConsumeFloatingPointInRange<float>(-5.0f, 5.0f); }
    int length() { return in_.ConsumeIntegralInRange<int>(0, 300); }

    float value(bool priceLike) {
        if (priceLike) return in_.ConsumeIntegralInRange<uint16_t>(0, 65535) / 16.0f;
        switch (in_.ConsumeIntegralInRange<int>(0, 3)) {
        case 0: return 0.0f;
        case 1: return in_.ConsumeIntegralInRange<int16_t>(-32768, 32767) / 8.0f;
        default: return in_.ConsumeFloatingPoint<float>();
        }
    }

private:
    FuzzedDataProvider in_;
};

// Larger than any one-block bar set, so that the bars lie in plain arrays.
constexpr uint16_t kSevenBlockBars = 2400;

struct Bars {
    TqBars b{};
    Bars(int n, Input &in, bool priceLike, bool plainArrays) {
        if (plainArrays) {
            if (tqAllocBars(&b, kSevenBlockBars) != TQ_OK || tqReSizeBars(&b, uint16_t(n)) != TQ_OK) std::abort();
        } else if (tqAllocBars(&b, uint16_t(n)) != TQ_OK) {
            std::abort();
        }
        for (int i = 0; i < n; ++i)
            for (TqArray *a : {&b.open, &b.high, &b.low, &b.close, &b.volume, &b.openint})
                tqSetArrayItem(a, uint16_t(i), in.value(priceLike));
    }
    ~Bars() { tqFreeBars(&b); }
};

struct Arrays {
    std::vector<TqArray> all;
    Arrays() { all.reserve(8); }  // the references handed out stay valid
    TqArray &make(int n, Input &in, bool priceLike) {
        TqArray a{};
        if (tqAllocArray(&a, uint16_t(n)) != TQ_OK) std::abort();
        for (int i = 0; i < n; ++i) tqSetArrayItem(&a, uint16_t(i), in.value(priceLike));
        all.push_back(a);
        return all.back();
    }
    ~Arrays() {
        for (TqArray &a : all) tqFreeArray(&a);
    }
};

bool finite(const TqArray &a) {
    for (uint16_t i = 0; i < a.length; ++i)
        if (!std::isfinite(tqGetArrayItem(&a, i))) return false;
    return true;
}

void zero(TqArray &a) {
    for (uint16_t i = 0; i < a.length; ++i) tqSetArrayItem(&a, i, 0.0f);
}

// Every item of a is -1, 0 or +1.
bool onlyMinusOneZeroOne(const TqArray &a) {
    for (uint16_t i = 0; i < a.length; ++i) {
        const float v = tqGetArrayItem(&a, i);
        if (v != 0.0f && v != 1.0f && v != -1.0f) return false;
    }
    return true;
}

void check(bool ok) {
    if (!ok) std::abort();
}

// The moving form at every written window equals the plain form there.
void checkMoving(float (*plain)(const TqBars *, uint16_t, uint16_t), const TqBars *bars, const TqArray &result,
                 int16_t period, int16_t start) {
    if (period < 1 || start < 0) return;
    const int end = std::min<int>(bars->barsize, result.length);
    for (int i = start + period - 1; i < end; ++i) {
        const float want = plain(bars, uint16_t(i - period + 1), uint16_t(i));
        const float got = tqGetArrayItem(&result, uint16_t(i));
        check(got == want || (std::isnan(got) && std::isnan(want)));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    Input in(data, size);
    const int which = in.byte();
    const bool priceLike = in.flag();
    const int n = in.length();
    Bars bars(n, in, priceLike, in.flag());
    Arrays arrays;
    // Inputs and outputs of the bars' length or of another one.
    const auto someLength = [&] { return in.flag() ? n : in.length(); };
    TqArray &a = arrays.make(someLength(), in, priceLike);
    TqArray &b = arrays.make(someLength(), in, priceLike);
    TqArray &c = arrays.make(someLength(), in, priceLike);
    TqArray &d = arrays.make(someLength(), in, priceLike);
    TqArray &r1 = arrays.make(someLength(), in, true);
    TqArray &r2 = arrays.make(someLength(), in, true);
    TqArray &r3 = arrays.make(someLength(), in, true);
    TqArray &r4 = arrays.make(someLength(), in, true);
    const int16_t p1 = in.number(), p2 = in.number(), s = in.number();
    const uint16_t first = in.position(), last = in.position();
    const float f1 = in.factor(), f2 = in.factor();
    TqBars *bs = &bars.b;

    bool mustBeFinite = true;  // for price-like input
    switch (which % 17) {
    case 0: check(std::isfinite(tqOBVol(bs, first, last)) || !priceLike); break;
    case 1: check(std::isfinite(tqOBOi(bs, first, last)) || !priceLike); break;
    case 2:
        tqOBVolMv(bs, &r1, p1, s);
        checkMoving(tqOBVol, bs, r1, p1, s);
        break;
    case 3:
        tqOBOiMv(bs, &r1, p1, s);
        checkMoving(tqOBOi, bs, r1, p1, s);
        break;
    case 4:
        zero(r2);
        zero(r3);
        tqOBVolExp(bs, &r1, &r2, &r3, f1, s);
        check(onlyMinusOneZeroOne(r2));
        check(onlyMinusOneZeroOne(r3));
        break;
    case 5: tqWilliamsAD(bs, &r1, s); break;
    case 6: tqChaikinMoneyFlow(bs, &r1, p1, s); break;
    case 7: tqHerrickPayoffIndex(bs, &r1, f1, std::fabs(f2) / 5.0f, s); break;  // smoothing 0 ... 1
    case 8: tqArmsEMV(bs, &r1, p1, s); break;
    case 9: tqArmsIdx(&a, &b, &c, &d, &r1, first, last); break;
    case 10:
        zero(r1);
        tqDemandIdx(bs, &r1, p1, in.number(), s);
        for (uint16_t i = 0; i < r1.length; ++i) {
            const float v = tqGetArrayItem(&r1, i);
            check(v >= -1.0f && v <= 1.0f);
        }
        break;
    case 11: tqMcClellanOscSum(&a, &b, &r1, &r2, p1, p2, s); break;
    case 12: tqBoltonTremblay(&a, &b, &c, &r1, s); break;
    case 13: tqMFI(bs, &r1, s); break;
    case 14: check(std::isfinite(tqAvgPrice(bs, s)) || !priceLike); break;
    case 15: tqCFTPP(bs, &r1, &r2, &r3, &r4, s); break;
    default: mustBeFinite = false; break;
    }
    // Result arrays start out finite, so anything else was written by the call.
    if (mustBeFinite && priceLike)
        for (const TqArray *r : {&r1, &r2, &r3, &r4}) check(finite(*r));
    return 0;
}
