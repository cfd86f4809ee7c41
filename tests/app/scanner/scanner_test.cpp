// The scans over the quote table: crossings on price files with known
// indicator values, the line texts of both lists with their pictures, the
// volume percentage, the candlestick scan's classes from "candle.txt", and
// shares that cannot be read.
#include "message_capture.h"
#include "scan_fixture.h"
#include "scanner/scan_rules.h"

using namespace tarvex;
using scantest::Bar;
using scantest::ScanFolderTest;

namespace {

QString q(const char *text) { return QString::fromUtf8(text); }

// Each case sets the two indicator values, and for the weighted average also the two closes, which
// are compared with those averages; the closes are zero where the kind ignores them. RSI buys only
// when the previous value is under 30 and the last reaches 30, so 30.0 to 31.0 gives nothing. The
// ultimate oscillator needs the last value strictly above 0.5. A close of 11.0 that only meets an
// average of 11.0 gives no signal.
TEST(ScanRules, CrossingsNeedTheLevelCrossedBetweenTheLastTwoBars) {
    struct Case {
        IndicatorScanKind kind;
        float previous, last, previousClose, close;
        bool buy, sell;
    } cases[] = {
        {IndicatorScanKind::Rsi, 29.5f, 30.0f, 0, 0, true, false},
        {IndicatorScanKind::Rsi, 30.0f, 31.0f, 0, 0, false, false},
        {IndicatorScanKind::Rsi, 70.5f, 70.0f, 0, 0, false, true},
        {IndicatorScanKind::Rsi, 70.0f, 60.0f, 0, 0, false, false},
        {IndicatorScanKind::Ultimate, 0.49f, 0.51f, 0, 0, true, false},
        {IndicatorScanKind::Ultimate, 0.49f, 0.5f, 0, 0, false, false},  // strictly above
        {IndicatorScanKind::Ultimate, 0.51f, 0.49f, 0, 0, false, true},
        {IndicatorScanKind::Williams, 75.0f, 70.0f, 0, 0, true, false},
        {IndicatorScanKind::Williams, 25.0f, 30.0f, 0, 0, false, true},
        {IndicatorScanKind::Williams, 70.0f, 65.0f, 0, 0, false, false},
        {IndicatorScanKind::WeightedAverage, 10.0f, 11.0f, 9.0f, 11.5f, true, false},
        {IndicatorScanKind::WeightedAverage, 10.0f, 11.0f, 9.0f, 11.0f, false, false},  // touched
        {IndicatorScanKind::WeightedAverage, 10.0f, 11.0f, 11.0f, 10.5f, false, true},
    };
    for (const Case &c : cases) {
        const Crossing got = crossingAt(c.kind, c.previous, c.last, c.previousClose, c.close);
        // The kind and the two values are streamed so that a failing row can be found in the
        // table.
        EXPECT_EQ(got.buy, c.buy) << int(c.kind) << " " << c.previous << " -> " << c.last;
        EXPECT_EQ(got.sell, c.sell) << int(c.kind) << " " << c.previous << " -> " << c.last;
    }
}

// An empty class is a known case with no picture (kNoPicture), while any text other than "", "0",
// "1" or "2" yields no value at all; the candle scan below relies on this difference for its
// inPictureList flag.
TEST(ScanRules, CandleClassesPickThePicture) {
    EXPECT_EQ(candlePicture(q("")), kNoPicture);
    EXPECT_EQ(candlePicture(q("1")), kBuyPicture);
    EXPECT_EQ(candlePicture(q("0")), kSellPicture);
    EXPECT_EQ(candlePicture(q("2")), kNeutralPicture);
    EXPECT_FALSE(candlePicture(q("3")).has_value());
    EXPECT_FALSE(candlePicture(q("up")).has_value());
}

// Every older bar holds 1000, so the average is 1000 and the percent is the last volume divided by
// 10, rounded half to even: 1005 gives 100.5, which becomes 100, and 1015 gives 101.5, which
// becomes 102.
TEST(ScanRules, VolumePercentIsTheLastVolumeAgainstTheOlderAverage) {
    struct Case {
        int bars;
        float last;
        int percent;
    } cases[] = {
        {100, 2500.0f, 250},   // 2.5 times the average
        {100, 1900.0f, 190},
        {100, 1002.5f, 100},   // 100.25 rounds down
        {100, 1005.0f, 100},   // 100.5: halves go to the even neighbour
        {100, 1015.0f, 102},   // 101.5
        {100, 0.0f, 0},
        {1, 700.0f, 100},      // a single bar is its own average
    };
    for (const Case &c : cases) {
        TqBars bars{};
        ASSERT_EQ(tqAllocBars(&bars, static_cast<uint16_t>(c.bars)), 0);
        for (int i = 0; i < c.bars; ++i)
            tqSetArrayItem(&bars.volume, static_cast<uint16_t>(i), 1000.0f);
        // The newest 39 bars are left out of the average: they may be anything.
        for (int i = std::max(0, c.bars - 39); i < c.bars - 1; ++i)
            tqSetArrayItem(&bars.volume, static_cast<uint16_t>(i), 50000.0f);
        // Written after the 50000 fill, so the last bar keeps the case's own volume.
        tqSetArrayItem(&bars.volume, static_cast<uint16_t>(c.bars - 1), c.last);
        // With one bar the fill loop runs from 0 to below 0 and writes nothing; the last volume is
        // its own average, so any nonzero volume gives 100.
        if (c.bars == 1)
            EXPECT_EQ(volumePercent(bars), 100);
        else
            EXPECT_EQ(volumePercent(bars), c.percent) << c.last;
        tqFreeBars(&bars);
    }
    // Bars freshly allocated here are read with every volume at zero, and the expected result is 0
    // rather than a division by zero.
    TqBars silent{};
    ASSERT_EQ(tqAllocBars(&silent, 100), 0);  // all volumes 0: no average to divide by
    EXPECT_EQ(volumePercent(silent), 0);
    tqFreeBars(&silent);
}

// AAA's last two RSI values go from under 30 to 30 or just above, which crosses the level; BBB's
// are both 30 or more, which does not.
TEST_F(ScanFolderTest, RsiBuysOnlyWhenItComesFromBelowThirty) {
    shares("AAA,Alpha\nBBB,Beta\n");
    std::vector<float> a, b;
    writePrices("AAA", scantest::rsiBars({29.5f, 30.0f}, a));
    writePrices("BBB", scantest::rsiBars({30.0f, 31.0f}, b));
    // These checks confirm that the searched closes really reached their targets, so a failure
    // below points at the scanner and not at the data.
    ASSERT_LT(a[0], 30.0f);
    ASSERT_GE(a[1], 30.0f);
    ASSERT_LT(a[1], 30.5f);
    ASSERT_GE(b[0], 30.0f);
    ASSERT_GE(b[1], 31.0f);

    const auto results = scan([](Scanner &s) { s.ScanRSI(); });
    ASSERT_EQ(results.hits.size(), 1u);
    const ScanHit &hit = results.hits[0];
    // The text list writes "RSI" while the picture list writes "Rsi"; the flat bars all have
    // volume 1000, which gives 100 %.
    EXPECT_EQ(hit.line, q("AAA\tRSI Buy"));
    EXPECT_EQ(hit.pictureLine, q("AAA\tRsi Buy"));
    EXPECT_TRUE(hit.inPictureList);
    EXPECT_EQ(hit.picture, kBuyPicture);
    EXPECT_EQ(hit.volumePercent, 100);
    EXPECT_TRUE(results.skipped.empty());
}

// Hits arrive in symbol-file order. Buys are spelt "WilliamsR" in both lists, but sells are spelt
// "Williams" in the picture list.
TEST_F(ScanFolderTest, WilliamsSignalsWithBothSpellings) {
    shares("BUY,Buyer\nSELL,Seller\nNONE,Nothing\n");
    writePrices("BUY", scantest::williamsBars(75, 70));
    writePrices("SELL", scantest::williamsBars(25, 30));
    writePrices("NONE", scantest::williamsBars(70, 65));
    const auto results = scan([](Scanner &s) { s.ScanWilliams(); });
    ASSERT_EQ(results.hits.size(), 2u);
    EXPECT_EQ(results.hits[0].line, q("BUY\tWilliamsR Buy"));
    EXPECT_EQ(results.hits[0].pictureLine, q("BUY\tWilliamsR Buy"));
    EXPECT_EQ(results.hits[0].picture, kBuyPicture);
    EXPECT_EQ(results.hits[1].line, q("SELL\tWilliamsR Sell"));
    EXPECT_EQ(results.hits[1].pictureLine, q("SELL\tWilliams Sell"));
    EXPECT_EQ(results.hits[1].picture, kSellPicture);
}

// With the fixture's formula, a last close of 11 gives (2052 + 38 + 220) / 210 = 11, which is a
// touch. A last close of 11.5 gives 2320 / 210, about 11.05, so the close lies above it.
TEST_F(ScanFolderTest, TheWeightedAverageMustBeCrossedNotTouched) {
    shares("CROSS,Crossing\nTOUCH,Touching\n");
    writePrices("CROSS", scantest::weightedAverageBars(11.5f));
    writePrices("TOUCH", scantest::weightedAverageBars(11.0f));
    const auto results = scan([](Scanner &s) { s.ScanWMA(); });
    EXPECT_EQ(results.lines(), QStringList{q("CROSS\tWeightedMA Buy")});
}

TEST_F(ScanFolderTest, TheLastBarIsTheNewestOfALongFile) {
    // 5000 bars: the crossing is at the file's end, beyond the first 3500.
    shares("LONG,Long history\n");
    // The 4970 flat bars plus the 30 tail bars make 5000. The last 14 bars, which Williams %R
    // reads, all lie in the tail.
    std::vector<Bar> bars(4970, scantest::flatBar(60));
    const auto tail = scantest::williamsBars(75, 70);
    bars.insert(bars.end(), tail.begin(), tail.end());
    writePrices("LONG", bars);
    const auto results = scan([](Scanner &s) { s.ScanWilliams(); });
    EXPECT_EQ(results.lines(), QStringList{q("LONG\tWilliamsR Buy")});
}

// The section is written "[hammer]" here and "[Hammer]" in the cases below, and both are found, so
// the section is looked up without regard to case.
TEST_F(ScanFolderTest, AHammerFindsItsClassInCandleTxt) {
    shares("HAM.HE,Hammer Oyj\n");
    writePrices("HAM.HE", scantest::hammerBars());
    home_.write("candle.txt", "[hammer]\nUpDown=1\nexpl=A hammer.\n");
    const auto results = scan([](Scanner &s) { s.ScanCandle(); });
    ASSERT_EQ(results.hits.size(), 1u);
    // The pattern name is followed by a space and a tab in both lists.
    EXPECT_EQ(results.hits[0].line, q("HAM.HE\tHammer \t"));
    EXPECT_EQ(results.hits[0].pictureLine, q("HAM.HE\tHammer \t"));
    EXPECT_TRUE(results.hits[0].inPictureList);
    EXPECT_EQ(results.hits[0].picture, kBuyPicture);

    // The other classes, no class, and a class the picture list has no picture for.
    struct Case {
        const char *file;
        bool inPictureList;
        int16_t picture;
    } cases[] = {
        {"[Hammer]\nUpDown=0\n", true, kSellPicture},
        {"[Hammer]\nUpDown=2\n", true, kNeutralPicture},
        {"[Hammer]\nexpl=no class\n", true, kNoPicture},
        {"[Hammer]\nUpDown=7\n", false, kNoPicture},
    };
    // candle.txt is rewritten before each scan, and the changing pictures show that each scan
    // reads it again.
    for (const Case &c : cases) {
        home_.write("candle.txt", c.file);
        const auto got = scan([](Scanner &s) { s.ScanCandle(); });
        ASSERT_EQ(got.hits.size(), 1u) << c.file;
        EXPECT_EQ(got.hits[0].inPictureList, c.inPictureList) << c.file;
        EXPECT_EQ(got.hits[0].picture, c.picture) << c.file;
    }
}

// runAll runs every scan, yet A3 appears once among the skipped shares, with a reason naming its
// price file. The shares after it still give their lines, and CurrentSymbol is left at the last
// row.
TEST_F(ScanFolderTest, AMissingFileInTheThirdRowIsToldOnceAndLaterSharesAreScanned) {
    shares("A1,One\nA2,Two\nA3,Missing\nA4,Four\nA5,Five\n");
    for (const char *symbol : {"A1", "A2", "A4", "A5"})
        writePrices(symbol, scantest::williamsBars(75, 70));
    const auto results = scan([](Scanner &s) { s.runAll(); });
    const QStringList williams = results.lines().filter(q("WilliamsR"));
    EXPECT_EQ(williams, (QStringList{q("A1\tWilliamsR Buy"), q("A2\tWilliamsR Buy"),
                                     q("A4\tWilliamsR Buy"), q("A5\tWilliamsR Buy")}));
    ASSERT_EQ(results.skipped.size(), 1u);
    EXPECT_EQ(results.skipped[0].symbol, q("A3"));
    EXPECT_TRUE(results.skipped[0].reason.contains(q("A3.txt"))) << results.skipped[0].reason.toStdString();
    EXPECT_EQ(CurrentSymbol, q("A5"));
}

TEST_F(ScanFolderTest, BadInputGivesNoSignalAndNoCrash) {
    shares("EMPTY,Empty\nONE,One bar\nJUNK,Junk lines\nSHORT,Warm-up only\n../../etc/x,Unsafe\n"
           "OK,Fine\n");
    // A file holding only its heading has no bars, and its share is reported as skipped.
    home_.write("EMPTY.txt", "DATE,OPEN,HIGH,LOW,CLOSE,VOLUME\r\n");
    writePrices("ONE", {scantest::flatBar(10)});
    home_.write("JUNK.txt", "DATE,OPEN,HIGH,LOW,CLOSE,VOLUME\r\nnot,a,price\r\n\x01\x02\xff\r\n"
                            "00/01/03,1,2,0.5,1.5,100\r\n,,,,,\r\n");
    // Fourteen bars: the bar before the last holds Williams %R's warm-up zero,
    // which is no crossing from below 30.
    auto shortBars = scantest::williamsBars(25, 30);
    shortBars.erase(shortBars.begin(), shortBars.begin() + 16);
    writePrices("SHORT", shortBars);
    writePrices("OK", scantest::williamsBars(75, 70));
    // The explicit length of 20 keeps the NUL byte and everything after it, which a plain C string
    // would cut off at the third byte.
    home_.write("candle.txt", std::string("\xff\xfe\x00[Hammer\nUpDown=\x01\n", 20));

    // The messages shown during the run are collected so that their count can be checked.
    tqtest::MessageCapture messages;
    const auto results = scan([](Scanner &s) { s.runAll(); });
    EXPECT_EQ(results.lines().filter(q("WilliamsR")), QStringList{q("OK\tWilliamsR Buy")});
    // The one bar may well be a candlestick pattern of its own; no other
    // share gives a line.
    for (const QString &line : results.lines())
        EXPECT_TRUE(line.startsWith(q("OK\t")) || line == q("ONE\tLongLeggedDoji \t")) << line.toStdString();
    QStringList skipped;
    for (const auto &share : results.skipped)
        skipped << share.symbol;
    // The junk file ends in a line of empty fields.
    EXPECT_EQ(skipped, (QStringList{q("../../etc/x"), q("EMPTY"), q("JUNK")}));
    EXPECT_LE(messages.shown.size(), 1);  // the unreadable explanation file, at most once
}

// An empty symbol file gives no share rows to scan, so runAll reports neither hits nor skipped
// shares.
TEST_F(ScanFolderTest, AGridWithOnlyItsHeadingScansNothing) {
    shares("");
    const auto results = scan([](Scanner &s) { s.runAll(); });
    EXPECT_TRUE(results.hits.empty());
    EXPECT_TRUE(results.skipped.empty());
}

}  // namespace
