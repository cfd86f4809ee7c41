// The crossover back-test on real price histories: the trade list of its
// report is checked against the system worked through here from crossings
// recomputed in double precision, and the run's failures against what they
// leave behind.
#include "files/price_file_writer.h"
#include "simulator/cross_system.h"
#include "simulator/simulator_input.h"
#include "test_support.h"
#include "tqcore32.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

using namespace tarvex;

namespace {

QString qs(const std::string &text) { return QString::fromStdString(text); }

// A program folder with the column description of the price files; the
// current folder is given back afterwards (a run works in the program folder).
class SimulatorFolder : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = QDir::currentPath();
        QFile::copy(QStringLiteral(TARVEX_RESOURCES_DIR "/TXTINFO.TXT"), qs(home_.str() + "/TXTINFO.TXT"));
    }
    void TearDown() override { QDir::setCurrent(previous_); }

    // Writes the series as the history download writes a price file.
    void writeSeries(const std::string &name, const tqtest::Series &s) {
        PriceFileBuilder builder;
        char date[16], open[32], high[32], low[32], close[32], volume[32];
        for (size_t k = s.size(); k-- > 0;) {  // the service's order: newest first
            std::snprintf(date, sizeof date, "%04d-%02d-%02d", s.year[k], s.month[k], s.day[k]);
            std::snprintf(open, sizeof open, "%.9g", s.open[k]);
            std::snprintf(high, sizeof high, "%.9g", s.high[k]);
            std::snprintf(low, sizeof low, "%.9g", s.low[k]);
            std::snprintf(close, sizeof close, "%.9g", s.close[k]);
            std::snprintf(volume, sizeof volume, "%.0f", s.volume[k]);
            builder.addDay(QString::fromLatin1(date), QString::fromLatin1(open), QString::fromLatin1(high),
                           QString::fromLatin1(low), QString::fromLatin1(close), QString::fromLatin1(volume));
        }
        ASSERT_EQ(builder.skipped(), 0);
        QString error;
        ASSERT_TRUE(writePriceFile(qs(path(name)), builder.text(), error)) << error.toStdString();
    }
    std::string path(const std::string &name) const { return home_.str() + "/" + name; }
    CrossSystemRun runOf(const std::string &file, int16_t fast, int16_t slow) const {
        CrossSystemRun run;
        run.folder = qs(home_.str());
        run.file = qs(file);
        run.fast = fast;
        run.slow = slow;
        return run;
    }

    tqtest::TempDir home_;
    QString previous_;
};

// One closed quantity of the report's trade list.
struct Trade {
    int entryBar = 0;
    char entrySide = 0;
    std::string entryName;
    double entryPrice = 0;
    int quantity = 0;
    int exitBar = 0;
    char exitSide = 0;
    std::string exitName;
    double exitPrice = 0;
    int closed = 0;
    double profit = 0;
};

// "  -0" and "250" back into -0.25.
double decimal(const std::string &whole, const std::string &digits) {
    const double magnitude = std::fabs(std::stod(whole)) + std::stod(digits) / 1000.0;
    return whole.find('-') != std::string::npos ? -magnitude : magnitude;
}

std::string trimmed(const std::string &text) {
    const size_t end = text.find_last_not_of(' ');
    return end == std::string::npos ? std::string() : text.substr(0, end + 1);
}

