// A small market of hand-written bars and an order system over it.
#pragma once

#include "tqcore32.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace ordertest {

struct BarPrices {
    float open, high, low, close;
    uint16_t time = 0;
    int dayStep = 1;  // days after the previous bar (0: same day, for intraday bars)
};

// A bar whose four prices are one price.
inline BarPrices flat(float price) { return {price, price, price, price}; }

inline uint16_t firstDay() { return tqYMDToJulian(2024, 1, 2); }

// Bars from day firstDay() on, one day apart unless a bar says otherwise.
struct Market {
    TqBars bars{};
    explicit Market(const std::vector<BarPrices> &barList) {
        EXPECT_EQ(tqAllocBars(&bars, static_cast<uint16_t>(barList.size())), 0);
        uint16_t day = firstDay();
        for (uint16_t i = 0; i < barList.size(); ++i) {
            const BarPrices &b = barList[i];
            if (i > 0) day = static_cast<uint16_t>(day + b.dayStep);
            tqSetArrayItem(&bars.date, i, day);
            tqSetArrayItem(&bars.time, i, b.time);
            tqSetArrayItem(&bars.open, i, b.open);
            tqSetArrayItem(&bars.high, i, b.high);
            tqSetArrayItem(&bars.low, i, b.low);
            tqSetArrayItem(&bars.close, i, b.close);
        }
    }
    ~Market() { tqFreeBars(&bars); }
    Market(const Market &) = delete;
    Market &operator=(const Market &) = delete;
};

// An order system named "Test" with room for `capacity` orders and trades,
// tick size and tick value 1 (whole-number prices stay exact), no detail
// file unless a test names one.
struct Engine {
    tqtest::TempDir dir;
    Market market;
    TqOrderSystem sys{};

    explicit Engine(const std::vector<BarPrices> &barList, int16_t capacity = 50) : market(barList) {
        EXPECT_EQ(tqOrderSystemInit(&sys, "Test", &market.bars, capacity), 0);
        sys.ticksize = 1;
        sys.tickvalue = 1;
        sys.detailfile[0] = '\0';
    }
    ~Engine() { tqOrderSystemClose(&sys); }
    Engine(const Engine &) = delete;
    Engine &operator=(const Engine &) = delete;

    // Names a detail file in the test's folder; returns its path.
    std::string useDetailFile(const char *name = "detail.txt") {
        const std::string path = dir.str() + "/" + name;
        std::snprintf(sys.detailfile, sizeof sys.detailfile, "%s", path.c_str());
        return path;
    }
    // Processes the next bar and expects it to be one.
    void next() { ASSERT_EQ(tqProcessOrders(&sys), 1); }
    // Processes bars until `current` is `bar`.
    void runTo(int bar) {
        while (sys.current < bar) ASSERT_EQ(tqProcessOrders(&sys), 1);
    }
};

inline std::string formatted(const char *format, ...) __attribute__((format(printf, 1, 2)));
inline std::string formatted(const char *format, ...) {
    char text[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return text;
}

inline std::vector<std::string> lines(const std::string &text) {
    std::vector<std::string> out;
    std::size_t from = 0;
    while (from < text.size()) {
        const std::size_t end = text.find('\n', from);
        if (end == std::string::npos) {
            out.push_back(text.substr(from));
            break;
        }
        out.push_back(text.substr(from, end - from + 1));
        from = end + 1;
    }
    return out;
}

// Compares two texts line by line, so that a failure names the line.
inline void expectSameLines(const std::string &actual, const std::vector<std::string> &expected) {
    const std::vector<std::string> got = lines(actual);
    ASSERT_EQ(got.size(), expected.size()) << actual;
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i], expected[i]) << "line " << i;
}

}  // namespace ordertest
