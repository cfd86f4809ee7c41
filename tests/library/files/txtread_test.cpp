// Text price files through the access layer and the text reader.
#include "core/internal.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Owns a bar set for the length of a test and frees it at the end, whether the read filled it or
// not.
struct Bars {
    TqBars b{};
    ~Bars() { tqFreeBars(&b); }
};

// A folder with a column description "INFO" and price files: column 1 the
// date (CCYYMMDD), column 2 the close, the record number as the close.
struct PriceFolder {
    tqtest::TempDir dir;
    explicit PriceFolder(const std::string &info = "delimit=,\ndt=1\ncl=2\ndtformat=CCYYMMDD\n") {
        dir.write("INFO", info);
    }
    const char *folder() const { return folderText.c_str(); }
    // Initialised from dir, so it has to stay declared after dir; members are built in declaration
    // order.
    std::string folderText = dir.str();

    // count records numbered from 0, each "date,number".
    void numbered(const std::string &name, int count, const std::string &head = "") {
        std::string text = head;
        // Record i holds the close i, so the closes read back show which records were read.
        for (int i = 0; i < count; ++i) text += "20050101," + std::to_string(i) + "\n";
        dir.write(name, text);
    }
};

std::vector<float> closes(const TqBars &b) {
    std::vector<float> out;
    // Reads only the first barsize items, which are the bars actually stored, not the whole
    // capacity.
    for (uint16_t i = 0; i < uint16_t(b.barsize); ++i) out.push_back(tqGetArrayItem(&b.close, i));
    return out;
}

std::vector<float> range(int from, int to) {  // from .. to - 1
    std::vector<float> out;
    for (int i = from; i < to; ++i) out.push_back(float(i));
    return out;
}

TEST(TxtRead, DownloadedFileThroughTheInstalledDescription) {
    tqtest::TempDir dir;
    // Uses a copy of the installed description, which has skip 1, columns 1 to 6 for date through
    // volume, and no time or open interest column.
    dir.write("TXTINFO.TXT", tqtest::readFile(std::string(TQ_APP_RESOURCES_DIR) + "/TXTINFO.TXT"));
    dir.write("NOK1V_HE.txt",
              "DATE,OPEN,HIGH,LOW,CLOSE,VOLUME\r\n05/01/03,1.5,2,1,1.75,12000\r\n"
              "05/01/04,1.75,2.5,1.25,2.25,13000\r\n05/01/05,2.25,2.5,2,2.5,9000");
    Bars s;
    ASSERT_EQ(tqAllocBars(&s.b, 3500), 0);
    // Arguments: description key, bar set, folder, file, start record, count (-1 for all) and an
    // allocate flag; with allocate 0 the existing 3500 places are kept, so datasize stays 3500
    // while barsize is 3.
    ASSERT_EQ(tqFILEread("TXTINFO.TXT", &s.b, dir.str().c_str(), "NOK1V_HE.txt", 0, -1, 0), 0);
    EXPECT_EQ(s.b.barsize, 3);
    EXPECT_EQ(s.b.datasize, 3500);
    EXPECT_EQ(s.b.reccnt, 3);
    // 7 is the code tqFILEtype gives for a text description.
    EXPECT_EQ(s.b.type, 7);
    EXPECT_STREQ(s.b.path, dir.str().c_str());
    EXPECT_STREQ(s.b.name, "NOK1V_HE.txt");
    EXPECT_STREQ(s.b.description, "NOK1V_HE.txt");
    const float expected[3][7] = {
        {float(tqYMDToJulian(2005, 1, 3)), 1.5f, 2, 1, 1.75f, 12000, 0},
        {float(tqYMDToJulian(2005, 1, 4)), 1.75f, 2.5f, 1.25f, 2.25f, 13000, 0},
        {float(tqYMDToJulian(2005, 1, 5)), 2.25f, 2.5f, 2, 2.5f, 9000, 0},
    };
    const TqArray *fields[7] = {&s.b.date, &s.b.open, &s.b.high, &s.b.low, &s.b.close, &s.b.volume, &s.b.openint};
    for (uint16_t i = 0; i < 3; ++i) {
        for (int f = 0; f < 7; ++f) EXPECT_EQ(tqGetArrayItem(fields[f], i), expected[i][f]) << i << " " << f;
        // The description has no time column, so each time reads as 0.
        EXPECT_EQ(tqGetArrayItem(&s.b.time, i), 0.0f);
    }
}

