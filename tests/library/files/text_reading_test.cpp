// The pieces every text reader shares: lines, columns and numbers.
#include "files/internal.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

using tq::files::LineReader;
using tq::files::readNumber;

// Writes the contents to a fresh temporary file, opens it in binary mode and copies out every line
// the reader yields with the given longest line. The reader sits in an inner block so that it is
// gone before the file it reads is closed.
std::vector<std::string> linesOf(const std::string &contents, std::size_t maxLine) {
    tqtest::TempDir dir;
    std::FILE *f = std::fopen(dir.write("f.txt", contents).c_str(), "rb");
    std::vector<std::string> out;
    {
        LineReader reader(f, maxLine);
        std::string_view line;
        while (reader.next(line)) out.emplace_back(line);
    }
    std::fclose(f);
    return out;
}

// With a longest line of 254, a longer line is cut into pieces of 254: the 600 b's come back as
// 254 + 254 + 92 characters. CR LF and LF both end a line, and a CR just before the end of the
// file ends the last line too.
TEST(LineReader, LineEndsAndLongLines) {
    using V = std::vector<std::string>;
    const std::string a254(254, 'a'), a255(255, 'a'), b600(600, 'b');
    struct { std::string contents; V lines; } cases[] = {
        {"", {}},
        {"one\ntwo\n", {"one", "two"}},
        {"one\r\ntwo\r\n", {"one", "two"}},
        {"one\ntwo", {"one", "two"}},              // the last line without its end counts
        {"one\r\ntwo\r", {"one", "two"}},
        {"\n\nx\n", {"", "", "x"}},                // blank lines are lines
        {"a\rb\n", {"a\rb"}},                      // a lone CR is text
        {a254 + "\n" + "x", {a254, "x"}},          // exactly the longest line
        {a254 + "\r\n", {a254}},
        {a255 + "\n", {a254, "a"}},                // one longer: read as two lines
        {b600, {std::string(254, 'b'), std::string(254, 'b'), std::string(92, 'b')}},
        {a254 + a254 + "\n", {a254, a254}},        // no empty line after an exact cut
    };
    // The message shows only the first 20 characters, since some contents run to hundreds.
    for (const auto &c : cases) EXPECT_EQ(linesOf(c.contents, 254), c.lines) << c.contents.substr(0, 20);
    // With a longest line of 79, the 80 k's of "kkk...k=1" split into 79 k's and then "k=1".
    EXPECT_EQ(linesOf(std::string(80, 'k') + "=1\n", 79), (V{std::string(79, 'k'), "k=1"}));
}

TEST(LineReader, LinesAcrossBlockBoundariesAndSeeking) {
    // Enough lines of varied length to cross several buffer boundaries.
    std::string contents;
    std::vector<std::string> expected;
    // Line i has i % 37 copies of one letter followed by its number, so lengths vary from 1 to
    // about 41 characters; when i is a multiple of 3 the line ends in CR LF, otherwise in LF.
    for (int i = 0; i < 20000; ++i) {
        std::string line(static_cast<std::size_t>(i % 37), char('a' + i % 26));
        line += std::to_string(i);
        expected.push_back(line);
        contents += line + (i % 3 ? "\n" : "\r\n");
    }
    EXPECT_EQ(linesOf(contents, 254), expected);

    tqtest::TempDir dir;
    std::FILE *f = std::fopen(dir.write("f.txt", contents).c_str(), "rb");
    LineReader reader(f, 254);
    std::string_view line;
    int64_t at15000 = -1;
    for (int i = 0; reader.next(line); ++i)
        if (i == 14999) at15000 = reader.position();
    ASSERT_TRUE(reader.seek(at15000));
    ASSERT_TRUE(reader.next(line));
    EXPECT_EQ(line, expected[15000]);
    ASSERT_TRUE(reader.rewind());
    ASSERT_TRUE(reader.next(line));
    EXPECT_EQ(line, expected[0]);
    std::fclose(f);
}

