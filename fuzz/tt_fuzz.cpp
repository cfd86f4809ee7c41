// TechTools files of any bytes, under a plain name and a name whose prices
// may carry a half cent, read and searched with any start, count and
// allocation. A defined status every time, no stray access, and a bar set
// never larger than the data file can fill.
//
// Input: 8 bytes of parameters, then the data file.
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
    const std::string records(reinterpret_cast<const char *>(data), size);
    writeFile("CORN", records);
    writeFile("FC_CORN", records);

    for (const std::string &name : std::initializer_list<std::string>{"CORN", "FC_CORN"}) {
        // A negative count never sizes the bar set beyond the records the file holds.
        if (!readAndCheck("TT", name, c, {0, -2, -4}, records.size() / 16)) return 0;
    }
    if (tqFILElist("TT", folder().c_str(), (folder() + "/list").c_str(), c.append) != 0) std::abort();
    return 0;
}
