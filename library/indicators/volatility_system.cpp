// Welles Wilder's volatility system: a stop-and-reverse that trails the
// significant close by a multiple of the average true range.
#include "indicators/bar_view.h"

extern "C" {

int16_t tqWellesVolatility(const TqBars *bars, TqArray *sic, TqArray *arc, TqArray *stop,
                           TqArray *signal, float factor, int16_t period, int16_t start) {
    if (tq::checkPeriodAndStart(period, start) != TQ_OK) return TQ_ERR_PARM;
    const tq::BarView b = tq::barView(bars);
    const tq::FloatView sc = tq::floats(sic), ar = tq::floats(arc), st = tq::floats(stop),
                        sg = tq::floats(signal);
    // The loop stops at the shortest of the bars and the four outputs.
    const int end = std::min(b.count, tq::loopEnd(sc, ar, st, sg));
    // Holds the average true range for every bar; a failed allocation returns its status.
    tq::ScratchArray atr(static_cast<uint16_t>(b.count));
    if (!atr.ok()) return atr.status();
    const int16_t status = tqATR(bars, atr.get(), period, start);
    if (status != TQ_OK) return status;
    const tq::FloatView range = atr.view();

    bool isLong = false;  // the system starts short
    // Starts one bar past start because each step reads bar i - 1, so item start of each output is
    // left as the caller set it.
    for (int i = start + 1; i < end; ++i) {
        const float close = b.close[i];
        sc[i] = sc[i - 1];
        ar[i] = factor * range[i];
        sg[i] = 0.0f;
        if (!isLong) {
            // The stop uses the previous bar's range, e.g. sc 100 and ar[i-1] 5 give a stop of
            // 105; a close of 106 reverses to long.
            st[i] = sc[i] + ar[i - 1];
            if (close < sc[i]) sc[i] = close;
            if (close > st[i]) {
                sc[i] = close;
                // Before period bars a breach only moves sc; the long signal waits until the ATR
                // covers a full period.
                if (i >= period) {
                    sg[i] = 1.0f;
                    isLong = true;
                }
            }
        } else {
            st[i] = sc[i] - ar[i - 1];
            if (close > sc[i]) sc[i] = close;
            if (close < st[i]) {
                sc[i] = close;
                sg[i] = -1.0f;
                isLong = false;
            }
        }
    }
    return TQ_OK;
}

}  // extern "C"
