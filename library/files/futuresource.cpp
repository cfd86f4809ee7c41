// FutureSource files: a self-describing data file (118-byte header, then
// records of integer prices), the shared fraction table "fsfracs.fil" that
// turns the integers into prices, and an optional volume file beside it.
#include "files/internal.h"

#include <algorithm>
#include <string>

namespace {

using namespace tq::files;

constexpr std::size_t kHeaderSize = 118;

// The raw header bytes. Each accessor decodes one little-endian field at a fixed offset, and
// valid() accepts a header only when its first 16-bit field is zero.
struct Header {
    uint8_t bytes[kHeaderSize];

    bool valid() const { return s16(bytes) == 0; }
    int64_t firstRecord() const { return u16(bytes + 2); }
    int recordLength() const { return bytes[11]; }
    char kind() const { return static_cast<char>(bytes[25]); }
    int fractionCode() const { return bytes[27]; }
    // Bit 0 of the flag word at byte 30 says a volume file comes with the data, and bit 1 selects
    // 32-bit prices.
    bool hasVolumeFile() const { return (u16(bytes + 30) & 1) != 0; }
    bool wide() const { return (u16(bytes + 30) & 2) != 0; }  // 32-bit values
    bool knownKind() const { return kind() == 'V' || kind() == 'D' || kind() == 'P'; }
    bool timed() const { return kind() == 'V'; }
    // Bytes of a record of its layout; where its four prices begin.
    std::size_t layoutSize() const { return (timed() ? 4 : 2) + (wide() ? 16 : 8); }
    // Prices begin after the date, or after the date and time for a timed record. For example, a
    // timed wide record is 4 + 16 = 20 bytes, which is the size of the record buffer in tqFSread.
    int priceOffset() const { return timed() ? 4 : 2; }
};

// The divisor and denominator of a price fraction record.
struct Fraction {
    int32_t divisor = 1, denominator = 1;

    // The integer part comes from truncating division, and the remainder is scaled by the
    // denominator. With divisor 32 and denominator 32, 3216 gives 100 + 16/32 = 100.5, and the
    // default 1/1 returns the raw integer.
    float price(int32_t v) const {
        return static_cast<float>(v / divisor + static_cast<double>(v % divisor) / denominator);
    }
};

Fraction loadFraction(const Folder &folder, int code) {
    Fraction f;
    BinaryFile table = folder.open("fsfracs.fil");
    uint8_t head[4];
    // When the table's head cannot be read, the fraction stays 1/1.
    if (!table.read(head, sizeof head)) return f;
    const int64_t length = u16(head + 2);
    // The second head field is the record length. A first field of 300 or less puts record `code`
    // right after the 4-byte head; otherwise the head fills record 0. With length 58 and code 3,
    // that is 178 or 232.
    const int64_t at = u16(head) <= 300 ? code * length + 4 : (code + 1) * length;
    uint8_t record[58] = {};
    // At most 58 bytes are read, and fewer near the end of the table. Bytes that are not read stay
    // zero, so those fields become 1 below.
    const int64_t available = std::clamp<int64_t>(table.size() - at, 0, sizeof record);
    if (!table.readAt(at, record, static_cast<std::size_t>(available))) return f;
    // A divisor or denominator of 0 would divide by zero: it reads as 1.
    f.divisor = std::max<int32_t>(1, u16(record + 54));
    f.denominator = std::max<int32_t>(1, u16(record + 40));
    return f;
}

int16_t openData(const Folder &folder, const char *name, BinaryFile &file, Header &header) {
    file = folder.open(name ? name : "");
    if (!file.isOpen()) return TQ_ERR_FILE_OPEN;
    if (!file.read(header.bytes, kHeaderSize)) return TQ_ERR_FILE_READ;
    // A record length of 0 describes no records.
    if (!header.valid() || header.recordLength() == 0) return TQ_ERR_PARM;
    return TQ_OK;
}

// Volume and open interest from the volume file, merged into the bars by date.
void mergeVolumes(const Folder &folder, const std::string &name, TqBars *bars) {
    // The volume file's name is the data file's name with its last two characters replaced by VI,
    // so X.AB becomes X.VI.
    if (name.size() < 2) return;
    BinaryFile file = folder.open(name.substr(0, name.size() - 2) + "VI");
    Header header;
    if (!file.read(header.bytes, kHeaderSize) || !file.seek(header.firstRecord())) return;
    // A wide record holds the date, a 32-bit volume at 2 and a 32-bit open interest at 6. A narrow
    // record holds 16-bit values at 2 and 4.
    const std::size_t size = header.wide() ? 10 : 8;
    uint8_t r[10];
    if (!file.read(r, size)) return;
    // This is a merge walk over two date-ordered sequences: the earlier side advances, and equal
    // dates store the record. It ends when the bars run out or no further record can be read, and
    // unmatched bars keep their stored values.
    for (uint16_t bar = 0; bar < static_cast<uint16_t>(bars->barsize);) {
        const uint16_t barDate = static_cast<uint16_t>(tqGetArrayItem(&bars->date, bar));
        const uint16_t recordDate = u16(r);
        if (barDate < recordDate) {
            ++bar;
        } else if (recordDate < barDate) {
            if (!file.read(r, size)) return;
        } else {
            tqSetArrayItem(&bars->volume, bar, static_cast<float>(header.wide() ? u32(r + 2) : u16(r + 2)));
            tqSetArrayItem(&bars->openint, bar, static_cast<float>(header.wide() ? u32(r + 6) : u16(r + 4)));
            ++bar;
        }
    }
}

}  // namespace

