// Numbers, dates and times in text columns, and the column splitter.
//
// The number reader validates the span of a decimal number itself and only
// then converts that span, so that forms a general conversion would also
// take ("nan", "inf", "0x1A") never become values.
#include "files/internal.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cstring>

namespace tq::files {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A column as a NUL-terminated text for the date and time conversions.
template <typename Convert>
uint16_t withText(std::string_view text, Convert convert) {
    char buffer[kPriceLineMax + 1];
    const std::size_t n = std::min(text.size(), kPriceLineMax);
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
    return convert(buffer);
}

}  // namespace

Splitter::Splitter(const char *delimiters, std::size_t maxDelimiters) {
    if (delimiters == nullptr) return;
    for (std::size_t i = 0; i < maxDelimiters && delimiters[i] != '\0'; ++i)
        table_[static_cast<unsigned char>(delimiters[i])] = true;
}

float readNumber(std::string_view text) {
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n && isBlank(text[i])) ++i;
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';

    const std::size_t from = i;
    std::size_t digits = 0;
    while (i < n && isDigit(text[i])) ++i, ++digits;
    if (i < n && text[i] == '.') {
        ++i;
        while (i < n && isDigit(text[i])) ++i, ++digits;
    }
    if (digits == 0) return 0.0f;
    // An exponent counts only with at least one digit ("2e" is 2).
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < n && (text[j] == '+' || text[j] == '-')) ++j;
        const std::size_t exponentDigits = j;
        while (j < n && isDigit(text[j])) ++j;
        if (j > exponentDigits) i = j;
    }

    double value = 0.0;
    const auto result = std::from_chars(text.data() + from, text.data() + i, value,
                                        std::chars_format::general);
    if (result.ec != std::errc()) return 0.0f;
    // Beyond the largest float (after rounding) there is no single float value.
    constexpr double kRoundsToMax = 0x1.ffffffp127;
    if (value >= kRoundsToMax) return 0.0f;
    const float single = value > FLT_MAX ? FLT_MAX : static_cast<float>(value);
    return negative ? -single : single;
}

int16_t readWhole(std::string_view text) {
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n && isBlank(text[i])) ++i;
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    int64_t value = 0;
    while (i < n && isDigit(text[i])) {
        value = value * 10 + (text[i++] - '0');
        if (value > INT32_MAX) value = INT32_MAX;  // saturates like a 32-bit int
    }
    if (negative) value = -value;
    // Kept to the low 16 bits, as a 32-bit whole number stored in a 16-bit field.
    return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(value) & 0xffffu));
}

uint16_t readDate(std::string_view text, int16_t code) {
    return withText(text, [code](const char *t) { return tqDateTxtToJulian(t, code); });
}

uint16_t readTime(std::string_view text, int16_t code) {
    return withText(text, [code](const char *t) { return tqTimeTxtToJulian(t, code); });
}

}  // namespace tq::files
