// MetaStock/CompuTrac folders through the access layer: catalogues and data
// files written byte by byte, then the real folders of the shared data.
#include "test_support.h"
#include "vendor_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace {

using vendortest::Bars;
using vendortest::day;
using vendortest::Record;

// One entry of the MASTER catalogue as master() lays it out: file becomes the byte at offset 0 and
// so the number of the data file, fields is written both as a count at offset 4 and as four times
// that count at offset 3, and first and last are packed dates stored as MBF floats at offsets 25
// and 29.
struct MasterEntry {
    int file;
    std::string name, symbol;
    char frequency = 'D';
    int fields = 7;
    float first = 0, last = 0;  // packed dates
};

// Builds a whole MASTER file from 53-byte records: a header whose count at offset 0 is the number
// of entries, then one record per entry. A count of -1 takes entries.size(); any other value lets
// a test claim more entries than are written, as DamagedFiles does with 20000 against one entry.
std::string master(const std::vector<MasterEntry> &entries, int count = -1) {
    std::string bytes = Record(53).u16(0, uint16_t(count < 0 ? entries.size() : count)).u16(2, 255);
    for (const MasterEntry &e : entries) {
        // resize both pads and cuts, so the name always fills exactly 16 bytes and the symbol 14,
        // and neither can run into the next field.
        std::string name = e.name;
        name.resize(16, ' ');
        std::string symbol = e.symbol;
        symbol.resize(14, ' ');
        bytes += Record(53)
                     .u8(0, uint8_t(e.file)).u8(3, uint8_t(e.fields * 4)).u8(4, uint8_t(e.fields))
                     .text(7, name).mbf(25, e.first).mbf(29, e.last).u8(33, uint8_t(e.frequency))
                     .text(36, symbol);
    }
    return bytes;
}

// One entry of the XMASTER catalogue. Unlike MasterEntry, first and last are whole numbers; in the
// tests they are given as YYYYMMDD, such as 20100104.
struct XmasterEntry {
    int file;
    std::string symbol, name;
    uint8_t flags = 0x7f;
    char frequency = 'D';
    int32_t first = 0, last = 0;
};

// Builds an XMASTER file of 150-byte records: a header with two marker bytes and a 32-bit entry
// count at offset 10, then one record per entry.
std::string xmaster(const std::vector<XmasterEntry> &entries) {
    std::string bytes = Record(150).u8(0, 0x5d).u8(1, 0xfe).u32(10, uint32_t(entries.size()));
    // Each entry starts with the byte 1, keeps its file number as 16 bits at offset 65 (256 reads
    // from F256.MWD) and its flags at offset 70; symbol and name are written unpadded.
    for (const XmasterEntry &e : entries)
        bytes += Record(150).u8(0, 1).text(1, e.symbol).text(16, e.name).u8(62, uint8_t(e.frequency))
                     .u16(65, uint16_t(e.file)).u8(70, e.flags).u32(108, uint32_t(e.first)).u32(116, uint32_t(e.last));
    return bytes;
}

// A data file: header record holding T = records + 1, then one record per
// row of field values (written as MBF).
std::string dataFile(const std::vector<std::vector<float>> &rows, int fields, int headerCount = -1) {
    // The header record is as long as a data record, fields * 4 bytes, and holds T at offset 2;
    // with 2 rows T is 3. A headerCount other than -1 writes a damaged count, such as 30000,
    // 0x8000 or 0.
    std::string bytes = Record(std::size_t(fields) * 4).u16(2, uint16_t(headerCount < 0 ? rows.size() + 1 : headerCount));
    for (const auto &row : rows) {
        Record r(std::size_t(fields) * 4);
        // Each value takes the 4 bytes of its field, so value i starts at byte 4 * i of the
        // record.
        for (std::size_t i = 0; i < row.size(); ++i) r.mbf(i * 4, row[i]);
        bytes += r.bytes();
    }
    return bytes;
}

// Daily rows of 7 fields: date, open, high, low, close, volume, open interest.
std::vector<std::vector<float>> dailyRows(int count, float firstPacked = 1050103) {
    std::vector<std::vector<float>> rows;
    for (int i = 0; i < count; ++i) {
        // Keeps every packed date valid and ascending: the day steps through 28 values, the month
        // moves on every 28 rows and the year every 336. From 1050103, row 27 gives 1050130, row
        // 28 gives 1050203 and row 336 gives 1060103.
        const float packed = firstPacked + float(i % 28) + 100.0f * float(i / 28 % 12) + 10000.0f * float(i / 336);
        // Prices grow with the row, so a bar's open of 10 + i shows which record it came from;
        // open interest is always 7.
        rows.push_back({packed, 10.0f + i, 11.0f + i, 9.0f + i, 10.5f + i, 1000.0f + i, 7.0f});
    }
    return rows;
}

// A temporary folder for the CT format. folder is initialised from dir, so dir has to stay
// declared first. read passes its arguments on to tqFILEread; its defaults are to start at record
// 0, take every record (count -1) and let the reader allocate the bars.
struct CtFolder {
    tqtest::TempDir dir;
    std::string folder = dir.str();
    const char *path() const { return folder.c_str(); }
    int16_t read(Bars &s, const char *name, int32_t start = 0, int16_t count = -1, int16_t allocate = 1) const {
        return tqFILEread("CT", &s.b, path(), name, start, count, allocate);
    }
};

