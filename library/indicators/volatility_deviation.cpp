// Standard deviation and dispersion of a run of items, single and moving.
#include "indicators/deviation_lanes.h"
#include "indicators/window_blocks.h"

#include <cmath>
#include <cstring>

namespace {

// Standard deviation of the count items from x[0] on (x[k] read through the
// accessor): single-precision mean, squared deviations summed in double.
template <class Item>
float deviation(Item x, int count, int sample) {
    // A non-zero sample gives the sample deviation, dividing by count - 1; otherwise the
    // population deviation, dividing by count. With sample set and count 1 the divisor is 0, so
    // the next line returns 0 rather than dividing by zero.
    const int divisor = sample ? count - 1 : count;
    if (count < 1 || divisor < 1) return 0.0f;
    float sum = 0.0f;
    for (int k = 0; k < count; ++k) sum += x(k);
    const float mean = sum / static_cast<float>(count);
    // The mean stays single precision, but each squared deviation is widened to double before
    // summing, so long runs lose less to rounding.
    double squares = 0.0;
    for (int k = 0; k < count; ++k) {
        const double d = static_cast<double>(x(k)) - static_cast<double>(mean);
        squares += d * d;
    }
    return static_cast<float>(std::sqrt(squares / divisor));
}

// These three wrappers share one kernel, each compiled for a different vector path; tqStdDevMv
// picks one at run time.
TQ_WIDEST_PATH void deviationsWidest(const float *x, int count, int period, int divisor, float *out) {
    tq::deviationKernel<tq::VectorPath::Widest>(x, count, period, divisor, out);
}
TQ_WIDE_PATH void deviationsWide(const float *x, int count, int period, int divisor, float *out) {
    tq::deviationKernel<tq::VectorPath::Wide>(x, count, period, divisor, out);
}
TQ_BASE_PATH void deviationsBase(const float *x, int count, int period, int divisor, float *out) {
    tq::deviationKernel<tq::VectorPath::Base>(x, count, period, divisor, out);
}

// Size of the logarithmic change into item i; 0 when either price is not
// positive (there is no logarithm) or the ratio leaves the float range.
double logChange(const tq::FloatView &v, int i) {
    const float previous = v[i - 1], current = v[i];
    if (!(previous > 0.0f) || !(current > 0.0f)) return 0.0;
    // The ratio is formed in double, so only an overflowing or underflowing quotient can make the
    // logarithm non-finite.
    const double change = std::fabs(std::log(static_cast<double>(current) / previous));
    return std::isfinite(change) ? change : 0.0;
}

// Returns the square root of the mean absolute log change over the window; for first 3 and last 5
// it adds the changes into items 4 and 5 and divides by 2.
float dispersion(const tq::FloatView &v, int first, int last) {
    // A negative first, or a window of fewer than two items, has no change to average and gives 0.
    if (first < 0 || last - first < 1) return 0.0f;
    double sum = 0.0;
    for (int i = first + 1; i <= last; ++i) sum += logChange(v, i);
    return static_cast<float>(std::sqrt(sum / (last - first)));
}

}  // namespace

extern "C" {

float tqStdDev(const TqArray *source, int16_t sample, int16_t first, int16_t last) {
    const tq::FloatView v = tq::floats(source);
    // Clamps last to the final readable item; if that falls before first, the count is 0 or less
    // and deviation returns 0.
    const int end = std::min<int>(last, tq::loopEnd(v) - 1);
    // Rejected before the accessor can form a negative index.
    if (first < 0) return 0.0f;
    return deviation([&](int k) { return v[first + k]; }, end - first + 1, sample);
}

int16_t tqStdDevMv(const TqArray *source, TqArray *result, int16_t sample, int16_t period,
                   int16_t start) {
    if (tq::checkPeriodAndStart(period, start) != TQ_OK) return TQ_ERR_PARM;
    const tq::FloatView in = tq::floats(source), out = tq::floats(result);
    const int end = tq::loopEnd(in, out);
    // The first full window ends at start + period - 1; items from start up to it are zeroed,
    // clamped to end.
    const int first = start + period - 1;
    tq::zeroItems(out, start, std::min(first, end));
    const int divisor = sample ? period - 1 : period;
    const auto kernel = tq::widestPath() ? deviationsWidest : tq::widePath() ? deviationsWide : deviationsBase;
    return tq::forEachWindowRun(in, period, first, end, [&](const float *x, int i0, int count) {
        float buffer[tq::kWindowRun];
        // A contiguous result is written in place; a strided one goes through the local buffer and
        // is copied out by storeRun.
        float *o = out.stride == 1 ? out.base + i0 : buffer;
        kernel(x, count, period, divisor, o);
        if (o == buffer) tq::storeRun(out, i0, buffer, count, end);
    });
}

float tqDispersion(const TqArray *source, int16_t first, int16_t last) {
    const tq::FloatView v = tq::floats(source);
    return dispersion(v, first, std::min<int>(last, tq::loopEnd(v) - 1));
}

int16_t tqDispersionMv(const TqArray *source, TqArray *result, int16_t period, int16_t start) {
    if (tq::checkPeriodAndStart(period, start) != TQ_OK) return TQ_ERR_PARM;
    const tq::FloatView in = tq::floats(source), out = tq::floats(result);
    const int end = tq::loopEnd(in, out);
    const int first = start + period - 1;
    tq::zeroItems(out, start, std::min(first, end));
    // Each window is computed afresh, so the cost per item grows with period.
    for (int i = first; i < end; ++i) out[i] = dispersion(in, i - period + 1, i);
    return TQ_OK;
}

}  // extern "C"