// The trade list at the head of the report: an entry line and an exit line
// per closed quantity, up to the performance summary's rule.
std::vector<Trade> tradeList(const std::string &report) {
    static const std::regex entry(R"(^ \S+ \S+ +(\d+) ([BS]) (.{20}) +(-?\d+)\.(\d{3}) +(\d+)$)");
    static const std::regex exit(R"(^ \S+ \S+ +(\d+) ([BS]) (.{20}) +(-?\d+)\.(\d{3}) +(\d+) +(-?\d+)\.(\d{3})$)");
    std::vector<Trade> trades;
    std::istringstream in(report);
    std::string line;
    bool open = false;
    std::smatch m;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.rfind("-----", 0) == 0)
            break;  // the summary
        if (std::regex_match(line, m, exit) && open) {
            Trade &t = trades.back();
            t.exitBar = std::stoi(m[1]);
            t.exitSide = m[2].str()[0];
            t.exitName = trimmed(m[3]);
            t.exitPrice = decimal(m[4], m[5]);
            t.closed = std::stoi(m[6]);
            t.profit = decimal(m[7], m[8]);
            open = false;
        } else if (std::regex_match(line, m, entry)) {
            EXPECT_FALSE(open) << "an entry line without its exit line before: " << line;
            Trade t;
            t.entryBar = std::stoi(m[1]);
            t.entrySide = m[2].str()[0];
            t.entryName = trimmed(m[3]);
            t.entryPrice = decimal(m[4], m[5]);
            t.quantity = std::stoi(m[6]);
            trades.push_back(t);
            open = true;
        }
    }
    EXPECT_FALSE(open) << "the last entry line has no exit line";
    return trades;
}

// The simple moving average of the closes in double precision, summed window
// by window; nothing before the first full window.
std::vector<std::optional<double>> average(const std::vector<float> &close, int period) {
    std::vector<std::optional<double>> out(close.size());
    for (size_t i = static_cast<size_t>(period) - 1; i < close.size(); ++i) {
        double sum = 0;
        for (size_t k = i + 1 - static_cast<size_t>(period); k <= i; ++k)
            sum += close[k];
        out[i] = sum / period;
    }
    return out;
}

// The tick grid of the order engine with its default tick of 0.001.
constexpr double kTick = 0.001;
double tickFloor(double p) { return p - std::fmod(p, kTick); }
double tickNearest(double p) { return (p + kTick / 2) - std::fmod(p + kTick / 2, kTick); }
// A price as the report prints it: the integer part and three decimals cut off.
double printed(double p) {
    double whole;
    const double fraction = std::modf(p, &whole);
    return whole + std::copysign(std::trunc(std::fabs(fraction) * 1000.0) / 1000.0, p);
}

// The library's simple average of the closes, the one the program's run uses.
std::vector<float> libraryAverage(const std::vector<float> &close, int period) {
    const auto n = static_cast<uint16_t>(close.size());
    TqArray source{}, result{};
    EXPECT_EQ(tqAllocArray(&source, n), TQ_OK);
    EXPECT_EQ(tqAllocArray(&result, n), TQ_OK);
    for (uint16_t i = 0; i < n; ++i)
        tqSetArrayItem(&source, i, close[i]);
    tqSimpleMA(&source, &result, static_cast<int16_t>(period), 0);
    std::vector<float> out(n);
    for (uint16_t i = 0; i < n; ++i)
        out[i] = tqGetArrayItem(&result, i);
    tqFreeArray(&source);
    tqFreeArray(&result);
    return out;
}

// The system worked through bar by bar, with its own averages and fills.
// Where an average and what it is compared with lie closer than the float
// rounding of the library's running sums (a few ten-millionths of the highest
// close so far), the library's own average decides, as it does for the
// program; such bars are counted in `unclear`.
struct Expected {
    std::vector<Trade> trades;
    int unclear = 0;
};