TEST(TxtRead, ColumnsFieldsAndDates) {
    // The "_" in delimit stands for a space, so space, ";" and "," all separate columns; skip 2
    // drops the first two lines, including the first line of prices.
    PriceFolder p("delimit = _;,\nskip=2\ndt=1\nti=2\nop=3\nhi=4\nlo=5\ncl=6\nvol=7\noi=8\n"
                  "dtformat=MM_DD_YY\ntiformat=HH_MM\n");
    p.dir.write("P", "12/31/99 09:30 1 2 3 4 5 6\nheading lines are never read: 1,2,3\n"
                     "12/31/99;;09:31 ,1 2;3\n"      // runs of delimiters are one break
                     "  \"01/02/05\" 10:00 7 8 9 10 11 12 13 14\n"
                     "01/03/05 10:01 NaN inf 0x1A -infinity 1e999 -2.5e1\n");
    Bars s;
    ASSERT_EQ(tqFILEread("INFO", &s.b, p.folder(), "P", 0, -1, 1), 0);
    ASSERT_EQ(s.b.barsize, 3);
    EXPECT_EQ(s.b.reccnt, 3);
    auto item = [&](const TqArray &a, uint16_t i) { return tqGetArrayItem(&a, i); };
    // Bar 0 comes from the third line: "12/31/99", "09:31", "1", "2", "3". Year 99 reads as 1999,
    // while "05" further down reads as 2005.
    EXPECT_EQ(item(s.b.date, 0), tqYMDToJulian(1999, 12, 31));
    EXPECT_EQ(item(s.b.time, 0), tqHMSToJulian(9, 31, 0));
    EXPECT_EQ(item(s.b.open, 0), 1.0f);
    EXPECT_EQ(item(s.b.high, 0), 2.0f);
    EXPECT_EQ(item(s.b.low, 0), 3.0f);
    // Column 6 is the close, and this line has only five columns.
    EXPECT_EQ(item(s.b.close, 0), 0.0f);  // the line has fewer columns
    EXPECT_EQ(item(s.b.openint, 0), 0.0f);
    EXPECT_EQ(item(s.b.date, 1), tqYMDToJulian(2005, 1, 2));  // blanks and a quote before the date
    EXPECT_EQ(item(s.b.close, 1), 10.0f);
    EXPECT_EQ(item(s.b.openint, 1), 12.0f);
    // Text that is not a plain decimal number reads as 0 ("0x1A" as its 0).
    EXPECT_EQ(item(s.b.open, 2), 0.0f);
    EXPECT_EQ(item(s.b.high, 2), 0.0f);
    EXPECT_EQ(item(s.b.low, 2), 0.0f);
    EXPECT_EQ(item(s.b.close, 2), 0.0f);
    EXPECT_EQ(item(s.b.volume, 2), 0.0f);
    // Every column of the last line is one of the forms readNumber rejects, except "-2.5e1", which
    // is the open interest.
    EXPECT_EQ(item(s.b.openint, 2), -25.0f);

    // An empty column between two delimiters does not count.
    PriceFolder q("delimit=,\ndt=1\nop=2\ndtformat=MM_DD_YY\n");
    q.dir.write("Q", "01/03/05,,5.5\n");
    Bars t;
    ASSERT_EQ(tqFILEread("INFO", &t.b, q.folder(), "Q", 0, -1, 1), 0);
    // With the empty field skipped, "5.5" is column 2, the open.
    EXPECT_EQ(tqGetArrayItem(&t.b.open, 0), 5.5f);
}

