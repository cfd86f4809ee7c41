/*
 * Checks the point-and-figure conversions and their text chart. tqBars2PNF and tqBars2PNFhilo turn
 * a bar set into one output bar per column, with the column's direction in openint, plus a map
 * from each input bar to its column. tqPNFchart then prints the columns as rows of X and O under
 * level labels. Columns owns both outputs and frees them at the end of each test, including after
 * refused calls. chartRows splits a printed chart back into rows, so the level labels can be
 * checked one by one.
 */
#include "recording_surface.h"

#include "test_support.h"

#include "core/internal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using charttest::OwnedBars;

namespace {

// Frees both outputs at the end of the test whatever its result, including outputs that a refused
// call has already allocated.
struct Columns {
    TqBars c{};
    TqArray map{};
    ~Columns() {
        tqFreeBars(&c);
        tqFreeArray(&map);
    }
    float at(const TqArray &a, int i) const { return tqGetArrayItem(&a, static_cast<uint16_t>(i)); }
};

// Open, high, low and close all equal the close, and dates count up from 15000 by bar index.
void fillCloses(OwnedBars &b, const std::vector<float> &closes) {
    for (size_t i = 0; i < closes.size(); ++i)
        b.set(static_cast<int>(i), static_cast<uint16_t>(15000 + i), closes[i], closes[i], closes[i], closes[i]);
}

TEST(PointAndFigure, ClosesMakeARisingAndAFallingColumn) {
    OwnedBars b(9);
    fillCloses(b, {10, 10, 11, 12, 13, 12, 11, 10, 9});
    Columns out;
    // The arguments are a box of 1, a reversal of 3 boxes and start bar 0.
    ASSERT_EQ(tqBars2PNF(&b.b, &out.c, &out.map, 1, 3, 0), TQ_OK);
    ASSERT_EQ(out.c.barsize, 2);
    // Column 0 climbs from 10 to 13, four boxes, which is its volume. Bars 5 and 6 fall only one
    // and two boxes, so they stay in column 0. Bar 7's close 10 is three boxes under 13, so it
    // opens column 1 one box below the top, at 12.
    struct Expect {
        float date, open, high, low, close, volume, direction;
    } columns[] = {
        {15001, 0, 13, 10, 13, 4, 1},   // seeded from the second bar
        {15007, 12, 12, 9, 9, 0, -1},   // the close 10 reverses; 9 extends it
    };
    for (int k = 0; k < 2; ++k) {
        const Expect &e = columns[k];
        EXPECT_EQ(out.at(out.c.date, k), e.date) << k;
        EXPECT_EQ(out.at(out.c.open, k), e.open) << k;
        EXPECT_EQ(out.at(out.c.high, k), e.high) << k;
        EXPECT_EQ(out.at(out.c.low, k), e.low) << k;
        EXPECT_EQ(out.at(out.c.close, k), e.close) << k;
        EXPECT_EQ(out.at(out.c.volume, k), e.volume) << k;
        EXPECT_EQ(out.at(out.c.openint, k), e.direction) << k;
    }
    // Bars 0 to 6 belong to column 0, and bars 7 and 8 to column 1.
    const float map[] = {0, 0, 0, 0, 0, 0, 0, 1, 1};
    for (int i = 0; i < 9; ++i) EXPECT_EQ(out.at(out.map, i), map[i]) << i;

    tqtest::TempDir dir;
    const std::string path = (dir.path() / "pnf.txt").string();
    ASSERT_EQ(tqPNFchart(&out.c, 1, path.c_str(), 0), TQ_OK);
    // Each row starts with a newline and a 9-character label, followed by one mark per column: X
    // where a rising column covers the level, O for a falling one, and a space otherwise.
    const std::string chart = "\n   13.000 X \n   12.000 XO\n   11.000 XO\n   10.000 XO\n    9.000  O";
    EXPECT_EQ(tqtest::readFile(path), chart);
    // A last argument of 1 appends, so the file now holds the chart twice.
    ASSERT_EQ(tqPNFchart(&out.c, 1, path.c_str(), 1), TQ_OK);
    EXPECT_EQ(tqtest::readFile(path), chart + chart);
}

TEST(PointAndFigure, ReversalOfOneBoxStartsAColumnOnEveryTurn) {
    OwnedBars b(7);
    fillCloses(b, {10, 10, 12, 11, 12, 11, 13});
    Columns out;
    // With a one-box reversal every turn in 10, 12, 11, 12, 11, 13 starts a column, giving 5
    // columns that alternate up (1) and down (-1).
    ASSERT_EQ(tqBars2PNF(&b.b, &out.c, &out.map, 1, 1, 0), TQ_OK);
    ASSERT_EQ(out.c.barsize, 5);
    for (int k = 0; k < 5; ++k) EXPECT_EQ(out.at(out.c.openint, k), k % 2 == 0 ? 1 : -1) << k;
}

TEST(PointAndFigure, NoFullBoxFromTheStartIsRefusedWithOutputsAllocated) {
    OwnedBars b(6);
    fillCloses(b, {10, 10.2f, 10.5f, 9.6f, 10.9f, 9.1f});
    Columns out;
    // No close is a whole box from the start price, so the call is refused, yet both outputs are
    // already sized to the 6 input bars.
    EXPECT_EQ(tqBars2PNF(&b.b, &out.c, &out.map, 1, 3, 0), TQ_ERR_PARM);
    EXPECT_EQ(out.c.barsize, 6);
    EXPECT_EQ(out.map.length, 6);
    Columns bad;
    EXPECT_EQ(tqBars2PNF(&b.b, &bad.c, &bad.map, 0, 3, 0), TQ_ERR_PARM);  // box of nothing
    Columns late;
    EXPECT_EQ(tqBars2PNF(&b.b, &late.c, &late.map, 1, 3, 5), TQ_ERR_PARM);  // no bar after the start
}

TEST(PointAndFigure, FailedAllocationLeavesNothingAllocated) {
    OwnedBars b(9);
    fillCloses(b, {10, 10, 11, 12, 13, 12, 11, 10, 9});
    TqBars columns{};
    TqArray map{};
    // Only one allocation gets through, so the error path must also free the column bars, which
    // leaves date.base null.
    tq::testing::failAllocAfter(1);  // the column bars succeed, the map fails
    EXPECT_EQ(tqBars2PNF(&b.b, &columns, &map, 1, 3, 0), TQ_ERR_MALLOC);
    // The reset comes before the checks so that later allocations succeed.
    tq::testing::failAllocAfter(-1);
    EXPECT_EQ(columns.date.base, nullptr);
}

TEST(PointAndFigure, HighsAndLowsSetDirectionAndReverseOnWholeBarMoves) {
    OwnedBars b(8);
    // start 0; bar 1 seeds 10..11; bar 2 reaches a box higher with a higher low: rising.
    const float hl[][2] = {{11, 10}, {11, 10}, {12, 10.5f}, {14, 12}, {13, 12}, {12, 11}, {10.5f, 10}, {10, 9}};
    for (int i = 0; i < 8; ++i) b.set(i, static_cast<uint16_t>(15000 + i), hl[i][1], hl[i][0], hl[i][1], hl[i][0]);
    Columns out;
    // Here highs and lows decide. Column 0 runs up to 14, counting 5 boxes for 10..14. The falling
    // column starts one box under that top, at 13, and bar 7 carries it to a low of 9, so map[7]
    // is 1.
    ASSERT_EQ(tqBars2PNFhilo(&b.b, &out.c, &out.map, 1, 3, 0), TQ_OK);
    ASSERT_EQ(out.c.barsize, 2);
    EXPECT_EQ(out.at(out.c.high, 0), 14);
    EXPECT_EQ(out.at(out.c.close, 0), 14);
    EXPECT_EQ(out.at(out.c.volume, 0), 5);  // 10..14
    EXPECT_EQ(out.at(out.c.openint, 1), -1);
    EXPECT_EQ(out.at(out.c.date, 1), 15006);  // high 10.5 is three boxes under 14
    EXPECT_EQ(out.at(out.c.high, 1), 13);
    EXPECT_EQ(out.at(out.c.low, 1), 9);
    EXPECT_EQ(out.at(out.map, 7), 1);
}

TEST(PointAndFigure, TextChartOfHalfBoxes) {
    OwnedBars b(2);
    Columns out;
    // The columns are filled in by hand, so the chart is tested apart from any conversion.
    ASSERT_EQ(tqAllocBars(&out.c, 2), TQ_OK);
    const float cols[][3] = {{12.5f, 11, 1}, {12, 11.5f, -1}};
    for (uint16_t k = 0; k < 2; ++k) {
        tqSetArrayItem(&out.c.high, k, cols[k][0]);
        tqSetArrayItem(&out.c.low, k, cols[k][1]);
        tqSetArrayItem(&out.c.openint, k, cols[k][2]);
    }
    tqtest::TempDir dir;
    const std::string path = (dir.path() / "half.txt").string();
    // A 0.5 box gives four rows from 12.5 down to 11, and falling column 1 marks only 12 and 11.5.
    ASSERT_EQ(tqPNFchart(&out.c, 0.5f, path.c_str(), 0), TQ_OK);
    EXPECT_EQ(tqtest::readFile(path),
              "\n   12.500 X \n   12.000 XO\n   11.500 XO\n   11.000 X ");
    // A file in a missing directory cannot be opened, so the call returns TQ_ERR_FILE_OPEN.
    EXPECT_EQ(tqPNFchart(&out.c, 0.5f, (dir.path() / "no" / "such.txt").string().c_str(), 0),
              TQ_ERR_FILE_OPEN);
}

}  // namespace

