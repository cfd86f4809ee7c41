/*
 * Turns the technical settings into legend entries and writes them across the top of each pane.
 * legendEntries names the price pane's lines (three Bollinger entries, or two moving averages) and
 * the indicator pane's two lines, dropping empty names. paintLegend then writes each entry after
 * the one before it in its pane, skipping panes of zero weight and entries that would run past the
 * plot's right edge.
 */
#include "chart/chart_legend.h"

#include "chart/chart_colors.h"
#include "chart/surface_writer.h"
#include "chart/tech_settings.h"

namespace tarvex {

namespace {

// A kind outside 0 to 3 gives an empty name, which the add lambda in legendEntries drops.
QString topLine(int kind, int period) {
    const char *names[] = {"SMA", "EMA", "WMA", "LSQ MA"};
    if (kind < 0 || kind >= static_cast<int>(std::size(names)))
        return QString();
    return QStringLiteral("%1 %2").arg(QLatin1String(names[kind])).arg(period);
}

// The ultimate oscillator's periods are fixed and differ in order between the
// two places.
QString bottomLine(int kind, int period, bool first) {
    switch (kind) {
    case kRsi: return QStringLiteral("RSI %1").arg(period);
    case kWilliamsR: return QStringLiteral("Williams %R %1").arg(period);
    case kUltimateOsc: return first ? QStringLiteral("Ultimate 28/14/7") : QStringLiteral("Ultimate 7/14/28");
    case kCci: return QStringLiteral("CCI %1").arg(period);
    case kAdx: return QStringLiteral("ADX %1").arg(period);
    case kVhf: return QStringLiteral("VHF %1").arg(period);
    case kFastStochastic: return QStringLiteral("Fast %D 9/3");
    case kSlowStochastic: return QStringLiteral("Slow %D 9/9/3");
    default: return QString();
    }
}

}  // namespace

std::vector<LegendEntry> legendEntries() {
    std::vector<LegendEntry> entries;
    const auto add = [&](int pane, const QString &text, uint32_t color) {
        if (!text.isEmpty())
            entries.push_back({pane, text, color});
    };
    if (TIndicator1 == kBollingerBands) {
        add(0, QStringLiteral("Bollinger %1 upper").arg(Tmadays1), kBlue);
        add(0, QStringLiteral("middle"), kBlack);
        add(0, QStringLiteral("lower"), kRed);
    } else {
        add(0, topLine(TIndicator1, Tmadays1), kBlue);
        add(0, topLine(TIndicator2, Tmadays2), kRed);
    }
    add(1, bottomLine(TIndicator3, TIndicator1Days, true), kBlue);
    add(1, bottomLine(TIndicator4, TIndicator2Days, false), kRed);
    return entries;
}

void paintLegend(TqSurface *dc, const TqChartScreen &screen, const TqChartLayout &layout) {
    SurfaceWriter writer(dc, screen.backcolor, screen.framecolor);
    const int gap = 2 * layout.charwidth;
    // One running x per pane, indexed by entry.pane like paneweight and panetop, so the entries of
    // the two panes advance separately.
    int x[2] = {layout.plotleft + 4, layout.plotleft + 4};
    for (const LegendEntry &entry : legendEntries()) {
        const int pane = entry.pane;
        if (screen.paneweight[pane] == 0)
            continue;
        const int y = layout.panetop[pane] + 2;
        // Clear of the scale's top label, and only while it fits the plot.
        if (x[pane] + writer.width(entry.text) > layout.plotright)
            continue;
        // Advances by the value writer.text returns plus a gap of two character widths; a skipped
        // entry leaves x unchanged, so a shorter later entry may still fit.
        x[pane] += writer.text(x[pane], y, entry.text, entry.color) + gap;
    }
}

}  // namespace tarvex
