// Dow Jones files: catalogue "mapinfo.dat" of 71-byte entries, and per
// security a data file of fixed-size records in one of ten layouts. Dates
// are stored as the day number plus 14976.
#include "files/internal.h"

#include <cmath>
#include <cstring>
#include <string>

namespace {

using namespace tq::files;
using tq::sameIgnoringCase;

constexpr std::size_t kEntrySize = 71;
// For example, a stored value of 15000 is day 24.
constexpr uint16_t kDateOffset = 14976;

// Where each value sits in a record of one layout; -1 where it has none.
struct Layout {
    // Byte offsets within a record. The date is always the 16-bit value at offset 0. Prices are
    // 4-byte floats, and volume and open interest are 32-bit integers. The largest size, 26, sets
    // the read buffers below.
    int size;
    int volume, high, low, close, open, openint;
};

// Layouts by their digit "0" to "9".
constexpr Layout kLayouts[10] = {
    {18, 2, 6, 10, 14, -1, -1},   // 0
    {6, -1, -1, -1, 2, -1, -1},   // 1
    {10, 2, -1, -1, 6, -1, -1},   // 2
    {14, -1, 2, 6, 10, -1, -1},   // 3
    {18, 2, 6, 10, 14, -1, -1},   // 4
    {18, -1, 2, 6, 10, 14, -1},   // 5
    {22, -1, 6, 10, 14, 18, 2},   // 6
    {22, 2, 6, 10, 14, 18, -1},   // 7
    {26, 6, 10, 14, 18, 22, 2},   // 8
    {10, 6, -1, -1, -1, -1, 2},   // 9
};

// Any character other than a digit gives null. A read then stores no bars, and a search fails.
const Layout *layoutOf(char digit) { return digit >= '0' && digit <= '9' ? &kLayouts[digit - '0'] : nullptr; }

struct Entry {
    uint8_t bytes[kEntrySize];
    std::string_view text(std::size_t offset, std::size_t width) const {
        return fieldText(bytes + offset, width);
    }
    char kind() const { return static_cast<char>(bytes[8]); }
    char layout() const { return static_cast<char>(bytes[10]); }
    char frequency() const { return static_cast<char>(bytes[47]); }
    // The signed 16-bit count at offset 45 is clamped so it is never negative.
    int32_t records() const { return std::max<int32_t>(0, s16(bytes + 45)); }
};

// The data file name of a wanted name: each of "+<>|=;\/" becomes the digit
// of its place among them, so no name leads out of the folder.
std::string dataFileName(const char *name) {
    // Replacements are numbered by order of occurrence. For example, "A/B+C" becomes "A1B2C", and
    // the tenth replacement becomes '0'.
    std::string file = name ? name : "";
    int replaced = 0;
    for (char &c : file)
        if (c != '\0' && std::strchr("+<>|=;\\/", c) != nullptr) c = static_cast<char>('0' + ++replaced % 10);
    return file;
}

// The entry of a formed data file name: base "." kind, layout, frequency.
int16_t lookUp(const Folder &folder, const std::string &file, Entry &e) {
    BinaryFile catalogue = folder.open("mapinfo.dat");
    if (!catalogue.isOpen()) return TQ_ERR_FILE_OPEN;
    uint8_t header[kEntrySize];
    if (!catalogue.read(header, sizeof header)) return TQ_ERR_FILE_READ;
    const int16_t count = s16(header + 45);
    // A name shorter than four characters matches nothing, but the whole catalogue is still read.
    // For "IBM.S5D", base is "IBM", kind 'S' and frequency 'D'. The layout character is not
    // compared.
    const bool named = file.size() >= 4;
    const std::string_view base = named ? std::string_view(file).substr(0, file.size() - 4) : "";
    const char kind = named ? upper(file[file.size() - 3]) : 0;
    const char frequency = named ? upper(file.back()) : 0;
    for (int16_t i = 0; i < count; ++i) {
        if (!catalogue.read(e.bytes, kEntrySize)) return TQ_ERR_FILE_READ;
        // The name's kind and frequency are upper-cased before they are compared with the entry's
        // bytes. The base may equal either the symbol or the name, ignoring case.
        if (named && e.kind() == kind && e.frequency() == frequency &&
            (sameIgnoringCase(trimRight(e.text(0, 8)), base) || sameIgnoringCase(trimRight(e.text(20, 15)), base)))
            return TQ_OK;
    }
    return TQ_ERR_FILE_NOT_FOUND;
}

int16_t datatypeOf(char kind) {
    switch (kind) {
    case 'B': case 'T': return 1;
    case 'V': return 2;
    case 'M': return 3;
    case 'O': return 4;
    case 'S': return 5;
    case 'W': case 'X': case 'Y': return 6;
    default: return 0;
    }
}

// A negative offset means the layout lacks the value, which is read as 0. Float bytes are copied
// as stored, and a non-finite value becomes 0.
float at(const uint8_t *record, int offset, bool whole) {
    if (offset < 0) return 0.0f;
    if (whole) return static_cast<float>(s32(record + offset));
    float value;
    std::memcpy(&value, record + offset, 4);
    return std::isfinite(value) ? value : 0.0f;  // as the other formats read such values
}

}  // namespace

