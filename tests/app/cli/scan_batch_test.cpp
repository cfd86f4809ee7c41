// The batch command --scan: the five scans over the default symbol file's
// shares, each result line with its volume percentage, unreadable shares on
// the error stream.
#include "batch_streams.h"
#include "cli/scan_batch.h"
#include "scan_fixture.h"

#include <cstdio>

using namespace tarvex;
using tqtest::streamText;
using tqtest::Streams;

namespace {

QString q(const char *text) { return QString::fromUtf8(text); }

// The fixture gives a home_ folder and writePrices, which writes the price file of a symbol.
class ScanCommandTest : public scantest::ScanFolderTest {
protected:
    // Points the default section at mine.sym and fills it with lines of the form SYMBOL,Name.
    void defaultSymbols(const std::string &lines) {
        home_.write("brenvik.ini", "[default]\nsymbolfile=mine.sym\n");
        home_.write("mine.sym", lines);
    }
};

TEST_F(ScanCommandTest, PrintsTheResultLinesWithTheirVolumePercent) {
    defaultSymbols("WIL,Williams Corp\nHAM,Hammer Inc\nLOUD,Loud volume\n");
    // Hammer is switched on by candle.txt; its result line carries the name "Hammer " and an empty
    // field before the volume percentage.
    home_.write("candle.txt", "[Hammer]\nUpDown=1\n");
    writePrices("WIL", scantest::williamsBars(25, 30));
    writePrices("HAM", scantest::hammerBars());
    // Twenty more days before, so that the average leaves the last 39 out.
    std::vector<scantest::Bar> loud(20, scantest::Bar{70, 100, 20, 70, 1000});
    const auto tail = scantest::williamsBars(75, 70);
    loud.insert(loud.end(), tail.begin(), tail.end());
    // 2500 over an average of 1000 prints as 250; shares with ordinary volume print 100.
    loud.back().volume = 2500;  // 2.5 times the average
    writePrices("LOUD", loud);

    Streams s;
    EXPECT_EQ(runScanCommand(s.out, s.err), 0);
    // The lines come sorted by symbol (HAM, LOUD, WIL), not in the order of mine.sym.
    EXPECT_EQ(streamText(s.out), q("HAM\tHammer \t\t100\n"
                                   "LOUD\tWilliamsR Buy\t250\n"
                                   "WIL\tWilliamsR Sell\t100\n"));
    EXPECT_EQ(streamText(s.err), QString());
}

TEST_F(ScanCommandTest, NamesSharesWithoutPriceFilesAndEndsWithOne) {
    defaultSymbols("A1,One\nA2,Two\nA3,Missing\nA4,Four\n");
    for (const char *symbol : {"A1", "A2", "A4"})
        writePrices(symbol, scantest::williamsBars(75, 70));
    Streams s;
    // One share without a price file makes the exit status 1, yet the three others are still
    // scanned and printed.
    EXPECT_EQ(runScanCommand(s.out, s.err), 1);
    EXPECT_EQ(streamText(s.out), q("A1\tWilliamsR Buy\t100\nA2\tWilliamsR Buy\t100\nA4\tWilliamsR Buy\t100\n"));
    const QString err = streamText(s.err);
    // The error line starts with the program name and the symbol, and there is just one line for
    // the one missing share.
    EXPECT_TRUE(err.startsWith(q("tarvex: A3: "))) << err.toStdString();
    EXPECT_EQ(err.count(QLatin1Char('\n')), 1);
}

TEST_F(ScanCommandTest, AnEmptyOrMissingSymbolFileIsSaid) {
    defaultSymbols("");
    {
        Streams s;
        // An empty symbol file is not a failure: exit status 0, no result lines, and a note on the
        // error stream.
        EXPECT_EQ(runScanCommand(s.out, s.err), 0);
        EXPECT_EQ(streamText(s.out), QString());
        EXPECT_TRUE(streamText(s.err).contains(q("lists no shares")));
    }
    home_.write("brenvik.ini", "[default]\nsymbolfile=gone.sym\n");
    {
        Streams s;
        // A symbol file that does not exist fails with status 1, and the message names the file.
        EXPECT_EQ(runScanCommand(s.out, s.err), 1);
        EXPECT_TRUE(streamText(s.err).contains(q("gone.sym")));
    }
}

}  // namespace
