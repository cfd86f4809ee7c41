// TeleChart folders written byte by byte: ".NDX" files of 24-byte units of
// MBF floats and the text catalogue "basename".
#include "test_support.h"
#include "vendor_fixture.h"

#include <gtest/gtest.h>

namespace {

using vendortest::Bars;
using vendortest::day;
using vendortest::Record;

// Records: packed date, high, low, close, volume, open.
std::string ndx(const std::string &description, const std::vector<std::vector<float>> &records) {
    // Two 24-byte units of spaces holding the description form the 48-byte header; each record is
    // one 24-byte unit of up to six MBF values 4 bytes apart.
    std::string bytes = Record(48, ' ').text(0, description);
    for (const auto &r : records) {
        Record unit(24);
        for (std::size_t k = 0; k < r.size(); ++k) unit.mbf(4 * k, r[k]);
        bytes += unit.bytes();
    }
    return bytes;
}

struct TcFolder {
    tqtest::TempDir dir;
    std::string folder = dir.str();
    const char *path() const { return folder.c_str(); }
};

TEST(TeleChart, ReadHeaderAndSearch) {
    TcFolder f;
    // Ten units: the two header units and eight records, 3 January 2005 on, every other day.
    std::vector<std::vector<float>> records;
    // Packed dates read as years since 1900 × 10000 + month × 100 + day, so 1050103 is 3 January
    // 2005, and adding 2 × i steps every other day.
    for (int i = 0; i < 8; ++i) records.push_back({1050103.0f + 2 * i, 11.0f + i, 9.0f + i, 10.0f + i, 500.0f + i, 9.5f + i});
    f.dir.write("MSFT.NDX", ndx("MICROSOFT CORPORATION AND MORE", records));
    Bars s;
    // The name "MSFT" opens MSFT.NDX and also serves as the symbol.
    ASSERT_EQ(tqFILEread("TC", &s.b, f.path(), "MSFT", 0, -1, 1), 0);
    EXPECT_EQ(s.b.reccnt, 8);
    EXPECT_EQ(s.b.type, 5);
    EXPECT_STREQ(s.b.description, "MICROSOFT CORPORATION ");  // the first 22 characters
    EXPECT_STREQ(s.b.name, "MSFT");
    EXPECT_STREQ(s.b.symbol, "MSFT");
    ASSERT_EQ(s.b.barsize, 8);
    EXPECT_EQ(s.at(s.b.date, 1), day(2005, 1, 5));
    EXPECT_EQ(s.at(s.b.high, 1), 12.0f);
    EXPECT_EQ(s.at(s.b.low, 1), 10.0f);
    EXPECT_EQ(s.at(s.b.close, 1), 11.0f);
    EXPECT_EQ(s.at(s.b.volume, 1), 501.0f);
    EXPECT_EQ(s.at(s.b.open, 1), 10.5f);
    // Open interest and time are not stored and stay 0.
    EXPECT_EQ(s.at(s.b.openint, 1) + s.at(s.b.time, 1), 0.0f);

    Bars last;
    ASSERT_EQ(tqFILEread("TC", &last.b, f.path(), "MSFT", -1, 3, 1), 0);
    // Closes are 10 + i, so the last three are 15, 16 and 17.
    EXPECT_EQ(last.closes(), (std::vector<float>{15, 16, 17}));

    // The search returns the first record dated on or after the request; past the last one it
    // gives -9 with the last date.
    struct { uint16_t date; int32_t record; uint16_t found; } cases[] = {
        {day(2005, 1, 1), 0, day(2005, 1, 3)}, {day(2005, 1, 3), 0, day(2005, 1, 3)},
        {day(2005, 1, 4), 1, day(2005, 1, 5)}, {day(2005, 1, 16), 7, day(2005, 1, 17)},
        {day(2005, 1, 18), -9, day(2005, 1, 17)},
    };
    for (auto c : cases) {
        uint16_t d = 0, t = 3;
        EXPECT_EQ(tqFILEfindrec("tc", f.path(), "MSFT", c.date, 0, &d, &t), c.record) << c.date;
        EXPECT_EQ(d, c.found) << c.date;
        EXPECT_EQ(t, 0);
    }
    // Lookup ignores case.
    EXPECT_EQ(tqTCfindrec(f.path(), "msft", day(2005, 1, 4), nullptr), 1);
    // A missing file gives -2.
    EXPECT_EQ(tqFILEread("TC", &s.b, f.path(), "NONE", 0, -1, 0), -2);
}

TEST(TeleChart, ListAndDamagedFiles) {
    TcFolder f;
    const std::string out = f.dir.str() + "/list.txt";
    // Without a basename file the listing gives -2.
    EXPECT_EQ(tqFILElist("TC", f.path(), out.c_str(), 0), -2);
    const std::string longName(100, 'X');
    // The first line is not listed; the rest are numbered and copied with their own line endings,
    // so "MSFT\r\n" keeps its carriage return.
    f.dir.write("basename", "3\r\nMSFT\r\nIBM\n" + longName + "\n");
    ASSERT_EQ(tqFILElist("TC", f.path(), out.c_str(), 0), 0);
    // Lines are read in pieces of up to 79 characters, each numbered.
    EXPECT_EQ(tqtest::readFile(out), "SYMBOL\n------\n  1 MSFT\r\n  2 IBM\n  3 " + longName.substr(0, 79) + "  4 " +
                                         longName.substr(79) + "\n");

    // 47 bytes cannot hold the header and give -4; a header alone reads no bars; a cut record is
    // dropped; a date of 0 still reads as a bar.
    struct { const char *what; std::string data; int16_t status; int bars; } cases[] = {
        {"no header", std::string(47, ' '), -4, 0},
        {"header only", std::string(48, ' '), 0, 0},
        {"cut record", ndx("X", {{1050103, 1, 1, 1, 1, 1}}) + "cut", 0, 1},
        {"dates of 0 and values without a single form", ndx("X", {{0, 1, 1, 1, 1, 1}}), 0, 1},
    };
    for (const auto &c : cases) {
        f.dir.write("BAD.NDX", c.data);
        Bars s;
        EXPECT_EQ(tqFILEread("TC", &s.b, f.path(), "BAD", 0, -1, 1), c.status) << c.what;
        EXPECT_EQ(s.b.barsize, c.bars) << c.what;
        EXPECT_GE(tqFILEfindrec("TC", f.path(), "BAD", 1, 0, nullptr, nullptr), -9) << c.what;
    }
    std::string nan = ndx("X", {{1050103, 1, 1, 1, 1, 1}});
    // The first record starts at 48 and high is its second value, so byte 48 + 4 + 3 is high's
    // exponent; the expected 0 shows such a value reads as 0, while low, still 1, is untouched.
    nan[48 + 4 + 3] = 1;  // high: exponent byte 1
    f.dir.write("NAN.NDX", nan);
    Bars s;
    ASSERT_EQ(tqFILEread("TC", &s.b, f.path(), "NAN", 0, -1, 1), 0);
    EXPECT_EQ(s.at(s.b.high, 0), 0.0f);
    EXPECT_EQ(s.at(s.b.low, 0), 1.0f);
}

}  // namespace
