#include "demo_folder.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <ostream>
#include <sstream>
#include <system_error>

namespace tarvex::demo {

namespace fs = std::filesystem;

namespace {

// Five made-up companies with different price levels, volatility and
// liquidity, so that the demo shows both calm and lively charts.
constexpr std::array<DemoShare, 5> kShares{{
    {"DEMO1.HE", "Demo Synthetic Forest Oyj", {18.40, 0.017, 850000, 0x7A11E5F0DE510001ull}},
    {"DEMO2.HE", "Demo Synthetic Telecom Oyj", {4.25, 0.024, 4200000, 0x7A11E5F0DE510002ull}},
    {"DEMO3.HE", "Demo Synthetic Energy Oyj", {36.90, 0.014, 620000, 0x7A11E5F0DE510003ull}},
    {"DEMO4.HE", "Demo Synthetic Shipyard Oyj", {9.80, 0.029, 310000, 0x7A11E5F0DE510004ull}},
    {"DEMO5.HE", "Demo Synthetic Software Oyj", {112.50, 0.021, 95000, 0x7A11E5F0DE510005ull}},
}};

// Writes `text` to a fresh temporary file beside `target` and renames it over
// the target, so that a reader never sees half a file. The temporary name is
// created exclusively and so never clobbers a file of someone else.
bool replaceFile(const fs::path &target, const std::string &text, std::ostream &err) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        // Appended piece by piece: GCC 12's -Wrestrict misreads the chained
        // operator+ form of this name at -O3.
        std::string name(1, '.');
        name.append(target.filename().string()).append(1, '.');
        name.append(std::to_string(attempt)).append(".tmp");
        const fs::path temp = target.parent_path() / name;
        std::FILE *file = std::fopen(temp.c_str(), "wbx");
        if (!file) {
            if (errno == EEXIST) continue;
            err << "cannot create " << temp.string() << ": " << std::strerror(errno) << "\n";
            return false;
        }
        const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
        const bool closed = std::fclose(file) == 0;
        std::error_code ec;
        if (written && closed) {
            fs::rename(temp, target, ec);
            if (!ec) return true;
            err << "cannot write " << target.string() << ": " << ec.message() << "\n";
        } else {
            err << "cannot write " << temp.string() << "\n";
        }
        fs::remove(temp, ec);
        return false;
    }
    err << "cannot create a temporary file beside " << target.string() << "\n";
    return false;
}

std::string readWholeFile(const fs::path &path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The settings file belongs to the user once it exists: it may hold proxy
// settings or another default list. Only a folder without one gets ours.
bool writeSettingsIfMissing(const fs::path &dir, std::ostream &out, std::ostream &err) {
    const fs::path path = dir / kSettingsFile;
    const std::string wanted = settingsFileText();
    std::error_code ec;
    if (fs::exists(path, ec)) {
        if (readWholeFile(path) != wanted)
            out << "kept the existing " << kSettingsFile << "; open " << kDemoSymbolFile
                << " in the program to see the demo shares\n";
        return true;
    }
    std::FILE *file = std::fopen(path.c_str(), "wbx");
    if (!file) {
        err << "cannot create " << path.string() << ": " << std::strerror(errno) << "\n";
        return false;
    }
    const bool written = std::fwrite(wanted.data(), 1, wanted.size(), file) == wanted.size();
    if (std::fclose(file) != 0 || !written) {
        err << "cannot write " << path.string() << "\n";
        return false;
    }
    return true;
}

}  // namespace

std::span<const DemoShare> demoShares() { return kShares; }

std::string priceFileName(std::string_view symbol) {
    const size_t point = symbol.find('.');
    if (point == std::string_view::npos) return std::string(symbol) + ".txt";
    const std::string_view market = symbol.substr(point + 1);
    return std::string(symbol.substr(0, point)) + "_" + std::string(market.substr(0, market.find('.'))) +
           ".txt";
}

std::string symbolFileText() {
    std::string text;
    for (const DemoShare &share : kShares) {
        text.append(share.symbol);
        text += ',';
        text.append(share.company);
        text += '\n';
    }
    return text;
}

std::string settingsFileText() {
    return "[default]\nsymbolfile=" + std::string(kDemoSymbolFile) + "\n";
}

int makeDemoFolder(const fs::path &dir, std::ostream &out, std::ostream &err) {
    if (dir.empty()) {
        err << "no folder given\n";
        return 1;
    }
    std::error_code ec;
    if (fs::exists(dir, ec) && !fs::is_directory(dir, ec)) {
        err << dir.string() << " exists and is not a folder\n";
        return 1;
    }
    fs::create_directories(dir, ec);
    if (ec || !fs::is_directory(dir)) {
        err << "cannot create the folder " << dir.string() << ": " << ec.message() << "\n";
        return 1;
    }

    const auto days = weekdaysEndingAt(kDemoLastDay, kDemoDays);
    for (const DemoShare &share : kShares) {
        const std::string text = priceFileText(simulateBars(share.model, days));
        if (!replaceFile(dir / priceFileName(share.symbol), text, err)) return 1;
    }
    if (!replaceFile(dir / kDemoSymbolFile, symbolFileText(), err)) return 1;
    if (!writeSettingsIfMissing(dir, out, err)) return 1;

    out << "demo folder ready: " << dir.string() << " (" << kShares.size() << " synthetic shares, "
        << kDemoDays << " trading days each)\n";
    return 0;
}

}  // namespace tarvex::demo