Expected workThrough(const tqtest::Series &s, int fast, int slow) {
    const auto a = average(s.close, fast), b = average(s.close, slow);
    const std::vector<float> fa = libraryAverage(s.close, fast), fb = libraryAverage(s.close, slow);
    const int n = static_cast<int>(s.size());
    std::vector<double> tolerance(n);
    float highest = 0;
    for (int i = 0; i < n; ++i) {
        highest = std::max(highest, s.close[i]);
        tolerance[i] = 2e-6 * highest;
    }
    Expected e;
    // The sign of x - y at bar i.
    const auto sign = [&](int i, double x, double y, float xf, float yf) {
        if (std::fabs(x - y) > tolerance[i])
            return x > y ? 1 : -1;
        ++e.unclear;
        return xf > yf ? 1 : xf < yf ? -1 : 0;
    };

    enum { Flat, Long, Short } position = Flat;
    Trade open;
    bool longEntry = false, shortEntry = false;  // market orders for the next bar
    constexpr double kNone = -1;                 // no exit order
    double longStop = kNone, shortStop = kNone;  // one-bar exits at that price
    const auto close = [&](int bar, char side, const std::string &name, double price) {
        open.exitBar = bar;
        open.exitSide = side;
        open.exitName = name;
        open.exitPrice = tickFloor(price);  // a trade stores its fill on the grid
        open.closed = 100;
        const double move = open.exitPrice - open.entryPrice;
        open.profit = (open.entrySide == 'B' ? move : -move) * 100;
        e.trades.push_back(open);
        position = Flat;
    };
    const auto enter = [&](int bar, char side, const std::string &name) {
        const double price = s.open[bar];
        if (position != Flat)
            close(bar, side, name, price);  // the entry reverses the position
        open = Trade{};
        open.entryBar = bar;
        open.entrySide = side;
        open.entryName = name;
        open.entryPrice = tickFloor(price);
        open.quantity = 100;
        position = side == 'B' ? Long : Short;
    };
    const int firstSignal = std::max(fast, slow);
    for (int i = 1; i < n; ++i) {
        // Entries are filled before exits, buys before sells.
        if (longEntry)
            enter(i, 'B', "long entry");
        else if (shortEntry)
            enter(i, 'S', "short entry");
        if (longStop != kNone && position == Long && s.low[i] <= longStop)
            close(i, 'S', "long exit", s.high[i] <= longStop ? s.high[i] : tickFloor(longStop));
        if (shortStop != kNone && position == Short && s.high[i] >= shortStop)
            close(i, 'B', "short exit", s.low[i] >= shortStop ? s.low[i] : tickNearest(shortStop));
        longEntry = shortEntry = false;
        longStop = shortStop = kNone;
        if (i < firstSignal)
            continue;

        const int before = sign(i - 1, *a[i - 1], *b[i - 1], fa[i - 1], fb[i - 1]);
        const int now = sign(i, *a[i], *b[i], fa[i], fb[i]);
        if (before < 0 && now > 0 && position != Long)
            longEntry = true;
        else if (before > 0 && now < 0 && position != Short)
            shortEntry = true;
        if (position == Long && sign(i, s.low[i], *b[i], s.low[i], fb[i]) < 0)
            longStop = s.low[i];
        if (position == Short && sign(i, s.high[i], *b[i], s.high[i], fb[i]) > 0)
            shortStop = s.high[i];
    }
    return e;
}

struct History {
    const char *file;
    int16_t fast, slow;
};
void PrintTo(const History &h, std::ostream *out) { *out << h.file << " " << h.fast << "/" << h.slow; }

class RealHistory : public SimulatorFolder, public ::testing::WithParamInterface<History> {};

