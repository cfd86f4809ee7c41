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
    ReadChoices c;
    if (!takeChoices(data, size, c)) return 0;
    const std::string fractions = piece(data, size), volumes = piece(data, size);
    const std::string records(reinterpret_cast<const char *>(data), size);
    writeFile("fsfracs.fil", fractions);
    writeFile("D.FVI", volumes);
    writeFile("D.FSD", c.selfNamed ? volumes : records);

    for (const std::string &name : std::initializer_list<std::string>{"D.FSD", "d.fsd", "D.FVI"}) {
        // A negative count never sizes the bar set beyond the records the file holds.
        if (!readAndCheck("FS", name, c, {0, -1, -2, -4, -9}, std::max(records.size(), volumes.size()))) return 0;
    }
    if (tqFILElist("FS", folder().c_str(), (folder() + "/list").c_str(), c.append) != 0) std::abort();
    return 0;
}
