// Standard deviation and dispersion of a run of items, single and moving.
#include "indicators/window.h"

#include <cmath>
#include <cstring>

namespace {

// Standard deviation of the count items from x[0] on (x[k] read through the
// accessor): single-precision mean, squared deviations summed in double.
template <class Item>
float deviation(Item x, int count, int sample) {
    const int divisor = sample ? count - 1 : count;
    if (count < 1 || divisor < 1) return 0.0f;
    float sum = 0.0f;
    for (int k = 0; k < count; ++k) sum += x(k);
    const float mean = sum / static_cast<float>(count);
    double squares = 0.0;
    for (int k = 0; k < count; ++k) {
        const double d = static_cast<double>(x(k)) - static_cast<double>(mean);
        squares += d * d;
    }
    return static_cast<float>(std::sqrt(squares / divisor));
}

// Eight neighbouring windows of a contiguous series side by side: lane k
// holds the window that ends at last + k. Each lane adds its items in the
// same order as deviation() does, so the results are identical.
constexpr int kLanes = 8;
typedef double Doubles4 __attribute__((vector_size(4 * sizeof(double))));

TQ_WIDE_VECTORS void deviationLanes(const float *x, int last, int period, int sample, float *out) {
    const float *first = x + last - period + 1;
    tq::FloatLanes sum0 = {}, sum1 = {};
    for (int j = 0; j < period; ++j) {
        sum0 += tq::loadLanes(first + j);
        sum1 += tq::loadLanes(first + j + 4);
    }
    const float count = static_cast<float>(period);
    const tq::FloatLanes mean0 = sum0 / count, mean1 = sum1 / count;
    const Doubles4 m0 = __builtin_convertvector(mean0, Doubles4);
    const Doubles4 m1 = __builtin_convertvector(mean1, Doubles4);
    Doubles4 squares0 = {}, squares1 = {};
    for (int j = 0; j < period; ++j) {
        const Doubles4 d0 = __builtin_convertvector(tq::loadLanes(first + j), Doubles4) - m0;
        const Doubles4 d1 = __builtin_convertvector(tq::loadLanes(first + j + 4), Doubles4) - m1;
        squares0 += d0 * d0;
        squares1 += d1 * d1;
    }
    double squares[kLanes];
    std::memcpy(squares, &squares0, sizeof squares0);
    std::memcpy(squares + 4, &squares1, sizeof squares1);
    const int divisor = sample ? period - 1 : period;
    for (int k = 0; k < kLanes; ++k)
        out[k] = divisor < 1 ? 0.0f : static_cast<float>(std::sqrt(squares[k] / divisor));
}

// Size of the logarithmic change into item i; 0 when either price is not
// positive (there is no logarithm) or the ratio leaves the float range.
double logChange(const tq::FloatView &v, int i) {
    const float previous = v[i - 1], current = v[i];
    if (!(previous > 0.0f) || !(current > 0.0f)) return 0.0;
    const double change = std::fabs(std::log(static_cast<double>(current) / previous));
    return std::isfinite(change) ? change : 0.0;
}

float dispersion(const tq::FloatView &v, int first, int last) {
    if (first < 0 || last - first < 1) return 0.0f;
    double sum = 0.0;
    for (int i = first + 1; i <= last; ++i) sum += logChange(v, i);
    return static_cast<float>(std::sqrt(sum / (last - first)));
}

}  // namespace

extern "C" {

float tqStdDev(const TqArray *source, int16_t sample, int16_t first, int16_t last) {
    const tq::FloatView v = tq::floats(source);
    const int end = std::min<int>(last, tq::loopEnd(v) - 1);
    if (first < 0) return 0.0f;
    return deviation([&](int k) { return v[first + k]; }, end - first + 1, sample);
}

int16_t tqStdDevMv(const TqArray *source, TqArray *result, int16_t sample, int16_t period,
                   int16_t start) {
    if (tq::checkPeriodAndStart(period, start) != TQ_OK) return TQ_ERR_PARM;
    const tq::FloatView in = tq::floats(source), out = tq::floats(result);
    const int end = tq::loopEnd(in, out);
    const int first = start + period - 1;
    tq::zeroItems(out, start, std::min(first, end));
    int i = first;
    if (const float *x = tq::contiguous(in)) {
        float lanes[kLanes];
        for (; i + kLanes <= end; i += kLanes) {
            deviationLanes(x, i, period, sample, lanes);
            for (int k = 0; k < kLanes; ++k) out[i + k] = lanes[k];
        }
    }
    for (; i < end; ++i) out[i] = deviation([&](int k) { return in[i - period + 1 + k]; }, period, sample);
    return TQ_OK;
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
    for (int i = first; i < end; ++i) out[i] = dispersion(in, i - period + 1, i);
    return TQ_OK;
}

}  // extern "C"
