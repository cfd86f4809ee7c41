/*
 * Tests the library's bar-grouping routines. tqGroupBars folds the n bars ending at a given index
 * into one set of values, and tqGroupBarsArray writes a rolling group of n bars at each position
 * from a start. tqGroupBarsDate and tqGroupBarsTime build a new bar set from calendar periods or
 * intraday intervals. Inputs are written as BarIn rows and copied into a library TqBars by the
 * Bars wrapper; results are read back with at() and compared by sameBars. As the expected values
 * show, a grouped bar takes the first bar's open, the highest high, the lowest low, the last bar's
 * date, time and close, and sums volume and open interest.
 */
#include "core/internal.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <vector>

namespace {

// One bar's eight fields; sameBars compares them bytewise, and two 16-bit fields followed by
// floats leave no padding bytes to differ.
struct BarIn {
    uint16_t date, time;
    float open, high, low, close, volume, openint;
};

// A bar set owned by the test, freed at the end of the scope.
struct Bars {
    // Zeroed so that a default-constructed Bars is an empty set that grouping calls fill as their
    // output.
    TqBars b{};
    Bars() = default;
    explicit Bars(const std::vector<BarIn> &in) {
        EXPECT_EQ(tqAllocBars(&b, uint16_t(in.size())), TQ_OK);
        for (uint16_t i = 0; i < in.size(); ++i) set(i, in[i]);
    }
    ~Bars() { tqFreeBars(&b); }
    void set(uint16_t i, const BarIn &x) {
        tqSetArrayItem(&b.date, i, x.date);
        tqSetArrayItem(&b.time, i, x.time);
        tqSetArrayItem(&b.open, i, x.open);
        tqSetArrayItem(&b.high, i, x.high);
        tqSetArrayItem(&b.low, i, x.low);
        tqSetArrayItem(&b.close, i, x.close);
        tqSetArrayItem(&b.volume, i, x.volume);
        tqSetArrayItem(&b.openint, i, x.openint);
    }
    // Date and time come back from float arrays and are narrowed back to uint16_t.
    BarIn at(uint16_t i) const {
        return {uint16_t(tqGetArrayItem(&b.date, i)), uint16_t(tqGetArrayItem(&b.time, i)), tqGetArrayItem(&b.open, i),
                tqGetArrayItem(&b.high, i),  tqGetArrayItem(&b.low, i),  tqGetArrayItem(&b.close, i),
                tqGetArrayItem(&b.volume, i), tqGetArrayItem(&b.openint, i)};
    }
};

::testing::AssertionResult sameBars(const std::vector<BarIn> &want, const Bars &got) {
    // A count mismatch fails before any bar is read, so at() never reads past the bars the set
    // holds.
    if (got.b.barsize != int16_t(want.size()))
        return ::testing::AssertionFailure() << "barsize " << got.b.barsize << ", want " << want.size();
    for (uint16_t i = 0; i < want.size(); ++i) {
        const BarIn g = got.at(i), &w = want[i];
        // The whole BarIn is compared as bytes; the message gives every field of the bar got but
        // only the date wanted.
        if (std::memcmp(&g, &w, sizeof g) != 0)
            return ::testing::AssertionFailure() << "bar " << i << ": date " << g.date << " time " << g.time << " o "
                                                 << g.open << " h " << g.high << " l " << g.low << " c " << g.close
                                                 << " v " << g.volume << " oi " << g.openint << "; want date " << w.date;
    }
    return ::testing::AssertionSuccess();
}

// Day 16072 is Saturday 1 January 2005; 16074 is Monday 3 January.
constexpr uint16_t kMonday = 16074;

// Bar d of week w has base b = 10w + d: open b+1, high b+3, low b, close b+2, volume 100, open
// interest 5. For example, Wednesday of week two has base 12: open 13, high 15, low 12, close 14.
std::vector<BarIn> twoWeeksOfDailyBars() {
    std::vector<BarIn> bars;
    for (int week = 0; week < 2; ++week)
        for (int d = 0; d < 5; ++d) {
            const float base = float(10 * week + d);
            bars.push_back({uint16_t(kMonday + 7 * week + d), 0, base + 1, base + 3, base, base + 2, 100, 5});
        }
    return bars;
}

TEST(GroupBars, OneBarFromTheBarsEndingAtLast) {
    Bars bars(twoWeeksOfDailyBars());
    float o, h, l, c, v, oi;
    // Bars 2 to 4 (bases 2, 3, 4) give open 3 from bar 2, high 7, low 2, close 6 from bar 4, and
    // sums 300 and 15.
    EXPECT_EQ(tqGroupBars(&bars.b, &o, &h, &l, &c, &v, &oi, 3, 4), TQ_OK);
    EXPECT_EQ((std::vector<float>{o, h, l, c, v, oi}), (std::vector<float>{3, 7, 2, 6, 300, 15}));
    // Unwanted outputs may be null. Ten bars ending at 9 span the set: open 1 from bar 0, close 16
    // from bar 9 (base 14).
    EXPECT_EQ(tqGroupBars(&bars.b, &o, nullptr, nullptr, &c, nullptr, nullptr, 10, 9), TQ_OK);
    EXPECT_EQ(o, 1);
    EXPECT_EQ(c, 16);
    struct { int16_t n, last; } refused[] = {{3, 0}, {5, 2}, {1, 10}, {0, 3}, {2, -1}};  // last - n = -3, -3; beyond; n 0; negative
    for (auto r : refused) EXPECT_EQ(tqGroupBars(&bars.b, &o, &h, &l, &c, &v, &oi, r.n, r.last), TQ_ERR_PARM) << r.n << "," << r.last;
}

TEST(GroupBars, RollingBarsCopyTheWarmUpAndGroupTheRest) {
    const std::vector<BarIn> in = twoWeeksOfDailyBars();
    Bars bars(in);
    std::vector<BarIn> want = in;
    for (int i = 3; i < 10; ++i) {  // n = 3 from start 1: bars 1 and 2 copied
        // Bar i keeps its own date, time and close. For i = 3: open in[1].open = 2, high max(6, 5,
        // 4) = 6, low min(3, 2, 1) = 1.
        want[i].open = in[i - 2].open;
        want[i].high = std::max({in[i].high, in[i - 1].high, in[i - 2].high});
        want[i].low = std::min({in[i].low, in[i - 1].low, in[i - 2].low});
        want[i].volume = 300;
        want[i].openint = 15;
    }
    // Ten zero bars, so any position the call does not write stays recognisably zero.
    Bars out(std::vector<BarIn>(10, BarIn{}));
    EXPECT_EQ(tqGroupBarsArray(&bars.b, &out.b, 3, 1), TQ_OK);
    want[0] = BarIn{};  // before the start: untouched
    EXPECT_TRUE(sameBars(want, out));

    // In place gives the same bars from the start on.
    EXPECT_EQ(tqGroupBarsArray(&bars.b, &bars.b, 3, 1), TQ_OK);
    // In place, bar 0 keeps its input values.
    want[0] = in[0];
    EXPECT_TRUE(sameBars(want, bars));

    // Refused: n of zero, a negative n, a negative start, and a start past the ten bars.
    struct { int16_t n, start; } refused[] = {{0, 0}, {-2, 1}, {3, -1}, {3, 11}};
    for (auto r : refused) EXPECT_EQ(tqGroupBarsArray(&bars.b, &out.b, r.n, r.start), TQ_ERR_PARM);
}

TEST(GroupBarsDate, WeeksEndOnTheirLastTradingDay) {
    Bars bars(twoWeeksOfDailyBars()), weeks;
    // Kind 2 groups by week; dates and times from 0 to 65535 take in every bar. Each week gets
    // Friday's date, Monday's open, Friday's high and close, Monday's low and five times 100
    // volume.
    EXPECT_EQ(tqGroupBarsDate(&bars.b, &weeks.b, 2, 0, 0, 65535, 65535), TQ_OK);
    EXPECT_TRUE(sameBars({{kMonday + 4, 0, 1, 7, 0, 6, 500, 25}, {kMonday + 11, 0, 11, 17, 10, 16, 500, 25}}, weeks));
    // Allocated with the input's bar count and shrunk to the bars made.
    EXPECT_EQ(weeks.b.datasize, 10);
    EXPECT_STREQ(weeks.b.name, "");
}

TEST(GroupBarsDate, KindsAndRanges) {
    // Three days of two bars each, crossing a month end (31 January 2005).
    const uint16_t jan30 = 16101;
    std::vector<BarIn> in;
    for (int d = 0; d < 3; ++d)
        for (uint16_t t : {17100, 20000}) {
            // p is the bar's index: bar k has open k, high k+10, low k-10, close k+0.5, volume 1,
            // open interest 2.
            const float p = float(in.size());
            in.push_back({uint16_t(jan30 + d), t, p, p + 10, p - 10, p + 0.5f, 1, 2});
        }
    Bars bars(in);
    // Monthly puts 30 and 31 January in one bar and 1 February in another. The date-and-time range
    // drops the first day's first bar (open 1, volume 1) and keeps only the last day's first bar
    // (close 4.5).
    struct Case {
        const char *what;
        int16_t kind;
        uint16_t d0, t0, d1, t1;
        std::vector<BarIn> want;
    } cases[] = {
        {"daily", 1, 0, 0, 65535, 65535,
         {{jan30, 20000, 0, 11, -10, 1.5f, 2, 4}, {jan30 + 1, 20000, 2, 13, -8, 3.5f, 2, 4},
          {jan30 + 2, 20000, 4, 15, -6, 5.5f, 2, 4}}},
        {"monthly", 3, 0, 0, 65535, 65535, {{jan30 + 1, 20000, 0, 13, -10, 3.5f, 4, 8}, {jan30 + 2, 20000, 4, 15, -6, 5.5f, 2, 4}}},
        {"range by date and time", 1, jan30, 20000, jan30 + 2, 17100,
         {{jan30, 20000, 1, 11, -9, 1.5f, 1, 2}, {jan30 + 1, 20000, 2, 13, -8, 3.5f, 2, 4}, {jan30 + 2, 17100, 4, 14, -6, 4.5f, 1, 2}}},
        {"nothing in range", 2, jan30 + 5, 0, 65535, 65535, {}},
        {"range ends before the first bar", 2, 0, 0, jan30 - 1, 0, {}},
    };
    for (const Case &c : cases) {
        // A fresh empty output for every case, so no case sees another's bars.
        Bars out;
        EXPECT_EQ(tqGroupBarsDate(&bars.b, &out.b, c.kind, c.d0, c.t0, c.d1, c.t1), TQ_OK) << c.what;
        EXPECT_TRUE(sameBars(c.want, out)) << c.what;
    }
    Bars untouched;
    // Date kinds 4 and 0, and a time interval of 0, are refused, and the output is left empty.
    EXPECT_EQ(tqGroupBarsDate(&bars.b, &untouched.b, 4, 0, 0, 65535, 65535), TQ_ERR_PARM);
    EXPECT_EQ(tqGroupBarsDate(&bars.b, &untouched.b, 0, 0, 0, 65535, 65535), TQ_ERR_PARM);
    EXPECT_EQ(tqGroupBarsTime(&bars.b, &untouched.b, 0, 0, 0, 65535, 65535), TQ_ERR_PARM);
    // A working set too large for one block fails at its first block.
    Bars large(std::vector<BarIn>(2400, BarIn{kMonday, 0, 1, 1, 1, 1, 1, 1}));
    tq::testing::failAllocAfter(0);
    // The failing call must report TQ_ERR_MALLOC and leave the output without storage or bars.
    EXPECT_EQ(tqGroupBarsDate(&large.b, &untouched.b, 1, 0, 0, 65535, 65535), TQ_ERR_MALLOC);
    tq::testing::failAllocAfter(-1);
    EXPECT_EQ(untouched.b.open.base, nullptr);
    EXPECT_EQ(untouched.b.barsize, 0);
}

TEST(GroupBarsTime, IntradayIntervalsRestartEachDay) {
    std::vector<BarIn> in;
    for (uint16_t day : {kMonday, uint16_t(kMonday + 1)})
        for (int m = 0; m < 60; m += 5) {  // 9:30 to 10:25 every five minutes
            const float p = float(in.size());
            in.push_back({day, uint16_t(9 * 1800 + (30 + m) * 30), p, p + 1, p - 1, p + 0.5f, 10, 0});
        }
    Bars bars(in), out;
    // Interval 900 gives groups of three five-minute bars, four a day; no group spans the day
    // change.
    EXPECT_EQ(tqGroupBarsTime(&bars.b, &out.b, 900, 0, 0, 65535, 65535), TQ_OK);
    std::vector<BarIn> want;
    for (int g = 0; g < 8; ++g) {  // quarter hours of three bars, four a day
        const BarIn &first = in[3 * g], &last = in[3 * g + 2];
        // Prices rise one per bar, so a group's high is its last bar's and its low its first
        // bar's; volume is 3 × 10.
        want.push_back({last.date, last.time, first.open, last.high, first.low, last.close, 30, 0});
    }
    EXPECT_TRUE(sameBars(want, out));
}

// Weekly bars of a real daily series against calendar weeks (Sunday to
// Saturday) worked out with the standard library's calendar.
TEST(GroupBarsDate, RealSeriesWeeksAndMonthsFollowTheCalendar) {
    const std::string file = "C3_yahoo_ichart_iso_long_ascending/orcl-1995-2014.csv";
    TQ_REQUIRE_SHARED_DATA(file);
    const tqtest::Series s = tqtest::loadYahooCsv(file);
    using namespace std::chrono;
    // Day 0 is 31 December 1960, so 1 January 1961 is day 1, the same numbering the kMonday
    // comment uses.
    const sys_days epoch = sys_days(year(1960) / December / 31);
    std::vector<BarIn> in;
    std::vector<sys_days> dates;
    for (size_t i = 0; i < s.size(); ++i) {
        dates.push_back(sys_days(year(s.year[i]) / month(unsigned(s.month[i])) / day(unsigned(s.day[i]))));
        in.push_back({uint16_t((dates.back() - epoch).count()), 0, s.open[i], s.high[i], s.low[i], s.close[i], s.volume[i], 0});
    }
    std::vector<BarIn> want;
    std::vector<int> monthsSeen;
    for (size_t i = 0; i < in.size(); ++i) {
        // c_encoding is 0 for Sunday, so this steps back to the Sunday that opens the bar's week.
        const sys_days sunday = dates[i] - days(weekday(dates[i]).c_encoding());
        // A gap over a whole week still starts a new bar, because only the previous date is
        // compared with this Sunday.
        const bool newWeek = i == 0 || dates[i - 1] < sunday;
        if (newWeek) want.push_back({0, 0, in[i].open, in[i].high, in[i].low, 0, in[i].volume, 0});
        else {
            BarIn &w = want.back();
            w.high = std::max(w.high, in[i].high);
            w.low = std::min(w.low, in[i].low);
            w.volume += in[i].volume;
        }
        // Date and close always follow the latest bar of the week.
        want.back().date = in[i].date;
        want.back().close = in[i].close;
        const year_month_day ymd(dates[i]);
        // year × 12 + month is distinct for each calendar month; only changes are recorded, so the
        // list counts months in order.
        const int key = int(ymd.year()) * 12 + int(unsigned(ymd.month()));
        if (monthsSeen.empty() || monthsSeen.back() != key) monthsSeen.push_back(key);
    }
    Bars bars(in), weeks, months;
    // Stops here if the series loaded is too short to exercise many weeks.
    ASSERT_GT(bars.b.barsize, 4000);
    EXPECT_EQ(tqGroupBarsDate(&bars.b, &weeks.b, 2, 0, 0, 65535, 65535), TQ_OK);
    EXPECT_TRUE(sameBars(want, weeks));
    // As in the short weekly test, the output keeps the input's bar count as its capacity.
    EXPECT_EQ(weeks.b.datasize, bars.b.barsize);
    EXPECT_EQ(tqGroupBarsDate(&bars.b, &months.b, 3, 0, 0, 65535, 65535), TQ_OK);
    EXPECT_EQ(months.b.barsize, int16_t(monthsSeen.size()));
}

}  // namespace
