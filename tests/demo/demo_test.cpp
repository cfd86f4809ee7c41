// The demo folder generator and the data files the program ships.
#include "demo_folder.h"
#include "test_support.h"

#include <tqcore32.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono;
using tarvex::demo::Bar;
using tarvex::demo::DemoShare;
using tarvex::demo::demoShares;
using tarvex::demo::kDemoDays;
using tarvex::demo::kDemoLastDay;
using tarvex::demo::priceFileName;

// The price read-back copies TXTINFO.TXT from this resources folder, and all the shipped-data
// tests read their files from it.
const fs::path kResources = TQ_APP_RESOURCES_DIR;

std::string slurp(const fs::path &path) { return tqtest::readFile(path.string()); }

// Lines split at LF; a CR before the LF stays part of the line.
std::vector<std::string> splitLines(const std::string &text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    // getline yields no empty last line after a final LF, so "a\nb\n" and "a\nb" both give two
    // lines, and empty text gives none.
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::string lower(std::string text) {
    // The char is cast to unsigned char first because passing a negative char other than EOF to
    // tolower is undefined.
    for (char &c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The generator's output and error text are joined into one string, so a test can search a message
// without knowing which stream carried it. The return value is the generator's code: 0 on success,
// 1 where the tests expect a refusal.
int makeFolder(const fs::path &dir, std::string *said = nullptr) {
    std::ostringstream out, err;
    const int rc = tarvex::demo::makeDemoFolder(dir, out, err);
    if (said) *said = out.str() + err.str();
    return rc;
}

// The map holds top-level file name to content, without recursion. Comparing two such maps
// therefore compares both the set of names and every file's bytes.
std::map<std::string, std::string> filesIn(const fs::path &dir) {
    std::map<std::string, std::string> files;
    for (const auto &entry : fs::directory_iterator(dir))
        files[entry.path().filename().string()] = slurp(entry.path());
    return files;
}

// Day numbers count from 1 January 1961 = day 1.
constexpr sys_days kDayZero = sys_days{year{1961} / January / 1} - days{1};
// For example, 1961-01-31 gives 31 and 1961-02-01 gives 32.
int dayNumber(year_month_day d) { return static_cast<int>((sys_days{d} - kDayZero).count()); }
bool isWeekday(year_month_day d) {
    const weekday w{sys_days{d}};
    return w != Saturday && w != Sunday;
}

// Sections and keys of a settings file, both compared without letter case as
// the program does; values as written.
using Ini = std::map<std::string, std::map<std::string, std::string>>;
// The trailing CR is cut first so that CRLF files parse. The header's original spelling goes to
// sectionOrder before it is lowercased, and keys seen before any header land in the section with
// the empty name. The value is everything after the first '=', and a repeated key keeps its last
// value. For example, "[Default]" then "SymbolFile=demo.sym" gives ini["default"]["symbolfile"] ==
// "demo.sym".
Ini readIni(const std::string &text, std::vector<std::string> *sectionOrder = nullptr) {
    Ini ini;
    std::string section;
    for (std::string line : splitLines(text)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == ';') continue;
        if (line.front() == '[' && line.back() == ']') {
            section = line.substr(1, line.size() - 2);
            if (sectionOrder) sectionOrder->push_back(section);
            section = lower(section);
            continue;
        }
        const size_t eq = line.find('=');
        if (eq != std::string::npos) ini[section][lower(line.substr(0, eq))] = line.substr(eq + 1);
    }
    return ini;
}

// The bars are freed when the scope ends, also when a failed ASSERT leaves the loop body early.
struct Bars {
    TqBars b{};
    ~Bars() { tqFreeBars(&b); }
};

// ---- the generator ------------------------------------------------------------

TEST(DemoFolder, PriceFilesReadBackThroughTheLibrary) {
    const fs::path txtinfo = kResources / "TXTINFO.TXT";
    if (!fs::exists(txtinfo))
        GTEST_SKIP() << "app/resources/TXTINFO.TXT is not there yet, so the price files cannot be read back";
    tqtest::TempDir dir;
    ASSERT_EQ(makeFolder(dir.path()), 0);
    // The info file is copied into the generated folder, which is the folder the read below is
    // pointed at.
    fs::copy_file(txtinfo, dir.path() / "TXTINFO.TXT");

    for (const DemoShare &share : demoShares()) {
        SCOPED_TRACE(std::string(share.symbol));
        Bars bars;
        ASSERT_EQ(tqFILEread("TXTINFO.TXT", &bars.b, dir.str().c_str(), priceFileName(share.symbol).c_str(), 0,
                             -1, 1),
                  0);
        ASSERT_EQ(bars.b.barsize, kDemoDays);
        EXPECT_EQ(bars.b.reccnt, kDemoDays);
        // The last bar's date must be the day number of kDemoLastDay.
        EXPECT_EQ(tqGetArrayItem(&bars.b.date, kDemoDays - 1), dayNumber(kDemoLastDay));
        float previousDate = 0;
        for (uint16_t i = 0; i < kDemoDays; ++i) {
            const float date = tqGetArrayItem(&bars.b.date, i);
            const float open = tqGetArrayItem(&bars.b.open, i), high = tqGetArrayItem(&bars.b.high, i);
            const float low = tqGetArrayItem(&bars.b.low, i), close = tqGetArrayItem(&bars.b.close, i);
            const float volume = tqGetArrayItem(&bars.b.volume, i);
            // Adding the day number back to kDayZero recovers the calendar day, so the weekday can
            // be checked.
            const weekday w{kDayZero + days{static_cast<int>(date)}};
            // Dates must rise strictly and fall on weekdays, and each candle must hold its open
            // and close between a positive low and the high.
            const bool sound = date > previousDate && w != Saturday && w != Sunday && low > 0 && low <= open &&
                               low <= close && open <= high && close <= high && volume > 0;
            if (!sound) {
                ADD_FAILURE() << "bar " << i << ": day " << date << " after " << previousDate << ", o " << open
                              << " h " << high << " l " << low << " c " << close << " v " << volume;
                // Only the first bad bar is reported, so a broken file does not flood the output.
                break;
            }
            previousDate = date;
        }
    }
}

TEST(DemoFolder, WritesTheHistoryDownloadLayoutAndADefaultList) {
    tqtest::TempDir dir;
    const fs::path folder = dir.path() / "new" / "demo";  // missing folders are created
    ASSERT_EQ(makeFolder(folder), 0);

    // A record has a two-digit date in three parts, four prices with two decimals and a whole
    // volume. The line ends in CR, because splitLines keeps the CR before each LF.
    const std::regex record(R"(\d\d/\d\d/\d\d,\d+\.\d\d,\d+\.\d\d,\d+\.\d\d,\d+\.\d\d,\d+\r)");
    for (const DemoShare &share : demoShares()) {
        SCOPED_TRACE(std::string(share.symbol));
        const std::vector<std::string> lines = splitLines(slurp(folder / priceFileName(share.symbol)));
        ASSERT_EQ(lines.size(), size_t(kDemoDays) + 1);
        EXPECT_EQ(lines[0], "DATE,OPEN,HIGH,LOW,CLOSE,VOLUME\r");
        year_month_day previous{};
        for (size_t i = 1; i < lines.size(); ++i) {
            const std::string &line = lines[i];
            // The fields are read as year, month and day, and the two-digit year is taken as 20YY.
            const year_month_day date{year{2000 + std::stoi(line.substr(0, 2))},
                                      month{unsigned(std::stoi(line.substr(3, 2)))},
                                      day{unsigned(std::stoi(line.substr(6, 2)))}};
            const bool sound = std::regex_match(line, record) && date.ok() && isWeekday(date) &&
                               sys_days{date} > sys_days{previous};
            if (!sound) {
                ADD_FAILURE() << "line " << i << ": " << line;
                break;
            }
            previous = date;
        }
        // After the loop, previous holds the last date read, which must be kDemoLastDay.
        EXPECT_EQ(previous, kDemoLastDay);
    }

    // demo.sym has one "symbol,company" line per demo share, and each symbol's price file must
    // exist.
    const std::vector<std::string> symbols = splitLines(slurp(folder / "demo.sym"));
    ASSERT_EQ(symbols.size(), demoShares().size());
    for (const std::string &line : symbols) {
        const size_t comma = line.find(',');
        ASSERT_NE(comma, std::string::npos) << line;
        const std::string symbol = line.substr(0, comma), company = line.substr(comma + 1);
        EXPECT_TRUE(symbol.starts_with("DEMO") && symbol.ends_with(".HE")) << line;
        EXPECT_NE(company.find("Synthetic"), std::string::npos) << line;
        EXPECT_TRUE(fs::exists(folder / priceFileName(symbol))) << line;
    }
    // Section and key are looked up lowercased, so [Default] SymbolFile or any other spelling
    // matches.
    EXPECT_EQ(readIni(slurp(folder / "brenvik.ini"))["default"]["symbolfile"], "demo.sym");
}

TEST(DemoFolder, SameFilesOnEveryRunAndNothingLeftBehind) {
    tqtest::TempDir one, two;
    ASSERT_EQ(makeFolder(one.path()), 0);
    ASSERT_EQ(makeFolder(two.path()), 0);
    const auto first = filesIn(one.path());
    // Exactly the share files plus demo.sym and brenvik.ini must be present, so no temporary file
    // may remain.
    EXPECT_EQ(first.size(), demoShares().size() + 2);  // price files, demo.sym, brenvik.ini
    // Two fresh runs must give the same names and bytes, which means the generated series repeat
    // from run to run.
    EXPECT_TRUE(first == filesIn(two.path()));

    // A second run over its own files replaces them with the same bytes.
    ASSERT_EQ(makeFolder(one.path()), 0);
    EXPECT_TRUE(first == filesIn(one.path()));
}

TEST(DemoFolder, KeepsTheUsersSettingsAndRefusesWhatIsNotAFolder) {
    tqtest::TempDir dir;
    const std::string settings = "[proxy]\nuseproxy=1\nserver=proxy.example\n";
    dir.write("brenvik.ini", settings);
    std::string said;
    ASSERT_EQ(makeFolder(dir.path(), &said), 0);
    // An existing brenvik.ini is kept byte for byte, the generator says so, and it still writes
    // the other files.
    EXPECT_EQ(slurp(dir.path() / "brenvik.ini"), settings);
    EXPECT_NE(said.find("kept the existing brenvik.ini"), std::string::npos) << said;
    EXPECT_TRUE(fs::exists(dir.path() / "demo.sym"));

    const std::string file = dir.write("plain.txt", "not a folder");
    // A path that names a regular file is refused with 1, and the file keeps its content.
    EXPECT_EQ(makeFolder(file, &said), 1);
    EXPECT_NE(said.find("not a folder"), std::string::npos) << said;
    EXPECT_EQ(slurp(file), "not a folder");
    // A path below a regular file and an empty path are also refused.
    EXPECT_EQ(makeFolder(fs::path(file) / "below"), 1);
    EXPECT_EQ(makeFolder(""), 1);
}

TEST(DemoFolder, WeekdaysEndOnTheLastWeekdayAndSkipWeekends) {
    struct Case {
        year_month_day last;
        int count;
        std::vector<year_month_day> expected;
    } cases[] = {
        {year{2026} / June / 30, 3, {year{2026} / June / 26, year{2026} / June / 29, year{2026} / June / 30}},
        {year{2026} / June / 28, 2, {year{2026} / June / 25, year{2026} / June / 26}},  // a Sunday
        {year{2026} / June / 30, 0, {}},
    };
    // The result holds count weekdays in ascending order, ending at last or at the weekday before
    // it. 2026-06-30 is a Tuesday, so three days give Fri 26, Mon 29, Tue 30. Sunday the 28th
    // steps back to Fri 26, and a count of 0 gives an empty list.
    for (const Case &c : cases)
        EXPECT_EQ(tarvex::demo::weekdaysEndingAt(c.last, c.count), c.expected) << c.count;
}

TEST(DemoFolder, PriceFileNamesFollowTheHistoryDownload) {
    const std::pair<const char *, const char *> cases[] = {
        {"NOK1V.HE", "NOK1V_HE.txt"}, {"AAPL", "AAPL.txt"}, {"A.B.C", "A_B.txt"}, {"BT-A.L", "BT-A_L.txt"}};
    // The cases show the first dot turning into '_' and ".txt" added: "NOK1V.HE" becomes
    // "NOK1V_HE.txt". Text from a second dot on is dropped ("A.B.C" becomes "A_B.txt"), and
    // hyphens are kept.
    for (const auto &[symbol, file] : cases) EXPECT_EQ(priceFileName(symbol), file) << symbol;
}

// The series should look like shares on a chart: sound candles, a few real
// gaps, calm and turbulent stretches, trends both ways, volume that follows
// the size of the moves, and prices that stay within reason.
TEST(DemoFolder, SeriesHaveGapsRegimesTrendsAndVolumeThatFollowsTheMoves) {
    // These bars come straight from the simulator without files, over the same weekdays as the
    // demo folder.
    const auto days = tarvex::demo::weekdaysEndingAt(kDemoLastDay, kDemoDays);
    for (const DemoShare &share : demoShares()) {
        SCOPED_TRACE(std::string(share.symbol));
        const std::vector<Bar> bars = tarvex::demo::simulateBars(share.model, days);
        ASSERT_EQ(bars.size(), days.size());

        int gaps = 0;
        std::vector<double> moves;
        for (size_t i = 0; i < bars.size(); ++i) {
            const Bar &b = bars[i];
            ASSERT_TRUE(b.low >= 1 && b.low <= std::min(b.open, b.close) && b.high >= std::max(b.open, b.close))
                << "bar " << i;
            ASSERT_GT(b.volume, 0);
            if (i == 0) continue;
            // A gap is a bar whose whole range lies above the previous high or below the previous
            // low. The bool adds as 0 or 1.
            gaps += b.low > bars[i - 1].high || b.high < bars[i - 1].low;
            // moves[k] is the absolute log return from bar k to bar k + 1.
            moves.push_back(std::fabs(std::log(double(b.close) / double(bars[i - 1].close))));
        }
        EXPECT_GE(gaps, 10);
        // The bounds are at least 10 gaps and at most one gap in every twenty days, using integer
        // division.
        EXPECT_LE(gaps, kDemoDays / 20);

        // Realised volatility of 60-day windows: turbulent ones well above calm ones.
        std::vector<double> windowVol;
        // Moves are cut into non-overlapping 60-move windows, and a partial window at the end is
        // dropped. Each window's volatility is the root mean square of its moves.
        for (size_t w = 0; w + 60 <= moves.size(); w += 60) {
            double sum = 0;
            for (size_t i = w; i < w + 60; ++i) sum += moves[i] * moves[i];
            windowVol.push_back(std::sqrt(sum / 60));
        }
        const auto [calm, wild] = std::minmax_element(windowVol.begin(), windowVol.end());
        EXPECT_GT(*wild, 2.0 * *calm);

        // Trends both ways: some half-year rises by a tenth, some falls by one.
        bool rise = false, fall = false;
        // Closes are compared 125 bars apart at 125, 250 and so on, in non-overlapping half-years
        // of weekdays. A ratio above 1.1 is a rise and below 0.9 a fall.
        for (size_t i = 125; i < bars.size(); i += 125) {
            const double change = double(bars[i].close) / double(bars[i - 125].close);
            rise |= change > 1.1;
            fall |= change < 0.9;
        }
        EXPECT_TRUE(rise && fall);

        // The busiest fifth of the days by the size of the move trade clearly more.
        std::vector<size_t> order(moves.size());
        for (size_t i = 0; i < order.size(); ++i) order[i] = i;
        // order lists the move indices from smallest to largest move.
        std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return moves[a] < moves[b]; });
        const size_t fifth = order.size() / 5;
        double quiet = 0, busy = 0;
        for (size_t k = 0; k < fifth; ++k) {
            // The +1 is needed because move k ends on bar k + 1, so that bar's volume belongs to
            // the move. With 1000 moves, the 200 smallest and the 200 largest are summed.
            quiet += double(bars[order[k] + 1].volume);
            busy += double(bars[order[order.size() - 1 - k] + 1].volume);
        }
        EXPECT_GT(busy, 1.5 * quiet);

        // The bars are compared with startPrice times 100, and must stay within a factor of 20 of
        // it either way. For example, a startPrice of 10 allows lows above 50 and highs below
        // 20000.
        const double start = share.model.startPrice * 100;
        for (const Bar &b : bars) ASSERT_TRUE(b.low > start / 20 && b.high < start * 20) << b.low << " " << b.high;
    }
}

