// TeleChart folders of any bytes: a ".NDX" data file and the catalogue
// "basename", read, searched and listed with any start, count and
// allocation. A defined status every time, no stray access, and a bar set
// never larger than the data file can fill.
//
// Input: 8 bytes of parameters, then the catalogue as a 16-bit length and
// its bytes, then the data file.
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
    const std::string basename = piece(data, size);
    const std::string ndx = c.selfNamed ? basename : std::string(reinterpret_cast<const char *>(data), size);
    writeFile("basename", basename);
    writeFile("S.NDX", ndx);

    for (const std::string &name : std::initializer_list<std::string>{"S", "s"}) {
        // A negative count never sizes the bar set beyond the records the file holds.
        if (!readAndCheck("TC", name, c, {0, -2, -4}, ndx.size() / 24)) return 0;
    }
    if (tqFILElist("TC", folder().c_str(), (folder() + "/list").c_str(), c.append) != 0) std::abort();
    std::remove((folder() + "/list").c_str());
    return 0;
}
