// The table of the indicator functions: what each one reads, which numeric
// arguments it takes and accepts, where it starts writing, and one adapter
// that calls it from a common argument record. The fuzz target, the generic
// argument test and the benchmarks walk this table instead of listing the
// functions themselves.
//
// Adding an indicator is one row in indicator_table.cpp. The adapters
// arrayPeriod, arrayStart, barsPeriod, barsStart, barsPeriodPair and
// pairPeriod / pairStart cover the usual signatures; any other signature gets
// a captureless lambda in its row.
#pragma once

#include "tqcore32.h"

#include <climits>
#include <cstdint>
#include <span>

namespace tq::indicators {

// What an indicator reads.
enum class Input : uint8_t {
    Array,      // one float array (Args::a)
    TwoArrays,  // two float arrays (Args::a and Args::b)
    Bars,       // one bar set (Args::bars)
    TwoBars,    // two bar sets (Args::bars against Args::barsB)
};

// How the last argument is read: a position (a negative one is rejected with
// TQ_ERR_PARM) or a day number (any value).
enum class Start : uint8_t { Position, Date };

constexpr int kMaxParams = 3;
constexpr int kMaxOutputs = 5;

// A numeric argument besides the start: values outside lowest … highest are
// rejected with TQ_ERR_PARM (and nothing is written); usual is the value a
// chart normally takes.
struct Param {
    const char *name = nullptr;
    int16_t lowest = INT16_MIN;
    int16_t highest = INT16_MAX;
    int16_t usual = 0;
};

constexpr Param period(int16_t usual) { return {"period", 1, INT16_MAX, usual}; }
constexpr Param lag(int16_t usual) { return {"lag", 0, INT16_MAX, usual}; }
constexpr Param averageType(int16_t usual) { return {"type", TQ_MA_EXPONENTIAL, TQ_MA_WELLES, usual}; }
// Any value is accepted (a scale, a flag, a last position).
constexpr Param anyValue(const char *name, int16_t usual) { return {name, INT16_MIN, INT16_MAX, usual}; }

// The arguments of one call. Outputs beyond the row's count stay null;
// factor is the band width or fraction of the rows that take one.
struct Args {
    const TqArray *a = nullptr, *b = nullptr;
    const TqBars *bars = nullptr, *barsB = nullptr;
    TqArray *out[kMaxOutputs] = {};
    int16_t param[kMaxParams] = {};
    int16_t start = 0;
    float factor = 2.0f;
};

struct Indicator {
    const char *name;  // the exported function
    Input input;
    int outputs;       // result arrays written, Args::out[0 …]
    Param params[kMaxParams];
    Start start;
    // The first item the call may write, from the parameters and the start;
    // items before it are never touched.
    int (*firstWritten)(const int16_t *param, int start);
    int16_t (*call)(const Args &);

    int paramCount() const {
        int n = 0;
        while (n < kMaxParams && params[n].name != nullptr) ++n;
        return n;
    }
};

// Every row, in the order of the header files.
std::span<const Indicator> table();

// The row of the named function, or null.
const Indicator *find(const char *name);

// ---- adapters for the usual signatures ---------------------------------------
template <int16_t (*fn)(const TqArray *, TqArray *, int16_t, int16_t)>
int16_t arrayPeriod(const Args &x) {
    return fn(x.a, x.out[0], x.param[0], x.start);
}

template <int16_t (*fn)(const TqArray *, TqArray *, int16_t)>
int16_t arrayStart(const Args &x) {
    return fn(x.a, x.out[0], x.start);
}

template <int16_t (*fn)(const TqArray *, const TqArray *, TqArray *, int16_t)>
int16_t pairStart(const Args &x) {
    return fn(x.a, x.b, x.out[0], x.start);
}

template <int16_t (*fn)(const TqArray *, const TqArray *, TqArray *, int16_t, int16_t)>
int16_t pairPeriod(const Args &x) {
    return fn(x.a, x.b, x.out[0], x.param[0], x.start);
}

template <int16_t (*fn)(const TqBars *, TqArray *, int16_t, int16_t)>
int16_t barsPeriod(const Args &x) {
    return fn(x.bars, x.out[0], x.param[0], x.start);
}

template <int16_t (*fn)(const TqBars *, TqArray *, int16_t)>
int16_t barsStart(const Args &x) {
    return fn(x.bars, x.out[0], x.start);
}

template <int16_t (*fn)(const TqBars *, TqArray *, TqArray *, int16_t, int16_t)>
int16_t barsPeriodPair(const Args &x) {
    return fn(x.bars, x.out[0], x.out[1], x.param[0], x.start);
}

// ---- first items written, for the common warm-ups -------------------------------
constexpr int atStart(const int16_t *, int start) { return start; }
constexpr int afterStart(const int16_t *, int start) { return start + 1; }
// The first full window of the first period.
constexpr int windowEnd(const int16_t *p, int start) { return start + p[0] - 1; }
constexpr int afterWindow(const int16_t *p, int start) { return start + p[0]; }

}  // namespace tq::indicators
