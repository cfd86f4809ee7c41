// Dow Jones folders written byte by byte: the catalogue "mapinfo.dat" and
// data files in each of the ten record layouts.
#include "test_support.h"
#include "vendor_fixture.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using vendortest::Bars;
using vendortest::day;
using vendortest::Record;

// Subtracting it turns stored 14977 into day 1 and 14978 into day 2, the begindate and enddate the
// lookup test expects.
constexpr uint16_t kOffset = 14976;  // stored date = day number + 14976

// One catalogue entry; the defaults fill any field a test leaves out, and records is signed so an
// entry can claim a negative count, as the damaged-file test does with -7.
struct DjEntry {
    std::string symbol, name;
    char kind = 'S', layout = '8', frequency = 'D';
    uint16_t first = 0, last = 0;
    int16_t records = 0;
    std::string tag = "TAG", cusip = "123456789";
};

// The catalogue is a 71-byte header record whose 16-bit field at 45 holds the entry count, then
// one 71-byte record per entry; a count of -1 writes the real number, and any other value is
// stored instead, so a header can claim entries the file lacks, such as 30000 over one.
std::string mapinfo(const std::vector<DjEntry> &entries, int count = -1) {
    std::string bytes = Record(71).u16(45, uint16_t(count < 0 ? entries.size() : count));
    for (const DjEntry &e : entries) {
        // Symbols are padded with spaces to 8 characters and names to 15, which is why the reader
        // hands back "IBM     " and "INTL BUSINESS  "; longer text is cut to those widths.
        std::string symbol = e.symbol, name = e.name;
        symbol.resize(8, ' ');
        name.resize(15, ' ');
        // Entry fields sit at fixed offsets: symbol 0, kind 8, layout 10, first and last stored
        // dates 12 and 14, name 20, record count 45, frequency 47, tag 48 and cusip 61.
        bytes += Record(71)
                     .text(0, symbol).u8(8, uint8_t(e.kind)).u8(10, uint8_t(e.layout)).u16(12, e.first)
                     .u16(14, e.last).text(20, name).u16(45, uint16_t(e.records)).u8(47, uint8_t(e.frequency))
                     .text(48, e.tag).text(61, e.cusip);
    }
    return bytes;
}

// A layout-8 record: interest, volume, high, low, close, open.
std::string record8(uint16_t stored, int32_t oi, int32_t vol, float h, float l, float c, float o) {
    // 26 bytes: the stored date, interest and volume as 32-bit integers, then the four prices as
    // IEEE floats from offset 10.
    return Record(26).u16(0, stored).u32(2, uint32_t(oi)).u32(6, uint32_t(vol)).ieee(10, h).ieee(14, l).ieee(18, c)
        .ieee(22, o);
}

// folder is declared after dir, so it is initialised from a directory that already exists, and
// path() points into it for as long as the fixture lives.
struct DjFolder {
    tqtest::TempDir dir;
    std::string folder = dir.str();
    const char *path() const { return folder.c_str(); }
};

