#include "chart/pivots.h"

#include "chart/number_format.h"

#include <cmath>

namespace tarvex {

std::optional<PivotLevels> pivotLevels(const TqBars &bars, int days) {
    const int n = bars.barsize;
    if (n <= 0)
        return std::nullopt;
    const int first = std::max(0, n - days);
    float low = 0, high = 0;
    if (tqBarStats(&bars, &low, &high, static_cast<uint16_t>(first), static_cast<uint16_t>(n)) != TQ_OK)
        return std::nullopt;
    const float close = tqGetArrayItem(&bars.close, static_cast<uint16_t>(n - 1));
    // Single precision, one rounding per step.
    PivotLevels p;
    const float sum = high + low;
    const float total = sum + close;
    p.pivot = total / 3.0f;
    const float twice = 2.0f * p.pivot;
    p.support1 = twice - high;
    p.resistance1 = twice - low;
    const float spread = p.resistance1 - p.support1;
    p.support2 = p.pivot - spread;
    const float lift = p.pivot - p.support1;
    p.resistance2 = p.resistance1 + lift;
    return p;
}

std::optional<int> pivotLineY(float level, int plotBottom, float low, float high) {
    if (!(high != low) || !std::isfinite(level))
        return std::nullopt;
    const double span = plotBottom - 148.0;
    const double y = 20.0 + span - (static_cast<double>(level) - low) * span / (high - low);
    if (!std::isfinite(y) || std::abs(y) > 30000.0)
        return std::nullopt;
    return static_cast<int>(std::nearbyint(y));
}

PivotLineHeights pivotLineHeights(const PivotLevels &levels, const TqChartLayout &layout) {
    const float low = layout.panemin[0];
    const float high = layout.panemax[0];
    return {pivotLineY(levels.support1, layout.plotbottom, low, high),
            pivotLineY(levels.resistance1, layout.plotbottom, low, high)};
}

PivotTexts pivotTexts(const PivotLevels &levels) {
    return {QStringLiteral("Support 1: ") + groupedNumber(levels.support1),
            QStringLiteral("Support 2: ") + groupedNumber(levels.support2),
            QStringLiteral("Resist .  1: ") + groupedNumber(levels.resistance1),
            QStringLiteral("Resist .  2: ") + groupedNumber(levels.resistance2)};
}

}  // namespace tarvex
