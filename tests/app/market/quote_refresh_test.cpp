// The quote refresh against local servers: request forms and hosts by market,
// main and regional answers, "N/A", the change text in the locale's number
// form, the falling share's colour, the sort afterwards and answers that must
// change nothing.
#include "core/cell_table.h"
#include "market/quote_refresh.h"
#include "market/quote_table.h"
#include "market_test_support.h"
#include "platform/http_client.h"

#include <QWidget>

using namespace tarvex;
using tqtest::HttpAnswer;

namespace {

class QuoteRefreshTest : public tqtest::MarketTest {
protected:
    void SetUp() override {
        MarketTest::SetUp();
        client_.setTimeout(3000);
        // With a first retry wait of 10 ms, BBB's 429 and its retry in
        // FailedSharesKeepTheirRowsAndTheRefreshGoesOn cost almost no time.
        refresh_.retry.firstWaitMs = 10;
    }
    // The grid of the given shares, as a symbol file load leaves it.
    void fill(const QStringList &symbols) {
        // Going back to zero rows drops the rows left by an earlier case, so each pass of a case
        // loop starts from the same grid.
        grid_.setRows(0);
        // Nine columns: the symbol, the company, then the seven quote cells that row() reads from
        // column 2 on.
        grid_.setCols(9);
        grid_.addItem(quoteGridHeading());
        for (const QString &symbol : symbols)
            grid_.addItem(symbol + QStringLiteral("\tCompany of ") + symbol);
        // The heading row is fixed, so sorting leaves it alone and row 1 is the first share.
        grid_.setFixedRows(1);
        captureQuoteLists(grid_);
    }
    // Returns the share's seven quote cells, or an empty list when no row has that symbol. The
    // search starts at row 1 to skip the heading.
    QStringList row(const QString &symbol) const {
        for (int r = 1; r < grid_.rows(); ++r)
            if (grid_.textMatrix(r, 0) == symbol) {
                QStringList cells;
                for (int c = 2; c < 9; ++c)
                    cells << grid_.textMatrix(r, c);
                return cells;  // change, last, bid, ask, high, low, volume
            }
        return {};
    }
    // The falling-share rule changes the symbol cell's text colour. An unknown symbol gives a
    // default QColor.
    QColor symbolColour(const QString &symbol) const {
        for (int r = 1; r < grid_.rows(); ++r)
            if (grid_.textMatrix(r, 0) == symbol) {
                return grid_.foreColor(r, 0);
            }
        return {};
    }

