// MetaStock/CompuTrac data files: records of 4-byte MBF fields laid out by
// the security's column map, after a header record whose bytes 2 and 3 count
// the records, the header included.
#include "files/computrac.h"

#include <algorithm>
#include <vector>

namespace {

using namespace tq::files;

// A data file with its record layout and the record count of its header.
struct DataFile {
    BinaryFile file;
    int64_t recordSize = 0;
    int32_t prices = 0;   // price records the header counts
    int32_t present = 0;  // price records the file's size holds

    DataFile(const Folder &folder, const CtEntry &entry)
        : file(folder.open(entry.dataFile)), recordSize(int64_t{entry.fields} * 4) {
        uint8_t head[4];
        // A file too short for its header is taken as empty. The count is read
        // unsigned: long intraday files hold more than 32767 records.
        if (file.isOpen() && file.readAt(0, head, sizeof head)) prices = std::max(0, u16(head + 2) - 1);
        present = file.recordsFrom(recordSize, recordSize);
    }
    int64_t offsetOf(int32_t record) const { return (int64_t{record} + 1) * recordSize; }
};

float field(const uint8_t *record, int16_t column) {
    return column > 0 ? mbf(record + (column - 1) * 4) : 0.0f;
}

Bar barOf(const uint8_t *record, const TqColumnMap &m) {
    Bar b;
    b.date = dayOfPacked(field(record, m.date));
    b.time = m.time ? timeOfPacked(field(record, m.time)) : 0;
    b.open = field(record, m.open);
    b.high = field(record, m.high);
    b.low = field(record, m.low);
    b.close = field(record, m.close);
    b.volume = field(record, m.volume);
    b.openint = field(record, m.openint);
    return b;
}

SearchKey keyOf(const uint8_t *record, const TqColumnMap &m) {
    return {wholePart(field(record, m.date)), m.time ? wholePart(field(record, m.time)) : 0};
}

}  // namespace

extern "C" {

int16_t tqCTread(TqBars *bars, const char *folder, const char *name, int32_t start, int16_t count,
                 int16_t allocate) {
    if (bars == nullptr) return TQ_ERR_PARM;
    const Folder dir(folder);
    CtEntry entry;
    if (const int16_t status = findCtEntry(dir, name, entry); status != TQ_OK) return status;
    DataFile data(dir, entry);
    if (!data.file.isOpen()) return TQ_ERR_FILE_OPEN;

    ReadSpan span;
    if (const int16_t status = planRead(bars, start, count, allocate, data.prices, data.prices, data.present, span);
        status != TQ_OK)
        return status;
    fillHeader(bars, TQ_TYPE_COMPUTRAC, data.prices, folder, entry.dataFile.c_str());
    copyText(bars->description, sizeof bars->description, entry.description);
    copyText(bars->symbol, sizeof bars->symbol, entry.symbol);
    bars->begindate = entry.begindate;
    bars->enddate = entry.enddate;
    bars->frequency = frequencyOfLetter(entry.frequencyLetter);
    if (span.wanted == 0) return TQ_OK;

    BarSink sink(bars, span.n);
    if (span.first >= data.prices) {
        sink.finish();
        return TQ_ERR_RECORD_NOT_FOUND;
    }
    std::vector<uint8_t> record(static_cast<std::size_t>(data.recordSize));
    if (data.file.seek(data.offsetOf(span.first)))
        for (int32_t i = span.first; !sink.full() && i < data.prices && data.file.read(record.data(), record.size()); ++i)
            sink.add(barOf(record.data(), entry.map));
    return sink.finish();
}

int32_t tqCTfindrec(const char *folder, const char *name, uint16_t date, uint16_t time, uint16_t *founddate,
                    uint16_t *foundtime) {
    const Folder dir(folder);
    CtEntry entry;
    if (const int16_t status = findCtEntry(dir, name, entry); status != TQ_OK) return status;
    DataFile data(dir, entry);
    if (!data.file.isOpen()) return TQ_ERR_FILE_OPEN;

    const SearchKey wanted{packedOfDay(date), entry.map.time ? packedOfTime(time) : 0};
    std::vector<uint8_t> record(static_cast<std::size_t>(data.recordSize));
    const auto keyAt = [&](int32_t i, SearchKey &key) {
        if (!data.file.readAt(data.offsetOf(i), record.data(), record.size())) return false;
        key = keyOf(record.data(), entry.map);
        return true;
    };
    SearchKey found;
    const int32_t result = probeSearch(data.prices, data.prices - 1, wanted, keyAt, found);
    // After the last record: the found values are the last record's.
    if (result == TQ_ERR_RECORD_NOT_FOUND && !(data.prices > 0 && keyAt(data.prices - 1, found))) return result;
    if (result == TQ_ERR_FILE_READ) return result;
    if (founddate) *founddate = dayOfPacked(static_cast<int32_t>(found.date));
    if (foundtime) *foundtime = timeOfPacked(static_cast<float>(found.time));
    return result;
}

}  // extern "C"
