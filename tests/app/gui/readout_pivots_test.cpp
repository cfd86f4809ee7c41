// The crosshair readout (prices, time and value, candlestick patterns) and the
// support and resistance pivots.
#include "chart/crosshair_readout.h"
#include "chart/number_format.h"
#include "chart/pivots.h"
#include "chart_fixture.h"

#include <QLocale>
#include <QRegularExpression>

using namespace tarvex;
using charttest::ChartFolderTest;
using charttest::qs;
using charttest::PriceBar;
using charttest::RecordingPicture;

namespace {

QString q(const char *text) { return QString::fromUtf8(text); }

// Sets the default locale for one test.
class LocaleScope {
public:
    explicit LocaleScope(const QLocale &locale) { QLocale::setDefault(locale); }
    ~LocaleScope() { QLocale::setDefault(previous_); }

private:
    QLocale previous_;
};

class ReadoutTest : public ChartFolderTest {
protected:
    // Loads the bars into a chart 800 pixels wide, where every bar is visible.
    void load(int count, const std::function<PriceBar(int)> &bar) {
        writePrices("NOK1V_HE.txt", count, bar);
        ASSERT_TRUE(AllocateChart());
        ASSERT_EQ(LoadChartData(q("NOK1V.HE"), picture_), 0);
        ASSERT_EQ(ChartView.first, 0);
    }
    // A point over the middle of a bar, in the price pane or the lower pane.
    static QPoint over(int bar, int pane) {
        const int x = ChartLayout.firstbarx + (bar - ChartView.first) * ChartLayout.barwidth +
                      ChartLayout.barwidth / 2;
        const int y = (ChartLayout.panetop[pane] + ChartLayout.panetop[pane + 1]) / 2;
        return {x, y};
    }
    RecordingPicture picture_{800, 500};
};

PriceBar at(int y, unsigned m, unsigned d, float o, float h, float l, float c, float v) {
    using namespace std::chrono;
    return {year{y} / month{m} / day{d}, o, h, l, c, v};
}

TEST_F(ReadoutTest, ADailyBarShowsItsDateAndPricesOnly) {
    load(40, [](int i) {
        if (i == 30)
            return at(2004, 6, 28, 12.5f, 12.9f, 12.4f, 12.8f, 15300);
        PriceBar b = charttest::sampleBar(i);
        return b;
    });
    LocaleScope english(QLocale(QLocale::English, QLocale::UnitedStates));
    // A four-digit year first, and one number form for prices and volume.
    const QString expected = q("2004-06-28   O: 12.5  H: 12.9  L: 12.4  C: 12.8  V: 15,300");
    for (int pane : {0, 1}) {
        const QPoint p = over(30, pane);
        const auto readout = readoutAt(p.x(), p.y());
        ASSERT_TRUE(readout) << pane;
        EXPECT_EQ(readout->status, expected) << pane;
    }
}

TEST_F(ReadoutTest, ABarWithoutADateShowsItsTimeAndThePaneValue) {
    load(40, charttest::sampleBar);
    const QRegularExpression value(q("^[0-9,]+\\.[0-9]{3}$"));
    const QPoint p = over(12, 0);
    tqSetArrayItem(&ChartBars.date, 12, 0);
    tqSetArrayItem(&ChartBars.time, 12, 0);
    auto readout = readoutAt(p.x(), p.y());
    ASSERT_TRUE(readout);
    EXPECT_TRUE(value.match(readout->status).hasMatch()) << readout->status.toStdString();
    // Times after 18:12:14 are above 32767 and shown like any other.
    for (auto [h, text] : {std::pair{9, "09:30:00 "}, std::pair{20, "20:30:00 "}}) {
        tqSetArrayItem(&ChartBars.time, 12, tqHMSToJulian(static_cast<int16_t>(h), 30, 0));
        readout = readoutAt(p.x(), p.y());
        ASSERT_TRUE(readout);
        EXPECT_TRUE(readout->status.startsWith(q(text))) << readout->status.toStdString();
        EXPECT_TRUE(value.match(readout->status.mid(9)).hasMatch()) << readout->status.toStdString();
    }
}

TEST_F(ReadoutTest, OutsideThePlotThereIsNoReadout) {
    load(40, charttest::sampleBar);
    EXPECT_FALSE(readoutAt(0, 250));
    EXPECT_FALSE(readoutAt(400, 499));
    EXPECT_FALSE(readoutAt(-5, -5));
}

TEST_F(ReadoutTest, NamesThePatternsThatCompleteAtTheBar) {
    // A falling run, then a white candle opening below the last close and
    // closing above the last open from its low: a bullish engulfing line and a
    // bullish belt hold.
    load(12, [](int i) {
        const float o = 110.0f - i * 1.0f;
        if (i < 10)
            return at(2010, 3, 1 + i, o, o + 0.3f, o - 1.3f, o - 1.0f, 1000);
        if (i == 10)
            return at(2010, 3, 11, 101.0f, 101.3f, 99.8f, 100.0f, 1000);
        return at(2010, 3, 12, 99.5f, 102.2f, 99.5f, 102.0f, 1000);
    });
    const auto names = candlePatternsAt(ChartBars, 11);
    ASSERT_TRUE(names);
    EXPECT_EQ(*names, q("BeltHoldLineBull EngulfingLineBull "));
    const QPoint p = over(11, 0);
    const auto readout = readoutAt(p.x(), p.y());
    ASSERT_TRUE(readout && readout->patterns);
    EXPECT_EQ(*readout->patterns, *names);
    // A bar where nothing completes gives an empty list.
    EXPECT_EQ(candlePatternsAt(ChartBars, 3).value_or(q("x")), q(""));
}

TEST(Pivots, LevelsAndLabelsOfTheWorkedExample) {
    TqBars bars{};
    ASSERT_EQ(tqAllocBars(&bars, 1), 0);
    tqSetArrayItem(&bars.open, 0, 11);
    tqSetArrayItem(&bars.high, 0, 12);
    tqSetArrayItem(&bars.low, 0, 10);
    tqSetArrayItem(&bars.close, 0, 11);
    const auto levels = pivotLevels(bars, 10);
    ASSERT_TRUE(levels);
    EXPECT_EQ(levels->pivot, 11.0f);
    EXPECT_EQ(levels->support1, 10.0f);
    EXPECT_EQ(levels->resistance1, 12.0f);
    EXPECT_EQ(levels->support2, 9.0f);
    EXPECT_EQ(levels->resistance2, 13.0f);
    LocaleScope english(QLocale(QLocale::English, QLocale::UnitedStates));
    const PivotTexts texts = pivotTexts(*levels);
    EXPECT_EQ(texts.support1, q("Support 1: 10.000"));
    EXPECT_EQ(texts.support2, q("Support 2: 9.000"));
    EXPECT_EQ(texts.resistance1, q("Resist .  1: 12.000"));
    EXPECT_EQ(texts.resistance2, q("Resist .  2: 13.000"));
    tqFreeBars(&bars);
}

TEST(Pivots, TheWindowCoversTheLastBarsOrAllOfThem) {
    TqBars bars{};
    ASSERT_EQ(tqAllocBars(&bars, 3), 0);
    const float prices[3][4] = {{20, 30, 5, 20}, {11, 12, 10, 11}, {11, 12, 10, 11}};
    for (uint16_t i = 0; i < 3; ++i) {
        tqSetArrayItem(&bars.open, i, prices[i][0]);
        tqSetArrayItem(&bars.high, i, prices[i][1]);
        tqSetArrayItem(&bars.low, i, prices[i][2]);
        tqSetArrayItem(&bars.close, i, prices[i][3]);
    }
    EXPECT_EQ(pivotLevels(bars, 2)->resistance1, 12.0f);       // bars 1 and 2
    EXPECT_EQ(pivotLevels(bars, 10)->pivot, (30 + 5 + 11) / 3.0f);  // fewer bars than the window
    bars.barsize = 0;
    EXPECT_FALSE(pivotLevels(bars, 10));
    bars.barsize = 3;
    tqFreeBars(&bars);
}

TEST(Pivots, NumbersAboveAThousandAreGrouped) {
    LocaleScope english(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(groupedNumber(1234.5), q("1,234.500"));
    EXPECT_EQ(groupedNumber(-0.25), q("-0.250"));
    LocaleScope finnish(QLocale(QLocale::Finnish, QLocale::Finland));
    EXPECT_EQ(groupedNumber(1234.5), QString(q("1\u00a0234,500")));
}

TEST(Pivots, ARowIsTheInverseOfThePanesScale) {
    // A pane from row 100 to row 299 (the next starts at 301) showing 10 to 20.
    TqChartLayout layout{};
    layout.panetop[0] = 100;
    layout.panetop[1] = 301;
    layout.panemin[0] = 10;
    layout.panemax[0] = 20;
    EXPECT_EQ(paneRow(layout, 0, 20), 100);
    EXPECT_EQ(paneRow(layout, 0, 15), 200);  // 301 - 5 * 201 / 10, rounded
    EXPECT_EQ(paneRow(layout, 0, 10), 299);  // the bottom row, not the separator
    EXPECT_FALSE(paneRow(layout, 0, 21));    // above the pane
    EXPECT_FALSE(paneRow(layout, 0, 9));     // below it
    layout.panemax[0] = 10;
    EXPECT_FALSE(paneRow(layout, 0, 10));    // no range
    EXPECT_FALSE(paneRow(layout, 8, 10));    // no such pane
}

TEST(PriceNumber, OneFormForPricesAndVolumes) {
    LocaleScope english(QLocale(QLocale::English, QLocale::UnitedStates));
    struct Case {
        float value;
        const char *text;
    } cases[] = {{12.5f, "12.5"}, {12.98f, "12.98"}, {15300, "15,300"}, {0, "0"},
                 {14542100, "14,542,100"}, {1234.5678f, "1,234.5677"}, {0.00001f, "0"}, {-3.25f, "-3.25"}};
    for (const Case &c : cases)
        EXPECT_EQ(priceNumber(c.value), q(c.text)) << c.text;
}

}  // namespace
