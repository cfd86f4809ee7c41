// The scan window: its controls, the scans' lines in both lists, the
// explanations from "candle.txt" with the high-volume remark, opening a chart
// from a line, the resize rules, and image button 6 of the main window.
#include "chart/tech_settings.h"
#include "gui/chart_window/chart_window.h"
#include "gui/main_window/main_window.h"
#include "gui/scan_window/scan_window.h"
#include "gui/widgets/grid_control.h"
#include "market/refresh_timer.h"
#include "message_capture.h"
#include "platform/twips.h"
#include "scan_fixture.h"

#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <pictolist/custom_list_box.h>

using namespace tarvex;

namespace {

// Converts a UTF-8 literal, so non-ASCII text in expectations is read correctly.
QString q(const char *text) { return QString::fromUtf8(text); }

class ScanWindowTest : public scantest::ScanFolderTest {
protected:
    // candle.txt holds one section per signal name, with its explanation in expl. Hammer also
    // carries UpDown=1. There is no section for "Unknown Signal", which the click test relies on.
    void SetUp() override {
        ScanFolderTest::SetUp();
        home_.write("candle.txt",
                    "[RSI Buy]\nexpl=The RSI came back above 30.\n"
                    "[Hammer]\nUpDown=1\nexpl=A hammer.\n"
                    "[WilliamsR Buy]\nexpl=Williams buy.\n");
    }
    // The chart window and chart are closed, and queued events run, before the base class tears
    // down the folder the files live in.
    void TearDown() override {
        closeChartWindow();
        CloseChart();
        QCoreApplication::processEvents();
        ScanFolderTest::TearDown();
    }
    // A window over the quote table, loaded (its scans run).
    std::unique_ptr<frmScanStocks> loadedWindow() {
        // Showing the window before Form_Load matters because Form_Load is what runs the scans and
        // fills both lists.
        auto window = std::make_unique<frmScanStocks>(quotes_, nullptr);
        window->show();
        window->Form_Load();
        return window;
    }
    // Adds one scan line to both lists, the way a scan would. The volume percent is kept in the
    // Qt::UserRole data of the List1 item, and the picture list gets picture 0.
    static void addLine(frmScanStocks &window, const char *line, int volumePercent) {
        auto *item = new QListWidgetItem(q(line), window.List1);
        item->setData(Qt::UserRole, volumePercent);
        window.CustomListBox1->AddItem(q(line), 0);
    }
    // setCurrentRow alone does not run the window's click handler, so List1_Click is called
    // directly afterwards.
    static void clickListLine(frmScanStocks &window, int row) {
        window.List1->setCurrentRow(row);
        window.List1_Click();
    }
};

// Three shares are listed, but MISS has no price file. HAM's bars form a hammer and WIL's give a
// Williams %R buy. So exactly two lines are expected, and the failure is reported once at the end,
// not per scan.
TEST_F(ScanWindowTest, LoadingRunsTheScansIntoBothListsWithPictures) {
    shares("HAM,Hammer Inc\nMISS,Missing\nWIL,Williams Corp\n");
    writePrices("HAM", scantest::hammerBars());
    writePrices("WIL", scantest::williamsBars(75, 70));
    tqtest::MessageCapture messages;
    const auto window = loadedWindow();

    EXPECT_EQ(window->windowTitle(), q("Scan"));
    EXPECT_EQ(window->Command1->text(), q("Suorita"));
    EXPECT_EQ(window->Label1->text(), q("Chart patterns / Candle sticks  / buy & sell signals"));
    EXPECT_EQ(window->Text1->toPlainText(),
              q("Click once you get explanation, Double click ,shows Chart\n"));
    EXPECT_EQ(window->CustomListBox1->imageCount(), 3);
    EXPECT_EQ(window->MSHFlexGrid1->cols(), 3);

    QStringList lines;
    for (int i = 0; i < window->List1->count(); ++i)
        lines << window->List1->item(i)->text();
    ASSERT_EQ(window->List1->count(), 2) << lines.join(q(" | ")).toStdString();
    EXPECT_EQ(window->List1->item(0)->text(), q("HAM\tHammer \t"));
    EXPECT_EQ(window->List1->item(1)->text(), q("WIL\tWilliamsR Buy"));
    // The WIL line's volume percent, read back from Qt::UserRole, is 100. At that value no volume
    // remark is added to its explanation.
    EXPECT_EQ(window->List1->item(1)->data(Qt::UserRole).toInt(), 100);
    ASSERT_EQ(window->CustomListBox1->LCount(), 2);
    EXPECT_EQ(window->CustomListBox1->List(0), q("HAM\tHammer \t"));
    EXPECT_EQ(window->CustomListBox1->pictureIndex(0), 0);
    EXPECT_EQ(window->CustomListBox1->pictureIndex(1), 0);

    // The share without a price file is named once, in one message at the end.
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_TRUE(messages.shown[0].text.contains(q("MISS: "))) << messages.shown[0].text.toStdString();
    EXPECT_EQ(messages.shown[0].text.count(q("MISS: ")), 1);

    // Suorita runs the scans again and appends.
    window->Command1->click();
    EXPECT_EQ(window->List1->count(), 4);
    EXPECT_EQ(window->CustomListBox1->LCount(), 4);
}

// The section name is taken from the line's signal text. "Hammer \t", with its trailing space and
// tab, still finds [Hammer]. The volume percents 250 and 300 add the remark, while 190 and 100 do
// not.
TEST_F(ScanWindowTest, AClickExplainsTheSignalWithARemarkAboveNinetyPercentAndABit) {
    shares("");
    const auto window = loadedWindow();
    addLine(*window, "AAA\tRSI Buy", 250);
    addLine(*window, "BBB\tRSI Buy", 190);
    addLine(*window, "HAM\tHammer \t", 100);
    addLine(*window, "CCC\tUnknown Signal", 300);

    clickListLine(*window, 0);
    EXPECT_EQ(window->Text1->toPlainText(), q("The RSI came back above 30., maybe support conclusion."));
    clickListLine(*window, 1);
    EXPECT_EQ(window->Text1->toPlainText(), q("The RSI came back above 30."));
    clickListLine(*window, 2);
    EXPECT_EQ(window->Text1->toPlainText(), q("A hammer."));
    // No section: the text is emptied (the remark still follows the volume).
    clickListLine(*window, 3);
    EXPECT_EQ(window->Text1->toPlainText(), q(", maybe support conclusion."));

    // A click on the text hides it until the next explanation with a text.
    QTest::mouseClick(window->Text1->viewport(), Qt::LeftButton);
    EXPECT_FALSE(window->Text1->isVisible());
    clickListLine(*window, 1);
    EXPECT_TRUE(window->Text1->isVisible());
}

// The picture list's line "Rsi Buy" is explained through List1's line in the same row: RSI Buy,
// with its volume 250 and so the remark. Row 1 has no List1 line, so its own text "WilliamsR Buy"
// finds the section, and with no volume there is no remark.
TEST_F(ScanWindowTest, ThePictureListExplainsItsOwnSpellingThroughTheResultList) {
    shares("");
    const auto window = loadedWindow();
    new QListWidgetItem(q("AAA\tRSI Buy"), window->List1);
    window->List1->item(0)->setData(Qt::UserRole, 250);
    window->CustomListBox1->AddItem(q("AAA\tRsi Buy"), 0);
    window->CustomListBox1->AddItem(q("BBB\tWilliamsR Buy"), 0);  // no List1 line here

    const int rh = window->CustomListBox1->rowHeight();
    // A click at x 30 and half a row height lands in row 0. Adding one row height moves it to row
    // 1.
    QTest::mouseClick(window->CustomListBox1->TheList(), Qt::LeftButton, {}, QPoint(30, rh / 2));
    EXPECT_EQ(window->Text1->toPlainText(), q("The RSI came back above 30., maybe support conclusion."));
    QTest::mouseClick(window->CustomListBox1->TheList(), Qt::LeftButton, {}, QPoint(30, rh + rh / 2));
    EXPECT_EQ(window->Text1->toPlainText(), q("Williams buy."));
}

// Both shares' bars give a scan line, with AAA's first. A chart for BBB is opened first, so the
// double click must replace that window rather than reuse it.
TEST_F(ScanWindowTest, ADoubleClickOpensTheChartOfTheLinesShare) {
    shares("AAA,Alpha Oyj\nBBB,Beta Oyj\n");
    writePrices("AAA", scantest::williamsBars(75, 70));
    writePrices("BBB", scantest::williamsBars(25, 30));
    tarvex::SetDefaultTechSettings();
    const auto window = loadedWindow();
    ASSERT_EQ(window->List1->count(), 2);

    CurrentSymbol = q("BBB");
    OpenChart();
    ASSERT_NE(chartWindow(), nullptr);
    const QPointer<frmChart> first = chartWindow();

    window->List1->setCurrentRow(0);
    window->List1_DblClick();
    QCoreApplication::processEvents();
    // The first window counts as gone whether it was deleted or only hidden.
    EXPECT_TRUE(first.isNull() || !first->isVisible());
    ASSERT_NE(chartWindow(), nullptr);
    EXPECT_NE(chartWindow(), first.data());
    EXPECT_TRUE(chartWindow()->isVisible());
    EXPECT_EQ(CurrentSymbol, q("AAA"));
    EXPECT_EQ(CurrentCompany, q("Alpha Oyj"));
    // The new chart holds AAA's bars, which number 30.
    EXPECT_EQ(ChartBars.barsize, 30);

    // The picture list's double click does the same with its own line.
    const int rh = window->CustomListBox1->rowHeight();
    QTest::mouseDClick(window->CustomListBox1->TheList(), Qt::LeftButton, {}, QPoint(30, rh + rh / 2));
    EXPECT_EQ(CurrentSymbol, q("BBB"));
    EXPECT_EQ(CurrentCompany, q("Beta Oyj"));
    ASSERT_NE(chartWindow(), nullptr);
    EXPECT_TRUE(chartWindow()->isVisible());
}

// Sizes are compared in twips within 20, which allows for pixel rounding. At 8000 twips high, the
// text's top sits 1850 above the bottom and the picture list is 2200 shorter than the window.
TEST_F(ScanWindowTest, ResizingMovesTheExplanationAndStretchesThePictureList) {
    shares("");
    const auto window = loadedWindow();
    window->resize(twipsToPixels(9000), twipsToPixels(8000));
    QCoreApplication::processEvents();
    const int height = pixelsToTwips(window->height());
    EXPECT_NEAR(pixelsToTwips(window->Text1->y()), height - 1850, 20);
    EXPECT_NEAR(pixelsToTwips(window->CustomListBox1->height()), height - 2200, 20);

    const QRect text = window->Text1->geometry(), list = window->CustomListBox1->geometry();
    // At 900 twips the window is too low for those rules, so both widgets keep their geometry.
    window->resize(window->width(), twipsToPixels(900));
    QCoreApplication::processEvents();
    EXPECT_EQ(window->Text1->geometry(), text);
    EXPECT_EQ(window->CustomListBox1->geometry(), list);
}

// The first click creates and shows a scan window that has run its scan. The second deletes it, as
// the null QPointer shows, and makes a new one, again with the one WIL line.
TEST_F(ScanWindowTest, ImageButtonSixOpensAFreshScanWindow) {
    shares("WIL,Williams Corp\n");
    writePrices("WIL", scantest::williamsBars(75, 70));
    Heksi main;
    main.LoadSymbolFile(scantest::qs(home_.str() + "/scan.sym"));
    EXPECT_EQ(main.cmdScan->toolTip(), q("Remeber load historical data"));
    main.cmdScan->click();
    const QPointer<frmScanStocks> first = main.scanWindow();
    ASSERT_FALSE(first.isNull());
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(first->List1->count(), 1);
    // The scan window does not start the main window's refresh timer.
    EXPECT_FALSE(main.refreshTimer().isActive());  // it was never started here

    main.cmdScan->click();
    EXPECT_TRUE(first.isNull());
    ASSERT_NE(main.scanWindow(), nullptr);
    EXPECT_EQ(main.scanWindow()->List1->count(), 1);

    main.close();
    // Closing the main window hides the scan window too.
    EXPECT_FALSE(main.scanWindow()->isVisible());
}

}  // namespace
