// Rows of arrays written to a text file under a printf-like template.
//
// The template is parsed here, conversion by conversion. Only conversions
// whose text has been checked (flags, width, precision and nothing else)
// reach snprintf, each with the one argument of the type it names; anything
// else is written as it stands.
#include "files/internal.h"

#include <cmath>
#include <cstdarg>
#include <string>
#include <vector>

namespace {

constexpr int kMaxWidth = 255;
constexpr int kMaxPrecision = 99;

char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// True when text is flags, an optional width and an optional precision, with
// bounded width and precision.
bool plainSpec(std::string_view text, std::string_view flags) {
    std::size_t i = 0;
    while (i < text.size() && flags.find(text[i]) != std::string_view::npos) ++i;
    int width = 0;
    for (int digits = 0; i < text.size() && isDigit(text[i]); ++i, ++digits) {
        width = width * 10 + (text[i] - '0');
        if (width > kMaxWidth) return false;
    }
    if (i < text.size() && text[i] == '.') {
        int precision = 0;
        for (++i; i < text.size() && isDigit(text[i]); ++i) {
            precision = precision * 10 + (text[i] - '0');
            if (precision > kMaxPrecision) return false;
        }
    }
    return i == text.size();
}

enum class Kind { Literal, FloatItem, IntegerItem, DateItem, TimeItem, RowNumber };

// One piece of the template, ready to write.
struct Piece {
    Kind kind = Kind::Literal;
    std::string text;        // literal text, or the checked printf format
    bool takesArray = false; // consumes the next array argument
    std::size_t array = 0;   // which argument
    int16_t code = 0;        // date or time text code
    char separator[2] = {0, 0};
    bool isSigned = false;   // integer format ends in "i"
};

// A date or time conversion of an integer item, if the text names one.
bool dateOrTime(std::string_view body, Piece &piece) {
    struct Name { const char *prefix; std::size_t length; int16_t code; };
    static constexpr Name kDates[] = {{"YMD", 3, 1}, {"CYM", 4, 2}, {"MDY", 3, 3},
                                      {"MDC", 4, 4}, {"DMY", 3, 5}, {"DMC", 4, 6}};
    auto separatorAt = [&](std::size_t at, int16_t code, int16_t raise) {
        piece.code = code;
        if (body.size() > at) piece.separator[0] = body[at];
        else piece.code = static_cast<int16_t>(code + raise);  // no separator: the compact form
    };
    if (body.size() >= 3) {
        for (const Name &name : kDates) {
            if (upper(body[0]) != name.prefix[0] || upper(body[1]) != name.prefix[1] ||
                upper(body[2]) != name.prefix[2])
                continue;
            if (body.size() < name.length) return false;  // the name is cut short
            piece.kind = Kind::DateItem;
            separatorAt(name.length, name.code, 6);
            return true;
        }
    }
    if (body.size() >= 2 && upper(body[0]) == 'H' && upper(body[1]) == 'M') {
        piece.kind = Kind::TimeItem;
        if (body.size() > 2 && upper(body[2]) == 'S') separatorAt(3, 1, 2);
        else separatorAt(2, 2, 2);
        return true;
    }
    return false;
}

// Splits a template into literal text and conversions.
std::vector<Piece> parseTemplate(const char *templ, std::size_t &arrays) {
    std::vector<Piece> pieces;
    std::string literal;
    auto flushLiteral = [&] {
        if (literal.empty()) return;
        Piece p;
        p.text = literal;
        pieces.push_back(std::move(p));
        literal.clear();
    };
    const std::string_view t(templ);
    std::size_t i = 0;
    while (i < t.size()) {
        if (t[i] != '%') {
            literal += t[i++];
            continue;
        }
        if (i + 1 < t.size() && t[i + 1] == '%') {
            literal += '%';
            i += 2;
            continue;
        }
        const std::size_t end = t.find_first_of("firu", i + 1);
        if (end == std::string_view::npos) {  // no conversion: the rest is text
            literal.append(t.substr(i));
            break;
        }
        const std::string_view body = t.substr(i + 1, end - i - 1);
        const std::string_view whole = t.substr(i, end - i + 1);
        const char ending = t[end];
        i = end + 1;

        Piece p;
        p.takesArray = ending != 'r';
        if (p.takesArray) p.array = arrays++;
        if (ending == 'f') {
            if (plainSpec(body, "-+ #0")) {
                p.kind = Kind::FloatItem;
                p.text = std::string(whole);
            }
        } else if (ending == 'r') {
            if (plainSpec(body, "-+ 0")) {
                p.kind = Kind::RowNumber;
                // The row number is written as a whole number: "r" read as "i".
                p.text.assign(whole);
                p.text.back() = 'i';
            }
        } else if (!dateOrTime(body, p) && plainSpec(body, "-+ 0")) {
            p.kind = Kind::IntegerItem;
            p.text = std::string(whole);
            p.isSigned = ending == 'i';
        }
        if (p.kind == Kind::Literal) p.text = std::string(whole);
        flushLiteral();
        pieces.push_back(std::move(p));
    }
    flushLiteral();
    return pieces;
}

uint16_t asUint16(float value) {
    if (!std::isfinite(value)) return 0;
    double t = std::fmod(std::trunc(static_cast<double>(value)), 65536.0);
    if (t < 0) t += 65536.0;
    return static_cast<uint16_t>(t);
}

// Formats one value with a format checked by parseTemplate.
template <typename T>
void appendFormatted(std::string &out, const std::string &format, T value) {
    char buffer[512];
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    const int n = std::snprintf(buffer, sizeof buffer, format.c_str(), value);
#pragma GCC diagnostic pop
    if (n > 0) out.append(buffer, static_cast<std::size_t>(std::min<int>(n, sizeof buffer - 1)));
}

void writeRow(std::string &out, const std::vector<Piece> &pieces,
              const std::vector<const TqArray *> &arrays, int row) {
    for (const Piece &p : pieces) {
        const TqArray *array = p.takesArray ? arrays[p.array] : nullptr;
        if (p.takesArray && (array == nullptr || array->length <= row)) continue;
        const uint16_t index = static_cast<uint16_t>(row);
        char text[16];
        switch (p.kind) {
            case Kind::Literal: out += p.text; break;
            case Kind::FloatItem:
                appendFormatted(out, p.text, static_cast<double>(tqGetArrayItem(array, index)));
                break;
            case Kind::IntegerItem: {
                const uint16_t value = asUint16(tqGetArrayItem(array, index));
                if (p.isSigned) appendFormatted(out, p.text, static_cast<int>(value));
                else appendFormatted(out, p.text, static_cast<unsigned>(value));
                break;
            }
            case Kind::DateItem:
                out.append(text, static_cast<std::size_t>(tqJulianToDateTxt(
                                     asUint16(tqGetArrayItem(array, index)), p.code, p.separator, text)));
                break;
            case Kind::TimeItem:
                out.append(text, static_cast<std::size_t>(tqJulianToTimeTxt(
                                     asUint16(tqGetArrayItem(array, index)), p.code, p.separator, text)));
                break;
            case Kind::RowNumber: appendFormatted(out, p.text, row); break;
        }
    }
}

// The header: "%%" is a percent sign, everything else is written as it stands.
std::string headerText(const char *header) {
    std::string out;
    for (const char *p = header; *p; ++p) {
        out += *p;
        if (p[0] == '%' && p[1] == '%') ++p;
    }
    return out;
}

}  // namespace