extern "C" {

int16_t tqDJread(TqBars *bars, const char *folder, const char *name, int32_t start, int16_t count,
                 int16_t allocate) {
    if (bars == nullptr) return TQ_ERR_PARM;
    const Folder dir(folder);
    const std::string file = dataFileName(name);
    Entry e;
    if (const int16_t status = lookUp(dir, file, e); status != TQ_OK) return status;
    BinaryFile data = dir.open(file);
    if (!data.isOpen()) return TQ_ERR_FILE_OPEN;

    const Layout *layout = layoutOf(e.layout());
    // Data files have no header record, so records are counted from offset 0.
    const int32_t present = layout ? data.recordsFrom(0, layout->size) : 0;
    ReadSpan span;
    if (const int16_t status = planRead(bars, start, count, allocate, e.records(), e.records(), present, span);
        status != TQ_OK)
        return status;
    fillHeader(bars, TQ_TYPE_DOWJONES, e.records(), folder, name);
    copyText(bars->description, sizeof bars->description, e.text(20, 15));
    copyText(bars->symbol, sizeof bars->symbol, e.text(0, 8));
    copyText(bars->cusip, sizeof bars->cusip, e.text(61, 9));
    // Subtracting the offset in 16 bits wraps if a stored date is below 14976.
    bars->begindate = static_cast<uint16_t>(u16(e.bytes + 12) - kDateOffset);
    bars->enddate = static_cast<uint16_t>(u16(e.bytes + 14) - kDateOffset);
    // D, W and M become 2, 3 and 4; any other letter becomes 0.
    bars->frequency = e.frequency() == 'D' ? 2 : e.frequency() == 'W' ? 3 : e.frequency() == 'M' ? 4 : 0;
    bars->datatype = datatypeOf(e.kind());
    if (span.wanted == 0) return TQ_OK;

    BarSink sink(bars, span.n);
    // With no known layout, the bar count is shrunk to 0 and the status is TQ_OK.
    if (layout == nullptr) return sink.finish();
    if (!data.seek(int64_t{span.first} * layout->size)) {
        sink.finish();
        return TQ_ERR_FILE_SEEK;
    }
    uint8_t r[26];
    // The catalogue's record count does not bound this loop. It stops at a full sink or when a
    // read fails.
    while (!sink.full() && data.read(r, static_cast<std::size_t>(layout->size))) {
        Bar b;
        b.date = static_cast<uint16_t>(u16(r) - kDateOffset);
        b.open = at(r, layout->open, false);
        b.high = at(r, layout->high, false);
        b.low = at(r, layout->low, false);
        b.close = at(r, layout->close, false);
        b.volume = at(r, layout->volume, true);
        b.openint = at(r, layout->openint, true);
        sink.add(b);
    }
    return sink.finish();
}

int32_t tqDJfindrec(const char *folder, const char *name, uint16_t date, uint16_t *founddate) {
    const Folder dir(folder);
    const std::string file = dataFileName(name);
    Entry e;
    if (const int16_t status = lookUp(dir, file, e); status != TQ_OK) return status;
    BinaryFile data = dir.open(file);
    if (!data.isOpen()) return TQ_ERR_FILE_OPEN;
    const Layout *layout = layoutOf(e.layout());
    if (layout == nullptr) return TQ_ERR_FILE_READ;  // no record size to search by

    // A date of 0 is searched as 0 rather than as 14976.
    const SearchKey wanted{date == 0 ? 0 : date + kDateOffset, 0};
    const int32_t records = data.recordsFrom(0, layout->size);
    uint8_t r[26];
    const auto keyAt = [&](int32_t i, SearchKey &key) {
        if (!data.readAt(int64_t{i} * layout->size, r, static_cast<std::size_t>(layout->size))) return false;
        key = {u16(r), 0};
        return true;
    };
    SearchKey last;
    // The last record is read first, so a date after it is answered without a search.
    if (!keyAt(records - 1, last)) return TQ_ERR_FILE_READ;
    if (last < wanted) {
        if (founddate) *founddate = static_cast<uint16_t>(last.date - kDateOffset);
        return TQ_ERR_RECORD_NOT_FOUND;
    }
    SearchKey found;
    // The search covers every record the file's size holds.
    const int32_t result = probeSearch(records, records - 1, wanted, keyAt, found);
    if (result >= 0 && founddate) *founddate = static_cast<uint16_t>(found.date - kDateOffset);
    return result;
}

int16_t tqDJlist(const char *folder, const char *outfile, int16_t append) {
    std::FILE *out = openListFile(outfile, append);
    if (out == nullptr) return TQ_ERR_FILE_OPEN;
    BinaryFile catalogue = Folder(folder).open("mapinfo.dat");
    if (!catalogue.isOpen()) return closeListFile(out, TQ_ERR_FILE_OPEN);
    uint8_t header[kEntrySize];
    if (!catalogue.read(header, sizeof header)) return closeListFile(out, TQ_ERR_FILE_READ);
    tq::writef(out, "NUM SYMBOL   D E NAME            TAG\n");
    tq::writef(out, "--- -------- - - --------------- ---\n");
    const int16_t count = s16(header + 45);
    Entry e;
    for (int16_t i = 0; i < count; ++i) {
        if (!catalogue.read(e.bytes, kEntrySize)) return closeListFile(out, TQ_ERR_FILE_READ);
        // The fields are copied into strings so that printf gets terminated text. The tag is the
        // three bytes at 48.
        const std::string symbol(e.text(0, 8)), name(e.text(20, 15)), tag(e.text(48, 3));
        // NUM counts from 1, by position in the catalogue.
        tq::writef(out, "%3i %8.8s %c %c %15.15s %3.3s\n", i + 1, symbol.c_str(), e.frequency(), e.kind(),
                   name.c_str(), tag.c_str());
    }
    return closeListFile(out, TQ_OK);
}

}  // extern "C"