namespace {

// Rows of a written chart: each row's label and its marks.
std::vector<std::string> chartRows(const std::string &text) {
    std::vector<std::string> rows;
    size_t at = 0;
    // Each row is the text after a newline, up to the next newline or the end, so a last row
    // without a trailing newline is still kept.
    while ((at = text.find('\n', at)) != std::string::npos) {
        const size_t next = text.find('\n', at + 1);
        rows.push_back(text.substr(at + 1, next == std::string::npos ? std::string::npos : next - at - 1));
        // Searching again from just past this newline finds the start of the next row.
        at = at + 1;
    }
    return rows;
}

// Levels are top - j x box, labelled as the level they stand for, and the
// bottom row is the box that holds the lowest low when it lies on the grid.
TEST(PointAndFigure, DecimalBoxLevelsAndTheBottomRow) {
    // The row count covers both ends; for example, 151.3 down to 149.9 in steps of 0.1 is 14
    // steps, so 15 rows.
    struct Case {
        float box;
        float high, low;  // one rising column
        const char *top, *bottom;
        size_t rows;
    } cases[] = {
        {0.1f, 150.0f, 149.0f, "  150.000", "  149.000", 11},
        {0.1f, 151.3f, 149.9f, "  151.300", "  149.900", 15},
        {0.25f, 20.0f, 18.5f, "   20.000", "   18.500", 7},
        {0.5f, 12.5f, 11.2f, "   12.500", "   11.000", 4},  // a low inside a box keeps its box's row
    };
    for (const Case &c : cases) {
        Columns out;
        ASSERT_EQ(tqAllocBars(&out.c, 1), TQ_OK);
        tqSetArrayItem(&out.c.high, 0, c.high);
        tqSetArrayItem(&out.c.low, 0, c.low);
        tqSetArrayItem(&out.c.openint, 0, 1);
        tqtest::TempDir dir;
        const std::string path = (dir.path() / "decimal.txt").string();
        ASSERT_EQ(tqPNFchart(&out.c, c.box, path.c_str(), 0), TQ_OK);
        const std::vector<std::string> rows = chartRows(tqtest::readFile(path));
        ASSERT_EQ(rows.size(), c.rows) << c.box << " " << c.high;
        EXPECT_EQ(rows.front(), std::string(c.top) + " X") << c.box;
        // Only the 9-character label is compared here, not the mark after it.
        EXPECT_EQ(rows.back().substr(0, 9), c.bottom) << c.box;
        // Every label is the one above it less a box, to the thousandth.
        for (size_t j = 1; j < rows.size(); ++j) {
            // Checking every neighbouring pair shows that the labels do not drift away from whole
            // boxes over many rows of a fractional box.
            const double above = std::stod(rows[j - 1].substr(0, 9)), here = std::stod(rows[j].substr(0, 9));
            EXPECT_NEAR(above - here, c.box, 1e-6) << rows[j];
        }
    }
}

}  // namespace