// ---- the data files the program ships ---------------------------------------------

struct Market {
    const char *country;
    // A market's symbols carry its suffix as their only dot. With the empty suffix used for the
    // United States, a symbol has no dot at all.
    const char *suffix;  // empty: symbols without a market suffix
};
const Market kMarkets[] = {{"Finland", ".HE"}, {"France", ".PA"},      {"Germany", ".DE"},
                           {"United Kingdom", ".L"}, {"Netherlands", ".AS"}, {"United States", ""}};

struct SymbolLine {
    std::string symbol, company;
};

// Checks the lines of a symbol file as the quote grid reads them and returns them.
std::vector<SymbolLine> readSymbolFile(const fs::path &path) {
    std::vector<SymbolLine> entries;
    const std::string text = slurp(path);
    EXPECT_TRUE(!text.empty() && text.back() == '\n') << path;
    for (const std::string &line : splitLines(text)) {
        const bool printable = std::all_of(line.begin(), line.end(), [](char c) { return c >= 0x20 && c < 0x7f; });
        const size_t comma = line.find(',');
        // There must be exactly one comma, neither the first nor the last character. A space may
        // not come before it: find returns npos when there is none, and npos is larger than any
        // comma position. The line may not end in a space.
        const bool sound = printable && comma != std::string::npos && comma > 0 && comma + 1 < line.size() &&
                           line.find(',', comma + 1) == std::string::npos &&
                           line.find(' ') > comma && line.back() != ' ';
        EXPECT_TRUE(sound) << path.filename() << ": \"" << line << "\"";
        if (sound) entries.push_back({line.substr(0, comma), line.substr(comma + 1)});
    }
    return entries;
}

