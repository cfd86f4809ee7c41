// The rows of the indicator table (see indicator_table.h).
#include "indicators/indicator_table.h"

#include <cstring>
#include <iterator>

namespace tq::indicators {
namespace {

using P = const int16_t *;
// An empty Param: its null name makes paramCount stop here, so a row whose list is {none} reports
// no numeric arguments, and its default range is the full int16_t span.
constexpr Param none{};

// Each row ties a name to its input kind, output count, parameter ranges, first-written rule and
// adapter. find and table read this array directly, so the order here is the order callers see. A
// row's params must be filled from slot 0 without gaps, because paramCount stops at the first
// nameless entry, so {none} gives a count of 0. First-written rules that depend on a parameter
// index the same param array: the CCI rule start + 3 * p[0] - 3 gives 57 for start 0 and period
// 20.
constexpr Indicator kTable[] = {
    // averages and sums
    {"tqSimpleMA", Input::Array, 1, {period(20)}, Start::Position, atStart, arrayPeriod<tqSimpleMA>},
    {"tqMovingSum", Input::Array, 1, {period(20)}, Start::Position, atStart, arrayPeriod<tqMovingSum>},
    {"tqExpMA", Input::Array, 1, {period(20)}, Start::Position, atStart, arrayPeriod<tqExpMA>},
    {"tqWeightedMA", Input::Array, 1, {period(20)}, Start::Position, atStart, arrayPeriod<tqWeightedMA>},
    {"tqWellesMA", Input::Array, 1, {period(14)}, Start::Position, atStart, arrayPeriod<tqWellesMA>},
    {"tqWellesSum", Input::Array, 1, {period(14)}, Start::Position, atStart, arrayPeriod<tqWellesSum>},
    {"tqLstSqrMA", Input::Array, 1, {period(20)}, Start::Position, atStart, arrayPeriod<tqLstSqrMA>},
    {"tqAccumulate", Input::Array, 1, {none}, Start::Position, atStart, arrayStart<tqAccumulate>},
    {"tqEnvelope", Input::TwoArrays, 2, {none}, Start::Position, atStart,
     [](const Args &x) { return tqEnvelope(x.a, x.b, x.out[0], x.out[1], x.factor, x.start); }},
    {"tqEnvelopePct", Input::Array, 2, {none}, Start::Position, atStart,
     [](const Args &x) { return tqEnvelopePct(x.a, x.out[0], x.out[1], x.factor, x.start); }},
    {"tqMAEnvelope", Input::Array, 2, {averageType(TQ_MA_SIMPLE), period(20)}, Start::Position,
     [](P p, int s) { return s + p[1] - 1; },
     [](const Args &x) {
         // param[0] is the average type and param[1] the period, in the order of the row's list,
         // and factor comes from Args (2.0 unless set). The first-written rule above uses p[1]:
         // with start 5 and period 20 the first item touched is 24.
         return tqMAEnvelope(x.a, x.out[0], x.out[1], x.factor, x.param[0], x.param[1], x.start);
     }},
    {"tqMAHighLow", Input::Bars, 2, {averageType(TQ_MA_SIMPLE), period(20)}, Start::Position, atStart,
     [](const Args &x) { return tqMAHighLow(x.bars, x.out[0], x.out[1], x.param[0], x.param[1], x.start); }},
    // Lines run from the first marked item (item 0) whatever the start.
    {"tqFillInterval", Input::TwoArrays, 1, {none}, Start::Position,
     [](P, int s) { return s < 1 ? s : 1; }, pairStart<tqFillInterval>},
    {"tqRegressionLineMv", Input::Array, 2, {period(20), anyValue("end", INT16_MAX)}, Start::Position,
     windowEnd,
     [](const Args &x) {
         // The end argument follows the start here, unlike the row's param order, so param[1] is
         // passed last; its usual INT16_MAX sits at the top of its range. windowEnd puts the first
         // write at start + period - 1, e.g. 19 for start 0 and period 20.
         return tqRegressionLineMv(x.a, x.out[0], x.out[1], x.param[0], x.start, x.param[1]);
     }},
    // oscillators
    {"tqUpAverage", Input::Array, 1, {period(14)}, Start::Position, atStart, arrayPeriod<tqUpAverage>},
    {"tqDownAverage", Input::Array, 1, {period(14)}, Start::Position, atStart, arrayPeriod<tqDownAverage>},
    // The index is written from item period on, whatever the start.
    {"tqRSI", Input::Array, 1, {period(14)}, Start::Position, [](P p, int) { return int(p[0]); },
     arrayPeriod<tqRSI>},
    // The whole result is cleared first.
    {"tqRSIC", Input::TwoBars, 1, {period(14)}, Start::Date, [](P, int) { return 0; },
     [](const Args &x) { return tqRSIC(x.bars, x.barsB, x.out[0], x.param[0], uint16_t(x.start)); }},
    {"tqStochastic", Input::Array, 1, {period(14)}, Start::Position, windowEnd, arrayPeriod<tqStochastic>},
    {"tqRawK", Input::Bars, 1, {period(14)}, Start::Position, windowEnd, barsPeriod<tqRawK>},
    {"tqFastD", Input::Bars, 1, {period(14), period(3)}, Start::Position, windowEnd,
     [](const Args &x) { return tqFastD(x.bars, x.out[0], x.param[0], x.param[1], x.start); }},
    {"tqSlowD", Input::Bars, 1, {period(14), period(3), period(3)}, Start::Position, windowEnd,
     [](const Args &x) { return tqSlowD(x.bars, x.out[0], x.param[0], x.param[1], x.param[2], x.start); }},
    {"tqWilliamsR", Input::Bars, 1, {period(14)}, Start::Position, atStart, barsPeriod<tqWilliamsR>},
    {"tqUltimateOsc", Input::Bars, 1, {period(7), period(14), period(28)}, Start::Position, atStart,
     [](const Args &x) {
         // The three periods go through in the row's order, 7, 14 and 28 by default, and the row
         // says writing begins at the start itself.
         return tqUltimateOsc(x.bars, x.out[0], x.param[0], x.param[1], x.param[2], x.start);
     }},
    {"tqCCI", Input::Bars, 1, {period(20)}, Start::Position, [](P p, int s) { return s + 3 * p[0] - 3; },
     barsPeriod<tqCCI>},
    // A period of 1 has no warm-up zeros; its first difference is at start + 1.
    {"tqMomentum", Input::Array, 1, {period(10)}, Start::Position,
     [](P p, int s) { return p[0] > 1 ? s : s + 1; }, arrayPeriod<tqMomentum>},
    {"tqRateOfChange", Input::Array, 1, {anyValue("scale", 100), period(10)}, Start::Position,
     [](P p, int s) { return p[1] > 1 ? s : s + 1; },
     [](const Args &x) { return tqRateOfChange(x.a, x.out[0], x.param[0], x.param[1], x.start); }},
    {"tqOscillator", Input::TwoArrays, 1, {none}, Start::Position, atStart, pairStart<tqOscillator>},
    {"tqLineOsc", Input::TwoArrays, 1, {period(20)}, Start::Position, atStart, pairPeriod<tqLineOsc>},
    {"tqRatio", Input::TwoArrays, 1, {none}, Start::Position, atStart, pairStart<tqRatio>},
    {"tqMACD", Input::Array, 5, {period(12), period(26), period(9)}, Start::Position, atStart,
     [](const Args &x) {
         // The five outputs map to fast, slow, macd, signal and crossings in that order. tqMACD
         // takes the smaller of the first two periods as the fast one and the larger as the slow
         // one, so swapping param[0] and param[1] gives the same lines; only the third is the
         // signal period.
         return tqMACD(x.a, x.out[0], x.out[1], x.out[2], x.out[3], x.out[4], x.param[0], x.param[1],
                       x.param[2], x.start);
     }},
    {"tqTSI", Input::Array, 1, {period(25), period(13)}, Start::Position, afterStart,
     [](const Args &x) { return tqTSI(x.a, x.out[0], x.param[0], x.param[1], x.start); }},
    {"tqTrendScore", Input::Array, 1, {period(10)}, Start::Position, atStart, arrayPeriod<tqTrendScore>},
    {"tqDeTrend", Input::Array, 1, {anyValue("last", INT16_MAX)}, Start::Position, atStart,
     [](const Args &x) { return tqDeTrend(x.a, x.out[0], x.start, x.param[0]); }},
    // trend, range and volatility
    {"tqTR", Input::Bars, 1, {none}, Start::Position, atStart, barsStart<tqTR>},
    {"tqATR", Input::Bars, 1, {period(14)}, Start::Position, atStart, barsPeriod<tqATR>},
    {"tqDMI", Input::Bars, 2, {none}, Start::Position, afterStart,
     [](const Args &x) { return tqDMI(x.bars, x.out[0], x.out[1], x.start); }},
    {"tqDI", Input::Bars, 2, {period(14)}, Start::Position, afterWindow, barsPeriodPair<tqDI>},
    {"tqDX", Input::Bars, 1, {period(14)}, Start::Position, afterWindow, barsPeriod<tqDX>},
    {"tqADX", Input::Bars, 1, {period(14), period(14)}, Start::Position, afterWindow,
     [](const Args &x) { return tqADX(x.bars, x.out[0], x.param[0], x.param[1], x.start); }},
    {"tqADXR", Input::Bars, 1, {period(14), period(14), lag(14)}, Start::Position, atStart,
     [](const Args &x) { return tqADXR(x.bars, x.out[0], x.param[0], x.param[1], x.param[2], x.start); }},
    {"tqVHF", Input::Array, 1, {period(28)}, Start::Position, atStart, arrayPeriod<tqVHF>},
    // Items before the start are cleared; with start 0 the first ratios stand at the period.
    {"tqRWI", Input::Bars, 2, {period(14)}, Start::Position, [](P p, int s) { return s > 0 ? 0 : int(p[0]); },
     barsPeriodPair<tqRWI>},
    {"tqWellesVolatility", Input::Bars, 4, {period(7)}, Start::Position, afterStart,
     [](const Args &x) {
         // Four outputs and the factor pass straight through, with param[0] as the period. The
         // row's afterStart rule means item start itself is never written, e.g. start 0 leaves
         // item 0 untouched.
         return tqWellesVolatility(x.bars, x.out[0], x.out[1], x.out[2], x.out[3], x.factor, x.param[0],
                                   x.start);
     }},
    {"tqBollinger", Input::Bars, 3, {period(20)}, Start::Position, atStart,
     [](const Args &x) {
         // Three band arrays are written; factor is the band width, 2.0 from Args unless the
         // caller changes it.
         return tqBollinger(x.bars, x.out[0], x.out[1], x.out[2], x.factor, x.param[0], x.start);
     }},
    {"tqStdDevMv", Input::Array, 1, {anyValue("sample", 0), period(20)}, Start::Position, atStart,
     [](const Args &x) { return tqStdDevMv(x.a, x.out[0], x.param[0], x.param[1], x.start); }},
    {"tqDispersionMv", Input::Array, 1, {period(20)}, Start::Position, atStart, arrayPeriod<tqDispersionMv>},
    // statistics
    {"tqCorCoefMv", Input::TwoArrays, 1, {anyValue("sample", 1), period(20)}, Start::Position, atStart,
     [](const Args &x) { return tqCorCoefMv(x.a, x.b, x.out[0], x.param[0], x.param[1], x.start); }},
    {"tqCovarianceMv", Input::TwoArrays, 1, {period(20)}, Start::Position, atStart,
     pairPeriod<tqCovarianceMv>},
    {"tqScaleArray", Input::Array, 1, {anyValue("skip", 0)}, Start::Position, atStart,
     [](const Args &x) { return tqScaleArray(x.a, x.out[0], 0.0f, 0.0f, -1.0f, 1.0f, x.param[0], x.start); }},
    // volume
    // The flow is summed from item 0 whatever the start.
    {"tqChaikinMoneyFlow", Input::Bars, 1, {period(20)}, Start::Position, [](P, int) { return 0; },
     barsPeriod<tqChaikinMoneyFlow>},
    {"tqOBVolMv", Input::Bars, 1, {period(20)}, Start::Position, atStart, barsPeriod<tqOBVolMv>},
    {"tqOBOiMv", Input::Bars, 1, {period(20)}, Start::Position, atStart, barsPeriod<tqOBOiMv>},
    {"tqOBVolExp", Input::Bars, 3, {none}, Start::Position, atStart,
     [](const Args &x) { return tqOBVolExp(x.bars, x.out[0], x.out[1], x.out[2], 0.0f, x.start); }},
    {"tqWilliamsAD", Input::Bars, 1, {none}, Start::Position, atStart, barsStart<tqWilliamsAD>},
    {"tqHerrickPayoffIndex", Input::Bars, 1, {none}, Start::Position, atStart,
     [](const Args &x) { return tqHerrickPayoffIndex(x.bars, x.out[0], x.factor, 0.1f, x.start); }},
    {"tqArmsEMV", Input::Bars, 1, {anyValue("divisor", 10000)}, Start::Position, atStart,
     [](const Args &x) { return tqArmsEMV(x.bars, x.out[0], x.param[0], x.start); }},
    {"tqDemandIdx", Input::Bars, 1, {period(10), anyValue("root", 1)}, Start::Position, atStart,
     [](const Args &x) { return tqDemandIdx(x.bars, x.out[0], x.param[0], x.param[1], x.start); }},
    // The summation, which runs from item 0 whatever the start; the
    // oscillator (written from the start) goes to an array of the call's own.
    {"tqMcClellanOscSum", Input::TwoArrays, 1, {period(19), period(39)}, Start::Position,
     [](P, int) { return 0; },
     [](const Args &x) {
         // A zero-initialised local holder for the oscillator, which this row does not expose; it
         // gets as many items as the summation output so both lines cover the same positions.
         TqArray oscillator{};
         // If allocation fails the indicator is not called and out[0] is left as it was.
         if (tqAllocArray(&oscillator, x.out[0]->length) != 0) return int16_t(TQ_ERR_MALLOC);
         // The status is held so the scratch oscillator can be freed before returning, whatever
         // the call reported.
         const int16_t status =
             tqMcClellanOscSum(x.a, x.b, &oscillator, x.out[0], x.param[0], x.param[1], x.start);
         // Freed on every path past the allocation, success or error, so repeated calls do not
         // accumulate blocks.
         tqFreeArray(&oscillator);
         // The result is the indicator's own status, unchanged by the allocation and freeing
         // around it.
         return status;
     }},
    // Breadth of two series; the second stands in for the unchanged issues too.
    {"tqBoltonTremblay", Input::TwoArrays, 1, {none}, Start::Position, atStart,
     [](const Args &x) { return tqBoltonTremblay(x.a, x.b, x.b, x.out[0], x.start); }},
    {"tqMFI", Input::Bars, 1, {none}, Start::Position, atStart, barsStart<tqMFI>},
    {"tqCFTPP", Input::Bars, 4, {none}, Start::Position, atStart,
     [](const Args &x) { return tqCFTPP(x.bars, x.out[0], x.out[1], x.out[2], x.out[3], x.start); }},
};

}  // namespace

// The span views the static array, so it stays valid for the whole program and lists rows in the
// order of kTable.
std::span<const Indicator> table() { return {std::begin(kTable), std::end(kTable)}; }

// A linear search with an exact, case-sensitive name comparison; name must point to a
// NUL-terminated string, since strcmp reads it.
const Indicator *find(const char *name) {
    // The first matching row wins, so a repeated name in kTable would hide its later rows.
    for (const Indicator &row : kTable)
        if (std::strcmp(row.name, name) == 0) return &row;
    // Unknown names, including one that differs only in case, give null, and callers must check
    // for it before using the row.
    return nullptr;
}

}  // namespace tq::indicators
