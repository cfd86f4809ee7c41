// The technical-analysis settings: which two lines are drawn over the prices,
// which two indicators under them, their periods and how the prices are drawn.
// They live in memory for the whole run and are kept in "tech.ini" (section
// "p") in the program folder; the pivot window is edited with them but not
// stored.
#pragma once

#include <QString>
#include <cstdint>

namespace tarvex {

// Kinds of the two lines over the prices.
enum TopLineKind { kSimpleAverage = 0, kExponentialAverage, kWeightedAverage, kLeastSquares,
                   kBollingerBands };
// Kinds of the two indicators of the lower pane.
enum BottomKind { kRsi = 0, kWilliamsR, kUltimateOsc, kCci, kAdx, kVhf, kFastStochastic,
                  kSlowStochastic };
// Drawing of the prices.
enum ChartKind { kBarChart = 0, kCandleChart, kLineChart };

inline constexpr char kTechSettingsFile[] = "tech.ini";
inline constexpr char kTechSection[] = "p";
// Periods and the pivot window are whole numbers of bars the chart can hold.
inline constexpr int kMinPeriod = 1;
inline constexpr int kMaxPeriod = 3500;

extern int Tmadays1;         // period of the first top line (and of the Bollinger bands)
extern int Tmadays2;         // period of the second top line
extern int TIndicator1Days;  // period of the first bottom indicator
extern int TIndicator2Days;  // period of the second bottom indicator
extern int TIndicator1;      // TopLineKind of the first top line
extern int TIndicator2;      // TopLineKind of the second top line
extern int TIndicator3;      // BottomKind of the first bottom indicator
extern int TIndicator4;      // BottomKind of the second bottom indicator
extern int ChartType;        // ChartKind
extern int PivotDays;        // bars of the support and resistance window
// Whether the first support and first resistance are drawn over the prices;
// chosen in the settings dialog for this run, not stored.
extern bool ShowPivotLines;

// Puts the nine stored settings back to their defaults (PivotDays is part of
// the application settings and keeps its value).
void SetDefaultTechSettings();

// Reads the nine settings from "tech.ini" in the program folder. A missing
// file or key, a value that is not a whole number, or one the dialog would
// not give (a period outside kMinPeriod to kMaxPeriod, a kind outside its
// list), leaves the setting as it is.
void ReadTechSettings();
// Writes the nine settings to "tech.ini", in their fixed order, in one write
// (a failure is reported once).
void WriteTechSettings();

// The text as a whole number of bars (kMinPeriod to kMaxPeriod), surrounding
// blanks allowed; false for anything else.
bool parsePeriod(const QString &text, int &period);

}  // namespace tarvex
