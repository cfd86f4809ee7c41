// The chart window: opening from the main window, zoom and scrolling keys,
// resizing, the readout and pivots on the window, trend lines, saving,
// printing and closing.
#include "chart/chart_navigation.h"
#include "chart/chart_print.h"
#include "chart/chart_save.h"
#include "chart/pivots.h"
#include "chart_window_fixture.h"
#include "gui/main_window/main_window.h"
#include "message_capture.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPrinter>
#include <QRadioButton>
#include <QTest>

using namespace tarvex;
using charttest::ChartFolderTest;
using charttest::qs;

namespace {

// Shorthand for a UTF-8 literal as a QString.
QString q(const char *text) { return QString::fromUtf8(text); }

// Pixels per bar for the current plot width and bar count; the tests expect 7 on opening and one
// more or one less after each zoom step.
int spacing() {
    return pixelsPerBar(ChartLayout.plotright - ChartLayout.plotleft + 1, ChartView.perscreen);
}

using charttest::ChartWindowTest;

TEST_F(ChartWindowTest, OpensThreeZoomStepsInOnTheNewestBars) {
    frmChart *window = open();
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), q("NOK1V.HE  Nokia Oyj - Historical Chart"));
    EXPECT_EQ(window->txtLabel9->text(), q("Nokia Oyj"));
    // No placeholder texts before the pointer first comes over the chart.
    EXPECT_EQ(window->lblstatus->text(), q(""));
    EXPECT_EQ(window->candlests->text(), q(""));
    EXPECT_EQ(spacing(), 7);
    EXPECT_EQ(ChartView.last, 499);
    // The view ends at the newest bar, 499, and shows perscreen bars before it.
    EXPECT_EQ(ChartView.first, 500 - ChartView.perscreen);
    // The bars fill the plot: at most one slot's width is left over.
    const int plotWidth = ChartLayout.plotright - ChartLayout.plotleft + 1;
    // The bar count is chosen so the slots fill the plot, leaving less than one bar width unused.
    EXPECT_LT(plotWidth - ChartView.perscreen * ChartLayout.barwidth, ChartLayout.barwidth);
    // The price file's name is no longer written under the chart.
    EXPECT_STREQ(ChartScreen.footer, "^");
    // The chart's screen extents are inclusive pixel coordinates, one less than the picture's
    // size.
    EXPECT_EQ(ChartScreen.right, window->Picchart->width() - 1);
    EXPECT_EQ(ChartScreen.bottom, window->Picchart->height() - 1);
}

TEST_F(ChartWindowTest, TheMenusAreSeparatedByRealSeparators) {
    frmChart *window = open();
    ASSERT_TRUE(window);
    QMenu *commands = window->findChild<QMenu *>(QStringLiteral("mnuCmd"));
    ASSERT_TRUE(commands);
    int separators = 0;
    for (const QAction *action : commands->actions()) {
        separators += action->isSeparator() ? 1 : 0;
        // Separators must be real separator actions; no action text may contain an underscore.
        EXPECT_FALSE(action->text().contains(QLatin1Char('_'))) << action->text().toStdString();
    }
    EXPECT_EQ(separators, 4);
}

TEST_F(ChartWindowTest, KeysAndArrowPicturesScrollAndZoom) {
    frmChart *window = open();
    ASSERT_TRUE(window);
    // Visible bar count at the opening zoom, used to predict the scroll steps.
    const int n = ChartView.perscreen;
    QTest::keyClick(window, Qt::Key_Home);
    EXPECT_EQ(ChartView.first, 0);
    EXPECT_EQ(ChartView.last, n - 1);
    QTest::keyClick(window, Qt::Key_End);
    EXPECT_EQ(ChartView.last, 499);
    QTest::mouseClick(window->Image1, Qt::LeftButton);
    // Image1 scrolls back half a screen from the newest view; with n = 100, first becomes 500 -
    // 100 - 50 = 350.
    EXPECT_EQ(ChartView.first, static_cast<int>(std::nearbyint(500 - n - n / 2.0)));
    QTest::mouseClick(window->Image2, Qt::LeftButton);
    EXPECT_EQ(ChartView.last, 499);
    // Minus zooms out one step (7 to 6 pixels) and Equal zooms back in; the menu entries below do
    // the same.
    QTest::keyClick(window, Qt::Key_Minus);
    EXPECT_EQ(spacing(), 6);
    QTest::keyClick(window, Qt::Key_Equal);
    EXPECT_EQ(spacing(), 7);
    window->mnuZoomIn->trigger();
    EXPECT_EQ(spacing(), 8);
    window->mnuZoomOut->trigger();
    EXPECT_EQ(spacing(), 7);
    // A key changes the picture: it is repainted, not recomputed.
    const QImage before = window->Picchart->image();
    QTest::keyClick(window, Qt::Key_Home);
    // Only a changed image is required, taken from the picture's buffer after the key.
    EXPECT_NE(window->Picchart->image(), before);
}

