// The main window's share selection button, the web pages of the pop-up list
// and the "IntraDay Charts" label, with the browser seam replaced.
#include "core/program_folder.h"
#include "core/share_lists.h"
#include "files/app_settings.h"
#include "gui/main_window/main_window.h"
#include "gui/select_window/select_window.h"
#include "gui/widgets/grid_control.h"
#include "market/intraday_page.h"
#include "message_capture.h"
#include "platform/desktop.h"
#include "platform/twips.h"
#include "test_support.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace tarvex;

namespace {

QString q(const char *text) { return QString::fromUtf8(text); }
QString qs(const std::string &text) { return QString::fromStdString(text); }

// Each test gets a temporary program folder that is also the current folder, fresh settings with
// test host names, and a URL opener that only records, so pages are never really opened.
class MainWindowLinksTest : public ::testing::Test {
protected:
    void SetUp() override {
        previousFolder_ = QDir::currentPath();
        setProgramFolder(qs(home_.str()));
        QDir::setCurrent(qs(home_.str()));
        appSettings() = AppSettings{};
        // Settings are reset first so hosts or paths left by an earlier test cannot reach the
        // expected URLs built from web.test.
        appSettings().path = QDir(qs(home_.str())).filePath(q("brenvik.ini"));
        appSettings().hosts.web = q("web.test");
        appSettings().hosts.webIn = q("in.test");
        appSettings().hosts.image = q("img.test");
        appSettings().hosts.imageUk = q("uk.test");
        // The opener in place before is kept so TearDown can put it back; the recorder reports
        // every URL as opened.
        previousOpener_ = setUrlOpener([this](const QUrl &url) {
            opened << url;
            return true;
        });
        // The lines are unsorted on purpose: the grid sorts by symbol, so rows 1 to 4 hold AAPL,
        // HSBA.L, MSFT and NOKIA.HE.
        home_.write("shares.sym", "MSFT,Microsoft\nHSBA.L,HSBC Holdings plc\nAAPL,Apple Inc.\n"
                                  "NOKIA.HE,Nokia Oyj\n");
        // No share is chosen at the start, which the first pop-up choice of the pop-up test relies
        // on.
        CurrentSymbol.clear();
    }
    void TearDown() override {
        // Restoring the opener matters because the recorder captures this fixture, which is gone
        // after the test.
        setUrlOpener(std::move(previousOpener_));
        QDir::setCurrent(previousFolder_);
    }
    // The window must be exposed before the file is loaded and clicked, since clicks are aimed by
    // the cells' drawn rectangles.
    void showWindow(Heksi &window) {
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        window.LoadSymbolFile(q("shares.sym"));
    }
    // The point is taken from the cell's model index, so a click lands on whatever row is drawn
    // there after sorting.
    void clickCell(Heksi &window, int row, int col) {
        QTableView *table = window.grid().widget();
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                          table->visualRect(window.grid().cells().index(row, col)).center());
    }
    void chooseFromPopUp(Heksi &window, int item) {
        window.cmdPopUp->click();
        ASSERT_TRUE(window.List1->isVisible());
        QTest::mouseClick(window.List1->viewport(), Qt::LeftButton, {},
                          window.List1->visualItemRect(window.List1->item(item)).center());
    }

    tqtest::TempDir home_;
    QString previousFolder_;
    UrlOpener previousOpener_;
    QList<QUrl> opened;
};

