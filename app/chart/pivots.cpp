/*
 * Computes floor-trader pivot levels from the high and low of the newest bars and the last close,
 * and maps a value to a pixel row of a chart pane. pivotLineHeights applies paneRow to the first
 * support and first resistance in pane 0, and pivotTexts formats all four levels with
 * groupedNumber.
 */
#include "chart/pivots.h"

#include "chart/number_format.h"

#include <cmath>

namespace tarvex {

std::optional<PivotLevels> pivotLevels(const TqBars &bars, int days) {
    const int n = bars.barsize;
    if (n <= 0)
        return std::nullopt;
    // With days 20 and 250 bars the window starts at bar 230; with only 10 bars it starts at 0.
    const int first = std::max(0, n - days);
    float low = 0, high = 0;
    if (tqBarStats(&bars, &low, &high, static_cast<uint16_t>(first), static_cast<uint16_t>(n)) != TQ_OK)
        return std::nullopt;
    const float close = tqGetArrayItem(&bars.close, static_cast<uint16_t>(n - 1));
    // Single precision, one rounding per step.
    PivotLevels p;
    const float sum = high + low;
    const float total = sum + close;
    // Example: high 12, low 8, close 10 give pivot 10, support1 8, resistance1 12, spread 4,
    // support2 6 and resistance2 14.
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

std::optional<int> paneRow(const TqChartLayout &layout, int pane, float value) {
    if (pane < 0 || pane >= TQ_CHART_PANES)
        return std::nullopt;
    const float low = layout.panemin[pane];
    const float high = layout.panemax[pane];
    const int top = layout.panetop[pane];
    const int below = layout.panetop[pane + 1];
    if (!(high > low) || !std::isfinite(value) || below - 2 <= top)
        return std::nullopt;
    // The pane's low maps to the next pane's top row and its high to its own top; e.g. top 100,
    // below 200, range 0..10 and value 2.5 give y = 175.
    const double y = below - (static_cast<double>(value) - low) * (below - top) / (static_cast<double>(high) - low);
    // The scale spans the pane's rows and the two rows of its lower edge; a
    // value on the lowest one or two is drawn on the pane's bottom row.
    if (!std::isfinite(y) || y < top - 0.5 || y > below + 0.5)
        return std::nullopt;
    // Rows below below - 2 are drawn on that row.
    return std::min(static_cast<int>(std::nearbyint(y)), below - 2);
}

PivotLineHeights pivotLineHeights(const PivotLevels &levels, const TqChartLayout &layout) {
    return {paneRow(layout, 0, levels.support1), paneRow(layout, 0, levels.resistance1)};
}

PivotTexts pivotTexts(const PivotLevels &levels) {
    return {QStringLiteral("Support 1: ") + groupedNumber(levels.support1),
            QStringLiteral("Support 2: ") + groupedNumber(levels.support2),
            QStringLiteral("Resist .  1: ") + groupedNumber(levels.resistance1),
            QStringLiteral("Resist .  2: ") + groupedNumber(levels.resistance2)};
}

}  // namespace tarvex