TEST_F(ChartWindowTest, ResizingKeepsTheBarSpacing) {
    frmChart *window = open();
    ASSERT_TRUE(window);
    const int n = ChartView.perscreen;
    // Widening by 210 px at 7 px per bar adds 210 / 7 = 30 bars, while the view stays on the
    // newest bar.
    window->resize(window->width() + 210, window->height() + 60);
    QCoreApplication::processEvents();
    // The backing image is reallocated to the new width, not left at the old size.
    EXPECT_EQ(window->Picchart->image().width(), window->Picchart->width());
    EXPECT_EQ(spacing(), 7);
    EXPECT_EQ(ChartView.perscreen, n + 30);
    EXPECT_EQ(ChartView.last, 499);
    const int plotWidth = ChartLayout.plotright - ChartLayout.plotleft + 1;
    EXPECT_LT(plotWidth - ChartView.perscreen * ChartLayout.barwidth, ChartLayout.barwidth);
    EXPECT_EQ(window->txtLabel9->width(), window->Picchart->width() - 2);
    EXPECT_EQ(window->Image2->geometry().right(), window->Picchart->geometry().right());
}

TEST_F(ChartWindowTest, TheEKeyClosesAndThePlaceIsRemembered) {
    frmChart *window = open();
    ASSERT_TRUE(window);
    // Events are processed so the new geometry reaches the window before it closes and saves its
    // place.
    window->setGeometry(140, 120, 900, 640);
    QCoreApplication::processEvents();
    QTest::keyClick(window, Qt::Key_E);
    QCoreApplication::processEvents();
    EXPECT_EQ(chartWindow(), nullptr);
    EXPECT_EQ(ChartBars.close.base, nullptr);  // the chart is freed
    // Closing stores the window's place, which the next open() uses.
    EXPECT_GT(SavedChartPos.left, 0.0f);
    EXPECT_GT(SavedChartPos.width, 0.0f);
    // The next chart opens where this one was.
    frmChart *again = open();
    ASSERT_TRUE(again);
    // Only the size is compared; the position can be moved by the window system.
    EXPECT_EQ(again->geometry().size(), QSize(900, 640));
}

// No price file is written, so OpenChart has nothing to open.
TEST_F(ChartWindowTest, AMissingPriceFileIsOneMessageAndLeavesTheWindowClosed) {
    tqtest::MessageCapture messages;
    OpenChart();
    QCoreApplication::processEvents();
    EXPECT_EQ(chartWindow(), nullptr);
    // Exactly one message; a second box or a half-opened window would count as failure.
    ASSERT_EQ(messages.shown.size(), 1);
    const Message &shown = messages.shown[0];
    EXPECT_TRUE(shown.text.contains(q("no price data for NOK1V.HE (Nokia Oyj)"))) << shown.text.toStdString();
    EXPECT_TRUE(shown.text.contains(q("\"Load Historical Data\""))) << shown.text.toStdString();
    EXPECT_TRUE(shown.detail.contains(q("NOK1V_HE.txt"))) << shown.detail.toStdString();
    // The detail carries the library's file-open error text, compared without surrounding
    // whitespace.
    EXPECT_TRUE(shown.detail.contains(statusMessage(TQ_ERR_FILE_OPEN).trimmed()));
    EXPECT_EQ(ChartBars.close.base, nullptr);
}

TEST_F(ChartWindowTest, TheMouseShowsTheReadoutAndMovesTheCrossLine) {
    frmChart *window = open();
    ASSERT_TRUE(window);
    const int bar = 495;
    // The centre of bar 495's slot: firstbarx plus its offset from the first visible bar in bar
    // widths, plus half a width.
    const int x = ChartLayout.firstbarx + (bar - ChartView.first) * ChartLayout.barwidth +
                  ChartLayout.barwidth / 2;
    QTest::mouseMove(window->Picchart, QPoint(x, ChartLayout.panetop[0] + 30));
    EXPECT_EQ(window->Picchart->crossLineX(), x);
    EXPECT_TRUE(window->lblstatus->text().contains(q("   O: "))) << window->lblstatus->text().toStdString();
    // The tooltip mirrors the candle-pattern text shown in the window.
    EXPECT_EQ(window->Picchart->toolTip(), window->candlests->text());
    const QString status = window->lblstatus->text();
    // Over the scale column only the cross line moves.
    window->Picchart_MouseMove(1, 100);
    EXPECT_EQ(window->Picchart->crossLineX(), 1);
    EXPECT_EQ(window->lblstatus->text(), status);
}

