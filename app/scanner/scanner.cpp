#include "scanner/scanner.h"

#include "chart/chart_module.h"
#include "chart/crosshair_readout.h"
#include "core/cell_table.h"
#include "core/program_folder.h"
#include "core/share_lists.h"
#include "files/ini_file.h"
#include "files/price_file_name.h"
#include "market/quote_service.h"
#include "market/refresh_timer.h"
#include "platform/event_pump.h"
#include "platform/message.h"

namespace tarvex {

namespace {

// Holds the refresh timer off while it lives, so that no quote refresh runs
// in the middle of a scan; a timer that was not running stays off.
class TimerHold {
public:
    explicit TimerHold(RefreshTimer *timer) : timer_(timer), wasActive_(timer && timer->isActive()) {
        if (timer_)
            timer_->stop();
    }
    ~TimerHold() {
        if (timer_ && wasActive_)
            timer_->start();
    }
    TimerHold(const TimerHold &) = delete;
    TimerHold &operator=(const TimerHold &) = delete;

private:
    RefreshTimer *timer_;
    bool wasActive_;
};

// A bar set or array of the scan, freed when it goes.
struct ScanBars {
    TqBars bars{};
    ~ScanBars() { tqFreeBars(&bars); }
};
struct ScanArray {
    TqArray array{};
    ~ScanArray() { tqFreeArray(&array); }
};

QString tabbed(const QString &symbol, const QString &signal) { return symbol + QLatin1Char('\t') + signal; }

}  // namespace

Scanner::Scanner(CellTable &quotes, RefreshTimer *timer) : quotes_(quotes), timer_(timer) {}

void Scanner::skip(const QString &symbol, const QString &reason) {
    if (skippedSet_.contains(symbol))
        return;
    skippedSet_.insert(symbol);
    skippedOrder_.append(symbol);
    if (onSkipped)
        onSkipped({symbol, reason});
}

void Scanner::forEachShare(const std::function<bool(const QString &, const TqBars &)> &each) {
    TimerHold hold(timer_);
    EventPump pump;
    // The row count is read afresh each time: the table may change while
    // events are handled.
    for (int row = 1; row < quotes_.rows() && !stopped_; ++row) {
        quotes_.setCurrentCell(row, 0);
        const QString symbol = quotes_.textMatrix(row, 0);
        pump.step();
        CurrentSymbol = symbol;
        if (symbol.isEmpty() || skippedSet_.contains(symbol))
            continue;
        const QString file = priceFileName(symbol);
        if (file.isEmpty()) {
            skip(symbol, QStringLiteral("the symbol gives no safe file name"));
            continue;
        }
        ScanBars share;
        int16_t status = tqAllocBars(&share.bars, kChartCapacity);
        if (status == TQ_OK)
            status = ReadScanData(symbol, share.bars);
        if (status != TQ_OK) {
            skip(symbol, QStringLiteral("cannot read its price file %1: %2")
                             .arg(file, statusMessage(status)));
            continue;
        }
        // A file without records leaves the bar set at its allocated size
        // with nothing in it.
        if (share.bars.reccnt == 0 || share.bars.barsize <= 0) {
            skip(symbol, QStringLiteral("its price file %1 holds no prices").arg(file));
            continue;
        }
        // The signals are taken at the last bar: a last line that is no
        // price (no date, no close) would give signals of its own.
        const auto last = static_cast<uint16_t>(share.bars.barsize - 1);
        if (!(tqGetArrayItem(&share.bars.date, last) > 0.0f) || !(tqGetArrayItem(&share.bars.close, last) > 0.0f)) {
            skip(symbol, QStringLiteral("the last line of its price file %1 is not a price").arg(file));
            continue;
        }
        if (!each(symbol, share.bars))
            return;
    }
}

void Scanner::scanIndicator(IndicatorScanKind kind) {
    const IndicatorScan &scan = indicatorScan(kind);
    forEachShare([&](const QString &symbol, const TqBars &bars) {
        const int last = bars.barsize - 1;
        // Both bars need a value of the indicator, not a warm-up zero.
        if (last - 1 < scan.firstValue)
            return true;
        ScanArray result;
        if (tqAllocArray(&result.array, bars.barsize) != TQ_OK)
            return true;
        computeIndicator(kind, bars, result.array);
        const auto at = [](const TqArray &array, int i) {
            return tqGetArrayItem(&array, static_cast<uint16_t>(i));
        };
        const Crossing crossing = crossingAt(kind, at(result.array, last - 1), at(result.array, last),
                                             at(bars.close, last - 1), at(bars.close, last));
        if (!crossing.buy && !crossing.sell)
            return true;
        const int percent = volumePercent(bars);
        if (crossing.buy && onHit)
            onHit({tabbed(symbol, QLatin1String(scan.buyText)), percent, true,
                   tabbed(symbol, QLatin1String(scan.buyPictureText)), kBuyPicture});
        if (crossing.sell && onHit)
            onHit({tabbed(symbol, QLatin1String(scan.sellText)), percent, true,
                   tabbed(symbol, QLatin1String(scan.sellPictureText)), kSellPicture});
        return true;
    });
}

void Scanner::ScanCandle() {
    // The explanation file is read once for the whole scan; one that cannot
    // be read is told once and gives no classes.
    const QString candleFile = inProgramFolder(QLatin1String(kCandleFile));
    IniFile explanations;
    IniFile::Error error;
    if (!explanations.load(candleFile, error))
        reportFileError("INIGetSettingString", error, candleFile);

    forEachShare([&](const QString &symbol, const TqBars &bars) {
        int16_t failure = 0;
        const std::optional<QString> names = candlePatternsAt(bars, bars.barsize - 1, &failure);
        if (!names) {
            showMessage(statusMessage(failure) + QStringLiteral(" Error in tqCandleConstruct"),
                        QStringLiteral("Tarvex"));
            return false;
        }
        if (names->isEmpty())
            return true;
        // A share with one pattern finds that pattern's section; several
        // patterns name a section of their own, which is usually absent.
        QString section = *names;
        while (section.endsWith(QLatin1Char(' ')))
            section.chop(1);
        const QString upDown = explanations.value(section, QStringLiteral("UpDown")).value_or(QString());
        const std::optional<int16_t> picture = candlePicture(upDown);
        const QString line = tabbed(symbol, *names) + QLatin1Char('\t');
        if (onHit)
            onHit({line, volumePercent(bars), picture.has_value(), line, picture.value_or(kNoPicture)});
        return true;
    });
}

void Scanner::ScanRSI() { scanIndicator(IndicatorScanKind::Rsi); }
void Scanner::ScanUltimate() { scanIndicator(IndicatorScanKind::Ultimate); }
void Scanner::ScanWMA() { scanIndicator(IndicatorScanKind::WeightedAverage); }
void Scanner::ScanWilliams() { scanIndicator(IndicatorScanKind::Williams); }

void Scanner::runAll() {
    for (void (Scanner::*scan)() : {&Scanner::ScanCandle, &Scanner::ScanRSI, &Scanner::ScanUltimate,
                                    &Scanner::ScanWMA, &Scanner::ScanWilliams})
        if (!stopped_)
            (this->*scan)();
}

}  // namespace tarvex
