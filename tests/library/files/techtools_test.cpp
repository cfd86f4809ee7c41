// TechTools files written byte by byte: 16-byte records of small integers
// and the conversion code that makes them prices.
#include "test_support.h"
#include "vendor_fixture.h"

#include <gtest/gtest.h>

namespace {

using vendortest::Bars;
using vendortest::day;
using vendortest::Record;

constexpr uint16_t kOffset = 22281;  // stored date = day number + 22281

// Volume and interest are stored in 24 bits, a 16-bit low part and an 8-bit high part, so only
// values up to 0xFFFFFF survive.
struct TtBar {
    uint16_t stored;
    uint16_t open, high, low, close;
    uint32_t volume = 0, openint = 0;
};

// A 16-byte header with the signed conversion code at 0, then 16-byte records: date, four prices,
// volume low 16 bits at 10 and high byte at 12, interest low 16 bits at 13 and high byte at 15.
std::string ttFile(int16_t code, const std::vector<TtBar> &bars) {
    std::string bytes = Record(16).u16(0, uint16_t(code));
    for (const TtBar &b : bars)
        bytes += Record(16).u16(0, b.stored).u16(2, b.open).u16(4, b.high).u16(6, b.low).u16(8, b.close)
                     .u16(10, uint16_t(b.volume)).u8(12, uint8_t(b.volume >> 16)).u16(13, uint16_t(b.openint))
                     .u8(15, uint8_t(b.openint >> 16)).bytes();
    return bytes;
}

struct TtFolder {
    tqtest::TempDir dir;
    std::string folder = dir.str();
    const char *path() const { return folder.c_str(); }
};

TEST(TechTools, PriceConversion) {
    // Codes 0 to 5 divide by powers of ten and 10 multiplies: code 2 turns 123 into 1.23, code 10
    // turns 12 into 120. Negative codes read trailing digits as a fraction, so -3 with 1235 gives
    // 123 + 5/8 and -4 with 10208 gives 102 + 8/16. The name matters only with code 2, where fc_,
    // lc_, lh_ or pb_ at its start, in any case, changes the result; codes 7 and -10 give 0.
    struct { int16_t code; const char *name; uint16_t raw; float price; } cases[] = {
        {0, "corn", 123, 123},        {1, "corn", 123, 12.3f},      {2, "corn", 123, 1.23f},
        {2, "fc_corn", 123, 1.235f},  {2, "FC_CORN", 125, 1.25f},   {2, "Lc_x", 121, 1.215f},
        {2, "LH_x", 121, 1.215f},     {2, "pb_x", 121, 1.215f},     {2, "xfc_corn", 121, 1.21f},
        {3, "corn", 1234, 1.234f},    {4, "corn", 12345, 1.2345f},  {5, "corn", 12345, 0.12345f},
        {10, "corn", 12, 120},        {-1, "corn", 1231, 123.5f},   {-2, "corn", 1233, 123.75f},
        {-3, "corn", 1235, 123.625f}, {-4, "corn", 10208, 102.5f},  {-5, "corn", 10216, 102.5f},
        {-6, "corn", 10232, 102.5f},  {-7, "corn", 50064, 50.5f},
        {-8, "corn", 50128, 50.5f},   {-9, "corn", 50256, 50.5f},   {-11, "corn", 3, 1.5f},
        {-15, "corn", 64, 2},         {-19, "corn", 1024, 2},       {-22, "corn", 20, 1},
        {-24, "corn", 40, 1},         {-25, "corn", 50, 1},         {-32, "corn", 400, 2},
        {-34, "corn", 800, 2},        {-35, "corn", 1000, 2},       {7, "corn", 123, 0},
        {-10, "corn", 123, 0},
    };
    for (auto c : cases) {
        TtFolder f;
        // The file takes the case's name because the conversion depends on it.
        f.dir.write(c.name, ttFile(c.code, {{kOffset + 1, c.raw, c.raw, c.raw, c.raw}}));
        Bars s;
        ASSERT_EQ(tqFILEread("TT", &s.b, f.path(), c.name, 0, -1, 1), 0) << c.code;
        ASSERT_EQ(s.b.barsize, 1);
        for (const TqArray *a : {&s.b.open, &s.b.high, &s.b.low, &s.b.close})
            EXPECT_FLOAT_EQ(s.at(*a, 0), c.price) << c.code << " " << c.name << " " << c.raw;
    }
}

TEST(TechTools, ReadHeaderAndSearch) {
    TtFolder f;
    // The first bar's volume and interest use all 24 stored bits.
    f.dir.write("CORN", ttFile(0, {{kOffset + 1, 1, 2, 3, 4, 0xabcdef, 0x123456},
                                   {kOffset + 3, 5, 6, 7, 8},
                                   {kOffset + 8, 9, 10, 11, 12}}));
    Bars s;
    ASSERT_EQ(tqFILEread("tt", &s.b, f.path(), "CORN", 0, -1, 1), 0);
    // Name and description both come from the file name, and symbol stays empty.
    EXPECT_EQ(s.b.type, 6);
    EXPECT_EQ(s.b.reccnt, 3);
    EXPECT_STREQ(s.b.name, "CORN");
    EXPECT_STREQ(s.b.description, "CORN");
    EXPECT_STREQ(s.b.symbol, "");
    EXPECT_EQ(s.dates(), (std::vector<float>{1, 3, 8}));  // 22282 is 1 January 1961
    EXPECT_EQ(s.at(s.b.volume, 0), float(0xabcdef));
    EXPECT_EQ(s.at(s.b.openint, 0), float(0x123456));
    Bars last;
    // A start of -1 with count 1 reads only the last bar.
    ASSERT_EQ(tqFILEread("TT", &last.b, f.path(), "CORN", -1, 1, 1), 0);
    EXPECT_EQ(last.closes(), std::vector<float>{12});

    // found is the date of the first record on or after the request; d starts at 77 so an
    // untouched value shows.
    struct { uint16_t date; int32_t record; uint16_t found; } cases[] = {
        {0, 0, 1}, {1, 0, 1}, {2, 1, 3}, {4, 2, 8}, {8, 2, 8}, {9, -9, 77},
    };
    for (auto c : cases) {
        uint16_t d = 77;
        EXPECT_EQ(tqTTfindrec(f.path(), "CORN", c.date, &d), c.record) << c.date;
        EXPECT_EQ(d, c.found) << c.date;  // left as it was after the last record
    }
    uint16_t d = 5, t = 5;
    EXPECT_EQ(tqFILEfindrec("TT", f.path(), "CORN", 9, 0, &d, &t), -9);
    // Unlike tqTTfindrec, the generic search sets date and time to 0 when the date is past the
    // last record.
    EXPECT_EQ(d + t, 0);

    // A single record is found for any date up to its own.
    f.dir.write("ONE", ttFile(0, {{kOffset + 100, 1, 1, 1, 1}}));
    // Every date up to 100 finds record 0.
    for (uint16_t date : {uint16_t(1), uint16_t(99), uint16_t(100)}) {
        uint16_t found = 0;
        EXPECT_EQ(tqTTfindrec(f.path(), "ONE", date, &found), 0) << date;
        EXPECT_EQ(found, 100);
    }
    // A null found pointer is accepted.
    EXPECT_EQ(tqTTfindrec(f.path(), "ONE", 101, nullptr), -9);
}

TEST(TechTools, DamagedFiles) {
    TtFolder f;
    // Fewer than 16 bytes give -4; a header with no records reads no bars; a cut trailing record
    // is dropped; a stored date of 0 is still read as a bar.
    struct { const char *what; std::string data; int16_t status; int bars; } cases[] = {
        {"empty", "", -4, 0},
        {"code only", "\2", -4, 0},
        {"header only", ttFile(2, {}), 0, 0},
        {"cut record", ttFile(2, {{kOffset + 1, 1, 1, 1, 1}}) + "cut", 0, 1},
        {"date of 0", ttFile(2, {{0, 1, 1, 1, 1}}), 0, 1},
    };
    for (const auto &c : cases) {
        f.dir.write("BAD", c.data);
        Bars s;
        EXPECT_EQ(tqFILEread("TT", &s.b, f.path(), "BAD", 0, -1, 1), c.status) << c.what;
        EXPECT_EQ(s.b.barsize, c.bars) << c.what;
        EXPECT_GE(tqFILEfindrec("TT", f.path(), "BAD", 1, 0, nullptr, nullptr), -9) << c.what;
    }
    Bars none;
    // A missing file gives -2.
    EXPECT_EQ(tqFILEread("TT", &none.b, f.path(), "MISSING", 0, -1, 1), -2);
}

}  // namespace
