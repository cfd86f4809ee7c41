// The version notice: a newer revision with and without a caption, the same
// revision, text that is not a notice, a host that cannot be reached or
// answers late; and the refresh timer, which neither the notice nor a running
// download holds up or lets run inside their waits.
#include "gui/main_window/main_window.h"
#include "market/version_notice.h"
#include "market_test_support.h"
#include "platform/desktop.h"
#include "platform/http_client.h"

#include <QFile>
#include <QLabel>
#include <QTest>
#include <QTimer>

using namespace tarvex;

namespace {

// The text is "revision,caption". It is shown only when the revision is above 63, with the caption
// cut off at the line end. A bare "70" is shown with an empty caption, while the same revision, an
// older one, an empty text and a page that does not start with a number are not shown and have no
// caption.
TEST(VersionNotice, ShownOnlyForANewerRevision) {
    // The table assumes the program's own revision is 63.
    EXPECT_EQ(programRevision(), 63);
    struct Case {
        const char *text;
        bool show;
        const char *caption;
    };
    const Case cases[] = {
        {"64,Version 1.00.0064 is out\r\n", true, "Version 1.00.0064 is out"},
        {"64,\r\n", true, ""},
        {"70", true, ""},
        {"63,Same version", false, ""},
        {"12,Older", false, ""},
        {"", false, ""},
        {"<html><body>404</body></html>", false, ""},
    };
    for (const Case &c : cases) {
        const VersionNotice notice = readVersionNotice(QString::fromLatin1(c.text), 63);
        EXPECT_EQ(notice.show, c.show) << c.text;
        EXPECT_EQ(notice.caption, QString::fromLatin1(c.caption)) << c.text;
    }
}

class VersionNoticeTest : public tqtest::MarketTest {};

// The label is shown only for a newer revision. An empty caption falls back to the fixed text "New
// Version, Click and Load", and a hidden label keeps that text as well.
TEST_F(VersionNoticeTest, TheLabelShowsAtStartUpAndOpensTheDownloadAddress) {
    struct Case {
        QByteArray file;
        bool shown;
        const char *caption;
    };
    const Case cases[] = {
        {"64,Get the new Tarvex\n", true, "Get the new Tarvex"},
        {"64,\n", true, "New Version, Click and Load"},
        {"63,Nothing new\n", false, "New Version, Click and Load"},
    };
    for (const Case &c : cases) {
        // The answer is replaced for each case, and a new window is built each time, so each case
        // makes its own request.
        server_.route("/brenvik/update.txt", tqtest::HttpAnswer::text(c.file));
        Heksi window;
        window.showVersionNotice();
        EXPECT_EQ(!window.lblNewVersion->isHidden(), c.shown) << c.file.constData();
        EXPECT_EQ(window.lblNewVersion->text(), QString::fromLatin1(c.caption));
    }
    EXPECT_EQ(server_.requests().at(0).path, QByteArray("/brenvik/update.txt"));

    QList<QUrl> opened;
    const UrlOpener previous = setUrlOpener([&opened](const QUrl &url) {
        opened << url;
        return true;
    });
    Heksi window;
    appSettings().hosts.downloadUrl = QStringLiteral("https://example.invalid/tarvex-setup.exe");
    // Of the two download addresses, only the https one reaches the opener; the file: URL is not
    // opened.
    window.lblNewVersion_DblClick();
    appSettings().hosts.downloadUrl = QStringLiteral("file:///etc/passwd");
    window.lblNewVersion_DblClick();
    setUrlOpener(previous);
    EXPECT_EQ(opened, QList<QUrl>{QUrl(QStringLiteral("https://example.invalid/tarvex-setup.exe"))});
}

TEST_F(VersionNoticeTest, StartUpStartsTheTimerWithoutWaitingForTheNotice) {
    tqtest::HttpAnswer late = tqtest::HttpAnswer::text("64,Late news\n");
    // The notice is answered 1500 ms late, so start-up would visibly stall if it waited for it.
    late.delayMs = 1500;
    server_.route("/brenvik/update.txt", late);
    const std::string host = "127.0.0.1:" + std::to_string(server_.port());
    // Points the update, quote and chart hosts at the local test server.
    write("brenvik.ini", "[hosts]\nupdate=" + host + "\nquote=" + host + "\nchart=" + host +
                             "\n[service]\nprotocol=classic\n");
    Heksi window;
    window.startUp(false);
    // Start-up is over, the timer runs, and the notice has not come yet.
    EXPECT_TRUE(window.refreshTimer().isActive());
    EXPECT_TRUE(window.lblNewVersion->isHidden());
    // It comes when the host answers, on a client of its own.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window.lblNewVersion->isHidden(); }, 5000));
    EXPECT_EQ(window.lblNewVersion->text(), QStringLiteral("Late news"));
    EXPECT_FALSE(window.quoteClient().busy());
    // Stopped so the timer cannot tick after the test ends.
    window.refreshTimer().stop();
}

TEST_F(VersionNoticeTest, ATimerTickDuringADownloadWaitsForTheDownload) {
    tqtest::HttpAnswer slow = tqtest::HttpAnswer::text(
        "Date,Open,High,Low,Close,Volume\n5-Jan-04,1,2,0.5,1.5,100\n");
    // The history answer is held for 800 ms, so the tick at 100 ms falls inside the download.
    slow.delayMs = 800;
    server_.route("/table.csv", slow);
    server_.route("/d/quotes.csv", tqtest::HttpAnswer::text("MSFT,20,x,y,0.5,19,21,19,1000,20.1,19.9\r\n"));
    write("one.sym", "MSFT,Microsoft\n");
    Heksi window;
    window.LoadSymbolFile(QStringLiteral("one.sym"));
    bool downloadingAtTick = false;
    QTimer::singleShot(100, [&] {
        downloadingAtTick = window.downloading();
        // A countdown of 1 makes this tick the one that would start a quote refresh if no download
        // were running.
        RefreshCountdown = 1;
        window.refreshTimer().tick();
    });
    window.cmdLoadHistory_Click();
    EXPECT_TRUE(downloadingAtTick);
    // No refresh ran inside the download's wait; it comes at the next tick.
    ASSERT_EQ(server_.requests().size(), 1);
    EXPECT_EQ(server_.requests().at(0).path, QByteArray("/table.csv"));
    EXPECT_EQ(RefreshCountdown, 1);
    EXPECT_TRUE(QFile::exists(inHome("MSFT.txt")));
    // The first tick after the download does the refresh and sends the quote request.
    window.refreshTimer().tick();
    EXPECT_EQ(server_.requests().size(), 2);
    EXPECT_EQ(server_.requests().at(1).path, QByteArray("/d/quotes.csv"));
}

TEST_F(VersionNoticeTest, AnUnreachableHostShowsNothing) {
    HttpClient client;
    client.setTimeout(2000);
    // A free port has no listener, so the request fails within the 2000 ms timeout and gives an
    // empty string.
    appSettings().hosts.update = QStringLiteral("127.0.0.1:%1").arg(tqtest::freePort());
    EXPECT_EQ(Isupdate(client, appSettings().hosts), QString());
    appSettings().hosts.update.clear();  // no host: no request at all
    EXPECT_EQ(Isupdate(client, appSettings().hosts), QString());
    // With no update host, the window sends nothing and its label stays hidden.
    Heksi window;
    window.showVersionNotice();
    EXPECT_TRUE(window.lblNewVersion->isHidden());
    EXPECT_TRUE(server_.requests().isEmpty());
}

}  // namespace
