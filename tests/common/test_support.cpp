/*
 * Makes numbered temporary folders that each process owns, reads and writes whole files, finds the
 * optional shared data folder named by TQ_SHARED_DATA_DIR, and parses a daily price CSV into a
 * Series in ascending date order.
 */
#include "test_support.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <tuple>
#include <unistd.h>

namespace fs = std::filesystem;

namespace tqtest {

TempDir::TempDir() {
    // The process id keeps concurrent test programs apart; the atomic counter keeps folders apart
    // within one process, across threads too.
    static std::atomic<int> counter{0};
    path_ = fs::temp_directory_path() /
            ("tqtest-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    // Clears anything left by an earlier process that had the same id.
    fs::remove_all(path_);
    fs::create_directories(path_);
}

TempDir::~TempDir() {
    // The error_code overload keeps the destructor from throwing.
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

std::string TempDir::write(const std::string &name, const std::string &contents) const {
    const fs::path file = path_ / name;
    // The name may contain subfolders, such as "a/b.txt".
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out << contents;
    return file.string();
}

std::string readFile(const std::string &path) {
    // A missing file yields an empty string.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

fs::path sharedData() {
    const fs::path dir = TQ_SHARED_DATA_DIR;
    return fs::is_directory(dir) ? dir : fs::path();
}

bool haveSharedData(const std::string &relative) {
    const fs::path dir = sharedData();
    return !dir.empty() && fs::exists(dir / relative);
}

// Reads "Date,Open,High,Low,Close,Volume[,...]" with ISO dates, either order.
Series loadYahooCsv(const std::string &relative) {
    Series s;
    if (!haveSharedData(relative)) return s;
    std::ifstream in(sharedData() / relative);
    std::string line;
    std::getline(in, line);  // heading
    struct Row { int y, m, d; float o, h, l, c, v; };
    std::vector<Row> rows;
    while (std::getline(in, line)) {
        Row r{};
        double o, h, l, c, v;
        // Lines that do not give all eight fields, such as blank lines or non-numeric values, are
        // skipped; extra columns are ignored.
        if (std::sscanf(line.c_str(), "%d-%d-%d,%lf,%lf,%lf,%lf,%lf", &r.y, &r.m, &r.d, &o, &h, &l,
                        &c, &v) != 8)
            continue;
        r.o = float(o), r.h = float(h), r.l = float(l), r.c = float(c), r.v = float(v);
        rows.push_back(r);
    }
    // Sorting by (year, month, day) gives ascending order whichever way the file lists the dates.
    std::sort(rows.begin(), rows.end(), [](const Row &a, const Row &b) {
        return std::tie(a.y, a.m, a.d) < std::tie(b.y, b.m, b.d);
    });
    for (const Row &r : rows) {
        s.year.push_back(r.y), s.month.push_back(r.m), s.day.push_back(r.d);
        s.open.push_back(r.o), s.high.push_back(r.h), s.low.push_back(r.l);
        s.close.push_back(r.c), s.volume.push_back(r.v);
    }
    return s;
}

}  // namespace tqtest
