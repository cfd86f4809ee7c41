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
#include <QRegularExpression>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <QLabel>
#include <QPushButton>

using namespace tarvex;

namespace {

// Arming sets the countdown to 1, whatever it held (12 here), so the very first tick refreshes.
// Each tick reports the countdown bar's width at 60 twips per remaining tick: the refresh resets
// the countdown to 30, giving 30 × 60 = 1800. The next tick gives 29 × 60 = 1740, and the 29th
// tick after the refresh gives 1 × 60 = 60. Only the 30th tick after a refresh refreshes again.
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

// Twenty-one ticks leave the countdown at 10 (30 − 20). A quote line that updyahoo2 parses puts
// the countdown back to 30. So 29 further ticks pass without a refresh, and only the 30th brings
// the second one.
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
    // updyahoo2 must accept the line, or the countdown check below says nothing about a parsed
    // quote.
    ASSERT_TRUE(refresh.updyahoo2(QStringLiteral("MSFT,20,x,y,0.5,1,2,3,4,5,6")));
    EXPECT_EQ(RefreshCountdown, 30);
    for (int i = 0; i < 29; ++i)
        timer.tick();
    EXPECT_EQ(refreshes, 1);
    timer.tick();
    EXPECT_EQ(refreshes, 2);
}

// The fixture supplies a local HTTP server (server_), a temporary home folder with write and
// inHome, and the shared market setup.
class MainWindowMarketTest : public tqtest::MarketTest {};

// The server answers every quote request with the same line. Its change of −0.5 against the price
// 20 is what the grid shows as "-2.50 %".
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
    // One tick after arming performs the first refresh. That fills the grid, hides the wait button
    // and sets the countdown bar to the full 30 × 60 twips.
    window.refreshTimer().tick();
    EXPECT_TRUE(window.cmdWait->isHidden());
    EXPECT_EQ(window.grid().textMatrix(1, 2), QStringLiteral("-2.50 %"));
    EXPECT_NE(window.lblLastRefresh->text(), QStringLiteral("No update done"));
    EXPECT_EQ(window.shpCountdown->width(), twipsToPixels(1800));
    // The next tick only shortens the bar by one step of 60 twips.
    window.refreshTimer().tick();
    EXPECT_EQ(window.shpCountdown->width(), twipsToPixels(29 * 60));
}

// NOK1V.HE is saved as NOK1V_HE.txt, with the dot turned into an underscore. The header is written
// in capitals, lines end in CR LF, and the date 5-Jan-04 becomes 04/01/05. The share TxtInfo gets
// no file and makes no request, so the server sees exactly two.
TEST_F(MainWindowMarketTest, LoadHistoricalDataWritesEachSharesFileAndReportsTheFailedOnes) {
    server_.route("/table.csv", tqtest::HttpAnswer::text("Date,Open,High,Low,Close,Volume\n5-Jan-04,1,2,0.5,1.5,10\n"));
    write("list.sym", "MSFT,Microsoft\nNOK1V.HE,Nokia\nTxtInfo,Evil\n");
    Heksi window;
    window.LoadSymbolFile(QStringLiteral("list.sym"));
    tqtest::MessageCapture messages;
    window.cmdLoadHistory_Click();
    EXPECT_EQ(tqtest::fileBytes(inHome("NOK1V_HE.txt")),
              QByteArray("DATE,OPEN,HIGH,LOW,CLOSE,VOLUME\r\n04/01/05,1,2,0.5,1.5,10\r\n"));
    EXPECT_TRUE(QFile::exists(inHome("MSFT.txt")));
    // Neither spelling of a file for TxtInfo may exist, whatever case the name would be written
    // in.
    EXPECT_FALSE(QFile::exists(inHome("TXTINFO.TXT")) || QFile::exists(inHome("TxtInfo.txt")));
    EXPECT_EQ(server_.requests().size(), 2);
    // No box to click away: the report under the grid names the failed share
    // and why, and stays until the next download or refresh.
    EXPECT_TRUE(messages.shown.isEmpty());
    EXPECT_FALSE(window.fraReport->isHidden());
    EXPECT_TRUE(window.lblReport->text().startsWith(QStringLiteral("Done. 2 shares updated, 1 failed.")))
        << window.lblReport->text().toStdString();
    const QStringList failed = window.txtReport->toPlainText().split(QLatin1Char('\n'));
    ASSERT_EQ(failed.size(), 1);
    EXPECT_TRUE(failed.at(0).startsWith(QStringLiteral("TxtInfo: "))) << failed.at(0).toStdString();
    EXPECT_TRUE(window.lblLoadHistory->isHidden());
    EXPECT_TRUE(window.lblLoadingWait->isHidden());
    EXPECT_TRUE(window.cmdStop->isHidden());
    // The wait checks that the report is not hidden by a timer. Only the refresh below hides it.
    QTest::qWait(1200);
    EXPECT_FALSE(window.fraReport->isHidden());
    window.cmdRefresh_Click();
    EXPECT_TRUE(window.fraReport->isHidden());
}

