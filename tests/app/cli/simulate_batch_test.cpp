// The batch command --simulate: its options on the command line, and the run
// over a price file of the program folder with its exit statuses.
#include "chart_fixture.h"
#include "cli/command_line.h"
#include "cli/simulate_batch.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace tarvex;
using charttest::qs;

namespace {

QString q(const char *text) { return QString::fromUtf8(text); }

// Builds the argument list with the program name first and parses it the way the program does.
CommandLine parse(std::initializer_list<const char *> arguments) {
    QStringList list{q("tarvex")};
    for (const char *argument : arguments)
        list << q(argument);
    return parseCommandLine(list);
}

TEST(SimulateCommandLine, TakesAFileAndTwoPeriods) {
    const CommandLine plain = parse({"--simulate", "NOK1V_HE.txt"});
    EXPECT_TRUE(plain.error.isEmpty()) << plain.error.toStdString();
    EXPECT_EQ(plain.command, q("simulate"));
    EXPECT_EQ(plain.simulateFile, q("NOK1V_HE.txt"));
    // Without --fast and --slow the periods are 10 and 20.
    EXPECT_EQ(plain.fastPeriod, 10);
    EXPECT_EQ(plain.slowPeriod, 20);

    const CommandLine periods = parse({"--simulate", "NOK1V_HE.txt", "--fast", "5", "--slow", "3500"});
    EXPECT_TRUE(periods.error.isEmpty()) << periods.error.toStdString();
    EXPECT_EQ(periods.fastPeriod, 5);
    // 3500 is the largest period accepted; the cases below refuse 3501, 0, negatives and words.
    EXPECT_EQ(periods.slowPeriod, 3500);

    // A path is taken from the current folder.
    EXPECT_TRUE(QFileInfo(parse({"--simulate", "./X.txt"}).simulateFile).isAbsolute());

    // Each bad line must give exactly this error text, including --fast without --simulate and two
    // commands at once.
    const struct {
        std::initializer_list<const char *> arguments;
        const char *error;
    } bad[] = {
        {{"--simulate", "X.txt", "--fast", "0"}, "--fast needs a whole number from 1 to 3500"},
        {{"--simulate", "X.txt", "--slow", "3501"}, "--slow needs a whole number from 1 to 3500"},
        {{"--simulate", "X.txt", "--slow", "abc"}, "--slow needs a whole number from 1 to 3500"},
        {{"--simulate", "X.txt", "--fast", "-3"}, "--fast needs a whole number from 1 to 3500"},
        {{"--simulate", ""}, "--simulate needs a price file"},
        {{"--fast", "5"}, "--fast goes with --simulate"},
        {{"--simulate", "X.txt", "--chart", "NOK1V.HE", "--out", "x.png"}, "give one command at a time"},
    };
    for (const auto &c : bad)
        EXPECT_EQ(parse(c.arguments).error.toStdString(), c.error);
}

using SimulateBatchTest = charttest::ChartFolderTest;

TEST_F(SimulateBatchTest, WritesTheReportAndPrintsItsPath) {
    writePrices("NOK1V_HE.txt", 500);
    for (const char *file : {"NOK1V_HE.TXT", "nok1v_he.txt"}) {  // letter case as typed
        // The report is removed before each round, so its presence afterwards shows that this
        // round wrote it.
        QFile::remove(qs(path("TRADERPT.TXT")));
        QString printed, errors;
        QTextStream out(&printed), err(&errors);
        // The options are file, fast period and slow period; on failure the error text is shown.
        EXPECT_EQ(runSimulateCommand({q(file), 5, 30}, out, err), 0) << errors.toStdString();
        // The command prints the report's path in the program folder, with the platform's
        // separators.
        EXPECT_EQ(printed, QDir::toNativeSeparators(qs(path("TRADERPT.TXT"))) + q("\n"));
        EXPECT_TRUE(errors.isEmpty());
        EXPECT_NE(tqtest::readFile(path("TRADERPT.TXT")).find("Total net profit"), std::string::npos);
    }
    // By a path into the program folder too.
    QString printed, errors;
    QTextStream out(&printed), err(&errors);
    // An absolute path that points into the program folder is accepted as well.
    EXPECT_EQ(runSimulateCommand({qs(path("NOK1V_HE.txt")), 10, 20}, out, err), 0) << errors.toStdString();
}

TEST_F(SimulateBatchTest, AMissingFileFailsWithTheLibraryMessage) {
    QString printed, errors;
    QTextStream out(&printed), err(&errors);
    // A missing price file gives status 1, the library's message passed on unchanged, nothing
    // printed and no report.
    EXPECT_EQ(runSimulateCommand({q("NOPE.txt"), 10, 20}, out, err), 1);
    EXPECT_EQ(errors, q("File Open Error in tqFILEread\n"));
    EXPECT_TRUE(printed.isEmpty());
    EXPECT_FALSE(QFile::exists(qs(path("TRADERPT.TXT"))));
}

TEST_F(SimulateBatchTest, AFileOutsideTheProgramFolderIsAUsageError) {
    tqtest::TempDir elsewhere;
    const std::string far = elsewhere.write("NOK1V_HE.txt", charttest::priceText(100));
    QString printed, errors;
    QTextStream out(&printed), err(&errors);
    // A price file outside the program folder is a usage error, status 2, unlike a missing file's
    // 1.
    EXPECT_EQ(runSimulateCommand({qs(far), 10, 20}, out, err), 2);
    EXPECT_TRUE(errors.contains(q("a price file of the program folder"))) << errors.toStdString();
}

}  // namespace
