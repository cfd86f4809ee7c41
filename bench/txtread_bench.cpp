// Reading a text price file of 16000 lines in the downloaded layout,
// reported as bytes of file per second.
#include "tqcore32.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

// Builds a temporary folder holding PRICES.txt, with a header line and 16000 CRLF data lines,
// counting every byte written so the benchmark can report throughput; failing to create the folder
// or the file aborts the program.
struct PriceFile {
    std::string folder;
    std::size_t bytes = 0;

    PriceFile() {
        char pattern[] = "/tmp/txtread_bench_XXXXXX";
        const char *made = mkdtemp(pattern);
        if (made == nullptr) std::abort();
        folder = made;
        std::FILE *f = std::fopen((folder + "/PRICES.txt").c_str(), "wb");
        if (f == nullptr) std::abort();
        bytes += static_cast<std::size_t>(std::fprintf(f, "DATE,OPEN,HIGH,LOW,CLOSE,VOLUME\r\n"));
        for (int i = 0; i < 16000; ++i) {
            // The close cycles through 997 values from 20.0 in steps of 0.0625, e.g. i = 1000
            // gives 20.0 + 3 × 0.0625 = 20.1875; open, high and low sit at fixed offsets around
            // it.
            const double close = 20.0 + (i % 997) * 0.0625;
            bytes += static_cast<std::size_t>(std::fprintf(
                f, "%02d/%02d/%02d,%.4f,%.4f,%.4f,%.4f,%d\r\n", (i / 372) % 100, (i / 31) % 12 + 1, i % 31 + 1,
                close - 0.25, close + 0.5, close - 0.75, close, 100000 + i * 37));
        }
        std::fclose(f);
    }
    ~PriceFile() { std::filesystem::remove_all(folder); }
};

void TextPriceFile16000Lines(benchmark::State &state) {
    // Static, so the file is written once per process and removed by the destructor at exit, not
    // on each benchmark run.
    static PriceFile file;
    TqTxtInfo info;
    std::memset(&info, 0, sizeof info);
    std::strcpy(info.delimit, ",");
    // Column numbers count from 1: date, open, high, low, close, volume; skip = 1 passes over the
    // header line.
    info.skip = 1, info.dt = 1, info.op = 2, info.hi = 3, info.lo = 4, info.cl = 5, info.vol = 6;
    info.dtformat = 1;
    TqBars bars;
    std::memset(&bars, 0, sizeof bars);
    // The bar set is allocated once, outside the timed loop, so each iteration times only the read
    // into existing storage.
    if (tqAllocBars(&bars, 16000) != 0) std::abort();
    for (auto _ : state) {
        if (tqTXTread(&bars, file.folder.c_str(), "PRICES.txt", &info, 0, -1, 0) != 0 || bars.barsize != 16000)
            state.SkipWithError("read failed");
        benchmark::DoNotOptimize(bars.close.base);
    }
    // Throughput counts the whole file per iteration, header line included.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(file.bytes));
    tqFreeBars(&bars);
}
BENCHMARK(TextPriceFile16000Lines)->Unit(benchmark::kMillisecond);

}  // namespace