// Row 2 is HSBA.L: item 0 gives the /q/h page with the symbol in lower case, item 4 gives /q/op
// with it as it stands, and after choosing row 3, MSFT, item 1 gives /q/pr.
TEST_F(MainWindowLinksTest, ThePopUpItemsOpenTheCurrentSharesPages) {
    Heksi window;
    showWindow(window);

    // No share clicked yet: said, nothing opened.
    {
        tqtest::MessageCapture messages;
        chooseFromPopUp(window, 0);
        ASSERT_EQ(messages.shown.size(), 1);
        EXPECT_TRUE(messages.shown[0].text.contains(q("Click a share")));
        EXPECT_TRUE(opened.isEmpty());
    }

    clickCell(window, 2, 1);  // rows sorted by symbol: AAPL, HSBA.L, MSFT, NOKIA.HE
    ASSERT_EQ(CurrentSymbol, q("HSBA.L"));
    chooseFromPopUp(window, 0);
    chooseFromPopUp(window, 4);
    clickCell(window, 3, 1);
    chooseFromPopUp(window, 1);
    EXPECT_EQ(opened, QList<QUrl>({QUrl(q("http://web.test/q/h?s=hsba.l")),
                                   QUrl(q("http://web.test/q/op?s=HSBA.L")),
                                   QUrl(q("http://web.test/q/pr?s=MSFT"))}));
    EXPECT_FALSE(window.List1->isVisible());
}

TEST_F(MainWindowLinksTest, TheIntradayLabelWritesAndOpensThePage) {
    Heksi window;
    showWindow(window);
    EXPECT_TRUE(window.lblIntraday->text().contains(q(">IntraDay Charts<")));
    EXPECT_EQ(window.lblIntraday->cursor().shape(), Qt::PointingHandCursor);
    // The label must lie inside the window's face and clear of the grid.
    EXPECT_TRUE(window.centralWidget()->rect().contains(window.lblIntraday->geometry()));
    EXPECT_FALSE(window.lblIntraday->geometry().intersects(window.grid().widget()->geometry()));

    QTest::mouseClick(window.lblIntraday, Qt::LeftButton, {}, window.lblIntraday->rect().center());
    const QString page = QDir(qs(home_.str())).filePath(q("techintra.htm"));
    ASSERT_EQ(opened, QList<QUrl>({QUrl::fromLocalFile(page)}));
    // The shares are expected in the grid's sorted order, not the file's.
    const QList<SymbolLine> shares = {{q("AAPL"), q("Apple Inc.")},
                                      {q("HSBA.L"), q("HSBC Holdings plc")},
                                      {q("MSFT"), q("Microsoft")},
                                      {q("NOKIA.HE"), q("Nokia Oyj")}};
    EXPECT_EQ(tqtest::readFile(page.toStdString()), intradayPage(shares, appSettings().hosts).toStdString());
}

// Country 0 is Alpha, whose two shares fill the unselected list in file order, so item 1 is
// AAA.HE.
TEST_F(MainWindowLinksTest, ImageButtonFourOpensAFreshSelectionWindow) {
    home_.write("countries.txt", "Alpha\n");
    home_.write("Alpha.sym", "CCC.HE,Cee Oyj\nAAA.HE,Ay Oyj\n");
    Heksi window;
    showWindow(window);
    window.cmdSelect->click();
    frmSelect *select = window.selectWindow();
    ASSERT_NE(select, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(select));
    emit select->cboCountry->activated(0);
    ASSERT_EQ(select->lstUnselected->count(), 2);
    emit select->lstUnselected->itemDoubleClicked(select->lstUnselected->item(1));

    // A second click closes the open window and opens an empty one.
    window.cmdSelect->click();
    // Queued events run here so that the first window's closing is handled before the new window
    // is read.
    QCoreApplication::processEvents();
    ASSERT_NE(window.selectWindow(), nullptr);
    select = window.selectWindow();
    EXPECT_EQ(select->lstSelected->count(), 0);
    emit select->cboCountry->activated(0);
    emit select->lstUnselected->itemDoubleClicked(select->lstUnselected->item(1));
    window.grid().setColWidth(1, 600);  // the grid's widths are set again after Ok
    select->cmdOk->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(window.selectWindow(), nullptr);  // closed and deleted
    EXPECT_EQ(window.grid().rows(), 2);
    EXPECT_EQ(window.grid().textMatrix(1, 0), q("AAA.HE"));
    // 2455 twips is the company column's width set again after Ok, replacing the 600 set above.
    EXPECT_EQ(window.grid().widget()->columnWidth(1), twipsToPixels(2455));
    // Only the one chosen share is left in the symbol list.
    EXPECT_EQ(SymbolList, QStringList({q("AAA.HE")}));
}

}  // namespace