// A security can be found by its description, its symbol or its data file name, in any letter
// case. "ABC" finds the symbol "ABC DEF", but "ABC DE", "MY", an empty name and "F03.DAT", a file
// number written with a leading zero, all fail with -8.
TEST(CompuTrac, LookupByNameSymbolOrDataFile) {
    CtFolder f;
    f.dir.write("MASTER", master({{1, "OTHER", "XYZ", 'D', 7, 1050103, 1050104},
                                  {3, "MY STOCK", "ABC DEF", 'D', 7, 1050103, 1050104}}));
    f.dir.write("F1.DAT", dataFile(dailyRows(2), 7));
    // F3.DAT starts in February while its catalogue entry says January, so the assertions below
    // show where each value comes from: begin and end dates from the catalogue, bar dates from the
    // data file.
    f.dir.write("F3.DAT", dataFile(dailyRows(2, 1050203), 7));
    struct { const char *name; int16_t status; } cases[] = {
        {"my stock", 0}, {"MY STOCK", 0}, {"f3.dat", 0}, {"ABC", 0}, {"abc def", 0},
        {"ABC DE", -8},  {"MY", -8},      {"F03.DAT", -8}, {"", -8},
    };
    for (auto c : cases) {
        Bars s;
        ASSERT_EQ(f.read(s, c.name), c.status) << c.name;
        if (c.status != 0) continue;
        EXPECT_STREQ(s.b.name, "F3.DAT") << c.name;
        EXPECT_STREQ(s.b.description, "MY STOCK        ");  // as stored, padding kept
        EXPECT_EQ(std::string(s.b.symbol).substr(0, 7), "ABC DEF");
        // A 'D' entry gives frequency 2; elsewhere 'W' gives 3 and intraday data gives 1.
        EXPECT_EQ(s.b.type, 2);
        EXPECT_EQ(s.b.frequency, 2);
        EXPECT_EQ(s.b.begindate, day(2005, 1, 3));
        EXPECT_EQ(s.b.enddate, day(2005, 1, 4));
        EXPECT_EQ(s.b.reccnt, 2);
        EXPECT_EQ(s.dates(), (std::vector<float>{float(day(2005, 2, 3)), float(day(2005, 2, 4))}));
    }
}

// The XMASTER catalogue alone is enough. The file name is matched in any case ("xmaster"), and a
// file number of 256 or more selects an .MWD data file.
TEST(CompuTrac, XmasterOnlyAndNoCatalogue) {
    CtFolder f;
    Bars s;
    // With no catalogue in the folder, even the data file's own name cannot be found.
    EXPECT_EQ(f.read(s, "F256.MWD"), -8);
    f.dir.write("xmaster", xmaster({{256, "AZM.L", "AZM PLC", 0x7f, 'W', 20100104, 20100709}}));
    // The packed date 1100104 is 4 January 2010, the same day as the catalogue's first date.
    f.dir.write("F256.MWD", dataFile({{1100104, 1, 2, 0.5f, 1.5f, 100, 9}}, 7));
    // The symbol, the name and the data file name are each tried in lower or mixed case, and all
    // three must give the same security.
    for (const char *name : {"azm.l", "AZM PLC", "f256.mwd"}) {
        Bars r;
        ASSERT_EQ(f.read(r, name), 0) << name;
        EXPECT_STREQ(r.b.name, "F256.MWD");
        EXPECT_STREQ(r.b.symbol, "AZM.L");
        EXPECT_EQ(r.b.frequency, 3);
        EXPECT_EQ(r.b.begindate, day(2010, 1, 4));  // YYYYMMDD in this catalogue
        EXPECT_EQ(r.b.enddate, day(2010, 7, 9));
        EXPECT_EQ(r.closes(), std::vector<float>{1.5f});
        EXPECT_EQ(r.at(r.b.openint, 0), 9.0f);
    }
}

// The values a record's fields land in, for each way of finding the map.
struct Fields {
    float date, time, open, high, low, close, volume, openint;
};

// Reads bar 0 of every column. The expected values in ColumnMaps are 0 for any column the map
// leaves out.
Fields firstBar(const Bars &s) {
    return {s.at(s.b.date, 0), s.at(s.b.time, 0),  s.at(s.b.open, 0),   s.at(s.b.high, 0),
            s.at(s.b.low, 0),  s.at(s.b.close, 0), s.at(s.b.volume, 0), s.at(s.b.openint, 0)};
}

