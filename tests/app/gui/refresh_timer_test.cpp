// The refresh timer driven tick by tick: the first refresh at the first tick,
// the countdown bar's width, and the countdown reset by a parsed quote.
#include "core/cell_table.h"
#include "gui/widgets/grid_control.h"
#include "gui/main_window/main_window.h"
#include "market/quote_refresh.h"
#include "market/refresh_timer.h"
#include "market_test_support.h"
#include "message_capture.h"
#include "platform/http_client.h"
#include "platform/twips.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

using namespace tarvex;

namespace {

TEST(RefreshTimer, RefreshesAtTheFirstTickThenEveryThirtyTicks) {
    RefreshTimer timer;
    int refreshes = 0;
    QList<int> widths;
    timer.onRefresh = [&refreshes] { ++refreshes; };
    timer.onBarWidth = [&widths](int twips) { widths << twips; };
    RefreshCountdown = 12;
    timer.arm();
    EXPECT_EQ(RefreshCountdown, 1);
    EXPECT_EQ(timer.interval(), 10000);

    timer.tick();
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(widths, QList<int>{1800});
    for (int i = 0; i < 29; ++i)
        timer.tick();
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(widths.last(), 60);
    EXPECT_EQ(widths.at(1), 1740);
    timer.tick();
    EXPECT_EQ(refreshes, 2);
    EXPECT_EQ(widths.last(), 1800);
}

TEST(RefreshTimer, AParsedQuotePutsTheNextRefreshThirtyTicksAway) {
    CellTable grid;
    HttpClient client;
    QuoteRefresh refresh(grid, client);
    RefreshTimer timer;
    int refreshes = 0;
    timer.onRefresh = [&refreshes] { ++refreshes; };
    timer.arm();
    timer.tick();
    for (int i = 0; i < 20; ++i)
        timer.tick();
    ASSERT_TRUE(refresh.updyahoo2(QStringLiteral("MSFT,20,x,y,0.5,1,2,3,4,5,6")));
    EXPECT_EQ(RefreshCountdown, 30);
    for (int i = 0; i < 29; ++i)
        timer.tick();
    EXPECT_EQ(refreshes, 1);
    timer.tick();
    EXPECT_EQ(refreshes, 2);
}

class MainWindowMarketTest : public tqtest::MarketTest {};

TEST_F(MainWindowMarketTest, TheTickRefreshesTheGridAndHidesTheWaitButton) {
    server_.setHandler([](const tqtest::HttpRequestSeen &) {
        return tqtest::HttpAnswer::text("MSFT,20,x,y,-0.5,1,2,3,4,5,6");
    });
    write("list.sym", "MSFT,Microsoft\nORCL,Oracle\n");
    Heksi window;
    window.LoadSymbolFile(QStringLiteral("list.sym"));
    window.show();
    EXPECT_FALSE(window.cmdWait->isHidden());
    window.refreshTimer().arm();
    window.refreshTimer().tick();
    EXPECT_TRUE(window.cmdWait->isHidden());
    EXPECT_EQ(window.grid().textMatrix(1, 2), QStringLiteral("-2.50 %"));
    EXPECT_NE(window.lblLastRefresh->text(), QStringLiteral("No update done"));
    EXPECT_EQ(window.shpCountdown->width(), twipsToPixels(1800));
    window.refreshTimer().tick();
    EXPECT_EQ(window.shpCountdown->width(), twipsToPixels(29 * 60));
}

TEST_F(MainWindowMarketTest, LoadHistoricalDataWritesEachSharesFileAndReportsRefusedSymbols) {
    server_.route("/table.csv", tqtest::HttpAnswer::text("Date,Open,High,Low,Close,Volume\n5-Jan-04,1,2,0.5,1.5,10\n"));
    write("list.sym", "MSFT,Microsoft\nNOK1V.HE,Nokia\nTxtInfo,Evil\n");
    Heksi window;
    window.LoadSymbolFile(QStringLiteral("list.sym"));
    tqtest::MessageCapture messages;
    window.cmdLoadHistory_Click();
    EXPECT_EQ(tqtest::fileBytes(inHome("NOK1V_HE.txt")),
              QByteArray("DATE,OPEN,HIGH,LOW,CLOSE,VOLUME\r\n04/01/05,1,2,0.5,1.5,10\r\n"));
    EXPECT_TRUE(QFile::exists(inHome("MSFT.txt")));
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_TRUE(messages.shown.at(0).text.contains(QStringLiteral("\"TxtInfo\""))) << messages.shown.at(0).text.toStdString();
    EXPECT_FALSE(QFile::exists(inHome("TXTINFO.TXT")) || QFile::exists(inHome("TxtInfo.txt")));
    EXPECT_TRUE(window.lblLoadHistory->isHidden());
    EXPECT_TRUE(window.lblLoadingWait->isHidden());
    EXPECT_EQ(server_.requests().size(), 2);
}

}  // namespace
