// Bar sets with every field the volume indicators read (open, high, low,
// close, volume, open interest), built by hand or from a real daily series.
#pragma once

#include "indicator_fixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tqvol {

struct Bar {
    float open, high, low, close, volume, openint;
};

class BarSet {
public:
    explicit BarSet(const std::vector<Bar> &bars) {
        allocate(bars.size());
        for (size_t i = 0; i < bars.size(); ++i) set(i, bars[i]);
    }
    // `count` bars of a real series from `offset` on, with an open interest
    // that wanders with the volume (the series have none of their own).
    BarSet(const tqtest::Series &s, size_t offset, size_t count) {
        allocate(count);
        float openint = 5000.0f;
        for (size_t k = 0; k < count; ++k) {
            const size_t i = offset + k;
            openint += (s.close[i] >= s.open[i] ? 1.0f : -1.0f) * float(k % 7) * 10.0f;
            set(k, Bar{s.open[i], s.high[i], s.low[i], s.close[i], s.volume[i], openint});
        }
    }
    ~BarSet() { tqFreeBars(&b); }
    BarSet(const BarSet &) = delete;
    BarSet &operator=(const BarSet &) = delete;

    TqBars *operator&() { return &b; }
    size_t size() const { return size_t(b.barsize); }
    float volume(size_t i) const { return tqGetArrayItem(&b.volume, uint16_t(i)); }
    float openint(size_t i) const { return tqGetArrayItem(&b.openint, uint16_t(i)); }
    float close(size_t i) const { return tqGetArrayItem(&b.close, uint16_t(i)); }
    // Whether the bars share one interleaved block (stride 7) or lie in plain arrays.
    bool oneBlock() const { return b.open.stride == 7; }

    TqBars b{};

private:
    void allocate(size_t n) { tqAllocBars(&b, uint16_t(n)); }
    void set(size_t i, const Bar &bar) {
        const auto k = uint16_t(i);
        tqSetArrayItem(&b.date, k, float(i + 1));
        tqSetArrayItem(&b.open, k, bar.open);
        tqSetArrayItem(&b.high, k, bar.high);
        tqSetArrayItem(&b.low, k, bar.low);
        tqSetArrayItem(&b.close, k, bar.close);
        tqSetArrayItem(&b.volume, k, bar.volume);
        tqSetArrayItem(&b.openint, k, bar.openint);
    }
};

// The long real series (about 5000 ORCL daily bars); empty when absent.
inline const char *const kLongSeries = "C3_yahoo_ichart_iso_long_ascending/orcl-1995-2014.csv";

inline tqtest::Series longSeries() {
    if (!tqtest::haveSharedData(kLongSeries)) return {};
    return tqtest::loadYahooCsv(kLongSeries);
}

inline void expectItems(tqfix::Array &a, const std::vector<float> &want) {
    ASSERT_EQ(a.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) EXPECT_EQ(a[i], want[i]) << "item " << i;
}

}  // namespace tqvol
