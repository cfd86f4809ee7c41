/*
 * Exercises the chart library's scale stepping, setup, paint and point lookup against a
 * RecordingSurface, which keeps each drawing call as a text line so that whole frames can be
 * compared as string lists. A test takes a Screen from charttest and defines lines into panes with
 * tqChartLineDef. tqChartSetup then fills the layout: frame, pane rows, ranges and visible bars.
 * tqChartPosition works only after tqChartPaint has set the bar slots, so position tests paint
 * first. PriceChart supplies 250 rising bars and an oscillator, and Positioned adds its lines and
 * runs setup.
 */
#include "recording_surface.h"

#include "chart/chart_internal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using charttest::OwnedArray;
using charttest::OwnedBars;
using charttest::RecordingSurface;
using charttest::Screen;

namespace {

// n bars rising by one a day from a base price.
void fillRising(OwnedBars &b, int n, float base) {
    // Bar i is dated 14000 + i and closes at base + i, opening half below with high one above and
    // low one below. With base 100 this gives lows 99..348 and highs 101..350, the price range the
    // pane tests expect.
    for (int i = 0; i < n; ++i) {
        const float c = base + static_cast<float>(i);
        b.set(i, static_cast<uint16_t>(14000 + i), c - 0.5f, c + 1, c - 1, c, 1000);
    }
}

// Each case lists the expected step and the min and max that scaleStep writes back. A step of 0
// leaves the range exactly as it was passed in.
TEST(ChartScaleStep, RoundsToTheBaseOfTheStep) {
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        int top, bottom;
        float min, max;
        int charheight;
        float step, roundedMin, roundedMax;
    } cases[] = {
        {0, 200, 10.3f, 57.9f, 13, 10, 10, 60},      // n = 7, v = 6.94: base 10
        {0, 260, 120, 4900, 13, 500, 100, 4900},     // n = 10: step 500, range in fifties
        {0, 260, 3, 4990, 13, 500, 0, 5000},
        {0, 260, 0, 5, 13, 1, 0, 5},                 // v = 0.6
        {0, 26, 0, 98.5f, 13, 100, 0, 100},          // v = 99.5 rounds up to 100
        {0, 26, 0, 97, 13, 50, 0, 100},              // v = 98 stays at 50
        {0, 260, 0, 99999, 13, 10000, 0, 100000},    // factor 100
        {0, 25, 3.3f, 7.7f, 13, 0, 3.3f, 7.7f},      // lower than two text rows
        {0, 260, 0, inf, 13, 0, 0, inf},             // not a number to step
        {0, 260, 0, 10, 0, 0, 0, 10},                // no font height
        {260, 0, 0, 10, 13, 0, 0, 10},               // upside-down pane
    };
    for (const auto &c : cases) {
        // These are copies because scaleStep rounds the range through the pointers.
        float min = c.min, max = c.max;
        EXPECT_EQ(tq::chart::scaleStep(c.top, c.bottom, &min, &max, c.charheight, true), c.step)
            << c.min << ".." << c.max;
        EXPECT_EQ(min, c.roundedMin) << c.min << ".." << c.max;
        EXPECT_EQ(max, c.roundedMax) << c.min << ".." << c.max;
    }
}

// A 400 x 300 chart with the scale column on the left and a date strip:
// plot x 44..398, y 1..284 (font 7 x 13).
struct PriceChart : Screen {
    RecordingSurface r;
    OwnedBars bars{250};
    OwnedArray osc{std::vector<float>(250, 0)};
    PriceChart() {
        place(0, 0, 399, 299);
        fillRising(bars, 250, 100);
        // The oscillator climbs linearly from 10.3 at i = 0 to 10.3 + 47.6 = 57.9 at i = 249, the
        // same range as the first scaleStep case.
        for (uint16_t i = 0; i < 250; ++i) tqSetArrayItem(&osc.a, i, 10.3f + 47.6f * i / 249.0f);
    }
};

