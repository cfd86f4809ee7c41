// McClellan oscillator (the difference of a fast and a slow exponential
// average of net advances) and its summation index.
#include "indicators/volume_series.h"

extern "C" int16_t tqMcClellanOscSum(const TqArray *advances, const TqArray *declines,
                                     TqArray *oscillator, TqArray *summation, int16_t period1,
                                     int16_t period2, int16_t start) {
    using namespace tq;
    if (const int16_t status = checkPeriodAndStart(period1, start)) return status;
    if (const int16_t status = checkPeriodAndStart(period2, start)) return status;
    const FloatView up = floats(advances), down = floats(declines);
    const auto n = static_cast<uint16_t>(loopEnd(up, down));
    ScratchArray net(n), fast(n), slow(n);
    for (const ScratchArray *scratch : {&net, &fast, &slow})
        if (!scratch->ok()) return scratch->status();

    const FloatView difference = net.view(), osc = floats(oscillator), sum = floats(summation);
    for (int i = start; i < n; ++i) difference[i] = up[i] - down[i];
    tqExpMA(net.get(), fast.get(), period1, start);
    tqExpMA(net.get(), slow.get(), period2, start);
    const FloatView a = fast.view(), b = slow.view();
    for (int i = start; i < loopEnd(a, osc); ++i) osc[i] = a[i] - b[i];

    // The summation runs from item 0 whatever the start, over the oscillator
    // as it stands (items before start as the caller left them).
    const int end = loopEnd(up, osc, sum);
    float total = 0.0f;
    for (int k = 0; k < end; ++k) {
        total = k == 0 ? osc[0] : total + osc[k];
        sum[k] = total;
    }
    return TQ_OK;
}
