// CSI folders written byte by byte: the catalogue "qmaster", data files of
// 32-byte records with 20-bit prices, read through the access layer.
#include "test_support.h"
#include "vendor_fixture.h"

#include <gtest/gtest.h>

namespace {

using vendortest::Bars;
using vendortest::day;
using vendortest::Record;

// One 64-byte entry of the "qmaster" catalogue, filled in by position in the tests: name, symbol,
// code, kind, frequency, option, month, year, factor and strike.
struct CsiEntry {
    std::string name, symbol, code = "  ";
    char kind = 'S', frequency = 'D', option = ' ';
    std::string month = "00", year = "00", factor = " 0", strike = "";
};

std::string entry(const CsiEntry &e) {
    std::string name = e.name, symbol = e.symbol;
    name.resize(20, ' ');
    symbol.resize(6, ' ');
    // The record starts as all spaces. The name is padded to 20 bytes at offset 4 and the symbol
    // to 6 at offset 45, and byte 51 is '0' for a normal entry.
    return Record(64, ' ')
        .text(4, name).u8(24, uint8_t(e.frequency)).text(25, e.month).text(27, e.year).text(29, e.factor)
        .text(36, e.code).u8(38, uint8_t(e.kind)).u8(39, uint8_t(e.option)).text(40, e.strike).text(45, symbol)
        .u8(51, '0');
}

// '9' at offset 0 with '1' at offset 51 ends the catalogue. In the List test, entries after it are
// not listed, while a record with only the '1' is skipped but still counted in the numbering.
std::string endMark() { return Record(64, ' ').u8(0, '9').u8(51, '1'); }

// A price record: packed date, raw prices (20 bits each), volume, interest.
struct CsiBar {
    // A price record. Each price keeps 20 bits: the low 16 as two bytes, and bits 16 to 19 packed
    // into bytes 29 and 31. Volume and interest each keep 24 bits; a marker of 9 makes the record
    // void.
    float date;
    uint32_t open, high, low, close;
    uint32_t volume = 0, openint = 0;
    uint8_t marker = 0;
};

std::string record(const CsiBar &b) {
    Record r(32);
    r.mbf(0, b.date).u8(4, b.marker).u16(5, uint16_t(b.open)).u16(7, uint16_t(b.high)).u16(9, uint16_t(b.low))
        .u16(11, uint16_t(b.close)).u16(17, uint16_t(b.volume)).u8(19, uint8_t(b.volume >> 16))
        .u16(20, uint16_t(b.openint)).u8(22, uint8_t(b.openint >> 16));
    const auto bits = [](uint32_t v, int from) { return (v >> from) & 3u; };
    // Bits 16-17 of open, high, low and close go into byte 29 from the top two bits down. For an
    // open of 0x10000, bits() gives 1 and the byte becomes 0x40.
    r.u8(29, uint8_t(bits(b.open, 16) << 6 | bits(b.high, 16) << 4 | bits(b.low, 16) << 2 | bits(b.close, 16)));
    // Bits 18-19 are packed in the opposite order, with close in the lowest two bits. A close of
    // 0x80000 gives bits() = 2, which stays at the bottom of byte 31.
    r.u8(31, uint8_t(bits(b.open, 18) << 2 | bits(b.high, 18) << 4 | bits(b.low, 18) << 6 | bits(b.close, 18)));
    return r;
}

// T counts the header record with the price records.
std::string dataFile(const std::vector<CsiBar> &bars, float first, float last, float count = -1) {
    // The 32-byte header stores T as an MBF float at offset 4, which lets tests write counts such
    // as 1e30 or -5, plus the first and last dates at offsets 16 and 20. With one bar, T is 2.
    std::string bytes = Record(32).mbf(4, count == -1 ? float(bars.size() + 1) : count).mbf(16, first).mbf(20, last);
    for (const CsiBar &b : bars) bytes += record(b);
    return bytes;
}

struct CsiFolder {
    tqtest::TempDir dir;
    std::string folder = dir.str();
    const char *path() const { return folder.c_str(); }
};

TEST(Csi, SymbolsLookupAndHeader) {
    CsiFolder f;
    f.dir.write("QMASTER", entry({"INTL BUS MACHINES", "IBM", "  ", 'S'}) +
                               entry({"S&P 500", "XX", "SP", 'C', 'W', 'C', "03", "98", "-3", "875.5"}) +
                               entry({"S&P MONTH 30", "XX", "SP", 'C', 'M', 'P', "30", "98"}) +
                               entry({"OWN SYMBOL", "SPZ8", "SP", 'C', 'D', ' ', "12", "98"}) + endMark());
    for (int k = 1; k <= 4; ++k)
        f.dir.write("F00" + std::to_string(k) + ".DTA", dataFile({{980302, 1, 2, 3, 4}}, 980302, 980302));

    struct { const char *name; const char *symbol; const char *file; } cases[] = {
        {"ibm", "IBM", "F001.DTA"},          {"SP0398", "SP0398", "F002.DTA"}, {"s&p 500", "SP0398", "F002.DTA"},
        {"f002.dta", "SP0398", "F002.DTA"},  {"SP0398", "SP0398", "F002.DTA"}, {"S&P MONTH 30", "SP0398", "F003.DTA"},
        {"SPZ81298", "SPZ81298", "F004.DTA"},
    };
    for (auto c : cases) {
        Bars s;
        ASSERT_EQ(tqFILEread("csi", &s.b, f.path(), c.name, 0, -1, 1), 0) << c.name;
        EXPECT_STREQ(s.b.symbol, c.symbol) << c.name;
        // Unlike CT, the header's name is the name passed in, letter case included, such as "ibm".
        EXPECT_STREQ(s.b.name, c.name);
        EXPECT_EQ(s.b.type, 1);
    }
    Bars s;
    ASSERT_EQ(tqFILEread("CSI", &s.b, f.path(), "S&P 500", 0, -1, 1), 0);
    EXPECT_STREQ(s.b.description, "S&P 500");
    // Frequency 'W' gives 3 and 'M' gives 4. The kind 'C' gives datatype 2, and the option letters
    // 'C' and 'P' give optiontypes 1 and 2. The strike is parsed from the text "875.5", and the
    // delivery date is the 1st of the stored month and year, 03 and 98.
    EXPECT_EQ(s.b.frequency, 3);
    EXPECT_EQ(s.b.datatype, 2);
    EXPECT_EQ(s.b.optiontype, 1);
    EXPECT_FLOAT_EQ(s.b.strikeprice, 875.5f);
    EXPECT_EQ(s.b.deliverydate, day(1998, 3, 1));
    EXPECT_EQ(s.b.begindate, day(1998, 3, 2));
    EXPECT_EQ(s.b.reccnt, 1);
    Bars month30;
    ASSERT_EQ(tqFILEread("CSI", &month30.b, f.path(), "F003.DTA", 0, 0, 0), 0);
    EXPECT_EQ(month30.b.deliverydate, tqDateTxtToJulian("983001", 7));  // from the month as stored
    EXPECT_EQ(month30.b.optiontype, 2);
    EXPECT_EQ(month30.b.frequency, 4);

    Bars missing;
    // "SP" matches no whole symbol or name, so the read fails with -8 before any bars are
    // allocated.
    EXPECT_EQ(tqFILEread("CSI", &missing.b, f.path(), "SP", 0, -1, 1), -8);
    EXPECT_EQ(missing.b.date.base, nullptr);
}

TEST(Csi, PriceConversion) {
    // A factor of 0 or above divides by that power of ten: 12345 with " 2" gives 123.45. A
    // negative factor splits off the last digits as a fraction: 125 with "-1" is 12 + 5/8 =
    // 12.625, 1208 with "-2" is 12 + 8/16, 10216 with "-3" is 102 + 16/32, 10232 with "-4" is 102
    // + 32/64, and 100064 with "-5" is 100 + 64/128.
    struct { const char *factor; uint32_t raw; float price; } cases[] = {
        {" 0", 1048575, 1048575.0f},  // every bit of the 20 set
        {" 2", 12345, 123.45f},
        {" 5", 100000, 1.0f},
        {"-1", 125, 12.625f},        // eighths
        {"-2", 1208, 12.5f},         // sixteenths
        {"-3", 10216, 102.5f},       // thirty-seconds
        {"-3", 10200, 102.0f},
        {"-4", 10232, 102.5f},       // sixty-fourths
        {"-5", 100064, 100.5f},      // 128ths of the last three digits
    };
    for (auto c : cases) {
        CsiFolder f;
        f.dir.write("QMASTER", entry({"X", "X", "  ", 'S', 'D', ' ', "00", "00", c.factor}) + endMark());
        // The same raw value in each of the four prices, and shifted ones to
        // tell the high bits of each apart.
        f.dir.write("F001.DTA", dataFile({{980302, c.raw, c.raw, c.raw, c.raw, 0xabcdef, 0x123456},
                                          {980303, 0x10000, 0x20000, 0x40000, 0x80000}},
                                         980302, 980303));
        Bars s;
        ASSERT_EQ(tqFILEread("CSI", &s.b, f.path(), "X", 0, -1, 1), 0) << c.factor;
        ASSERT_EQ(s.b.barsize, 2);
        for (const TqArray *a : {&s.b.open, &s.b.high, &s.b.low, &s.b.close})
            EXPECT_FLOAT_EQ(s.at(*a, 0), c.price) << c.factor << " " << c.raw;
        // 0xabcdef and 0x123456 use all 24 bits, so the byte holding bits 16 to 23 is checked too.
        EXPECT_EQ(s.at(s.b.volume, 0), float(0xabcdef));
        EXPECT_EQ(s.at(s.b.openint, 0), float(0x123456));
        // Only with factor " 0" are raw values read unscaled. There, the second bar's single high
        // bit in each price (bits 16, 17, 18 and 19) shows that the bits of bytes 29 and 31 reach
        // the right price.
        if (std::string(c.factor) == " 0") {
            EXPECT_EQ(s.at(s.b.open, 1), 65536.0f);
            EXPECT_EQ(s.at(s.b.high, 1), 131072.0f);
            EXPECT_EQ(s.at(s.b.low, 1), 262144.0f);
            EXPECT_EQ(s.at(s.b.close, 1), 524288.0f);
        }
    }
}

TEST(Csi, VoidRecordsAndSearch) {
    CsiFolder f;
    f.dir.write("QMASTER", entry({"X", "X"}) + endMark());
    f.dir.write("F001.DTA", dataFile({{980302, 1, 1, 1, 1},
                                      {980303, 2, 2, 2, 2, 0, 0, 9},  // marked void
                                      {0, 3, 3, 3, 3},                 // no date
                                      {980305, 4, 4, 4, 4},
                                      {980310, 5, 5, 5, 5}},
                                     980302, 980310));
    Bars s;
    ASSERT_EQ(tqAllocBars(&s.b, 3), 0);
    // Five records go into 3 bars allocated beforehand: the void one and the one with date 0 are
    // skipped, leaving closes 1, 4 and 5. reccnt still counts all five.
    ASSERT_EQ(tqFILEread("CSI", &s.b, f.path(), "X", 0, -1, 0), 0);
    EXPECT_EQ(s.closes(), (std::vector<float>{1, 4, 5}));  // void records use up no bar
    EXPECT_EQ(s.b.reccnt, 5);

    // The search reads dates only, in a file whose dates ascend.
    f.dir.write("F001.DTA", dataFile({{980302, 1, 1, 1, 1}, {980303, 2, 2, 2, 2}, {980305, 4, 4, 4, 4},
                                      {980310, 5, 5, 5, 5}},
                                     980302, 980310));
    struct { uint16_t date; int32_t record; uint16_t found; } cases[] = {
        {day(1998, 3, 1), 0, day(1998, 3, 2)},
        {day(1998, 3, 2), 0, day(1998, 3, 2)},
        {day(1998, 3, 4), 2, day(1998, 3, 5)},
        {day(1998, 3, 6), 3, day(1998, 3, 10)},
        {day(1998, 3, 11), -9, day(1998, 3, 10)},
    };
    for (auto c : cases) {
        // t starts at 5, so each case shows the CSI search writes a time of 0. Past the last date
        // it returns -9 and writes that last date.
        uint16_t d = 0, t = 5;
        EXPECT_EQ(tqFILEfindrec("CSI", f.path(), "X", c.date, 0, &d, &t), c.record) << c.date;
        EXPECT_EQ(d, c.found) << c.date;
        EXPECT_EQ(t, 0);
    }
    // Between the first and second records of a file without void records.
    f.dir.write("F001.DTA", dataFile({{980302, 1, 1, 1, 1}, {980305, 2, 2, 2, 2}}, 980302, 980305));
    // 3 March lies between the records of 2 and 5 March, so the direct call gives record 1 even
    // with a null date pointer.
    EXPECT_EQ(tqCSIfindrec(f.path(), "X", day(1998, 3, 3), nullptr), 1);
}

TEST(Csi, List) {
    CsiFolder f;
    const std::string out = f.dir.str() + "/list.txt";
    f.dir.write("qmaster", entry({"INTL BUS MACHINES", "IBM", "  ", 'S'}) + Record(64, ' ').u8(51, '1').bytes() +
                               entry({"S&P 500", "XX", "SP", 'C', 'W', ' ', "03", "98"}) + endMark() +
                               entry({"AFTER THE END", "Z"}));
    // The catalogue name in lower case is still found. Record 2 is skipped but keeps its number,
    // so S&P 500 is listed as 3, with the symbol built from SP, 03 and 98; the entry after the end
    // mark is not listed.
    ASSERT_EQ(tqFILElist("CSI", f.path(), out.c_str(), 0), 0);
    EXPECT_EQ(tqtest::readFile(out), "NUM SYMBOL  T NAME\n"
                                     "--- ------  - --------------------\n"
                                     "  1 IBM     D INTL BUS MACHINES   \n"
                                     "  3 SP0398  W S&P 500             \n");
    // Without an end mark the catalogue ends in a short read.
    f.dir.write("qmaster", entry({"ONE", "ONE"}));
    EXPECT_EQ(tqFILElist("CSI", f.path(), out.c_str(), 0), -4);
    // Skips the 19-byte and 35-byte heading lines. The entry read before the catalogue ran short
    // is still in the file.
    EXPECT_EQ(tqtest::readFile(out).substr(19 + 35), "  1 ONE     D ONE                 \n");
    Bars s;
    // A lookup in a catalogue with no end mark fails with -4, not with -8.
    EXPECT_EQ(tqFILEread("CSI", &s.b, f.path(), "TWO", 0, -1, 1), -4);
}

TEST(Csi, DamagedDataFiles) {
    CsiFolder f;
    f.dir.write("QMASTER", entry({"X", "X"}) + endMark());
    struct { const char *what; std::string data; int16_t status; int barsize; } cases[] = {
        {"no header", "", -4, 0},
        {"count beyond the file", dataFile({{980302, 1, 1, 1, 1}}, 980302, 980302, 30000), 0, 1},
        {"count of 1e30", dataFile({{980302, 1, 1, 1, 1}}, 980302, 980302, 1e30f), 0, 0},
        {"negative count", dataFile({{980302, 1, 1, 1, 1}}, 980302, 980302, -5), 0, 0},
        {"cut record", dataFile({{980302, 1, 1, 1, 1}, {980303, 1, 1, 1, 1}}, 980302, 980303).substr(0, 90), 0, 1},
    };
    for (const auto &c : cases) {
        f.dir.write("F001.DTA", c.data);
        Bars s;
        EXPECT_EQ(tqFILEread("CSI", &s.b, f.path(), "X", 0, -1, 1), c.status) << c.what;
        EXPECT_EQ(s.b.barsize, c.barsize) << c.what;
        EXPECT_LE(s.b.datasize, 2) << c.what;  // sized by what the file holds
        // Whatever the damage, the search must return no status lower than -9.
        EXPECT_GE(tqFILEfindrec("CSI", f.path(), "X", day(1998, 3, 2), 0, nullptr, nullptr), -9) << c.what;
    }
}

}  // namespace
