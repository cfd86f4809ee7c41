/*
 * Checks conversion between day numbers (1 is 1 January 1961, 0 is no date) and date text in codes
 * 1 to 12, and between time numbers and time text. Codes 1-2 are year-month-day, 3-4
 * month-day-year and 5-6 day-month-year, each with a separator. Codes 7-12 repeat those orders
 * without one. Odd codes write two-digit years and even codes four-digit years. Time numbers count
 * two-second steps from midnight: 1800 per hour and 30 per minute.
 */
#include "tqcore32.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The returned length must equal the length of the text written.
std::string dateText(uint16_t n, int16_t code, const char *separator = "/") {
    char out[16];
    const int16_t length = tqJulianToDateTxt(n, code, separator, out);
    EXPECT_EQ(length, int16_t(std::string(out).size()));
    return out;
}

std::string timeText(uint16_t t, int16_t code, const char *separator = ":") {
    char out[16];
    const int16_t length = tqJulianToTimeTxt(t, code, separator, out);
    EXPECT_EQ(length, int16_t(std::string(out).size()));
    return out;
}

const uint16_t kDay2005 = 16072;  // 1 January 2005

TEST(DateText, WritesEveryLayout) {
    struct { int16_t code; const char *text; } cases[] = {
        {1, "05-01-01"}, {2, "2005-01-01"}, {3, "01-01-05"}, {4, "01-01-2005"},
        {5, "01-01-05"}, {6, "01-01-2005"}, {7, "050101"},   {8, "20050101"},
        {9, "010105"},   {10, "01012005"},  {11, "010105"},  {12, "01012005"},
        {0, ""}, {13, ""}, {-1, ""},
    };
    // Codes outside 1 to 12 write an empty string.
    for (auto c : cases) EXPECT_EQ(dateText(kDay2005, c.code, "-"), c.text) << c.code;
    // Fields in their places: 31 December 1999.
    EXPECT_EQ(dateText(14244, 1), "99/12/31");
    EXPECT_EQ(dateText(14244, 6, "."), "31.12.1999");
    EXPECT_EQ(dateText(14244, 10), "12311999");
    EXPECT_EQ(dateText(kDay2005, 3), "01/01/05");
    // Day 0 writes zeros in every field.
    EXPECT_EQ(dateText(0, 4), "00/00/0000");
    // Only the first character of the separator is used. An empty or null separator leaves the
    // fields joined.
    EXPECT_EQ(dateText(14244, 3, "/."), "12/31/99");  // only the first character
    EXPECT_EQ(dateText(14244, 3, ""), "123199");
    EXPECT_EQ(dateText(14244, 3, nullptr), "123199");
}

// Every day number is written and read back in every code, and the text must also validate.
// Written two-digit years are read back as 1961 to 2060, so from 2061 on, the result is lower by a
// century of days, counted from 1961 to 2061.
TEST(DateText, EveryCodeRoundTripsOverTheWholeRange) {
    const uint16_t last2060 = tqYMDToJulian(2060, 12, 31);
    const uint16_t century = tqYMDToJulian(2061, 1, 1) - tqYMDToJulian(1961, 1, 1);
    for (int16_t code = 1; code <= 12; ++code) {
        const bool fullYear = code % 2 == 0;
        for (uint32_t n = 1; n <= 65535; ++n) {
            const std::string text = dateText(static_cast<uint16_t>(n), code);
            // Two-digit years beyond 2060 are read as the same year a century earlier.
            const uint32_t expected = fullYear || n <= last2060 ? n : n - century;
            ASSERT_EQ(tqDateTxtToJulian(text.c_str(), code), expected) << code << " " << text;
            ASSERT_EQ(tqDateTxtVal(text.c_str(), code), 0) << code << " " << text;
        }
    }
}

// Reading skips leading spaces, tabs and one double quote, but a second quote ends the read at 0.
// Fields are fixed at two characters plus a separator, read as signed numbers, so "1/" and " 1"
// each give 1. A missing year reads as 0, which is 2000. A missing month reads as 0, which gives
// no date.
TEST(DateText, ReadsFieldsTheWayItSays) {
    struct { const char *text; int16_t code; uint16_t n; } cases[] = {
        {"  \"12/31/99", 3, 14244},
        {"12/31/99\"", 3, 14244},
        {"\t12/31/99", 3, 14244},
        {"12-31-99 trailing", 3, 14244},
        {"00/00/00", 3, 0},
        {"12/31/99", 0, 0}, {"12/31/99", 13, 0}, {"12/31/99", -5, 0},
        {"", 3, 0}, {"   ", 3, 0}, {"\"", 3, 0}, {"\"\"12/31/99", 3, 0},
        {"1/ 1/05", 3, 16072},      // "1/" reads as 1, " 1" as 1
        {"+1/+1/+5", 3, 16072},
        {"12/31", 3, tqYMDToJulian(2000, 12, 31)},  // the missing year reads as 0
        {"2005", 2, 0},             // century and year but no month or day
        {"ab/cd/ef", 3, 0},
        {"20050101", 8, 16072},
        {"1999-12-31", 2, 14244},
        {"310105", 11, tqYMDToJulian(2005, 1, 31)},
        {"13/01/05", 3, tqYMDToJulian(2006, 1, 1)},  // month 13 carries into the next year
    };
    for (auto c : cases) EXPECT_EQ(tqDateTxtToJulian(c.text, c.code), c.n) << c.text << " code " << c.code;
    EXPECT_EQ(tqDateTxtToJulian(nullptr, 3), 0);
}