TEST_P(RealHistory, TradeListFollowsTheCrossingsOfTheAverages) {
    const History h = GetParam();
    const std::string relative = std::string("C3_yahoo_ichart_iso_long_ascending/") + h.file;
    TQ_REQUIRE_SHARED_DATA(relative);
    const tqtest::Series series = tqtest::loadYahooCsv(relative);
    writeSeries("SHARE_US.txt", series);

    std::vector<int> progress;
    CrossSystemRun run = runOf("SHARE_US.txt", h.fast, h.slow);
    run.onBar = [&](int percent) {
        progress.push_back(percent);
        return true;
    };
    const CrossSystemResult result = RunCrossSystem(run);
    ASSERT_TRUE(result.ok) << result.message.toStdString();
    EXPECT_EQ(result.reportPath, qs(path("TRADERPT.TXT")));

    // Progress once per bar, rising to 100.
    ASSERT_EQ(progress.size(), series.size());
    EXPECT_EQ(progress.front(), 0);
    EXPECT_EQ(progress.back(), 100);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));

    const std::string report = tqtest::readFile(path("TRADERPT.TXT"));
    EXPECT_EQ(report.rfind(" Trade Summary  MA Cross System\n", 0), 0u) << report.substr(0, 80);
    const std::vector<Trade> got = tradeList(report);
    const Expected want = workThrough(series, h.fast, h.slow);
    // Near ties are rare: the comparisons are decided by the recomputation.
    EXPECT_LT(want.unclear, 20);
    ASSERT_GT(want.trades.size(), 50u);
    ASSERT_EQ(got.size(), want.trades.size());
    for (size_t k = 0; k < got.size(); ++k) {
        const Trade &g = got[k], &w = want.trades[k];
        SCOPED_TRACE("trade " + std::to_string(k) + " entered on bar " + std::to_string(w.entryBar));
        EXPECT_EQ(g.entryBar, w.entryBar);
        EXPECT_EQ(g.entrySide, w.entrySide);
        EXPECT_EQ(g.entryName, w.entryName);
        EXPECT_NEAR(g.entryPrice, printed(w.entryPrice), 1e-9);
        EXPECT_EQ(g.quantity, 100);
        EXPECT_EQ(g.exitBar, w.exitBar);
        EXPECT_EQ(g.exitSide, w.exitSide);
        EXPECT_EQ(g.exitName, w.exitName);
        EXPECT_NEAR(g.exitPrice, printed(w.exitPrice), 1e-9);
        EXPECT_EQ(g.closed, 100);
        EXPECT_NEAR(g.profit, w.profit, 0.25);
    }
    // The summary counts the same trades.
    char count[64];
    std::snprintf(count, sizeof count, "  Total # of trades         %5zu", got.size());
    EXPECT_NE(report.find(count), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Histories, RealHistory,
                         ::testing::Values(History{"nvda-1999-2014.csv", 10, 20},
                                           History{"orcl-1995-2014.csv", 5, 30},
                                           History{"yhoo-1996-2014.csv", 30, 10}),
                         [](const auto &info) {
                             const History &h = info.param;
                             return std::string(h.file, 4) + "_" + std::to_string(h.fast) + "_" +
                                    std::to_string(h.slow);
                         });

// Bars i of a calm made-up series, for the failure cases.
std::string priceText(int bars) {
    std::string text = "DATE,OPEN,HIGH,LOW,CLOSE,VOLUME\r\n";
    char line[96];
    for (int i = 0; i < bars; ++i) {
        const double close = 20 + 3 * std::sin(i / 9.0);
        std::snprintf(line, sizeof line, "%02d/%02d/%02d,%.2f,%.2f,%.2f,%.2f,1000\r\n", 10 + i / 300,
                      1 + i / 25 % 12, 1 + i % 25, close - 0.1, close + 0.3, close - 0.3, close);
        text += line;
    }
    return text;
}