// Requests name a symbol, a dot, then the entry's kind, layout and frequency characters, as in
// "IBM.S8D".
TEST(DowJones, LookupNamesAndHeader) {
    DjFolder f;
    // The first IBM entry has kind 'O', so "IBM.S8D" must match the second one; the expected dates
    // of 1 and 2 and the count of 2 come only from that entry.
    f.dir.write("MAPINFO.DAT", mapinfo({{"IBM", "INTL BUSINESS", 'O'},
                                        {"IBM", "INTL BUSINESS", 'S', '8', 'D', 14977, 14978, 2},
                                        {"A1B", "SLASHED", 'S', '8', 'D', 14977, 14977, 1}}));
    // Two layout-8 records on stored days 14977 and 14978, that is days 1 and 2.
    const std::string data = record8(14977, 5, 600, 2, 1, 1.5f, 1.25f) + record8(14978, 6, 700, 3, 2, 2.5f, 2.25f);
    f.dir.write("IBM.S8D", data);
    // A1B.S8D holds only the first record, so its single close of 1.5 tells its bars apart from
    // IBM's.
    f.dir.write("A1B.S8D", data.substr(0, 26));
    // The entry's name selects it too; the data file is the name as given.
    f.dir.write("Intl Business.S8D", data);
    // The match ignores case, and the reader echoes the requested name back in name whichever form
    // was used.
    for (const char *name : {"IBM.S8D", "ibm.s8d", "Intl Business.S8D"}) {
        Bars s;
        ASSERT_EQ(tqFILEread("DJ", &s.b, f.path(), name, 0, -1, 1), 0) << name;
        EXPECT_STREQ(s.b.name, name);
        EXPECT_STREQ(s.b.symbol, "IBM     ");
        EXPECT_STREQ(s.b.description, "INTL BUSINESS  ");
        EXPECT_STREQ(s.b.cusip, "123456789");
        EXPECT_EQ(s.b.type, 3);
        EXPECT_EQ(s.b.datatype, 5);
        EXPECT_EQ(s.b.frequency, 2);
        EXPECT_EQ(s.b.begindate, 1);  // 1 January 1961
        EXPECT_EQ(s.b.enddate, 2);
        EXPECT_EQ(s.b.reccnt, 2);
        ASSERT_EQ(s.b.barsize, 2);
        // Layout 8: interest from offset 2, volume from offset 6.
        EXPECT_EQ(s.dates(), (std::vector<float>{1, 2}));
        EXPECT_EQ(s.at(s.b.openint, 0), 5.0f);
        EXPECT_EQ(s.at(s.b.volume, 0), 600.0f);
        EXPECT_EQ(s.at(s.b.open, 1), 2.25f);
        // Layout 8 stores no time of day, so time stays 0.
        EXPECT_EQ(s.at(s.b.time, 1), 0.0f);
    }
    Bars slashed;
    // The request "A/B.S8D" is expected to reach the A1B entry and its file.
    ASSERT_EQ(tqFILEread("DJ", &slashed.b, f.path(), "A/B.S8D", 0, -1, 1), 0);
    EXPECT_EQ(slashed.closes(), std::vector<float>{1.5f});
    Bars other;
    // A frequency with no entry and a name without kind, layout and frequency both give -8; a
    // folder that does not exist gives -2.
    EXPECT_EQ(tqFILEread("DJ", &other.b, f.path(), "IBM.S8W", 0, -1, 1), -8);
    EXPECT_EQ(tqFILEread("DJ", &other.b, f.path(), "IB", 0, -1, 1), -8);
    EXPECT_EQ(tqFILEread("DJ", &other.b, (f.folder + "/none").c_str(), "IBM.S8D", 0, -1, 1), -2);
}

