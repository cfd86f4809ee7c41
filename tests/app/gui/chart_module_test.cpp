// The chart module: reading a share's price file into the chart's bar
// set, the indicator lines and reference lines of every choice, and the
// failures of a load.
#include "chart/bar_views.h"
#include "chart_fixture.h"
#include "message_capture.h"

#include <QDir>
#include <QFile>
#include <sys/stat.h>
#include <vector>

using namespace tarvex;
using charttest::ChartFolderTest;
using charttest::qs;
using charttest::RecordingPicture;

namespace {

QString q(const char *text) { return QString::fromUtf8(text); }

// 5000 bars exceed the 3500 the chart holds. reccnt counts every record while barsize keeps the
// newest 3500, so stored bar 0 is sample 1500 (5000 − 3500) and bar 3499 is sample 4999.
TEST_F(ChartFolderTest, ALongPriceFileShowsItsNewest3500Bars) {
    writePrices("NOK1V_HE.txt", 5000);
    ASSERT_TRUE(AllocateChart());
    RecordingPicture picture(800, 500);
    EXPECT_EQ(LoadChartData(q("NOK1V.HE"), picture), 0);
    EXPECT_TRUE(ChartLoaded);
    EXPECT_EQ(ChartBars.reccnt, 5000);
    EXPECT_EQ(ChartBars.barsize, 3500);
    EXPECT_EQ(ChartView.last, 3499);  // the newest bars are on screen
    // Turns a sample bar's date into the Julian day number that ChartBars.date holds.
    const auto day = [](int i) {
        const auto d = charttest::sampleBar(i).date;
        return tqYMDToJulian(static_cast<int16_t>(int(d.year())), static_cast<int16_t>(unsigned(d.month())),
                             static_cast<int16_t>(unsigned(d.day())));
    };
    EXPECT_EQ(tqGetArrayItem(&ChartBars.date, 0), day(1500));
    EXPECT_EQ(tqGetArrayItem(&ChartBars.date, 3499), day(4999));
    // A successful load paints the picture exactly once.
    EXPECT_EQ(picture.paints, 1);
    EXPECT_STREQ(ChartScreen.footer, "^");  // room for the years, no file name
    EXPECT_STREQ(ChartScreen.title, "^ Nokia Oyj");
}

// Lines the chart defines: pane (0 = price pane), line type and colours, and
// the array drawn (null for the price line, drawn from the bars).
struct ExpectedLine {
    int16_t pane, type;
    uint32_t color, color2, color3;
    const TqArray *data;
};

// One setting of the four indicator choices and the chart type, with the lines BuildChart must
// define, in order, and the levels of the lower pane.
struct Choice {
    int top1, top2, bottom1, bottom2, chartType;
    std::vector<ExpectedLine> lines;
    std::vector<float> levels;  // reference lines of the lower pane
};

TEST_F(ChartFolderTest, EveryChoiceDefinesItsLinesAndReferenceLines) {
    writePrices("NOK1V_HE.txt", 400);
    ASSERT_TRUE(AllocateChart());
    RecordingPicture picture(900, 600);
    ASSERT_EQ(LoadChartData(q("NOK1V.HE"), picture), 0);

    // Volume is always the first line, drawn in the price pane from the bar set's volume.
    const ExpectedLine volume{0, 4, 0x008000, 0x008000, 600, &ChartBars.volume};
    // The price line has no data array, and its type and fill follow ChartType: 0 gives type 2, 1
    // gives type 3 with fill 0xFFFFFF, 2 gives type 5, and 3 gives no price line.
    const auto price = [](int16_t type, uint32_t fill) { return ExpectedLine{0, type, 0, fill, 0, nullptr}; };
    const ExpectedLine top1{0, 5, 0xFF0000, 0, 0, &TopLine1};
    const ExpectedLine top2{0, 5, 0x0000FF, 0, 0, &TopLine2};
    // The Bollinger middle line sits in the price pane, after the two top lines and before the
    // lower pane's lines.
    const ExpectedLine middle{0, 5, 0, 0, 2, &BandMiddle};
    const ExpectedLine bottom1{1, 5, 0xFF0000, 0, 0, &BottomLine1};
    const ExpectedLine bottom2{1, 5, 0x0000FF, 0, 0, &BottomLine2};
    const std::vector<Choice> choices = {
        // The defaults: candlesticks with white rising candles, RSI and ADX.
        {2, 0, 0, 4, 1, {volume, price(3, 0xFFFFFF), top1, top2, bottom1, bottom2}, {30, 70}},
        {0, 1, 1, 3, 0, {volume, price(2, 0), top1, top2, bottom1, bottom2}, {30, 70}},
        {3, 2, 5, 0, 2, {volume, price(5, 0), top1, top2, bottom1, bottom2}, {30, 70}},
        // Bollinger bands add the middle line, whatever the second choice is.
        {4, 0, 0, 4, 1, {volume, price(3, 0xFFFFFF), top1, top2, middle, bottom1, bottom2}, {30, 70}},
        {4, 4, 0, 4, 1, {volume, price(3, 0xFFFFFF), top1, top2, middle, bottom1, bottom2}, {30, 70}},
        // A stochastic in either place moves the levels to 20 and 80.
        {0, 0, 6, 4, 1, {volume, price(3, 0xFFFFFF), top1, top2, bottom1, bottom2}, {20, 80}},
        {0, 0, 0, 7, 1, {volume, price(3, 0xFFFFFF), top1, top2, bottom1, bottom2}, {20, 80}},
        // The ultimate oscillator adds the middle level.
        {0, 0, 2, 0, 1, {volume, price(3, 0xFFFFFF), top1, top2, bottom1, bottom2}, {50, 30, 70}},
        {0, 0, 7, 2, 1, {volume, price(3, 0xFFFFFF), top1, top2, bottom1, bottom2}, {50, 20, 80}},
        // A drawing the chart does not know defines no price line.
        {0, 0, 0, 4, 3, {volume, top1, top2, bottom1, bottom2}, {30, 70}},
    };
    for (const Choice &c : choices) {
        // Names the five settings so a failure shows which choice it came from.
        SCOPED_TRACE(testing::Message() << c.top1 << c.top2 << c.bottom1 << c.bottom2 << c.chartType);
        TIndicator1 = c.top1;
        TIndicator2 = c.top2;
        TIndicator3 = c.bottom1;
        TIndicator4 = c.bottom2;
        ChartType = c.chartType;
        // Twice: each build defines the chart afresh.
        for (int build = 0; build < 2; ++build) {
            charttest::RecordingSurface surface;
            ASSERT_TRUE(BuildChart(surface.surface(), 900, 600));
            // Getting the same count on the second build shows that lines are not appended to
            // those of the first.
            ASSERT_EQ(ChartScreen.nlines, static_cast<int16_t>(c.lines.size()));
            for (size_t i = 0; i < c.lines.size(); ++i) {
                const TqChartLine &line = ChartScreen.lines[i];
                const ExpectedLine &want = c.lines[i];
                EXPECT_EQ(line.pane, want.pane) << "line " << i;
                EXPECT_EQ(line.linetype, want.type) << "line " << i;
                EXPECT_EQ(line.color, want.color) << "line " << i;
                EXPECT_EQ(line.color2, want.color2) << "line " << i;
                EXPECT_EQ(line.color3, want.color3) << "line " << i;
                // Each line is a view of the visible bars.
                const int count = ChartView.last - ChartView.first + 1;
                // A computed line points into its array from the first visible bar, while the
                // price line has a null data base and carries a view of the bars instead.
                EXPECT_EQ(line.data.base, want.data ? arrayView(*want.data, ChartView.first, count).base : nullptr)
                    << "line " << i;
                EXPECT_EQ(line.bars.date.base,
                          want.data ? nullptr : barsView(ChartBars, ChartView.first, count).date.base)
                    << "line " << i;
            }
            // The lower pane runs from 0 to 100, the first indicator from 0 to 1
            // when the ultimate oscillator is one of the two.
            const size_t first = c.lines.size() - 2;
            const bool ultimate = c.bottom1 == 2 || c.bottom2 == 2;
            EXPECT_EQ(ChartScreen.lines[first].min, 0.0f);
            // In {0, 0, 7, 2} the oscillator is only the second choice, yet the first lower line's
            // max still becomes 1.
            EXPECT_EQ(ChartScreen.lines[first].max, ultimate ? 1.0f : 100.0f);
            EXPECT_EQ(ChartScreen.lines[first + 1].max, 100.0f);
            // Every level is a grid line in the lower pane, spanning 0 to 100, with colour 0 and
            // style 2.
            ASSERT_EQ(ChartScreen.ngrids, static_cast<int16_t>(c.levels.size()));
            for (size_t i = 0; i < c.levels.size(); ++i) {
                const TqChartGridLine &grid = ChartScreen.grids[i];
                EXPECT_EQ(grid.pane, 1);
                EXPECT_EQ(grid.value, c.levels[i]);
                EXPECT_EQ(grid.min, 0.0f);
                EXPECT_EQ(grid.max, 100.0f);
                EXPECT_EQ(grid.color, 0u);
                EXPECT_EQ(grid.style, 2);
            }
        }
    }
}

// Each choice computes its line with its own library function and period.
TEST_F(ChartFolderTest, EachChoiceComputesItsIndicator) {
    // 300 bars fit within the chart's capacity, so every bar can be compared.
    writePrices("NOK1V_HE.txt", 300);
    ASSERT_TRUE(AllocateChart());
    RecordingPicture picture(900, 600);
    ASSERT_EQ(LoadChartData(q("NOK1V.HE"), picture), 0);
    // Four different periods, so a line computed with the wrong one shows up: 12 and 30 for the
    // top lines, 11 and 17 for the lower ones.
    Tmadays1 = 12;
    Tmadays2 = 30;
    TIndicator1Days = 11;
    TIndicator2Days = 17;

    using Compute = std::function<void(TqArray *)>;
    TqBars *bars = &ChartBars;
    TqArray *close = &ChartBars.close;
    struct Case {
        int *setting;
        int kind;
        TqArray *line;
        Compute expected;
    };
    // The stochastic choices use 9 and 3 rather than the set period, and the ultimate oscillator
    // uses 7, 14 and 28 whatever TIndicator1Days is.
    const std::vector<Case> cases = {
        {&TIndicator1, 0, &TopLine1, [&](TqArray *r) { tqSimpleMA(close, r, 12, 0); }},
        {&TIndicator1, 1, &TopLine1, [&](TqArray *r) { tqExpMA(close, r, 12, 0); }},
        {&TIndicator1, 2, &TopLine1, [&](TqArray *r) { tqWeightedMA(close, r, 12, 0); }},
        {&TIndicator1, 3, &TopLine1, [&](TqArray *r) { tqLstSqrMA(close, r, 12, 0); }},
        {&TIndicator2, 1, &TopLine2, [&](TqArray *r) { tqExpMA(close, r, 30, 0); }},
        {&TIndicator3, 0, &BottomLine1, [&](TqArray *r) { tqRSI(close, r, 11, 0); }},
        {&TIndicator3, 1, &BottomLine1, [&](TqArray *r) { tqWilliamsR(bars, r, 11, 0); }},
        {&TIndicator3, 2, &BottomLine1, [&](TqArray *r) { tqUltimateOsc(bars, r, 28, 14, 7, 0); }},
        {&TIndicator3, 3, &BottomLine1, [&](TqArray *r) { tqCCI(bars, r, 11, 0); }},
        {&TIndicator3, 4, &BottomLine1, [&](TqArray *r) { tqADX(bars, r, 11, 3, 0); }},
        {&TIndicator3, 5, &BottomLine1, [&](TqArray *r) { tqVHF(close, r, 11, 0); }},
        {&TIndicator3, 6, &BottomLine1, [&](TqArray *r) { tqFastD(bars, r, 9, 3, 0); }},
        {&TIndicator3, 7, &BottomLine1, [&](TqArray *r) { tqSlowD(bars, r, 9, 9, 3, 0); }},
        // The second indicator gives the ultimate oscillator its periods the other way round.
        {&TIndicator4, 2, &BottomLine2, [&](TqArray *r) { tqUltimateOsc(bars, r, 7, 14, 28, 0); }},
        {&TIndicator4, 3, &BottomLine2, [&](TqArray *r) { tqCCI(bars, r, 17, 0); }},
    };
    TqArray expected{};
    ASSERT_EQ(tqAllocArray(&expected, kChartCapacity), 0);
    for (const Case &c : cases) {
        // The reset returns every setting to its default, so the periods are set again after it
        // and only the setting under test differs from case to case.
        SetDefaultTechSettings();
        Tmadays1 = 12;
        Tmadays2 = 30;
        TIndicator1Days = 11;
        TIndicator2Days = 17;
        *c.setting = c.kind;
        charttest::RecordingSurface surface;
        ASSERT_TRUE(BuildChart(surface.surface(), 900, 600));
        // Cleared so values left from the previous case cannot pass for this one's.
        for (uint16_t i = 0; i < expected.length; ++i)
            tqSetArrayItem(&expected, i, 0.0f);
        c.expected(&expected);
        int differences = 0;
        // All 300 loaded bars are compared and the mismatches counted, giving one message per
        // failing kind.
        for (uint16_t i = 0; i < 300; ++i)
            differences += tqGetArrayItem(c.line, i) != tqGetArrayItem(&expected, i);
        EXPECT_EQ(differences, 0) << "kind " << c.kind;
    }
    // The bands: upper into the first line, middle, lower into the second.
    SetDefaultTechSettings();
    // Bollinger bands with period 12 and factor 2.0 are checked at three bars: the upper band
    // lands in TopLine1 and the lower band in TopLine2.
    Tmadays1 = 12;
    TIndicator1 = 4;
    TIndicator2 = 0;
    charttest::RecordingSurface surface;
    ASSERT_TRUE(BuildChart(surface.surface(), 900, 600));
    TqArray upper{}, middle{}, lower{};
    tqAllocArray(&upper, kChartCapacity);
    tqAllocArray(&middle, kChartCapacity);
    tqAllocArray(&lower, kChartCapacity);
    tqBollinger(bars, &upper, &middle, &lower, 2.0f, 12, 0);
    for (uint16_t i : {20, 150, 299}) {
        EXPECT_EQ(tqGetArrayItem(&TopLine1, i), tqGetArrayItem(&upper, i));
        EXPECT_EQ(tqGetArrayItem(&BandMiddle, i), tqGetArrayItem(&middle, i));
        EXPECT_EQ(tqGetArrayItem(&TopLine2, i), tqGetArrayItem(&lower, i));
    }
    for (TqArray *a : {&expected, &upper, &middle, &lower})
        tqFreeArray(a);
}

TEST_F(ChartFolderTest, ALineThatCannotBeComputedShowsNothingOld) {
    writePrices("NOK1V_HE.txt", 100);
    ASSERT_TRUE(AllocateChart());
    RecordingPicture picture(900, 600);
    ASSERT_EQ(LoadChartData(q("NOK1V.HE"), picture), 0);
    // With default settings TopLine2 already has a value at bar 80, so zeros after the rebuild
    // come from the new period: 500 on only 100 bars.
    ASSERT_NE(tqGetArrayItem(&TopLine2, 80), 0.0f);
    // A period longer than the data: the line is empty, not the old average.
    Tmadays2 = 500;
    charttest::RecordingSurface surface;
    ASSERT_TRUE(BuildChart(surface.surface(), 900, 600));
    for (uint16_t i : {0, 50, 99})
        EXPECT_EQ(tqGetArrayItem(&TopLine2, i), 0.0f) << i;
}

TEST_F(ChartFolderTest, AMissingPriceFileIsToldInOneMessage) {
    ASSERT_TRUE(AllocateChart());
    RecordingPicture picture(800, 500);
    tqtest::MessageCapture messages;
    // Without a price file the load returns a non-zero status and paints nothing, yet ChartLoaded
    // stays true. Its one message takes its text from missingPricesText and its detail from
    // readFailureDetail.
    const int16_t status = LoadChartData(q("NOK1V.HE"), picture);
    EXPECT_NE(status, 0);
    EXPECT_TRUE(ChartLoaded);
    EXPECT_EQ(picture.paints, 0);
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown[0].text, missingPricesText(q("NOK1V.HE"), q("Nokia Oyj")));
    EXPECT_EQ(messages.shown[0].detail, readFailureDetail(status, programFolder(), q("NOK1V_HE.txt")));
    // The detail names the library's reason, the file and the folder.
    for (const QString &part : {statusMessage(status).trimmed(), q("NOK1V_HE.txt"), q("TXTINFO.TXT"),
                                QDir::toNativeSeparators(programFolder())})
        EXPECT_TRUE(messages.shown[0].detail.contains(part)) << part.toStdString();
    // Library wording such as "buffer" stays out of the main text.
    EXPECT_FALSE(messages.shown[0].text.contains(q("buffer")));
}