TEST_F(SimulatorFolder, AFailedRunSaysWhatFailedAndLeavesNoNewReport) {
    home_.write("GOOD.txt", priceText(200));
    home_.write("EMPTY.txt", "DATE,OPEN,HIGH,LOW,CLOSE,VOLUME\r\n");
    const QString report = qs(path("TRADERPT.TXT"));
    struct Case {
        const char *name;
        std::function<void()> arrange;
        const char *file;
        const char *message;
    };
    const Case cases[] = {
        {"missing price file", [] {}, "NOPE.txt", "File Open Error in tqFILEread"},
        {"missing column description", [this] { QFile::remove(qs(path("TXTINFO.TXT"))); }, "GOOD.txt",
         "File Open Error in tqFILEread"},
        {"file without prices", [] {}, "EMPTY.txt", "EMPTY.txt holds no prices"},
        {"report cannot be created", [&] { QFile::remove(report), QDir().mkdir(report); }, "GOOD.txt",
         "File Open Error writing TRADERPT.TXT"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QFile::copy(QStringLiteral(TARVEX_RESOURCES_DIR "/TXTINFO.TXT"), qs(path("TXTINFO.TXT")));
        QDir(report).removeRecursively();
        home_.write("TRADERPT.TXT", "the last run's report\n");
        c.arrange();
        const CrossSystemResult result = RunCrossSystem(runOf(c.file, 10, 20));
        EXPECT_FALSE(result.ok);
        EXPECT_FALSE(result.stopped);
        EXPECT_EQ(result.message.toStdString(), c.message);
        EXPECT_TRUE(result.reportPath.isEmpty());
        if (QFileInfo(report).isFile()) {
            EXPECT_EQ(tqtest::readFile(path("TRADERPT.TXT")), "the last run's report\n");
        }
    }
}

TEST_F(SimulatorFolder, AStoppedRunLeavesNoReport) {
    home_.write("GOOD.txt", priceText(400));
    int calls = 0;
    CrossSystemRun run = runOf("GOOD.txt", 10, 20);
    run.onBar = [&](int percent) {
        ++calls;
        return percent < 50;
    };
    const CrossSystemResult result = RunCrossSystem(run);
    EXPECT_TRUE(result.stopped);
    EXPECT_FALSE(result.ok);
    // Bar 198 of 400 is the first at 50 %: 49.5 rounds to the even 50.
    EXPECT_EQ(calls, 199);
    EXPECT_FALSE(QFile::exists(qs(path("TRADERPT.TXT"))));

    // The next run is whole again.
    run.onBar = nullptr;
    EXPECT_TRUE(RunCrossSystem(run).ok);
    EXPECT_TRUE(QFile::exists(qs(path("TRADERPT.TXT"))));
}

TEST(SimulatorInput, PeriodsAreWholeNumbersFromOneTo3500) {
    const struct {
        const char *text;
        std::optional<int16_t> period;
    } cases[] = {
        {"10", 10}, {" 7 ", 7}, {"1", 1}, {"3500", 3500}, {"0007", 7},
        {"0", std::nullopt}, {"3501", std::nullopt}, {"99999", std::nullopt}, {"-5", std::nullopt},
        {"+5", std::nullopt}, {"1.5", std::nullopt}, {"1e2", std::nullopt}, {"abc", std::nullopt},
        {"", std::nullopt}, {"1 0", std::nullopt}, {"\xef\xbc\x91", std::nullopt},  // a full-width 1
    };
    for (const auto &c : cases)
        EXPECT_EQ(parseSimulatorPeriod(QString::fromUtf8(c.text)), c.period) << c.text;
}

TEST(SimulatorInput, ThePriceFileIsFoundInTheFolderIgnoringCase) {
    tqtest::TempDir folder;
    folder.write("NOK1V_HE.txt", "x");
    folder.write("TWICE.txt", "x");
    folder.write("twice.TXT", "x");
    QDir(QString::fromStdString(folder.str())).mkdir(QStringLiteral("SUB.txt"));
    const QString dir = QString::fromStdString(folder.str());
    const struct {
        const char *name;
        const char *found;
    } cases[] = {
        {"NOK1V_HE.txt", "NOK1V_HE.txt"}, {"NOK1V_HE.TXT", "NOK1V_HE.txt"}, {"nok1v_he.txt", "NOK1V_HE.txt"},
        {"TWICE.txt", "TWICE.txt"},       {"Twice.txt", ""},                 // two files fit: neither
        {"SUB.txt", ""},                  {"MISSING.txt", ""},
        {"", ""},                         {"../NOK1V_HE.txt", ""},
        {".", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(findPriceFile(dir, QString::fromUtf8(c.name)).toStdString(), c.found) << c.name;
}

}  // namespace
