#include "tqcore32.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

TqTxtInfo readInfo(const std::string &contents) {
    tqtest::TempDir dir;
    dir.write("TXTINFO.TXT", contents);
    TqTxtInfo info;
    std::memset(&info, 0x55, sizeof info);
    EXPECT_EQ(tqTXTreadinfo(dir.str().c_str(), "TXTINFO.TXT", &info), 0);
    return info;
}

TEST(TxtInfo, KeysValuesAndDefaults) {
    TqTxtInfo info = readInfo("delimit=,\n");
    EXPECT_STREQ(info.delimit, ",");
    EXPECT_EQ(info.skip + info.dt + info.ti + info.op + info.hi + info.lo + info.cl + info.vol + info.oi, 0);
    EXPECT_EQ(info.dtformat, 0);
    EXPECT_EQ(info.tiformat, 0);

    EXPECT_STREQ(readInfo("").delimit, " ");  // the default set is one space
    EXPECT_STREQ(readInfo("DELIMIT = _;\n").delimit, " ;");
    EXPECT_STREQ(readInfo("delimit = abcdefghijklmnopqrstuvwxyz\n").delimit, "abcdefghijklmno");
    EXPECT_STREQ(readInfo("delimit = ,=\n").delimit, ",=");  // the value is all after the first "="

    struct { const char *text; int16_t dtformat, tiformat; } formats[] = {
        {"dtformat = ccyymmdd\n", 8, 0},
        {"dtformat = YYYY-MM-DD\n", 0, 0},            // unknown: unchanged
        {"dtformat = MM_DD_YY\ndtformat = bogus\n", 3, 0},
        {"dtformat=DDMMCCYY\r\ntiformat=hh_mm\r\n", 12, 2},
        {"tiformat = HHMM", 0, 4},                    // the last line needs no line end
        {"  TiFormat   =   HHMMSS   \n", 0, 3},
        {"tiformat = N/A\n", 0, 0},
    };
    for (auto f : formats) {
        info = readInfo(f.text);
        EXPECT_EQ(info.dtformat, f.dtformat) << f.text;
        EXPECT_EQ(info.tiformat, f.tiformat) << f.text;
    }

    info = readInfo("# comment\n\nskip=2\ndt = 1\nti=-3\nop= 2x\nhi=junk\nlo=4\ncl=5\nvol=6\noi=7\nskip=3\nextra=9\n"
                    "dt\n");
    EXPECT_EQ(info.skip, 3);  // a key given twice takes its last value
    EXPECT_EQ(info.dt, 1);
    EXPECT_EQ(info.ti, -3);
    EXPECT_EQ(info.op, 2);
    EXPECT_EQ(info.hi, 0);
    EXPECT_EQ(info.lo, 4);
    EXPECT_EQ(info.cl, 5);
    EXPECT_EQ(info.vol, 6);
    EXPECT_EQ(info.oi, 7);

    // A line longer than 79 characters is read as several lines: the rest
    // after 79 characters is a line of its own.
    info = readInfo("skip = 1" + std::string(80, ' ') + "dt=4\n" + std::string(76, ' ') + "oi=5\n");
    EXPECT_EQ(info.skip, 1);
    EXPECT_EQ(info.dt, 4);
    EXPECT_EQ(info.oi, 0);  // "oi=" ends at column 79, the "5" is the next line
}

TEST(TxtInfo, MissingFileLeavesTheRecord) {
    tqtest::TempDir dir;
    TqTxtInfo info;
    std::memset(&info, 0x55, sizeof info);
    EXPECT_EQ(tqTXTreadinfo(dir.str().c_str(), "NONE.TXT", &info), -2);
    EXPECT_EQ(info.skip, 0x5555);
    EXPECT_EQ(tqTXTreadinfo(dir.str().c_str(), "", &info), -2);  // the folder itself
}

TEST(TxtInfo, WrittenFormReadsBack) {
    tqtest::TempDir dir;
    TqTxtInfo info{};
    std::strcpy(info.delimit, ", ");
    info.skip = 1, info.dt = 1, info.ti = 2, info.op = 3, info.hi = 4, info.lo = 5, info.cl = 6;
    info.vol = 7, info.oi = 8, info.dtformat = 2, info.tiformat = 3;
    ASSERT_EQ(tqTXTwriteinfo(dir.str().c_str(), "INFO.TXT", &info), 0);
    EXPECT_EQ(tqtest::readFile(dir.str() + "/INFO.TXT"),
              "delimit  = ,_\nskip     = 1\ndt       = 1\nti       = 2\nop       = 3\nhi       = 4\n"
              "lo       = 5\ncl       = 6\nvol      = 7\noi       = 8\ndtformat = CCYY_MM_DD\n"
              "tiformat = HHMMSS\n");
    EXPECT_STREQ(info.delimit, ", ");  // the caller's record keeps its spaces

    TqTxtInfo back;
    ASSERT_EQ(tqTXTreadinfo(dir.str().c_str(), "INFO.TXT", &back), 0);
    EXPECT_EQ(std::memcmp(&back, &info, sizeof info), 0);

    // Replacing leaves no temporary file behind; a missing folder is -2.
    ASSERT_EQ(tqTXTwriteinfo(dir.str().c_str(), "INFO.TXT", &info), 0);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
    EXPECT_EQ(tqTXTwriteinfo((dir.str() + "/missing").c_str(), "INFO.TXT", &info), -2);

    info.dtformat = 99;  // no such code: written as no format
    ASSERT_EQ(tqTXTwriteinfo(dir.str().c_str(), "INFO.TXT", &info), 0);
    EXPECT_NE(tqtest::readFile(dir.str() + "/INFO.TXT").find("dtformat = N/A\n"), std::string::npos);
}

TEST(TxtInfo, InstalledDescriptionMatchesTheDownloadedFiles) {
    const std::string folder = std::string(TQ_APP_RESOURCES_DIR);
    TqTxtInfo info;
    ASSERT_EQ(tqTXTreadinfo(folder.c_str(), "TXTINFO.TXT", &info), 0);
    EXPECT_STREQ(info.delimit, ",");
    const int16_t fields[] = {info.skip, info.dt, info.ti, info.op, info.hi, info.lo, info.cl, info.vol, info.oi,
                              info.dtformat, info.tiformat};
    const int16_t expected[] = {1, 1, 0, 2, 3, 4, 5, 6, 0, 1, 0};
    for (int i = 0; i < 11; ++i) EXPECT_EQ(fields[i], expected[i]) << i;
    // It is in the layout the library writes.
    tqtest::TempDir dir;
    ASSERT_EQ(tqTXTwriteinfo(dir.str().c_str(), "T.TXT", &info), 0);
    EXPECT_EQ(tqtest::readFile(dir.str() + "/T.TXT"), tqtest::readFile(folder + "/TXTINFO.TXT"));
}

}  // namespace
