// FutureSource files written byte by byte: data files of each record layout,
// the fraction table "fsfracs.fil" and the volume file merged by date.
#include "test_support.h"
#include "vendor_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using vendortest::Bars;
using vendortest::Record;

// Header fields written by fsFile; first is both the header length and the offset where the first
// record begins.
struct FsHeader {
    char kind = 'D';
    uint16_t flags = 0;   // 1: volume file, 2: 32-bit values
    int fraction = 0;
    uint16_t first = 118;
    int length = -1;      // record length; -1: the layout's size
    int16_t lead = 0;     // must be 0
};

// Date, a time for kind V, then four prices of 2 or 4 bytes; kind V with 32-bit values gives 4 +
// 16 = 20.
int layoutSize(const FsHeader &h) { return (h.kind == 'V' ? 4 : 2) + (h.flags & 2 ? 16 : 8); }

// Records: date, time (kind V only), open, high, low, close (raw values).
std::string fsFile(const FsHeader &h, const std::vector<std::vector<int32_t>> &records) {
    // The header is a record of first bytes: lead at 0, first at 2, record length as one byte at
    // 11, kind at 25, fraction number at 27, flags at 30, then symbol and description text at 56
    // and 90.
    const int length = h.length < 0 ? layoutSize(h) : h.length;
    std::string bytes = Record(h.first)
                            .u16(0, uint16_t(h.lead)).u16(2, h.first).u8(11, uint8_t(length)).u8(25, uint8_t(h.kind))
                            .u8(27, uint8_t(h.fraction)).u16(30, h.flags).text(56, "CORNXX").text(90, "CORN DECEMBER");
    // Each record gets the date, the time for kind V, then the remaining values as 32-bit or
    // 16-bit integers; bytes past the written fields, up to length, keep Record's initial fill.
    for (const auto &r : records) {
        Record rec{std::size_t(length)};
        std::size_t at = 0;
        rec.u16(at, uint16_t(r[0])), at += 2;
        if (h.kind == 'V') rec.u16(at, uint16_t(r[1])), at += 2;
        for (std::size_t k = h.kind == 'V' ? 2 : 1; k < r.size(); ++k) {
            if (h.flags & 2) rec.u32(at, uint32_t(r[k])), at += 4;
            else rec.u16(at, uint16_t(r[k])), at += 2;
        }
        bytes += rec.bytes();
    }
    return bytes;
}

// A fraction table of records of length 58; record c gets divisor M and denominator D.
std::string fractions(const std::vector<std::pair<uint16_t, uint16_t>> &records, uint16_t a = 1) {
    // With a at most 300 the header is 4 bytes and entry c begins at 4 + 58c; above 300 it fills a
    // whole record and entry c begins at (c + 1) × 58, so entry 1 lies at 62 or at 116.
    std::string bytes = a <= 300 ? Record(4).u16(0, a).u16(2, 58).bytes() : Record(58).u16(0, a).u16(2, 58).bytes();
    // Each entry is a 58-byte record with D at offset 40 and M at 54.
    for (const auto &[m, d] : records) bytes += Record(58).u16(54, m).u16(40, d).bytes();
    return bytes;
}

struct FsFolder {
    tqtest::TempDir dir;
    std::string folder = dir.str();
    const char *path() const { return folder.c_str(); }
    // Reads CORN.FD from its start with no count limit unless told otherwise.
    int16_t read(Bars &s, const char *name = "CORN.FD", int32_t start = 0, int16_t count = -1) const {
        return tqFILEread("FS", &s.b, path(), name, start, count, 1);
    }
};

