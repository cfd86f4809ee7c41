// What the price file readers share: the common read procedure, the line
// reader, the column splitter, the strict number reader and, for the binary
// vendor formats, files, little-endian fields and the record search.
#pragma once

#include "core/internal.h"

#include <compare>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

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

// Steps 3 to 8 of the common procedure for a binary file whose record count
// is known: the bars wanted, the allocation, and where reading begins. The
// caller fills the header after this (the allocation empties it) and reads
// nothing when `wanted` is 0.
struct ReadSpan {
    int32_t wanted = 0;  // bars asked for; 0: the call only fills the header
    int32_t first = 0;   // number of the first record to read
    int32_t n = 0;       // bars that fit in the bar set
};
// `reccnt` is the record count the file states; a negative count is taken
// from `countFrom` (usually reccnt), but never beyond the `present` records
// the file's size can hold, so that a damaged count never sizes the bar set.
int16_t planRead(TqBars *bars, int32_t start, int16_t count, int16_t allocate, int32_t reccnt,
                 int32_t countFrom, int32_t present, ReadSpan &span);

// Stores bars one after another into a bar set sized for n of them, and
// sets the bar count to the bars stored when finished.
class BarSink {
public:
    BarSink(TqBars *bars, int32_t n);
    bool full() const { return stored_ >= n_; }
    void add(const Bar &bar);
    int16_t finish();  // resizes to the bars stored; 0
    int32_t stored() const { return stored_; }

private:
    TqBars *bars_;
    int32_t n_;
    int32_t stored_ = 0;
};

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

// ---- binary files ------------------------------------------------------------
// A file opened for binary reading, closed with the object. Reads are whole
// or fail: a short read never hands out part of a record.
class BinaryFile {
public:
    BinaryFile() = default;
    explicit BinaryFile(std::FILE *file);
    ~BinaryFile();
    BinaryFile(BinaryFile &&other) noexcept;
    BinaryFile &operator=(BinaryFile &&other) noexcept;

    bool isOpen() const { return file_ != nullptr; }
    int64_t size() const { return size_; }
    std::FILE *stream() const { return file_; }
    bool seek(int64_t offset);
    // The next `bytes` bytes, all of them, or false.
    bool read(void *buffer, std::size_t bytes);
    // `bytes` bytes at `offset`, all of them, or false.
    bool readAt(int64_t offset, void *buffer, std::size_t bytes);
    // Whole records of `recordSize` bytes from `offset` to the end of the file.
    int32_t recordsFrom(int64_t offset, int64_t recordSize) const;

private:
    std::FILE *file_ = nullptr;
    int64_t size_ = 0;
};

// The files of one folder. A name is looked up as given first; when the
// folder has no file of that exact name, one whose name differs only in the
// case of its letters is taken (the vendor catalogues come as MASTER,
// Master or master). The folder is listed at most once per object.
class Folder {
public:
    explicit Folder(const char *path) : path_(path ? path : "") {}
    // The path of the named file; the exact join when nothing matches.
    std::string resolve(std::string_view name) const;
    BinaryFile open(std::string_view name) const;
    const std::string &path() const { return path_; }

private:
    std::string path_;
    mutable std::vector<std::string> names_;
    mutable bool listed_ = false;
};

// Little-endian fields at any alignment.
inline uint16_t u16(const uint8_t *p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
inline int16_t s16(const uint8_t *p) { return static_cast<int16_t>(u16(p)); }
inline uint32_t u32(const uint8_t *p) { return static_cast<uint32_t>(u16(p)) | (static_cast<uint32_t>(u16(p + 2)) << 16); }
inline int32_t s32(const uint8_t *p) { return static_cast<int32_t>(u32(p)); }
// Unsigned 24 bits: 16 at p, 8 more at high.
inline uint32_t u24(const uint8_t *p, const uint8_t *high) { return u16(p) | (static_cast<uint32_t>(*high) << 16); }

// A Microsoft Binary Format single at p as an IEEE single (tqMStoIEEE). A
// value without a finite single form reads as 0.
float mbf(const uint8_t *p);

// Whole part of a float, truncated toward zero; 0 for values beyond 32 bits.
int32_t wholePart(float value);

// Packed numbers as vendor files store them: dates YYYMMDD with years from
// 1900 (YYYYMMDD also reads), times HHMMSS.
uint16_t dayOfPacked(int32_t packed);
uint16_t dayOfPacked(float packed);
uint16_t timeOfPacked(float packed);
// The packed forms of a day number and a time of day; day 0 packs as 0.
int32_t packedOfDay(uint16_t day);
int32_t packedOfTime(uint16_t time);

// Text of a fixed field: up to its first NUL, at most `width` characters.
std::string_view fieldText(const uint8_t *p, std::size_t width);
std::string_view trimRight(std::string_view text);
// Copies a view into a header field, cut to fit.
void copyText(char *field, std::size_t capacity, std::string_view text);
// Upper case of an ASCII letter.
inline char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// Opens an output text file of a list operation: appended to or created.
std::FILE *openListFile(const char *outfile, int16_t append);
// Closes it; the write error status when anything failed.
int16_t closeListFile(std::FILE *out, int16_t status);

// ---- record search --------------------------------------------------------------
// Records are ordered by date, then time (whatever units the format stores).
struct SearchKey {
    int64_t date = 0;
    int64_t time = 0;
    auto operator<=>(const SearchKey &) const = default;
};

// The search the find operations share. It probes record (lo + hi + 1) / 2 of
// records lo = 0 to hi: an equal record ends it, a later one becomes hi, an
// earlier one lo, until the interval cannot shrink. Records at or beyond
// `records` do not exist and count as later than any key. The answer is the
// first record not before the wanted key (when equal records exist, the
// first one a probe meets), -9 when there is none, -4 when a record cannot
// be read. keyAt(record, key) reads a record's key; `found` gets the answer's.
template <typename KeyAt>
int32_t probeSearch(int32_t records, int32_t hi, const SearchKey &wanted, KeyAt &&keyAt, SearchKey &found) {
    if (hi < 0 || records <= 0) return TQ_ERR_RECORD_NOT_FOUND;
    SearchKey key, hiKey;
    // Order of record i against the wanted key; false when it cannot be read.
    auto probe = [&](int32_t i, int &order) {
        if (i >= records) {
            order = 1;
            return true;
        }
        if (!keyAt(i, key)) return false;
        order = key < wanted ? -1 : key == wanted ? 0 : 1;
        return true;
    };
    int32_t lo = 0;
    bool loBefore = false;  // record lo is known to be before the wanted key
    bool hiAfter = false;   // record hi is known to be after it
    int order = 0;
    while (lo < hi) {
        const int32_t mid = lo + (hi - lo + 1) / 2;
        if (!probe(mid, order)) return TQ_ERR_FILE_READ;
        if (order == 0) {
            found = key;
            return mid;
        }
        if (order < 0) {
            lo = mid;
            loBefore = true;
        } else {
            const bool shrinks = mid != hi;
            hi = mid;
            hiKey = key;
            hiAfter = true;
            if (!shrinks) break;
        }
    }
    if (!loBefore) {
        if (!probe(lo, order)) return TQ_ERR_FILE_READ;
        if (order >= 0) {
            if (lo >= records) return TQ_ERR_RECORD_NOT_FOUND;
            found = key;
            return lo;
        }
    }
    if (hi > lo && hiAfter && hi < records) {
        found = hiKey;
        return hi;
    }
    return TQ_ERR_RECORD_NOT_FOUND;
}

}  // namespace tq::files
