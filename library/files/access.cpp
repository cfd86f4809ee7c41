// The access layer: a file-type key picks a format, and the call goes on to
// that format's operations.
//
// Each format is one row of kFormats. The formats whose find takes a date
// only are given the date alone and answer no time.
#include "files/internal.h"

namespace {

using ReadOp = int16_t (*)(const char *key, TqBars *bars, const char *folder, const char *name,
                           int32_t start, int16_t count, int16_t allocate);
using FindOp = int32_t (*)(const char *key, const char *folder, const char *name, uint16_t date,
                           uint16_t time, uint16_t *founddate, uint16_t *foundtime);
using ListOp = int16_t (*)(const char *key, const char *folder, const char *outfile, int16_t append);

// One row of the format table: a key, the type code that tqFILEtype reports for it, and the three
// operations the access calls forward to.
struct FileFormat {
    const char *key;  // null: the text format, chosen by every other key
    int16_t code;
    ReadOp read;
    FindOp findrec;
    ListOp list;
};

// Text price files: the key is the name of the column description file.
int16_t readText(const char *key, TqBars *bars, const char *folder, const char *name, int32_t start,
                 int16_t count, int16_t allocate) {
    // The column description is read again from the folder before every read. An error from
    // reading it is passed back unchanged.
    TqTxtInfo info;
    if (const int16_t status = tqTXTreadinfo(folder, key, &info); status != TQ_OK) return status;
    return tqTXTread(bars, folder, name, &info, start, count, allocate);
}

int32_t findText(const char *key, const char *folder, const char *name, uint16_t date,
                 uint16_t time, uint16_t *founddate, uint16_t *foundtime) {
    // Reads the description the same way; its int16 status widens into the int32 result.
    TqTxtInfo info;
    if (const int16_t status = tqTXTreadinfo(folder, key, &info); status != TQ_OK) return status;
    return tqTXTfindrec(folder, name, &info, date, time, founddate, foundtime);
}

// Formats that keep no catalogue list nothing and create no file.
int16_t noCatalogue(const char *, const char *, const char *, int16_t) { return TQ_OK; }

// The vendor operations take no key.
template <int16_t (*Read)(TqBars *, const char *, const char *, int32_t, int16_t, int16_t)>
int16_t readVendor(const char *, TqBars *bars, const char *folder, const char *name, int32_t start, int16_t count,
                   int16_t allocate) {
    // The key only chose this row; the vendor reader takes no key.
    return Read(bars, folder, name, start, count, allocate);
}

// Passes the date and the time on to a find that takes both.
template <int32_t (*Find)(const char *, const char *, uint16_t, uint16_t, uint16_t *, uint16_t *)>
int32_t findDateTime(const char *, const char *folder, const char *name, uint16_t date, uint16_t time,
                     uint16_t *founddate, uint16_t *foundtime) {
    return Find(folder, name, date, time, founddate, foundtime);
}

// The time is dropped and foundtime is never written, so it keeps the 0 that tqFILEfindrec stored.
template <int32_t (*Find)(const char *, const char *, uint16_t, uint16_t *)>
int32_t findDate(const char *, const char *folder, const char *name, uint16_t date, uint16_t, uint16_t *founddate,
                 uint16_t *) {
    return Find(folder, name, date, founddate);
}

template <int16_t (*List)(const char *, const char *, int16_t)>
int16_t listVendor(const char *, const char *folder, const char *outfile, int16_t append) {
    return List(folder, outfile, append);
}

// The text row must stay last: formatOf falls back to the last row for any key that matches no
// other row.
constexpr FileFormat kFormats[] = {
    {"CSI", TQ_TYPE_CSI, readVendor<tqCSIread>, findDate<tqCSIfindrec>, listVendor<tqCSIlist>},
    {"CT", TQ_TYPE_COMPUTRAC, readVendor<tqCTread>, findDateTime<tqCTfindrec>, listVendor<tqCTlist>},
    {"DJ", TQ_TYPE_DOWJONES, readVendor<tqDJread>, findDate<tqDJfindrec>, listVendor<tqDJlist>},
    {"FS", TQ_TYPE_FUTURESOURCE, readVendor<tqFSread>, findDateTime<tqFSfindrec>, noCatalogue},
    {"TC", TQ_TYPE_TELECHART, readVendor<tqTCread>, findDate<tqTCfindrec>, listVendor<tqTClist>},
    {"TT", TQ_TYPE_TECHTOOLS, readVendor<tqTTread>, findDate<tqTTfindrec>, noCatalogue},
    {nullptr, TQ_TYPE_TEXT, readText, findText, noCatalogue},
};

// Keys are compared without regard to letter case, so "ct" picks the CT row. A null key or any
// other name falls through to the text format.
const FileFormat &formatOf(const char *key) {
    for (const FileFormat &f : kFormats)
        if (f.key != nullptr && key != nullptr && tq::sameIgnoringCase(key, f.key)) return f;
    // The text row, used for every unmatched key.
    return kFormats[sizeof kFormats / sizeof kFormats[0] - 1];
}

}  // namespace

extern "C" {

// Any unmatched or null key reports TQ_TYPE_TEXT.
int16_t tqFILEtype(const char *key) { return formatOf(key).code; }

int32_t tqFILEfindrec(const char *key, const char *folder, const char *name, uint16_t date,
                      uint16_t time, uint16_t *founddate, uint16_t *foundtime) {
    // Both outputs are cleared before any check, so a caller sees 0 for each of them on every
    // failure.
    if (founddate) *founddate = 0;
    if (foundtime) *foundtime = 0;
    const FileFormat &format = formatOf(key);
    // A null key maps to the text row in formatOf, but it is refused here because the text
    // operations use the key as a file name.
    if (format.findrec == nullptr || key == nullptr) return TQ_ERR_PARM;
    return format.findrec(key, folder, name, date, time, founddate, foundtime);
}

int16_t tqFILElist(const char *key, const char *folder, const char *outfile, int16_t append) {
    const FileFormat &format = formatOf(key);
    // There is no null-key check here: a null key reaches the text row's noCatalogue and returns
    // TQ_OK.
    if (format.list == nullptr) return TQ_ERR_PARM;
    return format.list(key, folder, outfile, append);
}

int16_t tqFILEread(const char *key, TqBars *bars, const char *folder, const char *name,
                   int32_t start, int16_t count, int16_t allocate) {
    const FileFormat &format = formatOf(key);
    // A null key or a null bars pointer is refused before any format code runs.
    if (format.read == nullptr || key == nullptr || bars == nullptr) return TQ_ERR_PARM;
    return format.read(key, bars, folder, name, start, count, allocate);
}

}  // extern "C"