    CellTable grid_;
    HttpClient client_;
    // It is declared after grid_ and client_, so both exist when the refresh is built on them.
    QuoteRefresh refresh_{grid_, client_};
};

TEST_F(QuoteRefreshTest, AnswersBecomeTheRowsValues) {
    struct Case {
        const char *what;
        const char *answer;
        QStringList cells;  // change, last, bid, ask, high, low, volume
    };
    // Main answers follow f=sl1d1t1c1ohgvab: symbol, last, date, time, change, open, high, low,
    // volume, ask, bid. Open is never shown. The change text is change over last as a percentage
    // with two decimals: 0.5 / 20 gives 2.50 % and -1 / 20 gives -5.00 %. In the third case, bid 6
    // lands in the bid cell and ask 5 in the ask cell.
    const Case cases[] = {
        {"a rising share", "\"MSFT\",20.00,\"1/5/2004\",\"4:00pm\",0.5,19.50,21.00,19.00,1000,20.10,19.90\r\n",
         {"2.50 %", "20.00", "19.90", "20.10", "21.00", "19.00", "1000"}},  // the decimals as quoted
        {"no market: bid N/A empties bid and ask", "\"MSFT\",20,\"1/5/2004\",\"4:00pm\",-1,19,21,19,1000,20.1,N/A",
         {"-5.00 %", "20", "", "", "21", "19", "1000"}},
        {"last 0 gives no change text", "MSFT,0,x,y,0.5,1,2,3,4,5,6", {"", "0", "6", "5", "2", "3", "4"}},
        {"last N/A reads as 0", "MSFT,N/A,x,y,N/A,N/A,N/A,N/A,N/A,N/A,N/A",
         {"", "0", "", "", "N/A", "N/A", "N/A"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // NOK1V.HE is never in an answer, so its cells must stay empty even though it shares the
        // grid.
        fill({QStringLiteral("MSFT"), QStringLiteral("NOK1V.HE")});
        // Any value other than 30 works here, because a parsed answer sets the countdown to 30.
        RefreshCountdown = 3;
        EXPECT_TRUE(refresh_.updyahoo2(QString::fromLatin1(c.answer)));
        EXPECT_EQ(row(QStringLiteral("MSFT")), c.cells);
        EXPECT_EQ(RefreshCountdown, 30);
        EXPECT_EQ(row(QStringLiteral("NOK1V.HE")), QStringList(7, QString()));
    }
}

TEST_F(QuoteRefreshTest, AFallingShareTurnsDarkRedAndStaysSo) {
    fill({QStringLiteral("MSFT"), QStringLiteral("ORCL")});
    // ORCL's colour before any answer shows that a rising share keeps whatever colour it had.
    const QColor before = symbolColour(QStringLiteral("ORCL"));
    ASSERT_TRUE(refresh_.updyahoo2(QStringLiteral("MSFT,20,x,y,-0.5,1,2,3,4,5,6")));
    ASSERT_TRUE(refresh_.updyahoo2(QStringLiteral("ORCL,20,x,y,0.5,1,2,3,4,5,6")));
    // A negative change of -0.5 paints the symbol dark red, 192,0,0.
    EXPECT_EQ(symbolColour(QStringLiteral("MSFT")), QColor(192, 0, 0));
    EXPECT_EQ(symbolColour(QStringLiteral("ORCL")), before);
    // A later rise does not undo the red.
    ASSERT_TRUE(refresh_.updyahoo2(QStringLiteral("MSFT,20,x,y,0.5,1,2,3,4,5,6")));
    EXPECT_EQ(symbolColour(QStringLiteral("MSFT")), QColor(192, 0, 0));
}

TEST_F(QuoteRefreshTest, AnswersThatDoNotParseChangeNothing) {
    fill({QStringLiteral("MSFT"), QStringLiteral("ORCL")});
    ASSERT_TRUE(refresh_.updyahoo2(QStringLiteral("MSFT,20,x,y,0.5,1,2,3,4,5,6")));
    const QStringList written = row(QStringLiteral("MSFT"));
    RefreshCountdown = 7;
    // In order: an empty answer, an HTML page, too few fields, an empty symbol, and a
    // regional-layout line with the company second, which the main parse must refuse.
    for (const char *answer : {"", "<html><body>Service unavailable</body></html>", "MSFT,21,x",
                               ",20,x,y,0.5,1,2,3,4,5,6", "\"AIR.PA\",\"AIRBUS\",54.93"}) {
        EXPECT_FALSE(refresh_.updyahoo2(QString::fromLatin1(answer))) << answer;
        EXPECT_EQ(row(QStringLiteral("MSFT")), written);
    }
    // A refused answer leaves the countdown alone and adds no row: the heading plus the two shares
    // still make 3.
    EXPECT_EQ(RefreshCountdown, 7);
    EXPECT_EQ(grid_.rows(), 3);
}

TEST_F(QuoteRefreshTest, TheChangeTextFollowsTheLocalesNumberForm) {
    // Finnish uses a decimal comma. As the default locale it changes both changeText and the
    // written last price, which keeps its quoted digits.
    QLocale::setDefault(QLocale(QLocale::Finnish, QLocale::Finland));
    EXPECT_EQ(changeText(20, 0.5), QStringLiteral("2,50 %"));
    fill({QStringLiteral("MSFT")});
    ASSERT_TRUE(refresh_.updyahoo2(QStringLiteral("MSFT,1234.5,x,y,-12.345,1,2,3,4,5,6")));
    // -12.345 / 1234.5 is exactly -1 %, shown as -1,00 %, and 1234.5 is written 1234,5.
    EXPECT_EQ(row(QStringLiteral("MSFT")).mid(0, 2), (QStringList{"-1,00 %", "1234,5"}));
    QLocale::setDefault(QLocale::c());
    EXPECT_EQ(changeText(20, 0.5), QStringLiteral("2.50 %"));
    // A last price of 0 gives no change text instead of a division by zero.
    EXPECT_EQ(changeText(0, 0.5), QString());
}

TEST_F(QuoteRefreshTest, RefreshAsksEachMarketsHostAndSortsBySymbol) {
    // Two more local servers act as the French and German regional hosts, while server_ from
    // MarketTest answers the main host.
    tqtest::TestHttpServer french, german;
    ASSERT_TRUE(french.start());
    ASSERT_TRUE(german.start());
    appSettings().hosts.quoteFr = QStringLiteral("127.0.0.1:%1").arg(french.port());
    appSettings().hosts.quoteDe = QStringLiteral("127.0.0.1:%1").arg(german.port());
    server_.setHandler([](const tqtest::HttpRequestSeen &request) {
        // The symbol lies between "s=" and the first '&'. For s=MSFT&f=..., indexOf('&') is 6, so
        // mid(2, 4) gives MSFT.
        const QByteArray symbol = request.query.mid(2, request.query.indexOf('&') - 2);
        return HttpAnswer::text("\"" + symbol + "\",20.00,\"8/8/2016\",\"5:35pm\",0.5,19.50,21.00,19.00,1000,20.10,19.90\r\n");
    });
    // The regional layout: semicolons, decimal commas, the company name second.
    french.route("/d/quotes.csv",
                 HttpAnswer::text("\"AIR.PA\";\"AIRBUS, GROUP\";54,93;\"8/8/2016\";\"5:35pm\";-0,43;54,00;"
                                  "55,21;53,80;1460112;54,95;54,90\r\n"));
    // German line: a change of 1,40 over a last of 70,00 gives 2.00 %, and bid N/A empties both
    // bid and ask.
    german.route("/d/quotes.csv",
                 HttpAnswer::text("SAP.DE;SAP;70,00;8/8/2016;17:35;1,40;69;71,5;68,5;2000;70,1;N/A\r\n"));

    // NOK1V.HE is never asked for. VOD.L and MSFT go to the main host, and AIR.PA and SAP.DE go to
    // their regional hosts.
    fill({QStringLiteral("NOK1V.HE"), QStringLiteral("VOD.L"), QStringLiteral("AIR.PA"),
          QStringLiteral("SAP.DE"), QStringLiteral("MSFT")});
    // The user sorted by company; the refresh puts the symbol order back.
    grid_.sort(1, GridSort::NumericDescending);
    QDateTime refreshed;
    refresh_.onRefreshed = [&refreshed](const QDateTime &when) { refreshed = when; };

    const RefreshSummary summary = refresh_.refreshCommand();
    // The four updated shares are MSFT, VOD.L, AIR.PA and SAP.DE. NOK1V.HE counts as not
    // requested, not as failed.
    EXPECT_EQ(summary.updated, 4);
    EXPECT_EQ(summary.notRequested, 1);
    EXPECT_EQ(summary.failed, 0);
    EXPECT_TRUE(refreshed.isValid());
    // The refresh leaves the grid notifying again.
    EXPECT_TRUE(grid_.notifying());

    QStringList mainQueries;
    for (const auto &request : server_.requests())
        mainQueries << QString::fromLatin1(request.path + '?' + request.query);
    // The main server may receive its two requests in either order, so they are sorted before
    // comparing.
    mainQueries.sort();
    EXPECT_EQ(mainQueries, (QStringList{"/d/quotes.csv?s=MSFT&f=sl1d1t1c1ohgvab&e=.csv",
                                        "/d/quotes.csv?s=VOD.L&f=sl1d1t1c1ohgvab&e=.csv"}));
    ASSERT_EQ(french.requests().size(), 1);
    // Regional requests use the snl form, which puts the company name second, and add an m= key.
    EXPECT_EQ(french.requests().at(0).query, QByteArray("s=AIR.PA&m=PA&f=snl1d1t1c1ohgvab&e=.csv"));
    ASSERT_EQ(german.requests().size(), 1);
    EXPECT_EQ(german.requests().at(0).query, QByteArray("s=SAP.DE&m=PA&f=snl1d1t1c1ohgvab&e=.csv"));

    QStringList symbols;
    for (int r = 1; r < grid_.rows(); ++r)
        symbols << grid_.textMatrix(r, 0);
    // The symbols come back in ascending order, although the grid was last sorted by company,
    // descending.
    EXPECT_EQ(symbols, (QStringList{"AIR.PA", "MSFT", "NOK1V.HE", "SAP.DE", "VOD.L"}));
    // AIR.PA: -0.43 / 54.93 is about -0.78 %, and each decimal comma of the answer becomes a point
    // in the C locale.
    EXPECT_EQ(row(QStringLiteral("AIR.PA")),
              (QStringList{"-0.78 %", "54.93", "54.90", "54.95", "55.21", "53.80", "1460112"}));
    EXPECT_EQ(symbolColour(QStringLiteral("AIR.PA")), QColor(192, 0, 0));
    EXPECT_EQ(row(QStringLiteral("SAP.DE")), (QStringList{"2.00 %", "70.00", "", "", "71.5", "68.5", "2000"}));
    EXPECT_EQ(row(QStringLiteral("MSFT")), (QStringList{"2.50 %", "20.00", "19.90", "20.10", "21.00", "19.00", "1000"}));
    EXPECT_EQ(row(QStringLiteral("NOK1V.HE")), QStringList(7, QString()));
}

TEST_F(QuoteRefreshTest, FailedSharesKeepTheirRowsAndTheRefreshGoesOn) {
    fill({QStringLiteral("AAA"), QStringLiteral("BBB"), QStringLiteral("CCC")});
    ASSERT_TRUE(refresh_.updyahoo2(QStringLiteral("AAA,10,x,y,1,1,2,3,4,5,6")));
    const QStringList before = row(QStringLiteral("AAA"));
    int busyCalls = 0;
    // AAA gets a 404. BBB gets a 429 on its first request and a quote on the next. CCC gets an
    // HTML page. busyCalls counts BBB's requests.
    server_.setHandler([&busyCalls](const tqtest::HttpRequestSeen &request) {
        if (request.query.startsWith("s=AAA"))
            return HttpAnswer::text("<html>error</html>", 404);
        if (request.query.startsWith("s=BBB"))
            return ++busyCalls == 1 ? HttpAnswer::text("", 429) : HttpAnswer::text("BBB,5,x,y,0,1,2,3,4,5,6");
        return HttpAnswer::text("<html><body>Not a quote</body></html>");
    });
    const RefreshSummary summary = refresh_.refreshCommand();
    // Only BBB is updated, after its retry; AAA and CCC fail.
    EXPECT_EQ(summary.updated, 1);
    EXPECT_EQ(summary.failed, 2);
    // A failed share keeps the values of its earlier answer.
    EXPECT_EQ(row(QStringLiteral("AAA")), before);
    EXPECT_EQ(row(QStringLiteral("BBB")).at(1), QStringLiteral("5"));
    // CCC never gets a quote back, so its row stays empty.
    EXPECT_EQ(row(QStringLiteral("CCC")), QStringList(7, QString()));
}

TEST_F(QuoteRefreshTest, ASecondRefreshWhileOneRunsDoesNothing) {
    fill({QStringLiteral("AAA"), QStringLiteral("BBB")});
    int requests = 0;
    RefreshSummary inner;
    // The handler runs while the outer refresh waits for its first fetch, and it starts a second
    // refresh from inside that wait.
    server_.setHandler([&](const tqtest::HttpRequestSeen &) {
        ++requests;
        if (requests == 1)
            inner = refresh_.refreshCommand();  // as a timer tick handled meanwhile would
        return HttpAnswer::text("AAA,1,x,y,0,1,2,3,4,5,6");
    });
    refresh_.refreshCommand();
    EXPECT_TRUE(inner.alreadyRunning);
    // Two requests, one per share, show that the inner refresh sent none.
    EXPECT_EQ(requests, 2);
    // The running flag is cleared once the outer refresh ends.
    EXPECT_FALSE(refresh_.running());
}

}  // namespace
