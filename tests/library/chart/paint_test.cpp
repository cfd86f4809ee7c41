#include "recording_surface.h"

#include <gtest/gtest.h>

using charttest::OwnedArray;
using charttest::OwnedBars;
using charttest::RecordingSurface;
using charttest::Screen;
using Calls = std::vector<std::string>;

namespace {

// Trading days (Monday to Friday) from a date on, or one bar a week.
void fillDates(OwnedBars &b, int n, int16_t y, int16_t m, int16_t d, int step = 1) {
    uint16_t day = tqYMDToJulian(y, m, d);
    for (int i = 0; i < n; ++i) {
        while (step == 1 && (tqJulianDOW(day) == 0 || tqJulianDOW(day) == 6)) ++day;
        const float c = 100.0f + static_cast<float>(i % 17);
        b.set(i, day, c, c + 2, c - 2, c + 1, 1000);
        day = static_cast<uint16_t>(day + step);
    }
}

// A 400 x 300 chart (plot x 44..398, y 1..284, slots from x 45) of the bars,
// set up and then painted with the given strip mode and slot count.
struct Painted : Screen {
    RecordingSurface r;
    Painted(OwnedBars &bars, int16_t dateaxis, int16_t perscreen = 0) {
        place(0, 0, 399, 299);
        s.dateaxis = dateaxis;
        s.perscreen = perscreen;
        tqChartLineDef(&s, 1, nullptr, &bars.b, 0, 0, 2, 0, 0, 0);
        EXPECT_EQ(tqChartSetup(r.surface(), &s, &l), TQ_OK);
        r.clear();
    }
    void paint() { EXPECT_EQ(tqChartPaint(r.surface(), &s, &l), TQ_OK); }
    // The texts written in the date strip, in order.
    std::vector<std::string> stripLabels() const {
        std::vector<std::string> out;
        const std::string row = " " + std::to_string(l.plotbottom + 2) + " '";
        for (const auto &c : r.only("text "))
            if (c.find(row) != std::string::npos) out.push_back(c.substr(c.find('\'') + 1, c.size() - c.find('\'') - 2));
        return out;
    }
};

TEST(ChartPaint, ClearsThePlotAndCutsItIntoSlots) {
    OwnedBars b(88);
    fillDates(b, 88, 1999, 10, 1);
    Painted c(b, 0);
    c.paint();
    EXPECT_EQ(c.l.barwidth, 4);
    EXPECT_EQ(c.l.firstbarx, 45);
    const Calls start(c.r.calls.begin(), c.r.calls.begin() + 7);
    EXPECT_EQ(start, (Calls{"save", "brush ffffff", "textcolor 000000", "textback ffffff", "font 11",
                            "pen 5 1 000000", "rect 44 1 400 300"}));
    EXPECT_EQ(c.r.calls.back(), "restore");
}

TEST(ChartPaint, AutomaticStripPicksMonthNamesForDailyBarsAtFourPixels) {
    // 88 trading days from 1 October 1999: October to January, the last bar
    // (1 February) never labelled; January shows the year.
    OwnedBars b(88);
    fillDates(b, 88, 1999, 10, 1);
    Painted c(b, 1);
    c.paint();
    EXPECT_EQ(c.stripLabels(), (std::vector<std::string>{"October", "November", "December", "00"}));
    // The first label: cleared, written, ticked, and no grid line at the left edge.
    const Calls &calls = c.r.calls;
    auto at = std::find(calls.begin(), calls.end(), "text 46 286 'October'");
    ASSERT_NE(at, calls.end());
    EXPECT_EQ(Calls(at - 2, at + 4), (Calls{"pen 5 1 000000", "rect 46 286 95 298", "text 46 286 'October'",
                                           "pen 0 1 000000", "move 45 286", "line 45 299"}));
    // November starts at slot 21: its label has a dotted grid line through the panes.
    at = std::find(calls.begin(), calls.end(), "text 130 286 'November'");
    ASSERT_NE(at, calls.end());
    EXPECT_EQ(Calls(at + 1, at + 6), (Calls{"pen 0 1 000000", "move 129 286", "line 129 299",
                                           "pen 2 1 c0c0c0", "move 129 1"}));
}

TEST(ChartPaint, StripModes) {
    struct Case {
        const char *what;
        int step;          // days between bars (1 = trading days)
        int16_t dateaxis, perscreen, first, last;
        std::vector<std::string> labels;
    } cases[] = {
        {"initials", 1, 2, 88, 0, 87, {"O", "N", "D", "00"}},
        {"abbreviations", 1, 3, 88, 0, 87, {"Oct", "Nov", "Dec", "00"}},
        {"weekly bars at 4 pixels: initials", 7, 1, 88, 0, 87, {"O", "N", "D", "00", "F", "M"}},
        {"weekly bars at 8 pixels: abbreviations", 7, 1, 44, 0, 43, {"Oct", "Nov", "Dec", "00", "Feb"}},
        // 3 to 31 January 2000 in 17-pixel slots: each Friday before a Monday.
        {"daily bars at 17 pixels: week ends", 1, 1, 20, 66, 86, {"7Jan", "14Jan", "21Jan", "28Jan"}},
    };
    for (const auto &c : cases) {
        OwnedBars b(130);
        fillDates(b, 130, 1999, 10, 1, c.step);
        Painted p(b, c.dateaxis, c.perscreen);
        p.s.first = c.first;
        p.s.last = c.last;
        p.paint();
        std::vector<std::string> labels = p.stripLabels();
        if (labels.size() > c.labels.size()) labels.resize(c.labels.size());
        EXPECT_EQ(labels, c.labels) << c.what;
    }
}

TEST(ChartPaint, YearLabelOfTheNineties) {
    OwnedBars b(60);
    fillDates(b, 60, 1998, 12, 1);
    Painted c(b, 3);
    c.paint();
    EXPECT_EQ(c.stripLabels(), (std::vector<std::string>{"Dec", "99", "Feb"}));
}

TEST(ChartPaint, NoStripWithoutRisingDates) {
    OwnedBars b(40);
    fillDates(b, 40, 1999, 10, 1);
    for (uint16_t i = 0; i < 40; ++i) tqSetArrayItem(&b.b.date, i, 0);
    Painted c(b, 1);
    c.paint();
    EXPECT_TRUE(c.stripLabels().empty());
    EXPECT_TRUE(c.r.has("move 399 286"));  // the strip's right edge is drawn anyway
}

TEST(ChartPaint, EndOfDataLineWhenBarsStopShort) {
    OwnedBars b(50);
    fillDates(b, 50, 1999, 10, 1);
    Painted c(b, 0, 88);
    c.paint();
    EXPECT_EQ(c.s.first, 0);
    EXPECT_EQ(c.s.last, 49);
    // x = 45 + 50 * 4
    const Calls &calls = c.r.calls;
    auto at = std::find(calls.begin(), calls.end(), "move 245 1");
    ASSERT_NE(at, calls.end());
    EXPECT_EQ(*(at - 1), "pen 2 1 c0c0c0");
    EXPECT_EQ(*(at + 1), "line 245 298");
}

// Scale labels are written at x = scalex = 1.
std::vector<std::string> scaleLabelsBetween(const RecordingSurface &r, int top, int bottom) {
    std::vector<std::string> out;
    for (const auto &c : r.only("text 1 ")) {
        const int y = std::stoi(c.substr(7));
        if (y >= top && y <= bottom) out.push_back(c);
    }
    return out;
}

TEST(ChartPaint, ReferenceLinesReplaceTheAutomaticGridOfTheirPane) {
    OwnedBars b(88);
    fillDates(b, 88, 1999, 10, 1);
    OwnedArray rsi(std::vector<float>(88, 50));
    Painted c(b, 1);
    tqChartLineDef(&c.s, 2, &rsi.a, nullptr, 0, 100, 5, 0xFF, 0, 0);
    tqChartGridDef(&c.s, 2, 70, 0, 100, 0x0000FF, 1);
    ASSERT_EQ(tqChartSetup(c.r.surface(), &c.s, &c.l), TQ_OK);
    c.r.clear();
    c.paint();
    // Price pane rows 1..213 over 95..120 (prices 98..118, base 5), step 5:
    // grid and labels at 100 to 115, then the pane's min and max.
    EXPECT_EQ(c.l.panetop[1], 215);
    EXPECT_EQ(scaleLabelsBetween(c.r, 1, 205),
              (Calls{"text 1 164 '   100'", "text 1 122 '   105'", "text 1 80 '   110'",
                     "text 1 38 '   115'", "text 1 200 '    95'", "text 1 2 '   120'"}));
    // Indicator pane rows 215..284: its min, its max and the reference line's value only.
    EXPECT_EQ(scaleLabelsBetween(c.r, 206, 300),
              (Calls{"text 1 271 '     0'", "text 1 216 '   100'", "text 1 229 '    70'"}));
    // Horizontal lines across the plot before the series are drawn: pane tops,
    // the automatic grid of pane 0 and the reference line of pane 1.
    Calls across;
    for (const auto &call : c.r.calls) {
        if (call.rfind("origin", 0) == 0) break;
        if (call.rfind("move 44 ", 0) == 0) across.push_back(call);
    }
    EXPECT_EQ(across, (Calls{"move 44 170", "move 44 128", "move 44 85", "move 44 43", "move 44 0",
                             "move 44 214", "move 44 235"}));
    const Calls &calls = c.r.calls;
    auto at = std::find(calls.begin(), calls.end(), "pen 1 1 0000ff");
    ASSERT_NE(at, calls.end());
    EXPECT_EQ(*(at + 1), "move 44 235");
}

TEST(ChartPaint, SingleVisibleBarPaintsFrameAndGridButNoLines) {
    OwnedBars b(88);
    fillDates(b, 88, 1999, 10, 1);
    Painted c(b, 1);
    c.s.first = c.s.last = 40;
    c.paint();
    EXPECT_FALSE(c.r.only("text 1 ").empty());
    EXPECT_TRUE(c.r.only("origin").empty());
    EXPECT_TRUE(c.stripLabels().empty());
}

TEST(ChartPaint, LinesArePaintedLastInDefinitionOrder) {
    OwnedBars b(88);
    fillDates(b, 88, 1999, 10, 1);
    OwnedArray avg(std::vector<float>(88, 105));
    Painted c(b, 1);
    tqChartLineDef(&c.s, 1, &avg.a, nullptr, 1, 1, 5, 0x00FF00, 0, 0);
    tqChartSetup(c.r.surface(), &c.s, &c.l);
    c.r.clear();
    c.paint();
    const Calls origins = c.r.only("origin");
    ASSERT_EQ(origins.size(), 2u);
    const Calls &calls = c.r.calls;
    const auto firstLine = std::find(calls.begin(), calls.end(), "origin 45 1");
    EXPECT_EQ(std::find(firstLine, calls.end(), "text 1 2 '   120'"), calls.end());
    EXPECT_NE(std::find(firstLine, calls.end(), "pen 0 0 00ff00"), calls.end());
}

}  // namespace
