// A test of the chart window: a program folder with the chart's files, and
// the window opened on a price file of the test's making.
#pragma once

#include "chart_fixture.h"
#include "gui/chart_window/chart_window.h"

#include <QTest>
#include <functional>

namespace charttest {

class ChartWindowTest : public ChartFolderTest {
protected:
    tarvex::frmChart *open(int bars = 500, const std::function<PriceBar(int)> &bar = sampleBar) {
        writePrices("NOK1V_HE.txt", bars, bar);
        tarvex::OpenChart();
        tarvex::frmChart *window = tarvex::chartWindow();
        EXPECT_NE(window, nullptr);
        if (window) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
        }
        return window;
    }
};

}  // namespace charttest
