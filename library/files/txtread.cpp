// Text price files: one bar per line, fields in delimited columns that a
// column description names.
#include "files/internal.h"

#include <algorithm>
#include <climits>

namespace {

using namespace tq::files;

// The column description with its delimiter set ready for splitting.
struct Columns {
    // A copy is kept, so the caller's description may change after construction.
    TqTxtInfo info;
    // The delimiter is read only up to size - 1 characters.
    Splitter splitter;
    // This is at least 0. With dt 0, cl 4 and vol 5 it is 5, and splitting stops there.
    int last;  // the highest column any field needs

    explicit Columns(const TqTxtInfo &source)
        : info(source), splitter(source.delimit, sizeof source.delimit - 1),
          last(std::max({0, int{source.dt}, int{source.ti}, int{source.op}, int{source.hi},
                         int{source.lo}, int{source.cl}, int{source.vol}, int{source.oi}})) {}

    // Each field is tested on its own, so fields that name the same column all read it. A field
    // whose column never comes up keeps Bar's initial value.
    Bar bar(std::string_view line) const {
        Bar b;
        splitter.columns(line, last, [&](int column, std::string_view text) {
            if (column == info.dt) b.date = readDate(text, info.dtformat);
            if (column == info.ti) b.time = readTime(text, info.tiformat);
            if (column == info.op) b.open = readNumber(text);
            if (column == info.hi) b.high = readNumber(text);
            if (column == info.lo) b.low = readNumber(text);
            if (column == info.cl) b.close = readNumber(text);
            if (column == info.vol) b.volume = readNumber(text);
            if (column == info.oi) b.openint = readNumber(text);
        });
        return b;
    }

    // Date and time only, for the search.
    void dateTime(std::string_view line, uint16_t &date, uint16_t &time) const {
        // Zeroing first means a line without the date or time column reads as 0.
        date = time = 0;
        // Only as many columns as the date and time need are split.
        splitter.columns(line, std::max({0, int{info.dt}, int{info.ti}}),
                         [&](int column, std::string_view text) {
                             if (column == info.dt) date = readDate(text, info.dtformat);
                             if (column == info.ti) time = readTime(text, info.tiformat);
                         });
    }
};

// Closes the file when the reading ends, however it ends.
struct OpenFile {
    std::FILE *file;
    explicit OpenFile(std::FILE *f) : file(f) {}
    ~OpenFile() {
        if (file) std::fclose(file);
    }
    // Copying is deleted so that only one owner ever closes the file.
    OpenFile(const OpenFile &) = delete;
    OpenFile &operator=(const OpenFile &) = delete;
};

void skipLines(LineReader &lines, int16_t count) {
    std::string_view line;
    // Skipping stops early when the file has fewer lines than count.
    for (int i = 0; i < count && lines.next(line); ++i) {
    }
}

}  // namespace

extern "C" {

int16_t tqTXTread(TqBars *bars, const char *folder, const char *name, const TqTxtInfo *info,
                  int32_t start, int16_t count, int16_t allocate) {
    if (bars == nullptr || info == nullptr) return TQ_ERR_PARM;
    const Columns columns(*info);
    OpenFile open(openForReading(tq::joinPath(folder, name)));
    if (open.file == nullptr) return TQ_ERR_FILE_OPEN;
    LineReader lines(open.file, kPriceLineMax);

    // First pass: count the records and find where record `start` begins.
    skipLines(lines, info->skip);
    // Records are counted from the position just after the skipped lines.
    const int64_t firstRecord = lines.position();
    // records counts every line, blank ones included, while nonBlank counts only lines that hold a
    // bar. startPosition stays -1 when start is never reached.
    int64_t records = 0, nonBlank = 0, startPosition = -1;
    std::string_view line;
    for (;;) {
        const int64_t position = lines.position();
        if (!lines.next(line)) break;
        // The position is taken before the line is read, so seeking to it reads record start
        // again. Here start counts blank lines too.
        if (records == start) startPosition = position;
        ++records;
        if (!line.empty()) ++nonBlank;
    }
    // The count is capped at INT32_MAX.
    const int32_t reccnt = static_cast<int32_t>(std::min<int64_t>(records, INT32_MAX));

    const int32_t wanted = wantedCount(start, count, reccnt);
    if (const int16_t status = allocateFor(bars, wanted, allocate); status != TQ_OK) return status;
    fillHeader(bars, TQ_TYPE_TEXT, reccnt, folder, name);
    tq::copyField(bars->description, sizeof bars->description, name);
    if (wanted == 0) return TQ_OK;

    // The bar block is sized to what can be stored before the second pass fills it.
    const int32_t n = storableCount(bars, wanted);
    tqReSizeBars(bars, static_cast<uint16_t>(n));

    // Second pass, from the first record wanted. The last n records are the
    // last n lines that hold a bar, so blank lines are not counted there.
    bool positioned = false;
    if (start < 0) {
        if (lines.seek(firstRecord)) {
            positioned = true;
            // For a negative start, the leading non-blank lines are passed over so that n remain.
            // With nonBlank 10 and n 3, seven are passed.
            for (int64_t passed = std::max<int64_t>(0, nonBlank - n); passed > 0 && lines.next(line);)
                if (!line.empty()) --passed;
        }
    } else if (startPosition >= 0) {
        // A start beyond the last record leaves startPosition at -1, so no bar is stored.
        positioned = lines.seek(startPosition);
    }

    int32_t stored = 0;
    while (positioned && stored < n && lines.next(line)) {
        if (line.empty()) continue;
        storeBar(bars, static_cast<uint16_t>(stored++), columns.bar(line));
    }
    // The final size is the number of bars stored, which is fewer than n if the file ends early or
    // positioning failed.
    tqReSizeBars(bars, static_cast<uint16_t>(stored));
    return TQ_OK;
}

int32_t tqTXTfindrec(const char *folder, const char *name, const TqTxtInfo *info, uint16_t date,
                     uint16_t time, uint16_t *founddate, uint16_t *foundtime) {
    if (info == nullptr) return TQ_ERR_PARM;
    const Columns columns(*info);
    OpenFile open(openForReading(tq::joinPath(folder, name)));
    if (open.file == nullptr) return TQ_ERR_FILE_OPEN;
    LineReader lines(open.file, kPriceLineMax);

    // The search skips the same header lines as tqTXTread.
    skipLines(lines, info->skip);
    std::string_view line;
    int32_t record = 0;
    // record counts only non-blank lines.
    while (lines.next(line)) {
        if (line.empty()) continue;
        uint16_t d, t;
        columns.dateTime(line, d, t);
        if (d > date || (d == date && t >= time)) {
            if (founddate) *founddate = d;
            if (foundtime) *foundtime = t;
            return record;
        }
        // The scan stops rather than letting record overflow.
        if (record == INT32_MAX) break;
        ++record;
    }
    // This is reached when no line comes at or after the wanted date and time, or after the scan
    // stops at the record limit.
    return TQ_ERR_RECORD_NOT_FOUND;
}

}  // extern "C"
