/*
 * Checks tqArrayPrintf, which takes a path, an append flag, a first and last row, an optional
 * header and a template, followed by one array per conversion. It writes the header once, then the
 * template once for each row in range. Alongside printf number conversions, it knows date names
 * (letters Y, M, D, C), time names (H, M, S), each with an optional separator and an i or u
 * ending, and %r for the row index. Conversions it does not recognise are written out as text.
 */
#include "tqcore32.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Builds an array from a list of values. Integer arrays truncate their values to 16 bits.
struct Array {
    TqArray a{};
    Array(std::initializer_list<float> values, bool integer = false) {
        const uint16_t n = static_cast<uint16_t>(values.size());
        EXPECT_EQ(integer ? tqAllocArrayI(&a, n) : tqAllocArray(&a, n), 0);
        uint16_t i = 0;
        for (float v : values) tqSetArrayItem(&a, i++, v);
    }
    ~Array() { tqFreeArray(&a); }
};

// Each Output owns a temporary directory, and text() reads the whole output file back.
struct Output {
    tqtest::TempDir dir;
    std::string path = dir.str() + "/out.txt";
    std::string text() const { return tqtest::readFile(path); }
};

TEST(ArrayPrintf, TemplatesOfDatesTimesNumbersAndRows) {
    Output out;
    Array dates({14244, 16072}, true), times({17100, 0}, true), prices({1.5f, -0.25f}), counts({7, 65535}, true);
    // With append 0 the file is replaced. Rows stop at the longest array, so a last row of 100
    // still writes two lines.
    ASSERT_EQ(tqArrayPrintf(out.path.c_str(), 0, 0, 100, "Date     Price\n", "%MDY/i %8.2f\n", &dates.a, &prices.a),
              0);
    EXPECT_EQ(out.text(), "Date     Price\n12/31/99     1.50\n01/01/05    -0.25\n");

    ASSERT_EQ(tqArrayPrintf(out.path.c_str(), 0, 0, 100, nullptr, "%CYMDi,%HM:i,%u\n", &dates.a, &times.a, &counts.a),
              0);
    EXPECT_EQ(out.text(), "19991231,09:30,7\n20050101,00:00,65535\n");

    // %5r prints the row index, width 5, and takes no array.
    ASSERT_EQ(tqArrayPrintf(out.path.c_str(), 0, 0, 100, nullptr, "%5r %8.3f\n", &prices.a), 0);
    EXPECT_EQ(out.text(), "    0    1.500\n    1   -0.250\n");

    // Every date and time name, in either letter case, with and without separators.
    struct { const char *templ; const char *text; } forms[] = {
        {"%YMD-i", "99-12-31"}, {"%ymdi", "991231"}, {"%CYMD.u", "1999.12.31"}, {"%MDYi", "123199"},
        {"%MDCY/i", "12/31/1999"}, {"%mdcyu", "12311999"}, {"%DMY.i", "31.12.99"}, {"%DMYi", "311299"},
        {"%DMCY i", "31 12 1999"}, {"%DMCYi", "31121999"}, {"%HMS:i", "09:30:00"}, {"%HMSi", "093000"},
        {"%HM.i", "09.30"}, {"%hmi", "0930"}, {"%05i", "14244"}, {"%-6u|", "14244 |"},
    };
    for (auto f : forms) {
        // Time names begin with H or h and are given the time array. Every other form is given the
        // dates.
        const TqArray *arg = f.templ[1] == 'H' || f.templ[1] == 'h' ? &times.a : &dates.a;
        ASSERT_EQ(tqArrayPrintf(out.path.c_str(), 0, 0, 0, nullptr, f.templ, arg), 0);
        EXPECT_EQ(out.text(), f.text) << f.templ;
    }
}