// In these five records, start -1 means "the last count records", or all of them when count is -1.
// A negative start below -1 acts the same, and a start at or past the end gives no bars. reccnt is
// always the number of records in the file.
TEST(TxtRead, StartAndCount) {
    PriceFolder p;
    p.numbered("F5", 5);
    struct { int32_t start; int16_t count; std::vector<float> bars; } cases[] = {
        {0, -1, range(0, 5)}, {-1, -1, range(0, 5)}, {-1, 2, range(3, 5)}, {-9, 2, range(3, 5)},
        {2, -1, range(2, 5)}, {2, 2, range(2, 4)}, {4, 10, range(4, 5)}, {5, -1, {}}, {7, 2, {}},
        {0, 3, range(0, 3)}, {-1, 9, range(0, 5)},
    };
    for (const auto &c : cases) {
        Bars s;
        ASSERT_EQ(tqFILEread("INFO", &s.b, p.folder(), "F5", c.start, c.count, 1), 0);
        EXPECT_EQ(closes(s.b), c.bars) << "start " << c.start << " count " << c.count;
        EXPECT_EQ(s.b.reccnt, 5);
    }
    // With start 7 and a count the bar set is still allocated for the count.
    Bars s;
    // start 7 is past the 5 records, so no bar is stored, but allocate 1 still makes room for the
    // count of 2.
    ASSERT_EQ(tqFILEread("INFO", &s.b, p.folder(), "F5", 7, 2, 1), 0);
    EXPECT_EQ(s.b.datasize, 2);
    EXPECT_EQ(s.b.barsize, 0);

    // Count 0 only fills the header.
    Bars h;
    ASSERT_EQ(tqAllocBars(&h.b, 10), 0);
    // Count 0 with allocate 0 stores no bar and leaves barsize at the 10 given by tqAllocBars, yet
    // reccnt and type are still set.
    ASSERT_EQ(tqFILEread("INFO", &h.b, p.folder(), "F5", 0, 0, 0), 0);
    EXPECT_EQ(h.b.barsize, 10);
    EXPECT_EQ(h.b.reccnt, 5);
    EXPECT_EQ(h.b.type, 7);
}

TEST(TxtRead, CapacityAndTheRecordCap) {
    PriceFolder p;
    p.numbered("F250", 250);
    Bars last;
    ASSERT_EQ(tqAllocBars(&last.b, 100), 0);
    // With allocate 0 and start -1 the window is as wide as the capacity: the last 100 of 250
    // records, closes 150 to 249.
    ASSERT_EQ(tqFILEread("INFO", &last.b, p.folder(), "F250", -1, -1, 0), 0);
    EXPECT_EQ(closes(last.b), range(150, 250));

    p.numbered("F5000", 5000);
    Bars chart;
    ASSERT_EQ(tqAllocBars(&chart.b, 3500), 0);
    // From the start, only the first 3500 of 5000 records fit, while reccnt still counts all 5000.
    ASSERT_EQ(tqFILEread("INFO", &chart.b, p.folder(), "F5000", 0, -1, 0), 0);
    EXPECT_EQ(chart.b.reccnt, 5000);
    EXPECT_EQ(closes(chart.b), range(0, 3500));

    // 16000 records at most, counted from the start of the file.
    p.numbered("F20000", 20000);
    Bars big;
    // Starting at record 10 stops at record 16000, so 16000 - 10 = 15990 places are allocated and
    // closes 10 to 15999 are read.
    ASSERT_EQ(tqFILEread("INFO", &big.b, p.folder(), "F20000", 10, -1, 1), 0);
    EXPECT_EQ(big.b.datasize, 15990);
    EXPECT_EQ(big.b.reccnt, 20000);
    EXPECT_EQ(closes(big.b), range(10, 16000));
    Bars tail;
    // From the end, the 16000 stored are records 4000 to 19999.
    ASSERT_EQ(tqFILEread("INFO", &tail.b, p.folder(), "F20000", -1, -1, 1), 0);
    EXPECT_EQ(closes(tail.b), range(4000, 20000));

    // An unallocated record with allocate 0 stores nothing.
    Bars none;
    // With no places and allocate 0 nothing is stored, but the file is still counted.
    ASSERT_EQ(tqFILEread("INFO", &none.b, p.folder(), "F250", 0, -1, 0), 0);
    EXPECT_EQ(none.b.barsize, 0);
    EXPECT_EQ(none.b.reccnt, 250);
}

