// Parameter sweeps: how many combinations, and the values of one of them.
#include "orders/internal.h"

#include <cmath>

namespace {

int32_t countOf(const TqOptVar &v) {
    if (v.step == 0) return 1;
    const double n = std::trunc((v.end - v.start) / v.step + 1);
    if (!(n > 0)) return 0;  // also not a number
    return n >= 2147483647.0 ? INT32_MAX : static_cast<int32_t>(n);
}

}  // namespace

extern "C" {

int32_t tqOptVarCount(TqOptVar *vars, int16_t n) {
    if (vars == nullptr && n > 0) return 0;
    int64_t product = 1;
    for (int i = 0; i < n; ++i) {
        vars[i].count = countOf(vars[i]);
        product = std::min<int64_t>(product * vars[i].count, INT32_MAX);
    }
    return static_cast<int32_t>(product);
}

int16_t tqOptVarValue(TqOptVar *vars, int16_t n, int32_t k) {
    if (k < 1 || k > tqOptVarCount(vars, n)) return TQ_ERR_PARM;
    // The first parameter varies fastest: b is the number of combinations
    // the parameters before it span.
    int64_t b = 1;
    for (int i = 0; i < n; ++i) {
        const int64_t position = ((k - 1) / b) % vars[i].count;
        vars[i].value = vars[i].start + static_cast<double>(position) * vars[i].step;
        b = std::min<int64_t>(b * vars[i].count, INT64_MAX / INT32_MAX);
    }
    return TQ_OK;
}

}  // extern "C"
