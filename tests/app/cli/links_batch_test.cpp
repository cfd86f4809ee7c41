// The batch commands of the web links and the intraday page, and their
// options on the command line.
#include "batch_streams.h"
#include "cli/batch_market.h"
#include "cli/command_line.h"
#include "market/intraday_page.h"
#include "market_test_support.h"

#include <cstdio>

using namespace tarvex;
using tqtest::streamText;
using tqtest::Streams;

namespace {

QString q(const char *text) { return QString::fromUtf8(text); }

using LinksBatchTest = tqtest::MarketTest;

// With web_in set, the .NS share's News, Profile and Fundamentals items use in.test, the profile
// pages with the lower-case .bo name, while Industry and Options stay on web.test; each item
// prints as name, tab, address.
TEST_F(LinksBatchTest, LinksPrintEveryItemWithItsAddress) {
    write("brenvik.ini", "[hosts]\nweb=web.test\nweb_in=in.test\n");
    {
        Streams s;
        EXPECT_EQ(runLinksCommand(q("INFY.NS"), s.out, s.err), 0);
        EXPECT_EQ(streamText(s.out), q("News\thttp://in.test/local/\n"
                                       "Profile\thttp://in.test/p/i/infy.bo.html\n"
                                       "Fundamentals\thttp://in.test/z/a/i/infy.bo.html\n"
                                       "Industry\thttp://web.test/q/in?s=INFY.NS\n"
                                       "Options\thttp://web.test/q/op?s=INFY.NS\n"));
        EXPECT_EQ(streamText(s.err), QString());
    }
    {
        Streams s;
        // The symbol is percent-encoded in the address, ^ as %5E and & as %26; for this symbol
        // News goes to web.test under q/h.
        EXPECT_EQ(runLinksCommand(q("^FTSE&X"), s.out, s.err), 0);
        EXPECT_TRUE(streamText(s.out).startsWith(q("News\thttp://web.test/q/h?s=%5EFTSE%26X\n")));
    }
    // A host that makes no address: the items that need it fail on the error stream.
    write("brenvik.ini", "[hosts]\nweb=bad host\nweb_in=in.test\n");
    Streams s;
    // Exit status 1, yet the three items on in.test are still printed on the output stream.
    EXPECT_EQ(runLinksCommand(q("INFY.NS"), s.out, s.err), 1);
    EXPECT_EQ(streamText(s.out).count(QLatin1Char('\n')), 3);
    EXPECT_EQ(streamText(s.err).count(q("no web address")), 2);
}

TEST_F(LinksBatchTest, IntradayPageOfTheDefaultSymbolFile) {
    // The default section names mine.sym, which the command reads with the hosts taken from the
    // same ini file.
    write("brenvik.ini", "[default]\nsymbolfile=mine.sym\n[hosts]\nimage=img.test\nimage_uk=uk.test\n");
    write("mine.sym", "MSFT,Microsoft\nHSBA.L,HSBC <Holdings>\nAAPL,Apple\nNOKIA.HE,Nokia\n");
    {
        Streams s;
        EXPECT_EQ(runIntradayPageCommand(s.out, s.err), 0);
        const QString page = inHome(q("techintra.htm"));
        // Only the path of the written page is printed, followed by one newline.
        EXPECT_EQ(streamText(s.out), page + QLatin1Char('\n'));
        EXPECT_EQ(streamText(s.err), QString());
        // The page lists the shares sorted by symbol, not in file order: MSFT, HSBA.L, AAPL,
        // NOKIA.HE become AAPL, HSBA.L, MSFT, NOKIA.HE. It is compared with intradayPage built
        // from the same hosts.
        EXPECT_EQ(tqtest::fileBytes(page),
                  intradayPage({{q("AAPL"), q("Apple")},
                                {q("HSBA.L"), q("HSBC <Holdings>")},
                                {q("MSFT"), q("Microsoft")},
                                {q("NOKIA.HE"), q("Nokia")}},
                               appSettings().hosts));
        // Names are HTML-escaped where they become alt text, so < and > turn into &lt; and &gt;.
        EXPECT_TRUE(tqtest::fileBytes(page).contains("alt=\"HSBC &lt;Holdings&gt;\""));
    }
    // No default symbol file: said, and nothing written.
    QFile::remove(inHome(q("techintra.htm")));
    write("brenvik.ini", "[hosts]\nimage=img.test\n");
    Streams s;
    EXPECT_EQ(runIntradayPageCommand(s.out, s.err), 1);
    EXPECT_TRUE(streamText(s.err).contains(q("no symbol file")));
    EXPECT_FALSE(QFile::exists(inHome(q("techintra.htm"))));
}

TEST(LinksCommandLine, OptionsOfBothCommands) {
    // Each case holds the arguments after the program name, the command and links symbol it should
    // parse to, and whether an error is expected.
    struct Case {
        QStringList arguments;
        const char *command;
        const char *symbol;
        bool error;
    } cases[] = {
        {{q("--links"), q("NOKIA.HE")}, "links", "NOKIA.HE", false},
        {{q("--home"), q("/tmp/h"), q("--links=^GSPC")}, "links", "^GSPC", false},
        {{q("--intraday-page")}, "intraday-page", "", false},
        {{q("--links")}, "", "", true},
        {{q("--links"), q("")}, "", "", true},
        {{q("--links"), q("A"), q("--intraday-page")}, "", "", true},
        {{q("--links"), q("A"), q("--chart"), q("B"), q("--out"), q("x.png")}, "", "", true},
        {{q("--intraday-page"), q("--symbols"), q("x.sym")}, "", "", true},
        {{q("--links"), q("A"), q("--links"), q("B")}, "", "", true},
    };
    for (const Case &c : cases) {
        // The list starts with the program name, as argv does.
        const CommandLine line = parseCommandLine(QStringList{q("tarvex")} + c.arguments);
        const std::string shown = c.arguments.join(QLatin1Char(' ')).toStdString();
        // On failure the joined arguments and the parser's error name the case.
        EXPECT_EQ(!line.error.isEmpty(), c.error) << shown << ": " << line.error.toStdString();
        // Command and symbol are checked only on lines that parse without error.
        if (!c.error) {
            EXPECT_EQ(line.command, q(c.command)) << shown;
            EXPECT_EQ(line.linksSymbol, q(c.symbol)) << shown;
        }
    }
    EXPECT_TRUE(QString::fromLatin1(usageText()).contains(q("--links SYMBOL")));
    EXPECT_TRUE(QString::fromLatin1(usageText()).contains(q("--intraday-page")));
}

}  // namespace
