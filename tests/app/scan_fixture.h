// What the scanner's tests share: a program folder with the text price files'
// column description, a symbol file loaded into a quote table, price files
// written from bars the tests build, and bar series with known signals at
// their last bar.
#pragma once

#include "chart/chart_module.h"
#include "core/cell_table.h"
#include "core/program_folder.h"
#include "core/share_lists.h"
#include "files/price_file_name.h"
#include "market/quote_table.h"
#include "scanner/scanner.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace scantest {

inline QString qs(const std::string &text) { return QString::fromStdString(text); }

struct Bar {
    float open, high, low, close, volume;
};

// A price as a price file holds it: two decimals, read back as a float.
inline float cents(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return std::strtof(text, nullptr);
}

// A bar of a flat day at `close`, one unit of range around it.
inline Bar flatBar(float close, float volume = 1000.0f) {
    return {close, close + 0.5f, close - 0.5f, close, volume};
}

// The text price file of the bars: weekdays from 3 January 2000.
inline std::string priceText(const std::vector<Bar> &bars) {
    using namespace std::chrono;
    std::string text = "DATE,OPEN,HIGH,LOW,CLOSE,VOLUME\r\n";
    const sys_days first = sys_days(year{2000} / January / 3);
    char line[160];
    for (size_t i = 0; i < bars.size(); ++i) {
        const year_month_day d(first + days(static_cast<int>(i) / 5 * 7 + static_cast<int>(i) % 5));
        const Bar &b = bars[i];
        std::snprintf(line, sizeof line, "%02d/%02u/%02u,%.2f,%.2f,%.2f,%.2f,%.0f\r\n",
                      static_cast<int>(d.year()) % 100, static_cast<unsigned>(d.month()),
                      static_cast<unsigned>(d.day()), b.open, b.high, b.low, b.close, b.volume);
        text += line;
    }
    return text;
}

// The 9-bar RSI of the closes at every bar, as the library computes it.
inline std::vector<float> rsiOf(const std::vector<float> &closes) {
    TqArray source{}, result{};
    tqAllocArray(&source, static_cast<uint16_t>(closes.size()));
    tqAllocArray(&result, static_cast<uint16_t>(closes.size()));
    for (size_t i = 0; i < closes.size(); ++i)
        tqSetArrayItem(&source, static_cast<uint16_t>(i), closes[i]);
    tqRSI(&source, &result, 9, 0);
    std::vector<float> rsi(closes.size());
    for (size_t i = 0; i < closes.size(); ++i)
        rsi[i] = tqGetArrayItem(&result, static_cast<uint16_t>(i));
    tqFreeArray(&source);
    tqFreeArray(&result);
    return rsi;
}

// Closes falling from 30 so that the RSI is low, then a close for each
// target: the first close in cents (upwards from the previous one) whose RSI
// reaches the target. The RSI values reached are returned in `reached`.
inline std::vector<Bar> rsiBars(std::initializer_list<float> targets, std::vector<float> &reached) {
    std::vector<float> closes;
    for (int i = 0; i < 40; ++i)
        closes.push_back(cents(30.0 - 0.15 * i + (i % 3 == 0 ? 0.2 : 0.0)));
    for (float target : targets) {
        const double from = closes.back();
        closes.push_back(0);
        for (int step = -300; step < 3000; ++step) {
            closes.back() = cents(from + step / 100.0);
            if (rsiOf(closes).back() >= target)
                break;
        }
        reached.push_back(rsiOf(closes).back());
    }
    std::vector<Bar> bars;
    for (float close : closes)
        bars.push_back(flatBar(close));
    return bars;
}

// Williams %R over 14 bars of a window from 10 (lowest low) to 110 (highest
// high): the last two bars close where %R is `previous` and `last`. The other
// bars close at 70, high in their range, so that the other indicators stay
// clear of their levels.
inline std::vector<Bar> williamsBars(float previous, float last) {
    std::vector<Bar> bars(30, Bar{70, 100, 20, 70, 1000});
    bars[24] = {70, 110, 20, 70, 1000};
    bars[25] = {70, 100, 10, 70, 1000};
    const auto closeAt = [](float r) { return 110.0f - r; };  // %R = (110 - close) / 100 * 100
    for (int k = 0; k < 2; ++k) {
        const float close = closeAt(k == 0 ? previous : last);
        bars[28 + k] = {close + 1, close + 2, close - 2, close, 1000};
    }
    return bars;
}

// Closes at 12 with the bar before the last at 2, far below its 20-bar
// weighted average; the last close given. The weighted average at the last
// bar is (12 x 171 + 2 x 19 + 20 x last) / 210, so a last close of 11 equals
// it exactly and 11.5 lies above it.
inline std::vector<Bar> weightedAverageBars(float last) {
    std::vector<Bar> bars(30, Bar{12, 12.5f, 11.5f, 12, 1000});
    bars[28] = {2, 2.5f, 1.5f, 2, 1000};
    bars[29] = {last, last + 0.5f, last - 0.5f, last, 1000};
    return bars;
}

// Quiet days, each a white candle from 100 to 101 near the top of its range,
// then a hammer: a black candle with a body too small to be classed (so that
// it is not also a high wave), a short upper shadow and a long lower one. It
// closes near its high as the quiet days do, so no indicator crosses a level.
inline std::vector<Bar> hammerBars() {
    std::vector<Bar> bars(30, Bar{100.0f, 101.3f, 99.7f, 101.0f, 1000});
    bars.push_back({101.0f, 101.05f, 100.0f, 100.9f, 1000});
    return bars;
}

// The scan results of one run, in order.
struct Results {
    std::vector<tarvex::ScanHit> hits;
    std::vector<tarvex::SkippedShare> skipped;
    QStringList lines() const {
        QStringList all;
        for (const auto &hit : hits)
            all << hit.line;
        return all;
    }
};

// A program folder with TXTINFO.TXT, and a quote table of the shares given.
class ScanFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        previousFolder_ = QDir::currentPath();
        tarvex::setProgramFolder(qs(home_.str()));
        QDir::setCurrent(qs(home_.str()));
        QFile::copy(QStringLiteral(TARVEX_RESOURCES_DIR "/TXTINFO.TXT"), qs(home_.str() + "/TXTINFO.TXT"));
        tarvex::SymbolList.clear();
        tarvex::CompanyList.clear();
    }
    void TearDown() override { QDir::setCurrent(previousFolder_); }

    // Writes a symbol file of these lines and loads it into the quote table.
    void shares(const std::string &symbolFileLines) {
        home_.write("scan.sym", symbolFileLines);
        tarvex::LoadSymbolFile(quotes_, qs(home_.str() + "/scan.sym"));
    }
    void writePrices(const char *symbol, const std::vector<Bar> &bars) {
        home_.write(tarvex::priceFileName(QString::fromUtf8(symbol)).toStdString(), priceText(bars));
    }
    template <typename Run>
    Results scan(Run run) {
        Results results;
        tarvex::Scanner scanner(quotes_, nullptr);
        scanner.onHit = [&](const tarvex::ScanHit &hit) { results.hits.push_back(hit); };
        scanner.onSkipped = [&](const tarvex::SkippedShare &share) { results.skipped.push_back(share); };
        run(scanner);
        return results;
    }

    tqtest::TempDir home_;
    tarvex::CellTable quotes_;
    QString previousFolder_;
};

}  // namespace scantest
