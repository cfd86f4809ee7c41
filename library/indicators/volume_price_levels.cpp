// Price levels of single bars: the average of a bar's known prices and the
// floor traders' pivot levels.
#include "indicators/volume_series.h"

extern "C" {

float tqAvgPrice(const TqBars *bars, int16_t i) {
    using namespace tq;
    const BarView b = barView(bars);
    if (i < 0 || i >= b.count) return 0.0f;
    // A price of 0 is a price the bar does not have; the close always counts.
    float sum = b.close[i];
    int counted = 1;
    for (const float price : {itemOrZero(b.open, i), b.high[i], b.low[i]}) {
        if (price == 0.0f) continue;
        sum = sum + price;
        ++counted;
    }
    return sum / static_cast<float>(counted);
}

int16_t tqCFTPP(const TqBars *bars, TqArray *level1, TqArray *level2, TqArray *level3,
                TqArray *level4, int16_t start) {
    using namespace tq;
    if (const int16_t status = checkStart(start)) return status;
    const BarView b = barView(bars);
    const FloatView l1 = floats(level1), l2 = floats(level2), l3 = floats(level3),
                    l4 = floats(level4);
    const int end = barLoopEnd(b, l1, l2, l3, l4);
    if (start >= end) return TQ_OK;
    l1[start] = l2[start] = l3[start] = l4[start] = 0.0f;
    for (int i = start + 1; i < end; ++i) {
        const float high = b.high[i - 1], low = b.low[i - 1], range = high - low;
        // The first level takes the pivot unrounded, the others as a single.
        const double exactPivot = (double(b.high[i]) + double(b.low[i]) + double(b.close[i])) / 3.0;
        const float pivot = static_cast<float>(exactPivot);
        l1[i] = static_cast<float>(2.0 * exactPivot - double(low));
        l2[i] = pivot + range;
        l3[i] = 2.0f * pivot - high;
        l4[i] = pivot - range;
    }
    return TQ_OK;
}

}  // extern "C"
