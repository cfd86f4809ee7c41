// Any column description and any price file, read with any start, count
// and allocation: a defined status, never a crash or a stray access.
//
// Input: 6 bytes of parameters, then the description file up to the first
// byte 0x00, then the price file.
#include "tqcore32.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

const std::string &folder() {
    // Never destroyed: the clean-up at exit still needs the name.
    static const std::string &dir = *new std::string([] {
        // TMPDIR may name a memory-backed folder, which keeps the runs fast.
        const char *base = std::getenv("TMPDIR");
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/txtread_fuzz_XXXXXX";
        const char *made = mkdtemp(pattern.data());
        if (made == nullptr) std::abort();
        std::atexit([] { std::filesystem::remove_all(folder()); });
        return std::string(made);
    }());
    return dir;
}

void writeFile(const std::string &path, const uint8_t *data, size_t size) {
    std::FILE *f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) std::abort();
    if (size) std::fwrite(data, 1, size, f);
    std::fclose(f);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size < 6) return 0;
    const int32_t start = static_cast<int16_t>(data[0] | (data[1] << 8)) % 400;
    const int16_t count = static_cast<int16_t>(static_cast<int8_t>(data[2]) * 3);
    const int16_t allocate = data[3] & 1;
    const uint16_t capacity = static_cast<uint16_t>(data[4] % 64);
    const uint16_t date = static_cast<uint16_t>(data[5] * 257);
    data += 6, size -= 6;

    const uint8_t *split = static_cast<const uint8_t *>(std::memchr(data, 0, size));
    const size_t infoSize = split ? static_cast<size_t>(split - data) : size;
    writeFile(folder() + "/INFO", data, infoSize);
    const size_t priceAt = split ? infoSize + 1 : size;
    writeFile(folder() + "/PRICES", data + priceAt, size - priceAt);

    TqBars bars;
    std::memset(&bars, 0, sizeof bars);
    if (!allocate && tqAllocBars(&bars, capacity) != 0) return 0;
    const int16_t status = tqFILEread("INFO", &bars, folder().c_str(), "PRICES", start, count, allocate);
    if (status != 0 && status != -3) std::abort();
    if (bars.barsize < 0 || bars.barsize > bars.datasize) std::abort();
    for (uint16_t i = 0; i < static_cast<uint16_t>(bars.barsize); ++i) {
        volatile float sink = tqGetArrayItem(&bars.close, i) + tqGetArrayItem(&bars.date, i);
        (void)sink;
    }
    tqFILEprintinfo(&bars, (folder() + "/printed").c_str(), 0);
    tqFreeBars(&bars);

    uint16_t foundDate = 0, foundTime = 0;
    const int32_t record = tqFILEfindrec("INFO", folder().c_str(), "PRICES", date, 0, &foundDate, &foundTime);
    if (record < 0 && record != -9) std::abort();

    // What was read writes back and reads again the same.
    TqTxtInfo info, again;
    if (tqTXTreadinfo(folder().c_str(), "INFO", &info) != 0) std::abort();
    if (tqTXTwriteinfo(folder().c_str(), "INFO2", &info) != 0) std::abort();
    if (tqTXTreadinfo(folder().c_str(), "INFO2", &again) != 0) std::abort();
    // Only "_" (written for a space) and a CR (taken for a line end) change on the way.
    if (std::strpbrk(info.delimit, "_\r") == nullptr && std::strcmp(info.delimit, again.delimit) != 0)
        std::abort();
    if (info.skip != again.skip || info.cl != again.cl || info.dtformat != again.dtformat ||
        info.tiformat != again.tiformat)
        std::abort();
    return 0;
}
