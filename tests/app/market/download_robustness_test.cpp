// The history download and the quote refresh against hostile answers and
// hostile folders: a shut-down in the middle of an answer, bars and lines with
// impossible dates or numbers, answers in any order with doubled days and
// moved columns, price files that are links, a service that keeps failing or
// asks for time, blank symbols, quote values out of range, numbers in the
// locale's own form and a disk that is full.
#include "core/cell_table.h"
#include "files/price_file_writer.h"
#include "market/history_download.h"
#include "market/quote_refresh.h"
#include "market/quote_service.h"
#include "market/quote_service_chart.h"
#include "market/quote_table.h"
#include "market_test_support.h"
#include "platform/http_client.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QLocale>
#include <QProcess>
#include <QTimer>

#include <unistd.h>

using namespace tarvex;
using tqtest::HttpAnswer;
using tqtest::qs;

namespace {

// A classic answer of `days` days, newest first, from 2 January 1990 on.
QByteArray classicAnswer(int days) {
    QByteArray out = "Date,Open,High,Low,Close,Volume,Adj Close\n";
    const QDate first(1990, 1, 2);
    for (int i = days - 1; i >= 0; --i)
        out += first.addDays(i).toString(QStringLiteral("yyyy-MM-dd")).toLatin1() + ",1,2,0.5,1.5," +
               QByteArray::number(100 + i) + ",1.4\n";
    return out;
}

// A chart answer of the given time stamps (text, so that 1e300 can be one)
// with the same prices for every bar.
QByteArray chartAnswer(const QList<QByteArray> &stamps) {
    QByteArray times, prices, volumes;
    for (const QByteArray &stamp : stamps) {
        times += (times.isEmpty() ? "" : ",") + stamp;
        prices += prices.isEmpty() ? "10" : ",10";
        volumes += volumes.isEmpty() ? "7" : ",7";
    }
    return "{\"chart\":{\"result\":[{\"meta\":{\"gmtoffset\":0},\"timestamp\":[" + times +
           "],\"indicators\":{\"quote\":[{\"open\":[" + prices + "],\"high\":[" + prices + "],\"low\":[" +
           prices + "],\"close\":[" + prices + "],\"volume\":[" + volumes + "]}]}}],\"error\":null}}";
}

QList<QByteArray> dayLines(const QByteArray &file) {
    QList<QByteArray> lines = file.split('\n');
    lines.removeFirst();  // the heading
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (QByteArray &line : lines)
        line = line.trimmed();
    return lines;
}

class DownloadRobustnessTest : public tqtest::MarketTest {
protected:
    DownloadRobustnessTest() { client_.setTimeout(5000); }
    DownloadSummary download(const QStringList &symbols) {
        HistoryDownload history(client_);
        history.retry.firstWaitMs = 10;
        return history.run(symbols);
    }
    HttpClient client_;
};

TEST_F(DownloadRobustnessTest, AShutDownDuringAnAnswerKeepsTheOldFileAndEndsTheDownload) {
    const QByteArray old = classicAnswer(2000);
    const PriceFileText oldFile = convertClassicHistory(QString::fromLatin1(old));
    ASSERT_EQ(oldFile.days, 2000);
    write("OLD.txt", oldFile.text.toStdString());
    // 6000 days, of which the first third arrives and then nothing more.
    HttpAnswer cut = HttpAnswer::text(classicAnswer(6000));
    cut.stallAfter = cut.body.size() / 3;
    server_.route("/table.csv", cut);

    // The program's own flow: the download runs from the event loop, and the
    // window closing meanwhile ends that loop (and every loop inside it).
    DownloadSummary summary;
    QTimer::singleShot(0, [&] { summary = download({QStringLiteral("OLD"), QStringLiteral("NEXT")}); });
    QTimer::singleShot(400, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();

    // Both shares were asked for at once; neither answer came whole, so
    // neither counts as fetched or failed, and no file changed.
    EXPECT_EQ(summary.updated, 0);
    EXPECT_EQ(summary.failed, 0);
    EXPECT_TRUE(summary.stoppedEarly);
    EXPECT_FALSE(summary.stoppedByUser);
    EXPECT_EQ(summary.notFetched, 2);
    EXPECT_TRUE(summary.shares.isEmpty());
    EXPECT_EQ(tqtest::fileBytes(inHome("OLD.txt")), oldFile.text);
    EXPECT_FALSE(QFile::exists(inHome("NEXT.txt")));
}

TEST_F(DownloadRobustnessTest, ChartBarsWithImpossibleTimesAreLeftOutAndTheRestKept) {
    appSettings().protocol = QuoteProtocol::Chart;
    QList<QByteArray> stamps;
    const qint64 first = QDateTime(QDate(2004, 1, 5), QTime(14, 30), Qt::UTC).toSecsSinceEpoch();
    for (int i = 0; i < 500; ++i)
        stamps.append(QByteArray::number(first + i * 86400LL));
    // The impossible ones among them: far past and future, before 1961, after 2060.
    stamps.insert(250, "-1e300");
    stamps.insert(100, "1e300");
    stamps.insert(3, "-2208988800");   // 1 January 1900
    stamps.insert(0, "-9.3e18");
    stamps.append("4102444800");       // 1 January 2100
    server_.route("/v8/finance/chart/OLD", HttpAnswer::text(chartAnswer(stamps)));
    write("OLD.txt", "DATE,OPEN,HIGH,LOW,CLOSE,VOLUME\r\n04/01/02,1,1,1,1,1\r\n");

    const DownloadSummary summary = download({QStringLiteral("OLD")});
    ASSERT_EQ(summary.updated, 1) << summary.shares.at(0).error.toStdString();
    EXPECT_EQ(summary.shares.at(0).days, 500);
    EXPECT_EQ(summary.shares.at(0).skipped, 5);
    const QList<QByteArray> lines = dayLines(tqtest::fileBytes(inHome("OLD.txt")));
    ASSERT_EQ(lines.size(), 500);
    EXPECT_EQ(lines.first(), QByteArray("04/01/05,10,10,10,10,7"));
    EXPECT_EQ(lines.last(), QDate(2004, 1, 5).addDays(499).toString(QStringLiteral("yy/MM/dd")).toLatin1() +
                                ",10,10,10,10,7");

    // An answer made only of impossible bars replaces nothing.
    server_.route("/v8/finance/chart/OLD", HttpAnswer::text(chartAnswer({"-1e300", "1e300", "-2208988800"})));
    const QByteArray kept = tqtest::fileBytes(inHome("OLD.txt"));
    EXPECT_EQ(download({QStringLiteral("OLD")}).failed, 1);
    EXPECT_EQ(tqtest::fileBytes(inHome("OLD.txt")), kept);
}

TEST_F(DownloadRobustnessTest, DaysAreSortedOnePerDayAndColumnsFollowTheHeading) {
    struct Case {
        const char *what;
        QByteArray answer;
        QList<QByteArray> lines;
    };
    const Case cases[] = {
        {"oldest first, a day twice and one out of order",
         "Date,Open,High,Low,Close,Volume\n"
         "5-Jan-04,1,1,1,1,100\n6-Jan-04,2,2,2,2,200\n8-Jan-04,4,4,4,4,400\n"
         "7-Jan-04,3,3,3,3,300\n6-Jan-04,2.5,2.5,2.5,2.5,250\n",
         {"04/01/05,1,1,1,1,100", "04/01/06,2.5,2.5,2.5,2.5,250", "04/01/07,3,3,3,3,300",
          "04/01/08,4,4,4,4,400"}},
        {"adjusted close before the volume",
         "Date,Open,High,Low,Close,Adj Close,Volume\n2004-01-06,2,2.5,1.5,2.25,2.2,2000\n"
         "2004-01-05,1,1.5,0.5,1.25,1.2,1000\n",
         {"04/01/05,1,1.5,0.5,1.25,1000", "04/01/06,2,2.5,1.5,2.25,2000"}},
        {"columns in another order, names in other letter case",
         "VOLUME,close,DATE,low,high,open\n1000,1.25,2004-01-05,0.5,1.5,1\n",
         {"04/01/05,1,1.5,0.5,1.25,1000"}},
        {"two-digit years of the last century, newest first (a long index history)",
         "Date,Open,High,Low,Close,Volume\n3-Jan-06,3,3,3,3,300\n3-Jan-61,2,2,2,2,200\n"
         "30-Dec-60,1,1,1,1,100\n1-Oct-28,1,1,1,1,100\n",
         {"61/01/03,2,2,2,2,200", "06/01/03,3,3,3,3,300"}},
        {"a heading without volume",
         "Date,Open,High,Low,Close\n2004-01-05,1,1.5,0.5,1.25\n", {"04/01/05,1,1.5,0.5,1.25,0"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        server_.route("/table.csv", HttpAnswer::text(c.answer));
        ASSERT_EQ(download({QStringLiteral("MSFT")}).updated, 1);
        EXPECT_EQ(dayLines(tqtest::fileBytes(inHome("MSFT.txt"))), c.lines);
    }

    // Chart bars: the same day again later in the answer (not next to its
    // first bar) keeps only the later bar.
    appSettings().protocol = QuoteProtocol::Chart;
    const qint64 day1 = QDateTime(QDate(2004, 1, 5), QTime(14, 30), Qt::UTC).toSecsSinceEpoch();
    QByteArray json = chartAnswer({QByteArray::number(day1), QByteArray::number(day1 + 86400),
                                   QByteArray::number(day1 + 3600)});
    json.replace("\"close\":[10,10,10]", "\"close\":[10,11,12]");
    server_.route("/v8/finance/chart/MSFT", HttpAnswer::text(json));
    ASSERT_EQ(download({QStringLiteral("MSFT")}).updated, 1);
    EXPECT_EQ(dayLines(tqtest::fileBytes(inHome("MSFT.txt"))),
              (QList<QByteArray>{"04/01/05,10,10,10,12,7", "04/01/06,10,10,10,11,7"}));
}

TEST_F(DownloadRobustnessTest, EveryWrittenFieldIsACheckedNumberAndEveryDayAFileDay) {
    const QByteArray answer = "Date,Open,High,Low,Close,Volume\n"
                              "9-Jan-04,1,1,1,1," + QByteArray(5 * 1024 * 1024, '9') + "\n"
                              "8-Jan-04,1,1,1,1,=cmd()\n"
                              "7-Jan-04,1,1,1,1,12" + QByteArray(1, '\0') + "3\n"
                              "6-Jan-04,1e39,1,1,1,5\n"
                              "5-Jan-04,1,1,1,1,1e39\n"
                              "1960-12-31,1,1,1,1,5\n"
                              "2061-01-01,1,1,1,1,5\n"
                              "2004-02-30,1,1,1,1,5\n"
                              "2004-02-29,1,1,1,1,5\n";
    server_.route("/table.csv", HttpAnswer::text(answer));
    const DownloadSummary summary = download({QStringLiteral("MSFT")});
    ASSERT_EQ(summary.updated, 1);
    EXPECT_EQ(summary.skippedLines, 4);
    EXPECT_EQ(dayLines(tqtest::fileBytes(inHome("MSFT.txt"))),
              (QList<QByteArray>{"04/01/05,1,1,1,1,0", "04/01/07,1,1,1,1,0", "04/01/08,1,1,1,1,0",
                                 "04/01/09,1,1,1,1,0", "04/02/29,1,1,1,1,5"}));
}

TEST_F(DownloadRobustnessTest, APriceFileThatIsALinkIsReplacedNotWrittenThrough) {
    server_.route("/table.csv", HttpAnswer::text("Date,Open,High,Low,Close,Volume\n5-Jan-04,1,2,0.5,1.5,100\n"));
    tqtest::TempDir outside;
    const QString target = qs(outside.write("precious.txt", "not prices\n"));
    ASSERT_TRUE(QFile::link(target, inHome("MSFT.txt")));

    ASSERT_EQ(download({QStringLiteral("MSFT")}).updated, 1);
    EXPECT_EQ(tqtest::fileBytes(target), QByteArray("not prices\n"));
    const QFileInfo written(inHome("MSFT.txt"));
    EXPECT_FALSE(written.isSymLink());
    EXPECT_EQ(dayLines(tqtest::fileBytes(inHome("MSFT.txt"))), QList<QByteArray>{"04/01/05,1,2,0.5,1.5,100"});
    EXPECT_EQ(QDir(qs(home_.str())).entryList(QDir::Files), QStringList{"MSFT.txt"});
}

TEST_F(DownloadRobustnessTest, RetryAfterIsHonouredWithinACapAndAFailingHostIsGivenUpOnce) {
    // One share: the service asks for 1 s, then answers.
    int calls = 0;
    server_.setHandler([&calls](const tqtest::HttpRequestSeen &) {
        HttpAnswer busy = HttpAnswer::text("busy", 503);
        busy.headers.append(qMakePair(QByteArray("Retry-After"), QByteArray("1")));
        return ++calls == 1 ? busy : HttpAnswer::text(classicAnswer(3));
    });
    QList<int> waits;
    HistoryDownload history(client_);
    history.retry.wait = [&waits](int ms) { waits.append(ms); };
    EXPECT_EQ(history.run({QStringLiteral("MSFT")}).updated, 1);
    EXPECT_EQ(waits, QList<int>{1000});

    // An hour is beyond the cap: no wait, no second try for that share.
    calls = 0;
    waits.clear();
    server_.setHandler([&calls](const tqtest::HttpRequestSeen &) {
        ++calls;
        HttpAnswer busy = HttpAnswer::text("busy", 503);
        busy.headers.append(qMakePair(QByteArray("Retry-After"), QByteArray("3600")));
        return busy;
    });
    DownloadSummary summary = history.run({QStringLiteral("MSFT")});
    EXPECT_EQ(summary.failed, 1);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(waits.isEmpty());

    // A storm of 503 for 20 shares, one request at a time: after three failed
    // shares the host is not asked again, and it is named once.
    history.limits = FetchLimits{1, 1};
    calls = 0;
    server_.setHandler([&calls](const tqtest::HttpRequestSeen &) {
        ++calls;
        return HttpAnswer::text("busy", 503);
    });
    QStringList symbols;
    for (int i = 0; i < 20; ++i)
        symbols << QStringLiteral("S%1").arg(i);
    summary = history.run(symbols);
    EXPECT_EQ(summary.failed, 20);
    EXPECT_EQ(calls, 3 * history.retry.attempts);
    const QString host = QStringLiteral("127.0.0.1:%1").arg(server_.port());
    EXPECT_EQ(summary.hostsGivenUp, QStringList{host});
    EXPECT_TRUE(summary.shares.at(5).error.startsWith(QStringLiteral("not asked")));
    EXPECT_EQ(givenUpText(summary.hostsGivenUp).count(host), 1);

    // A new run asks again.
    server_.setHandler([](const tqtest::HttpRequestSeen &) { return HttpAnswer::text(classicAnswer(3)); });
    EXPECT_EQ(history.run({QStringLiteral("S1")}).updated, 1);
}

TEST_F(DownloadRobustnessTest, AFullDiskIsNamedAndTheOldFileKept) {
    if (geteuid() != 0)
        GTEST_SKIP() << "mounting a small file system needs root";
    tqtest::TempDir tiny;
    const QString folder = qs(tiny.str());
    if (QProcess::execute(QStringLiteral("mount"), {QStringLiteral("-t"), QStringLiteral("tmpfs"),
                                                     QStringLiteral("-o"), QStringLiteral("size=64k"),
                                                     QStringLiteral("tmpfs"), folder}) != 0)
        GTEST_SKIP() << "cannot mount a small file system here";
    const QString file = QDir(folder).filePath(QStringLiteral("MSFT.txt"));
    QString error;
    EXPECT_TRUE(writePriceFile(file, "old\r\n", error));
    EXPECT_FALSE(writePriceFile(file, QByteArray(256 * 1024, '1'), error));
    EXPECT_EQ(error, QString::fromLocal8Bit(std::strerror(ENOSPC)));
    EXPECT_EQ(tqtest::fileBytes(file), QByteArray("old\r\n"));
    QProcess::execute(QStringLiteral("umount"), {folder});
}

class RefreshRobustnessTest : public tqtest::MarketTest {
protected:
    void SetUp() override {
        MarketTest::SetUp();
        client_.setTimeout(3000);
        refresh_.retry.firstWaitMs = 10;
    }
    CellTable grid_;
    HttpClient client_;
    QuoteRefresh refresh_{grid_, client_};
};

TEST_F(RefreshRobustnessTest, BlankSymbolsAreTrimmedOrSkippedAndEveryShareAskedFor) {
    server_.route("/d/quotes.csv", HttpAnswer::text("MSFT,20,x,y,0.5,19,21,19,1000,20.1,19.9\r\n"));
    LoadSymbolFile(grid_, write("tabs.sym", "\tMSFT,Microsoft\n  ,Nobody\n\t\n AAPL\t,Apple\tInc\n"));
    ASSERT_EQ(grid_.rows(), 3);
    EXPECT_EQ(grid_.textMatrix(1, 0), QStringLiteral("AAPL"));
    EXPECT_EQ(grid_.textMatrix(1, 1), QStringLiteral("Apple Inc"));
    EXPECT_EQ(grid_.textMatrix(2, 0), QStringLiteral("MSFT"));
    EXPECT_EQ(SymbolList, (QStringList{"AAPL", "MSFT"}));

    // An empty entry in the list (a grid filled some other way) is passed over.
    SymbolList = QStringList{QString(), QStringLiteral(" AAPL"), QStringLiteral("MSFT")};
    const RefreshSummary summary = refresh_.updatedatayh();
    EXPECT_EQ(server_.requests().size(), 2);
    EXPECT_EQ(summary.updated + summary.failed, 2);
}

TEST_F(RefreshRobustnessTest, QuoteValuesOutOfRangeAreRefused) {
    grid_.setCols(9);
    grid_.addItem(quoteGridHeading());
    grid_.addItem(QStringLiteral("MSFT\tMicrosoft"));
    grid_.setFixedRows(1);
    captureQuoteLists(grid_);
    const QString huge = QStringLiteral("1") + QString(39, QLatin1Char('0'));
    for (const QString &line : {QStringLiteral("MSFT,%1,x,y,0.5,19,21,19,1000,20.1,19.9").arg(huge),
                                QStringLiteral("MSFT,20,x,y,%1,19,21,19,1000,20.1,19.9").arg(huge),
                                QStringLiteral("MSFT,20,x,y,0.5,19,21,19,1000,%1,19.9").arg(huge)}) {
        EXPECT_FALSE(refresh_.updyahoo2(line)) << line.toStdString();
        EXPECT_EQ(grid_.textMatrix(1, 2), QString());
    }
    // A tiny last price against a huge change gives no percent at all.
    EXPECT_EQ(changeText(1.2e-18, -3.4e38), QString());
    EXPECT_EQ(changeText(1e-300, 1e10), QString());
    // Text fields that are no numbers are not shown.
    ASSERT_TRUE(refresh_.updyahoo2(QStringLiteral("MSFT,20,x,y,0.5,19,1e39,=cmd(),%1,20.1,19.9")
                                       .arg(QString(100, QLatin1Char('9')))));
    EXPECT_EQ(grid_.textMatrix(1, 2), QStringLiteral("2.50 %"));
    EXPECT_EQ(grid_.textMatrix(1, 6), QString());
    EXPECT_EQ(grid_.textMatrix(1, 7), QString());
    EXPECT_EQ(grid_.textMatrix(1, 8), QString());
}

TEST_F(RefreshRobustnessTest, TheChangeColumnSortsOnTheNumberInEveryLocale) {
    for (const char *locale : {"fi_FI", "ar_EG", "en_US", "fa_IR"}) {
        SCOPED_TRACE(locale);
        QLocale::setDefault(QLocale(QString::fromLatin1(locale)));
        CellTable table;
        table.setCols(9);
        table.addItem(quoteGridHeading());
        // last 20 with changes giving 2.10 %, 2.50 %, -1.00 %, 10.00 % and 0.05 %.
        for (const double change : {0.42, 0.5, -0.2, 2.0, 0.01})
            table.addItem(QStringLiteral("S%1\t\t").arg(change) + changeText(20, change));
        table.setFixedRows(1);
        table.sort(2, GridSort::NumericDescending);
        QStringList order;
        for (int row = 1; row < table.rows(); ++row)
            order << table.textMatrix(row, 0);
        EXPECT_EQ(order, (QStringList{"S2", "S0.5", "S0.42", "S0.01", "S-0.2"}));
    }
    QLocale::setDefault(QLocale::c());
}

}  // namespace
