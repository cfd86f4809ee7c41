// The intraday page: its lines byte for byte for full and short rows, the
// chart image host of each market, escaping of hostile names, the walk over
// the captured lists, the file in the program folder, and the page as a real
// browser reads it.
#include "core/share_lists.h"
#include "market/intraday_page.h"
#include "market_test_support.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

using namespace tarvex;

namespace {

QString q(const char *text) { return QString::fromUtf8(text); }

ServiceHosts imageHosts() {
    ServiceHosts hosts;
    hosts.image = q("img.test");
    hosts.imageUk = q("uk.test");
    hosts.imageFr = q("fr.test");
    hosts.imageEs = q("es.test");
    hosts.imageIt = q("it.test");
    return hosts;
}

// Lines before the first row. Every page line ends in CR LF, and the expected pages are compared
// byte for byte, so any change to a space or a line end here fails every page test.
const char kHead[] =
    "<html>\r\n"
    "<head>\r\n"
    "<title>Intraday Charts 20 minutes delay</title>\r\n"
    "</head>\r\n"
    "<body>\r\n"
    "<p>Intraday Charts 20 minutes delay.\r\n"
    "</p>\r\n"
    "<table border=\"1\" width=\"89\" height=\"318\">\r\n";
// Lines that follow the last row. They come straight after the final "</tr>" line with nothing
// between them.
const char kTail[] =
    "</p>\r\n"
    "<p><i>Charts provide a great financial portal Yahoo&nbsp; visit they site.</i></p>\r\n"
    "</body>\r\n"
    "</html>\r\n";

// Joins the fixed head, the given row text and the fixed tail into an expected page; page("") is
// the page with no shares.
QByteArray page(const char *rows) { return QByteArray(kHead) + rows + kTail; }

// Rows hold three cells each, so seven shares make 3 + 3 + 1. In the full rows a suffixed symbol
// such as HSBA.L or 0005.HK is lower-cased and carries its name as alt text. The single leftover
// share keeps its case, goes to the main host and has no alt.
TEST(IntradayPage, SevenSharesMakeTwoFullRowsAndOneShortCell) {
    const QList<SymbolLine> shares = {
        {q("AAPL"), q("Apple Inc.")},         {q("HSBA.L"), q("HSBC Holdings plc")},
        {q("AIR.PA"), q("Airbus SE")},        {q("SAN.MC"), q("Banco Santander")},
        {q("ENI.MI"), q("Eni SpA")},          {q("0005.HK"), q("HSBC Holdings HK")},
        {q("RELIANCE.NS"), q("Reliance Industries")},
    };
    // Worked hosts: AAPL and 0005.HK use img.test, HSBA.L uses uk.test, AIR.PA uses fr.test,
    // SAN.MC uses es.test and ENI.MI uses it.test.
    EXPECT_EQ(intradayPage(shares, imageHosts()),
              page("<tr>\r\n"
                   "<td width=\"33%\" height=\"125\"><img src=\"http://img.test/t?s=AAPL\" alt=\"Apple Inc.\"></td>\r\n"
                   "<td width=\"33%\" height=\"125\"><img src=\"http://uk.test/t?s=hsba.l\" alt=\"HSBC Holdings plc\"></td>\r\n"
                   "<td width=\"33%\" height=\"125\"><img src=\"http://fr.test/t?s=air.pa\" alt=\"Airbus SE\"></td>\r\n"
                   "</tr>\r\n"
                   "<tr>\r\n"
                   "<td width=\"33%\" height=\"125\"><img src=\"http://es.test/t?s=san.mc\" alt=\"Banco Santander\"></td>\r\n"
                   "<td width=\"33%\" height=\"125\"><img src=\"http://it.test/t?s=eni.mi\" alt=\"Eni SpA\"></td>\r\n"
                   "<td width=\"33%\" height=\"125\"><img src=\"http://img.test/t?s=0005.hk\" alt=\"HSBC Holdings HK\"></td>\r\n"
                   "</tr>\r\n"
                   "<tr>\r\n"
                   "<td width=\"33%\" height=\"125\"><img src=\"http://img.test/t?s=RELIANCE.NS\"></td>\r\n"
                   "</tr>\r\n"));
}

// Eight shares group as 3 + 3 + 2. The first group drops NOKIA.HE and keeps two cells. The second
// group (SAP.DE, KNEBV.HE, ASML.AS) yields an empty row, so those markets get no cell in a full
// row either. The leftover pair gets short cells on img.test with its original case.
TEST(IntradayPage, MarketsWithoutAnImageHostGiveNoCellInAFullRow) {
    // A Helsinki share inside a full group: that row holds two cells. Left
    // over at the end, the same share gets a short cell on the main host.
    const QList<SymbolLine> shares = {
        {q("MSFT"), q("Microsoft")},    {q("NOKIA.HE"), q("Nokia Oyj")}, {q("INFY.BO"), q("Infosys")},
        {q("SAP.DE"), q("SAP SE")},     {q("KNEBV.HE"), q("Kone")},      {q("ASML.AS"), q("ASML")},
        {q("SAMPO.HE"), q("Sampo")},    {q("BP.L"), q("BP plc")},
    };
    EXPECT_EQ(intradayPage(shares, imageHosts()),
              page("<tr>\r\n"
                   "<td width=\"33%\" height=\"125\"><img src=\"http://img.test/t?s=MSFT\" alt=\"Microsoft\"></td>\r\n"
                   "<td width=\"33%\" height=\"125\"><img src=\"http://img.test/t?s=infy.bo\" alt=\"Infosys\"></td>\r\n"
                   "</tr>\r\n"
                   "<tr>\r\n"
                   "</tr>\r\n"
                   "<tr>\r\n"
                   "<td width=\"33%\" height=\"125\"><img src=\"http://img.test/t?s=SAMPO.HE\"></td>\r\n"
                   "<td width=\"33%\" height=\"125\"><img src=\"http://img.test/t?s=BP.L\"></td>\r\n"
                   "</tr>\r\n"));
    // No shares: the heading lines, the table start and the closing lines.
    EXPECT_EQ(intradayPage({}, imageHosts()), page(""));
}

// A symbol with markup characters comes first, so it takes the main host even with a dot-free odd
// name.
TEST(IntradayPage, HostileNamesAndSymbolsCannotBreakTheMarkup) {
    const QList<SymbolLine> shares = {
        {q("A\"B<C>&D"), q("Evil\" onerror=\"alert(1)\"><b>Bold</b><img src=\"x")},
        {q("X Y#Z.L"), q("Nordea Pankki Suomi \u00c4 \u20ac \U0001F600")},
        {q("Q.PA"), q("Tom & Jerry's <Co>")},
    };
    const QByteArray text = intradayPage(shares, imageHosts());
    // Worked escapes: in the address " becomes %22, < becomes %3C, > becomes %3E, & becomes %26, a
    // space becomes %20 and # becomes %23. In the alt text the same characters become entities,
    // and non-ASCII code points become decimal references: Ä is 196, € is 8364, and the emoji is a
    // single 128512 rather than two halves.
    EXPECT_EQ(text, page("<tr>\r\n"
                         "<td width=\"33%\" height=\"125\"><img src=\"http://img.test/t?s=A%22B%3CC%3E%26D\" "
                         "alt=\"Evil&quot; onerror=&quot;alert(1)&quot;&gt;&lt;b&gt;Bold&lt;/b&gt;&lt;img src=&quot;x\"></td>\r\n"
                         "<td width=\"33%\" height=\"125\"><img src=\"http://uk.test/t?s=x%20y%23z.l\" "
                         "alt=\"Nordea Pankki Suomi &#196; &#8364; &#128512;\"></td>\r\n"
                         "<td width=\"33%\" height=\"125\"><img src=\"http://fr.test/t?s=q.pa\" "
                         "alt=\"Tom &amp; Jerry's &lt;Co&gt;\"></td>\r\n"
                         "</tr>\r\n"));
    // Plain ASCII throughout, whatever encoding a browser assumes.
    for (const char c : text)
        EXPECT_LT(static_cast<unsigned char>(c), 0x80);
}

// The walk reads the shared SymbolList and CompanyList and stops at the first empty symbol, so DDD
// after the blank is never reached even though the row count would allow it.
TEST(IntradayPage, TheSharesAreTheCapturedListsUpToTheFirstEmptySymbol) {
    SymbolList = {q("AAA"), q("BBB"), q(""), q("DDD")};
    CompanyList = {q("A Co"), q("B Co")};
    const QList<SymbolLine> shares = intradayShares(5);
    ASSERT_EQ(shares.size(), 2);
    EXPECT_EQ(shares[0].symbol, q("AAA"));
    EXPECT_EQ(shares[1].company, q("B Co"));
    // The grid's row count bounds the walk, and a company list shorter than
    // the symbol list gives empty names.
    SymbolList = {q("AAA"), q("BBB"), q("CCC")};
    // The argument is a grid row count that includes the heading row. Three rows therefore give at
    // most two shares, and one or zero rows give none.
    EXPECT_EQ(intradayShares(3).size(), 2);
    EXPECT_EQ(intradayShares(10).size(), 3);
    // CompanyList has only two names, so the third share gets an empty company rather than an
    // index past the list.
    EXPECT_EQ(intradayShares(10).at(2).company, QString());
    EXPECT_TRUE(intradayShares(1).isEmpty());
    EXPECT_TRUE(intradayShares(0).isEmpty());
    // These lists are shared by every test, so they are emptied here; otherwise later tests would
    // start with these entries.
    SymbolList.clear();
    CompanyList.clear();
}

using IntradayPageFile = tqtest::MarketTest;

// The file is compared in full with the freshly built page, which also shows that the longer old
// page leaves no tail behind.
TEST_F(IntradayPageFile, IsWrittenAsTechintraInTheProgramFolder) {
    const QList<SymbolLine> shares = {{q("AAPL"), q("Apple")}};
    write("techintra.htm", "an older page, much longer than the new one ...............\n");
    QString error;
    const QString path = writeIntradayPage(shares, imageHosts(), error);
    EXPECT_EQ(path, inHome(q("techintra.htm")));
    EXPECT_EQ(tqtest::fileBytes(path), intradayPage(shares, imageHosts()));
    EXPECT_TRUE(error.isEmpty());

    // Pointing the program folder at a missing path must give an empty path and an error text that
    // names the folder.
    setProgramFolder(inHome(q("no/such/folder")));
    EXPECT_TRUE(writeIntradayPage(shares, imageHosts(), error).isEmpty());
    EXPECT_TRUE(error.contains(q("no/such/folder"))) << error.toStdString();
}

// The page opened in Debian's chromium, headless, with a fresh profile and no
// network: the DOM it builds holds the expected rows, cells, image addresses
// and alternative texts, hostile names included.
TEST_F(IntradayPageFile, ABrowserShowsTheExpectedTable) {
    // Tries both common executable names and keeps the first one found.
    QString browser;
    for (const char *name : {"chromium", "chromium-browser"})
        if (browser.isEmpty())
            browser = QStandardPaths::findExecutable(q(name));
    if (browser.isEmpty())
        GTEST_SKIP() << "chromium is not installed (Debian package \"chromium\"): the intraday page "
                        "was not opened in a browser";

    // Image hosts on the discard port of this machine: nothing leaves it.
    ServiceHosts hosts;
    // Port 9 is the discard port, so any image fetch the browser makes stays on this machine and
    // fetches nothing.
    hosts.image = hosts.imageUk = hosts.imageFr = hosts.imageEs = hosts.imageIt = q("127.0.0.1:9");
    const QList<SymbolLine> shares = {
        {q("AAPL"), q("Apple Inc.")},
        {q("HSBA.L"), q("Evil\" onerror=\"document.title='x'\"><b>Bold</b><br x=\"")},
        {q("AIR.PA"), q("Nordea \u00c4 & <Sons>")},
        {q("NOKIA.HE"), q("Nokia Oyj")},
        {q("SAN.MC"), q("Banco Santander")},
        {q("ENI.MI"), q("Eni SpA")},
        {q("RELIANCE.NS"), q("Reliance")},
    };
    QString error;
    const QString path = writeIntradayPage(shares, hosts, error);
    ASSERT_FALSE(path.isEmpty()) << error.toStdString();

    // HOME and the XDG folders are pointed into a throwaway directory, so the browser neither
    // reads nor writes the user's own profile, settings or cache.
    QTemporaryDir profile;
    ASSERT_TRUE(profile.isValid());
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(q("HOME"), profile.path());
    environment.insert(q("XDG_CONFIG_HOME"), profile.filePath(q("config")));
    environment.insert(q("XDG_CACHE_HOME"), profile.filePath(q("cache")));
    process.setProcessEnvironment(environment);
    // The resolver rule makes every host name fail to resolve. --dump-dom prints the DOM after
    // parsing to standard output and then exits.
    const QStringList arguments = {
        q("--headless"), q("--no-sandbox"), q("--disable-gpu"), q("--no-first-run"),
        q("--no-default-browser-check"), q("--disable-extensions"),
        q("--disable-background-networking"), q("--disable-component-update"), q("--disable-sync"),
        q("--no-proxy-server"), q("--host-resolver-rules=MAP * ~NOTFOUND"),
        QString(q("--user-data-dir=") + profile.filePath(q("profile"))), q("--dump-dom"),
        QUrl::fromLocalFile(path).toString()};
    process.start(browser, arguments);
    ASSERT_TRUE(process.waitForStarted(10000)) << process.errorString().toStdString();
    // A browser that hangs is killed and waited for, so no process outlives the test.
    if (!process.waitForFinished(120000)) {
        process.kill();
        process.waitForFinished();
        FAIL() << "chromium did not finish within two minutes";
    }
    const QString dom = QString::fromUtf8(process.readAllStandardOutput());
    ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    ASSERT_FALSE(dom.isEmpty()) << process.readAllStandardError().toStdString();

    EXPECT_TRUE(dom.contains(q("<title>Intraday Charts 20 minutes delay</title>"))) << dom.toStdString();
    // Worked count: AAPL, HSBA.L and AIR.PA fill row one; NOKIA.HE drops out of SAN.MC, ENI.MI's
    // group, leaving two cells; RELIANCE.NS is alone in row three. That gives 3 rows and 3 + 2 + 1
    // = 6 cells.
    EXPECT_EQ(dom.count(q("<tr>")), 3) << dom.toStdString();
    EXPECT_EQ(dom.count(q("<td ")), 6) << dom.toStdString();  // no cell for the Helsinki share
    // A name that broke out of its attribute would have added elements.
    EXPECT_EQ(dom.count(q("<img ")), 6) << dom.toStdString();

    // Each image with its address and alternative text, entities decoded.
    const auto decoded = [](QString text) {
        // Only the four entities that appear in the dumped attributes are undone. &amp; is
        // replaced last so that a literal "&amp;lt;" is not decoded twice.
        return text.replace(q("&quot;"), q("\"")).replace(q("&lt;"), q("<")).replace(q("&gt;"), q(">"))
            .replace(q("&amp;"), q("&"));
    };
    QStringList images;
    // The alt part is optional because short cells carry none. The pattern expects src before alt
    // and no other attributes, so a name that escaped its attribute would break the match.
    const QRegularExpression image(q("<img src=\"([^\"]*)\"(?: alt=\"([^\"]*)\")?>"));
    for (auto match = image.globalMatch(dom); match.hasNext();) {
        const QRegularExpressionMatch m = match.next();
        images << decoded(m.captured(1)) + q(" | ") + decoded(m.captured(2));
    }
    // Both hostile names come back unchanged as alt text, which shows the browser kept each of
    // them inside its attribute.
    EXPECT_EQ(images, QStringList({
                          q("http://127.0.0.1:9/t?s=AAPL | Apple Inc."),
                          q("http://127.0.0.1:9/t?s=hsba.l | ") + shares[1].company,
                          q("http://127.0.0.1:9/t?s=air.pa | ") + shares[2].company,
                          q("http://127.0.0.1:9/t?s=san.mc | Banco Santander"),
                          q("http://127.0.0.1:9/t?s=eni.mi | Eni SpA"),
                          q("http://127.0.0.1:9/t?s=RELIANCE.NS | "),
                      }));
}

}  // namespace