TEST_F(ChartWindowTest, PivotsFillTheTableAndPlaceTheLines) {
    frmChart *window = open();
    ASSERT_TRUE(window);
    // The test computes the levels itself from the same bars the window holds.
    const auto levels = pivotLevels(ChartBars, 10);
    ASSERT_TRUE(levels);
    EXPECT_EQ(window->txtsup1->text(), pivotTexts(*levels).support1);
    EXPECT_EQ(window->txtres2->text(), pivotTexts(*levels).resistance2);
    // The expected row comes from the same price-to-row mapping the window uses; it must exist for
    // the check to mean anything.
    const auto y = paneRow(ChartLayout, 0, levels->support1);
    ASSERT_TRUE(y);
    EXPECT_TRUE(window->Picchart->support1.shown);
    EXPECT_EQ(window->Picchart->support1.y, *y);
    // The resistance line starts in the right half of the picture.
    EXPECT_GT(window->Picchart->resistance1.left, window->Picchart->width() / 2);
    // The pivot table's frame stays hidden until Check1 is ticked, and each click toggles it.
    EXPECT_FALSE(window->Frame1->isVisible());
    window->Check1->click();
    EXPECT_TRUE(window->Frame1->isVisible());
    window->Check1->click();
    EXPECT_FALSE(window->Frame1->isVisible());
}

TEST_F(ChartWindowTest, TwoClicksDrawATrendLine) {
    frmChart *window = open();
    ASSERT_TRUE(window);
    const QImage before = window->Picchart->image();
    // The first click only records the start and draws nothing.
    window->Picchart_MouseDown(10, 20);
    EXPECT_EQ(window->LineStart, QPoint(10, 20));
    EXPECT_EQ(window->Picchart->image(), before);
    window->Picchart_MouseDown(200, 80);
    EXPECT_EQ(window->LineStart, QPoint(0, 0));
    const QImage after = window->Picchart->image();
    // The second click draws from (10, 20) to (200, 80) and clears LineStart; the midpoint (105,
    // 50) must be black.
    EXPECT_EQ(after.pixelColor(105, 50), QColor(Qt::black));
    EXPECT_EQ(after.pixelColor(10, 20), QColor(Qt::black));
    // A third click starts a new line; one started in column 0 is not kept.
    window->Picchart_MouseDown(300, 40);
    EXPECT_EQ(window->LineStart, QPoint(300, 40));
    window->Picchart_MouseDown(320, 60);
    // After 300,40 and 320,60 complete a line, a start at x = 0 is dropped, so the next click at
    // 100,100 becomes the start.
    window->Picchart_MouseDown(0, 50);
    window->Picchart_MouseDown(100, 100);
    EXPECT_EQ(window->LineStart, QPoint(100, 100));
}

TEST_F(ChartWindowTest, SavesThePictureAsABitmapInTheProgramFolder) {
    // A symbol with a slash: its price file uses & and its bitmap uses _ in the slash's place.
    CurrentSymbol = q("BRK/A");
    writePrices("BRK&A.txt", 300);
    frmChart *window = open(300);
    ASSERT_TRUE(window);
    tqtest::MessageCapture messages;
    const QString path = window->mnuSaveChart_Click();
    EXPECT_EQ(path, qs(this->path("BRK_A.BMP")));
    // The user is told where the picture went.
    ASSERT_EQ(messages.shown.size(), 1);
    // The message ends with the path in the platform's native separators.
    EXPECT_TRUE(messages.shown[0].text.endsWith(QDir::toNativeSeparators(path))) << messages.shown[0].text.toStdString();
    QImage saved(path, "BMP");
    ASSERT_FALSE(saved.isNull());
    EXPECT_EQ(saved.size(), window->Picchart->image().size());
    // Converted to RGB32 before comparing, since a loaded BMP need not have the picture's pixel
    // format.
    EXPECT_EQ(saved.convertToFormat(QImage::Format_RGB32), window->Picchart->image());
}

