// Bar sets and candle records for the candlestick tests, written as bodies
// and shadows rather than as four prices.
#pragma once

#include "tqcore32.h"

#include <cstdint>
#include <vector>

namespace candletest {

// One bar: open and close, and the upper and lower shadow lengths.
struct Bar {
    float o, c, up = 0.5f, down = 0.5f;
    float high() const { return (o > c ? o : c) + up; }
    float low() const { return (o < c ? o : c) - down; }
};

// A bar set owned by the test, freed on destruction.
struct Bars {
    TqBars b{};
    Bars() = default;
    explicit Bars(const std::vector<Bar> &bars, uint16_t extra = 0) {
        tqAllocBars(&b, uint16_t(bars.size() + extra));
        for (size_t i = 0; i < bars.size(); ++i)
            set(uint16_t(i), bars[i].o, bars[i].high(), bars[i].low(), bars[i].c);
        if (extra != 0) tqReSizeBars(&b, uint16_t(bars.size()));
    }
    Bars(const Bars &) = delete;
    Bars &operator=(const Bars &) = delete;
    ~Bars() { tqFreeBars(&b); }
    void set(uint16_t i, float o, float h, float l, float c) {
        tqSetArrayItem(&b.open, i, o);
        tqSetArrayItem(&b.high, i, h);
        tqSetArrayItem(&b.low, i, l);
        tqSetArrayItem(&b.close, i, c);
    }
};

// The thresholds the main program uses.
inline TqCandle programCandle() { return TqCandle{nullptr, 2.0f, 0.75f, 0.005f}; }

// A candle record constructed over a bar set, freed on destruction.
struct Candle {
    TqCandle k = programCandle();
    explicit Candle(const TqBars *bars) { status = tqCandleConstruct(bars, &k); }
    Candle(const Candle &) = delete;
    Candle &operator=(const Candle &) = delete;
    ~Candle() { tqCandleFree(&k); }
    int16_t status;
};

}  // namespace candletest
