// The chart protocol on recorded answers of the service's chart API: the
// request, the price file (the same as the classic path gives for the same
// days), the day's quote in the grid, and the answers that count as failures.
#include "core/cell_table.h"
#include "files/ini_settings.h"
#include "gui/settings_window/settings_window.h"
#include "market/history_download.h"
#include "market/quote_refresh.h"
#include "market/quote_service_chart.h"
#include "market/quote_table.h"
#include "market_test_support.h"
#include "platform/http_client.h"

#include <QComboBox>

#include <tqcore32.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimeZone>
#include <QUrlQuery>

using namespace tarvex;
using tqtest::HttpAnswer;
using tqtest::qs;

namespace {

// Recorded chart body from the shared test data; each test that reads it first calls
// TQ_REQUIRE_SHARED_DATA on this path.
const char kAapl[] = "D2_yahoo_v8_chart_json/yahoo-finance2_bodies/chart-AAPL-2020-08-31-to-2020-11-07.body.json";

// The classic answer for the same days, written independently: newest first,
// d-Mon-yy dates at the exchange, prices with seven significant digits.
QByteArray classicAnswerOf(const QByteArray &json) {
    // Qt's JSON accessors give empty values for absent keys, so an answer without chart.result
    // yields an empty object here instead of throwing.
    const QJsonObject result =
        QJsonDocument::fromJson(json).object()["chart"].toObject()["result"].toArray()[0].toObject();
    // Timestamps are turned into dates in the exchange's own zone, so a bar stamped late in the
    // UTC day lands on the local trading day, as the chart path must also do.
    const QTimeZone zone(result["meta"].toObject()["exchangeTimezoneName"].toString().toUtf8());
    const QJsonArray stamps = result["timestamp"].toArray();
    const QJsonObject quote = result["indicators"].toObject()["quote"].toArray()[0].toObject();
    // Indexed with month() - 1 because QDate months run from 1 to 12.
    static const char *const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // Each price is narrowed to float before it is printed with seven significant digits, so
    // 127.58 read as a double prints back as 127.58 and not as a long binary tail.
    const auto price = [&](const char *key, int i) {
        return QByteArray::number(static_cast<float>(quote[QLatin1String(key)].toArray()[i].toDouble()), 'g', 7);
    };
    QByteArray answer = "Date,Open,High,Low,Close,Volume,Adj Close\n";
    // Walks the stamps from last to first so the newest day comes first, which is the order of a
    // classic answer; null prices are not skipped here and read as 0.
    for (int i = static_cast<int>(stamps.size()) - 1; i >= 0; --i) {
        const QDate day = QDateTime::fromSecsSinceEpoch(static_cast<qint64>(stamps[i].toDouble()), zone).date();
        answer += QByteArray::number(day.day()) + '-' + kMonths[day.month() - 1] + '-' +
                  QByteArray::number(day.year() % 100).rightJustified(2, '0') + ',' + price("open", i) + ',' +
                  price("high", i) + ',' + price("low", i) + ',' + price("close", i) + ',' +
                  QByteArray::number(static_cast<qint64>(quote["volume"].toArray()[i].toDouble())) + ",0\n";
    }
    return answer;
}

// Each test talks to the fixture's local server_ and writes price files into the fixture's home
// folder.
class ChartProtocolTest : public tqtest::MarketTest {
protected:
    void SetUp() override {
        MarketTest::SetUp();
        // Every test starts on the chart protocol; a test switches to Classic itself where it
        // needs the other path.
        appSettings().protocol = QuoteProtocol::Chart;
        // One client is shared by every download and refresh in a test.
        client_.setTimeout(5000);
    }
    HttpClient client_;
};

// Both routes are served at once, so one HistoryDownload can run first over the chart path and
// then, after the protocol switch, over the classic path, writing the same AAPL.txt twice.
TEST_F(ChartProtocolTest, HistoryGivesTheSameFileAsTheClassicPath) {
    TQ_REQUIRE_SHARED_DATA(kAapl);
    const QByteArray recorded = tqtest::sharedBytes(kAapl);
    server_.route("/v8/finance/chart/AAPL", HttpAnswer::text(recorded, 200));
    server_.route("/table.csv", HttpAnswer::text(classicAnswerOf(recorded)));

    HistoryDownload download(client_);
    ASSERT_EQ(download.run({QStringLiteral("AAPL")}).updated, 1);
    // Read before the second run overwrites the same file.
    const QByteArray viaChart = tqtest::fileBytes(inHome("AAPL.txt"));
    appSettings().protocol = QuoteProtocol::Classic;
    ASSERT_EQ(download.run({QStringLiteral("AAPL")}).updated, 1);
    EXPECT_EQ(viaChart, tqtest::fileBytes(inHome("AAPL.txt")));
    // The written file has an upper-case header, yy/mm/dd dates, CRLF endings, numbers without
    // trailing zeros (131, not 131.00) and no Adj Close column.
    EXPECT_TRUE(viaChart.startsWith("DATE,OPEN,HIGH,LOW,CLOSE,VOLUME\r\n20/08/31,127.58,131,126,129.04,225702700\r\n"));
    EXPECT_TRUE(viaChart.endsWith("\r\n20/11/06,118.32,119.2,116.13,118.69,114457900\r\n"));
    // 50 line ends are the heading plus 49 bars, the same 49 that the price library reads back
    // below.
    EXPECT_EQ(viaChart.count("\r\n"), 50);

    // The request: the symbol's chart from 25 May 2002 until now, daily, as a browser.
    const tqtest::HttpRequestSeen &request = server_.requests().at(0);
    EXPECT_EQ(request.path, QByteArray("/v8/finance/chart/AAPL"));
    const QUrlQuery query(QString::fromLatin1(request.query));
    // period1 is a fixed value; period2 depends on the clock, so it is only checked to within a
    // minute of now.
    EXPECT_EQ(query.queryItemValue(QStringLiteral("period1")), QStringLiteral("1022284800"));
    EXPECT_NEAR(query.queryItemValue(QStringLiteral("period2")).toLongLong(),
                QDateTime::currentSecsSinceEpoch(), 60);
    EXPECT_EQ(query.queryItemValue(QStringLiteral("interval")), QStringLiteral("1d"));
    EXPECT_TRUE(request.header("user-agent").startsWith("Mozilla/5.0"));

    // Reading the file back through the price library shows that the converted text is in a form
    // that library accepts; the test counts a return of 0 as success.
    ASSERT_TRUE(QFile::copy(QStringLiteral(TARVEX_RESOURCES_DIR "/TXTINFO.TXT"), inHome("TXTINFO.TXT")));
    TqBars bars{};
    ASSERT_EQ(tqFILEread("TXTINFO.TXT", &bars, qPrintable(qs(home_.str())), "AAPL.txt", 0, -1, 1), 0);
    EXPECT_EQ(bars.barsize, 49);
    // Index 48 is the last of the 49 bars, the 6 Nov close of 118.69 seen at the end of the file.
    EXPECT_FLOAT_EQ(tqGetArrayItem(&bars.close, 48), 118.69f);
    tqFreeBars(&bars);
}

TEST_F(ChartProtocolTest, TradingDaysAreTheExchangesAndNullBarsAreLeftOut) {
    // 23:30 UTC on 1 January is already 2 January in Tokyo.
    const QByteArray answer = R"({"chart":{"result":[{"meta":{"exchangeTimezoneName":"Asia/Tokyo",
        "gmtoffset":32400,"regularMarketPrice":3},"timestamp":[1577921400,1578007800,1578094200],
        "indicators":{"quote":[{"open":[1.5,null,2.25],"high":[2,2,3],"low":[1,1,2],"close":[1.75,1.5,2.5],
        "volume":[100,null,null]}]}}],"error":null}})";
    // Parsed directly, with no server involved.
    const ChartHistory history = parseChartHistory(QString::fromUtf8(answer));
    ASSERT_TRUE(history.ok);
    // The second bar has a null open and is dropped; the third has a null volume but is kept, with
    // its volume written as 0. Its stamp is 172800 s (two days) after the first, so it lands on
    // 20/01/04.
    EXPECT_EQ(history.file.skipped, 1);
    EXPECT_EQ(history.file.text, QByteArray("DATE,OPEN,HIGH,LOW,CLOSE,VOLUME\r\n"
                                            "20/01/02,1.5,2,1,1.75,100\r\n"
                                            "20/01/04,2.25,3,2,2.5,0\r\n"));
}

