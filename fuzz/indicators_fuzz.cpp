// Drives every indicator of the indicator table, and the other functions of
// the indicator families (range statistics, grouping, formations), with
// random arrays, periods and start positions. The sanitizers catch reads and
// writes outside the arrays; for price-like input (non-negative multiples of
// 1/16 below 4096) every indicator result and the formation fills must also
// be finite.
#include "tqcore32.h"
#include "indicators/indicator_table.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

// Frees every array made by makeArray when the test returns; the bar sets are freed separately.
struct Arrays {
    std::vector<TqArray> all;
    ~Arrays() {
        for (TqArray &a : all) tqFreeArray(&a);
    }
};

// Draws from FuzzedDataProvider, which returns the low end of each range once the bytes run out.
class Input {
public:
    Input(const uint8_t *data, size_t size) : in_(data, size) {}

    // Mostly small periods and positions, sometimes any 16-bit value.
    int16_t number() {
        // Half the time a value from -3 to 60.
        if (in_.ConsumeBool()) return in_.ConsumeIntegralInRange<int16_t>(-3, 60);
        return in_.ConsumeIntegral<int16_t>();
    }
    // Negative numbers wrap, so -3 becomes 65533.
    uint16_t position() { return static_cast<uint16_t>(number()); }
    bool flag() { return in_.ConsumeBool(); }
    float factor() { return in_.ConsumeFloatingPointInRange<float>(-5.0f, 5.0f); }
    uint8_t byte() { return in_.ConsumeIntegral<uint8_t>(); }
    int length() { return in_.ConsumeIntegralInRange<int>(0, 300); }

    float value(bool priceLike) {
        // 0 to 4095.9375 in steps of 1/16, the price-like range.
        if (priceLike) return in_.ConsumeIntegralInRange<uint16_t>(0, 65535) / 16.0f;
        // Two of the four cases give an arbitrary float, which may be NaN or infinite.
        switch (in_.ConsumeIntegralInRange<int>(0, 3)) {
        case 0: return 0.0f;
        case 1: return in_.ConsumeIntegralInRange<int16_t>(-32768, 32767) / 8.0f;
        default: return in_.ConsumeFloatingPoint<float>();
        }
    }

private:
    FuzzedDataProvider in_;
};

// Writes n floats straight through base. The returned struct is a copy that shares base with the
// owner's entry, and only the owner's entry is freed.
TqArray makeArray(Arrays &owner, int n, Input &in, bool priceLike) {
    TqArray a{};
    if (tqAllocArray(&a, static_cast<uint16_t>(n)) != TQ_OK) std::abort();
    float *v = static_cast<float *>(a.base);
    for (int i = 0; i < n; ++i) v[i] = in.value(priceLike);
    owner.all.push_back(a);
    return a;
}

void makeBars(TqBars &bars, int n, Input &in, bool priceLike) {
    if (tqAllocBars(&bars, static_cast<uint16_t>(n)) != TQ_OK) std::abort();
    uint16_t day = 100;
    for (int i = 0; i < n; ++i) {
        const auto k = static_cast<uint16_t>(i);
        // Dates start at 100 and rise by 0 to 3 per bar, so they repeat but never fall.
        day = static_cast<uint16_t>(day + (in.byte() % 4));
        tqSetArrayItem(&bars.date, k, day);
        tqSetArrayItem(&bars.time, k, in.byte() * 100.0f);
        for (TqArray *a : {&bars.open, &bars.high, &bars.low, &bars.close, &bars.volume, &bars.openint})
            tqSetArrayItem(a, k, in.value(priceLike));
    }
}