TEST(ChartBitmapName, TheSymbolBecomesASafeFileName) {
    struct Case {
        const char *symbol, *name;
    } cases[] = {{"NOK1V.HE", "NOK1V.BMP"}, {"BRK/A", "BRK_A.BMP"}, {"^DJI", "^DJI.BMP"},
                 {".DJI", "_.BMP"}, {"../../x", "_.BMP"}, {"a\\b c", "a_b_c.BMP"}};
    // Each case in the table sets the rule: the name stops at the first dot, slashes, backslashes
    // and spaces become _, and an empty stem such as ".DJI" or "../../x" becomes "_".
    for (const Case &c : cases)
        EXPECT_EQ(chartBitmapName(q(c.symbol)), q(c.name)) << c.symbol;
}

TEST_F(ChartWindowTest, PrintsOnAPdfPrinter) {
    frmChart *window = open();
    ASSERT_TRUE(window);
    const std::string pdf = path("chart.pdf");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(qs(pdf));
    // Saved so the test can prove that printing leaves the window's view as it was.
    const int first = ChartView.first, perscreen = ChartView.perscreen;
    ASSERT_TRUE(PrintChart(printer));
    // The output starts with the PDF signature and holds more than 5000 bytes.
    EXPECT_EQ(tqtest::readFile(pdf).substr(0, 5), "%PDF-");
    EXPECT_GT(tqtest::readFile(pdf).size(), 5000u);
    // The page shows the whole chart, its one-pixel lines included: the blue
    // and red averages over the prices and the indicators under them.
    const QImage page = chartPageImage(QSize(3508, 2480), 300);
    ASSERT_EQ(page.size(), QSize(2338, 1653));
    int blue = 0, red = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            // Only exact pure blue and pure red pixels count, so the one-pixel average lines must
            // survive scaling.
            blue += page.pixel(x, y) == qRgb(0, 0, 255);
            red += page.pixel(x, y) == qRgb(255, 0, 0);
        }
    EXPECT_GT(blue, 2000);
    EXPECT_GT(red, 2000);
    // A portrait page carries the chart in its upper half.
    const QImage portrait = chartPageImage(QSize(1240, 1754), 150);
    // On a portrait page the lower half stays white and the upper half carries ink.
    EXPECT_EQ(portrait.pixel(600, 1200), qRgb(255, 255, 255));
    EXPECT_NE(portrait.pixel(600, 300), qRgb(255, 255, 255));
    // The window's chart is untouched.
    EXPECT_EQ(ChartView.first, first);
    EXPECT_EQ(ChartView.perscreen, perscreen);
    EXPECT_EQ(ChartScreen.right, window->Picchart->width() - 1);
}

TEST_F(ChartWindowTest, NewSettingsRedrawTheOpenChart) {
    frmChart *window = open();
    ASSERT_TRUE(window);
    window->mnuTechSet->trigger();
    // The dialog opened by the menu is reached through techSettingsDialog().
    frmSetTech *dialog = techSettingsDialog();
    ASSERT_NE(dialog, nullptr);
    dialog->optLine->setChecked(true);
    ASSERT_TRUE(dialog->cmdOk_Click());
    // Choosing optLine and pressing OK redraws the open chart at once with the line type the test
    // expects, 5.
    EXPECT_EQ(ChartScreen.lines[1].linetype, 5);
}

TEST_F(ChartWindowTest, TheMainWindowReadsTheSettingsOpensChartsAndClosesThem) {
    // ChartType=2 in tech.ini is read during startup.
    home_.write("tech.ini", "[p]\nChartType=2\n");
    writePrices("NOK1V_HE.txt", 200);
    Heksi main;
    main.startUp(false);
    EXPECT_EQ(ChartType, 2);
    CurrentSymbol = q("NOK1V.HE");
    emit main.chartRequested();
    frmChart *first = chartWindow();
    ASSERT_NE(first, nullptr);
    // The same line type as the dialog test, so ChartType 2 from the file draws the same way.
    EXPECT_EQ(ChartScreen.lines[1].linetype, 5);
    // A second request replaces the window.
    emit main.chartRequested();
    // Events are processed so the replaced window is gone before the next check.
    QCoreApplication::processEvents();
    ASSERT_NE(chartWindow(), nullptr);
    EXPECT_NE(chartWindow(), first);
    // Closing the main window also closes its chart.
    main.close();
    QCoreApplication::processEvents();
    EXPECT_EQ(chartWindow(), nullptr);
}

}  // namespace
