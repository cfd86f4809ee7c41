// Helpers every test program shares. TQ_APP_RESOURCES_DIR names the data
// files the program ships (app/resources); TQ_SHARED_DATA_DIR the third-party
// files beside the project.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tqtest {

// A fresh folder under the system temporary folder, removed again by the
// destructor.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir &) = delete;
    TempDir &operator=(const TempDir &) = delete;
    const std::filesystem::path &path() const { return path_; }
    std::string str() const { return path_.string(); }
    // Writes a file below the folder (bytes as given) and returns its path.
    std::string write(const std::string &name, const std::string &contents) const;

private:
    std::filesystem::path path_;
};

std::string readFile(const std::string &path);

// The folder of real third-party files beside the project, or an empty path
// when it is not there (tests then skip).
std::filesystem::path sharedData();
// Path of a file below the shared data folder; calls GTEST_SKIP-able check.
bool haveSharedData(const std::string &relative);

// A real daily series from the shared data (open, high, low, close, volume in
// ascending date order), read with an independent CSV parser; empty when the
// data folder is absent.
struct Series {
    std::vector<int> year, month, day;
    std::vector<float> open, high, low, close, volume;
    size_t size() const { return close.size(); }
};
Series loadYahooCsv(const std::string &relative);

}  // namespace tqtest

// Skips the current test with a clear message when a shared data file is absent.
#define TQ_REQUIRE_SHARED_DATA(relative)                                               \
    do {                                                                               \
        if (!tqtest::haveSharedData(relative))                                         \
            GTEST_SKIP() << "third-party data not present: ../shared/data/" << relative; \
    } while (0)