// Three quick answers, then a ten-second delay, leave the download stuck on the fourth share. The
// stop button is clicked there from a single-shot timer. That timer can only fire because
// cmdLoadHistory_Click keeps the event loop running while it downloads.
TEST_F(MainWindowMarketTest, TheStopButtonEndsADownloadAndTheSharesNotReachedKeepTheirFiles) {
    // The first three answers come at once, the rest only after ten seconds.
    int asked = 0;
    server_.setHandler([&asked](const tqtest::HttpRequestSeen &) {
        tqtest::HttpAnswer answer =
            tqtest::HttpAnswer::text("Date,Open,High,Low,Close,Volume\n5-Jan-04,1,2,0.5,1.5,10\n");
        if (++asked > 3)
            answer.delayMs = 10000;
        return answer;
    });
    QString list;
    for (int i = 0; i < 20; ++i)
        list += QStringLiteral("S%1,Share %1\n").arg(i, 2, 10, QLatin1Char('0'));
    write("twenty.sym", list.toStdString());
    write("S19.txt", "old\r\n");
    Heksi window;
    window.LoadSymbolFile(QStringLiteral("twenty.sym"));
    window.show();
    QString progress;
    bool stopShown = false;
    // This callback runs 300 later, inside the download. It records the progress label and whether
    // Stop is visible, then clicks Stop.
    QTimer::singleShot(300, &window, [&] {
        progress = window.lblLoadHistory->text();
        stopShown = window.cmdStop->isVisible();
        window.cmdStop->click();
    });
    window.cmdLoadHistory_Click();
    EXPECT_TRUE(stopShown);
    // S00, S01 and S02 are the first three shares, so the label still names the third.
    EXPECT_EQ(progress, QStringLiteral("3 of 20: S02"));
    EXPECT_TRUE(window.lblReport->text().startsWith(QStringLiteral("Stopped. 3 shares updated, 0 failed. 17 not fetched.")))
        << window.lblReport->text().toStdString();
    EXPECT_TRUE(window.txtReport->toPlainText().isEmpty());
    EXPECT_TRUE(QFile::exists(inHome("S02.txt")));
    // S19 was never reached, so the file written before the download keeps its old content byte
    // for byte.
    EXPECT_EQ(tqtest::fileBytes(inHome("S19.txt")), QByteArray("old\r\n"));
    EXPECT_TRUE(window.cmdStop->isHidden());
    // After Stop, the client no longer has the delayed request in flight.
    EXPECT_FALSE(window.downloadClient().busy());
}

// While answering is false, every quote request gets a 404. Otherwise the answer uses four
// characters of the query, from its third on, as the symbol. That covers both MSFT and ORCL.
TEST_F(MainWindowMarketTest, TheLastRefreshLabelKeepsTheTimeOfTheLastRefreshThatBroughtQuotes) {
    bool answering = false;
    server_.setHandler([&answering](const tqtest::HttpRequestSeen &request) {
        if (!answering)
            return tqtest::HttpAnswer::text("gone", 404);
        return tqtest::HttpAnswer::text(request.query.mid(2, 4) + ",20,x,y,-0.5,1,2,3,4,5,6");
    });
    write("list.sym", "MSFT,Microsoft\nORCL,Oracle\n");
    Heksi window;
    window.LoadSymbolFile(QStringLiteral("list.sym"));

    // Every request failed: no time is shown as if quotes had come.
    window.cmdRefresh_Click();
    // With both requests failed, no quote time is shown, only the failure count. The tooltip names
    // each failed share with its HTTP status.
    EXPECT_EQ(window.lblLastRefresh->text(), QStringLiteral("No update done  (last refresh: 2 of 2 failed)"));
    EXPECT_TRUE(window.lblLastRefresh->toolTip().contains(QStringLiteral("MSFT: HTTP status 404")));

    answering = true;
    window.cmdRefresh_Click();
    const QString good = window.lblLastRefresh->text();
    // Today's quotes show their time alone, so the line stays short.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^Quotes of \\d\\d:\\d\\d:\\d\\d$")).match(good).hasMatch())
        << good.toStdString();
    EXPECT_FALSE(good.contains(QStringLiteral("failed")));

    answering = false;
    window.cmdRefresh_Click();
    // A later failed refresh keeps the earlier good text and only appends the failure count. The
    // grid keeps the quotes that had arrived.
    EXPECT_EQ(window.lblLastRefresh->text(), good + QStringLiteral("  (last refresh: 2 of 2 failed)"));
    EXPECT_EQ(window.grid().textMatrix(1, 2), QStringLiteral("-2.50 %"));  // the quotes that came stay
}

}  // namespace
