// The chart module: the bar set of the share on the chart, the indicator and
// scratch arrays computed from it, the chart engine's screen and layout
// records, and the routines that read a share's price file and compute and
// paint its chart. There is one chart at a time; everything here lives on the
// user-interface thread, is allocated when a chart opens and freed when it
// closes. The scanner reads its shares through the same read, into bar sets of
// its own.
#pragma once

#include "tqcore32.h"

#include <QString>

namespace tarvex {

class ChartPicture;

// Bars the chart holds; a longer price file shows its newest bars.
inline constexpr uint16_t kChartCapacity = 3500;
inline constexpr int kWorkArrayCount = 8;
// The column description of the text price files, in the program folder.
inline constexpr char kTxtInfoFile[] = "TXTINFO.TXT";

extern TqBars ChartBars;
extern TqArray TopLine1;     // moving average, or the upper Bollinger band
extern TqArray TopLine2;     // moving average, or the lower Bollinger band
extern TqArray BottomLine1;  // first indicator of the lower pane
extern TqArray BottomLine2;  // second indicator of the lower pane
extern TqArray BandMiddle;   // middle Bollinger band
extern TqArray WorkArrays[kWorkArrayCount];  // the scanner's scratch arrays
extern const TqArray EmptyArray;             // for a line drawn from bars
extern const TqBars EmptyBars;               // for a line drawn from an array
extern TqChartScreen ChartScreen;
extern TqChartLayout ChartLayout;
// True while the last chart load did not fail.
extern bool ChartLoaded;

// The bars on screen: the first and last bar of ChartBars that are visible
// and the bar slots across the plot (0 until the first layout chooses them).
// The chart engine is handed views of just these bars, so ChartScreen's own
// first and last count from the first visible bar and ChartLayout's total is
// the number of visible bars.
struct VisibleRange {
    int first = 0;
    int last = 0;
    int perscreen = 0;
};
extern VisibleRange ChartView;

// A history shorter than this many bar slots is drawn in this many slots (or
// one per bar when it has more), so that a few bars are drawn wide enough to
// carry their dates.
inline constexpr int kMinSlots = 10;

// Allocates the bar set and the arrays and initialises the chart screen with
// its colours and title. On a failure it says why, frees what was allocated
// and returns false. (The chart window's opening adds the window to this.)
bool AllocateChart();

// Closes the chart screen and frees the bar set and every array; harmless on
// records that were never allocated.
void CloseChart();

// Reads the newest records of the symbol's price file (priceFileName) from the
// program folder into ChartBars and, when it holds records, computes and
// paints the chart into the picture. Only plain files are read: a pipe or a
// device fails as a file that cannot be opened.
// A read failure is told in one message that names the share and how to load
// its prices, with the technical detail underneath (ChartLoaded stays true,
// nothing is painted); a failure while computing clears ChartLoaded. Returns
// the read status (0 when the file was read).
int16_t LoadChartData(const QString &symbol, ChartPicture &picture);

// Reads the symbol's price file (priceFileName) into ChartBars; computes
// nothing; a failure is told in the same one message. Returns the read status
// (0 when read).
int16_t LoadScanData(const QString &symbol);
// The same read into a bar set of the caller's, without any message (the
// scanner's, which tells its unreadable shares once per run).
int16_t ReadScanData(const QString &symbol, TqBars &bars);

// Computes the chosen indicators, lays the chart out over width x height
// pixels showing the newest bars (keeping the number of bar slots) and paints
// it. False when the chart could not be computed or laid out.
bool BuildChart(TqSurface *dc, int16_t width, int16_t height);

// Paints the bars of ChartView (kept inside the loaded bars) onto the surface
// over ChartScreen's rectangle: the lines and reference lines are defined
// afresh on views of the visible bars, so that each pane is scaled to what is
// on screen, then laid out and painted with the legend and the date row.
// With no slots chosen yet the layout chooses them and the newest bars are
// shown. False when nothing could be laid out.
bool PaintVisibleBars(TqSurface *dc);

// The same onto any screen, layout and range (the printed page uses its own).
bool paintBars(TqSurface *dc, TqChartScreen &screen, TqChartLayout &layout, VisibleRange &view);

// The range of a history of `total` bars shown `spacing` pixels a bar on a
// plot `plotWidth` wide, ending at `last`: the slots that fit whole, or, for a
// history shorter than that, at most kMinSlots slots so that it fills more of
// the plot.
VisibleRange rangeEndingAt(int last, int total, int plotWidth, int spacing);

// BuildChart into the picture at its inner size; false as BuildChart.
bool BuildChartInto(ChartPicture &picture);

// Reads the text price file `file` of the folder, through the folder's column
// description, into `bars`: the newest records, as many as the bar set holds,
// or with `allocate` every record (at most 16000) into a bar set the library
// allocates for them. Only plain files are read: a pipe or a device fails as
// a file that cannot be opened. The status of the read (0 when read).
int16_t readPriceFile(TqBars &bars, const QString &folder, const QString &file, bool allocate);

// The library's message for a status code.
QString statusMessage(int16_t status);

// The message of a price file that cannot be read: which share has no price
// data and how to load it; and the technical detail shown under it.
QString missingPricesText(const QString &symbol, const QString &company);
QString readFailureDetail(int16_t status, const QString &folder, const QString &file);

}  // namespace tarvex
