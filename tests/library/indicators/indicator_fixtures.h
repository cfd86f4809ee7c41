// Arrays and bar sets for the indicator and formation tests, built through
// the library's own allocators and released on scope exit.
#pragma once

#include "tqcore32.h"
#include "test_support.h"

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace tqfix {

// A float array; items not given are 0.
struct Array {
    TqArray a{};
    explicit Array(const std::vector<float> &values) : Array(values.size()) {
        for (size_t i = 0; i < values.size(); ++i) (*this)[i] = values[i];
    }
    explicit Array(size_t n, float fill = 0.0f) {
        tqAllocArray(&a, static_cast<uint16_t>(n));
        for (size_t i = 0; i < n; ++i) (*this)[i] = fill;
    }
    ~Array() { tqFreeArray(&a); }
    Array(const Array &) = delete;
    Array &operator=(const Array &) = delete;
    float &operator[](size_t i) { return static_cast<float *>(a.base)[i]; }
    size_t size() const { return a.length; }
    std::vector<float> values() const {
        const float *p = static_cast<const float *>(a.base);
        return std::vector<float>(p, p + a.length);
    }
    TqArray *operator&() { return &a; }
};

// A bar set with the given highs, lows and closes (open = close, volume 1000,
// dates 1, 2, 3, ...).
struct Bars {
    TqBars b{};
    Bars(const std::vector<float> &high, const std::vector<float> &low,
         const std::vector<float> &close) {
        tqAllocBars(&b, static_cast<uint16_t>(close.size()));
        for (size_t i = 0; i < close.size(); ++i) {
            const auto k = static_cast<uint16_t>(i);
            tqSetArrayItem(&b.date, k, float(i + 1));
            tqSetArrayItem(&b.open, k, close[i]);
            tqSetArrayItem(&b.high, k, high[i]);
            tqSetArrayItem(&b.low, k, low[i]);
            tqSetArrayItem(&b.close, k, close[i]);
            tqSetArrayItem(&b.volume, k, 1000.0f);
        }
    }
    explicit Bars(const tqtest::Series &s) : Bars(s.high, s.low, s.close) {}
    // Every price of every bar equal to value.
    Bars(size_t n, float value)
        : Bars(std::vector<float>(n, value), std::vector<float>(n, value), std::vector<float>(n, value)) {}
    ~Bars() { tqFreeBars(&b); }
    Bars(const Bars &) = delete;
    Bars &operator=(const Bars &) = delete;
    TqBars *operator&() { return &b; }
    size_t size() const { return static_cast<size_t>(b.barsize); }
    float close(size_t i) const { return tqGetArrayItem(&b.close, static_cast<uint16_t>(i)); }
    float high(size_t i) const { return tqGetArrayItem(&b.high, static_cast<uint16_t>(i)); }
    float low(size_t i) const { return tqGetArrayItem(&b.low, static_cast<uint16_t>(i)); }
};

// The 252 reference bars of the regression data (open, high, low, close,
// volume); empty when the data folder is absent.
inline tqtest::Series referenceBars() {
    tqtest::Series s;
    const std::string relative = "E1_talib_regression/talib_ref_daily_252.csv";
    if (!tqtest::haveSharedData(relative)) return s;
    std::ifstream in(tqtest::sharedData() / relative);
    std::string line;
    std::getline(in, line);
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string f[6];
        for (auto &x : f) std::getline(fields, x, ',');
        s.open.push_back(std::stof(f[1]));
        s.high.push_back(std::stof(f[2]));
        s.low.push_back(std::stof(f[3]));
        s.close.push_back(std::stof(f[4]));
        s.volume.push_back(std::stof(f[5]));
    }
    return s;
}

inline bool allFinite(const std::vector<float> &v) {
    for (float x : v)
        if (!std::isfinite(x)) return false;
    return true;
}

constexpr float kUntouched = -12345.0f;  // sentinel for items a function must not write

}  // namespace tqfix
