// The HTTP client against a local server on 127.0.0.1, and through a real
// HTTP proxy.
#include "platform/http_client.h"
#include "test_http_server.h"
#include "test_support.h"
#include "tinyproxy.h"

#include <QCoreApplication>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace tarvex;
using tqtest::HttpAnswer;
using tqtest::TestHttpServer;

namespace {

QString q(const char *text) { return QString::fromUtf8(text); }

// Each test gets its own started local server and a fresh client.
class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(server.start()); }
    TestHttpServer server;
    HttpClient client;
};

TEST_F(HttpClientTest, ReturnsTheWholeBody) {
    QByteArray csv;
    // 20000 lines of 42 bytes make an 840000-byte body, which checks that nothing is cut.
    for (int i = 0; i < 20000; ++i)
        csv += "2004-01-05,12.50,12.90,12.30,12.80,100200\n";
    server.route("/table.csv", HttpAnswer::text(csv));
    server.route("/latin1", HttpAnswer::text("Soci\xE9t\xE9 G\xE9n\xE9rale"));

    const HttpResult result = client.fetch(server.url(q("/table.csv?s=NOKIA.HE&a=0")));
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_EQ(result.status, 200);
    // The body comes back as Latin-1 text, so toLatin1 returns exactly the bytes sent.
    EXPECT_EQ(result.body.toLatin1(), csv);
    EXPECT_FALSE(client.busy());
    ASSERT_EQ(server.requests().size(), 1);
    EXPECT_EQ(server.requests()[0].method, "GET");
    EXPECT_EQ(server.requests()[0].query, "s=NOKIA.HE&a=0");

    // Latin-1 bytes in a body come back as the matching characters.
    EXPECT_EQ(client.fetch(server.url(q("/latin1"))).body, q("Société Générale"));

    // Characters a symbol may carry are sent escaped, not refused.
    EXPECT_TRUE(client.fetch(server.url(q("/latin1?s=^HEX 25&f=sl1"))).ok);
    // ^ becomes %5E and the space becomes %20, while & and = still separate the query keys.
    EXPECT_EQ(server.requests().last().query, "s=%5EHEX%2025&f=sl1");
}

TEST_F(HttpClientTest, FailuresAreRecognisable) {
    server.route("/missing", HttpAnswer::text("no such page", 404));
    server.route("/broken", HttpAnswer::text("oops", 500));
    HttpAnswer dropped;
    dropped.dropConnection = true;
    server.route("/dropped", dropped);

    struct Case {
        QString address;
        int status;
    } cases[] = {
        {server.url(q("/missing")), 404},
        {server.url(q("/broken")), 500},
        {server.url(q("/dropped")), 0},
        {q("ftp://127.0.0.1/file"), 0},
        {q("file:///etc/passwd"), 0},
        {q("not an address"), 0},
    };
    // Every failure leaves ok false, a non-empty error and an empty body, even the 404 whose page
    // had text. Status stays 0 for a dropped connection, a non-HTTP scheme and an address that
    // does not parse.
    for (const Case &c : cases) {
        const HttpResult result = client.fetch(c.address);
        EXPECT_FALSE(result.ok) << c.address.toStdString();
        EXPECT_EQ(result.status, c.status) << c.address.toStdString();
        EXPECT_FALSE(result.error.isEmpty()) << c.address.toStdString();
        EXPECT_TRUE(result.body.isEmpty()) << c.address.toStdString();
    }
}

TEST_F(HttpClientTest, ARefusedConnectionFails) {
    // A port that was free a moment ago and has no listener now.
    QTcpServer probe;
    // Port 0 lets the system pick a free port, and closing the probe leaves nothing listening on
    // it.
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
    const quint16 port = probe.serverPort();
    probe.close();
    const HttpResult result = client.fetch(QStringLiteral("http://127.0.0.1:%1/x").arg(port));
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.status, 0);
    EXPECT_FALSE(result.error.isEmpty());
}