// Rows run to the longest array. Past the end of the shorter one, its conversion writes nothing,
// which gives "10::10".
TEST(ArrayPrintf, RowsRunToTheLongestArray) {
    Output out;
    Array ten({0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
    Array twenty({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19});
    ASSERT_EQ(tqArrayPrintf(out.path.c_str(), 0, 0, 100, nullptr, "%2r:%.0f:%.0f\n", &ten.a, &twenty.a), 0);
    const std::string text = out.text();
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 20);
    EXPECT_NE(text.find(" 9:9:9\n10::10\n"), std::string::npos) << text;
    EXPECT_NE(text.find("19::19\n"), std::string::npos);

    // First 8 and last 9 write two rows. A negative first starts at row 0. Append 1 adds to the
    // file. A first row past the last writes only the header. A path in a missing folder returns
    // -2.
    ASSERT_EQ(tqArrayPrintf(out.path.c_str(), 0, 8, 9, nullptr, "%.0f\n", &ten.a), 0);
    EXPECT_EQ(out.text(), "8\n9\n");
    ASSERT_EQ(tqArrayPrintf(out.path.c_str(), 1, -5, 0, "+\n", "%.0f\n", &ten.a), 0);  // appended
    EXPECT_EQ(out.text(), "8\n9\n+\n0\n");
    ASSERT_EQ(tqArrayPrintf(out.path.c_str(), 0, 5, 4, "h\n", "%.0f\n", &ten.a), 0);
    EXPECT_EQ(out.text(), "h\n");
    EXPECT_EQ(tqArrayPrintf((out.dir.str() + "/no/folder").c_str(), 0, 0, 9, nullptr, "%f", &ten.a), -2);
}

TEST(ArrayPrintf, UnknownConversionsAreWrittenAsTheyStand) {
    Output out;
    Array one({2.5f});
    // An unknown conversion is copied as text but still takes an array. That is why the forms with
    // two arrays print 2.5 from the second. In the header, %% becomes % and other conversions are
    // left as they are.
    struct { const char *header; const char *templ; int arrays; const char *text; } cases[] = {
        {"100%d\n", "%.1f\n", 1, "100%d\n2.5\n"},
        {"100%% sure\n", "%.1f\n", 1, "100% sure\n2.5\n"},
        {nullptr, "%n|%.1f", 1, "%n|%.1f"},                  // "%n|%.1f" is one conversion, not a known form
        {nullptr, "%n", 0, "%n"},                            // no ending letter: text
        {nullptr, "%s %.1f", 1, "%s %.1f"},
        {nullptr, "%999999f|%.1f", 2, "%999999f|2.5"},
        {nullptr, "%.100f|%.1f", 2, "%.100f|2.5"},
        {nullptr, "%*f|%.1f", 2, "%*f|2.5"},
        {nullptr, "%lf|%.1f", 2, "%lf|2.5"},
        {nullptr, "%#5i|%.1f", 2, "%#5i|2.5"},
        {nullptr, "%CYMi|%.1f", 2, "%CYMi|2.5"},             // a date name cut short
        {nullptr, "%.1f%", 1, "2.5%"},
        {nullptr, "%%f %.1f", 1, "%f 2.5"},
        {nullptr, "%x %.1f", 1, "%x %.1f"},                  // "%x %.1f" as a whole is unknown
    };
    for (auto c : cases) {
        int16_t status;
        if (c.arrays == 0) status = tqArrayPrintf(out.path.c_str(), 0, 0, 0, c.header, c.templ);
        else if (c.arrays == 1) status = tqArrayPrintf(out.path.c_str(), 0, 0, 0, c.header, c.templ, &one.a);
        else status = tqArrayPrintf(out.path.c_str(), 0, 0, 0, c.header, c.templ, &one.a, &one.a);
        ASSERT_EQ(status, 0) << c.templ;
        // Without arrays there are no rows: only the header is written.
        EXPECT_EQ(out.text(), c.arrays == 0 ? (c.header ? c.header : "") : c.text) << c.templ;
    }
}

}  // namespace