// Four failures: a service error, a result with no timestamps, a body that is not JSON, and an
// empty body.
TEST_F(ChartProtocolTest, ErrorsAndEmptyAnswersFailTheShare) {
    const QByteArray old = "DATE,OPEN,HIGH,LOW,CLOSE,VOLUME\r\n04/01/02,1,1,1,1,1\r\n";
    // An existing file, to prove that a failed answer leaves the previous prices in place.
    write("GONE.txt", old.toStdString());
    const char *answers[] = {
        R"({"chart":{"result":null,"error":{"code":"Not Found","description":"No data found, symbol may be delisted"}}})",
        R"({"chart":{"result":[{"meta":{},"timestamp":[],"indicators":{"quote":[{}]}}],"error":null}})",
        "<html>rate limited</html>",
        "",
    };
    // Each answer is routed in turn and run through a fresh download object.
    for (const char *answer : answers) {
        server_.route("/v8/finance/chart/GONE", HttpAnswer::text(answer));
        HistoryDownload download(client_);
        const DownloadSummary summary = download.run({QStringLiteral("GONE")});
        // Streaming the answer into the failure message shows which of the four cases broke.
        EXPECT_EQ(summary.failed, 1) << answer;
        EXPECT_EQ(tqtest::fileBytes(inHome("GONE.txt")), old) << answer;
    }
    // A service error keeps chart.error.description as the history's error text.
    EXPECT_EQ(parseChartHistory(QString::fromLatin1(answers[0])).error,
              QStringLiteral("No data found, symbol may be delisted"));
}