TEST_F(HttpClientTest, ASlowAnswerTimesOutAndTheClientIsFreeAgain) {
    HttpAnswer slow = HttpAnswer::text("late");
    // The 3000 ms delay runs far past the 200 ms time-out set below.
    slow.delayMs = 3000;
    server.route("/slow", slow);
    server.route("/fast", HttpAnswer::text("fast"));
    client.setTimeout(200);
    const HttpResult result = client.fetch(server.url(q("/slow")));
    EXPECT_FALSE(result.ok);
    // The error names the time-out in milliseconds.
    EXPECT_TRUE(result.error.contains(q("200 ms"))) << result.error.toStdString();
    EXPECT_FALSE(client.busy());
    // A fetch after the time-out still gets its answer.
    EXPECT_EQ(client.fetch(server.url(q("/fast"))).body, q("fast"));
}

TEST_F(HttpClientTest, ABodyOverTheLimitFails) {
    server.route("/big", HttpAnswer::text(QByteArray(200000, 'x')));
    server.route("/small", HttpAnswer::text(QByteArray(1000, 'x')));
    // 200000 bytes exceed the 100000 limit, and 1000 bytes do not.
    client.setMaxBodySize(100000);
    const HttpResult big = client.fetch(server.url(q("/big")));
    EXPECT_FALSE(big.ok);
    EXPECT_TRUE(big.body.isEmpty());
    EXPECT_TRUE(big.error.contains(q("100000"))) << big.error.toStdString();
    EXPECT_TRUE(client.fetch(server.url(q("/small"))).ok);
}

TEST_F(HttpClientTest, IsBusyWhileAFetchWaitsAndRefusesASecondOne) {
    HttpAnswer slow = HttpAnswer::text("done");
    slow.delayMs = 300;
    server.route("/slow", slow);
    bool busyMeanwhile = false;
    HttpResult nested;
    // A timer handled while the fetch waits, as a click or a tick would be.
    QTimer::singleShot(50, [&] {
        // This runs at 50 ms, inside the 300 ms wait, which shows that fetch handles events while
        // it waits.
        busyMeanwhile = client.busy();
        nested = client.fetch(server.url(q("/slow")));
    });
    const HttpResult result = client.fetch(server.url(q("/slow")));
    EXPECT_TRUE(result.ok);
    EXPECT_TRUE(busyMeanwhile);
    EXPECT_FALSE(nested.ok);
    EXPECT_FALSE(nested.error.isEmpty());
    // The refused nested fetch never reached the server, so only the outer request was seen.
    EXPECT_EQ(server.requests().size(), 1);
}

TEST_F(HttpClientTest, AWaitEndedByQuittingIsNoAnswer) {
    // Half of the body arrives, then the program is told to quit.
    HttpAnswer cut = HttpAnswer::text(QByteArray(100000, 'x'));
    // Only 50000 of the 100000 bytes are sent before the server stalls.
    cut.stallAfter = 50000;
    server.route("/cut", cut);
    HttpResult result;
    // The fetch starts inside the running event loop, so exec below drives it and the exit at 300
    // ms ends its wait.
    QTimer::singleShot(0, [&] { result = client.fetch(server.url(q("/cut"))); });
    QTimer::singleShot(300, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
    EXPECT_FALSE(result.ok);
    // Quitting marks the result interrupted, and the half body that arrived is dropped.
    EXPECT_TRUE(result.interrupted);
    EXPECT_TRUE(result.body.isEmpty());
    EXPECT_FALSE(client.busy());
    // The client works again once the program goes on.
    server.route("/fast", HttpAnswer::text("fast"));
    EXPECT_EQ(client.fetch(server.url(q("/fast"))).body, q("fast"));
}

TEST_F(HttpClientTest, ATimeOutCoversOnlyItsOwnRequest) {
    HttpAnswer quick = HttpAnswer::text("quick");
    quick.delayMs = 100;
    HttpAnswer slow = HttpAnswer::text("slow");
    slow.delayMs = 1500;
    server.route("/quick", quick);
    server.route("/slow", slow);
    client.setTimeout(800);
    HttpClient other;
    other.setTimeout(5000);
    HttpResult inner;
    // Another client's request runs inside this one's wait (a refresh started
    // by the timer while a download waits) and outlasts its time-out.
    QTimer::singleShot(20, [&] { inner = other.fetch(server.url(q("/slow"))); });
    // The timer at 20 ms runs other's 1500 ms fetch inside this wait, so this call cannot return
    // before about 1520 ms, well past its own 800 ms. It still succeeds because only its own
    // request, answered after 100 ms, is timed.
    const HttpResult result = client.fetch(server.url(q("/quick")));
    EXPECT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_EQ(result.body, q("quick"));
    EXPECT_TRUE(inner.ok) << inner.error.toStdString();
}

TEST_F(HttpClientTest, ADeclaredLengthOverTheLimitIsRefusedBeforeTheBody) {
    // 100 MB announced, a little sent, then nothing: the answer is refused at
    // once rather than read (or waited for) up to the limit.
    HttpAnswer huge = HttpAnswer::text(QByteArray(1000, 'x'));
    // 100 MiB is 104857600 bytes against a limit of 1048576. With the stall after 1000 bytes,
    // reading on would only end at the 3000 ms time-out.
    huge.declaredLength = 100LL * 1024 * 1024;
    huge.stallAfter = 1000;
    server.route("/huge", huge);
    client.setMaxBodySize(1024 * 1024);
    client.setTimeout(3000);
    const HttpResult result = client.fetch(server.url(q("/huge")));
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.error.contains(q("larger than"))) << result.error.toStdString();
    EXPECT_TRUE(result.body.isEmpty());
}