TEST(ChartSetup, FramesTheChartAndStacksPanesByWeight) {
    PriceChart c;
    ASSERT_EQ(tqChartLineDef(&c.s, 1, nullptr, &c.bars.b, 0, 0, 2, 0, 0, 0), TQ_OK);
    ASSERT_EQ(tqChartLineDef(&c.s, 2, &c.osc.a, nullptr, 0, 0, 5, 0, 0, 0), TQ_OK);
    ASSERT_EQ(tqChartSetup(c.r.surface(), &c.s, &c.l), TQ_OK);
    // The weights 3 and 1 are set by setup and are not given to tqChartLineDef.
    EXPECT_EQ(c.s.paneweight[0], 3);
    EXPECT_EQ(c.s.paneweight[1], 1);
    EXPECT_EQ(c.l.charwidth, 7);
    EXPECT_EQ(c.l.charheight, 13);
    EXPECT_EQ(c.l.plotleft, 44);
    EXPECT_EQ(c.l.scalex, 1);
    EXPECT_EQ(c.l.scaleedge, 44);
    EXPECT_EQ(c.l.plotright, 398);
    EXPECT_EQ(c.l.plottop, 1);
    EXPECT_EQ(c.l.plotbottom, 284);
    // 284 rows in four units of 71: pane 0 gets three, pane 1 one (less the separator).
    EXPECT_EQ(c.l.panetop[0], 1);
    EXPECT_EQ(c.l.panetop[1], 215);
    EXPECT_EQ(c.l.panetop[2], 286);
    // The state is saved before the pen, brush, colours and font are set. The whole 400 x 300
    // rectangle is filled, then the frame, the scale column edge at x 43 and the pane separator at
    // row 214 are drawn, and the state is restored.
    EXPECT_EQ(c.r.calls, (std::vector<std::string>{
        "save", "pen 0 1 000000", "brush ffffff", "textcolor 000000", "textback ffffff", "font 11",
        "rect 0 0 400 300",
        "move 0 0", "line 399 0", "move 0 285", "line 399 285",
        "move 0 1", "line 0 285", "move 43 1", "line 43 285",
        "move 0 214", "line 399 214", "restore"}));
}

TEST(ChartSetup, RangesComeFromDataRoundedPerPane) {
    PriceChart c;
    c.s.scalepos = 0;
    c.s.dateaxis = 0;
    c.place(0, 0, 399, 202);  // one pane, rows 1 to 201: bottom 200 below top
    ASSERT_EQ(tqChartLineDef(&c.s, 1, &c.osc.a, nullptr, 0, 0, 5, 0, 0, 0), TQ_OK);
    ASSERT_EQ(tqChartSetup(c.r.surface(), &c.s, &c.l), TQ_OK);
    // Subtracting 2 drops the separator and the row below the pane, which leaves the 200 rows of
    // the pane's height.
    EXPECT_EQ(c.l.panetop[1] - 2 - c.l.panetop[0], 200);
    // 10.3..57.9 over 200 rows steps by 10 as in the first scaleStep case, so the line and the
    // pane are both rounded to 10..60.
    EXPECT_EQ(c.s.lines[0].min, 10);
    EXPECT_EQ(c.s.lines[0].max, 60);
    EXPECT_EQ(c.l.panemin[0], 10);
    EXPECT_EQ(c.l.panemax[0], 60);
}

TEST(ChartSetup, BarLineOwnsItsPaneRangeAndSharedLinesFollowIt) {
    PriceChart c;
    OwnedArray avg(std::vector<float>(250, 150));
    ASSERT_EQ(tqChartLineDef(&c.s, 1, &c.osc.a, nullptr, 0, 0, 5, 0, 0, 0), TQ_OK);
    // The bar line is defined after the oscillator in the same pane but still sets pane 0's range.
    // The line defined with range 1..1 after it is then widened to that range.
    ASSERT_EQ(tqChartLineDef(&c.s, 1, nullptr, &c.bars.b, 0, 0, 3, 0, 0, 0), TQ_OK);
    ASSERT_EQ(tqChartLineDef(&c.s, 1, &avg.a, nullptr, 1, 1, 5, 0, 0, 0), TQ_OK);
    ASSERT_EQ(tqChartLineDef(&c.s, 2, &c.osc.a, nullptr, -100, 100, 5, 0, 0, 0), TQ_OK);
    ASSERT_EQ(tqChartLineDef(&c.s, 2, &c.osc.a, nullptr, 0, 200, 5, 0, 0, 0), TQ_OK);
    ASSERT_EQ(tqChartSetup(c.r.surface(), &c.s, &c.l), TQ_OK);
    // Prices 99..350 over pane 0 (213 rows, n = 8, v = 31.5: base 50).
    EXPECT_EQ(c.l.panemin[0], 50);
    EXPECT_EQ(c.l.panemax[0], 350);
    EXPECT_EQ(c.s.lines[2].min, 50);
    EXPECT_EQ(c.s.lines[2].max, 350);
    // In an indicator pane the first line with a range sets it.
    EXPECT_EQ(c.l.panemin[1], -100);
    EXPECT_EQ(c.l.panemax[1], 100);
}

