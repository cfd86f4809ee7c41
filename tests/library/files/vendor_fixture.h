// Byte-by-byte fixtures of the vendor price formats: records built field by
// field at their offsets, and the reading helpers the vendor tests share.
#pragma once

#include "tqcore32.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace vendortest {

// A record of fixed size, zero-filled, written field by field.
class Record {
public:
    explicit Record(std::size_t size, char fill = '\0') : bytes_(size, fill) {}
    Record &u8(std::size_t at, uint8_t v) { return put(at, &v, 1); }
    Record &u16(std::size_t at, uint16_t v) {
        const uint8_t b[2] = {uint8_t(v), uint8_t(v >> 8)};
        return put(at, b, 2);
    }
    Record &u32(std::size_t at, uint32_t v) { return u16(at, uint16_t(v)).u16(at + 2, uint16_t(v >> 16)); }
    Record &ieee(std::size_t at, float v) { return put(at, &v, 4); }
    // A float in Microsoft Binary Format.
    Record &mbf(std::size_t at, float v) {
        float m;
        tqIEEEtoMS(&v, &m);
        return put(at, &m, 4);
    }
    Record &text(std::size_t at, const std::string &t) { return put(at, t.data(), t.size()); }
    const std::string &bytes() const { return bytes_; }
    operator const std::string &() const { return bytes_; }

private:
    Record &put(std::size_t at, const void *p, std::size_t n) {
        if (at + n > bytes_.size()) bytes_.resize(at + n);
        std::memcpy(&bytes_[at], p, n);
        return *this;
    }
    std::string bytes_;
};

// A bar set freed at the end of the test.
struct Bars {
    TqBars b{};
    Bars() { std::memset(&b, 0, sizeof b); }
    ~Bars() { tqFreeBars(&b); }
    float at(const TqArray &a, int i) const { return tqGetArrayItem(&a, uint16_t(i)); }
    std::vector<float> column(const TqArray &a) const {
        std::vector<float> out;
        for (int i = 0; i < b.barsize; ++i) out.push_back(at(a, i));
        return out;
    }
    std::vector<float> closes() const { return column(b.close); }
    std::vector<float> dates() const { return column(b.date); }
};

inline uint16_t day(int y, int m, int d) { return tqYMDToJulian(int16_t(y), int16_t(m), int16_t(d)); }

}  // namespace vendortest
