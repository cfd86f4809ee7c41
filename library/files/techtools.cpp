// TechTools files: 16-byte records after a 16-byte header whose first field
// is the code that turns the records' small integers into prices. Dates are
// stored as the day number plus 22281.
#include "files/internal.h"

#include <cmath>
#include <string>

namespace {

using namespace tq::files;

// Records and the header are both 16 bytes, so record i begins at byte (i + 1) * 16. Record 0, for
// example, begins at byte 16.
constexpr int64_t kRecordSize = 16;
// The stored date minus this offset is the day number; a stored 22381 gives day 100. The later
// cast keeps the difference modulo 65536.
constexpr uint16_t kDateOffset = 22281;

// Price of a raw value under conversion code t. `named` is set for the files
// whose prices in hundredths may carry a half cent.
float price(uint16_t v, int16_t t, bool named) {
    // The codes -11 to -19 and the switch scale this double copy of the raw value.
    const double x = v;
    // Codes -1 to -9: the last one to three digits count fractions.
    if (t <= -1 && t >= -9) {
        // Codes -1 to -3 give one fraction digit, -4 to -6 give two, and -7 to -9 give three. For
        // example, t = -6 gives (6 + 2) / 3 = 2.
        const int digits = (-t + 2) / 3;
        const unsigned divisor = digits == 1 ? 10 : digits == 2 ? 100 : 1000;
        const unsigned whole = v / divisor, rest = v - whole * divisor;
        // The leading digits are the whole part, and the trailing digits times 2^t are the
        // fraction. With t = -3 and v = 125: whole 12, rest 5, and 5 / 8 = 0.625, giving 12.625.
        return static_cast<float>(whole + std::ldexp(static_cast<double>(rest), t)); // 2, 4, ... 512ths
    }
    // This multiplies by 2^(t + 10), so -11 halves and -13 gives eighths. With v = 100 and t = -13
    // the price is 12.5.
    if (t <= -11 && t >= -19) return static_cast<float>(std::ldexp(x, t + 10));
    switch (t) {
    case 0: return static_cast<float>(x);
    case 1: return static_cast<float>(x / 10);
    // In named files, a value that is not a multiple of 5 gains half a cent. So 1234 reads 12.345,
    // and 1235 stays 12.35.
    case 2: return static_cast<float>(x / 100 + (named && v % 5 != 0 ? 0.005 : 0.0));
    case 3: return static_cast<float>(x / 1000);
    case 4: return static_cast<float>(x / 10000);
    case 5: return static_cast<float>(x / 100000);
    case 10: return static_cast<float>(x * 10);
    case -22: return static_cast<float>(x * 0.05);
    case -24: return static_cast<float>(x * 0.025);
    case -25: return static_cast<float>(x * 0.02);
    case -32: return static_cast<float>(x / 200);
    case -34: return static_cast<float>(x / 400);
    case -35: return static_cast<float>(x / 500);
    // An unknown code turns every price in the file into 0.
    default: return 0.0f;
    }
}

// Files whose names begin with FC_, LC_, LH_ or PB_ (any letter case).
bool halfCentName(const char *name) {
    // A null name is handled as empty and matches no prefix.
    std::string_view file = name ? name : "";
    // Only the part after the last '/' is tested, so "data/fc_x" counts as an FC_ file.
    if (const std::size_t slash = file.rfind('/'); slash != std::string_view::npos) file.remove_prefix(slash + 1);
    for (const char *prefix : {"FC_", "LC_", "LH_", "PB_"})
        if (tq::sameIgnoringCase(file.substr(0, 3), prefix)) return true;
    return false;
}

// The header size and the record size passed here are both 16.
int32_t recordsOf(const BinaryFile &file) { return file.recordsFrom(kRecordSize, kRecordSize); }

}  // namespace

extern "C" {

int16_t tqTTread(TqBars *bars, const char *folder, const char *name, int32_t start, int16_t count,
                 int16_t allocate) {
    if (bars == nullptr) return TQ_ERR_PARM;
    BinaryFile data = Folder(folder).open(name ? name : "");
    if (!data.isOpen()) return TQ_ERR_FILE_OPEN;
    // Only the header's first two bytes are read. The later seek passes over the rest of it.
    uint8_t code[2];
    if (!data.read(code, sizeof code)) return TQ_ERR_FILE_READ;
    // The conversion code is a signed 16-bit field, so the negative codes used by price can be
    // stored.
    const int16_t t = s16(code);

    const int32_t reccnt = recordsOf(data);
    ReadSpan span;
    // A failing plan returns its status before the header is filled or any record is read.
    if (const int16_t status = planRead(bars, start, count, allocate, reccnt, reccnt, reccnt, span); status != TQ_OK)
        return status;
    fillHeader(bars, TQ_TYPE_TECHTOOLS, reccnt, folder, name);
    // The file name serves as the description.
    copyText(bars->description, sizeof bars->description, name ? name : "");
    // A plan that wants no bars still reports the record count in the header.
    if (span.wanted == 0) return TQ_OK;

    BarSink sink(bars, span.n);
    // This seeks to the first wanted record, past the header. For span.first = 0 it seeks to byte
    // 16.
    if (!data.seek((int64_t{span.first} + 1) * kRecordSize)) {
        // The sink is finished before the return, but its status is dropped in favour of the seek
        // error.
        sink.finish();
        return TQ_ERR_FILE_SEEK;
    }
    // Computed once, because the name decides the half-cent rule for every record.
    const bool named = halfCentName(name);
    uint8_t r[kRecordSize];
    // Reading stops at whichever comes first: a full sink, the counted end of the records, or a
    // short read.
    while (!sink.full() && span.first + sink.stored() < reccnt && data.read(r, sizeof r)) {
        Bar b;
        b.date = static_cast<uint16_t>(u16(r) - kDateOffset);
        b.open = price(u16(r + 2), t, named);
        b.high = price(u16(r + 4), t, named);
        b.low = price(u16(r + 6), t, named);
        b.close = price(u16(r + 8), t, named);
        // Volume and open interest fill the last six bytes of the record, three bytes each.
        b.volume = static_cast<float>(u24(r + 10, r + 12));
        b.openint = static_cast<float>(u24(r + 13, r + 15));
        sink.add(b);
    }
    return sink.finish();
}

int32_t tqTTfindrec(const char *folder, const char *name, uint16_t date, uint16_t *founddate) {
    BinaryFile data = Folder(folder).open(name ? name : "");
    if (!data.isOpen()) return TQ_ERR_FILE_OPEN;
    const int32_t records = recordsOf(data);
    // The key is in stored form, so day 100 is sought as 22381. The second member is 0 because
    // these records carry no time.
    const SearchKey wanted{static_cast<uint16_t>(date + kDateOffset), 0};
    const auto keyAt = [&](int32_t i, SearchKey &key) {
        uint8_t r[2];
        // Only a record's first two bytes, its date, are read for the search.
        if (!data.readAt((int64_t{i} + 1) * kRecordSize, r, sizeof r)) return false;
        key = {u16(r), 0};
        return true;
    };
    SearchKey found;
    const int32_t result = probeSearch(records, records, wanted, keyAt, found);
    // A negative result is returned unchanged, and founddate is left as it was.
    if (result >= 0 && founddate) *founddate = static_cast<uint16_t>(found.date - kDateOffset);
    return result;
}

}  // extern "C"
