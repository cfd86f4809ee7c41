/*
 * Holds the fixed table of indicator scans and the stateless rules that turn one share's bars into
 * a signal. indicatorScan looks up a scan's texts and first valid bar. computeIndicator fills the
 * indicator line into an array the caller allocates with one slot per bar. crossingAt compares the
 * last two values against the scan's levels. volumePercent and candlePicture supply the hit's
 * volume figure and picture.
 */
#include "scanner/scan_rules.h"

#include <climits>
#include <cmath>
#include <iterator>

namespace tarvex {

namespace {

// Entries are looked up by kind, not by position, so their order here does not matter.
const IndicatorScan kScans[] = {
    {IndicatorScanKind::Rsi, "RSI Buy", "Rsi Buy", "RSI Sell", "RSI Sell", 9},
    {IndicatorScanKind::Ultimate, "Ultimate Buy", "Ultimate Buy", "Ultimate Sell", "Ultimate Sell", 28},
    {IndicatorScanKind::WeightedAverage, "WeightedMA Buy", "WeightedMA Buy", "WeightedMA Sell",
     "WeightedMA Sell", 19},
    {IndicatorScanKind::Williams, "WilliamsR Buy", "WilliamsR Buy", "WilliamsR Sell", "Williams Sell", 13},
};

// Bars from which the average volume is taken: all but the last 39.
constexpr int kRecentBars = 40;

}  // namespace

const IndicatorScan &indicatorScan(IndicatorScanKind kind) {
    for (const IndicatorScan &scan : kScans)
        if (scan.kind == kind)
            return scan;
    // A kind missing from the table falls back to the RSI entry.
    return kScans[0];
}

void computeIndicator(IndicatorScanKind kind, const TqBars &bars, TqArray &result) {
    switch (kind) {
    case IndicatorScanKind::Rsi: tqRSI(&bars.close, &result, 9, 0); break;
    // The 28-bar ratio first: it carries the weight 4.
    case IndicatorScanKind::Ultimate: tqUltimateOsc(&bars, &result, 28, 14, 7, 0); break;
    case IndicatorScanKind::WeightedAverage: tqWeightedMA(&bars.close, &result, 20, 0); break;
    case IndicatorScanKind::Williams: tqWilliamsR(&bars, &result, 14, 0); break;
    }
}

Crossing crossingAt(IndicatorScanKind kind, float previousX, float x, float previousClose, float close) {
    switch (kind) {
    // RSI buys on a rise to or through 30 and sells on a fall to or through 70: 28 then 31 is a
    // buy, while 30 then 30 is nothing.
    case IndicatorScanKind::Rsi: return {previousX < 30.0f && x >= 30.0f, previousX > 70.0f && x <= 70.0f};
    // Both sides are strict, so a value that lands exactly on 0.5 gives no signal either way.
    case IndicatorScanKind::Ultimate: return {previousX < 0.5f && x > 0.5f, previousX > 0.5f && x < 0.5f};
    case IndicatorScanKind::WeightedAverage:
        // Here the close crosses the average line: a close below the average at L - 1 and above it
        // at L is a buy.
        return {previousClose < previousX && close > x, previousClose > previousX && close < x};
    // Williams %R is 0 with the close at the high: a buy leaves the zone above
    // 70, a sell the zone below 30.
    case IndicatorScanKind::Williams: return {previousX > 70.0f && x <= 70.0f, previousX < 30.0f && x >= 30.0f};
    }
    // Reached only for a value outside the enum, which gives neither a buy nor a sell.
    return {};
}

int volumePercent(const TqBars &bars) {
    const int count = bars.barsize;
    if (count <= 0)
        return 0;
    // With 100 bars, last is 60 and the average spans bars 0 to 60; with 40 or fewer bars it spans
    // them all, the last bar included.
    const int last = count > kRecentBars ? count - kRecentBars : count - 1;
    float low = 0, high = 0, average = 0, sum = 0;
    tqArrayStats(&bars.volume, &low, &high, &average, &sum, 0, static_cast<uint16_t>(last), 0);
    // The negated test also catches a NaN average, which fails every comparison.
    if (!(average > 0.0f))
        return 0;
    const float percent = 100.0f * tqGetArrayItem(&bars.volume, static_cast<uint16_t>(count - 1)) / average;
    if (!std::isfinite(percent))
        return percent > 0 ? INT_MAX : 0;
    // Halves go to the even neighbour (the default rounding mode).
    const double rounded = std::nearbyint(static_cast<double>(percent));
    // Clamped before the cast, which is undefined outside int's range; e.g. a volume of 301
    // against an average of 200 gives 150.5, rounded to 150.
    if (rounded >= INT_MAX)
        return INT_MAX;
    if (rounded <= INT_MIN)
        return INT_MIN;
    return static_cast<int>(rounded);
}

std::optional<int16_t> candlePicture(const QString &upDown) {
    if (upDown.isEmpty())
        return kNoPicture;
    // The comparisons are exact, so a value with blanks such as " 1" gives nothing.
    if (upDown == QLatin1String("1"))
        return kBuyPicture;
    if (upDown == QLatin1String("0"))
        return kSellPicture;
    if (upDown == QLatin1String("2"))
        return kNeutralPicture;
    return std::nullopt;
}

}  // namespace tarvex
