// The readout of the bar under the mouse: its date and prices (or the time and
// the chart value at the pointer) and the names of the candlestick patterns
// that complete at it. Everything is worked out afresh from the chart module's
// bar set and layout on every movement; the candle classification is built
// and freed within the call.
#pragma once

#include "tqcore32.h"

#include <QString>
#include <optional>

namespace tarvex {

struct Readout {
    int bar = -1;      // the bar of ChartBars under the pointer, -1 for none
    QString status;    // the text of lblstatus
    // The pattern names, each followed by one space; nothing when the candle
    // classification failed (the label then keeps its text).
    std::optional<QString> patterns;
};

// The readout at pixel (x, y) of the chart picture; nothing when no bars are
// loaded or the point is outside the plot (the labels keep their texts). A
// bar shows its date as 2012-12-14 and its prices and volume in one number
// form; a slot without a bar shows the value at the pointer and no patterns.
// A failing candle classification is told in a message.
std::optional<Readout> readoutAt(int x, int y);

// The candlestick patterns that complete at bar `bar` of the bar set, each
// name followed by one space; nothing when the classification failed (the
// status is in `failure`).
std::optional<QString> candlePatternsAt(const TqBars &bars, int bar, int16_t *failure = nullptr);

}  // namespace tarvex