// Shows which field of a record each column reads from, under the defaults chosen by frequency and
// field count, under a column description file, and under XMASTER flags.
TEST(CompuTrac, ColumnMaps) {
    // Field 1 of a record is the date, field 2 a time where the map has one,
    // any other field k holds 10 * k.
    const uint16_t d = day(2005, 1, 3), t = tqHMSToJulian(9, 30, 0);
    struct Case {
        const char *what;
        char frequency;
        int fields;        // in the master entry
        std::string dop;   // column description file; empty: none
        uint8_t flags;     // an xmaster entry when non-zero
        int size;          // fields of the records written
        int16_t status;
        Fields expected;
    } cases[] = {
        {"daily 5", 'D', 5, "", 0, 5, 0, {float(d), 0, 0, 20, 30, 40, 50, 0}},
        {"daily 6", 'D', 6, "", 0, 6, 0, {float(d), 0, 20, 30, 40, 50, 60, 0}},
        {"daily 7", 'D', 7, "", 0, 7, 0, {float(d), 0, 20, 30, 40, 50, 60, 70}},
        {"intraday 6", 'I', 6, "", 0, 6, 0, {float(d), float(t), 0, 30, 40, 50, 60, 0}},
        {"intraday 7", 'I', 7, "", 0, 7, 0, {float(d), float(t), 30, 40, 50, 60, 70, 0}},
        {"intraday 8", 'I', 8, "", 0, 8, 0, {float(d), float(t), 30, 40, 50, 60, 70, 80}},
        {"daily 8 has no default", 'D', 8, "", 0, 8, -4, {}},
        {"intraday 5 has no default", 'I', 5, "", 0, 5, -4, {}},
        {"description", 'D', 7, "DATE\r\n\r\nHIGH,2\r\nlow\r\n\r\nClose,x\r\nVOL\r\n\x1a", 0, 5, 0,
         {float(d), 0, 0, 20, 30, 40, 50, 0}},
        {"description with an unknown word", 'D', 7, "DATE\nX\nCLOSE\n", 0, 3, 0, {float(d), 0, 0, 0, 0, 30, 0, 0}},
        {"empty description", 'D', 7, "\r\n\x1a", 0, 7, -4, {}},
        {"xmaster time and interest", 'D', 0, "", 0x80 | 0x40, 7, 0, {float(d), float(t), 0, 30, 40, 50, 60, 70}},
        {"xmaster open", 'D', 0, "", 0x20, 6, 0, {float(d), 0, 20, 30, 40, 50, 60, 0}},
    };
    for (const Case &c : cases) {
        CtFolder f;
        // Builds a row of c.size fields: field 1 is the date and field k is 10 * k. In "daily 5"
        // the values 20 to 50 land in high, low, close and volume, so with 5 fields no open is
        // read.
        std::vector<float> row = {1050103};
        for (int k = 2; k <= c.size; ++k) row.push_back(10.0f * float(k));
        // Only the cases that expect a time put the packed time 93000 into field 2, in place of
        // 20.
        if (c.expected.time != 0) row[1] = 93000;
        // Cases with flags use only an XMASTER entry numbered 300, so their data file is F300.MWD.
        // The catalogue does not give the field count; the map then comes from the flags alone.
        if (c.flags) {
            f.dir.write("XMASTER", xmaster({{300, "X", "X", c.flags}}));
            f.dir.write("F300.MWD", dataFile({row, row}, c.size));
        } else {
            // In "description" the master entry says 7 fields but the records hold 5; the five
            // named lines of the description set the map, with blank lines skipped, ",2" and ",x"
            // tails ignored and letter case not mattering. An unknown word leaves its field
            // unmapped, and a description with no words fails with -4.
            f.dir.write("MASTER", master({{1, "X", "X", c.frequency, c.fields}}));
            f.dir.write("F1.DAT", dataFile({row, row}, c.size));
            // The description file shares the data file's number, F1.DOP, and is written only when
            // the case has one.
            if (!c.dop.empty()) f.dir.write("F1.DOP", c.dop);
        }
        Bars s;
        ASSERT_EQ(f.read(s, "X"), c.status) << c.what;
        if (c.status != 0) continue;
        // Two identical rows are written, so a good read always gives 2 bars, and bar 0 is enough
        // to check the map.
        ASSERT_EQ(s.b.barsize, 2) << c.what;
        const Fields got = firstBar(s);
        const Fields &e = c.expected;
        EXPECT_EQ(got.date, e.date) << c.what;
        EXPECT_EQ(got.time, e.time) << c.what;
        EXPECT_EQ(got.open, e.open) << c.what;
        EXPECT_EQ(got.high, e.high) << c.what;
        EXPECT_EQ(got.low, e.low) << c.what;
        EXPECT_EQ(got.close, e.close) << c.what;
        EXPECT_EQ(got.volume, e.volume) << c.what;
        EXPECT_EQ(got.openint, e.openint) << c.what;
    }
}

