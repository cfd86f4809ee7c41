// MetaStock/CompuTrac folders of any bytes: catalogues "MASTER" and
// "XMASTER", a column description and a data file, read, searched and listed
// with any start, count and allocation. A defined status every time, no
// stray access, and a bar set never larger than the data file can fill.
//
// Input: 8 bytes of parameters, then four files, each a 16-bit length and
// its bytes: MASTER, XMASTER, F1.DOP, the data file (F1.DAT and F1.MWD).
#include "tqcore32.h"
#include "vendor_folder.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>

using namespace vendorfuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    ReadChoices c;
    if (!takeChoices(data, size, c)) return 0;
    const std::string master = piece(data, size), xmaster = piece(data, size), dop = piece(data, size);
    const std::string dat = c.selfNamed ? master : std::string(reinterpret_cast<const char *>(data), size);
    writeFile("MASTER", master);
    writeFile("XMASTER", xmaster);
    writeFile("F1.DOP", dop);
    writeFile("F1.DAT", dat);
    writeFile("F1.MWD", dat);

    for (const char *name : {"F1.DAT", "F1.MWD"}) {
        // A negative count never sizes the bar set beyond the file's records (4 bytes at least).
        if (!readAndCheck("CT", name, c, {0, -2, -4, -8, -9}, dat.size() / 4)) return 0;
    }
    if (tqFILElist("CT", folder().c_str(), (folder() + "/list").c_str(), c.append) != 0) std::abort();
    std::remove((folder() + "/list").c_str());
    return 0;
}