TEST(TxtRead, BlankLinesHeaderLinesAndLongLines) {
    PriceFolder p("delimit=,\nskip=2\ndt=1\ncl=2\ndtformat=CCYYMMDD\n");
    // Header lines, then records 0 to 6 with blank lines 1 and 4 and a trailing blank line.
    p.dir.write("B", "x,1\n\n20050101,10\n\n20050102,11\n20050103,12\n\n20050104,13\n\n");
    struct { int32_t start; int16_t count; std::vector<float> bars; } cases[] = {
        {0, -1, {10, 11, 12, 13}},
        {1, -1, {11, 12, 13}},      // record 1 is the blank line after the first bar
        {2, 2, {11, 12}},
        {-1, 2, {12, 13}},          // the last two bars, whatever blank lines follow
        {-1, 9, {10, 11, 12, 13}},
    };
    for (const auto &c : cases) {
        Bars s;
        ASSERT_EQ(tqFILEread("INFO", &s.b, p.folder(), "B", c.start, c.count, 1), 0);
        EXPECT_EQ(s.b.reccnt, 7);
        EXPECT_EQ(closes(s.b), c.bars) << "start " << c.start << " count " << c.count;
    }

    // More header lines than lines: no records.
    PriceFolder q("delimit=,\nskip=50\ncl=2\n");
    q.numbered("Q", 3);
    Bars s;
    // skip 50 is more than the 3 lines, so nothing is counted or stored.
    ASSERT_EQ(tqFILEread("INFO", &s.b, q.folder(), "Q", 0, -1, 1), 0);
    EXPECT_EQ(s.b.reccnt, 0);
    EXPECT_EQ(s.b.barsize, 0);

    // A line of 300 characters is two lines; the second holds a bar too.
    PriceFolder r("delimit=,\ncl=2\n");
    // The long line is cut into two records: the first has close 1, and the rest of it, which
    // starts with a delimiter, has 3 as its second column. ",7" has no second column, so its close
    // is 0.
    r.dir.write("R", "x,1," + std::string(250, 'z') + ",2,3,4,5\n,7\n");
    Bars l;
    ASSERT_EQ(tqFILEread("INFO", &l.b, r.folder(), "R", 0, -1, 1), 0);
    EXPECT_EQ(l.b.reccnt, 3);
    EXPECT_EQ(closes(l.b), (std::vector<float>{1, 3, 0}));
}

TEST(TxtRead, FailuresLeaveTheBarSet) {
    PriceFolder p;
    p.numbered("F", 3000);
    Bars s;
    ASSERT_EQ(tqAllocBars(&s.b, 5), 0);
    std::strcpy(s.b.symbol, "KEEP");
    // A byte copy of the whole set, pointers included, so memcmp catches any reallocation or field
    // written by a failing call.
    const TqBars before = s.b;
    auto unchanged = [&] { return std::memcmp(&before, &s.b, sizeof before) == 0; };

    EXPECT_EQ(tqFILEread("INFO", &s.b, p.folder(), "MISSING", 0, -1, 1), -2);
    EXPECT_TRUE(unchanged());
    EXPECT_EQ(tqFILEread("NOINFO", &s.b, p.folder(), "F", 0, -1, 1), -2);
    EXPECT_TRUE(unchanged());
    // Passing the file's own path as the folder, with an empty name, gives -2 like a missing file.
    EXPECT_EQ(tqFILEread("INFO", &s.b, (p.folderText + "/F").c_str(), "", 0, -1, 0), -2);
    EXPECT_TRUE(unchanged());

    Bars fresh;
    // failAllocAfter is set back to -1 straight after the read, so the setting does not reach
    // later calls. The read returns -3 and leaves the fresh set all zero.
    tq::testing::failAllocAfter(0);
    EXPECT_EQ(tqFILEread("INFO", &fresh.b, p.folder(), "F", 0, -1, 1), -3);
    tq::testing::failAllocAfter(-1);
    TqBars zero{};
    EXPECT_EQ(std::memcmp(&zero, &fresh.b, sizeof zero), 0);

    // A null description key or a null bar set gives -1.
    EXPECT_EQ(tqFILEread(nullptr, &s.b, p.folder(), "F", 0, -1, 0), -1);
    EXPECT_EQ(tqFILEread("INFO", nullptr, p.folder(), "F", 0, -1, 0), -1);
}

