// The chart window over what is on screen: panes scaled to the visible bars,
// pivot lines at their prices, the readout and tooltip after every repaint,
// wheel and drag, and histories of only a few bars.
#include "chart/chart_navigation.h"
#include "chart/crosshair_readout.h"
#include "chart/date_row.h"
#include "chart/pivots.h"
#include "chart_window_fixture.h"
#include "message_capture.h"

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QTest>
#include <QWheelEvent>
#include <QApplication>

using namespace tarvex;
using charttest::ChartFolderTest;
using charttest::PriceBar;

namespace {

// Prices near 100 for the first 300 bars, near 10 after them: a share that
// fell a long way.
PriceBar fallingShare(int i) {
    PriceBar b = charttest::sampleBar(i);
    const float scale = i < 300 ? 5.0f : 0.5f;
    b.open *= scale;
    b.high *= scale;
    b.low *= scale;
    b.close *= scale;
    return b;
}

class ChartViewTest : public charttest::ChartWindowTest {
protected:
    // The centre of the slot of a visible bar, halfway down a pane.
    static QPoint over(int bar, int pane = 0) {
        return {ChartLayout.firstbarx + (bar - ChartView.first) * ChartLayout.barwidth + ChartLayout.barwidth / 2,
                (ChartLayout.panetop[pane] + ChartLayout.panetop[pane + 1]) / 2};
    }
    // The lowest and highest price of the visible bars.
    static std::pair<float, float> visiblePrices() {
        float low = 0, high = 0;
        tqBarStats(&ChartBars, &low, &high, static_cast<uint16_t>(ChartView.first),
                   static_cast<uint16_t>(ChartView.last));
        return {low, high};
    }
};

TEST_F(ChartViewTest, ThePricePaneIsScaledToTheVisibleBarsOnEveryZoomAndScroll) {
    frmChart *window = open(600, fallingShare);
    ASSERT_TRUE(window);
    const auto expectFitted = [](const char *when) {
        const auto [low, high] = visiblePrices();
        SCOPED_TRACE(when);
        EXPECT_LE(ChartLayout.panemin[0], low);
        // (The scale's top is rounded down from a tenth above a step.)
        EXPECT_GE(ChartLayout.panemax[0], high - 0.1f);
        // Rounded outward, but the visible prices take most of the pane.
        EXPECT_GT(high - low, 0.5f * (ChartLayout.panemax[0] - ChartLayout.panemin[0]));
    };
    // The newest bars, all near 10.
    EXPECT_LT(ChartLayout.panemax[0], 20.0f);
    expectFitted("open");
    QTest::keyClick(window, Qt::Key_Home);
    EXPECT_GT(ChartLayout.panemin[0], 50.0f);
    expectFitted("home");
    QTest::keyClick(window, Qt::Key_End);
    expectFitted("end");
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(window, Qt::Key_Left);
    expectFitted("left");
    QTest::keyClick(window, Qt::Key_End);
    for (int i = 0; i < 10; ++i)
        QTest::keyClick(window, Qt::Key_Minus);
    // Both ends of the history in sight: the pane spans both.
    ASSERT_LT(ChartView.first, 300);
    expectFitted("zoomed out");
    window->resize(window->width() + 150, window->height() + 100);
    QCoreApplication::processEvents();
    expectFitted("resized");
    // The volume histogram fills its quarter with the highest visible volume.
    float low = 0, high = 0, average = 0, sum = 0;
    tqArrayStats(&ChartBars.volume, &low, &high, &average, &sum, static_cast<uint16_t>(ChartView.first),
                 static_cast<uint16_t>(ChartView.last), 0);
    EXPECT_EQ(ChartScreen.lines[0].max, 4.0f * high);
}

TEST_F(ChartViewTest, PivotLinesSitAtTheirPricesOnlyInThePricePane) {
    frmChart *window = open(600, fallingShare);
    ASSERT_TRUE(window);
    // A taller window than the default, where the old placement fell into
    // the lower pane.
    window->resize(window->width(), window->height() + 300);
    QCoreApplication::processEvents();
    const auto levels = pivotLevels(ChartBars, PivotDays);
    ASSERT_TRUE(levels);
    const PictureArea &picture = *window->Picchart;
    for (auto [line, level] : {std::pair{&picture.support1, levels->support1},
                               std::pair{&picture.resistance1, levels->resistance1}}) {
        ASSERT_TRUE(line->shown);
        EXPECT_GE(line->y, ChartLayout.panetop[0]);
        EXPECT_LE(line->y, ChartLayout.panetop[1] - 2);
        // The pointer on the line reads the level back, to within a row.
        int16_t bar = 0, barx = 0, pane = 0;
        float value = 0;
        ASSERT_EQ(tqChartPosition(&ChartScreen, &ChartLayout, static_cast<int16_t>(line->left + 5),
                                  static_cast<int16_t>(line->y), &bar, &barx, &pane, &value),
                  1);
        EXPECT_EQ(pane, 0);
        const float row = (ChartLayout.panemax[0] - ChartLayout.panemin[0]) /
                          (ChartLayout.panetop[1] - ChartLayout.panetop[0]);
        EXPECT_NEAR(value, level, row);
    }
    const int supportRow = picture.support1.y;
    // The oldest bars trade near 100: levels near 10 are off the pane's
    // scale and are not drawn; back at the newest bars they are again.
    QTest::keyClick(window, Qt::Key_Home);
    EXPECT_FALSE(picture.support1.shown);
    EXPECT_FALSE(picture.resistance1.shown);
    QTest::keyClick(window, Qt::Key_End);
    EXPECT_TRUE(picture.support1.shown);
    EXPECT_EQ(picture.support1.y, supportRow);
    // Zooming changes the scale and the row with it.
    QTest::keyClick(window, Qt::Key_Minus);
    EXPECT_EQ(picture.support1.y, paneRow(ChartLayout, 0, levels->support1).value_or(-1));
    // The settings' box hides and shows them.
    window->mnuTechSet->trigger();
    techSettingsDialog()->chkPivot->setChecked(false);
    ASSERT_TRUE(techSettingsDialog()->cmdOk_Click());
    EXPECT_FALSE(picture.support1.shown);
    EXPECT_FALSE(picture.resistance1.shown);
    window->mnuTechSet->trigger();
    EXPECT_FALSE(techSettingsDialog()->chkPivot->isChecked());
    techSettingsDialog()->chkPivot->setChecked(true);
    ASSERT_TRUE(techSettingsDialog()->cmdOk_Click());
    EXPECT_TRUE(picture.support1.shown);
}

TEST_F(ChartViewTest, TheReadoutAndTooltipFollowEveryRepaint) {
    frmChart *window = open(500);
    ASSERT_TRUE(window);
    const int slot = 5;
    const QPoint at = over(ChartView.first + slot);
    QTest::mouseMove(window->Picchart, at);
    const auto dateOf = [](int bar) {
        return isoDate(static_cast<uint16_t>(tqGetArrayItem(&ChartBars.date, static_cast<uint16_t>(bar))));
    };
    EXPECT_TRUE(window->lblstatus->text().startsWith(dateOf(ChartView.first + slot)));
    // A key moves other bars under the pointer, and the readout says so.
    QTest::keyClick(window, Qt::Key_Home);
    EXPECT_TRUE(window->lblstatus->text().startsWith(dateOf(slot))) << window->lblstatus->text().toStdString();
    // Zooming puts another bar under the same pixel.
    QTest::keyClick(window, Qt::Key_Minus);
    const int now = ChartView.first + (at.x() - ChartLayout.firstbarx) / ChartLayout.barwidth;
    ASSERT_NE(now, slot);
    EXPECT_TRUE(window->lblstatus->text().startsWith(dateOf(now))) << window->lblstatus->text().toStdString();

    // The patterns and the tooltip name the bar under the pointer, and go on
    // a bar without any.
    int with = -1, without = -1;
    for (int bar = ChartView.first; bar <= ChartView.last && (with < 0 || without < 0); ++bar) {
        const QString names = candlePatternsAt(ChartBars, bar).value_or(QString());
        (names.isEmpty() ? without : with) = bar;
    }
    ASSERT_GE(with, 0);
    ASSERT_GE(without, 0);
    window->Picchart_MouseMove(over(with).x(), over(with).y());
    EXPECT_FALSE(window->Picchart->toolTip().isEmpty());
    EXPECT_EQ(window->Picchart->toolTip(), window->candlests->text());
    window->Picchart_MouseMove(over(without).x(), over(without).y());
    EXPECT_TRUE(window->Picchart->toolTip().isEmpty());
    EXPECT_TRUE(window->candlests->text().isEmpty());
}

TEST_F(ChartViewTest, TheWheelZoomsAndDraggingScrolls) {
    frmChart *window = open(500);
    ASSERT_TRUE(window);
    const int spacing = ChartLayout.barwidth;
    const QPoint at = over(ChartView.last - 10);
    const auto wheel = [&](int delta) {
        QWheelEvent event(at, window->Picchart->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(window->Picchart, &event);
    };
    wheel(120);
    EXPECT_EQ(ChartLayout.barwidth, spacing + 1);
    wheel(-240);
    EXPECT_EQ(ChartLayout.barwidth, spacing - 1);
    EXPECT_EQ(ChartView.last, 499);

    // Dragging ten bars to the right brings ten older bars in; it draws no
    // trend line.
    const int first = ChartView.first;
    const int width = ChartLayout.barwidth;
    const auto send = [&](QEvent::Type type, QPoint p, Qt::MouseButton button, Qt::MouseButtons buttons) {
        QMouseEvent event(type, p, window->Picchart->mapToGlobal(p), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(window->Picchart, &event);
    };
    send(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseMove, at + QPoint(5 * width, 0), Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseMove, at + QPoint(10 * width, 0), Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, at + QPoint(10 * width, 0), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(ChartView.first, first - 10);
    EXPECT_EQ(window->LineStart, QPoint(0, 0));
    // A click without moving starts a trend line.
    send(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(window->LineStart, at);
    EXPECT_EQ(ChartView.first, first - 10);
}

TEST_F(ChartViewTest, AHistoryOfOneToThreeBarsDrawsThemAndTheirDates) {
    for (int count = 1; count <= 3; ++count) {
        SCOPED_TRACE(count);
        frmChart *window = open(count);
        ASSERT_TRUE(window);
        EXPECT_EQ(ChartView.first, 0);
        EXPECT_EQ(ChartView.last, count - 1);
        const QImage image = window->Picchart->image();
        for (int bar = 0; bar < count; ++bar) {
            // Each bar: its candle in the price pane, its date in the readout
            // and in the row under the chart.
            const int left = ChartLayout.firstbarx + bar * ChartLayout.barwidth;
            int dark = 0, dateInk = 0;
            for (int x = left; x < left + ChartLayout.barwidth; ++x) {
                for (int y = ChartLayout.panetop[0]; y < ChartLayout.panetop[1] - 1; ++y)
                    dark += qGray(image.pixel(x, y)) < 64;
                for (int y = ChartLayout.plotbottom + ChartLayout.charheight + 3; y < ChartScreen.bottom; ++y)
                    dateInk += qGray(image.pixel(x, y)) < 128;
            }
            EXPECT_GT(dark, 10) << "bar " << bar;
            EXPECT_GT(dateInk, 10) << "bar " << bar;
            const auto readout = readoutAt(over(bar).x(), over(bar).y());
            ASSERT_TRUE(readout);
            EXPECT_TRUE(readout->status.startsWith(
                isoDate(static_cast<uint16_t>(tqGetArrayItem(&ChartBars.date, static_cast<uint16_t>(bar))))))
                << readout->status.toStdString();
        }
        closeChartWindow();
        QCoreApplication::processEvents();
    }
}

TEST_F(ChartViewTest, TheDateRowNamesTheYears) {
    // 600 weekdays from January 2000: the newest bars reach into 2002.
    frmChart *window = open(600);
    ASSERT_TRUE(window);
    for (int i = 0; i < 12; ++i)
        QTest::keyClick(window, Qt::Key_Minus);
    // Where a year starts, a tick runs down through the row.
    int yearStart = -1;
    int16_t y0 = 0, m = 0, d = 0, y1 = 0;
    for (int bar = ChartView.first + 1; bar <= ChartView.last && yearStart < 0; ++bar) {
        tqJulianToYMD(static_cast<uint16_t>(tqGetArrayItem(&ChartBars.date, static_cast<uint16_t>(bar - 1))), &y0, &m, &d);
        tqJulianToYMD(static_cast<uint16_t>(tqGetArrayItem(&ChartBars.date, static_cast<uint16_t>(bar))), &y1, &m, &d);
        if (y1 != y0)
            yearStart = bar;
    }
    ASSERT_GE(yearStart, 0);
    const QImage image = window->Picchart->image();
    const int x = ChartLayout.firstbarx + (yearStart - ChartView.first) * ChartLayout.barwidth;
    const int y = ChartLayout.plotbottom + ChartLayout.charheight + 3 + ChartLayout.charheight / 2;
    EXPECT_LT(qGray(image.pixel(x, y)), 64);
    EXPECT_EQ(isoDate(tqYMDToJulian(2012, 12, 14)), QStringLiteral("2012-12-14"));
}

}  // namespace
