// A program folder of the chart benchmarks: the column description and a
// price file of 3500 weekdays, with the chart loaded from it into a picture of
// the given size.
#pragma once

#include "chart/chart_image.h"
#include "chart/chart_module.h"
#include "core/program_folder.h"

#include <QFile>
#include <QSize>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace tqbench {

// Builds a throwaway program folder in its constructor and loads the chart from it; dir_ is
// declared before picture_, so the folder exists before the constructor body runs and is removed
// only after the destructor has closed the chart.
class LoadedChart {
public:
    static constexpr int kBars = 3500;

    // The program folder must point at the temporary folder before anything is written, because
    // the chart load looks for TXTINFO.TXT and the price file there.
    explicit LoadedChart(QSize size) : picture_(size) {
        tarvex::setProgramFolder(dir_.path());
        QFile::copy(QStringLiteral(TARVEX_RESOURCES_DIR "/TXTINFO.TXT"), dir_.filePath(QStringLiteral("TXTINFO.TXT")));
        QFile file(dir_.filePath(QStringLiteral("BENCH.txt")));
        file.open(QIODevice::WriteOnly);
        file.write("DATE,OPEN,HIGH,LOW,CLOSE,VOLUME\r\n");
        float price = 40;
        uint16_t day = tqYMDToJulian(2000, 1, 3);
        char line[128];
        for (int i = 0; i < kBars; ++i) {
            // Days whose day of week is 0 or 6 are skipped, so the 3500 bars fall on consecutive
            // weekdays starting from 3 January 2000.
            while (tqJulianDOW(day) == 0 || tqJulianDOW(day) == 6)
                ++day;
            int16_t y = 0, m = 0, d = 0;
            tqJulianToYMD(day++, &y, &m, &d);
            const float open = price;
            price = std::max(1.0f, price + 0.6f * (std::sin(i * 0.37f) + 0.8f * std::sin(i * 0.011f)));
            // The year is written as two digits, so the first line begins "00/01/03". High and low
            // sit 0.4 beyond the open and close.
            std::snprintf(line, sizeof line, "%02d/%02d/%02d,%.2f,%.2f,%.2f,%.2f,%.0f\r\n", y % 100, m, d,
                          open, std::max(open, price) + 0.4f, std::min(open, price) - 0.4f, price,
                          1e6 + 4e5 * std::sin(i * 0.9));
            file.write(line);
        }
        file.close();
        tarvex::AllocateChart();
        tarvex::LoadChartData(QStringLiteral("BENCH"), picture_);
    }
    // CloseChart runs before the members are destroyed, so the chart is closed while its folder
    // still exists.
    ~LoadedChart() { tarvex::CloseChart(); }
    LoadedChart(const LoadedChart &) = delete;
    LoadedChart &operator=(const LoadedChart &) = delete;

    // True only if every one of the 3500 written lines became a bar.
    bool ok() const { return tarvex::ChartBars.barsize == kBars; }
    tarvex::ImagePicture &picture() { return picture_; }

private:
    QTemporaryDir dir_;
    tarvex::ImagePicture picture_;
};

}  // namespace tqbench