TEST(TxtRead, HostileBytesGiveDefinedValues) {
    PriceFolder p("delimit=,\ndt=1\nop=2\ncl=3\ndtformat=MM_DD_YY\n");
    std::string bytes = "01/0";
    bytes += '\0';
    bytes += "/05,1";
    bytes += '\0';
    // The lines are "01/0", NUL, "/05,1", NUL, "5,", two high bytes; then an empty line; then
    // "\r", since CR LF ends the third line and leaves its first CR as text. That makes 3 records.
    bytes += "5,\xff\xfe\n\r\n\r\r\n";
    p.dir.write("H", bytes);
    Bars s;
    ASSERT_EQ(tqFILEread("INFO", &s.b, p.folder(), "H", 0, -1, 1), 0);
    EXPECT_EQ(s.b.reccnt, 3);
    ASSERT_EQ(s.b.barsize, 2);  // "\r\r" is a line holding one CR: not blank
    EXPECT_EQ(tqGetArrayItem(&s.b.date, 0), tqYMDToJulian(2000, 1, 0));  // the NUL ends the date text
    EXPECT_EQ(tqGetArrayItem(&s.b.open, 0), 1.0f);
    // The close column holds only the bytes 0xFF 0xFE, which are not a number.
    EXPECT_EQ(tqGetArrayItem(&s.b.close, 0), 0.0f);
}

