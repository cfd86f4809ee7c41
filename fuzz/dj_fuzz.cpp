// Dow Jones folders of any bytes: the catalogue "MAPINFO.DAT" and one data
// file, named from the catalogue's first entry so that lookups succeed, read,
// searched and listed with any start, count and allocation. A defined status
// every time, no stray access, and a bar set never larger than the data
// file can fill.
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
    const std::string mapinfo = piece(data, size);
    const std::string records = c.selfNamed ? mapinfo : std::string(reinterpret_cast<const char *>(data), size);
    writeFile("MAPINFO.DAT", mapinfo);
    // The name the first entry describes: symbol, ".", kind, layout, frequency.
    std::string name = "A.S0D";
    if (mapinfo.size() >= 2 * 71) {
        const std::string entry = mapinfo.substr(71, 71);
        std::string symbol = entry.substr(0, 8);
        while (!symbol.empty() && symbol.back() == ' ') symbol.pop_back();
        name = symbol.c_str() + std::string(".") + entry[8] + entry[10] + entry[47];
        if (name.find('\0') != std::string::npos || name.find('/') != std::string::npos) name = "A.S0D";
    }
    // A name with the characters that are written as digits.
    const std::string odd = "A+/.S0D";
    writeFile(c.selfNamed ? "unused" : name, records);
    writeFile("A12.S0D", records);

    for (const std::string &name : std::initializer_list<std::string>{name, odd, "MAPINFO.DAT"}) {
        // A negative count never sizes the bar set beyond the records the file holds.
        if (!readAndCheck("DJ", name, c, {0, -2, -4, -6, -8}, std::max(records.size(), mapinfo.size()) / 6)) return 0;
    }
    const int16_t listed = tqFILElist("DJ", folder().c_str(), (folder() + "/list").c_str(), c.append);
    if (listed != 0 && listed != -4) std::abort();
    std::remove((folder() + "/list").c_str());
    return 0;
}
