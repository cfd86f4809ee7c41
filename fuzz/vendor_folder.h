// What the vendor-format fuzz targets share: a temporary folder of the run's
// own (removed at exit), length-prefixed pieces of the input, and files
// written into the folder.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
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

}  // namespace vendorfuzz
