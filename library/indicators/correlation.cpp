// Covariance and correlation of two series over a range and over a moving
// window. The products of deviations are summed in double precision, like
// the squared deviations of the standard deviation; a range too short or too
// flat for the formula gives 0 instead of a division by zero.
#include "indicators/loops.h"

#include <cmath>

using namespace tq;

namespace {

float finiteOrZero(double value) { return std::isfinite(value) ? static_cast<float>(value) : 0.0f; }

float rangeMean(const TqArray *array, int first, int last) {
    float mean = 0.0f;
    tqArrayStats(array, nullptr, nullptr, &mean, nullptr, uint16_t(first), uint16_t(last), 0);
    return mean;
}

// Σ (A − mean A)(B − mean B) over first … last within both arrays; the means
// are taken over the same items, so neither mean includes an item the other
// series does not have. Returns the number of items in count.
double deviationProducts(const TqArray *a, const TqArray *b, int first, int last, int &count) {
    const FloatView va = floats(a), vb = floats(b);
    const int end = std::min(last + 1, loopEnd(va, vb));
    count = std::max(end - first, 0);
    if (count == 0) return 0.0;
    const double meanA = rangeMean(a, first, end - 1), meanB = rangeMean(b, first, end - 1);
    double sum = 0.0;
    for (int i = first; i < end; ++i) sum += (double(va[i]) - meanA) * (double(vb[i]) - meanB);
    return sum;
}

float covariance(const TqArray *a, const TqArray *b, int first, int last) {
    const int shorter = loopEnd(floats(a), floats(b));
    const int e = last < shorter ? last : shorter;
    const int divisor = e - first;
    if (divisor < 1) return 0.0f;
    int count;
    const double products = deviationProducts(a, b, first, e, count);
    return finiteOrZero(products / divisor);
}

float correlation(const TqArray *a, const TqArray *b, int16_t sample, int first, int last) {
    int count;
    const double products = deviationProducts(a, b, first, last, count);
    if (count < 2) return 0.0f;
    // The standard deviations cover the same items as the products.
    const auto from = int16_t(first), to = int16_t(first + count - 1);
    const double spread = double(tqStdDev(a, sample, from, to)) * double(tqStdDev(b, sample, from, to));
    if (spread == 0.0) return 0.0f;
    return finiteOrZero(products / (count - 1) / spread);
}

// Items start … start + period − 2 of result are 0; from start + period − 1
// on, each item gets fn over the period items ending there.
template <class Fn>
int16_t movingPair(const TqArray *a, const TqArray *b, TqArray *result, int16_t period, int16_t start, Fn fn) {
    if (const int16_t status = checkPeriodAndStart(period, start)) return status;
    const FloatView out = floats(result);
    const int end = loopEnd(floats(a), floats(b), out);
    zeroItems(out, start, std::min(start + period - 1, end));
    for (int i = start + period - 1; i < end; ++i) out[i] = fn(i - period + 1, i);
    return TQ_OK;
}

}  // namespace

extern "C" {

float tqCovariance(const TqArray *a, const TqArray *b, uint16_t first, uint16_t last) {
    return covariance(a, b, first, last);
}

int16_t tqCovarianceMv(const TqArray *a, const TqArray *b, TqArray *result, int16_t period, int16_t start) {
    return movingPair(a, b, result, period, start, [&](int first, int last) { return covariance(a, b, first, last); });
}

float tqCorCoef(const TqArray *a, const TqArray *b, int16_t sample, uint16_t first, uint16_t last) {
    return correlation(a, b, sample, first, last);
}

int16_t tqCorCoefMv(const TqArray *a, const TqArray *b, TqArray *result, int16_t sample, int16_t period,
                    int16_t start) {
    return movingPair(a, b, result, period, start,
                      [&](int first, int last) { return correlation(a, b, sample, first, last); });
}

}  // extern "C"
