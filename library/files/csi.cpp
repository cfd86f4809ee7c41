// CSI files: catalogue "qmaster" of 64-byte entries, and per security a data
// file F001.DTA ... of 32-byte records whose prices are 20-bit integers
// turned into decimals or fractions by the security's conversion factor.
#include "files/internal.h"

#include <cmath>
#include <string>

namespace {

using namespace tq::files;
using tq::sameIgnoringCase;

// Catalogue entries are read in order. An entry's 1-based position k also names its data file.
constexpr std::size_t kEntrySize = 64;
// lookUp and tqCSIlist stop after this many entries even when no end mark has appeared.
constexpr int kMaxEntries = 120;
// Record 0 of a data file is the header, so price record i starts at byte (i + 1) * 32.
constexpr std::size_t kRecordSize = 32;

// One catalogue entry, as stored.
struct Entry {
    uint8_t bytes[kEntrySize];

    // An entry counts as a security only when byte 51 holds the character '0'.
    bool inUse() const { return bytes[51] == '0'; }
    // endMark is checked only on entries not in use, and it ends the catalogue scan.
    bool endMark() const { return bytes[0] == '9'; }
    std::string_view text(std::size_t offset, std::size_t width) const {
        return {reinterpret_cast<const char *>(bytes + offset), width};
    }
    std::string_view name() const { return text(4, 20); }
    char frequency() const { return static_cast<char>(bytes[24]); }
    std::string_view month() const { return text(25, 2); }
    std::string_view year() const { return text(27, 2); }
    // The two characters at 29 give the conversion factor that price() applies to every raw price.
    int16_t factor() const { return readWhole(text(29, 2)); }
    char kind() const { return static_cast<char>(bytes[38]); }
    char option() const { return static_cast<char>(bytes[39]); }

    // Stock entries ('S') use the six-character field as it stands. Other entries get a root (the
    // field when it begins with the two-character code and has a third non-blank character, else
    // the code) followed by month and year. For example, code "GC", field "GC    ", month "30" and
    // year "98" give "GC" + "03" + "98" = "GC0398".
    std::string symbol() const {
        const std::string_view field = text(45, 6);
        if (kind() == 'S') return std::string(trimRight(field));
        const std::string_view code = text(36, 2);
        const bool ownSymbol = field.substr(0, 2) == code && field[2] != ' ';
        std::string symbol(trimRight(ownSymbol ? field : code));
        std::string month(this->month());
        if (month[1] == '0') std::swap(month[0], month[1]);  // "X0" is month 0X
        return symbol + month + std::string(year());
    }
};

// For example, k = 7 gives "F007.DTA" and k = 120 gives "F120.DTA".
std::string dataFileName(int k) {
    char name[16];
    tq::sformat(name, sizeof name, "F%.3i.DTA", k);  // three digits at least
    return name;
}

// Catalogue position (from 1) of the security a name selects, with its
// entry, or a status.
int lookUp(const Folder &folder, const char *name, Entry &e) {
    // It returns k > 0 on a match, or a negative status. A short read before the end mark gives
    // TQ_ERR_FILE_READ. Unused entries without the end mark are skipped but still advance k, so
    // positions keep matching file numbers.
    BinaryFile catalogue = folder.open("qmaster");
    if (!catalogue.isOpen()) return TQ_ERR_FILE_OPEN;
    const std::string_view wanted = name ? name : "";
    for (int k = 1; k <= kMaxEntries; ++k) {
        if (!catalogue.read(e.bytes, kEntrySize)) return TQ_ERR_FILE_READ;
        if (e.inUse()) {
            // Each comparison ignores case: the built symbol, the trimmed name, or the data file
            // name such as "f007.dta".
            if (sameIgnoringCase(e.symbol(), wanted) || sameIgnoringCase(trimRight(e.name()), wanted) ||
                sameIgnoringCase(dataFileName(k), wanted))
                return k;
        } else if (e.endMark()) {
            break;
        }
    }
    return TQ_ERR_FILE_NOT_FOUND;
}

// A data file with its header: T, and the first and last dates.
struct DataFile {
    BinaryFile file;
    // T, the header's record count, read as an MBF number at offset 4 and clamped so it is never
    // negative.
    int32_t count = 0;
    float firstDate = 0, lastDate = 0;
    int32_t present = 0;  // price records the file's size holds