TEST(DowJones, RecordLayouts) {
    // Each layout: a record whose fields after the date hold 1, 2, 3 ... in
    // their order (o h l c v i: open, high, low, close, volume, interest).
    const std::map<char, std::string> layouts = {
        {'1', "c"}, {'2', "vc"}, {'3', "hlc"}, {'0', "vhlc"}, {'4', "vhlc"},
        {'5', "hlco"}, {'6', "ihlco"}, {'7', "vhlco"}, {'8', "ivhlco"}, {'9', "iv"},
    };
    // Each record is 2 + 4 × fields bytes; layout 8 with six fields is 26 bytes, the size record8
    // writes, and layout 3 with "hlc" is 14.
    for (const auto &[digit, fields] : layouts) {
        DjFolder f;
        Record r(2 + 4 * fields.size());
        r.u16(0, kOffset + 100);
        for (std::size_t k = 0; k < fields.size(); ++k) {
            // Volume and interest are written as integers and prices as floats, each holding its
            // position plus 1; in layout 2, "vc", volume is 1 and close is 2.
            const bool whole = fields[k] == 'v' || fields[k] == 'i';
            if (whole) r.u32(2 + 4 * k, uint32_t(k + 1));
            else r.ieee(2 + 4 * k, float(k + 1));
        }
        // The entry's first and last dates are 0; its count of 2 matches the two copies of the
        // record in the file.
        f.dir.write("mapinfo.dat", mapinfo({{"X", "X", 'S', digit, 'D', 0, 0, 2}}));
        f.dir.write(std::string("X.S") + digit + "D", r.bytes() + r.bytes());
        Bars s;
        ASSERT_EQ(tqFILEread("DJ", &s.b, f.path(), (std::string("X.S") + digit + "D").c_str(), 0, -1, 1), 0) << digit;
        ASSERT_EQ(s.b.barsize, 2) << digit;  // records of the layout's size
        // The expected value of a field is its position plus 1, or 0 where the layout lacks it;
        // for layout 1, "c", close is 1 and every other column is 0.
        const auto value = [&](char what) {
            const std::size_t k = fields.find(what);
            return k == std::string::npos ? 0.0f : float(k + 1);
        };
        // Checking the second record catches a wrong record stride, since that record would then
        // start at the wrong offset.
        EXPECT_EQ(s.at(s.b.date, 1), 100.0f) << digit;
        EXPECT_EQ(s.at(s.b.open, 1), value('o')) << digit;
        EXPECT_EQ(s.at(s.b.high, 1), value('h')) << digit;
        EXPECT_EQ(s.at(s.b.low, 1), value('l')) << digit;
        EXPECT_EQ(s.at(s.b.close, 1), value('c')) << digit;
        EXPECT_EQ(s.at(s.b.volume, 1), value('v')) << digit;
        EXPECT_EQ(s.at(s.b.openint, 1), value('i')) << digit;
    }
    // A layout character outside 0 to 9 stores no bars; its search cannot run.
    DjFolder f;
    // The 52 bytes are the size of two layout-8 records, so data is present but no layout
    // describes it.
    f.dir.write("mapinfo.dat", mapinfo({{"X", "X", 'S', 'Z', 'D', 0, 0, 2}}));
    f.dir.write("X.SZD", std::string(52, '\1'));
    Bars s;
    EXPECT_EQ(tqFILEread("DJ", &s.b, f.path(), "X.SZD", 0, -1, 1), 0);
    EXPECT_EQ(s.b.barsize, 0);
    // reccnt still reports the catalogue's 2 though no bar is stored.
    EXPECT_EQ(s.b.reccnt, 2);
    EXPECT_EQ(tqFILEfindrec("DJ", f.path(), "X.SZD", 1, 0, nullptr, nullptr), -4);
}

