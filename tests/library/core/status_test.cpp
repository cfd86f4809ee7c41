/*
 * Checks four groups of helpers. tqErrDesc maps status codes to fixed messages. tqDecimals pulls
 * digits from a fraction. tqIEEEtoMS and tqMStoIEEE convert single floats to and from the
 * Microsoft Binary Format. The tq:: text helpers format fixed-point numbers, join paths, copy
 * bounded fields and write formatted text with a cap.
 */
#include "core/internal.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Codes 0 to -14 have their own text, and every other code gives "Unknown". The return value is
// the text's length. The buffer is prefilled with 'x' to show that the terminator is written.
// Twenty bytes fits the longest text, "Chart Uninitialized" (19 characters plus the terminator).
TEST(Status, MessagesAreExactlyTheLibrarysWords) {
    struct { int16_t code; const char *text; } cases[] = {
        {0, "Sucessfull"}, {-1, "Invalid Parm"}, {-2, "File Open"}, {-3, "Malloc"},
        {-4, "File Read"}, {-5, "File Write"}, {-6, "File Seek"}, {-7, "File Exists"},
        {-8, "File Not Found"}, {-9, "Record Not Found"}, {-10, "No Graphics Found"},
        {-11, "No Fonts Found"}, {-12, "Chart Uninitialized"}, {-13, "Max Lines Exceeded"},
        {-14, "Max Grids Exceeded"}, {1, "Unknown"}, {-15, "Unknown"}, {-100, "Unknown"},
        {32767, "Unknown"}, {-32768, "Unknown"},
    };
    for (auto c : cases) {
        char text[20];
        std::memset(text, 'x', sizeof text);
        EXPECT_EQ(tqErrDesc(c.code, text), int16_t(std::strlen(c.text)));
        EXPECT_STREQ(text, c.text);
    }
}

// The result is the first n digits of the fraction of |v|, truncated rather than rounded. So
// 12.345 with 2 digits gives 34, 1.999 gives 99, and the sign is ignored.
TEST(Status, DecimalsOfTheFractionalPart) {
    struct { double v; int16_t n; int32_t want; } cases[] = {
        {12.345, 2, 34}, {-0.5, 1, 5}, {0.0, 2, 0}, {-12.345, 2, 34}, {7.0, 3, 0},
        {1.999, 2, 99}, {0.25, 2, 25}, {3.5, 0, 0},
    };
    for (auto c : cases) EXPECT_EQ(tqDecimals(c.v, c.n), c.want) << c.v;
}

// These reinterpret the four bytes of a float through memcpy, so bit patterns can be compared
// exactly.
uint32_t bits(float f) { uint32_t u; std::memcpy(&u, &f, 4); return u; }
float fromBits(uint32_t u) { float f; std::memcpy(&f, &u, 4); return f; }

TEST(Status, MicrosoftBinaryFormatBothWays) {
    // Byte 3 is the most significant byte of the little-endian word.
    struct { uint32_t ieee; uint32_t mbf; } cases[] = {
        {0x3F800000u, 0x81000000u},  //  1.0: 00 00 80 3F -> 00 00 00 81
        {0xBF800000u, 0x81800000u},  // -1.0: -> 00 00 80 81
        {0x00000000u, 0x00000000u},
        {0x42C80000u, 0x87480000u},  // 100.0
        {0x3E000000u, 0x7E000000u},  // 0.125
    };
    // Each case is converted both ways and must give back the exact bit pattern, not merely an
    // equal value.
    for (auto c : cases) {
        float ieee = fromBits(c.ieee), out;
        ASSERT_EQ(tqIEEEtoMS(&ieee, &out), TQ_OK);
        EXPECT_EQ(bits(out), c.mbf) << std::hex << c.ieee;
        float mbf = fromBits(c.mbf), back;
        ASSERT_EQ(tqMStoIEEE(&mbf, &back), TQ_OK);
        EXPECT_EQ(bits(back), c.ieee) << std::hex << c.mbf;
    }
    // Negative zero is zero and gives four zero bytes; so does any MBF value
    // whose exponent byte is 0.
    float negZero = -0.0f, out;
    tqIEEEtoMS(&negZero, &out);
    EXPECT_EQ(bits(out), 0u);
    float mbfZero = fromBits(0x00FF1234u);
    tqMStoIEEE(&mbfZero, &out);
    EXPECT_EQ(bits(out), 0u);
}

// Every step of 0.37 between -1000 and 1000 must come back bit for bit. A zero input is expected
// back as positive zero.
TEST(Status, RoundTripOverManyValues) {
    for (float v = -1000.0f; v < 1000.0f; v += 0.37f) {
        float m, back;
        tqIEEEtoMS(&v, &m);
        tqMStoIEEE(&m, &back);
        ASSERT_EQ(bits(back), bits(v == 0.0f ? 0.0f : v));
    }
}

TEST(TextHelpers, FixedTextKeepsTheSignOfSmallNegatives) {
    struct { double v; int width, digits; const char *want; } cases[] = {
        {0.0, 8, 2, "       0.00"},
        {12.345, 8, 2, "      12.34"},
        {-12.345, 8, 2, "     -12.34"},
        {-0.5, 8, 2, "      -0.50"},
        {-0.05, 1, 2, "-0.05"},
        {123456789.0, 8, 2, "123456789.00"},
        {3.14159, 0, 4, "3.1415"},
    };
    for (auto c : cases) EXPECT_EQ(tq::fixedText(c.v, c.width, c.digits), c.want) << c.v;
}

// A separator is added only when the directory does not already end with one. An empty or null
// directory gives the bare name. copyField keeps at most size - 1 characters and turns null into
// an empty string.
TEST(TextHelpers, JoinPathAndCopyField) {
    EXPECT_EQ(tq::joinPath("", "a.txt"), "a.txt");
    EXPECT_EQ(tq::joinPath("/data", "a.txt"), "/data/a.txt");
    EXPECT_EQ(tq::joinPath("/data/", "a.txt"), "/data/a.txt");
    EXPECT_EQ(tq::joinPath(nullptr, "a.txt"), "a.txt");
    char field[5];
    tq::copyField(field, sizeof field, "abcdefgh");
    EXPECT_STREQ(field, "abcd");
    tq::copyField(field, sizeof field, nullptr);
    EXPECT_STREQ(field, "");
}

// sformat returns the characters it kept, 5 for a six-byte buffer. writef stops at 1023
// characters, so a 3000-character string reports 1023.
TEST(TextHelpers, FormattedWritersCutAtTheirBuffer) {
    char small[6];
    EXPECT_EQ(tq::sformat(small, sizeof small, "%s", "abcdefghij"), 5);
    EXPECT_STREQ(small, "abcde");
    std::FILE *f = std::tmpfile();
    ASSERT_NE(f, nullptr);
    std::string big(3000, 'z');
    EXPECT_EQ(tq::writef(f, "%s", big.c_str()), 1023);
    std::fclose(f);
}

}  // namespace
