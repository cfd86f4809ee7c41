// FutureSource files of any bytes: a data file, its volume file and the
// fraction table "fsfracs.fil", read and searched with any start, count and
// allocation. A defined status every time, no stray access, no division by
// zero, and a bar set never larger than the data file can fill.
//
// Input: 8 bytes of parameters, then the fraction table and the volume file,
// each a 16-bit length and its bytes, then the data file.
#include "tqcore32.h"
#include "vendor_folder.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <unistd.h>

using namespace vendorfuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size < 8) return 0;
    const int32_t start = static_cast<int16_t>(data[0] | (data[1] << 8));
    const int16_t count = static_cast<int16_t>(static_cast<int8_t>(data[2]) * 129);
    const int16_t allocate = data[3] & 1;
    const bool selfNamed = data[3] & 2;  // the data file is the catalogue itself
    const uint16_t capacity = data[4] % 64;
    const uint16_t date = static_cast<uint16_t>(data[5] * 257), time = static_cast<uint16_t>(data[6] * 173);
    const int16_t append = data[7] & 1;
    data += 8, size -= 8;
    (void)selfNamed, (void)append, (void)time;
    const std::string fractions = piece(data, size), volumes = piece(data, size);
    const std::string records(reinterpret_cast<const char *>(data), size);
    writeFile("fsfracs.fil", fractions);
    writeFile("D.FVI", volumes);
    writeFile("D.FSD", selfNamed ? volumes : records);

    for (const std::string &name : std::initializer_list<std::string>{"D.FSD", "d.fsd", "D.FVI"}) {
        TqBars bars;
        std::memset(&bars, 0, sizeof bars);
        if (!allocate && tqAllocBars(&bars, capacity) != 0) return 0;
        const int16_t status = tqFILEread("FS", &bars, folder().c_str(), name.c_str(), start, count, allocate);
        if (status != 0 && status != -1 && status != -2 && status != -4 && status != -9) std::abort();
        if (bars.barsize < 0 || bars.barsize > bars.datasize) std::abort();
        // A negative count never sizes the bar set beyond the records the file holds.
        if (allocate && count < 0 && bars.datasize > static_cast<int64_t>(std::max(records.size(), volumes.size()))) std::abort();
        for (uint16_t i = 0; i < static_cast<uint16_t>(bars.barsize); ++i) {
            volatile float sink = tqGetArrayItem(&bars.close, i) + tqGetArrayItem(&bars.date, i) +
                                  tqGetArrayItem(&bars.volume, i);
            (void)sink;
        }
        tqFILEprintinfo(&bars, (folder() + "/printed").c_str(), 0);
        tqFreeBars(&bars);

        uint16_t foundDate = 0, foundTime = 0;
        const int32_t record = tqFILEfindrec("FS", folder().c_str(), name.c_str(), date, time, &foundDate, &foundTime);
        if (record < -9) std::abort();
    }
    if (tqFILElist("FS", folder().c_str(), (folder() + "/list").c_str(), append) != 0) std::abort();
    return 0;
}
