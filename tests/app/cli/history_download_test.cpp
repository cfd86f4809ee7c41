// The history download against local servers: the request forms by market
// suffix, today's date parts, the classic answer turned into a price file the
// library reads back, and the failures that must leave the old file alone.
#include "batch_streams.h"
#include "cli/batch_market.h"
#include "core/cell_table.h"
#include "files/price_file_writer.h"
#include "market/history_download.h"
#include "market/quote_refresh.h"
#include "market/quote_service.h"
#include "market/quote_table.h"
#include "market_test_support.h"
#include "message_capture.h"
#include "platform/http_client.h"

#include <tqcore32.h>

#include <QDate>
#include <QUrlQuery>

using namespace tarvex;
using tqtest::streamText;
using tqtest::HttpAnswer;
using tqtest::qs;

namespace {

// A classic history answer: a heading with an Adj Close column, then days newest first with
// day-Mon-yy dates.
constexpr char kThreeDays[] =
    "Date,Open,High,Low,Close,Volume,Adj Close\n"
    "7-Jan-04,3.10,3.30,3.00,3.20,300,3.19\n"
    "6-Jan-04,2.10,2.30,2.00,2.20,200,2.19\n"
    "5-Jan-04,1.10,1.30,1.00,1.20,100,1.19\n";

// The file expected from kThreeDays: the same days oldest first, dates as yy/mm/dd, CR LF endings
// and no Adj Close column; the numbers keep their text.
constexpr char kThreeDaysFile[] =
    "DATE,OPEN,HIGH,LOW,CLOSE,VOLUME\r\n"
    "04/01/05,1.10,1.30,1.00,1.20,100\r\n"
    "04/01/06,2.10,2.30,2.00,2.20,200\r\n"
    "04/01/07,3.10,3.30,3.00,3.20,300\r\n";

// convertClassicHistory returns the file text, the days written and the lines skipped. Text from
// the first < on is dropped without being counted, so the 9-Jan-04 line after it adds neither a
// day nor a skip. In the mixed case five lines are skipped (NaN, inf, NaN.39, month Foo, only four
// fields), and only the -1.5e2 line is kept, its numbers copied as written.
TEST(PriceFileWriter, ClassicAnswersBecomeFilesOldestDayFirst) {
    struct Case {
        const char *what;
        QByteArray answer;
        QByteArray file;
        int days;
        int skipped;
    };
    // chopped(1) removes the line feed that ends the oldest day.
    const QByteArray noFinalLineFeed = QByteArray(kThreeDays).chopped(1);
    const Case cases[] = {
        {"every day, the oldest too", kThreeDays, kThreeDaysFile, 3, 0},
        {"no line feed after the oldest day", noFinalLineFeed, kThreeDaysFile, 3, 0},
        {"CR LF answer", QByteArray(kThreeDays).replace("\n", "\r\n"), kThreeDaysFile, 3, 0},
        {"markup from the first < on is not data",
         QByteArray(kThreeDays) + "<!-- served by a cache -->\n9-Jan-04,9,9,9,9,9\n", kThreeDaysFile, 3, 0},
        {"later ISO dates",
         "Date,Open,High,Low,Close,Volume,Adj Close\n2011-12-30,1.5,2,1,1.75,10,1.7\n",
         "DATE,OPEN,HIGH,LOW,CLOSE,VOLUME\r\n11/12/30,1.5,2,1,1.75,10\r\n", 1, 0},
        {"lines that are not prices are left out and counted",
         "Date,Open,High,Low,Close,Volume\n"
         "8-Jan-04,NaN,1,1,1,5\n"
         "7-Jan-04,1,inf,1,1,5\n"
         "6-Jan-04,1,1,NaN.39,1,5\n"
         "5-Foo-04,1,1,1,1,5\n"
         "4-Jan-04,1,1,1\n"
         "2-Jan-04,-1.5e2,1,1,1,5\n",
         "DATE,OPEN,HIGH,LOW,CLOSE,VOLUME\r\n04/01/02,-1.5e2,1,1,1,5\r\n", 1, 5},
        {"heading only", "Date,Open,High,Low,Close,Volume\n", "DATE,OPEN,HIGH,LOW,CLOSE,VOLUME\r\n", 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const PriceFileText text = convertClassicHistory(QString::fromLatin1(c.answer));
        EXPECT_EQ(text.text, c.file);
        EXPECT_EQ(text.days, c.days);
        EXPECT_EQ(text.skipped, c.skipped);
    }
}

// Accepted are a sign, a dot at either end of the digits, an exponent and spaces around the
// number; refused are empty text, NaN and inf in any case, hex, an exponent with no digits, a
// second dot, a lone dot or sign, a decimal comma and N/A.
TEST(PriceFileWriter, PriceNumbersAreThoseOfTheTextPriceFormat) {
    for (const char *number : {"1", "-2.5", "+.5", "7.", "1e3", "1.5E-2", " 3.25 "})
        EXPECT_TRUE(isPriceNumber(QString::fromLatin1(number))) << number;
    for (const char *text : {"", "NaN", "nan", "inf", "-inf", "NaN.39", "0x1A", "1e", "1.2.3", ".", "-", "1,5", "N/A"})
        EXPECT_FALSE(isPriceNumber(QString::fromLatin1(text))) << text;
}

// priceFileName turns the first dot into _ and drops the text from a second dot, so A.B.C gives
// A_B.txt; / becomes & and text after a second / is dropped. The ends are trimmed, and a tab,
// backslash, colon, star, question mark or NUL inside becomes _. ../../evil and .. both give
// _.txt.
TEST(QuoteService, OneRuleNamesThePriceFileOfEverySymbol) {
    struct Case {
        QString symbol, file;
    };
    const Case cases[] = {
        {"NOK1V.HE", "NOK1V_HE.txt"}, {"MSFT", "MSFT.txt"},       {"A.B.C", "A_B.txt"},
        {"^DJI", "^DJI.txt"},         {"BRK/A", "BRK&A.txt"},      {"BRK/A/X", "BRK&A.txt"},
        {".DJI", "DJI_DJI.txt"},      {" MSFT\t", "MSFT.txt"},     {"a/b.HE", "a&b_HE.txt"},
        {"x\\y", "x_y.txt"},          {"../../evil", "_.txt"},     {"..", "_.txt"},
        {"a\tb", "a_b.txt"},          {QString(QChar(0)) + "x", "_x.txt"}, {"A:B*C?", "A_B_C_.txt"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(priceFileName(c.symbol), c.file) << c.symbol.toStdString();
    // No name at all: nothing, too long a name, or one of the program's own files.
    for (const QString &refused : {QString(), QStringLiteral(" \t"), QString(300, QLatin1Char('A')),
                                   QStringLiteral("candle"), QStringLiteral("COUNTRIES"),
                                   QStringLiteral("txtinfo"), QStringLiteral("TradeRpt"),
                                   QStringLiteral("tradedtl")}) {
        // Each refused name gets an empty file name and a non-empty reason from priceFileRefusal:
        // no text, blank text, 300 characters, and the program's own file names in any letter
        // case.
        EXPECT_TRUE(priceFileName(refused).isEmpty()) << refused.toStdString();
        EXPECT_FALSE(priceFileRefusal(refused).isEmpty()) << refused.toStdString();
    }
}

// datePartsOf gives the month zero-based (January is 0) and the year in full; the day can come
// zero-padded, 05 in de_DE and sv_SE, so it is compared as a number.
TEST(QuoteService, RequestDateFieldsAreTheDatesNumbersInEveryLocale) {
    const QDate day(2026, 1, 5);
    struct Case {
        const char *locale, *month, *day, *year;
    };
    const Case cases[] = {
        {"fi_FI", "0", "5", "2026"},  {"en_US", "0", "5", "2026"}, {"de_DE", "0", "05", "2026"},
        {"sv_SE", "0", "05", "2026"}, {"ja_JP", "0", "5", "2026"},  {"ar_EG", "0", "5", "2026"},
        {"bg_BG", "0", "5", "2026"},  {"fa_IR", "0", "5", "2026"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.locale);
        const DateParts parts = datePartsOf(day, QLocale(QString::fromLatin1(c.locale)));
        EXPECT_EQ(parts.monthIndex, QString::fromLatin1(c.month));
        EXPECT_EQ(parts.day.toInt(), 5);
        EXPECT_EQ(parts.year, QString::fromLatin1(c.year));
        // Only ASCII digits reach the request.
        const QString url = classicHistoryUrl(QStringLiteral("MSFT"), parts, ServiceHosts{});
        EXPECT_TRUE(url.contains(QStringLiteral("&d=0&e=") + parts.day + QStringLiteral("&f=2026&")))
            << url.toStdString();
        // Every character of the three parts must be an ASCII digit in every locale of the table,
        // ar_EG and fa_IR included.
        for (const QChar ch : parts.day + parts.year + parts.monthIndex)
            EXPECT_TRUE(ch >= QLatin1Char('0') && ch <= QLatin1Char('9'));
    }
    const QDate today = QDate::currentDate();
    // todayDateParts is checked with ar_EG as the default locale; the default goes back to the
    // system locale afterwards so later tests do not inherit it.
    QLocale::setDefault(QLocale(QStringLiteral("ar_EG")));
    const DateParts parts = todayDateParts();
    EXPECT_EQ(parts.monthIndex.toInt(), today.month() - 1);
    EXPECT_EQ(parts.day.toInt(), today.day());
    EXPECT_EQ(parts.year, QString::number(today.year()));
    QLocale::setDefault(QLocale::system());
}

// Each test talks to the fixture's local server with a 5 second client timeout; download sets the
// first retry wait to 10 ms so retried requests do not slow the tests.
class HistoryDownloadTest : public tqtest::MarketTest {
protected:
    HistoryDownloadTest() { client_.setTimeout(5000); }
    DownloadSummary download(const QStringList &symbols) {
        HistoryDownload history(client_);
        history.retry.firstWaitMs = 10;
        return history.run(symbols);
    }
    HttpClient client_;
};

TEST_F(HistoryDownloadTest, RequestFormsByMarketSuffix) {
    tqtest::TestHttpServer french, british;
    ASSERT_TRUE(french.start());
    ASSERT_TRUE(british.start());
    appSettings().hosts.tableFr = QStringLiteral("127.0.0.1:%1").arg(french.port());
    appSettings().hosts.tableUk = QStringLiteral("http://127.0.0.1:%1/").arg(british.port());
    for (tqtest::TestHttpServer *server : {&server_, &french, &british})
        server->route("/table.csv", HttpAnswer::text(kThreeDays));

    HistoryDownload history(client_);
    // Today is given as month index 0, day 05 and year 2004, and these strings appear as d, e and
    // f in every request.
    const DateParts today{QStringLiteral("0"), QStringLiteral("05"), QStringLiteral("2004")};
    for (const char *symbol : {"NOK1V.HE", "MSFT", "AIR.PA", "VOD.L", "ASML.AS", "^DJI"})
        EXPECT_EQ(history.downloadShare(QString::fromLatin1(symbol), today).outcome,
                  ShareDownload::Outcome::Updated)
            << symbol;

    const auto queries = [](const tqtest::TestHttpServer &server) {
        QStringList seen;
        for (const auto &request : server.requests())
            seen << QString::fromLatin1(request.path + '?' + request.query);
        return seen;
    };
    // The caret of ^DJI is sent percent-encoded as %5E, while its file name keeps the caret.
    EXPECT_EQ(queries(server_),
              (QStringList{"/table.csv?s=NOK1V.HE&d=0&e=05&f=2004&g=d&a=4&b=25&c=2002&ignore=.csv",
                           "/table.csv?s=MSFT&d=0&e=05&f=2004&g=d&a=4&b=25&c=2002&ignore=.csv",
                           "/table.csv?s=%5EDJI&d=0&e=05&f=2004&g=d&a=4&b=25&c=2002&ignore=.csv"}));
    EXPECT_EQ(queries(french),
              QStringList{"/table.csv?a=2&b=16&c=2002&d=0&e=05&f=2004&s=AIR.PA&y=0&g=d&ignore=.csv"});
    EXPECT_EQ(queries(british),
              (QStringList{"/table.csv?a=2&b=16&c=2002&d=0&e=05&f=2004&s=VOD.L&y=0&g=d&ignore=.csv",
                           "/table.csv?a=2&b=16&c=2002&d=0&e=05&f=2004&s=ASML.AS&y=0&g=d&ignore=.csv"}));
    // Each share gets the same converted file, whichever host answered, named by priceFileName.
    for (const char *file : {"NOK1V_HE.txt", "MSFT.txt", "AIR_PA.txt", "VOD_L.txt", "ASML_AS.txt", "^DJI.txt"})
        EXPECT_EQ(tqtest::fileBytes(inHome(QString::fromLatin1(file))), QByteArray(kThreeDaysFile)) << file;
}

// The recorded answer is downloaded and the file is read back by tqFILEread through the
// TXTINFO.TXT column description, so the written format must be one the library parses.
TEST_F(HistoryDownloadTest, RecordedAnswerReadsBackThroughTheLibrary) {
    TQ_REQUIRE_SHARED_DATA("C1_yahoo_ichart_old_dmy/msft_2003_with_NaN.csv");
    const QByteArray recorded = tqtest::sharedBytes("C1_yahoo_ichart_old_dmy/msft_2003_with_NaN.csv");
    server_.route("/table.csv", HttpAnswer::text(recorded));
    ASSERT_TRUE(QFile::copy(QStringLiteral(TARVEX_RESOURCES_DIR "/TXTINFO.TXT"), inHome("TXTINFO.TXT")));

    const DownloadSummary summary = download({QStringLiteral("MSFT")});
    ASSERT_EQ(summary.updated, 1);
    // 65 days in the answer; 10 have "NaN" in open, high or low ("NaN.39" too).
    EXPECT_EQ(summary.shares.at(0).days, 55);
    EXPECT_EQ(summary.skippedLines, 10);

    const QByteArray file = tqtest::fileBytes(inHome("MSFT.txt"));
    // 56 lines are the heading and 55 days; the line feed count equals the CR LF count, so every
    // line ends in CR LF.
    EXPECT_EQ(file.count("\r\n"), 56);
    EXPECT_EQ(file.count('\n'), 56);
    EXPECT_FALSE(file.contains("NaN"));

    TqBars bars{};
    ASSERT_EQ(tqFILEread("TXTINFO.TXT", &bars, qPrintable(qs(home_.str())), "MSFT.txt", 0, -1, 1), 0);
    ASSERT_EQ(bars.barsize, 55);
    int16_t y, m, d;
    // The oldest good day (24 June 2003, open 10) first, the newest (11 September) last.
    tqJulianToYMD(static_cast<uint16_t>(tqGetArrayItem(&bars.date, 0)), &y, &m, &d);
    // The date is packed as year * 10000 + month * 100 + day so one comparison checks all three,
    // 20030624 for 24 June 2003.
    EXPECT_EQ(y * 10000 + m * 100 + d, 20030624);
    EXPECT_FLOAT_EQ(tqGetArrayItem(&bars.open, 0), 10.0f);
    tqJulianToYMD(static_cast<uint16_t>(tqGetArrayItem(&bars.date, 54)), &y, &m, &d);
    EXPECT_EQ(y * 10000 + m * 100 + d, 20030911);
    EXPECT_FLOAT_EQ(tqGetArrayItem(&bars.close, 54), 27.84f);
    // Dates must rise strictly from bar to bar, so the file is oldest first with no repeated day.
    for (uint16_t i = 1; i < 55; ++i)
        EXPECT_LT(tqGetArrayItem(&bars.date, i - 1), tqGetArrayItem(&bars.date, i)) << i;
    tqFreeBars(&bars);
}

// Every case runs OLD and then NEXT: both must fail, NEXT must still be tried, OLD.txt must keep
// its bytes and NEXT.txt must not appear; at the end OLD.txt is the only file, so no partial or
// temporary file is left behind.
TEST_F(HistoryDownloadTest, FailuresKeepTheOldFileByteForByte) {
    const QByteArray old = "DATE,OPEN,HIGH,LOW,CLOSE,VOLUME\r\n04/01/02,1,1,1,1,1\r\n";
    struct Case {
        const char *what;
        HttpAnswer answer;
    };
    HttpAnswer slow = HttpAnswer::text(kThreeDays);
    slow.delayMs = 1500;
    HttpAnswer dropped;
    dropped.dropConnection = true;
    const Case cases[] = {
        {"not found", HttpAnswer::text("not found", 404)},
        {"server error every time", HttpAnswer::text("busy", 503)},
        {"a time-out", slow},
        {"an HTML error page", HttpAnswer::text("<html><body>Sorry, unable to process request</body></html>")},
        {"an empty body", HttpAnswer::text("")},
        {"a heading without days", HttpAnswer::text("Date,Open,High,Low,Close,Volume\n")},
        {"a dropped connection", dropped},
    };
    // 500 ms replaces the fixture's 5000, so the answer delayed by 1500 ms times out.
    client_.setTimeout(500);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // OLD.txt is written again before each case so every case starts from the same bytes.
        write("OLD.txt", old.toStdString());
        server_.route("/table.csv", c.answer);
        const DownloadSummary summary = download({QStringLiteral("OLD"), QStringLiteral("NEXT")});
        EXPECT_EQ(summary.updated, 0);
        EXPECT_EQ(summary.failed, 2);  // and the next share was still tried
        EXPECT_EQ(tqtest::fileBytes(inHome("OLD.txt")), old);
        EXPECT_FALSE(QFile::exists(inHome("NEXT.txt")));
    }
    EXPECT_EQ(QDir(qs(home_.str())).entryList(QDir::Files), (QStringList{"OLD.txt"}));

    // A refused connection: nothing listens on the port.
    appSettings().hosts.chart = QStringLiteral("127.0.0.1:%1").arg(tqtest::freePort());
    // With the chart host on a port from freePort the connection is refused, and that too is one
    // failure that leaves OLD.txt unchanged.
    EXPECT_EQ(download({QStringLiteral("OLD")}).failed, 1);
    EXPECT_EQ(tqtest::fileBytes(inHome("OLD.txt")), old);
}

// The handler answers 429 to the first two requests and the history to the third, so one download
// takes three calls and still counts as updated.
TEST_F(HistoryDownloadTest, TooManyRequestsIsRetriedThenSucceeds) {
    int calls = 0;
    server_.setHandler([&calls](const tqtest::HttpRequestSeen &) {
        return ++calls < 3 ? HttpAnswer::text("slow down", 429) : HttpAnswer::text(kThreeDays);
    });
    const DownloadSummary summary = download({QStringLiteral("MSFT")});
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(summary.updated, 1);
    EXPECT_EQ(tqtest::fileBytes(inHome("MSFT.txt")), QByteArray(kThreeDaysFile));
    EXPECT_EQ(summary.text(), QStringLiteral("Done. 1 shares updated, 0 failed."));
}

TEST_F(HistoryDownloadTest, SymbolsThatNameProgramFilesAreRefusedAndOthersStayInTheFolder) {
    server_.route("/table.csv", HttpAnswer::text(kThreeDays));
    write("candle.txt", "Hammer,explanation\n");
    write("countries.txt", "Finland,.HE\n");
    const DownloadSummary summary =
        download({QStringLiteral("candle"), QStringLiteral("COUNTRIES"), QStringLiteral("TxtInfo"),
                  QString(), QStringLiteral("../../evil"), QStringLiteral("a/b.HE"), QStringLiteral("GOOD")});
    EXPECT_EQ(summary.updated, 3);
    EXPECT_EQ(summary.failed, 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(summary.shares.at(i).outcome, ShareDownload::Outcome::Unsafe) << i;
    EXPECT_TRUE(summary.shares.at(0).error.contains(QStringLiteral("program's own file \"candle.txt\"")))
        << summary.shares.at(0).error.toStdString();
    EXPECT_EQ(server_.requests().size(), 3);
    EXPECT_EQ(tqtest::fileBytes(inHome("candle.txt")), QByteArray("Hammer,explanation\n"));
    EXPECT_EQ(tqtest::fileBytes(inHome("countries.txt")), QByteArray("Finland,.HE\n"));
    // TXTINFO.TXT was never copied in this test, and the TxtInfo symbol must not create it.
    EXPECT_FALSE(QFile::exists(inHome("TXTINFO.TXT")));
    QStringList files = QDir(qs(home_.str())).entryList(QDir::Files);
    files.sort();
    EXPECT_EQ(files, (QStringList{"GOOD.txt", "_.txt", "a&b_HE.txt", "candle.txt", "countries.txt"}));
    QDir parent(qs(home_.str()));
    parent.cdUp();
    EXPECT_FALSE(QFile::exists(parent.filePath(QStringLiteral("evil.txt"))));
}

// Skipped when tinyproxy does not start. With the proxy on, the history request must reach the
// server with a Via header from tinyproxy, and so must the quote refresh, whose own HttpClient
// takes the proxy from the settings in memory.
TEST_F(HistoryDownloadTest, BothClientsGoThroughTheProxyWhenItIsOn) {
    tqtest::Tinyproxy proxy;
    if (!proxy.start())
        GTEST_SKIP() << "tinyproxy is not installed";
    AppSettings &settings = appSettings();
    settings.proxyOn = 1;
    settings.proxyServer = QStringLiteral("127.0.0.1");
    settings.proxyPort = QString::number(proxy.port());
    server_.route("/table.csv", HttpAnswer::text(kThreeDays));
    server_.route("/d/quotes.csv", HttpAnswer::text("\"MSFT\",20.00,\"1/5/2004\",\"4:00pm\",0.5,19,21,19,100,20.1,19.9\r\n"));

    EXPECT_EQ(download({QStringLiteral("MSFT")}).updated, 1);
    ASSERT_EQ(server_.requests().size(), 1);
    EXPECT_TRUE(server_.requests().at(0).header("via").contains("tinyproxy"));

    // The refresh's own client, through the same proxy, from the settings in memory.
    CellTable grid;
    // The grid gets nine columns, the quote heading as its one fixed row and one MSFT row; the
    // refreshed last price lands in column 3 of row 1 as the answer's text.
    grid.setCols(9);
    grid.addItem(quoteGridHeading());
    grid.addItem(QStringLiteral("MSFT\tMicrosoft"));
    grid.setFixedRows(1);
    captureQuoteLists(grid);
    HttpClient quoteClient;
    QuoteRefresh refresh(grid, quoteClient);
    EXPECT_EQ(refresh.refreshCommand().updated, 1);
    EXPECT_EQ(quoteClient.proxyPort(), proxy.port());
    ASSERT_EQ(server_.requests().size(), 2);
    EXPECT_EQ(server_.requests().last().path, QByteArray("/d/quotes.csv"));
    EXPECT_TRUE(server_.requests().last().header("via").contains("tinyproxy"));
    EXPECT_EQ(grid.textMatrix(1, 3), QStringLiteral("20.00"));

    // Off: straight to the server.
    settings.proxyOn = 0;
    HttpClient direct;
    // applyProxySetting with proxyOn at 0 leaves the client direct, so the request arrives with no
    // Via header.
    applyProxySetting(direct);
    ASSERT_TRUE(direct.fetch(server_.url(QStringLiteral("/table.csv"))).ok);
    EXPECT_FALSE(server_.requests().last().headers.contains("via"));
}

// brenvik.ini points the chart and quote hosts at the local server with the classic protocol, so
// both commands run against it.
TEST_F(HistoryDownloadTest, BatchCommandsRunTheSameCodeAsTheButtons) {
    server_.route("/table.csv", HttpAnswer::text(kThreeDays));
    server_.route("/d/quotes.csv", HttpAnswer::text("MSFT,20,x,y,0.5,19,21,19,1000,20.1,19.9\r\n"));
    const std::string host = "127.0.0.1:" + std::to_string(server_.port());
    write("brenvik.ini", "[hosts]\nchart=" + host + "\nquote=" + host + "\n[service]\nprotocol=classic\n");
    const QString symbols = write("batch.sym", "MSFT,Microsoft\nNOK1V.HE,Nokia\ncandle,Bad\n");

    std::FILE *out = std::tmpfile();
    std::FILE *err = std::tmpfile();
    // The download exits 1 for the one refused symbol; out gets one tab-separated line per share
    // and the summary, err one line per failure with tarvex and the symbol in front, and the good
    // shares are still written.
    EXPECT_EQ(runDownloadCommand(symbols, out, err), 1);  // one refused symbol
    EXPECT_EQ(streamText(out), QStringLiteral("MSFT\tupdated\t3 days\n"
                                              "NOK1V.HE\tupdated\t3 days\n"
                                              "candle\tfailed\tthe symbol \"candle\" would write its prices "
                                              "over the program's own file \"candle.txt\"\n"
                                              "Done. 2 shares updated, 1 failed.\n"));
    EXPECT_EQ(streamText(err), QStringLiteral("tarvex: candle: the symbol \"candle\" would write its prices "
                                              "over the program's own file \"candle.txt\"\n"));
    EXPECT_EQ(tqtest::fileBytes(inHome("NOK1V_HE.txt")), QByteArray(kThreeDaysFile));
    std::fclose(out);
    std::fclose(err);

    out = std::tmpfile();
    err = std::tmpfile();
    const QString refreshList = write("refresh.sym", "MSFT,Microsoft\nNOK1V.HE,Nokia\n");
    // The refresh exits 0; the answer has only an MSFT line, and NOK1V.HE is printed with its
    // symbol and company and empty quote columns.
    EXPECT_EQ(runRefreshCommand(refreshList, out, err), 0);  // NOK1V.HE is not asked for
    EXPECT_EQ(streamText(out), QStringLiteral("Symbol\tCompany\tChange\tLast\tBid\tAsk\tHigh\tLow\tVolume\n"
                                              "MSFT\tMicrosoft\t2.50 %\t20\t19.9\t20.1\t21\t19\t1000\n"
                                              "NOK1V.HE\tNokia\t\t\t\t\t\t\t\n"));
    EXPECT_EQ(streamText(err), QString());
    std::fclose(out);
    std::fclose(err);

    // A symbol file that cannot be read fails with its reason on the error stream.
    out = std::tmpfile();
    err = std::tmpfile();
    // A symbol file that cannot be read gives 1 with its name in the error text.
    EXPECT_EQ(runRefreshCommand(inHome("missing.sym"), out, err), 1);
    EXPECT_TRUE(streamText(err).contains(QStringLiteral("missing.sym")));
    std::fclose(out);
    std::fclose(err);
}

// The handler answers only queries that hold s=GOOD&, with history on /table.csv and a quote line
// on any other path; all else gets 404. For both commands the list with BAD and WORSE exits 1 with
// one error line each, in list order, and the GOOD-only list exits 0 with nothing on err.
TEST_F(HistoryDownloadTest, BothMarketCommandsExitOneOnAnyFailedShareWithOneErrorLineEach) {
    // BAD and WORSE fail at the service; GOOD comes through.
    server_.setHandler([](const tqtest::HttpRequestSeen &request) {
        if (request.query.contains("s=GOOD&"))
            return request.path == "/table.csv" ? HttpAnswer::text(kThreeDays)
                                                : HttpAnswer::text("GOOD,20,x,y,0.5,19,21,19,1000,20.1,19.9\r\n");
        return HttpAnswer::text("gone", 404);
    });
    const std::string host = "127.0.0.1:" + std::to_string(server_.port());
    write("brenvik.ini", "[hosts]\nchart=" + host + "\nquote=" + host + "\n[service]\nprotocol=classic\n");
    const QString mixed = write("mixed.sym", "GOOD,Good\nBAD,Bad\nWORSE,Worse\n");
    const QString good = write("good.sym", "GOOD,Good\n");

    using Command = int (*)(const QString &, std::FILE *, std::FILE *);
    // Both commands go through one function pointer type, so both are held to the same exit and
    // error-line rules.
    for (const Command command : {&runDownloadCommand, &runRefreshCommand}) {
        std::FILE *out = std::tmpfile();
        std::FILE *err = std::tmpfile();
        EXPECT_EQ(command(mixed, out, err), 1);
        EXPECT_EQ(streamText(err), QStringLiteral("tarvex: BAD: HTTP status 404\ntarvex: WORSE: HTTP status 404\n"));
        std::fclose(out);
        std::fclose(err);

        out = std::tmpfile();
        err = std::tmpfile();
        EXPECT_EQ(command(good, out, err), 0);
        EXPECT_EQ(streamText(err), QString());
        std::fclose(out);
        std::fclose(err);
    }
}

}  // namespace
