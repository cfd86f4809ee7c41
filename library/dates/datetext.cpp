// Date and time texts in fixed layouts.
//
// A text is read field by field from fixed positions; each field is at most
// two characters, read like a whole number (blanks and a sign first, reading
// stops at the first non-digit). The characters between fields are never
// looked at, so any separator works.
#include "dates/internal.h"

#include "core/internal.h"

#include <algorithm>
#include <cstring>

namespace {

// Field positions of one date layout; century -1 = the layout has none.
struct DateLayout {
    int century, year, month, day;
};

constexpr DateLayout kDateLayouts[13] = {
    {-1, -1, -1, -1},                                              // no code 0
    {-1, 0, 3, 6}, {0, 2, 5, 8}, {-1, 6, 0, 3}, {6, 8, 0, 3},      // 1-4
    {-1, 6, 3, 0}, {6, 8, 3, 0}, {-1, 0, 2, 4}, {0, 2, 4, 6},      // 5-8
    {-1, 4, 0, 2}, {4, 6, 0, 2}, {-1, 4, 2, 0}, {4, 6, 2, 0},      // 9-12
};

// Output layouts: C century, Y two-digit year, M month, D day, / separator.
constexpr const char *kDateOutput[13] = {
    "",       "Y/M/D", "CY/M/D", "M/D/Y", "M/D/CY", "D/M/Y", "D/M/CY",
    "YMD",    "CYMD",  "MDY",    "MDCY",  "DMY",    "DMCY",
};

constexpr const char *kTimeOutput[5] = {"", "H/M/S", "H/M", "HMS", "HM"};

constexpr int kDaysInMonth[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The text after leading blanks and one double quote, with its length (at
// most 12: no field lies further out). Null when there is nothing to read:
// a null text, an empty one, or one that is empty or quoted again after the
// skipping.
struct Fields {
    const char *text = nullptr;
    std::size_t length = 0;

    explicit Fields(const char *source) {
        if (source == nullptr) return;
        while (isBlank(*source)) ++source;
        if (*source == '"') ++source;
        if (*source == '\0' || *source == '"') return;
        text = source;
        length = ::strnlen(source, 12);
    }
    bool empty() const { return text == nullptr; }

    // The two-character field at `pos`, read as a whole number.
    int at(int pos) const {
        if (pos < 0 || static_cast<std::size_t>(pos) >= length) return 0;
        const std::size_t end = std::min<std::size_t>(length, static_cast<std::size_t>(pos) + 2);
        std::size_t i = static_cast<std::size_t>(pos);
        while (i < end && isBlank(text[i])) ++i;
        bool negative = false;
        if (i < end && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
        int value = 0;
        while (i < end && isDigit(text[i])) value = value * 10 + (text[i++] - '0');
        return negative ? -value : value;
    }
};

struct ParsedDate {
    int yy = 0, month = 0, day = 0;
    int year = 0;      // as tqYMDToJulian takes it
    int fullYear = 0;  // the calendar year, for validation
};

bool validDateCode(int16_t code) { return code >= 1 && code <= 12; }
bool validTimeCode(int16_t code) { return code >= 1 && code <= 4; }

ParsedDate parseDate(const Fields &f, int16_t code) {
    const DateLayout &layout = kDateLayouts[code];
    ParsedDate p;
    p.yy = f.at(layout.year);
    p.month = f.at(layout.month);
    p.day = f.at(layout.day);
    if (layout.century >= 0) {
        const int century = f.at(layout.century);
        p.year = century * 100 - 1900 + p.yy;
        p.fullYear = century * 100 + p.yy;
    } else {
        p.year = p.yy > 60 ? p.yy + 1900 : p.yy + 2000;
        p.fullYear = p.year;
    }
    return p;
}

// Writes a layout: each letter of `letters` found in it becomes its value of
// `values` as two zero-padded digits, "/" becomes the separator's first
// character (nothing when there is none). Returns the length written.
int16_t writeLayout(const char *layout, const char *letters, const int *values,
                    const char *separator, char *out) {
    const char sep = separator ? separator[0] : '\0';
    int16_t n = 0;
    for (const char *p = layout; *p; ++p) {
        if (*p == '/') {
            if (sep != '\0') out[n++] = sep;
            continue;
        }
        const char *letter = std::strchr(letters, *p);
        if (letter == nullptr) continue;
        const int value = values[letter - letters] % 100;  // 0 to 99 for every valid number
        out[n++] = static_cast<char>('0' + value / 10);
        out[n++] = static_cast<char>('0' + value % 10);
    }
    out[n] = '\0';
    return n;
}

}  // namespace

extern "C" {

uint16_t tqDateTxtToJulian(const char *text, int16_t code) {
    const Fields f(text);
    if (f.empty() || !validDateCode(code)) return 0;
    const ParsedDate p = parseDate(f, code);
    if (p.yy == 0 && p.month == 0 && p.day == 0) return 0;
    return tqYMDToJulian(static_cast<int16_t>(p.year), static_cast<int16_t>(p.month),
                         static_cast<int16_t>(p.day));
}

int16_t tqDateTxtVal(const char *text, int16_t code) {
    const Fields f(text);
    if (f.empty()) return TQ_OK;  // nothing to validate
    if (!validDateCode(code)) return TQ_ERR_PARM;
    const ParsedDate p = parseDate(f, code);
    if (p.yy == 0 && p.month == 0 && p.day == 0) return TQ_ERR_PARM;
    if (p.fullYear < 1961 || p.fullYear > 2140) return TQ_ERR_PARM;
    // Month 0 (or a negative one) names no month, so no day of it is valid.
    if (p.month < 1 || p.month > 12) return TQ_ERR_PARM;
    int length = kDaysInMonth[p.month - 1];
    if (p.month == 2 && p.yy % 4 == 0) length = 29;
    if (p.day < 1 || p.day > length) return TQ_ERR_PARM;
    return TQ_OK;
}

uint16_t tqDateTxtDif(const char *textA, const char *textB, int16_t codeA, int16_t codeB) {
    return tqJulianDif(tqDateTxtToJulian(textA, codeA), tqDateTxtToJulian(textB, codeB));
}

int16_t tqJulianToDateTxt(uint16_t n, int16_t code, const char *separator, char *out) {
    if (out == nullptr) return 0;
    if (!validDateCode(code)) {
        out[0] = '\0';
        return 0;
    }
    int16_t year = 0, month = 0, day = 0;
    if (n != 0) tqJulianToYMD(n, &year, &month, &day);
    const int values[4] = {year / 100, year % 100, month, day};
    return writeLayout(kDateOutput[code], "CYMD", values, separator, out);
}

uint16_t tqTimeTxtToJulian(const char *text, int16_t code) {
    const Fields f(text);
    if (f.empty() || !validTimeCode(code)) return 0;
    const int minutesAt = code <= 2 ? 3 : 2;
    const int secondsAt = code == 1 ? 6 : code == 3 ? 4 : -1;
    const int hours = f.at(0), minutes = f.at(minutesAt), seconds = f.at(secondsAt);
    if (hours == 0 && minutes == 0 && seconds == 0) return 0;
    return tqHMSToJulian(static_cast<int16_t>(hours), static_cast<int16_t>(minutes),
                         static_cast<int16_t>(seconds));
}

int16_t tqJulianToTimeTxt(uint16_t t, int16_t code, const char *separator, char *out) {
    if (out == nullptr) return 0;
    if (!validTimeCode(code)) {
        out[0] = '\0';
        return 0;
    }
    int16_t hours = 0, minutes = 0, seconds = 0;
    tqJulianToHMS(t, &hours, &minutes, &seconds);
    const int values[3] = {hours, minutes, seconds};
    return writeLayout(kTimeOutput[code], "HMS", values, separator, out);
}

uint16_t tqTimeTxtDif(const char *textA, const char *textB, int16_t codeA, int16_t codeB) {
    return tqJulianDif(tqTimeTxtToJulian(textA, codeA), tqTimeTxtToJulian(textB, codeB));
}

}  // extern "C"