bool hasSuffix(const std::string &symbol, const std::string &suffix) {
    if (suffix.empty()) return symbol.find('.') == std::string::npos;
    // The first dot must be the suffix's own dot. "NOK1V.HE" passes for ".HE", since its dot is at
    // 5 == 8 - 3, but "A.B.HE" fails.
    return symbol.size() > suffix.size() && symbol.ends_with(suffix) &&
           symbol.find('.') == symbol.size() - suffix.size();
}

TEST(ShippedData, CountryFilesListSharesWithTheirMarketSuffix) {
    // countries.txt lists one country per line, and each one must have a "<country>.sym" file next
    // to it.
    std::vector<std::string> countries = splitLines(slurp(kResources / "countries.txt"));
    for (const Market &m : kMarkets)
        EXPECT_NE(std::find(countries.begin(), countries.end(), m.country), countries.end()) << m.country;

    std::map<std::string, std::string> companyOf;
    for (const std::string &country : countries) {
        SCOPED_TRACE(country);
        const fs::path file = kResources / (country + ".sym");
        ASSERT_TRUE(fs::exists(file)) << "every listed country needs its symbol file";
        const auto entries = readSymbolFile(file);
        EXPECT_GE(entries.size(), 20u);
        // A listed country that is not in kMarkets gets no suffix check, only the line and
        // duplicate checks.
        const auto market = std::find_if(std::begin(kMarkets), std::end(kMarkets),
                                         [&](const Market &m) { return country == m.country; });
        std::set<std::string> seen;
        for (const SymbolLine &e : entries) {
            if (market != std::end(kMarkets)) {
                EXPECT_TRUE(hasSuffix(e.symbol, market->suffix)) << e.symbol;
            }
            EXPECT_TRUE(seen.insert(e.symbol).second) << "twice: " << e.symbol;
            // companyOf gathers every country file, so the starter list can be compared with them.
            companyOf[e.symbol] = e.company;
        }
    }

    // The starter list draws on the country lists, from every market.
    const auto starter = readSymbolFile(kResources / "starter.sym");
    EXPECT_GE(starter.size(), 15u);
    EXPECT_LE(starter.size(), 30u);
    for (const Market &m : kMarkets)
        EXPECT_TRUE(std::any_of(starter.begin(), starter.end(),
                                [&](const SymbolLine &e) { return hasSuffix(e.symbol, m.suffix); }))
            << m.country;
    // Each starter entry must give the same company text as its country file.
    for (const SymbolLine &e : starter) EXPECT_EQ(companyOf[e.symbol], e.company) << e.symbol;
}

