// Vendor price formats on real MetaStock folders: reading every security of
// the ASX mining folder (359,631 bars in 215 securities) one by one, and
// listing the catalogues of a folder whose "xmaster" has 2,591 entries.
//
// Each is timed beside a yardstick in the same run: reading the same files'
// bytes whole with plain stdio, and creating an empty output file and
// reading the catalogues' bytes. The folders are found beside the project
// (../shared/data) or in TQ_SHARED_DATA_DIR; without them the benchmarks
// report an error and time nothing.
#include "tqcore32.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <unistd.h>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

fs::path sharedData() {
    if (const char *dir = std::getenv("TQ_SHARED_DATA_DIR"); dir && *dir) return dir;
    return fs::path(__FILE__).parent_path().parent_path().parent_path() / "shared" / "data";
}

const fs::path kAsx = sharedData() / "A3_metastock_asx_mining_szalik";
const fs::path kEquis = sharedData() / "A2_metastock_atem_fixtures" / "msdir_equis_a";

// The data files of a folder, by name.
std::vector<std::string> dataFiles(const fs::path &folder) {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto &entry : fs::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (name.size() > 4 && name[0] == 'F' && name.ends_with(".DAT")) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::size_t readBytes(const fs::path &file, std::vector<char> &buffer) {
    std::FILE *f = std::fopen(file.c_str(), "rb");
    if (f == nullptr) return 0;
    buffer.resize(1 << 20);
    std::size_t total = 0, got;
    while ((got = std::fread(buffer.data(), 1, buffer.size(), f)) > 0) total += got;
    std::fclose(f);
    return total;
}

// A memory-backed folder for the listing's output where there is one, so
// that the disk's cost of replacing a file is not what is measured.
std::string outputFile() {
    const fs::path dir = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    return (dir / ("formats_bench_list_" + std::to_string(::getpid()) + ".txt")).string();
}

void ReadAsxEverySecurity(benchmark::State &state) {
    const std::vector<std::string> names = dataFiles(kAsx);
    if (names.empty()) return state.SkipWithError("A3 folder not present");
    long bars = 0;
    for (auto _ : state) {
        bars = 0;
        for (const std::string &name : names) {
            TqBars b;
            std::memset(&b, 0, sizeof b);
            if (tqFILEread("CT", &b, kAsx.c_str(), name.c_str(), 0, -1, 1) != 0) std::abort();
            bars += b.barsize;
            tqFreeBars(&b);
        }
        benchmark::DoNotOptimize(bars);
    }
    if (bars != 359631) state.SkipWithError("not every bar was read");
    state.counters["bars"] = static_cast<double>(bars);
    state.counters["bars_per_s"] = benchmark::Counter(static_cast<double>(bars), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(ReadAsxEverySecurity)->Unit(benchmark::kMillisecond);

// Yardstick: the same data files and the catalogue, read whole as bytes.
void YardstickAsxBytes(benchmark::State &state) {
    const std::vector<std::string> names = dataFiles(kAsx);
    if (names.empty()) return state.SkipWithError("A3 folder not present");
    std::vector<char> buffer;
    for (auto _ : state) {
        std::size_t bytes = readBytes(kAsx / "MASTER", buffer);
        for (const std::string &name : names) bytes += readBytes(kAsx / name, buffer);
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(YardstickAsxBytes)->Unit(benchmark::kMillisecond);

void ListEquisCatalogues(benchmark::State &state) {
    if (!fs::exists(kEquis / "XMASTER")) return state.SkipWithError("A2 folder not present");
    const std::string out = outputFile();
    for (auto _ : state)
        if (tqFILElist("CT", kEquis.c_str(), out.c_str(), 0) != 0) std::abort();
    state.counters["entries"] = 255 + 2591;
    std::remove(out.c_str());
}
BENCHMARK(ListEquisCatalogues)->Unit(benchmark::kMillisecond);

// Yardstick: creating the empty output file and reading both catalogues' bytes.
void YardstickEquisCatalogueBytes(benchmark::State &state) {
    if (!fs::exists(kEquis / "XMASTER")) return state.SkipWithError("A2 folder not present");
    const std::string out = outputFile();
    std::vector<char> buffer;
    for (auto _ : state) {
        std::FILE *f = std::fopen(out.c_str(), "wb");
        if (f == nullptr) std::abort();
        std::fclose(f);
        std::size_t bytes = readBytes(kEquis / "MASTER", buffer) + readBytes(kEquis / "XMASTER", buffer);
        benchmark::DoNotOptimize(bytes);
    }
    std::remove(out.c_str());
}
BENCHMARK(YardstickEquisCatalogueBytes)->Unit(benchmark::kMillisecond);

}  // namespace