bool finite(const TqArray &a) {
    // Only the items below length are checked.
    for (uint16_t i = 0; i < a.length; ++i)
        if (!std::isfinite(tqGetArrayItem(&a, i))) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    Input in(data, size);
    // Values below the table size pick an indicator row, the next 25 pick the switch cases, and
    // any higher value calls nothing.
    const int which = in.byte() % 96;
    const bool priceLike = in.flag();
    // m equals n half the time and is drawn on its own otherwise.
    const int n = in.length(), m = in.flag() ? n : in.length();

    Arrays owner;
    TqBars bars{}, barsB{}, grouped{};
    makeBars(bars, n, in, priceLike);
    makeBars(barsB, m, in, priceLike);
    TqArray a = makeArray(owner, n, in, priceLike);
    TqArray b = makeArray(owner, m, in, priceLike);
    // Result arrays are always filled price-like, so they start out finite.
    TqArray r1 = makeArray(owner, in.flag() ? n : m, in, true);
    TqArray r2 = makeArray(owner, in.flag() ? n : m, in, true);
    TqArray r3 = makeArray(owner, in.flag() ? n : m, in, true);
    TqArray r4 = makeArray(owner, in.flag() ? n : m, in, true);
    TqArray r5 = makeArray(owner, in.flag() ? n : m, in, true);
    const int16_t p1 = in.number(), p2 = in.number(), p3 = in.number(), s = in.number();
    const uint16_t u1 = in.position(), u2 = in.position();
    const float f = in.factor();
    float x1 = 0, x2 = 0, x3 = 0, x4 = 0, x5 = 0, x6 = 0;
    int16_t i1 = 0, i2 = 0;
    double d1 = 0, d2 = 0, d3 = 0;
    const char *const names[] = {"tqCPR", "TQGAP", "tqIslandReversal", "tqinsidebar",
                                 "tqKeyReversal", "tqOutsideBar", "tqNoSuchThing", ""};
    // Mixed case, an unknown name and an empty name reach the formation lookup.
    const char *name = names[in.byte() % 8];

    bool mustBeFinite = false;
    const auto rows = tq::indicators::table();
    if (size_t(which) < rows.size()) {
        const tq::indicators::Indicator &row = rows[size_t(which)];
        tq::indicators::Args args;
        args.a = &a;
        args.b = &b;
        args.bars = &bars;
        args.barsB = &barsB;
        TqArray *results[] = {&r1, &r2, &r3, &r4, &r5};
        // Passes only as many outputs and parameters as the row declares, so a row may declare at
        // most five outputs and three parameters.
        for (int k = 0; k < row.outputs; ++k) args.out[k] = results[k];
        const int16_t params[] = {p1, p2, p3};
        for (int k = 0; k < row.paramCount(); ++k) args.param[k] = params[k];
        args.start = s;
        args.factor = f;
        row.call(args);
        mustBeFinite = true;
    } else {
        switch (which - int(rows.size())) {
        case 0: tqSumPrev(&a, p1, u1); break;
        case 1: tqExpToPeriod(f); tqPeriodToExp(f); break;
        case 2: tqRegressionLine(&a, &x1, &x2, u1, u2); break;
        case 3: tqArrayStats(&a, &x1, &x2, &x3, &x4, u1, u2, p1); break;
        case 4: tqArrayStatsPos(&a, &i1, &i2, u1, u2, p1); break;
        case 5: tqBarStats(&bars, &x1, &x2, u1, u2); break;
        case 6: tqCorCoef(&a, &b, p1, u1, u2); break;
        case 7: tqCovariance(&a, &b, u1, u2); break;
        case 8: tqSlopePts(f, x1, f, x2); tqSlopeArrayPts(&a, u1, u2); break;
        case 9: tqScaleArray(&a, &r2, f, f, 0, f, 0, s); break;
        case 10: tqLastHigh(&a, u1, u2); tqLastLow(&a, u1, u2); break;
        case 11: tqFibonacciRetrace(f, p1, &d1, &d2, &d3); tqFibonacciProject(f, p1, &d1, &d2, &d3); break;
        case 12: tqGroupBars(&bars, &x1, &x2, &x3, &x4, &x5, &x6, p1, p2); break;
        case 13:
            // Only this case sizes the grouped set before grouping; it gets m slots.
            if (tqAllocBars(&grouped, static_cast<uint16_t>(m)) != TQ_OK) std::abort();
            tqGroupBarsArray(&bars, &grouped, p1, s);
            break;
        case 14: tqGroupBarsDate(&bars, &grouped, p1, u1, 0, u2, 43200); break;
        case 15: tqGroupBarsTime(&bars, &grouped, p1, u1, 0, u2, 43200); break;
        case 16: tqTrueHigh(&bars, s); tqTrueLow(&bars, s); tqTrueRange(&bars, s); break;
        case 17: tqStdDev(&a, p1, s, p2); break;
        case 18:
            // Dispersion must be finite only for price-like input.
            if (!std::isfinite(tqDispersion(&a, s, p2)) && priceLike) std::abort();
            break;
        case 19: tqCPR(&bars, s); tqGap(&bars, s); tqIslandReversal(&bars, s); break;
        case 20: tqInsideBar(&bars, s); tqKeyReversal(&bars, s); tqOutsideBar(&bars, s); break;
        case 21: tqFormationFill(&bars, &r1, name, s, p2); mustBeFinite = true; break;
        case 22: tqCrossOver(&a, &b, s); tqTurn(&a, s); break;
        case 23: tqCrossOverFill(&a, &b, &r1, s, p2); mustBeFinite = true; break;
        case 24: tqTurnFill(&a, &r1, s, p2); mustBeFinite = true; break;
        default: break;
        }
    }
    // Result arrays start out finite, so anything else was written by the call.
    if (mustBeFinite && priceLike)
        for (const TqArray *r : {&r1, &r2, &r3, &r4, &r5})
            if (!finite(*r)) std::abort();
    // The arrays are freed afterwards by the owner's destructor.
    tqFreeBars(&bars);
    tqFreeBars(&barsB);
    tqFreeBars(&grouped);
    return 0;
}