// The display names of the candlestick patterns, in the order the scan
// tries them; a bar with several patterns joins their names in this order.
const char *const kPatterns[] = {
    "AbandonedBabyBottom", "AbandonedBabyTop",     "AdvanceBlock",         "BeltHoldLineBear",
    "BeltHoldLineBull",    "CounterAttackBear",    "CounterAttackBull",    "DarkCloudCover",
    "EngulfingLineBear",   "EngulfingLineBull",    "EveningDojiStar",      "EveningStar",
    "Falling3Method",      "GravestoneDoji",       "Hammer",               "Hangingman",
    "HaramiBlack",         "HaramiCrossBlack",     "HaramiCrossWhite",     "HaramiWhite",
    "HighWave",            "InNeckLine",           "InvertedHammer",       "LongLeggedDoji",
    "MatHoldPattern",      "MorningDojiStar",      "MorningStar",          "PiercingLine",
    "Rising3Method",       "SeperatingLineBear",   "SeperatingLineBull",   "ShootingStar",
    "SideBySideWhiteGapDn", "SideBySideWhiteGapUp", "StalledPattern",      "TasukiDownsideGap",
    "TasukiUpsideGap",     "ThreeGapsUp",          "ThreeGapsDown",        "ThreeWhiteSoldiers",
    "ThrustingLine",       "UpsideGap2Crows",
};
// Each name is a section in candle.txt that explains a buy or sell signal.
const char *const kSignals[] = {"RSI Buy",        "RSI Sell",        "Ultimate Buy",  "Ultimate Sell",
                                "WeightedMA Buy", "WeightedMA Sell", "WilliamsR Buy", "WilliamsR Sell"};