TEST(ChartSetup, ShowsTheNewestBarsThatFitFourPixelSlots) {
    PriceChart c;
    c.s.scalepos = 0;
    c.place(0, 0, 402, 299);  // plot 401 pixels wide
    ASSERT_EQ(tqChartLineDef(&c.s, 1, nullptr, &c.bars.b, 0, 0, 1, 0, 0, 0), TQ_OK);
    ASSERT_EQ(tqChartSetup(c.r.surface(), &c.s, &c.l), TQ_OK);
    // 401 pixels hold 100 slots of 4, and these show the newest 100 of 250 bars: 150 to 249.
    EXPECT_EQ(c.s.perscreen, 100);
    EXPECT_EQ(c.s.first, 150);
    EXPECT_EQ(c.s.last, 249);
    EXPECT_EQ(c.l.total, 250);
    // The layout's date bars point at the same date buffer as the bar line, with nothing copied.
    EXPECT_EQ(c.l.datebars.date.base, c.bars.b.date.base);
}

TEST(ChartSetup, TitleAndFooterTakeTheirRows) {
    PriceChart c;
    c.s.scalepos = 2;
    std::snprintf(c.s.title, sizeof c.s.title, "  ^Nokia  ");
    std::snprintf(c.s.footer, sizeof c.s.footer, "Volume\nSource");
    ASSERT_EQ(tqChartLineDef(&c.s, 1, nullptr, &c.bars.b, 0, 0, 1, 0, 0, 0), TQ_OK);
    ASSERT_EQ(tqChartSetup(c.r.surface(), &c.s, &c.l), TQ_OK);
    // Setup trims the blanks around the title, and the '^' is kept in the stored title but does
    // not appear in the drawn text below.
    EXPECT_STREQ(c.s.title, "^Nokia");
    EXPECT_EQ(c.l.plottop, 15);
    EXPECT_EQ(c.l.plotbottom, 298 - 27 - 14);
    // With scalepos 2 the scale moves to the right: the plot starts at x 1, and the scale column
    // takes 43 pixels from its right side.
    EXPECT_EQ(c.l.plotleft, 1);
    EXPECT_EQ(c.l.plotright, 398 - 43);
    EXPECT_EQ(c.l.scalex, 357);
    EXPECT_EQ(c.l.scaleedge, 400);
    // Centred: (400 - 5 * 7) / 2 = 182; the footer's rows one under the other.
    EXPECT_EQ(c.r.only("text "), (std::vector<std::string>{"text 182 1 'Nokia'", "text 1 273 'Volume'",
                                                         "text 1 286 'Source'"}));
    EXPECT_TRUE(c.r.has("move 0 272"));
}

TEST(ChartSetup, RefusesUninitialisedOrEmptyScreens) {
    RecordingSurface r;
    TqChartScreen zero{};
    TqChartLayout l{};
    // A zeroed screen and a default Screen with no lines are both refused before anything is
    // drawn.
    EXPECT_EQ(tqChartSetup(r.surface(), &zero, &l), TQ_ERR_CHART_UNINIT);
    Screen empty;
    EXPECT_EQ(tqChartSetup(r.surface(), &empty.s, &empty.l), TQ_ERR_CHART_UNINIT);
    EXPECT_TRUE(r.calls.empty());
}

TEST(ChartSetup, FlatOrEmptyDataPaintsWithoutDividingByZero) {
    PriceChart c;
    OwnedBars flat(30);
    for (int i = 0; i < 30; ++i) flat.set(i, static_cast<uint16_t>(14000 + i), 50, 50, 50, 50);
    OwnedArray zeros(std::vector<float>(30, 0));
    TqArray none{};
    ASSERT_EQ(tqChartLineDef(&c.s, 1, nullptr, &flat.b, 0, 0, 3, 0, 0, 0), TQ_OK);
    ASSERT_EQ(tqChartLineDef(&c.s, 2, &zeros.a, nullptr, 0, 0, 4, 0, 0, 0), TQ_OK);
    ASSERT_EQ(tqChartLineDef(&c.s, 3, &none, nullptr, 0, 0, 5, 0, 0, 0), TQ_OK);
    // The negative weight must be clamped to 0 by setup, as checked after paint.
    c.s.paneweight[4] = -3;
    ASSERT_EQ(tqChartSetup(c.r.surface(), &c.s, &c.l), TQ_OK);
    ASSERT_EQ(tqChartPaint(c.r.surface(), &c.s, &c.l), TQ_OK);
    EXPECT_EQ(c.s.paneweight[4], 0);
    for (int p = 0; p < 3; ++p) {
        EXPECT_TRUE(std::isfinite(c.l.panemin[p]) && std::isfinite(c.l.panemax[p]));
        EXPECT_LT(c.l.panetop[p], c.l.panetop[p + 1]);
    }
    // 32767 is the int16_t maximum, and it must never appear as a drawn coordinate.
    for (const auto &call : c.r.calls) EXPECT_EQ(call.find("32767"), std::string::npos) << call;
}