// A number is optional blanks, a sign, digits with at most one point, and an exponent; reading
// stops at the first other character. "1e" and "1e+" give 1 because an exponent without digits is
// dropped. Hex, NaN and infinity forms, and values outside the float range give 0.
TEST(Numbers, OnlyPlainDecimalForms) {
    struct { const char *text; float value; } cases[] = {
        {"1.5", 1.5f}, {"  -2.25", -2.25f}, {"+3", 3.0f}, {"\t7e2", 700.0f}, {"5.", 5.0f}, {".5", 0.5f},
        {"-.5e1", -5.0f}, {"1e", 1.0f}, {"1e+", 1.0f}, {"2E-1x", 0.2f}, {"12abc", 12.0f},
        {"29.96\n", 29.96f}, {"1,5", 1.0f}, {"0x1A", 0.0f}, {"0X10", 0.0f},
        {"NaN", 0.0f}, {"nan", 0.0f}, {"NaN.39", 0.0f}, {"inf", 0.0f}, {"-Infinity", 0.0f}, {"infinity", 0.0f},
        {"", 0.0f}, {"-", 0.0f}, {".", 0.0f}, {"+.e5", 0.0f}, {"e5", 0.0f}, {"--1", 0.0f}, {"abc", 0.0f},
        {"1e999", 0.0f}, {"-1e39", 0.0f}, {"3.4028235e38", FLT_MAX}, {"-3.40282347e38", -FLT_MAX},
        {"1e-999", 0.0f}, {"00000000000000000000000000000000000000000000000001.25", 1.25f},
    };
    for (auto c : cases) EXPECT_EQ(readNumber(c.text), c.value) << '"' << c.text << '"';
}

TEST(Numbers, ConvertCorrectlyRoundedLikeTheCLibrary) {
    // The fixed seed makes the 20000 cases the same on every run.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> digit(0, 9), length(1, 25), exponent(-40, 38);
    for (int i = 0; i < 20000; ++i) {
        std::string text = "-";
        for (int n = length(random); n > 0; --n) text += char('0' + digit(random));
        // The point goes into the middle of the digits: "-12345" has size 6, so it goes at index
        // 4, giving "-123.45".
        text.insert(1 + text.size() / 2, ".");
        text += "e" + std::to_string(exponent(random));
        const double expected = std::strtod(text.c_str(), nullptr);
        // Values beyond FLT_MAX are skipped because readNumber gives 0 for them, not infinity.
        if (std::abs(expected) > FLT_MAX) continue;
        ASSERT_EQ(readNumber(text), static_cast<float>(expected)) << text;
    }
}

TEST(Numbers, WholeNumbersReadLikeTheCLibrary) {
    struct { const char *text; int16_t value; } cases[] = {
        {"5", 5}, {"  -3", -3}, {"+12x", 12}, {"abc", 0}, {"", 0}, {"70000", 4464}, {"99999999999", -1},
    };
    for (auto c : cases) EXPECT_EQ(tq::files::readWhole(c.text), c.value) << c.text;
}

TEST(Splitter, RunsOfDelimitersAreOneBreak) {
    auto split = [](const char *delimiters, std::string_view line, int last) {
        std::vector<std::string> out;
        tq::files::Splitter(delimiters).columns(line, last, [&](int column, std::string_view text) {
            // Columns are numbered from 1 and empty fields are never numbered, so each callback's
            // column is one more than the columns seen so far.
            EXPECT_EQ(column, int(out.size()) + 1);
            out.emplace_back(text);
        });
        return out;
    };
    using V = std::vector<std::string>;
    // ",," is one break, so "5.5" is column 2, not column 3.
    EXPECT_EQ(split(",", "05/01/03,,5.5", 9), (V{"05/01/03", "5.5"}));
    EXPECT_EQ(split(",", ",,a,b,", 9), (V{"a", "b"}));
    EXPECT_EQ(split(" ;", "a ; b;c", 9), (V{"a", "b", "c"}));
    // last 2 stops after the second column even though more follow.
    EXPECT_EQ(split(",", "a,b,c,d", 2), (V{"a", "b"}));
    EXPECT_EQ(split("", "a,b", 9), (V{"a,b"}));
    EXPECT_EQ(split(nullptr, "a b", 9), (V{"a b"}));
    EXPECT_EQ(split(",", "", 9), V{});
}

}  // namespace
