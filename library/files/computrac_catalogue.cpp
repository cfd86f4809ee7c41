// MetaStock/CompuTrac catalogues: "master" (53-byte entries, data files
// F<n>.DAT) and "xmaster" (150-byte entries, F<n>.MWD), the lookup of a
// security by name, symbol or data file name, its column map and the list.
#include "files/computrac.h"

#include <charconv>
#include <cstring>

namespace tq::files {
namespace {

constexpr std::size_t kMasterRecord = 53;
constexpr std::size_t kXmasterRecord = 150;

std::string numberedFile(int32_t number, const char *extension) {
    // Appended piece by piece: GCC 12's -Wrestrict misreads the chained
    // operator+ form at -O3.
    std::string name(1, 'F');
    name.append(std::to_string(number)).append(extension);
    return name;
}

CtEntry masterEntry(const uint8_t *e) {
    CtEntry entry;
    entry.fileNumber = e[0];
    entry.dataFile = numberedFile(entry.fileNumber, ".DAT");
    entry.fieldCount = e[4];
    entry.description = std::string(fieldText(e + 7, 16));
    entry.begindate = dayOfPacked(mbf(e + 25));
    entry.enddate = dayOfPacked(mbf(e + 29));
    entry.frequencyLetter = static_cast<char>(e[33]);
    entry.symbol = std::string(fieldText(e + 36, kMasterRecord - 36));
    return entry;
}

CtEntry xmasterEntry(const uint8_t *x) {
    CtEntry entry;
    entry.extended = true;
    entry.symbol = std::string(fieldText(x + 1, 15));
    entry.description = std::string(fieldText(x + 16, 46));
    entry.frequencyLetter = static_cast<char>(x[62]);
    entry.fileNumber = s16(x + 65);
    entry.dataFile = numberedFile(entry.fileNumber, ".MWD");
    entry.flags = x[70];
    entry.begindate = dayOfPacked(s32(x + 108));
    entry.enddate = dayOfPacked(s32(x + 116));
    return entry;
}

// The symbol up to, not including, its (k + 1)-th space, k being the number
// of spaces in the wanted name; the whole symbol when it has fewer spaces.
std::string_view symbolPart(std::string_view symbol, std::string_view wanted) {
    std::size_t spaces = 0;
    for (char c : wanted) spaces += c == ' ';
    std::size_t seen = 0;
    for (std::size_t i = 0; i < symbol.size(); ++i)
        if (symbol[i] == ' ' && seen++ == spaces) return symbol.substr(0, i);
    return symbol;
}

// "F" number extension, the data file name of an entry.
bool isDataFileName(std::string_view wanted, int32_t number, std::string_view extension) {
    char text[24];
    text[0] = 'F';
    const auto end = std::to_chars(text + 1, text + 12, number).ptr;
    const std::size_t length = static_cast<std::size_t>(end - text);
    return wanted.size() == length + extension.size() && sameIgnoringCase(wanted.substr(0, length), {text, length}) &&
           sameIgnoringCase(wanted.substr(length), extension);
}

// Matches are tried on the catalogue's bytes, so that an entry is only
// decoded once it is the one wanted.
bool masterMatches(const uint8_t *e, std::string_view wanted) {
    return sameIgnoringCase(trimRight(fieldText(e + 7, 16)), wanted) ||
           sameIgnoringCase(symbolPart(fieldText(e + 36, kMasterRecord - 36), wanted), wanted) ||
           isDataFileName(wanted, e[0], ".DAT");
}

bool xmasterMatches(const uint8_t *x, std::string_view wanted) {
    return sameIgnoringCase(fieldText(x + 1, 15), wanted) || sameIgnoringCase(fieldText(x + 16, 46), wanted) ||
           isDataFileName(wanted, s16(x + 65), ".MWD");
}

// Calls visit(record) for every entry of a catalogue until it returns false.
template <typename Visit>
bool forEachRecord(const Folder &folder, const char *catalogue, bool extended, Visit &&visit) {
    BinaryFile file = folder.open(catalogue);
    uint8_t record[kXmasterRecord];
    const std::size_t size = extended ? kXmasterRecord : kMasterRecord;
    if (!file.read(record, size)) return false;
    const int32_t count = extended ? s32(record + 10) : s16(record);
    for (int32_t i = 0; i < count && file.read(record, size); ++i) {
        if (!extended && std::memcmp(record + 18, "<DIR>", 5) == 0) continue;
        if (!visit(static_cast<const uint8_t *>(record))) break;
    }
    return true;
}

// Column map from a column description file: the k-th non-empty line names
// the value in field k by its first comma-separated word.
bool readColumnDescription(const Folder &folder, const CtEntry &entry, TqColumnMap &map) {
    BinaryFile file = folder.open(numberedFile(entry.fileNumber, ".DOP"));
    if (!file.isOpen()) return false;
    map = TqColumnMap{};
    struct Word {
        const char *name;
        int16_t TqColumnMap::*column;
    };
    static constexpr Word kWords[] = {
        {"DATE", &TqColumnMap::date},  {"TIME", &TqColumnMap::time},   {"OPEN", &TqColumnMap::open},
        {"HIGH", &TqColumnMap::high},  {"LOW", &TqColumnMap::low},     {"CLOSE", &TqColumnMap::close},
        {"VOL", &TqColumnMap::volume}, {"OI", &TqColumnMap::openint},
    };
    LineReader lines(file.stream(), kInfoLineMax);
    std::string_view line;
    int16_t field = 0;
    while (field < INT16_MAX && lines.next(line)) {
        while (!line.empty() && (line.back() == '\r' || line.back() == '\n' || line.back() == 26))
            line.remove_suffix(1);
        if (line.empty()) continue;
        ++field;
        const std::string_view word = line.substr(0, line.find(','));
        for (const Word &w : kWords)
            if (sameIgnoringCase(word, w.name)) map.*w.column = field;
    }
    return true;
}

// The default maps of master entries by frequency and field count.
bool defaultMap(char frequency, int fields, TqColumnMap &map) {
    if (frequency != 'I') {
        if (fields == 5) map = {1, 0, 0, 2, 3, 4, 5, 0};
        else if (fields == 6) map = {1, 0, 2, 3, 4, 5, 6, 0};
        else if (fields == 7) map = {1, 0, 2, 3, 4, 5, 6, 7};
        else return false;
    } else {
        if (fields == 6) map = {1, 2, 0, 3, 4, 5, 6, 0};
        else if (fields == 7) map = {1, 2, 3, 4, 5, 6, 7, 0};
        else if (fields == 8) map = {1, 2, 3, 4, 5, 6, 7, 8};
        else return false;
    }
    return true;
}

// xmaster entries: the flags say which optional fields follow the date.
TqColumnMap flagMap(uint8_t flags) {
    TqColumnMap map;
    int16_t field = 1;
    map.date = field++;
    if (flags & 0x80) map.time = field++;
    if (flags & 0x20) map.open = field++;
    map.high = field++;
    map.low = field++;
    map.close = field++;
    map.volume = field++;
    if (flags & 0x40) map.openint = field++;
    return map;
}

// Fields a record holds: up to the highest one the map names, so that every
// named field lies inside the record even when a description skips some.
int recordFields(const TqColumnMap &m) {
    int16_t highest = 0;
    for (int16_t c : {m.date, m.time, m.open, m.high, m.low, m.close, m.volume, m.openint})
        if (c > highest) highest = c;
    return highest;
}

}  // namespace

int16_t frequencyOfLetter(char letter) {
    switch (letter) {
    case 'I': return TQ_FREQ_INTRADAY;
    case 'D': return TQ_FREQ_DAILY;
    case 'W': return TQ_FREQ_WEEKLY;
    case 'M': return TQ_FREQ_MONTHLY;
    case 'Q': return TQ_FREQ_QUARTERLY;
    case 'Y': return TQ_FREQ_YEARLY;
    default: return TQ_FREQ_UNKNOWN;
    }
}

bool forEachMasterEntry(const Folder &folder, const EntryVisitor &visit) {
    return forEachRecord(folder, "master", false, [&](const uint8_t *e) { return visit(masterEntry(e)); });
}

bool forEachXmasterEntry(const Folder &folder, const EntryVisitor &visit) {
    return forEachRecord(folder, "xmaster", true, [&](const uint8_t *x) { return visit(xmasterEntry(x)); });
}

int16_t findCtEntry(const Folder &folder, const char *name, CtEntry &entry) {
    const std::string_view wanted = name ? name : "";
    bool found = false;
    forEachRecord(folder, "master", false, [&](const uint8_t *e) {
        if ((found = masterMatches(e, wanted))) entry = masterEntry(e);
        return !found;
    });
    if (!found) {
        forEachRecord(folder, "xmaster", true, [&](const uint8_t *x) {
            if ((found = xmasterMatches(x, wanted))) entry = xmasterEntry(x);
            return !found;
        });
    }
    if (!found) return TQ_ERR_FILE_NOT_FOUND;

    if (entry.extended)
        entry.map = flagMap(entry.flags);
    else if (!readColumnDescription(folder, entry, entry.map) &&
             !defaultMap(entry.frequencyLetter, entry.fieldCount, entry.map))
        return TQ_ERR_FILE_READ;  // no layout known for these records
    entry.fields = recordFields(entry.map);
    return entry.fields > 0 ? TQ_OK : TQ_ERR_FILE_READ;
}

}  // namespace tq::files

extern "C" {

int16_t tqCTlist(const char *folder, const char *outfile, int16_t append) {
    using namespace tq::files;
    std::FILE *out = openListFile(outfile, append);
    if (out == nullptr) return TQ_ERR_FILE_OPEN;
    tq::writef(out, "Number Freq Symbol           Name\n");
    tq::writef(out, "------ ---- ------           ----\n");
    const Folder dir(folder);
    const auto line = [out](const CtEntry &e) {
        tq::writef(out, "%6u %c    %-16.16s %s\n", static_cast<unsigned>(static_cast<uint16_t>(e.fileNumber)),
                   e.frequencyLetter, e.symbol.c_str(), e.description.c_str());
        return true;
    };
    forEachMasterEntry(dir, line);
    forEachXmasterEntry(dir, line);
    return closeListFile(out, TQ_OK);
}

}  // extern "C"