TEST(TxtFindRec, FirstRecordAtOrAfter) {
    PriceFolder p("delimit=,\nskip=1\ndt=1\nti=2\ncl=3\ndtformat=CCYYMMDD\ntiformat=HH_MM\n");
    p.dir.write("P", "date,time,close\n20050103,09:30,1\n\n20050103,10:00,2\n20050105,09:30,3\n");
    const uint16_t jan3 = tqYMDToJulian(2005, 1, 3), jan5 = tqYMDToJulian(2005, 1, 5);
    const uint16_t t930 = tqHMSToJulian(9, 30, 0), t1000 = tqHMSToJulian(10, 0, 0);
    // Each case gives the record number tqFILEfindrec returns for the first record at or after the
    // date and time, and the date and time it writes back; -9 with 0 and 0 means no record is that
    // late.
    struct { uint16_t date, time; int32_t record; uint16_t foundDate, foundTime; } cases[] = {
        {1, 0, 0, jan3, t930},
        {jan3, t930, 0, jan3, t930},
        {jan3, uint16_t(t930 + 1), 1, jan3, t1000},  // blank lines are not numbered
        {jan3, 40000, 2, jan5, t930},
        {uint16_t(jan3 + 1), 0, 2, jan5, t930},
        {jan5, t1000, -9, 0, 0},
        {uint16_t(jan5 + 1), 0, -9, 0, 0},
    };
    for (auto c : cases) {
        uint16_t d = 0, t = 0;
        EXPECT_EQ(tqFILEfindrec("INFO", p.folder(), "P", c.date, c.time, &d, &t), c.record) << c.date << " " << c.time;
        EXPECT_EQ(d, c.foundDate);
        EXPECT_EQ(t, c.foundTime);
    }
    // The date and time outputs may be null.
    EXPECT_EQ(tqFILEfindrec("INFO", p.folder(), "P", 1, 0, nullptr, nullptr), 0);

    uint16_t d = 7, t = 7;
    EXPECT_EQ(tqFILEfindrec("INFO", p.folder(), "MISSING", 1, 0, &d, &t), -2);
    // A missing file also clears both outputs to 0.
    EXPECT_EQ(d + t, 0);
    EXPECT_EQ(tqFILEfindrec("NOINFO", p.folder(), "P", 1, 0, &d, &t), -2);
    d = t = 7;
    EXPECT_EQ(tqFILEfindrec("CSI", p.folder(), "P", 1, 0, &d, &t), -2);  // no catalogue
    EXPECT_EQ(d + t, 0);

    // The record number found is where tqFILEread starts.
    Bars s;
    const int32_t found = tqFILEfindrec("INFO", p.folder(), "P", jan5, 0, nullptr, nullptr);
    // This copy drops the blank line. tqFILEfindrec does not number blank lines, while
    // tqFILEread's start counts them, so only without blank lines does the found number, 2 here,
    // start tqFILEread at the Jan 5 record.
    PriceFolder q("delimit=,\nskip=1\ndt=1\nti=2\ncl=3\ndtformat=CCYYMMDD\ntiformat=HH_MM\n");
    q.dir.write("P", "date,time,close\n20050103,09:30,1\n20050103,10:00,2\n20050105,09:30,3\n");
    ASSERT_EQ(tqFILEfindrec("INFO", q.folder(), "P", jan5, 0, nullptr, nullptr), found);
    ASSERT_EQ(tqFILEread("INFO", &s.b, q.folder(), "P", found, -1, 1), 0);
    EXPECT_EQ(closes(s.b), std::vector<float>{3});
}

TEST(FileLayer, KeysListAndVendorFormats) {
    struct { const char *key; int16_t code; } keys[] = {
        {"CSI", 1}, {"csi", 1}, {"CT", 2}, {"dj", 3}, {"Fs", 4}, {"tC", 5}, {"Tt", 6},
        {"cs", 7}, {"TXTINFO.TXT", 7}, {"", 7}, {"CSV", 7}, {"CSIX", 7}, {nullptr, 7},
    };
    // The two-letter vendor keys are matched without regard to case. Every other key gives 7, the
    // text code, including a null one, an empty one, "cs", and "CSIX", which only begins with a
    // vendor key.
    for (auto k : keys) EXPECT_EQ(tqFILEtype(k.key), k.code) << (k.key ? k.key : "(null)");

    tqtest::TempDir dir;
    const std::string out = dir.str() + "/list.txt";
    for (const char *key : {"FS", "TT", "TXTINFO.TXT"}) {
        // For these keys a list request succeeds and writes no file at all.
        EXPECT_EQ(tqFILElist(key, dir.str().c_str(), out.c_str(), 0), 0) << key;
        EXPECT_FALSE(std::filesystem::exists(out)) << key;
    }
    // An empty folder: each vendor format reports its missing catalogue or
    // file (CompuTrac finds no catalogue entry), and the bar set stays as it was.
    Bars s;
    struct { const char *key; int16_t status; } vendors[] = {
        {"CSI", -2}, {"CT", -8}, {"DJ", -2}, {"FS", -2}, {"TC", -2}, {"TT", -2},
    };
    for (auto v : vendors) {
        // CompuTrac gives -8 where the other vendor formats give -2, and no read touches the date
        // array.
        EXPECT_EQ(tqFILEread(v.key, &s.b, dir.str().c_str(), "X", 0, -1, 1), v.status) << v.key;
        EXPECT_EQ(s.b.date.base, nullptr);
        EXPECT_EQ(tqFILEfindrec(v.key, dir.str().c_str(), "X", 0, 0, nullptr, nullptr), v.status) << v.key;
    }
    // A CompuTrac folder without catalogues lists only the two heading lines.
    EXPECT_EQ(tqFILElist("CT", dir.str().c_str(), out.c_str(), 0), 0);
    EXPECT_EQ(tqtest::readFile(out), "Number Freq Symbol           Name\n------ ---- ------           ----\n");
    for (const char *key : {"CSI", "DJ", "TC"}) EXPECT_EQ(tqFILElist(key, dir.str().c_str(), out.c_str(), 0), -2);
}