    // This must succeed before any other member is used. It reads the header record and leaves the
    // file positioned at record 1.
    int16_t open(const Folder &folder, int k) {
        file = folder.open(dataFileName(k));
        if (!file.isOpen()) return TQ_ERR_FILE_OPEN;
        uint8_t header[kRecordSize];
        if (!file.read(header, sizeof header)) return TQ_ERR_FILE_READ;
        count = std::max(0, wholePart(mbf(header + 4)));
        firstDate = mbf(header + 16);
        lastDate = mbf(header + 20);
        present = file.recordsFrom(kRecordSize, kRecordSize);
        return TQ_OK;
    }
};

// A raw price: 16 low bits, bits 16-17 and 18-19 from the two shared bytes.
uint32_t rawPrice(const uint8_t *r, int offset, int lowShift, int highShift) {
    // The result is the 16-bit field plus two bits from byte 29 (bits 16-17) and two from byte 31
    // (bits 18-19), so it ranges from 0 to 1048575. Each price takes its pair of bits at its own
    // shifts.
    return u16(r + offset) + 65536u * (((r[29] >> lowShift) & 3u) + 4u * ((r[31] >> highShift) & 3u));
}

// For a factor from 1 to 99 the price is v / 10^g; for example, v = 12345 and g = 2 give 123.45.
float price(uint32_t v, int16_t g) {
    if (g == 0) return static_cast<float>(v);
    if (g >= 1 && g <= 99) return static_cast<float>(v / std::pow(10.0, g));
    // The last digits count fractions: eighths for -1, sixteenths for -2 ...
    const int c = std::abs(g);
    // The divisor splits off the fraction digits. With g = -1, v = 1235 gives 123 plus 5 eighths,
    // that is 123.625. With g = -2, v = 10307 gives 103 plus 7/16, that is 103.4375.
    const uint32_t d = c == 1 ? 10 : c <= 4 ? 100 : 1000;
    const uint32_t whole = v / d, rest = v % d;
    if (rest == 0) return static_cast<float>(whole);
    return static_cast<float>(whole + std::ldexp(static_cast<double>(rest), -(c + 2)));
}

// The record's date as a whole number. A 0 marks a void record, and the key search uses the same
// value.
int32_t packedOf(const uint8_t *record) { return wholePart(mbf(record)); }

}  // namespace