extern "C" {

int16_t tqFSread(TqBars *bars, const char *folder, const char *name, int32_t start, int16_t count,
                 int16_t allocate) {
    if (bars == nullptr) return TQ_ERR_PARM;
    const Folder dir(folder);
    BinaryFile data;
    Header header;
    if (const int16_t status = openData(dir, name, data, header); status != TQ_OK) return status;
    if (!header.knownKind()) return TQ_ERR_PARM;

    // Counts only whole records after the header. This count serves as the stated count, the count
    // source and the present records.
    const int32_t reccnt = data.recordsFrom(header.firstRecord(), header.recordLength());
    ReadSpan span;
    if (const int16_t status = planRead(bars, start, count, allocate, reccnt, reccnt, reccnt, span); status != TQ_OK)
        return status;
    // The header is filled after planRead, because the allocation empties it.
    fillHeader(bars, TQ_TYPE_FUTURESOURCE, reccnt, folder, name);
    copyText(bars->description, sizeof bars->description, fieldText(header.bytes + 90, 28));
    copyText(bars->symbol, sizeof bars->symbol, fieldText(header.bytes + 56, 4));
    if (span.wanted == 0) return TQ_OK;

    BarSink sink(bars, span.n);
    // A first record equal to reccnt is not an error: the loop stores nothing. Finishing the sink
    // sets the bar count to zero.
    if (span.first > reccnt) {
        sink.finish();
        return TQ_ERR_RECORD_NOT_FOUND;
    }
    const Fraction fraction = loadFraction(dir, header.fractionCode());
    const int step = header.wide() ? 4 : 2;
    // Price i sits at priceOffset + i * step. For a daily narrow close: 2 + 3 * 2 = 8.
    const auto raw = [&](const uint8_t *r, int i) {
        const uint8_t *p = r + header.priceOffset() + i * step;
        return header.wide() ? s32(p) : int32_t{u16(p)};
    };
    uint8_t r[20];
    // Stops when the sink is full, at the last record, or on a failed read. A failed read still
    // returns OK with the bars stored so far.
    for (int32_t i = span.first; !sink.full() && i < reccnt; ++i) {
        if (!data.readAt(header.firstRecord() + int64_t{i} * header.recordLength(), r, header.layoutSize())) break;
        Bar b;
        b.date = u16(r);
        b.time = header.timed() ? u16(r + 2) : 0;
        b.open = fraction.price(raw(r, 0));
        b.high = fraction.price(raw(r, 1));
        b.low = fraction.price(raw(r, 2));
        b.close = fraction.price(raw(r, 3));
        sink.add(b);
    }
    sink.finish();
    // The merge runs after finish(), so barsize counts only the bars actually stored.
    if (header.hasVolumeFile()) mergeVolumes(dir, name, bars);
    return TQ_OK;
}

int32_t tqFSfindrec(const char *folder, const char *name, uint16_t date, uint16_t time, uint16_t *founddate,
                    uint16_t *foundtime) {
    const Folder dir(folder);
    BinaryFile data;
    Header header;
    if (const int16_t status = openData(dir, name, data, header); status != TQ_OK) return status;

    const int32_t records = data.recordsFrom(header.firstRecord(), header.recordLength());
    const SearchKey wanted{date, time};
    const auto keyAt = [&](int32_t i, SearchKey &key) {
        uint8_t r[4];
        if (!data.readAt(header.firstRecord() + int64_t{i} * header.recordLength(), r, header.timed() ? 4 : 2))
            return false;
        key = {u16(r), header.timed() ? u16(r + 2) : 0};
        return true;
    };
    SearchKey found;
    // Passing records as hi lets the search probe one place past the last record, which counts as
    // later than any key.
    const int32_t result = probeSearch(records, records, wanted, keyAt, found);
    // After the last record: the found values are the last record's.
    if (result == TQ_ERR_RECORD_NOT_FOUND && !(records > 0 && keyAt(records - 1, found))) return result;
    // A read error returns before either output is written.
    if (result == TQ_ERR_FILE_READ) return result;
    if (founddate) *founddate = static_cast<uint16_t>(found.date);
    if (foundtime) *foundtime = static_cast<uint16_t>(found.time);
    return result;
}

}  // extern "C"