TEST_F(ChartProtocolTest, QuoteFillsTheRowAsAClassicAnswerWould) {
    TQ_REQUIRE_SHARED_DATA(kAapl);
    server_.route("/v8/finance/chart/AAPL", HttpAnswer::text(tqtest::sharedBytes(kAapl)));
    CellTable grid;
    // Nine columns: one heading row, fixed with setFixedRows(1), then two symbol rows.
    grid.setCols(9);
    grid.addItem(quoteGridHeading());
    grid.addItem(QStringLiteral("AAPL\tApple"));
    grid.addItem(QStringLiteral("NOK1V.HE\tNokia"));  // asked too: the chart API has every market
    grid.setFixedRows(1);
    captureQuoteLists(grid);
    QuoteRefresh refresh(grid, client_);
    // Keeps the retry wait short so the failing symbol does not slow the test.
    refresh.retry.firstWaitMs = 10;

    const RefreshSummary summary = refresh.refreshCommand();
    EXPECT_EQ(summary.updated, 1);
    EXPECT_EQ(summary.failed, 1);  // 404 for NOK1V.HE
    QStringList cells;
    // Columns 2 to 8 of the AAPL row are the cells a refresh writes.
    for (int col = 2; col < 9; ++col)
        cells << grid.textMatrix(1, col);
    // Last 244.87 against the close of the day before the last bar (118.69 on 5 Nov is
    // the last bar; 6 Nov's is the last): change = last - previous close.
    const QJsonObject result = QJsonDocument::fromJson(tqtest::sharedBytes(kAapl))
                                   .object()["chart"].toObject()["result"].toArray()[0].toObject();
    const QJsonArray closes = result["indicators"].toObject()["quote"].toArray()[0].toObject()["close"].toArray();
    // The previous close is taken from the next-to-last close in the recorded answer, not from a
    // value the test wrote itself.
    const double previous = closes[closes.size() - 2].toDouble();
    EXPECT_EQ(cells, (QStringList{changeText(244.87, 244.87 - previous), "244.87", "", "", "246.01", "243.16",
                                  "32129951"}));
    const QUrlQuery query(QString::fromLatin1(server_.requests().at(0).query));
    // A quote asks for only the last seven days: 7 × 86400 s between period1 and period2, give or
    // take 2 s.
    EXPECT_NEAR(query.queryItemValue(QStringLiteral("period2")).toLongLong() -
                    query.queryItemValue(QStringLiteral("period1")).toLongLong(),
                7 * 86400, 2);
    EXPECT_EQ(RefreshCountdown, 30);
}

