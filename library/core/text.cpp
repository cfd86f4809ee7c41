// Formatted writers, fixed-decimal text and path joining.
#include "core/internal.h"

#include <cmath>
#include <cstdarg>
#include <cstring>

namespace tq {

// Output longer than 1023 bytes is cut to that length. The result is the number of bytes fwrite
// wrote, or 0 on a format error.
int writef(std::FILE *out, const char *format, ...) {
    char buffer[1024];
    va_list args;
    va_start(args, format);
    int n = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    if (n < 0) return 0;
    if (n >= static_cast<int>(sizeof buffer)) n = sizeof buffer - 1;
    return static_cast<int>(std::fwrite(buffer, 1, static_cast<std::size_t>(n), out));
}

// Returns the characters now held in out, capped at capacity − 1. A null buffer or zero capacity
// writes nothing.
int16_t sformat(char *out, std::size_t capacity, const char *format, ...) {
    if (out == nullptr || capacity == 0) return 0;
    va_list args;
    va_start(args, format);
    int n = std::vsnprintf(out, capacity, format, args);
    va_end(args);
    if (n < 0) {
        out[0] = '\0';
        return 0;
    }
    if (static_cast<std::size_t>(n) >= capacity) n = static_cast<int>(capacity - 1);
    return static_cast<int16_t>(n);
}

// Example: value -0.25, width 5, digits 3. whole is -0, so integer is 0, the text becomes "-0",
// and tqDecimals gives 250, giving "   -0.250". Non-finite values print as zero, and integer parts
// outside 32 bits print as 0.
std::string fixedText(double value, int width, int digits) {
    if (!std::isfinite(value)) value = 0.0;
    const double whole = std::trunc(value);
    // The integer part goes through a long, as the 32-bit formats do.
    const long integer = std::fabs(whole) < 2147483647.0 ? static_cast<long>(whole) : 0;
    char integerText[32];
    if (integer == 0 && value < 0)
        std::snprintf(integerText, sizeof integerText, "-0");
    else
        std::snprintf(integerText, sizeof integerText, "%li", integer);
    char text[96];
    std::snprintf(text, sizeof text, "%*s.%0*li", width, integerText, digits,
                  static_cast<long>(tqDecimals(value, static_cast<int16_t>(digits))));
    return text;
}

// A null folder or name counts as empty: "data" and "a.txt" give "data/a.txt", and "" and "a.txt"
// give "a.txt".
std::string joinPath(const char *folder, const char *name) {
    std::string path = folder ? folder : "";
    if (!path.empty() && path.back() != '/') path += '/';
    path += name ? name : "";
    return path;
}

// Only a to z are folded; every other byte must match exactly.
bool sameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    const auto upper = [](char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; };
    for (std::size_t i = 0; i < a.size(); ++i)
        if (upper(a[i]) != upper(b[i])) return false;
    return true;
}

// strnlen stops at capacity − 1, so a long or unterminated text is never read past that point:
// capacity 4 and "ABCDEF" give "ABC". A null text leaves an empty field.
void copyField(char *field, std::size_t capacity, const char *text) {
    if (capacity == 0) return;
    std::size_t n = text ? ::strnlen(text, capacity - 1) : 0;
    if (n) std::memcpy(field, text, n);
    field[n] = '\0';
}

}  // namespace tq
