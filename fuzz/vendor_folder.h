// What the vendor-format fuzz targets share: a temporary folder of the run's
// own (removed at exit), the read choices at the head of an input,
// length-prefixed pieces of the input, files written into the folder, and the
// checked read of a file through the library.
#pragma once

#include "tqcore32.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <unistd.h>

namespace vendorfuzz {

// mkdtemp makes the name unique to the run.
inline const std::string &folder() {
    static const std::string &dir = *new std::string([] {
        const char *base = std::getenv("TMPDIR");
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/vendor_fuzz_XXXXXX";
        const char *made = mkdtemp(pattern.data());
        if (made == nullptr) std::abort();
        std::atexit([] { std::filesystem::remove_all(folder()); });
        return std::string(made);
    }());
    return dir;
}

// The next length-prefixed piece of the input (shorter at its end).
inline std::string piece(const uint8_t *&data, size_t &size) {
    if (size < 2) return {};
    size_t n = data[0] | (data[1] << 8);
    data += 2, size -= 2;
    if (n > size) n = size;
    std::string bytes(reinterpret_cast<const char *>(data), n);
    data += n, size -= n;
    return bytes;
}

inline void writeFile(const std::string &name, const std::string &bytes) {
    std::FILE *f = std::fopen((folder() + "/" + name).c_str(), "wb");
    if (f == nullptr) std::abort();
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

// The first 8 bytes of an input: how the files are read, searched and listed.
struct ReadChoices {
    int32_t start;
    int16_t count;
    int16_t allocate;
    bool selfNamed;  // the data file is the catalogue itself
    uint16_t capacity;
    uint16_t date, time;
    int16_t append;
};

// Takes the choices off the head of the input; false when it is too short.
inline bool takeChoices(const uint8_t *&data, size_t &size, ReadChoices &c) {
    if (size < 8) return false;
    c.start = static_cast<int16_t>(data[0] | (data[1] << 8));
    c.count = static_cast<int16_t>(static_cast<int8_t>(data[2]) * 129);
    c.allocate = data[3] & 1;
    c.selfNamed = data[3] & 2;
    c.capacity = data[4] % 64;
    c.date = static_cast<uint16_t>(data[5] * 257);
    c.time = static_cast<uint16_t>(data[6] * 173);
    c.append = data[7] & 1;
    data += 8, size -= 8;
    return true;
}

// Reads the file `name` of the folder in `format` as the choices say, and
// searches it for the chosen date and time. Aborts on a status outside
// `statuses`, a bar set filled beyond its size, or one allocated for more than
// `maxRecords` when the count asks for every record. False when the caller's
// bar set cannot be allocated.
inline bool readAndCheck(const char *format, const std::string &name, const ReadChoices &c,
                         std::initializer_list<int> statuses, size_t maxRecords) {
    TqBars bars;
    std::memset(&bars, 0, sizeof bars);
    if (!c.allocate && tqAllocBars(&bars, c.capacity) != 0) return false;
    const int16_t status = tqFILEread(format, &bars, folder().c_str(), name.c_str(), c.start, c.count, c.allocate);
    bool known = false;
    for (int s : statuses) known = known || status == s;
    if (!known) std::abort();
    if (bars.barsize < 0 || bars.barsize > bars.datasize) std::abort();
    if (c.allocate && c.count < 0 && bars.datasize > static_cast<int64_t>(maxRecords)) std::abort();
    for (uint16_t i = 0; i < static_cast<uint16_t>(bars.barsize); ++i) {
        volatile float sink = tqGetArrayItem(&bars.close, i) + tqGetArrayItem(&bars.date, i) +
                              tqGetArrayItem(&bars.volume, i);
        (void)sink;
    }
    tqFILEprintinfo(&bars, (folder() + "/printed").c_str(), 0);
    tqFreeBars(&bars);

    uint16_t foundDate = 0, foundTime = 0;
    const int32_t record = tqFILEfindrec(format, folder().c_str(), name.c_str(), c.date, c.time, &foundDate, &foundTime);
    if (record < -9) std::abort();
    return true;
}

}  // namespace vendorfuzz
