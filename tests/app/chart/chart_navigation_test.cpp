// Scrolling and zooming: the visible range after each key.
#include "chart/chart_navigation.h"

#include <gtest/gtest.h>

using namespace tarvex;

namespace {

// Each row starts from before, presses one key on total bars over plotWidth pixels and expects
// after (first, last, perscreen); last can stop short of first + perscreen - 1, as with 40 bars on
// home or 498..499 on right. Left moves by half of perscreen, 100 / 2 = 50 from 400 to 350. Zoom
// in on 800 pixels goes from 200 slots (4 pixels) to 160 (5 pixels) and keeps last at 499, so
// first = 499 - 160 + 1 = 340.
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
        {"zoom out by at least one slot", kKeyZoomOut, {498, 499, 2}, 500, 20, {497, 499, 3}},
        // Slots that fit whole: 860 / 7 is 122 slots of 7 pixels, not 123 of 6.
        {"zoom in fills the plot", kKeyZoomIn, {857, 999, 143}, 1000, 860, {878, 999, 122}},
    };
    // navigate must return true in every row, also in those that leave the range as it was, so its
    // result tells that the key was handled, not that the range moved.
    for (const Case &c : cases) {
        VisibleRange range = c.before;
        EXPECT_TRUE(navigate(c.key, range, c.total, c.plotWidth)) << c.what;
        EXPECT_EQ(range.first, c.after.first) << c.what;
        EXPECT_EQ(range.last, c.after.last) << c.what;
        EXPECT_EQ(range.perscreen, c.after.perscreen) << c.what;
    }
}

// From width / 4 = 215 slots on 860 pixels, three zoom-in steps reach 7 pixels a bar, which the
// table shows as 860 / 7 = 122 whole slots, still ending at bar 999.
TEST(ChartNavigation, ThreeZoomStepsFromTheDefaultGiveSevenPixelsABar) {
    const int width = 860;
    VisibleRange range{0, 999, width / 4};
    for (int step = 0; step < 3; ++step)
        navigate(kKeyZoomIn, range, 1000, width);
    EXPECT_EQ(pixelsPerBar(width, range.perscreen), 7);
    EXPECT_EQ(range.last, 999);
    EXPECT_EQ(range.first, 1000 - range.perscreen);
}

// scrollBy moves first and last together over 500 bars: positive counts go to older bars, negative
// to newer, with the arrow keys' limits, and it returns false only when the range did not move.
TEST(ChartNavigation, DraggingScrollsAsFarAsTheArrowsGo) {
    struct Case {
        const char *what;
        VisibleRange before;
        int bars;
        bool moved;
        VisibleRange after;
    } cases[] = {
        {"older bars", {400, 499, 100}, 30, true, {370, 469, 100}},
        {"newer bars", {370, 469, 100}, -30, true, {400, 499, 100}},
        {"stops at the first bar", {10, 109, 100}, 50, true, {0, 99, 100}},
        {"leaves the last two bars", {400, 499, 100}, -500, true, {498, 499, 100}},
        {"nothing to move", {0, 99, 100}, 5, false, {0, 99, 100}},
    };
    for (const Case &c : cases) {
        VisibleRange range = c.before;
        EXPECT_EQ(scrollBy(range, c.bars, 500), c.moved) << c.what;
        EXPECT_EQ(range.first, c.after.first) << c.what;
        EXPECT_EQ(range.last, c.after.last) << c.what;
    }
}

// rangeEndingAt(last, total, plotWidth, pixels a bar) gives 760 / 7 = 108 slots and first = 999 -
// 108 + 1 = 892; 50 bars get 50 slots, and 3 bars or 1 bar get kMinSlots.
TEST(ChartNavigation, AShortHistoryIsDrawnInFewerWiderSlots) {
    // 7 pixels a bar on 760 pixels: 108 slots for a long history.
    EXPECT_EQ(rangeEndingAt(999, 1000, 760, 7).perscreen, 108);
    EXPECT_EQ(rangeEndingAt(999, 1000, 760, 7).first, 892);
    EXPECT_EQ(rangeEndingAt(49, 50, 760, 7).perscreen, 50);  // a shorter one fills the plot
    const VisibleRange three = rangeEndingAt(2, 3, 760, 7);
    EXPECT_EQ(three.perscreen, kMinSlots);
    EXPECT_EQ(three.first, 0);
    EXPECT_EQ(three.last, 2);
    EXPECT_EQ(rangeEndingAt(0, 1, 760, 7).perscreen, kMinSlots);
}

// Codes that are not navigation keys return false and leave the range as it was.
TEST(ChartNavigation, OtherKeysAreNotHandled) {
    VisibleRange range{10, 20, 11};
    for (int key : {0, 38, 40, 69, 107, 109}) {
        EXPECT_FALSE(navigate(key, range, 100, 800)) << key;
        EXPECT_EQ(range.first, 10);
    }
}

}  // namespace
