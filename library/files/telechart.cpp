// TeleChart files: one "<name>.NDX" file per security of 24-byte units (two
// header units, then one unit of six MBF floats per record), and a text
// catalogue "basename" naming the securities.
#include "files/internal.h"

#include <cstring>
#include <string>

namespace {

using namespace tq::files;

// The header units and each record share this 24-byte size.
constexpr int64_t kUnit = 24;
// Two header units make 48 bytes, so record i starts at byte 48 + 24 * i.
constexpr int64_t kHeaderSize = 2 * kUnit;

BinaryFile openData(const Folder &folder, const char *name) {
    // The suffix is always appended, so a null name opens ".NDX".
    return folder.open(std::string(name ? name : "") + ".NDX");
}

int32_t recordsOf(const BinaryFile &file) { return file.recordsFrom(kHeaderSize, kUnit); }

}  // namespace

extern "C" {

int16_t tqTCread(TqBars *bars, const char *folder, const char *name, int32_t start, int16_t count,
                 int16_t allocate) {
    if (bars == nullptr) return TQ_ERR_PARM;
    BinaryFile data = openData(Folder(folder), name);
    if (!data.isOpen()) return TQ_ERR_FILE_OPEN;
    uint8_t header[kHeaderSize];
    // A file shorter than the 48-byte header fails here, before any bar field is touched.
    if (!data.read(header, sizeof header)) return TQ_ERR_FILE_READ;

    const int32_t reccnt = recordsOf(data);
    ReadSpan span;
    if (const int16_t status = planRead(bars, start, count, allocate, reccnt, reccnt, reccnt, span); status != TQ_OK)
        return status;
    fillHeader(bars, TQ_TYPE_TELECHART, reccnt, folder, name);
    // The symbol is the name as given, without the suffix.
    copyText(bars->symbol, sizeof bars->symbol, name ? name : "");
    copyText(bars->description, sizeof bars->description, fieldText(header, 22));
    if (span.wanted == 0) return TQ_OK;

    BarSink sink(bars, span.n);
    // A failed seek is reported here as TQ_ERR_FILE_READ.
    if (!data.seek(kHeaderSize + int64_t{span.first} * kUnit)) {
        sink.finish();
        return TQ_ERR_FILE_READ;
    }
    uint8_t r[kUnit];
    // No record count bounds this loop. It ends when the sink is full or a read comes up short at
    // the end of the file.
    while (!sink.full() && data.read(r, sizeof r)) {
        Bar b;
        // The six floats are ordered date, high, low, close, volume, open, so open comes last.
        b.date = dayOfPacked(mbf(r));
        b.high = mbf(r + 4);
        b.low = mbf(r + 8);
        b.close = mbf(r + 12);
        b.volume = mbf(r + 16);
        b.open = mbf(r + 20);
        sink.add(b);
    }
    return sink.finish();
}

int32_t tqTCfindrec(const char *folder, const char *name, uint16_t date, uint16_t *founddate) {
    BinaryFile data = openData(Folder(folder), name);
    if (!data.isOpen()) return TQ_ERR_FILE_OPEN;
    // The wanted day is converted to the file's packed form, because the keys read below stay in
    // that form.
    const SearchKey wanted{packedOfDay(date), 0};
    uint8_t r[kUnit];
    // The last record is the final 24 bytes of the file.
    if (!data.readAt(data.size() - kUnit, r, sizeof r)) return TQ_ERR_FILE_READ;
    const int32_t lastDate = wholePart(mbf(r));
    // A date past the last record is not searched for. The last date is reported and the call
    // returns not found.
    if (wanted.date > lastDate) {
        if (founddate) *founddate = dayOfPacked(lastDate);
        return TQ_ERR_RECORD_NOT_FOUND;
    }
    const int32_t records = recordsOf(data);
    const auto keyAt = [&](int32_t i, SearchKey &key) {
        // The lambda reuses the buffer r that the last-record check filled.
        if (!data.readAt(kHeaderSize + int64_t{i} * kUnit, r, sizeof r)) return false;
        key = {wholePart(mbf(r)), 0};
        return true;
    };
    SearchKey found;
    const int32_t result = probeSearch(records, records, wanted, keyAt, found);
    if (result >= 0 && founddate) *founddate = dayOfPacked(static_cast<int32_t>(found.date));
    return result;
}

int16_t tqTClist(const char *folder, const char *outfile, int16_t append) {
    std::FILE *out = openListFile(outfile, append);
    if (out == nullptr) return TQ_ERR_FILE_OPEN;
    // The catalogue is a fixed file name inside the folder.
    BinaryFile catalogue = Folder(folder).open("basename");
    if (!catalogue.isOpen()) return closeListFile(out, TQ_ERR_FILE_OPEN);
    // Lines are read in pieces of up to 79 characters; the first line, a
    // count, is passed over, and each further piece is written with its
    // number and as read, line end included.
    char piece[80];
    // Pieces are read until one holds a line end, so a first line longer than 79 characters is
    // passed over whole.
    bool ended = false;
    while (!ended && std::fgets(piece, sizeof piece, catalogue.stream()) != nullptr)
        ended = std::strchr(piece, '\n') != nullptr;
    // The heading is written even when the catalogue has no further lines.
    tq::writef(out, "SYMBOL\n");
    tq::writef(out, "------\n");
    int number = 0;
    while (std::fgets(piece, sizeof piece, catalogue.stream()) != nullptr) tq::writef(out, "%3i %s", ++number, piece);
    // closeListFile closes the output and passes back the status it is given.
    return closeListFile(out, TQ_OK);
}

}  // extern "C"
