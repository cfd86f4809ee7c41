// What the scans decide from one share's bars: the indicator scans' rules and
// line texts, a last bar's volume against the average, and the picture a
// candlestick line gets from its "UpDown" class. Widget-free and stateless.
#pragma once

#include "tqcore32.h"

#include <QString>
#include <optional>

namespace tarvex {

enum class IndicatorScanKind { Rsi, Ultimate, WeightedAverage, Williams };

// Picture indexes of the picture list.
inline constexpr int16_t kBuyPicture = 0;
inline constexpr int16_t kSellPicture = 1;
inline constexpr int16_t kNeutralPicture = 2;
inline constexpr int16_t kNoPicture = -1;

// One indicator scan: how it computes its line, its crossing rules and the
// texts of its lines (the picture list spells two of them differently).
struct IndicatorScan {
    IndicatorScanKind kind;
    const char *buyText;
    const char *buyPictureText;
    const char *sellText;
    const char *sellPictureText;
    // The first bar that has a value; the bars before it hold warm-up zeros.
    int firstValue;
};

const IndicatorScan &indicatorScan(IndicatorScanKind kind);

// Computes the scan's indicator of the bars into `result`.
void computeIndicator(IndicatorScanKind kind, const TqBars &bars, TqArray &result);

// The signals at the bar set's last bar L: x is the indicator, close the
// closes, at L - 1 and L.
struct Crossing {
    bool buy = false;
    bool sell = false;
};
Crossing crossingAt(IndicatorScanKind kind, float previousX, float x, float previousClose, float close);

// The last bar's volume as a whole percentage (halves to even) of the average
// volume over bars 0 ... barsize - 40 (all bars when there are no more than
// 40); 0 when that average is not above 0.
int volumePercent(const TqBars &bars);

// The picture of a candlestick line from the "UpDown" value of its section:
// an empty value gives kNoPicture, 1 (bullish) the buy picture, 0 (bearish)
// the sell picture, 2 the neutral one. Nothing for any other value: the line
// then goes to the result list only.
std::optional<int16_t> candlePicture(const QString &upDown);

}  // namespace tarvex
