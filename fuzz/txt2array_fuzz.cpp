// Any delimited text into a matrix, and the matrix written back under any
// template and header.
//
// Input: 4 bytes of parameters, a delimiter set and a template up to the
// first and second byte 0x00, then the file.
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
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/txt2array_fuzz_XXXXXX";
        const char *made = mkdtemp(pattern.data());
        if (made == nullptr) std::abort();
        std::atexit([] { std::filesystem::remove_all(folder()); });
        return std::string(made);
    }());
    return dir;
}

// Arrays the template takes: one per conversion ending in f, i or u.
size_t arraysTaken(const std::string &templ) {
    size_t n = 0;
    for (size_t i = 0; i < templ.size(); ++i) {
        if (templ[i] != '%') continue;
        if (i + 1 < templ.size() && templ[i + 1] == '%') {
            ++i;
            continue;
        }
        const size_t end = templ.find_first_of("firu", i + 1);
        if (end == std::string::npos) break;
        if (templ[end] != 'r') ++n;
        i = end;
    }
    return n;
}

std::string nextPart(const uint8_t *&data, size_t &size) {
    const uint8_t *end = static_cast<const uint8_t *>(std::memchr(data, 0, size));
    const size_t n = end ? static_cast<size_t>(end - data) : size;
    std::string part(reinterpret_cast<const char *>(data), n);
    const size_t used = end ? n + 1 : n;
    data += used, size -= used;
    return part;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size < 4) return 0;
    const int16_t skip = static_cast<int16_t>(static_cast<int8_t>(data[0]));
    const int16_t first = static_cast<int16_t>(static_cast<int8_t>(data[1]) % 40);
    const int16_t last = static_cast<int16_t>(first + data[2] % 40 - 4);
    const int16_t lastRow = static_cast<int16_t>(data[3] % 200);
    data += 4, size -= 4;
    const std::string delimiters = nextPart(data, size);
    const std::string templ = nextPart(data, size);

    const std::string path = folder() + "/table";
    std::FILE *f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) std::abort();
    if (size) std::fwrite(data, 1, size, f);
    std::fclose(f);

    TqArray matrix;
    std::memset(&matrix, 0, sizeof matrix);
    const int16_t status = tqTXT2Array(path.c_str(), &matrix, delimiters.c_str(), skip, first, last);
    if (status != 0) {
        if (matrix.base != nullptr) std::abort();
        return 0;
    }
    // Column views of the matrix: float items, and the same items as integers.
    TqArray column = matrix;
    TqArray dates;
    std::memset(&dates, 0, sizeof dates);
    if (tqAllocArrayI(&dates, matrix.length) != 0) std::abort();
    for (uint16_t i = 0; i < matrix.length; ++i) tqSetArrayItem(&dates, i, tqGetArrayItemM(&matrix, 0, i));

    if (arraysTaken(templ) <= 8) {
        const TqArray *a = &column, *b = &dates;
        const int16_t printed = tqArrayPrintf((folder() + "/printed").c_str(), 0, 0, lastRow, templ.c_str(),
                                              templ.c_str(), a, b, a, b, a, b, a, b);
        if (printed != 0) std::abort();
    }
    tqFreeArrayI(&dates);
    tqFreeArray(&matrix);
    return 0;
}