TEST(DowJones, FindRecordAndList) {
    DjFolder f;
    f.dir.write("mapinfo.dat", mapinfo({{"IBM", "INTL BUSINESS", 'S', '8', 'D', 0, 0, 3},
                                        {"T", "TREASURY", 'T', '1', 'W'}}));
    // Records fall on jan3, two days later and a week later; each stored date adds kOffset.
    const uint16_t jan3 = day(2005, 1, 3);
    f.dir.write("IBM.S8D", record8(kOffset + jan3, 0, 0, 1, 1, 1, 1) + record8(kOffset + jan3 + 2, 0, 0, 2, 2, 2, 2) +
                               record8(kOffset + jan3 + 7, 0, 0, 3, 3, 3, 3));
    // The search returns the first record dated on or after the request and writes that record's
    // date; a date past the last record returns -9 and writes the last record's date.
    struct { uint16_t date; int32_t record; uint16_t found; } cases[] = {
        {uint16_t(jan3 - 1), 0, jan3}, {jan3, 0, jan3}, {uint16_t(jan3 + 1), 1, uint16_t(jan3 + 2)},
        {uint16_t(jan3 + 3), 2, uint16_t(jan3 + 7)}, {uint16_t(jan3 + 8), -9, uint16_t(jan3 + 7)},
    };
    for (auto c : cases) {
        uint16_t d = 0, t = 9;
        EXPECT_EQ(tqFILEfindrec("DJ", f.path(), "IBM.S8D", c.date, 0, &d, &t), c.record) << c.date;
        EXPECT_EQ(d, c.found) << c.date;
        // t starts at 9 and comes back 0, since these daily records carry no time.
        EXPECT_EQ(t, 0);
    }
    EXPECT_EQ(tqDJfindrec(f.path(), "IBM.S8D", jan3 + 1, nullptr), 1);
    Bars from;
    // Starting at record 1 skips the first bar, leaving closes 2 and 3.
    ASSERT_EQ(tqFILEread("DJ", &from.b, f.path(), "IBM.S8D", 1, -1, 1), 0);
    EXPECT_EQ(from.closes(), (std::vector<float>{2, 3}));

    const std::string out = f.dir.str() + "/list.txt";
    // Each listing line holds the entry number in 3 places, the symbol padded to 8, frequency,
    // kind, the 15-character name and the tag.
    ASSERT_EQ(tqFILElist("DJ", f.path(), out.c_str(), 0), 0);
    EXPECT_EQ(tqtest::readFile(out), "NUM SYMBOL   D E NAME            TAG\n"
                                     "--- -------- - - --------------- ---\n"
                                     "  1 IBM      D S INTL BUSINESS   TAG\n"
                                     "  2 T        W T TREASURY        TAG\n");
    // A catalogue that counts more entries than it holds.
    f.dir.write("mapinfo.dat", mapinfo({{"IBM", "INTL BUSINESS", 'S', '8', 'D', 0, 0, 3}}, 30000));
    // Listing walks every counted entry, so a count past the file's end gives -4, while the search
    // still finds IBM, the entry the file does hold, and gives -4 for an unknown symbol.
    EXPECT_EQ(tqFILElist("DJ", f.path(), out.c_str(), 0), -4);
    EXPECT_EQ(tqFILEfindrec("DJ", f.path(), "IBM.S8D", jan3, 0, nullptr, nullptr), 0);
    EXPECT_EQ(tqFILEfindrec("DJ", f.path(), "X.S8D", jan3, 0, nullptr, nullptr), -4);
    f.dir.write("mapinfo.dat", "short");
    // A catalogue shorter than its 71-byte header also gives -4, and the list output reads back
    // empty.
    EXPECT_EQ(tqFILElist("DJ", f.path(), out.c_str(), 0), -4);
    EXPECT_EQ(tqtest::readFile(out), "");
}

TEST(DowJones, DamagedDataFiles) {
    DjFolder f;
    // The catalogue counts 30000 records; the file holds 1 and a piece.
    f.dir.write("mapinfo.dat", mapinfo({{"X", "X", 'S', '8', 'D', 0, 0, 30000}, {"N", "N", 'S', '8', 'D', 0, 0, -7}}));
    // X's file holds one whole 26-byte record plus three more bytes.
    f.dir.write("X.S8D", record8(kOffset + 5, 1, 2, 3, 4, 5, 6) + "cut");
    f.dir.write("N.S8D", record8(kOffset + 5, 1, 2, 3, 4, 5, 6));
    Bars s;
    ASSERT_EQ(tqFILEread("DJ", &s.b, f.path(), "X.S8D", 0, -1, 1), 0);
    EXPECT_EQ(s.b.reccnt, 30000);
    EXPECT_EQ(s.b.datasize, 1);  // sized by what the file holds
    EXPECT_EQ(s.b.barsize, 1);
    Bars n;
    ASSERT_EQ(tqFILEread("DJ", &n.b, f.path(), "N.S8D", 0, -1, 1), 0);
    // A negative catalogue count reads as 0 records, so no bar is taken though the file holds one.
    EXPECT_EQ(n.b.reccnt, 0);
    EXPECT_EQ(n.b.barsize, 0);
    // The catalogue naming itself as a data file is read as one.
    f.dir.write("mapinfo.dat", mapinfo({{"MAPINFO", "M", 'D', '1', 'T', 0, 0, 3}}));
    // The entry uses layout 1, six bytes a record, and a count of 3, so three bars are cut from
    // the catalogue's own bytes.
    Bars m;
    EXPECT_EQ(tqFILEread("DJ", &m.b, f.path(), "MAPINFO.DAT", 0, -1, 1), 0);
    EXPECT_EQ(m.b.barsize, 3);
    // The search is only required to return a status of -9 or above.
    EXPECT_GE(tqFILEfindrec("DJ", f.path(), "MAPINFO.DAT", 1, 0, nullptr, nullptr), -9);
}

}  // namespace
