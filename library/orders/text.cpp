// Whole numbers, dates and names as the order engine's texts write them.
#include "orders/internal.h"

#include <cmath>
#include <cstring>

namespace tq::orders {

// Truncates toward zero and clamps to the 32-bit range, and a non-finite value gives 0. For
// example, -3.9 gives -3, and 3e9 gives 2147483647.
long wholeNumber(double value) {
    if (!std::isfinite(value)) return 0;
    const double t = std::trunc(value);
    if (t >= 2147483647.0) return 2147483647L;
    if (t <= -2147483648.0) return -2147483647L - 1;
    return static_cast<long>(t);
}

std::string dateText(uint16_t date) {
    char text[16];
    // Only the length returned by the converter is used, so the buffer needs no terminator.
    return std::string(text, static_cast<std::size_t>(tqJulianToDateTxt(date, 3, "/", text)));
}

std::string timeText(uint16_t time) {
    char text[16];
    return std::string(text, static_cast<std::size_t>(tqJulianToTimeTxt(time, 1, ":", text)));
}

// Bounded by the capacity, for fields that may fill it without a terminator.
std::size_t fieldLength(const char *field, std::size_t capacity) { return ::strnlen(field, capacity); }

}  // namespace tq::orders

namespace tq::orders {

// Binary mode: the file is appended to when append is nonzero, otherwise truncated.
std::FILE *openReport(const char *path, int16_t append) { return std::fopen(path, append ? "ab" : "wb"); }

// Fixed text, 8 wide with 2 decimals.
std::string money(double value) { return fixedText(value, 8, 2); }

}  // namespace tq::orders
