// Drives every function of the indicator families (averages, statistics,
// oscillators, trend, formations) with random arrays, periods and start
// positions. The sanitizers catch reads and writes outside the arrays; for
// price-like input (non-negative multiples of 1/16 below 4096) the trend,
// oscillator and formation results must also be finite.
#include "tqcore32.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

struct Arrays {
    std::vector<TqArray> all;
    ~Arrays() {
        for (TqArray &a : all) tqFreeArray(&a);
    }
};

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
    float factor() { return in_.ConsumeFloatingPointInRange<float>(-5.0f, 5.0f); }
    uint8_t byte() { return in_.ConsumeIntegral<uint8_t>(); }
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
        day = static_cast<uint16_t>(day + (in.byte() % 4));
        tqSetArrayItem(&bars.date, k, day);
        tqSetArrayItem(&bars.time, k, in.byte() * 100.0f);
        for (TqArray *a : {&bars.open, &bars.high, &bars.low, &bars.close, &bars.volume, &bars.openint})
            tqSetArrayItem(a, k, in.value(priceLike));
    }
}

bool finite(const TqArray &a) {
    for (uint16_t i = 0; i < a.length; ++i)
        if (!std::isfinite(tqGetArrayItem(&a, i))) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    Input in(data, size);
    const int which = in.byte();
    const bool priceLike = in.flag();
    const int n = in.length(), m = in.flag() ? n : in.length();

    Arrays owner;
    TqBars bars{}, barsB{}, grouped{};
    makeBars(bars, n, in, priceLike);
    makeBars(barsB, m, in, priceLike);
    TqArray a = makeArray(owner, n, in, priceLike);
    TqArray b = makeArray(owner, m, in, priceLike);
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
    const char *name = names[in.byte() % 8];

    bool mustBeFinite = false;  // results of the trend, oscillator and formation families
    switch (which % 90) {
    // averages
    case 0: tqSimpleMA(&a, &r1, p1, s); break;
    case 1: tqMovingSum(&a, &r1, p1, s); break;
    case 2: tqExpMA(&a, &r1, p1, s); break;
    case 3: tqWeightedMA(&a, &r1, p1, s); break;
    case 4: tqWellesMA(&a, &r1, p1, s); break;
    case 5: tqWellesSum(&a, &r1, p1, s); break;
    case 6: tqLstSqrMA(&a, &r1, p1, s); break;
    case 7: tqAccumulate(&a, &r1, s); break;
    case 8: tqSumPrev(&a, p1, u1); break;
    case 9: tqExpToPeriod(f); tqPeriodToExp(f); break;
    case 10: tqEnvelope(&a, &b, &r1, &r2, f, s); break;
    case 11: tqEnvelopePct(&a, &r1, &r2, f, s); break;
    case 12: tqMAEnvelope(&a, &r1, &r2, f, p2, p1, s); break;
    case 13: tqMAHighLow(&bars, &r1, &r2, p2, p1, s); break;
    case 14: tqFillInterval(&a, &b, &r1, s); break;
    case 15: tqRegressionLine(&a, &x1, &x2, u1, u2); break;
    case 16: tqRegressionLineMv(&a, &r1, &r2, p1, s, p2); break;
    // statistics
    case 17: tqArrayStats(&a, &x1, &x2, &x3, &x4, u1, u2, p1); break;
    case 18: tqArrayStatsPos(&a, &i1, &i2, u1, u2, p1); break;
    case 19: tqBarStats(&bars, &x1, &x2, u1, u2); break;
    case 20: tqCorCoef(&a, &b, p1, u1, u2); break;
    case 21: tqCorCoefMv(&a, &b, &r1, p2, p1, s); break;
    case 22: tqCovariance(&a, &b, u1, u2); break;
    case 23: tqCovarianceMv(&a, &b, &r1, p1, s); break;
    case 24: tqSlopePts(f, x1, f, x2); tqSlopeArrayPts(&a, u1, u2); break;
    case 25: tqScaleArray(&a, &r1, 0, 0, -1, 1, p1, s); tqScaleArray(&a, &r2, f, f, 0, f, 0, s); break;
    case 26: tqLastHigh(&a, u1, u2); tqLastLow(&a, u1, u2); break;
    case 27: tqFibonacciRetrace(f, p1, &d1, &d2, &d3); tqFibonacciProject(f, p1, &d1, &d2, &d3); break;
    case 28: tqGroupBars(&bars, &x1, &x2, &x3, &x4, &x5, &x6, p1, p2); break;
    case 29:
        if (tqAllocBars(&grouped, static_cast<uint16_t>(m)) != TQ_OK) std::abort();
        tqGroupBarsArray(&bars, &grouped, p1, s);
        break;
    case 30: tqGroupBarsDate(&bars, &grouped, p1, u1, 0, u2, 43200); break;
    case 31: tqGroupBarsTime(&bars, &grouped, p1, u1, 0, u2, 43200); break;
    // trend, range and volatility
    case 32: tqTrueHigh(&bars, s); tqTrueLow(&bars, s); tqTrueRange(&bars, s); break;
    case 33: tqTR(&bars, &r1, s); mustBeFinite = true; break;
    case 34: tqATR(&bars, &r1, p1, s); mustBeFinite = true; break;
    case 35: tqDMI(&bars, &r1, &r2, s); mustBeFinite = true; break;
    case 36: tqDI(&bars, &r1, &r2, p1, s); mustBeFinite = true; break;
    case 37: tqDX(&bars, &r1, p1, s); mustBeFinite = true; break;
    case 38: tqADX(&bars, &r1, p1, p2, s); mustBeFinite = true; break;
    case 39: tqADXR(&bars, &r1, p1, p2, p3, s); mustBeFinite = true; break;
    case 40: tqVHF(&a, &r1, p1, s); mustBeFinite = true; break;
    case 41: tqRWI(&bars, &r1, &r2, p1, s); mustBeFinite = true; break;
    case 42: tqWellesVolatility(&bars, &r1, &r2, &r3, &r4, f, p1, s); mustBeFinite = true; break;
    case 43: tqBollinger(&bars, &r1, &r2, &r3, f, p1, s); mustBeFinite = true; break;
    case 44: tqStdDev(&a, p1, s, p2); break;
    case 45: tqStdDevMv(&a, &r1, p2, p1, s); mustBeFinite = true; break;
    case 46:
        if (!std::isfinite(tqDispersion(&a, s, p2)) && priceLike) std::abort();
        break;
    case 47: tqDispersionMv(&a, &r1, p1, s); mustBeFinite = true; break;
    // oscillators
    case 48: tqUpAverage(&a, &r1, p1, s); mustBeFinite = true; break;
    case 49: tqDownAverage(&a, &r1, p1, s); mustBeFinite = true; break;
    case 50: tqRSI(&a, &r1, p1, s); mustBeFinite = true; break;
    case 51: tqRSIC(&bars, &barsB, &r1, p1, u1); mustBeFinite = true; break;
    case 52: tqStochastic(&a, &r1, p1, s); mustBeFinite = true; break;
    case 53: tqRawK(&bars, &r1, p1, s); mustBeFinite = true; break;
    case 54: tqFastD(&bars, &r1, p1, p2, s); mustBeFinite = true; break;
    case 55: tqSlowD(&bars, &r1, p1, p2, p3, s); mustBeFinite = true; break;
    case 56: tqWilliamsR(&bars, &r1, p1, s); mustBeFinite = true; break;
    case 57: tqUltimateOsc(&bars, &r1, p1, p2, p3, s); mustBeFinite = true; break;
    case 58: tqCCI(&bars, &r1, p1, s); mustBeFinite = true; break;
    case 59: tqMomentum(&a, &r1, p1, s); mustBeFinite = true; break;
    case 60: tqRateOfChange(&a, &r1, p2, p1, s); mustBeFinite = true; break;
    case 61: tqOscillator(&a, &b, &r1, s); mustBeFinite = true; break;
    case 62: tqLineOsc(&a, &b, &r1, p1, s); mustBeFinite = true; break;
    case 63: tqRatio(&a, &b, &r1, s); mustBeFinite = true; break;
    case 64: tqMACD(&a, &r1, &r2, &r3, &r4, &r5, p1, p2, p3, s); mustBeFinite = true; break;
    case 65: tqTSI(&a, &r1, p1, p2, s); mustBeFinite = true; break;
    case 66: tqTrendScore(&a, &r1, p1, s); mustBeFinite = true; break;
    case 67: tqDeTrend(&a, &r1, s, p2); mustBeFinite = true; break;
    // formations, crossovers and turns
    case 68: tqCPR(&bars, s); tqGap(&bars, s); tqIslandReversal(&bars, s); break;
    case 69: tqInsideBar(&bars, s); tqKeyReversal(&bars, s); tqOutsideBar(&bars, s); break;
    case 70: tqFormationFill(&bars, &r1, name, s, p2); mustBeFinite = true; break;
    case 71: tqCrossOver(&a, &b, s); tqTurn(&a, s); break;
    case 72: tqCrossOverFill(&a, &b, &r1, s, p2); mustBeFinite = true; break;
    case 73: tqTurnFill(&a, &r1, s, p2); mustBeFinite = true; break;
    // volume
    case 74: tqChaikinMoneyFlow(&bars, &r1, p1, s); mustBeFinite = true; break;
    default: break;
    }
    // Result arrays start out finite, so anything else was written by the call.
    if (mustBeFinite && priceLike)
        for (const TqArray *r : {&r1, &r2, &r3, &r4, &r5})
            if (!finite(*r)) std::abort();
    tqFreeBars(&bars);
    tqFreeBars(&barsB);
    tqFreeBars(&grouped);
    return 0;
}