// -1 marks an impossible date, and 0 a valid or empty one. Four-digit years are accepted from 1961
// through 2140. 2100 counts as a leap year because every fourth year does.
TEST(DateText, Validation) {
    struct { const char *text; int16_t code; int16_t status; } cases[] = {
        {"02/29/01", 3, -1}, {"02/29/04", 3, 0}, {"13/01/05", 3, -1},
        {"12/31/2005", 4, 0}, {"12/31/1950", 4, -1}, {"12/31/2140", 4, 0}, {"01/01/2141", 4, -1},
        {"02/29/2100", 4, 0},   // every fourth year is a leap year
        {"00/00/00", 3, -1},
        {"00/15/05", 3, -1},    // month 0 is not a month, whatever the day
        {"01/00/05", 3, -1},    // nor is day 0 a day
        {"-1/15/05", 3, -1},
        {"04/31/05", 3, -1}, {"04/30/05", 3, 0},
        {"12/31/99", 0, -1}, {"12/31/99", 13, -1},
        {"", 3, 0}, {"  ", 3, 0},  // nothing to validate
        {"ab/cd/ef", 3, -1},
        {"99/12/31", 1, 0}, {"1999/12/31", 2, 0}, {"311299", 11, 0}, {"31121999", 12, 0},
    };
    for (auto c : cases) EXPECT_EQ(tqDateTxtVal(c.text, c.code), c.status) << c.text << " code " << c.code;
    EXPECT_EQ(tqDateTxtVal(nullptr, 3), 0);
}

// The difference is the absolute number of days, and each text may use its own code.
TEST(DateText, Differences) {
    EXPECT_EQ(tqDateTxtDif("01/01/05", "1999-12-31", 3, 2), 1828);
    EXPECT_EQ(tqDateTxtDif("1999-12-31", "01/01/05", 2, 3), 1828);
}

// Time codes 1 and 3 carry seconds and codes 2 and 4 do not; 3 and 4 have no separators. 17107 is
// 34214 seconds, which is 09:30:14. Reading halves the seconds, so 15 becomes 7. In "9:5", the 5
// sits where the separator belongs, so the minute reads 0. The difference of 900 is thirty
// minutes.
TEST(TimeText, WritesAndReads) {
    EXPECT_EQ(timeText(17107, 1), "09:30:14");
    EXPECT_EQ(timeText(17107, 2), "09:30");
    EXPECT_EQ(timeText(17107, 3), "093014");
    EXPECT_EQ(timeText(17107, 4), "0930");
    EXPECT_EQ(timeText(0, 1), "00:00:00");
    EXPECT_EQ(timeText(17107, 0), "");
    EXPECT_EQ(timeText(17107, 5), "");

    struct { const char *text; int16_t code; uint16_t t; } cases[] = {
        {"09:30", 2, 17100}, {"00:00:00", 1, 0}, {"09:30:14", 1, 17107}, {"093014", 3, 17107},
        {"0930", 4, 17100}, {" \"09.30.15", 1, 17107}, {"09:30", 0, 0}, {"09:30", 5, 0},
        {"9: 5", 2, 9 * 1800 + 5 * 30}, {"9:5", 2, 9 * 1800}, {"", 1, 0}, {"xx:yy", 2, 0},
    };
    for (auto c : cases) EXPECT_EQ(tqTimeTxtToJulian(c.text, c.code), c.t) << c.text << " code " << c.code;
    EXPECT_EQ(tqTimeTxtToJulian(nullptr, 1), 0);
    EXPECT_EQ(tqTimeTxtDif("09:30", "10:00", 2, 2), 900);
    EXPECT_EQ(tqTimeTxtDif("10:00", "09:30", 2, 2), 900);
}

TEST(TimeText, EveryCodeRoundTripsOverTheDay) {
    for (uint16_t t = 0; t <= 43199; ++t) {
        ASSERT_EQ(tqTimeTxtToJulian(timeText(t, 1).c_str(), 1), t);
        ASSERT_EQ(tqTimeTxtToJulian(timeText(t, 3).c_str(), 3), t);
        // Without seconds the time falls back to the start of its minute.
        ASSERT_EQ(tqTimeTxtToJulian(timeText(t, 2).c_str(), 2), t - t % 30);
        ASSERT_EQ(tqTimeTxtToJulian(timeText(t, 4).c_str(), 4), t - t % 30);
    }
}

}  // namespace
