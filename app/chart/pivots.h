// Floor-trader pivot levels of the newest bars: two supports and two
// resistances from the high, low and last close of a window of bars, with the
// row of the first support and first resistance in the price pane.
#pragma once

#include "tqcore32.h"

#include <QColor>
#include <QString>
#include <optional>

namespace tarvex {

struct PivotLevels {
    float pivot = 0, support1 = 0, resistance1 = 0, support2 = 0, resistance2 = 0;
};

// The levels of the last `days` bars (all of them when there are fewer);
// nothing for an empty bar set.
std::optional<PivotLevels> pivotLevels(const TqBars &bars, int days);

// The row of `value` in pane `pane` of a laid-out chart, through the pane's
// scale: the inverse of the mapping tqChartPosition reads values with, so the
// pointer on the row reads the value back. Nothing when the pane has no
// range or the value lies outside the pane.
std::optional<int> paneRow(const TqChartLayout &layout, int pane, float value);

// The two lines over a chart picture: where they start, their colours (dark
// red support, dark green resistance) and the rows of the first support and
// first resistance in the price pane of a laid-out chart (nothing for a level
// off the pane's scale).
inline int pivotLineLeft(int pictureWidth) { return pictureWidth * 7 / 10; }
inline const QColor kSupportLineColor{0xC0, 0x00, 0x00};
inline const QColor kResistanceLineColor{0x00, 0xC0, 0x00};
struct PivotLineHeights {
    std::optional<int> support1, resistance1;
};
PivotLineHeights pivotLineHeights(const PivotLevels &levels, const TqChartLayout &layout);

// The four table texts, "Support 1: 10.000" and so on.
struct PivotTexts {
    QString support1, support2, resistance1, resistance2;
};
PivotTexts pivotTexts(const PivotLevels &levels);

}  // namespace tarvex