TEST(FileLayer, PrintInfo) {
    PriceFolder p;
    p.numbered("F", 4);
    Bars s;
    ASSERT_EQ(tqFILEread("INFO", &s.b, p.folder(), "F", 0, -1, 1), 0);
    const std::string out = p.dir.str() + "/info.txt";
    ASSERT_EQ(tqFILEprintinfo(&s.b, out.c_str(), 0), 0);
    const std::string expected = "barsize      4\ndatasize     4\nreccnt       4\npath         " + p.folderText +
                                 "\nname         F\ndescription  F\nsymbol       \ncusip        \n"
                                 "begindate    00/00/00\nenddate      00/00/00\nfrequency    Unknown\n"
                                 "datatype     Unknown\noptiontype    \ndeliverydate 00/00/00\n"
                                 "strikeprice         0.00\ntype         Text\n";
    EXPECT_EQ(tqtest::readFile(out), expected);

    // Appending, the words of other codes, unterminated text fields.
    s.b.begindate = 16072, s.b.frequency = 6, s.b.datatype = 3, s.b.optiontype = 2, s.b.type = 1;
    s.b.strikeprice = -0.5f;
    // The symbol is filled with no terminator; it prints as exactly 16 S's, without running past
    // the field.
    std::memset(s.b.symbol, 'S', sizeof s.b.symbol);
    ASSERT_EQ(tqFILEprintinfo(&s.b, out.c_str(), 1), 0);
    const std::string both = tqtest::readFile(out);
    // Mode 1 appends, so the first report must still be there unchanged at the front.
    ASSERT_EQ(both.compare(0, expected.size(), expected), 0);
    const std::string second = both.substr(expected.size());
    for (const char *line : {"symbol       SSSSSSSSSSSSSSSS\n", "begindate    01/01/05\n", "frequency    Yearly\n",
                             "datatype     Mutual Fund\n", "optiontype   Put\n", "strikeprice        -0.50\n",
                             "type         CSI\n"})
        EXPECT_NE(second.find(line), std::string::npos) << line;
    // Codes with no word print as Unknown, or as blank for the option type; mode 0 replaces the
    // file.
    s.b.frequency = 7, s.b.datatype = -1, s.b.optiontype = 3, s.b.type = 8;
    ASSERT_EQ(tqFILEprintinfo(&s.b, out.c_str(), 0), 0);
    const std::string words = tqtest::readFile(out);
    for (const char *line : {"frequency    Unknown\n", "datatype     Unknown\n", "optiontype    \n", "type         Unknown\n"})
        EXPECT_NE(words.find(line), std::string::npos) << line;

    EXPECT_EQ(tqFILEprintinfo(&s.b, (p.folderText + "/no/such/folder").c_str(), 0), -2);
}

