// CSI folders of any bytes: the catalogue "QMASTER" and data file F001.DTA,
// read, searched and listed with any start, count and allocation. A defined
// status every time, no stray access, and a bar set never larger than the
// data file can fill.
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
    const std::string qmaster = piece(data, size);
    const std::string dta = c.selfNamed ? qmaster : std::string(reinterpret_cast<const char *>(data), size);
    writeFile("QMASTER", qmaster);
    writeFile("F001.DTA", dta);
    // The first entry's symbol field as a name too, so that lookups by symbol happen.
    const std::string symbol = qmaster.size() >= 51 ? qmaster.substr(45, 6) : std::string();

    for (const std::string &name : std::initializer_list<std::string>{"F001.DTA", symbol}) {
        // A negative count never sizes the bar set beyond the records the file holds.
        if (!readAndCheck("CSI", name, c, {0, -2, -4, -6, -8}, dta.size() / 32)) return 0;
    }
    const int16_t listed = tqFILElist("CSI", folder().c_str(), (folder() + "/list").c_str(), c.append);
    if (listed != 0 && listed != -4) std::abort();
    std::remove((folder() + "/list").c_str());
    return 0;
}