// With 100 records T is 101, and the reader reports 100 records.
TEST(CompuTrac, RecordCountStartAndLastRecords) {
    CtFolder f;
    f.dir.write("MASTER", master({{1, "S", "S"}}));
    f.dir.write("F1.DAT", dataFile(dailyRows(100), 7));  // T = 101
    Bars all;
    ASSERT_EQ(f.read(all, "S"), 0);
    EXPECT_EQ(all.b.reccnt, 100);
    EXPECT_EQ(all.b.barsize, 100);

    Bars beyond;
    // Starting at 100 of 100 records leaves nothing to read when 10 are asked for, so the result
    // is -9; the header fields are still filled.
    EXPECT_EQ(f.read(beyond, "S", 100, 10), -9);
    EXPECT_EQ(beyond.b.reccnt, 100);  // the header is filled all the same
    EXPECT_EQ(beyond.b.barsize, 0);
    // With count -1 nothing is wanted from start 100 on: only the header.
    Bars none;
    EXPECT_EQ(f.read(none, "S", 100), 0);
    EXPECT_EQ(none.b.reccnt, 100);

    Bars last;
    // Bars allocated beforehand (allocate 0) with room for 30. Start -1 then reads the last 30
    // records: bar 0 has open 10 + 70 from record 70, since 100 - 30 = 70, and bar 29 comes from
    // record 99.
    ASSERT_EQ(tqAllocBars(&last.b, 30), 0);
    ASSERT_EQ(f.read(last, "S", -1, -1, 0), 0);
    ASSERT_EQ(last.b.barsize, 30);
    EXPECT_EQ(last.at(last.b.open, 0), 10.0f + 70);
    EXPECT_EQ(last.at(last.b.open, 29), 10.0f + 99);

    Bars header;
    ASSERT_EQ(tqAllocBars(&header.b, 5), 0);
    // Count 0 reads the header only; the 5 bars allocated earlier keep barsize at 5.
    ASSERT_EQ(f.read(header, "S", 0, 0, 0), 0);
    EXPECT_EQ(header.b.barsize, 5);
    EXPECT_EQ(header.b.reccnt, 100);
    EXPECT_STREQ(header.b.name, "F1.DAT");
}

// Finding a record returns the first record at or after the wanted date (and time), and writes
// that record's date and time. Past the last record it returns -9 and writes the last record's
// values.
TEST(CompuTrac, FindRecord) {
    CtFolder f;
    f.dir.write("MASTER", master({{1, "D", "D"}, {2, "I", "I", 'I', 6}}));
    // Daily: 3 January, 5 January and 5 January again, 10 January.
    f.dir.write("F1.DAT", dataFile({{1050103, 1, 1, 1, 1, 1, 0}, {1050105, 2, 2, 2, 2, 2, 0},
                                    {1050105, 3, 3, 3, 3, 3, 0}, {1050110, 4, 4, 4, 4, 4, 0}}, 7));
    // Intraday: 5 January at 9:30, 10:00 and 10:30.
    f.dir.write("F2.DAT", dataFile({{1050105, 93000, 1, 1, 1, 1}, {1050105, 100000, 2, 2, 2, 2},
                                    {1050105, 103000, 3, 3, 3, 3}}, 6));
    // Intraday times come from the packed times 93000, 100000 and 103000 written in field 2.
    const uint16_t t930 = tqHMSToJulian(9, 30, 0), t1000 = tqHMSToJulian(10, 0, 0), t1030 = tqHMSToJulian(10, 30, 0);
    struct { const char *name; uint16_t date, time; int32_t record; uint16_t foundDate, foundTime; } cases[] = {
        {"D", day(2005, 1, 1), 0, 0, day(2005, 1, 3), 0},
        {"D", day(2005, 1, 3), 0, 0, day(2005, 1, 3), 0},
        {"D", day(2005, 1, 4), 0, 1, day(2005, 1, 5), 0},
        {"D", day(2005, 1, 7), 0, 3, day(2005, 1, 10), 0},
        {"D", day(2005, 1, 11), 0, -9, day(2005, 1, 10), 0},
        {"I", day(2005, 1, 5), tqHMSToJulian(9, 45, 0), 1, day(2005, 1, 5), t1000},
        {"I", day(2005, 1, 5), t930, 0, day(2005, 1, 5), t930},
        {"I", day(2005, 1, 5), tqHMSToJulian(11, 0, 0), -9, day(2005, 1, 5), t1030},
    };
    for (auto c : cases) {
        // d and t start at 7, so each case shows that both are overwritten, and that daily data
        // gives a time of 0.
        uint16_t d = 7, t = 7;
        // The format name is given in lower case here, "ct", and must still be accepted.
        EXPECT_EQ(tqFILEfindrec("ct", f.path(), c.name, c.date, c.time, &d, &t), c.record) << c.name << c.date;
        EXPECT_EQ(d, c.foundDate) << c.name << c.date;
        EXPECT_EQ(t, c.foundTime) << c.name << c.date;
    }
    // The CT search can also be called directly, and both output pointers may be null.
    EXPECT_EQ(tqCTfindrec(f.path(), "D", day(2005, 1, 4), 0, nullptr, nullptr), 1);
    EXPECT_EQ(tqFILEfindrec("CT", f.path(), "NONE", 1, 0, nullptr, nullptr), -8);
}