TEST(FutureSource, DailyPricesAndFractions) {
    // One record on day 100; 65535 is the largest 16-bit value, so it checks that prices are read
    // unsigned.
    const std::vector<std::vector<int32_t>> records = {{100, 9903, 10216, 9900, 65535}};
    // The expected prices split a raw value by M and read the remainder over D: with M 100 and D
    // 8, 9903 gives 99 + 3/8 = 99.375 and 10216 gives 102 + 16/8 = 104.
    struct { uint16_t m, d; std::vector<float> prices; } cases[] = {
        {1, 1, {9903, 10216, 9900, 65535}},
        {100, 8, {99.375f, 102.0f + 16.0f / 8, 99, 655.0f + 35.0f / 8}},
        {100, 32, {99.09375f, 102.5f, 99, 655.0f + 35.0f / 32}},
        {100, 100, {99.03f, 102.16f, 99, 655.35f}},
        {0, 0, {9903, 10216, 9900, 65535}},  // a divisor of 0 reads as 1
    };
    for (const auto &c : cases) {
        FsFolder f;
        // Fraction number 1 selects the second table entry; the first, {7, 7}, would yield other
        // prices if it were picked.
        f.dir.write("CORN.FD", fsFile({'D', 0, 1}, records));
        f.dir.write("fsfracs.fil", fractions({{7, 7}, {c.m, c.d}}));
        Bars s;
        ASSERT_EQ(f.read(s), 0);
        ASSERT_EQ(s.b.barsize, 1);
        EXPECT_EQ(s.at(s.b.date, 0), 100.0f);
        EXPECT_EQ(s.at(s.b.time, 0), 0.0f);
        const TqArray *prices[] = {&s.b.open, &s.b.high, &s.b.low, &s.b.close};
        for (int k = 0; k < 4; ++k) EXPECT_FLOAT_EQ(s.at(*prices[k], 0), c.prices[std::size_t(k)]) << c.m << "/" << c.d;
        EXPECT_EQ(s.b.type, 4);
        EXPECT_STREQ(s.b.symbol, "CORN");
        EXPECT_STREQ(s.b.description, "CORN DECEMBER");
        EXPECT_EQ(s.b.reccnt, 1);
    }
    // Without a fraction table prices are the raw values; a table with a
    // large first field places record c at (c + 1) x R.
    FsFolder f;
    // Kind P reads like kind D here, and this folder has no fsfracs.fil yet.
    f.dir.write("CORN.FD", fsFile({'P', 0, 1}, records));
    Bars raw;
    ASSERT_EQ(f.read(raw), 0);
    EXPECT_EQ(raw.at(raw.b.open, 0), 9903.0f);
    f.dir.write("fsfracs.fil", fractions({{7, 7}, {100, 8}}, 301));
    Bars placed;
    ASSERT_EQ(f.read(placed), 0);
    // A first field of 301 places entry 1 at 116, and the expected 99.375 shows the 100/8 entry is
    // still found there.
    EXPECT_FLOAT_EQ(placed.at(placed.b.open, 0), 99.375f);
}

TEST(FutureSource, TimedWideRecordsAndVolumes) {
    // CORN.FD is kind V with flags 3, volume file and 32-bit values, a 200-byte header and 24-byte
    // records, four bytes past the 20 its layout needs; -5 and 70000 fit only 32-bit signed
    // values.
    FsFolder f;
    // Kind V, 32-bit prices, with a volume file; record length above the layout's.
    f.dir.write("CORN.FD", fsFile({'V', 3, 0, 200, 24}, {{10, 500, -5, 70000, 1, 2}, {11, 500, 3, 4, 5, 6},
                                                          {13, 600, 7, 8, 9, 10}, {14, 0, 1, 1, 1, 1}}));
    // Volumes for days 9 (no bar), 11 and 14; day 10 and 13 have none.
    f.dir.write("CORN.VI", Record(118).u16(2, 118).u16(30, 2).bytes() +
                               Record(10).u16(0, 9).u32(2, 1).u32(6, 1).bytes() +
                               Record(10).u16(0, 11).u32(2, 100000).u32(6, 70000).bytes() +
                               Record(10).u16(0, 14).u32(2, 3).u32(6, 4).bytes());
    Bars s;
    ASSERT_EQ(f.read(s), 0);
    ASSERT_EQ(s.b.barsize, 4);
    EXPECT_EQ(s.dates(), (std::vector<float>{10, 11, 13, 14}));
    EXPECT_EQ(s.column(s.b.time), (std::vector<float>{500, 500, 600, 0}));
    EXPECT_EQ(s.at(s.b.open, 0), -5.0f);
    EXPECT_EQ(s.at(s.b.high, 0), 70000.0f);
    // CORN.VI has flag 2, so its 10-byte records hold a date, a 32-bit volume and a 32-bit
    // interest; they are matched to bars by date, so day 9, which has no bar, is dropped and days
    // 10 and 13 stay 0.
    EXPECT_EQ(s.column(s.b.volume), (std::vector<float>{0, 100000, 0, 3}));
    EXPECT_EQ(s.column(s.b.openint), (std::vector<float>{0, 70000, 0, 4}));

    // 16-bit volume records, and a missing volume file.
    f.dir.write("CORN.VI", Record(118).u16(2, 118).bytes() + Record(8).u16(0, 13).u16(2, 77).u16(4, 88).bytes());
    // Without flag 2 the volume records are 8 bytes with 16-bit values, and day 13 gets volume 77.
    Bars narrow;
    ASSERT_EQ(f.read(narrow), 0);
    EXPECT_EQ(narrow.column(narrow.b.volume), (std::vector<float>{0, 0, 77, 0}));
    // A missing volume file still reads, with volume all 0.
    std::filesystem::remove(f.dir.path() / "CORN.VI");
    Bars none;
    ASSERT_EQ(f.read(none), 0);
    EXPECT_EQ(none.column(none.b.volume), (std::vector<float>{0, 0, 0, 0}));

    // Date and time are compared together: for day 10 at 600 the day-10 bar at 500 is too early,
    // so record 1 on day 11 is found; past the last bar gives -9 with the last bar's date and
    // time.
    struct { uint16_t date, time; int32_t record; uint16_t foundDate, foundTime; } cases[] = {
        {9, 0, 0, 10, 500}, {10, 600, 1, 11, 500}, {12, 0, 2, 13, 600}, {13, 600, 2, 13, 600},
        {14, 1, -9, 14, 0},
    };
    for (auto c : cases) {
        uint16_t d = 1, t = 1;
        EXPECT_EQ(tqFILEfindrec("fs", f.path(), "CORN.FD", c.date, c.time, &d, &t), c.record) << c.date;
        EXPECT_EQ(d, c.foundDate) << c.date;
        EXPECT_EQ(t, c.foundTime) << c.date;
    }
}