extern "C" {

int16_t tqCSIread(TqBars *bars, const char *folder, const char *name, int32_t start, int16_t count,
                  int16_t allocate) {
    if (bars == nullptr) return TQ_ERR_PARM;
    const Folder dir(folder);
    Entry entry;
    // k is either a catalogue position or a negative status, which is passed back unchanged.
    const int k = lookUp(dir, name, entry);
    if (k < 0) return static_cast<int16_t>(k);
    DataFile data;
    if (const int16_t status = data.open(dir, k); status != TQ_OK) return status;

    // T counts the header for the record count, but not for an all-records read.
    const int32_t reccnt = std::max(0, data.count - 1);
    ReadSpan span;
    // The record count for the header comes from reccnt. An all-records read is capped by T and by
    // the records the file's size holds.
    if (const int16_t status = planRead(bars, start, count, allocate, reccnt, data.count, data.present, span);
        status != TQ_OK)
        return status;
    fillHeader(bars, TQ_TYPE_CSI, reccnt, folder, name);
    copyText(bars->description, sizeof bars->description, trimRight(entry.name()));
    copyText(bars->symbol, sizeof bars->symbol, entry.symbol());
    bars->begindate = dayOfPacked(data.firstDate);
    bars->enddate = dayOfPacked(data.lastDate);
    // Only D, W and M are mapped; any other letter keeps the 0 that fillHeader set.
    switch (entry.frequency()) {
    case 'D': bars->frequency = TQ_FREQ_DAILY; break;
    case 'W': bars->frequency = TQ_FREQ_WEEKLY; break;
    case 'M': bars->frequency = TQ_FREQ_MONTHLY; break;
    default: break;
    }
    bars->datatype = entry.kind() == 'C' ? 2 : entry.kind() == 'S' ? 5 : 0;
    bars->optiontype = entry.option() == 'C' ? 1 : entry.option() == 'P' ? 2 : 0;
    // The entry's raw year and month text with day "01" is converted as a delivery date.
    const std::string delivery = std::string(entry.year()) + std::string(entry.month()) + "01";
    bars->deliverydate = tqDateTxtToJulian(delivery.c_str(), 7);
    bars->strikeprice = readNumber(entry.text(40, 5));
    // A zero-count read still fills the header and allocates, but stores no bars.
    if (span.wanted == 0) return TQ_OK;

    // The seek skips the header record.
    if (!data.file.seek((int64_t{span.first} + 1) * kRecordSize)) return TQ_ERR_FILE_SEEK;
    const int16_t g = entry.factor();
    BarSink sink(bars, span.n);
    uint8_t r[kRecordSize];
    // Void records are skipped without taking a slot, so the loop reads past them. It is bounded
    // by T, by a full sink and by read failure.
    for (int32_t i = span.first; !sink.full() && i < data.count && data.file.read(r, sizeof r); ++i) {
        if (r[4] == 9 || packedOf(r) == 0) continue;  // a void record
        Bar b;
        b.date = dayOfPacked(mbf(r));
        b.open = price(rawPrice(r, 5, 6, 2), g);
        b.high = price(rawPrice(r, 7, 4, 4), g);
        b.low = price(rawPrice(r, 9, 2, 6), g);
        b.close = price(rawPrice(r, 11, 0, 0), g);
        b.volume = static_cast<float>(u24(r + 17, r + 19));
        b.openint = static_cast<float>(u24(r + 20, r + 22));
        sink.add(b);
    }
    // finish shrinks the bar count to the bars actually stored.
    return sink.finish();
}

int32_t tqCSIfindrec(const char *folder, const char *name, uint16_t date, uint16_t *founddate) {
    const Folder dir(folder);
    Entry entry;
    const int k = lookUp(dir, name, entry);
    if (k < 0) return k;
    DataFile data;
    if (const int16_t status = data.open(dir, k); status != TQ_OK) return status;

    const SearchKey wanted{packedOfDay(date), 0};
    // A date after the header's last date is answered from the header alone, with no record reads.
    if (wanted.date > wholePart(data.lastDate)) {
        if (founddate) *founddate = dayOfPacked(data.lastDate);
        return TQ_ERR_RECORD_NOT_FOUND;
    }
    // The search stays within the records the file holds, whichever way T counts.
    const int32_t records = std::min(data.count, data.present);
    uint8_t r[kRecordSize];
    const auto keyAt = [&](int32_t i, SearchKey &key) {
        if (!data.file.readAt((int64_t{i} + 1) * kRecordSize, r, sizeof r)) return false;
        key = {packedOf(r), 0};
        return true;
    };
    SearchKey found;
    const int32_t result = probeSearch(records, records - 1, wanted, keyAt, found);
    // founddate is written only for a non-negative result. CSI keys carry no time, so time is
    // always 0.
    if (result >= 0 && founddate) *founddate = dayOfPacked(static_cast<int32_t>(found.date));
    return result;
}

int16_t tqCSIlist(const char *folder, const char *outfile, int16_t append) {
    std::FILE *out = openListFile(outfile, append);
    if (out == nullptr) return TQ_ERR_FILE_OPEN;
    BinaryFile catalogue = Folder(folder).open("qmaster");
    // The list file is closed through closeListFile even when the catalogue cannot be opened.
    if (!catalogue.isOpen()) return closeListFile(out, TQ_ERR_FILE_OPEN);
    tq::writef(out, "NUM SYMBOL  T NAME\n");
    tq::writef(out, "--- ------  - --------------------\n");
    int16_t status = TQ_OK;
    Entry e;
    for (int k = 1; k <= kMaxEntries; ++k) {
        if (!catalogue.read(e.bytes, kEntrySize)) {
            // Lines already written stay in the output. The read error becomes the returned
            // status.
            status = TQ_ERR_FILE_READ;
            break;
        }
        if (e.inUse()) {
            const std::string name(e.name());
            tq::writef(out, "%3i %-7s %c %20.20s\n", k, e.symbol().c_str(), e.frequency(), name.c_str());
        } else if (e.endMark()) {
            break;
        }
    }
    return closeListFile(out, status);
}

}  // extern "C"