// The listing has two heading lines and one line per entry: MASTER entries first, then XMASTER
// entries. Names from MASTER keep their 16-character padding, while names from XMASTER are printed
// as stored.
TEST(CompuTrac, List) {
    CtFolder f;
    const std::string out = f.dir.str() + "/list.txt";
    MasterEntry dir{9, "SUB", "", 'D'};
    f.dir.write("Master", master({{1, "MY STOCK", "ABC", 'D'}, dir, {2, "SECOND", "DEF", 'W'}}));
    // A "<DIR>" mark at offset 18 lies inside the name field.
    std::string bytes = tqtest::readFile(f.dir.str() + "/Master");
    // Record 2 of the file, after the header and the first entry, is the "SUB" entry; offset 18
    // lies inside its name field, which starts at 7. The marked entry is left out of the listing,
    // and file 9 shows up nowhere in the expected text.
    bytes.replace(53 * 2 + 18, 5, "<DIR>");
    f.dir.write("Master", bytes);
    f.dir.write("XMASTER", xmaster({{256, "AZM.L", "AZM PLC", 0x7f, 'D'}}));
    ASSERT_EQ(tqFILElist("CT", f.path(), out.c_str(), 0), 0);
    EXPECT_EQ(tqtest::readFile(out),
              "Number Freq Symbol           Name\n"
              "------ ---- ------           ----\n"
              "     1 D    ABC              MY STOCK        \n"
              "     2 W    DEF              SECOND          \n"
              "   256 D    AZM.L            AZM PLC\n");
    // Mode 1 appends to the file, so after writing the same listing a second time the file is
    // exactly twice as long.
    ASSERT_EQ(tqFILElist("CT", f.path(), out.c_str(), 1), 0);  // appended
    EXPECT_EQ(tqtest::readFile(out).size(), 2 * std::string("Number Freq Symbol           Name\n"
                                                             "------ ---- ------           ----\n"
                                                             "     1 D    ABC              MY STOCK        \n"
                                                             "     2 W    DEF              SECOND          \n"
                                                             "   256 D    AZM.L            AZM PLC\n").size());
    // An output path inside a folder that does not exist makes the listing fail with -2.
    EXPECT_EQ(tqFILElist("CT", f.path(), (f.dir.str() + "/no/such/folder/x").c_str(), 0), -2);
}

// Bad counts and cut files never stop a read: the number of bars follows the whole records the
// file really holds. A count of 0x8000 is negative as 16 bits, and 30000 is far beyond the file,
// yet both give 3 bars.
TEST(CompuTrac, DamagedFiles) {
    // Each case: a master entry of 7 daily fields and a data file as given.
    struct Case {
        const char *what;
        std::string data;
        int16_t status;
        int barsize;
    } cases[] = {
        {"empty data file", "", 0, 0},
        {"count beyond the file", dataFile(dailyRows(3), 7, 30000), 0, 3},
        {"negative count", dataFile(dailyRows(3), 7, 0x8000), 0, 3},
        {"count of 0", dataFile(dailyRows(3), 7, 0), 0, 0},
        {"cut record", dataFile(dailyRows(3), 7).substr(0, 4 * 28 - 5), 0, 2},
    };
    for (const Case &c : cases) {
        CtFolder f;
        f.dir.write("MASTER", master({{1, "S", "S"}}));
        f.dir.write("F1.DAT", c.data);
        Bars s;
        ASSERT_EQ(f.read(s, "S"), c.status) << c.what;
        EXPECT_EQ(s.b.barsize, c.barsize) << c.what;
        // The bar set is sized by what the file holds, not by its count.
        EXPECT_LE(s.b.datasize, 3) << c.what;
    }

    // Values with no finite single form read as 0; a date of 0 is day 0.
    CtFolder f;
    f.dir.write("MASTER", master({{1, "S", "S"}}));
    // The record starts at byte 28 and the open at byte 4 of it; byte 3 of an MBF value is its
    // exponent. The date is 0 and the low, at 3, is left whole so it can be checked.
    std::string data = dataFile({{0, 1, 2, 3, 4, 5, 6}}, 7);
    data[28 + 4 + 3] = 1;   // open: exponent byte 1 turns into an IEEE NaN or infinity
    data[28 + 8 + 3] = 2;   // high
    f.dir.write("F1.DAT", data);
    Bars s;
    ASSERT_EQ(f.read(s, "S"), 0);
    EXPECT_EQ(s.at(s.b.date, 0), 0.0f);
    EXPECT_EQ(s.at(s.b.open, 0), 0.0f);
    EXPECT_EQ(s.at(s.b.high, 0), 0.0f);
    EXPECT_EQ(s.at(s.b.low, 0), 3.0f);

    // A catalogue that counts more entries than it holds, and one cut short.
    CtFolder g;
    // The MASTER file claims 20000 entries but holds one, and S is still found. The XMASTER file
    // is cut at 200 bytes, 50 bytes into its only entry, so T is not found.
    g.dir.write("MASTER", master({{1, "S", "S"}}, 20000));
    g.dir.write("XMASTER", xmaster({{256, "T", "T"}}).substr(0, 200));
    g.dir.write("F1.DAT", dataFile(dailyRows(1), 7));
    Bars t, u;
    EXPECT_EQ(g.read(t, "S"), 0);
    EXPECT_EQ(g.read(u, "T"), -8);
    // An entry naming the catalogue's own file number is just a data file.
    g.dir.write("MASTER", master({{0, "S", "S"}}));
    g.dir.write("F0.DAT", tqtest::readFile(g.dir.str() + "/MASTER"));
    Bars v;
    EXPECT_EQ(g.read(v, "S"), 0);
}

