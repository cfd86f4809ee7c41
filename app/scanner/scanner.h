// The five scans over the shares of the quote table: the candlestick scan,
// which names every candlestick pattern completing at a share's last bar, and
// the four indicator scans (RSI, ultimate oscillator, 20-bar weighted average,
// Williams %R), which report a buy or a sell when the indicator crosses its
// level between the last two bars. The last bar is the newest one the price
// file gives (the chart module reads a long file's newest bars).
//
// The scans know no widget: each hit goes to onHit, and the scan window or
// the batch command puts it where it belongs. A share whose price file cannot
// be read (missing, empty, or a symbol that gives no safe file name) is told
// once to onSkipped and left out of the later scans of the same Scanner; the
// scan goes on with the next share.
//
// Each share is read into a bar set of the scanner's own, so a chart that is
// open meanwhile keeps its bars. Events are handled between shares; the
// refresh timer is held off while a scan runs.
#pragma once

#include "scanner/scan_rules.h"
#include "tqcore32.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>

namespace tarvex {

class CellTable;
class RefreshTimer;

// One line of the result: the result list's line and item data, and the
// picture list's line with its picture.
struct ScanHit {
    QString line;              // symbol TAB signal
    int volumePercent = 0;     // the last bar's volume in percent of the average
    bool inPictureList = true; // false: the picture list gets no line
    QString pictureLine;       // the picture list's spelling of the line
    int16_t picture = -1;      // 0 buy, 1 sell, 2 neutral, -1 none
};

struct SkippedShare {
    QString symbol;
    QString reason;
};

// The explanation file beside the program: candlestick classes and signal
// explanations by section.
inline constexpr char kCandleFile[] = "candle.txt";

class Scanner {
public:
    // `timer` may be null (no refresh to hold off).
    Scanner(CellTable &quotes, RefreshTimer *timer);

    std::function<void(const ScanHit &)> onHit;
    std::function<void(const SkippedShare &)> onSkipped;

    void ScanCandle();
    void ScanRSI();
    void ScanUltimate();
    void ScanWMA();
    void ScanWilliams();
    // The five in this order.
    void runAll();

    // Ends the running scan after the share in hand; no later scan of this
    // Scanner runs.
    void stop() { stopped_ = true; }
    bool stopped() const { return stopped_; }

    // The shares told to onSkipped, in the order they were met.
    const QStringList &skipped() const { return skippedOrder_; }

private:
    void scanIndicator(IndicatorScanKind kind);
    // Reads every data row's share in turn and calls `each` with its symbol
    // and its bars (valid during the call only); `each` returns false to end
    // the scan.
    void forEachShare(const std::function<bool(const QString &, const TqBars &)> &each);
    void skip(const QString &symbol, const QString &reason);

    CellTable &quotes_;
    RefreshTimer *timer_;
    QSet<QString> skippedSet_;
    QStringList skippedOrder_;
    bool stopped_ = false;
};

}  // namespace tarvex