TEST(FutureSource, StartsAndDamagedFiles) {
    FsFolder f;
    f.dir.write("CORN.FD", fsFile({'D'}, {{1, 1, 1, 1, 1}, {2, 2, 2, 2, 2}, {3, 3, 3, 3, 3}}));
    Bars last;
    // A start of -1 takes the last count records, here the last 2.
    ASSERT_EQ(f.read(last, "CORN.FD", -1, 2), 0);
    EXPECT_EQ(last.closes(), (std::vector<float>{2, 3}));
    Bars beyond;
    // A start past the 3 records gives -9, while a start of exactly 3 reads no bars and succeeds.
    EXPECT_EQ(f.read(beyond, "CORN.FD", 4, 1), -9);
    Bars atEnd;
    EXPECT_EQ(f.read(atEnd, "CORN.FD", 3, 1), 0);
    EXPECT_EQ(atEnd.b.barsize, 0);
    EXPECT_EQ(tqFSfindrec(f.path(), "CORN.FD", 2, 0, nullptr, nullptr), 1);

    // A nonzero first field, an unknown kind or a record length of 0 give -1, a header cut below
    // its 118 bytes gives -4, and a first record past the end or a record length below the
    // layout's reads as empty.
    struct { const char *what; std::string data; int16_t status; } cases[] = {
        {"first field not 0", fsFile({'D', 0, 0, 118, -1, 5}, {{1, 1, 1, 1, 1}}), -1},
        {"unknown kind", fsFile({'X'}, {{1, 1, 1, 1, 1}}), -1},
        {"record length 0", fsFile({'D', 0, 0, 118, 0}, {}) + "0123456789", -1},
        {"cut header", fsFile({'D'}, {}).substr(0, 100), -4},
        {"first record beyond the file", fsFile({'D', 0, 0, 60000}, {}).substr(0, 118), 0},
        {"record length below the layout's", fsFile({'D', 0, 0, 118, 3}, {}) + "abcdefghij", 0},
    };
    for (const auto &c : cases) {
        f.dir.write("BAD.FD", c.data);
        Bars s;
        EXPECT_EQ(f.read(s, "BAD.FD"), c.status) << c.what;
        // Whatever the damage, no more than 4 values are taken.
        EXPECT_LE(s.b.datasize, 4) << c.what;
        EXPECT_GE(tqFILEfindrec("FS", f.path(), "BAD.FD", 1, 0, nullptr, nullptr), -9) << c.what;
    }
    // A volume file that is the data file itself is read as one.
    f.dir.write("SELF.VI", fsFile({'D', 1}, {{1, 1, 1, 1, 1}}));
    Bars self;
    EXPECT_EQ(f.read(self, "SELF.VI"), 0);
}

}  // namespace