// ---- the real folders --------------------------------------------------------------

const std::string kA1 = "A1_metastock_italy_okomarov";
const std::string kA2 = "A2_metastock_atem_fixtures";
const std::string kA3 = "A3_metastock_asx_mining_szalik";

// Paths of the shared data that these tests need; TQ_REQUIRE_SHARED_DATA checks for them before
// each test uses them.
std::string shared(const std::string &relative) { return (tqtest::sharedData() / relative).string(); }

// Names of the data files in a folder (F<n>.DAT and F<n>.MWD).
std::vector<std::string> dataFiles(const std::string &folder) {
    std::vector<std::string> names;
    for (const auto &entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        // Keeps names that start with 'F', are longer than 4 characters and end in .DAT or .MWD.
        // The sort is by text, so F10.DAT comes before F2.DAT.
        if (name.size() > 4 && name[0] == 'F' && (name.ends_with(".DAT") || name.ends_with(".MWD"))) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Every security of a folder reads whole: as many bars as records, dates
// ascending and agreeing with the catalogue's first and last dates.
long readWholeFolder(const std::string &folder, bool catalogueDatesAgree) {
    // Adds up the bars of every data file found through a catalogue. Files no catalogue names (-8)
    // are skipped and not counted, and every other status fails the test. Dates must be ascending
    // and above 0; with catalogueDatesAgree, the first and last bar dates must also equal the
    // catalogue's begin and end dates.
    long total = 0;
    for (const std::string &name : dataFiles(folder)) {
        Bars s;
        const int16_t status = tqFILEread("CT", &s.b, folder.c_str(), name.c_str(), 0, -1, 1);
        if (status == -8) continue;  // a data file no catalogue names
        EXPECT_EQ(status, 0) << name;
        EXPECT_STREQ(s.b.name, name.c_str());
        EXPECT_EQ(s.b.barsize, s.b.reccnt) << name;
        const std::vector<float> dates = s.dates();
        EXPECT_TRUE(std::is_sorted(dates.begin(), dates.end())) << name;
        EXPECT_TRUE(std::all_of(dates.begin(), dates.end(), [](float d) { return d > 0; })) << name;
        if (catalogueDatesAgree && !dates.empty()) {
            EXPECT_EQ(dates.front(), s.b.begindate) << name;
            EXPECT_EQ(dates.back(), s.b.enddate) << name;
        }
        total += s.b.barsize;
    }
    return total;
}

TEST(CompuTracRealFolders, ItalyDailyEveryFile) {
    TQ_REQUIRE_SHARED_DATA(kA1);
    const std::string folder = shared(kA1);
    EXPECT_EQ(readWholeFolder(folder, true), 48555);  // 255 master and 207 xmaster securities
    EXPECT_EQ(dataFiles(folder).size(), 462u);

    // Found through the mixed-case catalogues by symbol and by name.
    Bars s;
    // "asr" is found by symbol and "rcf group" by name. The first read uses a MASTER entry
    // (F1.DAT); the second uses an XMASTER one (F256.MWD).
    ASSERT_EQ(tqFILEread("CT", &s.b, folder.c_str(), "asr", 0, -1, 1), 0);
    EXPECT_STREQ(s.b.name, "F1.DAT");
    EXPECT_STREQ(s.b.description, "A.S. ROMA       ");
    Bars x;
    ASSERT_EQ(tqFILEread("CT", &x.b, folder.c_str(), "rcf group", 0, -1, 1), 0);
    EXPECT_STREQ(x.b.name, "F256.MWD");
    EXPECT_EQ(x.b.begindate, day(2010, 1, 5));
    EXPECT_EQ(x.at(x.b.date, 0), day(2010, 1, 5));
    EXPECT_FLOAT_EQ(x.at(x.b.close, 0), 0.942f);
    EXPECT_EQ(x.at(x.b.volume, 0), 2850.0f);

    // The listing has a line for each of the 462 securities.
    tqtest::TempDir out;
    const std::string list = out.str() + "/list.txt";
    ASSERT_EQ(tqFILElist("CT", folder.c_str(), list.c_str(), 0), 0);
    std::istringstream lines(tqtest::readFile(list));
    int count = 0;
    for (std::string line; std::getline(lines, line);) ++count;
    // The 2 heading lines plus one line for each of the 462 data files.
    EXPECT_EQ(count, 2 + 462);
}

TEST(CompuTracRealFolders, ItalyIntradayBeyondTheCap) {
    TQ_REQUIRE_SHARED_DATA(kA1 + "/Intraday");
    const std::string folder = shared(kA1 + "/Intraday");
    // 64,885 one-minute records: more than a signed 16-bit record count holds.
    Bars head;
    ASSERT_EQ(tqFILEread("CT", &head.b, folder.c_str(), "FIB30", 0, -1, 1), 0);
    EXPECT_EQ(head.b.reccnt, 64885);
    // Reading all of it with allocate 1 gives 16000 bars, while reccnt still reports the full
    // 64885.
    EXPECT_EQ(head.b.barsize, 16000);
    EXPECT_EQ(head.b.frequency, 1);
    EXPECT_EQ(head.at(head.b.date, 0), day(2003, 1, 2));
    EXPECT_EQ(head.at(head.b.time, 0), tqHMSToJulian(9, 16, 0));

    // Read in pieces, all of it, in date and time order.
    long total = 0;
    float lastKey = 0;
    // Starts 0, 16000, 32000, 48000 and 64000: four full pieces and a last one of 885 bars, 64885
    // in all.
    for (int32_t start = 0; start < 64885; start += 16000) {
        Bars s;
        ASSERT_EQ(tqFILEread("CT", &s.b, folder.c_str(), "F1.DAT", start, 16000, 1), 0);
        for (int i = 0; i < s.b.barsize; ++i) {
            // Date and time joined into one key, so a single comparison checks the order across
            // days and across pieces.
            const float key = s.at(s.b.date, i) * 65536.0f + s.at(s.b.time, i);
            ASSERT_GE(key, lastKey) << start + i;
            lastKey = key;
        }
        total += s.b.barsize;
    }
    EXPECT_EQ(total, 64885);
    EXPECT_EQ(uint16_t(lastKey / 65536.0f), day(2003, 7, 4));

    // The search finds the first minute of a day from its day number.
    uint16_t d = 0, t = 0;
    // With time 0 the search stops at the first record of 4 July. Reading from the record before
    // it shows that this earlier record falls on an earlier day, and that the found record's time
    // equals t.
    const int32_t record = tqFILEfindrec("CT", folder.c_str(), "FIB30", day(2003, 7, 4), 0, &d, &t);
    ASSERT_GT(record, 0);
    EXPECT_EQ(d, day(2003, 7, 4));
    Bars before;
    ASSERT_EQ(tqFILEread("CT", &before.b, folder.c_str(), "FIB30", record - 1, 2, 1), 0);
    EXPECT_LT(before.at(before.b.date, 0), day(2003, 7, 4));
    EXPECT_EQ(before.at(before.b.time, 1), t);
}

TEST(CompuTracRealFolders, AsxMiningEveryFile) {
    TQ_REQUIRE_SHARED_DATA(kA3);
    EXPECT_EQ(readWholeFolder(shared(kA3), true), 359631);
    // Names with apostrophes and dashes, in a catalogue sorted by name.
    Bars s;
    // The name is looked up as written, dash and all.
    ASSERT_EQ(tqFILEread("CT", &s.b, shared(kA3).c_str(), "A-Cap Resources", 0, -1, 1), 0);
    EXPECT_GT(s.b.barsize, 0);
}

// ---- A2: against an independent decoder's output ------------------------------------

std::vector<std::vector<std::string>> csv(const std::string &relative) {
    // Reads a CSV file of the shared data: the heading line is skipped and each other line is
    // split at every comma, with no quoting handled.
    std::vector<std::vector<std::string>> rows;
    std::istringstream in(tqtest::readFile(shared(relative)));
    std::string line;
    std::getline(in, line);  // heading
    while (std::getline(in, line)) {
        std::vector<std::string> fields;
        std::istringstream f(line);
        for (std::string field; std::getline(f, field, ',');) fields.push_back(field);
        rows.push_back(fields);
    }
    return rows;
}

uint16_t isoDay(const std::string &text) {
    // Takes text of the form YYYY-MM-DD; "2005-01-03" gives day(2005, 1, 3).
    return day(std::stoi(text.substr(0, 4)), std::stoi(text.substr(5, 2)), std::stoi(text.substr(8, 2)));
}

std::string trimmed(std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

// Symbol table rows: symbol, long name, frequency letter, from, to, file
// number, file name ... each compared with the header of a read.
void expectSymbolTable(const std::string &folder, const std::string &expected, std::map<std::string, std::string> &files) {
    const auto rows = csv(kA2 + "/expected/" + expected);
    ASSERT_FALSE(rows.empty());
    for (const auto &row : rows) {
        if (row[9] == "E") continue;  // an entry only the extra catalogue has
        Bars s;
        ASSERT_EQ(tqFILEread("CT", &s.b, shared(kA2 + "/" + folder).c_str(), row[6].c_str(), 0, 0, 0), 0) << row[6];
        EXPECT_EQ(trimmed(s.b.symbol), row[0]);
        EXPECT_EQ(trimmed(s.b.description), row[1]);
        EXPECT_EQ(s.b.frequency, std::string("IDWMQY").find(row[2]) + 1) << row[6];
        EXPECT_EQ(s.b.begindate, isoDay(row[3])) << row[6];
        EXPECT_EQ(s.b.enddate, isoDay(row[4])) << row[6];
        files[row[0]] = row[6];
    }
}

// Bar rows: symbol, date, time, open, high, low, close, volume, open
// interest; every bar of each security, in order.
void expectBars(const std::string &folder, const std::string &expected, const std::map<std::string, std::string> &files,
                bool wholeVolumes) {
    const auto rows = csv(kA2 + "/expected/" + expected);
    ASSERT_FALSE(rows.empty());
    std::map<std::string, std::vector<std::vector<std::string>>> bySymbol;
    // The map sorts the securities by symbol, while the rows of each security keep their order in
    // the file, which is the bar order.
    for (const auto &row : rows) bySymbol[row[0]].push_back(row);
    for (const auto &[symbol, bars] : bySymbol) {
        const auto file = files.find(symbol);
        if (file == files.end()) continue;  // known only to the extra catalogue
        Bars s;
        ASSERT_EQ(tqFILEread("CT", &s.b, shared(kA2 + "/" + folder).c_str(), file->second.c_str(), 0, -1, 1), 0);
        ASSERT_EQ(s.b.barsize, int(bars.size())) << symbol;
        for (int i = 0; i < s.b.barsize; ++i) {
            const auto &row = bars[std::size_t(i)];
            EXPECT_EQ(s.at(s.b.date, i), isoDay(row[1])) << symbol << i;
            // Times are read as HH:MM:SS from fixed positions 0, 3 and 6.
            const int h = std::stoi(row[2].substr(0, 2)), m = std::stoi(row[2].substr(3, 2)),
                      sec = std::stoi(row[2].substr(6, 2));
            EXPECT_EQ(s.at(s.b.time, i), tqHMSToJulian(int16_t(h), int16_t(m), int16_t(sec))) << symbol << i;
            const TqArray *prices[] = {&s.b.open, &s.b.high, &s.b.low, &s.b.close};
            for (int k = 0; k < 4; ++k)
                EXPECT_NEAR(s.at(*prices[k], i), std::stod(row[std::size_t(3 + k)]), 5.1e-6 + 1e-6 * std::stod(row[std::size_t(3 + k)]))
                    << symbol << i << " field " << k;
            // Volumes and interest are printed rounded to whole numbers.
            EXPECT_NEAR(s.at(s.b.volume, i), std::stod(row[7]), wholeVolumes ? 0.5 : 5.1e-6) << symbol << i;
            EXPECT_NEAR(s.at(s.b.openint, i), std::stod(row[8]), 0.5) << symbol << i;
        }
    }
}

TEST(CompuTracRealFolders, AtemBbfinanceUnsortedCatalogueAndBrokenXmaster) {
    TQ_REQUIRE_SHARED_DATA(kA2 + "/expected/bbfinance.02.csv");
    std::map<std::string, std::string> files;
    expectSymbolTable("msdir_bbfinance", "bbfinance.02.csv", files);
    // 40 securities come from the catalogues this reader uses. Rows marked "E" are only in the
    // extra catalogue and are skipped.
    EXPECT_EQ(files.size(), 40u);
    expectBars("msdir_bbfinance", "bbfinance.01.csv", files, true);
    // F16 is in no catalogue this reader uses, and has no data file.
    Bars s;
    EXPECT_EQ(tqFILEread("CT", &s.b, shared(kA2 + "/msdir_bbfinance").c_str(), "F16.DAT", 0, -1, 1), -8);
}

TEST(CompuTracRealFolders, AtemEquisAndStooq) {
    TQ_REQUIRE_SHARED_DATA(kA2 + "/expected/odds.07.csv");
    std::map<std::string, std::string> equis;
    expectSymbolTable("msdir_equis_b", "odds.07.csv", equis);
    EXPECT_EQ(equis.size(), 4u);
    expectBars("msdir_equis_b", "odds.01.csv", equis, true);

    std::map<std::string, std::string> stooq;
    expectSymbolTable("msdir_stooq", "stooq.01.csv", stooq);
    expectBars("msdir_stooq", "stooq.02.csv", stooq, true);

    // Volumes with fractions, as the independent decoder prints them.
    const std::map<std::string, std::string> f12 = {{"F12.DAT", "F12.DAT"}};
    // The second column of each row is the volume with its fractions, compared bar by bar with
    // F12.DAT.
    const auto rows = csv(kA2 + "/expected/float-x.02.csv");
    Bars s;
    ASSERT_EQ(tqFILEread("CT", &s.b, shared(kA2 + "/msdir_equis_a").c_str(), "F12.DAT", 0, -1, 1), 0);
    ASSERT_EQ(s.b.barsize, int(rows.size()));
    for (int i = 0; i < s.b.barsize; ++i) EXPECT_NEAR(s.at(s.b.volume, i), std::stod(rows[std::size_t(i)][1]), 5.1e-6);
}

TEST(CompuTracRealFolders, AtemEquisEveryFileAndTheLargeListing) {
    TQ_REQUIRE_SHARED_DATA(kA2 + "/msdir_equis_a");
    const std::string folder = shared(kA2 + "/msdir_equis_a");
    // Trimmed data files: dates agree with the catalogue's first date only.
    EXPECT_EQ(readWholeFolder(folder, false), 11331);
    tqtest::TempDir out;
    const std::string list = out.str() + "/list.txt";
    ASSERT_EQ(tqFILElist("CT", folder.c_str(), list.c_str(), 0), 0);
    std::istringstream lines(tqtest::readFile(list));
    int count = 0;
    for (std::string line; std::getline(lines, line);) ++count;
    // 2 heading lines, then 255 MASTER entries and 2591 XMASTER entries.
    EXPECT_EQ(count, 2 + 255 + 2591);
}

}  // namespace
