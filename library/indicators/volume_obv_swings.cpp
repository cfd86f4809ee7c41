// On-balance volume with swing marks and the field trend built from them.
//
// The obv line's swing highs and lows are its values where the close turns;
// a bar whose obv reaches the last swing high is marked +1, one that reaches
// the last swing low -1. Runs of equal marks alternate between highs and
// lows; the field trend compares the last two of each kind.
#include "indicators/volume_series.h"

namespace tq {
namespace {

enum class Direction { None, Rising, Falling };

// The last four run values (A oldest ... D newest; A and C of one kind, B and
// D of the other) and the sign of the current run of marks.
class FieldTrend {
public:
    // Trend after a bar with the given mark and obv, the previous trend being
    // `trend`.
    float next(float mark, float obv, float trend) {
        if (mark == 0.0f) return trend;
        if (mark != run_) {  // a new run begins
            run_ = mark;
            a_ = b_;
            b_ = c_;
            c_ = d_;
        }
        d_ = obv;  // the newest run's value follows the run to its end
        if (a_ == 0.0f) return trend;
        if (a_ > c_ && b_ > d_) return -1.0f;  // lower highs and lower lows
        if (c_ > a_ && d_ > b_) return 1.0f;   // higher highs and higher lows
        // Mixed: a move against the current trend resets it; two further runs
        // are then needed before a trend can be set again.
        float result = trend;
        if (trend == -1.0f && ((mark == 1.0f && d_ > b_) || (mark == -1.0f && c_ > a_))) reset(result);
        if (trend == 1.0f && ((mark == -1.0f && d_ < b_) || (mark == 1.0f && c_ < a_))) reset(result);
        return result;
    }

private:
    void reset(float &result) {
        result = 0.0f;
        a_ = b_ = 0.0f;
    }
    float run_ = 0.0f, a_ = 0.0f, b_ = 0.0f, c_ = 0.0f, d_ = 0.0f;
};

}  // namespace
}  // namespace tq

extern "C" int16_t tqOBVolExp(const TqBars *bars, TqArray *obvResult, TqArray *marksResult,
                              TqArray *trendResult, float initial, int16_t start) {
    using namespace tq;
    if (const int16_t status = checkStart(start)) return status;
    const BarView b = barView(bars);
    const FloatView volume = volumeOf(bars), obvOut = floats(obvResult),
                    marksOut = floats(marksResult), trendOut = floats(trendResult);
    const int end = barLoopEnd(b, volume, obvOut, marksOut, trendOut);
    if (start >= end) return TQ_OK;

    float obv = initial + volume[start];
    obvOut[start] = obv;
    marksOut[start] = 0.0f;
    trendOut[start] = 0.0f;
    Direction direction = Direction::None;
    float swingHigh = 0.0f, swingLow = 0.0f, trend = 0.0f;
    FieldTrend field;
    for (int i = start + 1; i < end; ++i) {
        const float previous = obv;
        const bool afterFirstStep = i > start + 1;
        if (b.close[i] < b.close[i - 1]) {
            obv = previous - volume[i];
            if (direction != Direction::Falling && afterFirstStep) swingHigh = previous;
            direction = Direction::Falling;
        } else if (b.close[i] > b.close[i - 1]) {
            obv = previous + volume[i];
            if (direction != Direction::Rising && afterFirstStep) swingLow = previous;
            direction = Direction::Rising;
        } else {
            direction = Direction::None;
        }
        float mark = 0.0f;
        if (obv >= swingHigh) {
            swingHigh = obv;
            if (afterFirstStep) mark = 1.0f;
        }
        if (obv <= swingLow) {
            swingLow = obv;
            if (afterFirstStep) mark = -1.0f;
        }
        trend = field.next(mark, obv, trend);
        obvOut[i] = obv;
        marksOut[i] = mark;
        trendOut[i] = trend;
    }
    return TQ_OK;
}