TEST_F(ChartFolderTest, TheScannerReadsWithoutComputingAndSaysSoWhenItCannot) {
    // The scanner reads the file the download writes and the chart reads.
    home_.write("BRK&A.txt", charttest::priceText(50));
    ASSERT_TRUE(AllocateChart());
    // The scanner maps BRK/A to BRK&A.txt, loads its 50 bars and defines no chart lines.
    EXPECT_EQ(LoadScanData(q("BRK/A")), 0);
    EXPECT_EQ(ChartBars.barsize, 50);
    EXPECT_EQ(ChartScreen.nlines, 0);

    tqtest::MessageCapture messages;
    // .DJI is read from DJI_DJI.txt; the failure gives one message and leaves the 50 bars loaded
    // before it.
    const int16_t status = LoadScanData(q(".DJI"));
    EXPECT_NE(status, 0);
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_TRUE(messages.shown[0].text.contains(q("no price data for .DJI")));
    EXPECT_EQ(messages.shown[0].detail, readFailureDetail(status, programFolder(), q("DJI_DJI.txt")));
    EXPECT_EQ(ChartBars.barsize, 50);  // the bar set is left as it was
}

TEST_F(ChartFolderTest, APipeOrADeviceInPlaceOfAPriceFileFailsAtOnce) {
    // A named pipe and a link to /dev/zero take the places of NOK1V_HE.txt and MSFT.txt.
    ASSERT_EQ(mkfifo(path("NOK1V_HE.txt").c_str(), 0600), 0);
    ASSERT_TRUE(QFile::link(q("/dev/zero"), qs(path("MSFT.txt"))));
    ASSERT_TRUE(AllocateChart());
    RecordingPicture picture(800, 500);
    for (const char *symbol : {"NOK1V.HE", "MSFT"}) {
        SCOPED_TRACE(symbol);
        tqtest::MessageCapture messages;
        // Both loaders return TQ_ERR_FILE_OPEN for either file, and the chart load shows exactly
        // one message.
        EXPECT_EQ(LoadChartData(q(symbol), picture), TQ_ERR_FILE_OPEN);
        EXPECT_EQ(messages.shown.size(), 1);
        EXPECT_EQ(LoadScanData(q(symbol)), TQ_ERR_FILE_OPEN);
    }
    // Neither symbol paints anything.
    EXPECT_EQ(picture.paints, 0);
}

