// What the price file readers share: the common read procedure, the line
// reader, the column splitter and the strict number reader.
#pragma once

#include "core/internal.h"

#include <cstdint>
#include <cstdio>
#include <string_view>

namespace tq::files {

// ---- the common read procedure -------------------------------------------
// A read of `count` records beginning at `start` from a file of `reccnt`
// records: at most this many records are read from the start of the file.
constexpr int32_t kMaxRecords = 16000;

// Bars a read asks for: a negative count means every record up to the cap,
// less the records before start.
int32_t wantedCount(int32_t start, int16_t count, int32_t reccnt);

// Allocates the bar set for `count` bars when the flag is set; 0 or -3.
int16_t allocateFor(TqBars *bars, int32_t count, int16_t allocate);

// Sets the header of a freshly read file: type, record count, folder and
// name; every other header field is emptied.
void fillHeader(TqBars *bars, int16_t type, int32_t reccnt, const char *folder, const char *name);

// Bars that fit: the smaller of count and the bar set's capacity.
int32_t storableCount(const TqBars *bars, int32_t count);

// Writes bar i of a bar set (which must have at least i + 1 bars in use).
struct Bar {
    uint16_t date = 0, time = 0;
    float open = 0, high = 0, low = 0, close = 0, volume = 0, openint = 0;
};
void storeBar(TqBars *bars, uint16_t index, const Bar &bar);

// ---- lines ------------------------------------------------------------------
// Reads a file in large blocks and hands out its lines without their ends
// (LF or CR LF). A line longer than `maxLine` characters is handed out as
// several lines of at most `maxLine` characters; the last line counts even
// without a line end.
class LineReader {
public:
    static constexpr std::size_t kBufferSize = 32768;

    LineReader(std::FILE *file, std::size_t maxLine) : file_(file), maxLine_(maxLine) {}
    LineReader(const LineReader &) = delete;
    LineReader &operator=(const LineReader &) = delete;

    // The next line; false at the end of the file.
    bool next(std::string_view &line);
    // File position of the line that next() gives next.
    int64_t position() const { return bufferStart_ + static_cast<int64_t>(begin_); }
    // Continues reading at a position that position() gave; false on failure.
    bool seek(int64_t position);
    // Back to the start of the file.
    bool rewind() { return seek(0); }

private:
    bool fill();

    std::FILE *file_;
    std::size_t maxLine_;
    char buffer_[kBufferSize];
    std::size_t begin_ = 0, end_ = 0;  // unread bytes are buffer_[begin_, end_)
    int64_t bufferStart_ = 0;          // file position of buffer_[0]
    bool eof_ = false;
};

constexpr std::size_t kPriceLineMax = 254;
constexpr std::size_t kInfoLineMax = 79;

// Opens a file for reading; null when it cannot be opened (folders included).
std::FILE *openForReading(const std::string &path);

// ---- columns ---------------------------------------------------------------
// Splits lines at every character of a delimiter set. A run of delimiters is
// one break and delimiters at the start of the line are ignored, so there are
// no empty columns.
class Splitter {
public:
    explicit Splitter(const char *delimiters, std::size_t maxDelimiters = 255);
    bool isDelimiter(char c) const { return table_[static_cast<unsigned char>(c)]; }

    // Calls fn(columnNumber, text) for columns 1 to lastColumn of the line.
    template <typename Fn>
    void columns(std::string_view line, int lastColumn, Fn &&fn) const {
        std::size_t i = 0;
        const std::size_t n = line.size();
        for (int column = 1; column <= lastColumn; ++column) {
            while (i < n && isDelimiter(line[i])) ++i;
            if (i == n) return;
            const std::size_t from = i;
            while (i < n && !isDelimiter(line[i])) ++i;
            fn(column, line.substr(from, i - from));
        }
    }

private:
    bool table_[256] = {};
};

// ---- numbers ---------------------------------------------------------------
// A decimal number at the start of text: leading blanks, an optional sign,
// digits with an optional point and exponent. Whatever cannot continue the
// number ends it; text without a number, and a number beyond the range of a
// single float, read as 0. No "nan", "inf" or hexadecimal forms.
float readNumber(std::string_view text);

// A whole number as the C library's text-to-integer conversion reads it
// (blanks, sign, digits), kept to 16 bits: text without digits gives 0.
int16_t readWhole(std::string_view text);

// Date and time columns, through the date text conversions.
uint16_t readDate(std::string_view text, int16_t code);
uint16_t readTime(std::string_view text, int16_t code);

}  // namespace tq::files