TEST(ShippedData, CandleFileExplainsEveryPatternAndSignal) {
    // The assertion ties the pattern list to its length of 42 names.
    static_assert(std::size(kPatterns) == 42);
    const std::string text = slurp(kResources / "candle.txt");
    std::vector<std::string> sections;
    // The sections come back in file order with their spelling as written, for the duplicate and
    // naming checks below.
    Ini ini = readIni(text, &sections);

    // Values must fit the program's settings reader.
    for (const auto &[section, keys] : ini)
        for (const auto &[key, value] : keys) EXPECT_LE(value.size(), 255u) << section << "/" << key;

    for (const std::string name : kPatterns) {
        const auto &keys = ini[lower(name)];
        // find alone would also accept a run such as "01" found inside "012", so the size test
        // keeps the value to a single digit. Indexing a missing section with ini[...] creates it
        // empty, so a missing section fails here.
        EXPECT_TRUE(keys.count("updown") && std::string("012").find(keys.at("updown")) != std::string::npos &&
                    keys.at("updown").size() == 1)
            << name;
        EXPECT_FALSE(keys.count("expl") == 0 || keys.at("expl").empty()) << name;
        // Bullish and bearish twins must not be swapped.
        const std::string twin = name.ends_with("Bull") || name.ends_with("Bottom") ? "1"
                                 : name.ends_with("Bear") || name.ends_with("Top")  ? "0"
                                                                                    : "";
        if (!twin.empty()) {
            EXPECT_EQ(keys.at("updown"), twin) << name;
        }
    }
    for (const std::string signal : kSignals)
        EXPECT_FALSE(ini[lower(signal)]["expl"].empty()) << signal;

    // Every other section is a set of patterns on one bar, named as the scan
    // names it: pattern names in scan order, separated by single blanks.
    std::set<std::string> known(std::begin(kSignals), std::end(kSignals));
    known.insert("Williams Sell");  // the picture list's text of the Williams sell
    std::set<std::string> seen;
    for (const std::string &section : sections) {
        // Sections are compared lowercased here, as the program compares them.
        EXPECT_TRUE(seen.insert(lower(section)).second) << "twice: " << section;
        // The known names are matched with exact case and skip the word-order check.
        if (known.count(section)) continue;
        std::istringstream words(section);
        int previous = -1;
        bool inOrder = section.find("  ") == std::string::npos && !section.ends_with(" ");
        for (std::string word; words >> word;) {
            const auto at = std::find(std::begin(kPatterns), std::end(kPatterns), word);
            const int position = at == std::end(kPatterns) ? -1 : int(at - std::begin(kPatterns));
            // An unknown word has position -1, which never exceeds previous, so it fails even as
            // the first word. "Hammer HighWave" passes with 14 then 20, but "HighWave Hammer"
            // fails.
            inOrder = inOrder && position > previous;
            previous = position;
        }
        EXPECT_TRUE(inOrder) << "not found by the scan: [" << section << "]";
        // Every combination section needs its own updown.
        EXPECT_FALSE(ini[lower(section)]["updown"].empty()) << section;
    }
}

}  // namespace