// After setup and paint of PriceChart with a bar line and an indicator:
// 88 slots of 4 pixels from x 45, pane 0 rows 1..213, pane 1 rows 215..284.
struct Positioned : PriceChart {
    Positioned() {
        // The return codes are ignored here. Only setup runs, so each test decides whether to
        // paint.
        tqChartLineDef(&s, 1, nullptr, &bars.b, 0, 0, 2, 0, 0, 0);
        tqChartLineDef(&s, 2, &osc.a, nullptr, 0, 0, 5, 0, 0, 0);
        tqChartSetup(r.surface(), &s, &l);
    }
};

TEST(ChartPosition, NeedsAPaintedLayoutAndAPointInThePlot) {
    Positioned c;
    // The value -7 shows which outputs a call left alone: a refused call must not write any of
    // them.
    int16_t bar = -7, barx = -7, pane = -7;
    float value = -7;
    EXPECT_EQ(tqChartPosition(&c.s, &c.l, 100, 100, &bar, &barx, &pane, &value), 0);  // not painted
    ASSERT_EQ(tqChartPaint(c.r.surface(), &c.s, &c.l), TQ_OK);
    EXPECT_EQ(c.l.barwidth, 4);
    EXPECT_EQ(c.l.firstbarx, 45);
    // The points lie left of the plot and in the scale column, right of the plot, above it, below
    // it, and on the bottom border row 285.
    for (auto [x, y] : {std::pair{20, 100}, {43, 100}, {399, 100}, {100, 0}, {100, 290}, {100, 285}}) {
        EXPECT_EQ(tqChartPosition(&c.s, &c.l, static_cast<int16_t>(x), static_cast<int16_t>(y), &bar, &barx, &pane, &value), 0)
            << x << "," << y;
    }
    EXPECT_EQ(bar, -7);
    EXPECT_EQ(value, -7);
}

TEST(ChartPosition, MapsToBarPaneAndValue) {
    Positioned c;
    ASSERT_EQ(tqChartPaint(c.r.surface(), &c.s, &c.l), TQ_OK);
    int16_t bar = 0, barx = 0, pane = 0;
    float value = 0;
    const int first = c.s.first;
    // (49 - 45) / 4 = 1, so this is the second visible bar. barx 51 lies two pixels into that
    // slot, which starts at 49, and row 1 is pane 0's top, which maps to its max.
    ASSERT_EQ(tqChartPosition(&c.s, &c.l, 49, 1, &bar, &barx, &pane, &value), 1);
    EXPECT_EQ(bar, first + 1);
    EXPECT_EQ(barx, 51);
    EXPECT_EQ(pane, 0);
    EXPECT_EQ(value, c.l.panemax[0]);
    // Left of the first slot the division truncates toward zero: still the first bar.
    ASSERT_EQ(tqChartPosition(&c.s, &c.l, 44, 1, &bar, &barx, &pane, &value), 1);
    EXPECT_EQ(bar, first);
    // Down the pane the value falls linearly toward the min at the next pane's top.
    const float min = c.l.panemin[0], max = c.l.panemax[0];
    const int top = c.l.panetop[0], next = c.l.panetop[1];
    for (int y : {50, 107, 214}) {
        ASSERT_EQ(tqChartPosition(&c.s, &c.l, 100, static_cast<int16_t>(y), &bar, &barx, &pane, &value), 1);
        EXPECT_EQ(pane, 0);
        // For example, at y 214 the value is min + (max - min) * 1 / 213, one row above the next
        // pane's top.
        EXPECT_FLOAT_EQ(value, min + (max - min) * static_cast<float>(next - y) / static_cast<float>(next - top));
    }
    // Row 215 is pane 1's top and maps to that pane's max.
    ASSERT_EQ(tqChartPosition(&c.s, &c.l, 100, 215, &bar, &barx, &pane, &value), 1);
    EXPECT_EQ(pane, 1);
    EXPECT_EQ(value, c.l.panemax[1]);
    ASSERT_EQ(tqChartPosition(&c.s, &c.l, 100, 284, &bar, &barx, &pane, &value), 1);
    EXPECT_EQ(pane, 1);
    EXPECT_GT(value, c.l.panemin[1]);
}

}  // namespace
