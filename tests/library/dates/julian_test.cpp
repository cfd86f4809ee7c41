/*
 * Checks day numbers against the std::chrono civil calendar through 2099. It also checks the full
 * 16-bit range, weekdays, differences, two-second time numbers, and packed date and time numbers.
 * Day 1 is 1 January 1961 and day 0 stands for no date. Short years map as in the cases: 5 and 105
 * both give 2005, 60 gives 2060, and 61 gives 1961.
 */
#include "dates/internal.h"
#include "tqcore32.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

using namespace std::chrono;

// Day number of a civil date counted independently: days since 31 Dec 1960.
uint16_t civilDayNumber(int y, unsigned m, unsigned d) {
    // With the epoch at 31 December 1960, 1 January 1961 counts as day 1.
    const sys_days epoch = year{1960} / December / 31;
    return static_cast<uint16_t>((sys_days{year{y} / month{m} / day{d}} - epoch).count());
}

TEST(Julian, KnownDates) {
    struct { int16_t y, m, d; uint16_t n; } cases[] = {
        {1961, 1, 1, 1},     {2005, 1, 1, 16072}, {105, 1, 1, 16072}, {5, 1, 1, 16072},
        {1999, 12, 31, 14244}, {60, 1, 1, civilDayNumber(2060, 1, 1)},
        {61, 1, 1, 1},       {99, 12, 31, 14244}, {1961, 3, 1, 60},  {1964, 3, 1, civilDayNumber(1964, 3, 1)},
        {2000, 2, 29, civilDayNumber(2000, 2, 29)},
        {2005, 0, 1, 0},     {2005, 1, 0, 0},
        // A month past December carries into the next year, one before January into the last.
        {2004, 13, 1, 16072}, {2005, -1, 1, civilDayNumber(2004, 11, 1)},
    };
    for (auto c : cases) EXPECT_EQ(tqYMDToJulian(c.y, c.m, c.d), c.n) << c.y << "-" << c.m << "-" << c.d;
}

// The weekday is compared with c_encoding, where 0 is Sunday. 1 January 1961 was a Sunday, so it
// gives 0.
TEST(Julian, MatchesTheCivilCalendarThrough2099) {
    const uint16_t last = civilDayNumber(2099, 12, 31);
    for (uint32_t n = 1; n <= last; ++n) {
        const year_month_day ymd{sys_days{year{1960} / December / 31} + days{n}};
        int16_t y, m, d;
        tqJulianToYMD(static_cast<uint16_t>(n), &y, &m, &d);
        ASSERT_EQ(y, int(ymd.year())) << n;
        ASSERT_EQ(m, unsigned(ymd.month())) << n;
        ASSERT_EQ(d, unsigned(ymd.day())) << n;
        ASSERT_EQ(tqYMDToJulian(y, m, d), n);
        ASSERT_EQ(tqJulianDOW(static_cast<uint16_t>(n)), weekday{sys_days{ymd}}.c_encoding()) << n;
    }
}

// Every day number maps to a valid month and day and back again. 2100 is kept as a leap year, so
// 29 February 2100 follows the 28th. The last number, 65535, falls in June 2140.
TEST(Julian, RoundTripsTheWholeRangeAndKeeps2100Leap) {
    for (uint32_t n = 1; n <= 65535; ++n) {
        int16_t y, m, d;
        tqJulianToYMD(static_cast<uint16_t>(n), &y, &m, &d);
        ASSERT_TRUE(m >= 1 && m <= 12 && d >= 1 && d <= 31) << n;
        ASSERT_EQ(tqYMDToJulian(y, m, d), n) << y << "-" << m << "-" << d;
    }
    const uint16_t feb28 = tqYMDToJulian(2100, 2, 28);
    int16_t y, m, d;
    tqJulianToYMD(static_cast<uint16_t>(feb28 + 1), &y, &m, &d);
    EXPECT_EQ(y * 10000 + m * 100 + d, 21000229);
    tqJulianToYMD(65535, &y, &m, &d);
    EXPECT_EQ(y * 100 + m, 214006);
}

// Day 0 writes zeros to all three outputs. Null output pointers are skipped.
TEST(Julian, DayZeroHasNoCalendarDate) {
    int16_t y = 9, m = 9, d = 9;
    tqJulianToYMD(0, &y, &m, &d);
    EXPECT_EQ(y, 0);
    EXPECT_EQ(m, 0);
    EXPECT_EQ(d, 0);
    tqJulianToYMD(5, nullptr, nullptr, nullptr);  // absent outputs are skipped
}

// Day 0 reports Saturday (6), like 1 January 2005. Both differences are absolute.
TEST(Julian, WeekdaysAndDifferences) {
    EXPECT_EQ(tqJulianDOW(1), 0);
    EXPECT_EQ(tqJulianDOW(16072), 6);
    EXPECT_EQ(tqJulianDOW(0), 6);
    EXPECT_EQ(tqJulianDif(10, 3), 7);
    EXPECT_EQ(tqJulianDif(3, 10), 7);
    EXPECT_EQ(tqYMDDif(2005, 1, 1, 1961, 1, 1), 16071);
    EXPECT_EQ(tqYMDDif(1961, 1, 1, 2005, 1, 1), 16071);
}

// The seconds are halved, so 9:30:15 gives 17107, which reads back as 09:30:14. 65535 steps run
// past one day and read as 36:24:30.
TEST(Julian, TimeNumbers) {
    EXPECT_EQ(tqHMSToJulian(9, 30, 15), 17107);
    EXPECT_EQ(tqHMSToJulian(23, 59, 59), 43199);
    int16_t h, m, s;
    tqJulianToHMS(17107, &h, &m, &s);
    EXPECT_EQ(h * 10000 + m * 100 + s, 93014);
    tqJulianToHMS(65535, &h, &m, &s);
    EXPECT_EQ(h * 10000 + m * 100 + s, 362430);
    EXPECT_EQ(tqHMSDif(9, 30, 0, 10, 0, 0), 900);
    EXPECT_EQ(tqHMSDif(10, 0, 0, 9, 30, 0), 900);
}

// A packed date reads 1050101 as year 105, which is 2005, and 991231 as 1999. A value with no
// usable whole number gives day 0.
TEST(Julian, PackedNumbers) {
    EXPECT_EQ(tq::packedDateToJulian(1050101.0f), 16072);
    EXPECT_EQ(tq::packedDateToJulian(991231.0f), 14244);
    EXPECT_EQ(tq::packedDateToJulian(0.0f), 0);
    EXPECT_EQ(tq::packedTimeToJulian(93014.0f), 17107);
    EXPECT_EQ(tq::packedDateToJulian(1e30f), 0);  // beyond any whole number: no date
}

}  // namespace
