// A program folder for the chart tests: the column description of the text
// price files, price files the tests write, default technical settings, and a
// chart picture over the recording surface of the chart engine's tests.
#pragma once

#include "../library/chart/recording_surface.h"
#include "chart/chart_module.h"
#include "chart/chart_picture.h"
#include "chart/tech_settings.h"
#include "core/program_folder.h"
#include "core/share_lists.h"
#include "gui/chart_window/chart_window.h"
#include "gui/chart_window/tech_settings_dialog.h"
#include "test_support.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QString>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace charttest {

inline QString qs(const std::string &text) { return QString::fromStdString(text); }

// One bar of a price file.
struct PriceBar {
    std::chrono::year_month_day date;
    float open, high, low, close, volume;
};

// Bar i of a smooth made-up series: weekdays from 3 January 2000, prices near
// 20 that wave up and down.
inline PriceBar sampleBar(int i) {
    using namespace std::chrono;
    const sys_days first = sys_days(year{2000} / January / 3);
    const sys_days day = first + days(i / 5 * 7 + i % 5);
    const float mid = 20.0f + 5.0f * std::sin(i / 15.0f) + i * 0.001f;
    const float swing = 0.3f + 0.2f * std::cos(i / 3.0f);
    const float open = mid + (i % 2 ? swing : -swing) * 0.5f;
    const float close = mid - (i % 2 ? swing : -swing) * 0.5f;
    return {year_month_day(day), open, std::max(open, close) + 0.25f, std::min(open, close) - 0.2f,
            close, 10000.0f + (i % 7) * 1500.0f};
}

// The text price file of the bars, as the history download writes it.
inline std::string priceText(int count, const std::function<PriceBar(int)> &bar = sampleBar) {
    std::string text = "DATE,OPEN,HIGH,LOW,CLOSE,VOLUME\r\n";
    char line[160];
    for (int i = 0; i < count; ++i) {
        const PriceBar b = bar(i);
        std::snprintf(line, sizeof line, "%02d/%02u/%02u,%.2f,%.2f,%.2f,%.2f,%.0f\r\n",
                      static_cast<int>(b.date.year()) % 100, static_cast<unsigned>(b.date.month()),
                      static_cast<unsigned>(b.date.day()), b.open, b.high, b.low, b.close, b.volume);
        text += line;
    }
    return text;
}

// A picture the chart module paints onto through the recording surface.
class RecordingPicture : public tarvex::ChartPicture {
public:
    RecordingPicture(int width, int height) : width_(width), height_(height) {}
    int innerWidth() const override { return width_; }
    int innerHeight() const override { return height_; }
    void paint(const std::function<void(TqSurface *)> &draw) override {
        ++paints;
        draw(surface.surface());
    }
    RecordingSurface surface;
    int paints = 0;

private:
    int width_, height_;
};

// The program folder of one test: TXTINFO.TXT from the program's resources,
// default settings, no chart open before or after.
class ChartFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        previousFolder_ = QDir::currentPath();
        tarvex::setProgramFolder(qs(home_.str()));
        QDir::setCurrent(qs(home_.str()));
        QFile::copy(QStringLiteral(TARVEX_RESOURCES_DIR "/TXTINFO.TXT"),
                    qs(home_.str() + "/TXTINFO.TXT"));
        tarvex::SetDefaultTechSettings();
        tarvex::PivotDays = 10;
        tarvex::SavedChartPos = {};
        tarvex::CurrentSymbol = QStringLiteral("NOK1V.HE");
        tarvex::CurrentCompany = QStringLiteral("Nokia Oyj");
    }
    void TearDown() override {
        tarvex::closeTechSettingsDialog();
        tarvex::closeChartWindow();
        tarvex::CloseChart();
        QCoreApplication::processEvents();
        tarvex::SetDefaultTechSettings();
        QDir::setCurrent(previousFolder_);
    }
    void writePrices(const std::string &name, int count,
                     const std::function<PriceBar(int)> &bar = sampleBar) {
        home_.write(name, priceText(count, bar));
    }
    std::string path(const std::string &name) const { return home_.str() + "/" + name; }

    tqtest::TempDir home_;
    QString previousFolder_;
};

}  // namespace charttest