// Real recorded series: ISO dates read with the four-digit-year form.
TEST(TxtRead, RealYahooSeries) {
    const std::string relative = "C3_yahoo_ichart_iso_long_ascending/orcl-1995-2014.csv";
    TQ_REQUIRE_SHARED_DATA(relative);
    const tqtest::Series series = tqtest::loadYahooCsv(relative);
    tqtest::TempDir dir;
    dir.write("ISO", "delimit=,\nskip=1\ndt=1\nop=2\nhi=3\nlo=4\ncl=5\nvol=6\ndtformat=CCYY_MM_DD\n");
    // The data file stays in the shared folder, while its description lives in the temporary
    // folder. tqTXTread takes the description record itself rather than a key.
    const std::string folder = (tqtest::sharedData() / relative).parent_path().string();
    // The description lies elsewhere: read it, then the file where it is.
    TqTxtInfo info;
    ASSERT_EQ(tqTXTreadinfo(dir.str().c_str(), "ISO", &info), 0);
    Bars s;
    ASSERT_EQ(tqTXTread(&s.b, folder.c_str(), "orcl-1995-2014.csv", &info, 0, -1, 1), 0);
    ASSERT_EQ(size_t(s.b.barsize), series.size());
    for (uint16_t i = 0; i < s.b.barsize; ++i) {
        ASSERT_EQ(tqGetArrayItem(&s.b.date, i), tqYMDToJulian(int16_t(series.year[i]), int16_t(series.month[i]),
                                                              int16_t(series.day[i])));
        ASSERT_EQ(tqGetArrayItem(&s.b.open, i), series.open[i]);
        ASSERT_EQ(tqGetArrayItem(&s.b.high, i), series.high[i]);
        ASSERT_EQ(tqGetArrayItem(&s.b.low, i), series.low[i]);
        ASSERT_EQ(tqGetArrayItem(&s.b.close, i), series.close[i]);
        ASSERT_EQ(tqGetArrayItem(&s.b.volume, i), series.volume[i]);
    }
    // The last year of it, found and read from there.
    uint16_t found = 0;
    // The found record number is used as a bar index below. ASSERT_GT makes sure record - 1 is
    // still a valid index.
    const int32_t record = tqTXTfindrec(folder.c_str(), "orcl-1995-2014.csv", &info, tqYMDToJulian(2014, 1, 1), 0,
                                        &found, nullptr);
    ASSERT_GT(record, 0);
    EXPECT_EQ(tqGetArrayItem(&s.b.date, uint16_t(record)), found);
    // The bar before the found one is earlier than the date asked for, so the record is the first
    // at or after it.
    EXPECT_LT(tqGetArrayItem(&s.b.date, uint16_t(record - 1)), tqYMDToJulian(2014, 1, 1));
}

// A recorded file with "NaN" cells: they read as 0, every other cell as its number.
TEST(TxtRead, RealFileWithNaNCells) {
    const std::string relative = "C1_yahoo_ichart_old_dmy/msft_2003_with_NaN.csv";
    TQ_REQUIRE_SHARED_DATA(relative);
    const std::string path = (tqtest::sharedData() / relative).string();
    TqTxtInfo info{};
    std::strcpy(info.delimit, ",");
    // No date column is given, so only the five price columns are checked.
    info.skip = 1, info.op = 2, info.hi = 3, info.lo = 4, info.cl = 5, info.vol = 6;
    Bars s;
    const std::string folder = (tqtest::sharedData() / relative).parent_path().string();
    ASSERT_EQ(tqTXTread(&s.b, folder.c_str(), "msft_2003_with_NaN.csv", &info, 0, -1, 1), 0);

    // The file is read a second time line by line, and the header line is dropped, to get the
    // expected value of each cell.
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    uint16_t i = 0;
    int nanCells = 0;
    const TqArray *fields[5] = {&s.b.open, &s.b.high, &s.b.low, &s.b.close, &s.b.volume};
    while (std::getline(in, line)) {
        std::stringstream cells(line);
        std::string cell;
        std::getline(cells, cell, ',');  // the date
        for (int f = 0; f < 5; ++f) {
            std::getline(cells, cell, ',');
            // A cell counts as a number only when it starts with a digit; any other cell is
            // expected to read as 0.
            const bool number = !cell.empty() && (std::isdigit(static_cast<unsigned char>(cell[0])) != 0);
            nanCells += cell.rfind("NaN", 0) == 0;
            EXPECT_EQ(tqGetArrayItem(fields[f], i), number ? float(std::stod(cell)) : 0.0f) << i << " " << cell;
        }
        ++i;
    }
    EXPECT_EQ(s.b.barsize, i);
    // Makes sure the file really has NaN cells, so the zero case is exercised.
    EXPECT_GT(nanCells, 0);
}

}  // namespace