TEST(RetryAfter, SecondsOrAnHttpDateWithinADay) {
    const QDateTime now(QDate(2026, 1, 5), QTime(12, 0), Qt::UTC);
    // A plain count of seconds is taken as it is, and spaces around it are allowed.
    EXPECT_EQ(retryAfterSeconds("120", now), 120);
    EXPECT_EQ(retryAfterSeconds(" 0 ", now), 0);
    // Any count is capped at one day, 86400 seconds.
    EXPECT_EQ(retryAfterSeconds("99999999", now), 24 * 3600);
    // An HTTP date is measured from now: 12:01:30 is 90 seconds after 12:00.
    EXPECT_EQ(retryAfterSeconds("Mon, 05 Jan 2026 12:01:30 GMT", now), 90);
    // A date already past gives 0.
    EXPECT_EQ(retryAfterSeconds("Mon, 05 Jan 2026 11:00:00 GMT", now), 0);
    // An empty, negative, wordy or exponent form is refused with -1.
    for (const char *bad : {"", "-5", "soon", "1e3"})
        EXPECT_EQ(retryAfterSeconds(bad, now), -1) << bad;
}

TEST_F(HttpClientTest, RequestsGoThroughTheProxy) {
    // Without the tinyproxy program the test is skipped, not failed.
    if (tqtest::Tinyproxy::program().isEmpty())
        GTEST_SKIP() << "tinyproxy is not installed (/usr/sbin/tinyproxy or /usr/bin/tinyproxy); "
                        "install the tinyproxy package to run the proxy test";
    tqtest::Tinyproxy proxy;
    ASSERT_TRUE(proxy.start()) << proxy.output().toStdString();

    server.route("/quotes.csv", HttpAnswer::text("\"NOKIA.HE\",12.80"));
    // Only the proxy's host and port are set, and the request address stays the local server's.
    client.setProxyServer(q("127.0.0.1"));
    client.setProxyPort(proxy.port());
    const HttpResult result = client.fetch(server.url(q("/quotes.csv?s=NOKIA.HE")));
    ASSERT_TRUE(result.ok) << result.error.toStdString() << "\n" << proxy.output().toStdString();
    EXPECT_EQ(result.body, q("\"NOKIA.HE\",12.80"));
    ASSERT_EQ(server.requests().size(), 1);
    // The proxy names itself in the Via header of the request it forwards.
    EXPECT_TRUE(server.requests()[0].header("Via").contains("tarvextest"))
        << server.requests()[0].header("Via").toStdString();
    // The query reaches the server unchanged through the proxy.
    EXPECT_EQ(server.requests()[0].query, "s=NOKIA.HE");
    // The proxy's log shows the request too.
    EXPECT_NE(proxy.log().find("quotes.csv"), std::string::npos);
}

}  // namespace