TEST_F(ChartProtocolTest, TheProtocolIsChosenOnTheInternetSettingsPage) {
    HttpClient other;
    // Starts from the default hosts, so the page opens on its defaults.
    appSettings().hosts = ServiceHosts{};
    {
        // The window is scoped so that it is destroyed before the ini file is read back.
        SettingsWindow window(client_, other);
        EXPECT_EQ(window.cboProtocol->currentData().toString(), QStringLiteral("chart"));
        // Chosen by item data, not by position, so the order of the combo's items does not matter.
        window.cboProtocol->setCurrentIndex(window.cboProtocol->findData(QStringLiteral("classic")));
        // OK both writes the choice to the ini file and updates the live settings, as the two
        // checks below show.
        window.cmdOk_Click();
    }
    EXPECT_EQ(INIGetSettingString(QStringLiteral("service"), QStringLiteral("protocol"), appSettings().path),
              QStringLiteral("classic"));
    EXPECT_EQ(appSettings().protocol, QuoteProtocol::Classic);

    // Read back at the next start, with the hosts of [hosts] and the defaults of the rest.
    write("brenvik.ini", "[service]\nprotocol=classic\n[hosts]\nchart=127.0.0.1:9\napi=\n");
    // Set to Chart first, so that Classic afterwards can only have come from the file.
    appSettings().protocol = QuoteProtocol::Chart;
    ReadAppSettings(client_, other);
    EXPECT_EQ(appSettings().protocol, QuoteProtocol::Classic);
    EXPECT_EQ(appSettings().hosts.chart, QStringLiteral("127.0.0.1:9"));
    // An empty api= entry falls back to the default host instead of keeping an empty string.
    EXPECT_EQ(appSettings().hosts.api, QStringLiteral("https://query1.finance.yahoo.com"));
    // An unknown protocol name falls back to Chart.
    write("brenvik.ini", "[service]\nprotocol=carrier pigeon\n");
    ReadAppSettings(client_, other);
    EXPECT_EQ(appSettings().protocol, QuoteProtocol::Chart);
}

TEST(ServiceAnswers, CutOrDamagedAnswersNeverGiveMoreThanTheyHold) {
    // Every prefix of a classic answer, and damaged copies of a chart answer:
    // the readers never crash and never invent days.
    const QString classic = QStringLiteral("Date,Open,High,Low,Close,Volume\n7-Jan-04,3.1,3.3,3,3.2,300\n"
                                           "6-Jan-04,2.1,2.3,2,2.2,200\n5-Jan-04,1.1,1.3,1,1.2,100\n");
    // Every prefix length, from the empty string to the whole text, including cuts inside a number
    // or a date.
    for (qsizetype n = 0; n <= classic.size(); ++n) {
        const PriceFileText text = convertClassicHistory(classic.left(n));
        // A cut answer may lose days but never reports more than the three it holds.
        EXPECT_LE(text.days, 3);
        EXPECT_TRUE(text.text.startsWith("DATE,OPEN,HIGH,LOW,CLOSE,VOLUME\r\n"));
    }
    const QString json = QString::fromUtf8(R"({"chart":{"result":[{"meta":{"gmtoffset":0,"regularMarketPrice":3},
        "timestamp":[1577921400,1578007800],"indicators":{"quote":[{"open":[1.5,2],"high":[2,3],"low":[1,1],
        "close":[1.75,2.5],"volume":[100,200]}]}}],"error":null}})");
    // Every third position is damaged, alternating a quote at odd positions and a bracket at even
    // ones; the same positions are also used as cut points.
    for (qsizetype n = 0; n < json.size(); n += 3) {
        QString damaged = json;
        damaged[n] = QLatin1Char(n % 2 ? '"' : '[');
        EXPECT_LE(parseChartHistory(damaged).file.days, 2);
        EXPECT_LE(parseChartHistory(json.left(n)).file.days, 2);
        const ChartQuote quote = parseChartQuote(damaged, QStringLiteral("X"));
        // A quote from damaged JSON either fails or has exactly 11 fields, never a partial row.
        EXPECT_TRUE(!quote.ok || quote.fields.size() == 11);
    }
}

}  // namespace