TEST_F(ChartFolderTest, AFailedComputationEndsTheLoadWithTheCatchAllMessage) {
    writePrices("NOK1V_HE.txt", 100);
    ASSERT_TRUE(AllocateChart());
    RecordingPicture picture(800, 500);
    Tmadays1 = 70000;  // a hand-edited settings file: no 16-bit period
    tqtest::MessageCapture messages;
    // The load still returns 0, but ChartLoaded is false and the only message is the catch-all one
    // naming the symbol.
    EXPECT_EQ(LoadChartData(q("NOK1V.HE"), picture), 0);
    EXPECT_FALSE(ChartLoaded);
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown[0].text, q("Maybe not enough data, or corrupted data for NOK1V.HE"));
}

TEST_F(ChartFolderTest, AnEmptyPriceFileComputesAndPaintsNothing) {
    // A header line with no bars loads with status 0 and ChartLoaded true, but defines no lines
    // and paints nothing.
    home_.write("NOK1V_HE.txt", "DATE,OPEN,HIGH,LOW,CLOSE,VOLUME\r\n");
    ASSERT_TRUE(AllocateChart());
    RecordingPicture picture(800, 500);
    EXPECT_EQ(LoadChartData(q("NOK1V.HE"), picture), 0);
    EXPECT_TRUE(ChartLoaded);
    EXPECT_EQ(picture.paints, 0);
    EXPECT_EQ(ChartScreen.nlines, 0);
}

TEST_F(ChartFolderTest, ClosingFreesEverythingAndMayRunTwice) {
    // AllocateChart stamps TQ_CHART_MAGIC and gives each array checked 3500 places, including work
    // array 7. CloseChart clears the stamp and nulls the bases.
    ASSERT_TRUE(AllocateChart());
    EXPECT_EQ(ChartScreen.magic, TQ_CHART_MAGIC);
    EXPECT_EQ(ChartBars.datasize, 3500);
    EXPECT_EQ(TopLine1.length, 3500);
    EXPECT_EQ(WorkArrays[7].length, 3500);
    EXPECT_STREQ(ChartScreen.title, "Nokia Oyj");
    CloseChart();
    EXPECT_NE(ChartScreen.magic, TQ_CHART_MAGIC);
    EXPECT_EQ(ChartBars.close.base, nullptr);
    EXPECT_EQ(BandMiddle.base, nullptr);
    EXPECT_EQ(WorkArrays[0].base, nullptr);
    // A second close after the first must not fail.
    CloseChart();
}

}  // namespace
