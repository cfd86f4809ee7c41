#include "simulator/cross_system.h"

#include "chart/chart_module.h"
#include "tqcore32.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace tarvex {

namespace {

constexpr int16_t kTableRoom = 50;     // orders and trades the system keeps
constexpr int32_t kQuantity = 100;     // shares per entry
constexpr int16_t kMarket = 1;         // order types
constexpr int16_t kStop = 2;
constexpr int16_t kOneBar = 1;

// Everything one run allocates, released on every way out.
struct RunRecords {
    TqBars bars{};
    TqArray fast{};
    TqArray slow{};
    TqOrderSystem system{};
    bool systemOpen = false;

    ~RunRecords() {
        if (systemOpen)
            tqOrderSystemClose(&system);
        tqFreeBars(&bars);
        tqFreeArray(&fast);
        tqFreeArray(&slow);
    }
};

CrossSystemResult failure(const QString &message) {
    CrossSystemResult result;
    result.message = message;
    return result;
}

// A failed library call: its message, then what failed.
CrossSystemResult failure(int16_t status, const QString &what) {
    return failure(statusMessage(status) + what);
}

QString writingReport() { return QStringLiteral(" Error writing ") + QLatin1String(kTradeReportFile); }

// Places the orders of the bar just processed.
void placeOrders(RunRecords &r) {
    TqOrderSystem &s = r.system;
    const auto bar = static_cast<uint16_t>(s.current);
    const int16_t cross = tqCrossOver(&r.fast, &r.slow, s.current);
    if (cross == 1 && s.position != TQ_POSITION_LONG)
        tqBuyToOpen(&s, "long entry", kQuantity, 0.0, kMarket, kOneBar);
    else if (cross == -1 && s.position != TQ_POSITION_SHORT)
        tqSellToOpen(&s, "short entry", kQuantity, 0.0, kMarket, kOneBar);

    // A bar that reaches through the long average puts a one-bar stop at its
    // low (high) under the long (short) position for the next bar. An entry
    // placed above is not yet part of `position` and `netqty`.
    const float low = tqGetArrayItem(&r.bars.low, bar);
    const float high = tqGetArrayItem(&r.bars.high, bar);
    const float average = tqGetArrayItem(&r.slow, bar);
    if (low < average && s.position == TQ_POSITION_LONG)
        tqSellToClose(&s, "long exit", "", s.netqty, low, kStop, kOneBar);
    if (high > average && s.position == TQ_POSITION_SHORT)
        tqBuyToClose(&s, "short exit", "", s.netqty, high, kStop, kOneBar);
}

}  // namespace

int progressPercent(int current, int barsize) {
    if (barsize <= 0)
        return 0;
    return static_cast<int>(std::nearbyint(static_cast<double>(current) / barsize * 100.0));
}

CrossSystemResult RunCrossSystem(const CrossSystemRun &run) {
    // The report is written by name into the current folder.
    if (!QDir::setCurrent(run.folder))
        return failure(QStringLiteral("The program folder %1 cannot be used").arg(run.folder));
    const QString reportPath = QDir(run.folder).absoluteFilePath(QLatin1String(kTradeReportFile));

    RunRecords r;
    int16_t status = readPriceFile(r.bars, run.folder, run.file, true);
    if (status != TQ_OK)
        return failure(status, QStringLiteral(" Error in tqFILEread"));
    if (r.bars.barsize <= 0)
        return failure(QStringLiteral("%1 holds no prices").arg(run.file));
    const auto barsize = static_cast<uint16_t>(r.bars.barsize);
    status = tqAllocArray(&r.fast, barsize);
    if (status == TQ_OK)
        status = tqAllocArray(&r.slow, barsize);
    if (status != TQ_OK)
        return failure(status, QStringLiteral(" Error in tqAllocArray"));
    tqSimpleMA(&r.bars.close, &r.fast, run.fast, 0);
    tqSimpleMA(&r.bars.close, &r.slow, run.slow, 0);

    status = tqOrderSystemInit(&r.system, kCrossSystemName, &r.bars, kTableRoom);
    if (status != TQ_OK)
        return failure(status, QStringLiteral(" Error in tqOrderSystemInit"));
    r.systemOpen = true;
    std::strncpy(r.system.detailfile, kTradeReportFile, sizeof r.system.detailfile - 1);

    // Both averages hold values from bar (longer period - 1) on; crosses are
    // looked for from the bar after it, so that the bar before is defined too.
    const int firstSignalBar = std::max(run.fast, run.slow);
    for (;;) {
        status = tqProcessOrders(&r.system);
        if (status == 0)
            break;
        if (status < 0)  // the report cannot be created
            return failure(status, writingReport());
        if (run.onBar && !run.onBar(progressPercent(r.system.current, r.bars.barsize))) {
            QFile::remove(reportPath);
            CrossSystemResult result;
            result.stopped = true;
            return result;
        }
        if (r.system.current < firstSignalBar)
            continue;
        placeOrders(r);
    }

    status = tqProfitRpt(&r.system, kTradeReportFile, 1);
    if (status != TQ_OK) {
        QFile::remove(reportPath);
        return failure(status, writingReport());
    }
    CrossSystemResult result;
    result.ok = true;
    result.reportPath = reportPath;
    return result;
}

}  // namespace tarvex