extern "C" {

int16_t tqArrayPrintf(const char *outfile, int16_t append, int16_t firstrow, int16_t lastrow,
                      const char *header, const char *templ, ...) {
    if (outfile == nullptr || templ == nullptr) return TQ_ERR_PARM;
    std::size_t arrayCount = 0;
    const std::vector<Piece> pieces = parseTemplate(templ, arrayCount);

    std::vector<const TqArray *> arrays(arrayCount);
    va_list args;
    va_start(args, templ);
    for (auto &a : arrays) a = va_arg(args, const TqArray *);
    va_end(args);

    int longest = 0;
    for (const TqArray *a : arrays)
        if (a != nullptr) longest = std::max<int>(longest, a->length);
    const int last = std::min<int>(lastrow, longest - 1);

    std::FILE *out = std::fopen(outfile, append ? "ab" : "wb");
    if (out == nullptr) return TQ_ERR_FILE_OPEN;
    std::string text = header ? headerText(header) : std::string();
    for (int row = std::max<int>(firstrow, 0); row <= last; ++row) {
        writeRow(text, pieces, arrays, row);
        if (text.size() >= 65536) {
            std::fwrite(text.data(), 1, text.size(), out);
            text.clear();
        }
    }
    std::fwrite(text.data(), 1, text.size(), out);
    const bool written = std::ferror(out) == 0;
    if (std::fclose(out) != 0 || !written) return TQ_ERR_FILE_WRITE;
    return TQ_OK;
}

}  // extern "C"
