/*
 * Checks the chart screen record through its life. tqChartScreenInit fills default styles and
 * colours and allocates a line table and a grid table sized by its two counts. tqChartLineDef and
 * tqChartGridDef append entries after checking the magic number, the pane, the line type and the
 * free room, and tqChartScreenClose releases the tables. The Screen helper holds an initialised
 * record in its member s. tq::testing::failAllocAfter(n) lets n allocations succeed and fails the
 * next, and -1 turns it off, so each failure path can be reached. A record must be initialised
 * before anything is defined on it.
 */
#include "recording_surface.h"

#include "core/internal.h"

#include <gtest/gtest.h>

using charttest::OwnedArray;
using charttest::Screen;

namespace {

// The two constructor arguments become maxlines and maxgrids. The colour defaults are a white
// background and a light grey grid, with every other colour zero.
TEST(ChartScreen, InitSetsDefaultsAndAllocatesTables) {
    Screen sc(10, 4);
    const TqChartScreen &s = sc.s;
    EXPECT_EQ(s.magic, 12345);
    EXPECT_EQ(s.scalepos, 1);
    EXPECT_EQ(s.dateaxis, 1);
    EXPECT_EQ(s.vgridstyle, 2);
    EXPECT_EQ(s.hgridstyle, 2);
    EXPECT_EQ(s.perscreen, 0);
    EXPECT_EQ(s.maxlines, 10);
    EXPECT_EQ(s.maxgrids, 4);
    EXPECT_EQ(s.backcolor, 0xFFFFFFu);
    EXPECT_EQ(s.gridcolor, 0xC0C0C0u);
    EXPECT_EQ(s.titlecolor | s.labelcolor | s.framecolor, 0u);
    EXPECT_NE(s.lines, nullptr);
    EXPECT_NE(s.grids, nullptr);
}

// With okCount 0 the first table fails to allocate. With 1 the first succeeds and the second
// fails, so the first must be released again. In both cases magic stays unset, so a half-built
// record never passes the magic check.
TEST(ChartScreen, FailedAllocationLeavesNothingAllocated) {
    for (int okCount : {0, 1}) {
        TqChartScreen s{};
        tq::testing::failAllocAfter(okCount);
        EXPECT_EQ(tqChartScreenInit(&s, 10, 10), TQ_ERR_MALLOC) << okCount;
        // Injection is switched off before the expectations so that the next iteration and later
        // tests allocate normally.
        tq::testing::failAllocAfter(-1);
        EXPECT_EQ(s.lines, nullptr);
        EXPECT_EQ(s.grids, nullptr);
        EXPECT_NE(s.magic, 12345);
    }
}

// Panes are passed from 1 and stored from 0, so line pane 2 is stored as 1 and grid pane 8 as 7.
// The line keeps a copy of the TqArray descriptor, which shares the caller's buffer (same base). A
// null bars argument leaves the line's bars empty.
TEST(ChartScreen, LineDefinitionStoresPaneLessOneAndKeepsCopies) {
    Screen sc;
    OwnedArray a({1, 2, 3});
    ASSERT_EQ(tqChartLineDef(&sc.s, 2, &a.a, nullptr, 1, 5, 5, 0x11, 0x22, 0x33), TQ_OK);
    const TqChartLine &line = sc.s.lines[0];
    EXPECT_EQ(sc.s.nlines, 1);
    EXPECT_EQ(line.pane, 1);
    EXPECT_EQ(line.linetype, 5);
    EXPECT_EQ(line.data.base, a.a.base);
    EXPECT_EQ(line.bars.date.base, nullptr);
    EXPECT_EQ(line.min, 1);
    EXPECT_EQ(line.max, 5);
    EXPECT_EQ(line.color3, 0x33u);
    ASSERT_EQ(tqChartGridDef(&sc.s, 8, 70, 0, 100, 0xFF, 1), TQ_OK);
    EXPECT_EQ(sc.s.grids[0].pane, 7);
    EXPECT_EQ(sc.s.grids[0].value, 70);
}

// Panes and line types are accepted only from 1 to 8. Refused definitions take no slot, which is
// why only the last case adds a line.
TEST(ChartScreen, DefinitionRefusals) {
    Screen sc(10, 2);
    OwnedArray a({1});
    struct Case {
        const char *what;
        int16_t pane, type, expected;
    } lines[] = {
        {"pane 0", 0, 5, TQ_ERR_PARM}, {"pane 9", 9, 5, TQ_ERR_PARM},
        {"type 0", 1, 0, TQ_ERR_PARM}, {"type 9", 1, 9, TQ_ERR_PARM},
        {"pane 8 type 8", 8, 8, TQ_OK},
    };
    for (const auto &c : lines)
        EXPECT_EQ(tqChartLineDef(&sc.s, c.pane, &a.a, nullptr, 0, 0, c.type, 0, 0, 0), c.expected) << c.what;
    EXPECT_EQ(sc.s.nlines, 1);
    EXPECT_EQ(tqChartGridDef(&sc.s, 0, 1, 0, 2, 0, 0), TQ_ERR_PARM);
    EXPECT_EQ(tqChartGridDef(&sc.s, 9, 1, 0, 2, 0, 0), TQ_ERR_PARM);

    // The eleventh line of a screen for ten, the third grid of one for two.
    for (int i = 1; i < 10; ++i) ASSERT_EQ(tqChartLineDef(&sc.s, 1, &a.a, nullptr, 0, 0, 5, 0, 0, 0), TQ_OK);
    EXPECT_EQ(tqChartLineDef(&sc.s, 1, &a.a, nullptr, 0, 0, 5, 0, 0, 0), TQ_ERR_MAX_LINES);
    EXPECT_EQ(sc.s.nlines, 10);
    // The grid table was sized for two, so two definitions succeed and the third is refused.
    EXPECT_EQ(tqChartGridDef(&sc.s, 1, 1, 0, 2, 0, 0), TQ_OK);
    EXPECT_EQ(tqChartGridDef(&sc.s, 1, 1, 0, 2, 0, 0), TQ_OK);
    EXPECT_EQ(tqChartGridDef(&sc.s, 1, 1, 0, 2, 0, 0), TQ_ERR_MAX_GRIDS);

    // A zero-filled record lacks the magic number, and both definitions report it as uninitialised
    // before looking at anything else.
    TqChartScreen zero{};
    EXPECT_EQ(tqChartLineDef(&zero, 1, &a.a, nullptr, 0, 0, 5, 0, 0, 0), TQ_ERR_CHART_UNINIT);
    EXPECT_EQ(tqChartGridDef(&zero, 1, 1, 0, 2, 0, 0), TQ_ERR_CHART_UNINIT);
}

TEST(ChartScreen, DefinitionAfterCloseFindsNoRoom) {
    TqChartScreen s{};
    ASSERT_EQ(tqChartScreenInit(&s, 2, 2), TQ_OK);
    tqChartScreenClose(&s);
    OwnedArray a({1});
    // Closing keeps the magic number; the released tables must not be written.
    EXPECT_EQ(s.magic, 12345);
    // The magic check still passes after close, so it is the capacity check that stops the writes.
    // This shows close leaves the record with no room.
    EXPECT_EQ(tqChartLineDef(&s, 1, &a.a, nullptr, 0, 0, 5, 0, 0, 0), TQ_ERR_MAX_LINES);
    EXPECT_EQ(tqChartGridDef(&s, 1, 1, 0, 2, 0, 0), TQ_ERR_MAX_GRIDS);
    tqChartScreenClose(&s);  // a second close is harmless
}

}  // namespace
