// Day numbers and time numbers.
//
// Day 1 is 1 January 1961. Four years are always 1461 days: every year
// divisible by 4 is a leap year, so the arithmetic needs no century rule.
#include "dates/internal.h"

#include "core/internal.h"

#include <cmath>
#include <cstdlib>

namespace {

// Days before each month in a common year.
constexpr int32_t kDaysBefore[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};

int32_t floorDiv(int32_t a, int32_t b) {
    int32_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

int32_t floorMod(int32_t a, int32_t b) { return a - floorDiv(a, b) * b; }

// Splits a packed three-part number: value / 10000, the hundreds, the rest.
void splitPacked(float packed, int32_t parts[3]) {
    const double value = packed;
    const double limit = 2147483647.0;
    const int32_t whole = std::isfinite(value) && std::fabs(value) < limit ? static_cast<int32_t>(value) : 0;
    parts[0] = whole / 10000;
    parts[1] = (whole - parts[0] * 10000) / 100;
    parts[2] = whole - parts[0] * 10000 - parts[1] * 100;
}

}  // namespace

namespace tq {

uint16_t packedDateToJulian(float packed) {
    int32_t parts[3];
    splitPacked(packed, parts);
    return tqYMDToJulian(static_cast<int16_t>(parts[0]), static_cast<int16_t>(parts[1]),
                         static_cast<int16_t>(parts[2]));
}

uint16_t packedTimeToJulian(float packed) {
    int32_t parts[3];
    splitPacked(packed, parts);
    return tqHMSToJulian(static_cast<int16_t>(parts[0]), static_cast<int16_t>(parts[1]),
                         static_cast<int16_t>(parts[2]));
}

}  // namespace tq

extern "C" {

// Takes the year as a full year (above 1900) or as years since 1900, and maps 0 to 60 to 2000 to
// 2060; for example, 2023 becomes 123, 99 stays 99 and 5 becomes 105.
uint16_t tqYMDToJulian(int16_t year, int16_t month, int16_t day) {
    // A zero month or day gives day number 0, the value that stands for no date.
    if (month == 0 || day == 0) return 0;
    int32_t y = year;
    if (y > 1900) y -= 1900;
    if (y < 61) y += 100;
    // A month outside 1 to 12 carries into the year, so that the month table
    // is only ever read inside its bounds.
    int32_t m = month - 1;
    // Month 13 gives m = 12, so the year goes up by one and m becomes 0; month 0 gives m = -1,
    // which moves back to December of the year before.
    y += floorDiv(m, 12);
    m = floorMod(m, 12);
    // floorDiv((y - 61) * 1461, 4) counts the days before 1 January of year y. For 1 March 1964: y
    // = 64, so 1095 + 59 + 1 = 1155, and the leap step below makes it 1156.
    int32_t n = day + floorDiv((y - 61) * 1461, 4) + kDaysBefore[m];
    if (m > 1 && y % 4 == 0) ++n;
    // Results outside 0 to 65535 wrap modulo 65536, as the conversion to an unsigned type
    // requires.
    return static_cast<uint16_t>(n);
}

int16_t tqJulianToYMD(uint16_t n, int16_t *year, int16_t *month, int16_t *day) {
    int16_t y = 0, m = 0, d = 0;
    if (n != 0) {
        // b is the number of whole years before day n. For n = 1156: 4623 / 1461 = 3, so the year
        // is 1964 and dayOfYear = 1156 - 1095 = 61, which the search below turns into 1 March.
        const int32_t b = (4 * static_cast<int32_t>(n) - 1) / 1461;
        y = static_cast<int16_t>(1961 + b);
        const int32_t dayOfYear = n - (b * 1461) / 4;
        const int32_t leap = (y % 4 == 0) ? 1 : 0;
        // Searching from December down, the first month whose days-before count is below dayOfYear
        // holds the day. January's count is 0, so any dayOfYear of 1 or more finds a month.
        for (int i = 11; i >= 0; --i) {
            const int32_t before = kDaysBefore[i] + (i >= 2 ? leap : 0);
            if (before < dayOfYear) {
                m = static_cast<int16_t>(i + 1);
                d = static_cast<int16_t>(dayOfYear - before);
                break;
            }
        }
    }
    // Each null pointer is skipped. Day number 0 gives 0/0/0.
    if (year) *year = y;
    if (month) *month = m;
    if (day) *day = d;
    return TQ_OK;
}

// Day 1 gives 0 and day 2 gives 1, and the values repeat every seven days; day 0 gives 6.
int16_t tqJulianDOW(uint16_t n) { return static_cast<int16_t>((static_cast<int32_t>(n) + 6) % 7); }

uint16_t tqJulianDif(uint16_t a, uint16_t b) { return static_cast<uint16_t>(a > b ? a - b : b - a); }

uint16_t tqYMDDif(int16_t year1, int16_t month1, int16_t day1, int16_t year2, int16_t month2,
                  int16_t day2) {
    return tqJulianDif(tqYMDToJulian(year1, month1, day1), tqYMDToJulian(year2, month2, day2));
}

// Counts two-second steps, so an odd second is lost: 14:30:05 gives 25200 + 900 + 2 = 26102. The
// largest value, 23:59:59, gives 43199.
uint16_t tqHMSToJulian(int16_t hours, int16_t minutes, int16_t seconds) {
    return static_cast<uint16_t>(int32_t{hours} * 1800 + int32_t{minutes} * 30 + seconds / 2);
}

int16_t tqJulianToHMS(uint16_t t, int16_t *hours, int16_t *minutes, int16_t *seconds) {
    // Reverses tqHMSToJulian. 26102 gives 14 hours, 902 / 30 = 30 minutes and 2 * 2 = 4 seconds,
    // so 14:30:05 comes back as 14:30:04.
    if (hours) *hours = static_cast<int16_t>(t / 1800);
    if (minutes) *minutes = static_cast<int16_t>((t % 1800) / 30);
    if (seconds) *seconds = static_cast<int16_t>(2 * ((t % 1800) % 30));
    return TQ_OK;
}

uint16_t tqHMSDif(int16_t hours1, int16_t minutes1, int16_t seconds1, int16_t hours2,
                  int16_t minutes2, int16_t seconds2) {
    return tqJulianDif(tqHMSToJulian(hours1, minutes1, seconds1),
                       tqHMSToJulian(hours2, minutes2, seconds2));
}

}  // extern "C"
