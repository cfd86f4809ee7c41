// Scrolling and zooming: the visible range after each key.
#include "chart/chart_navigation.h"

#include <gtest/gtest.h>

using namespace tarvex;

namespace {

TEST(ChartNavigation, KeysMoveTheVisibleRangeAsTheTableSays) {
    struct Case {
        const char *what;
        int key;
        VisibleRange before;
        int total, plotWidth;
        VisibleRange after;
    } cases[] = {
        {"left half a screen", kKeyLeft, {400, 499, 100}, 500, 800, {350, 449, 100}},
        {"end", kKeyEnd, {350, 449, 100}, 500, 800, {400, 499, 100}},
        {"home", kKeyHome, {400, 499, 100}, 500, 800, {0, 99, 100}},
        {"home with fewer bars than slots", kKeyHome, {5, 39, 100}, 40, 800, {0, 39, 100}},
        {"home at the start changes nothing", kKeyHome, {0, 99, 100}, 500, 800, {0, 99, 100}},
        {"left rounds 349.5 to the even 350", kKeyLeft, {400, 499, 101}, 500, 800, {350, 450, 101}},
        {"left stops at the first bar", kKeyLeft, {30, 129, 100}, 500, 800, {0, 99, 100}},
        {"right leaves the last two bars", kKeyRight, {460, 499, 100}, 500, 800, {498, 499, 100}},
        {"right at the last bar changes nothing", kKeyRight, {499, 499, 100}, 500, 800, {499, 499, 100}},
        {"zoom in keeps the last bar", kKeyZoomIn, {300, 499, 200}, 500, 800, {340, 499, 160}},
        {"zoom in at 40 pixels changes nothing", kKeyZoomIn, {480, 499, 20}, 500, 800, {480, 499, 20}},
        {"zoom out keeps the last bar", kKeyZoomOut, {340, 499, 160}, 500, 800, {300, 499, 200}},
        {"zoom out stops at the first bar", kKeyZoomOut, {100, 499, 400}, 500, 800, {0, 499, 800}},
        {"zoom out at 1 pixel changes nothing", kKeyZoomOut, {0, 499, 800}, 500, 800, {0, 499, 800}},
        {"zoom out by at least one slot", kKeyZoomOut, {490, 499, 10}, 500, 75, {489, 499, 11}},
    };
    for (const Case &c : cases) {
        VisibleRange range = c.before;
        EXPECT_TRUE(navigate(c.key, range, c.total, c.plotWidth)) << c.what;
        EXPECT_EQ(range.first, c.after.first) << c.what;
        EXPECT_EQ(range.last, c.after.last) << c.what;
        EXPECT_EQ(range.perscreen, c.after.perscreen) << c.what;
    }
}

TEST(ChartNavigation, ThreeZoomStepsFromTheDefaultGiveSevenPixelsABar) {
    const int width = 860;
    VisibleRange range{0, 999, width / 4};
    for (int step = 0; step < 3; ++step)
        navigate(kKeyZoomIn, range, 1000, width);
    EXPECT_EQ(pixelsPerBar(width, range.perscreen), 7);
    EXPECT_EQ(range.last, 999);
    EXPECT_EQ(range.first, 1000 - range.perscreen);
}

TEST(ChartNavigation, OtherKeysAreNotHandled) {
    VisibleRange range{10, 20, 11};
    for (int key : {0, 38, 40, 69, 107, 109}) {
        EXPECT_FALSE(navigate(key, range, 100, 800)) << key;
        EXPECT_EQ(range.first, 10);
    }
}

}  // namespace
