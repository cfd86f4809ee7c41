// Several requests in flight: a download against two slow hosts keeps several
// requests open at once but never more to one host than the limit, and one at
// a time when told so; a refresh does the same.
#include "core/cell_table.h"
#include "market/history_download.h"
#include "market/quote_refresh.h"
#include "market/quote_table.h"
#include "market_test_support.h"
#include "platform/http_client.h"

using namespace tarvex;
using tqtest::HttpAnswer;

namespace {

constexpr char kDays[] = "Date,Open,High,Low,Close,Volume\n6-Jan-04,1,2,0.5,1.5,10\n5-Jan-04,1,2,0.5,1.5,10\n";

class ConcurrentFetchTest : public tqtest::MarketTest {
protected:
    void SetUp() override {
        MarketTest::SetUp();
        ASSERT_TRUE(british_.start());
        appSettings().hosts.tableUk = QStringLiteral("127.0.0.1:%1").arg(british_.port());
        // Both hosts answer after a while; the most open at once over both is
        // seen as each request arrives.
        for (tqtest::TestHttpServer *server : {&server_, &british_})
            server->setHandler([this](const tqtest::HttpRequestSeen &) {
                bothOpen_ = std::max(bothOpen_, server_.openRequests() + british_.openRequests());
                HttpAnswer answer = HttpAnswer::text(kDays);
                answer.delayMs = 150;
                return answer;
            });
    }
    // Six shares of each host, mixed.
    static QStringList symbols() {
        QStringList list;
        for (int i = 0; i < 6; ++i)
            list << QStringLiteral("US%1").arg(i) << QStringLiteral("UK%1.L").arg(i);
        return list;
    }

    tqtest::TestHttpServer british_;
    int bothOpen_ = 0;
};

TEST_F(ConcurrentFetchTest, ADownloadKeepsSeveralRequestsOpenButFewPerHost) {
    HttpClient client;
    HistoryDownload download(client);
    download.limits = FetchLimits{5, 3};
    QStringList told;
    download.onShareDone = [&told](const ShareDownload &share) { told << share.symbol; };
    const DownloadSummary summary = download.run(symbols());

    EXPECT_EQ(summary.updated, 12);
    EXPECT_EQ(server_.maxOpenRequests(), 3);
    EXPECT_EQ(british_.maxOpenRequests(), 3);
    EXPECT_GT(bothOpen_, 3);
    EXPECT_LE(bothOpen_, 5);
    // Whatever order the answers came in, the shares are told in list order.
    EXPECT_EQ(told, symbols());
    EXPECT_FALSE(client.busy());

    // One at a time when the limits say so.
    server_.resetMaxOpenRequests();
    british_.resetMaxOpenRequests();
    bothOpen_ = 0;
    download.limits = FetchLimits{1, 1};
    EXPECT_EQ(download.run(symbols()).updated, 12);
    EXPECT_EQ(bothOpen_, 1);
}

TEST_F(ConcurrentFetchTest, RequestsUnderWayToAHostThatIsGivenUpEndAtOnce) {
    // The host answers nothing within the time-out. Its first three shares
    // time out and give it up; the requests sent to it meanwhile end then as
    // failures rather than waiting out a time-out of their own.
    server_.setHandler([](const tqtest::HttpRequestSeen &) {
        HttpAnswer answer = HttpAnswer::text(kDays);
        answer.delayMs = 3000;
        return answer;
    });
    HttpClient client;
    client.setTimeout(400);
    HistoryDownload download(client);
    download.limits = FetchLimits{8, 3};
    download.retry.hostFailureLimit = 3;
    QStringList errors;
    download.onShareDone = [&errors](const ShareDownload &share) { errors << share.error; };
    QStringList shares;
    for (int i = 0; i < 12; ++i)
        shares << QStringLiteral("US%1").arg(i);
    const DownloadSummary summary = download.run(shares);

    EXPECT_EQ(summary.failed, 12);
    EXPECT_EQ(summary.notFetched, 0);
    ASSERT_EQ(errors.size(), 12);
    int timedOut = 0, abandoned = 0, notAsked = 0;
    for (const QString &error : errors) {
        timedOut += error.contains(QStringLiteral("within 400 ms")) ? 1 : 0;
        abandoned += error.startsWith(QStringLiteral("no answer: its host")) ? 1 : 0;
        notAsked += error.startsWith(QStringLiteral("not asked: its host")) ? 1 : 0;
    }
    EXPECT_EQ(timedOut, 3) << errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(timedOut + abandoned + notAsked, 12) << errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(client.busy());
}

TEST_F(ConcurrentFetchTest, ARefreshAsksSeveralSharesAtOnceWithinThePerHostLimit) {
    server_.setHandler([](const tqtest::HttpRequestSeen &request) {
        HttpAnswer answer = HttpAnswer::text(request.query.mid(2, request.query.indexOf('&') - 2) +
                                             ",20,x,y,0.5,1,2,3,4,5,6");
        answer.delayMs = 150;
        return answer;
    });
    CellTable grid;
    QList<SymbolLine> shares;
    for (int i = 0; i < 10; ++i)
        shares.append(SymbolLine{QStringLiteral("S%1").arg(i), QStringLiteral("Share %1").arg(i)});
    showShares(grid, shares);
    HttpClient client;
    QuoteRefresh refresh(grid, client);
    refresh.limits = FetchLimits{8, 4};
    QList<int> progress;
    refresh.onProgress = [&progress](int finished, int total) { progress << finished * 100 + total; };

    const RefreshSummary summary = refresh.refreshCommand();
    EXPECT_EQ(summary.updated, 10);
    EXPECT_EQ(server_.maxOpenRequests(), 4);
    EXPECT_EQ(progress.size(), 10);
    EXPECT_EQ(progress.last(), 1010);
    for (int row = 1; row < grid.rows(); ++row)
        EXPECT_EQ(grid.textMatrix(row, 2), QStringLiteral("2.50 %")) << row;
}

}  // namespace
