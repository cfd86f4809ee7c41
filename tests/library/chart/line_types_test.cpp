/*
 * Checks tqChart, the single-series painter, and tqChartGrid against a RecordingSurface by
 * comparing the exact list of logged surface calls. The draw helper paints one series over a fixed
 * pane and keeps only the calls between the origin shift and the restore, so the coordinates in
 * the expected lists are relative to the pane's corner. Each test picks a series type by number
 * and checks where slots, ticks, bodies, fills and arrows land. The last tests check which inputs
 * are refused before any call reaches the surface.
 */
#include "recording_surface.h"

#include <gtest/gtest.h>

#include <limits>

using charttest::OwnedArray;
using charttest::OwnedBars;
using charttest::RecordingSurface;
using Calls = std::vector<std::string>;

namespace {

// A pane from (10, 20) to (29, 120) showing 0 to 100: one pixel per unit,
// row H = 100 for the value 0, and five slots of 4 pixels (h = 1).
struct Pane {
    int16_t left = 10, top = 20, right = 29, bottom = 120;
    int16_t perscreen = 5;
    float min = 0, max = 100;
};

// The three colour arguments are passed on as they are, but for some types they carry a width, a
// style or a hatch pattern instead. first and last pick the bars shown, while the pane's slot
// count alone sets the slot width.
Calls draw(RecordingSurface &r, const TqArray *data, const TqBars *bars, int16_t type,
           uint32_t c1 = 0x0000FF, uint32_t c2 = 0x00FF00, uint32_t c3 = 0xFF0000,
           int16_t first = 0, int16_t last = 4, Pane p = {}) {
    // Clearing first makes the returned calls belong to this draw alone, even when one surface is
    // reused across several draws.
    r.clear();
    EXPECT_EQ(tqChart(r.surface(), data, bars, first, last, p.perscreen, p.min, p.max, p.left,
                      p.top, p.right, p.bottom, type, c1, c2, c3),
              TQ_OK);
    return r.drawing();
}

TEST(ChartLine, ClipsToThePaneAndDrawsRelativeToItsCorner) {
    RecordingSurface r;
    OwnedArray a({10, 20, 30});
    draw(r, &a.a, nullptr, 6);
    // The clip box leaves out its right and bottom edges, so it ends one past the pane.
    EXPECT_EQ(r.calls[0], "save");
    EXPECT_EQ(r.calls[1], "clip 10 20 30 121");
    EXPECT_EQ(r.calls[2], "origin 10 20");
    EXPECT_EQ(r.calls.back(), "restore");
}

TEST(ChartLine, BarsHighLowCloseAndOpenTicks) {
    RecordingSurface r;
    OwnedBars b(2);
    b.set(0, 1, 42, 50, 40, 45);
    b.set(1, 2, 0, 60, 50, 55);  // no open: no open tick
    // Slot 0 is pixels 0 to 3, with its middle at x = 2. High 50 and low 40 become rows 50 and 60,
    // with the stroke ending one past at 61. Close 45 becomes a tick at row 55 from x 3 to 4. Bar
    // 1 repeats this 4 pixels to the right, at x = 6.
    const Calls hlc = {"pen 0 1 0000ff", "move 2 50", "line 2 61", "move 3 55", "line 4 55",
                       "move 6 40", "line 6 51", "move 7 45", "line 8 45"};
    EXPECT_EQ(draw(r, nullptr, &b.b, 1), hlc);
    Calls ohlc = hlc;
    // Type 2 adds an open tick to the left after each close tick. Open 42 is row 58, drawn from x
    // 1 back to 0. Bar 1's open of 0 gets no tick.
    ohlc.insert(ohlc.begin() + 5, {"move 1 58", "line 0 58"});
    EXPECT_EQ(draw(r, nullptr, &b.b, 2), ohlc);
}

TEST(ChartLine, OpenTickMirrorsCloseTickOnWideSlots) {
    RecordingSurface r;
    OwnedBars b(2);
    b.set(0, 1, 42, 50, 40, 45);
    Pane wide;
    wide.perscreen = 2;  // slots of 10 pixels: h = 4
    const Calls calls = draw(r, nullptr, &b.b, 2, 0, 0, 0, 0, 1, wide);
    // From the middle x = 5, the close tick spans x + 1 to x + h + 1 and the open tick spans x - 1
    // to x - h - 1.
    EXPECT_EQ(calls[3], "move 6 55");
    EXPECT_EQ(calls[4], "line 10 55");  // close tick: 4 pixels to the right
    EXPECT_EQ(calls[5], "move 4 58");
    EXPECT_EQ(calls[6], "line 0 58");   // open tick: 4 pixels to the left
}

TEST(ChartLine, CandleBodyIsThreePixelsWithWickInTheMiddleForWidthsFourAndFive) {
    OwnedBars b(3);
    b.set(0, 1, 42, 50, 40, 48);  // rising
    b.set(1, 2, 48, 50, 40, 42);  // falling
    b.set(2, 3, 45, 50, 40, 45);  // doji: a dash
    RecordingSurface r;
    // Rising bar 0 (42 to 48) is filled with the second colour and falling bar 1 (48 to 42) with
    // the third. Each body covers rows 52 to 58 and spans from one pixel left of the wick to two
    // right, with the rect's far edges one past. Flat bar 2 gets no body, only a dash at row 55.
    EXPECT_EQ(draw(r, nullptr, &b.b, 3, 0x000000, 0xFFFFFF, 0x000000),
              (Calls{"pen 0 1 000000", "brush ffffff", "move 2 50", "line 2 61",
                     "rect 1 52 4 59", "move 6 50", "line 6 61", "brush 000000",
                     "rect 5 52 8 59", "move 10 50", "line 10 61", "move 9 55", "line 12 55"}));
    Pane five;
    five.right = 29;
    five.perscreen = 4;  // 20 pixels / 4 = slots of 5, q = 3, h = 1
    // With 5-pixel slots the wick still sits 2 pixels into its slot, so bar 1 moves to x = 7 and
    // its body to 6..9.
    const Calls calls = draw(r, nullptr, &b.b, 3, 0, 0xFFFFFF, 0, 0, 3, five);
    EXPECT_EQ(calls[2], "move 2 50");
    EXPECT_EQ(calls[4], "rect 1 52 4 59");
    EXPECT_EQ(calls[5], "move 7 50");
    EXPECT_EQ(calls[8], "rect 6 52 9 59");
}

TEST(ChartLine, HistogramSolidAndHatched) {
    OwnedArray a({30, 0, 10});
    RecordingSurface r;
    // Each bar rises from the zero row 100 to one past its value's row, so 30 reaches row 70 and
    // closes at 71. The value 0 still gets a rect one row high, from 100 to 101.
    EXPECT_EQ(draw(r, &a.a, nullptr, 4, 0x0000FF, 0x00FF00, 0),
              (Calls{"pen 0 1 0000ff", "brush 00ff00", "rect 1 100 4 71", "rect 5 100 8 101",
                     "rect 9 100 12 91"}));
    // 0x0F0F: rows alternate between no bits (pen colour) and all bits
    // (background colour); rows 4 to 7 repeat rows 0 to 3.
    const Calls hatched = draw(r, &a.a, nullptr, 4, 0x0000FF, 0x00FF00, 0x0F0F);
    EXPECT_EQ(hatched[1], "pattern 00 ff 00 ff 00 ff 00 ff");
    EXPECT_EQ(hatched[2], "textcolor 0000ff");
    EXPECT_EQ(hatched[3], "textback 00ff00");
    // Both colours are zero here; only the pattern rows are checked, and they repeat after four
    // rows as with 0x0F0F.
    draw(r, &a.a, nullptr, 4, 0, 0, 0x12AF);
    EXPECT_TRUE(r.has("pattern 11 22 aa ff 11 22 aa ff"));
}

TEST(ChartLine, HistogramStandsOnTheZeroRowOfItsRange) {
    OwnedArray a({10, 20});
    RecordingSurface r;
    Pane p;
    p.min = -50;
    p.max = 50;
    p.perscreen = 1;  // one slot of 20 pixels
    r.clear();
    ASSERT_EQ(tqChart(r.surface(), &a.a, nullptr, 0, 1, 1, p.min, p.max, p.left, p.top, p.right,
                      p.bottom, 4, 0, 0, 0),
              TQ_OK);
    // Zero of -50..50 falls on row 50, halfway down the 100 rows. The rect ends at 41, one past
    // row 40 of the value 10, and in a 20-pixel slot it spans x 1 to 20.
    EXPECT_EQ(r.drawing().back(), "rect 1 50 20 41");
}

TEST(ChartLine, LineStartsAtFirstNonZeroItem) {
    // Leading zeros are skipped, but the zero at item 3 comes after the start and is joined at row
    // 100. Line points sit at slot start + 1, so item 2 lands at x 9, row 100 - 20 = 80.
    OwnedArray a({0, 0, 20, 0, 40});
    RecordingSurface r;
    // Width 2, style 1 come from the second and third colour.
    EXPECT_EQ(draw(r, &a.a, nullptr, 5, 0x123456, 2, 1),
              (Calls{"pen 1 2 123456", "move 9 80", "line 13 100", "line 17 60"}));
}

TEST(ChartLine, LineWithNothingToJoinDrawsNothing) {
    RecordingSurface r;
    OwnedArray zeros({0, 0, 0, 0, 0});
    // Five zeros leave no start point, and a lone non-zero last item has nothing to join to, so
    // only the pen is set.
    EXPECT_EQ(draw(r, &zeros.a, nullptr, 5, 0x0000FF, 0, 0), (Calls{"pen 0 0 0000ff"}));
    OwnedArray lastOnly({0, 0, 0, 0, 7});
    EXPECT_EQ(draw(r, &lastOnly.a, nullptr, 5, 0x0000FF, 0, 0), (Calls{"pen 0 0 0000ff"}));
}

TEST(ChartLine, LineWithoutArrayUsesTheClosesOfItsBars) {
    OwnedBars b(2);
    b.set(0, 1, 0, 0, 0, 25);
    b.set(1, 2, 0, 0, 0, 35);
    RecordingSurface r;
    // With no array, the closes 25 and 35 become rows 75 and 65 at x 1 and 5.
    EXPECT_EQ(draw(r, nullptr, &b.b, 5, 0, 0, 0), (Calls{"pen 0 0 000000", "move 1 75", "line 5 65"}));
}

TEST(ChartLine, DotsSkipLeadingZeros) {
    OwnedArray a({0, 30, 0});
    RecordingSurface r;
    // Dots sit mid-slot at x = 4k + 2, each drawn as a one-row stroke. The leading zero at item 0
    // is skipped, but the zero at item 2 still draws on row 100.
    EXPECT_EQ(draw(r, &a.a, nullptr, 6),
              (Calls{"pen 0 1 0000ff", "move 6 70", "line 6 71", "move 10 100", "line 10 101"}));
}

TEST(ChartLine, AreaFillsDownToThePaneBottom) {
    OwnedArray a({10, 30, 20});
    RecordingSurface r;
    // Each neighbouring pair of points makes one four-corner polygon down to row 100 and back up,
    // so three items make two polygons. The outline pen here is style 5 and black, not the first
    // colour.
    EXPECT_EQ(draw(r, &a.a, nullptr, 7, 0x0000FF, 0x00FF00, 0),
              (Calls{"pen 5 1 000000", "brush 00ff00", "poly 1 90 1 100 5 100 5 70",
                     "poly 5 70 5 100 9 100 9 80"}));
}

TEST(ChartLine, SignalArrowsBelowLowAndAboveHigh) {
    OwnedBars b(2);
    b.set(0, 1, 0, 50, 40, 45);
    OwnedArray flags({15, 0});
    // The first colour draws the upward arrow at yb and the second the downward arrow at ya. The
    // third colour draws a second arrow stacked 4 rows further out on each side, with a crossbar
    // at its tail. Each arrow is a 4-row shaft plus two head strokes, and the 0 of item 1 draws
    // nothing.
    RecordingSurface r;
    // x = 2, w = 4, h = 1; yb = 100 - (40 - 2) = 62, ya = 100 - (50 + 2) = 48.
    EXPECT_EQ(draw(r, &flags.a, &b.b, 8, 0x0000FF, 0x00FF00, 0xFF0000),
              (Calls{"pen 0 1 0000ff",
                     "move 2 66", "line 2 62", "line 3 63", "move 2 62", "line 1 63",
                     "pen 0 1 ff0000",
                     "move 2 70", "line 2 66", "line 3 67", "move 2 66", "line 1 67",
                     "move 1 70", "line 3 70",
                     "pen 0 1 00ff00",
                     "move 2 44", "line 2 48", "line 3 47", "move 2 48", "line 1 47",
                     "pen 0 1 ff0000",
                     "move 2 40", "line 2 44", "line 3 43", "move 2 44", "line 1 43",
                     "move 1 40", "line 3 40"}));
}

TEST(ChartLine, NothingToDrawIsRefusedWithoutTouchingTheSurface) {
    OwnedArray a({1, 2, 3});
    OwnedBars b(3);
    // Type 2 fails without bars, and type 4 fails without its array even when bars are given. A
    // zero-height range, first equal to last, zero slots, a NaN bound and types 0 or 9 are all
    // refused too.
    struct Case {
        const char *what;
        const TqArray *data;
        const TqBars *bars;
        int16_t first, last, perscreen, type;
        float min, max;
    } cases[] = {
        {"bars missing", &a.a, nullptr, 0, 2, 3, 2, 0, 10},
        {"array missing", nullptr, &b.b, 0, 2, 3, 4, 0, 10},
        {"empty range", &a.a, nullptr, 0, 2, 3, 5, 7, 7},
        {"single bar", &a.a, nullptr, 1, 1, 3, 5, 0, 10},
        {"unknown type", &a.a, &b.b, 0, 2, 3, 9, 0, 10},
        {"type zero", &a.a, &b.b, 0, 2, 3, 0, 0, 10},
        {"no slots", &a.a, nullptr, 0, 2, 0, 5, 0, 10},
        {"range not a number", &a.a, nullptr, 0, 2, 3, 5, 0, std::numeric_limits<float>::quiet_NaN()},
    };
    // Each case must fail before the painter saves or clips, so the surface log stays empty.
    for (const auto &c : cases) {
        RecordingSurface r;
        EXPECT_EQ(tqChart(r.surface(), c.data, c.bars, c.first, c.last, c.perscreen, c.min, c.max,
                          0, 0, 99, 99, c.type, 0, 0, 0),
                  TQ_ERR_PARM)
            << c.what;
        EXPECT_TRUE(r.calls.empty()) << c.what;
    }
}

TEST(ChartLine, VisibleRangeBeyondTheDataDrawsOnlyWhatExists) {
    OwnedArray a({10, 20, 30});
    // Item i lands in slot i - first, so with first = -2, item 0 is drawn at x = 2 * 4 + 2 = 10.
    RecordingSurface r;
    // Bars -2 to 4: only items 0 to 2 exist, in slots 2 to 4.
    EXPECT_EQ(draw(r, &a.a, nullptr, 6, 1, 0, 0, -2, 4),
              (Calls{"pen 0 1 000001", "move 10 90", "line 10 91", "move 14 80", "line 14 81",
                     "move 18 70", "line 18 71"}));
    // A visible range lying wholly past the data is not an error.
    ASSERT_EQ(tqChart(r.surface(), &a.a, nullptr, 100, 200, 5, 0, 100, 10, 20, 29, 120, 6, 0, 0, 0), TQ_OK);
}

TEST(ChartGrid, DrawsInsideTheRangeOnly) {
    RecordingSurface r;
    // Row 95 is top 20 plus (100 - 25) rows down the 0..100 range, and the line runs from left to
    // right in the given style.
    tqChartGrid(r.surface(), 25, 0, 100, 10, 20, 90, 120, 0xC0C0C0, 2);
    EXPECT_EQ(r.calls, (Calls{"save", "pen 2 1 c0c0c0", "move 10 95", "line 90 95", "restore"}));
    // Values outside the range, and a flat range, make no call at all, not even save.
    for (float v : {-1.0f, 101.0f}) {
        r.clear();
        tqChartGrid(r.surface(), v, 0, 100, 10, 20, 90, 120, 0, 0);
        EXPECT_TRUE(r.calls.empty()) << v;
    }
    tqChartGrid(r.surface(), 5, 5, 5, 10, 20, 90, 120, 0, 0);  // flat range
    EXPECT_TRUE(r.calls.empty());
}

}  // namespace
