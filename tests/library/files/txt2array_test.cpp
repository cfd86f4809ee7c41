/*
 * Tests tqTXT2Array, which reads delimited text into a float matrix with one row for each
 * non-blank line after the skipped lines and one column for each requested column. It also checks
 * the status codes for missing paths, bad column ranges and too many rows.
 */
#include "tqcore32.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Matrix {
    TqArray m{};
    ~Matrix() { tqFreeArray(&m); }
};

TEST(Txt2Array, ColumnsOfEveryRow) {
    tqtest::TempDir dir;
    const std::string path = dir.write("t.csv", "a;b;c;d\nignored too\n1;2;3;4\n\n;5.5;;6;x\r\n7;8\n-1e1; 2 ;3;4;5");
    Matrix x;
    // Arguments: delimiters ";", 2 lines skipped, columns 2 to 4. The row ";5.5;;6;x" gives {6, 0,
    // 0}, because the run ";;" is one break and "x" reads as 0.
    ASSERT_EQ(tqTXT2Array(path.c_str(), &x.m, ";", 2, 2, 4), 0);
    ASSERT_EQ(x.m.length, 4);  // the non-blank lines from line 2 on
    ASSERT_EQ(x.m.stride, 3);
    const float expected[4][3] = {{2, 3, 4}, {6, 0, 0}, {8, 0, 0}, {2, 3, 4}};
    for (uint16_t r = 0; r < 4; ++r)
        for (int16_t c = 0; c < 3; ++c) EXPECT_EQ(tqGetArrayItemM(&x.m, c, r), expected[r][c]) << r << "," << c;

    Matrix one;
    ASSERT_EQ(tqTXT2Array(path.c_str(), &one.m, ";", 0, 1, 1), 0);
    EXPECT_EQ(one.m.length, 6);
    EXPECT_EQ(tqGetArrayItemM(&one.m, 0, 5), -10.0f);

    // Column 0 does not exist: it stays 0.
    Matrix zero;
    // Columns 0 to 1 give a stride of 2.
    ASSERT_EQ(tqTXT2Array(path.c_str(), &zero.m, ";", 2, 0, 1), 0);
    EXPECT_EQ(tqGetArrayItemM(&zero.m, 0, 0), 0.0f);
    EXPECT_EQ(tqGetArrayItemM(&zero.m, 1, 0), 1.0f);
}

TEST(Txt2Array, Failures) {
    tqtest::TempDir dir;
    const std::string path = dir.write("t.csv", "1,2\n");
    Matrix x;
    EXPECT_EQ(tqTXT2Array((dir.str() + "/none").c_str(), &x.m, ",", 0, 1, 2), -2);
    EXPECT_EQ(tqTXT2Array(dir.str().c_str(), &x.m, ",", 0, 1, 2), -2);
    // A first column of 3 after a last column of 2 gives -1.
    EXPECT_EQ(tqTXT2Array(path.c_str(), &x.m, ",", 0, 3, 2), -1);
    EXPECT_EQ(tqTXT2Array(nullptr, &x.m, ",", 0, 1, 2), -1);
    EXPECT_EQ(x.m.base, nullptr);
    // More rows than a matrix holds.
    std::string rows;
    // 65536 rows is one more than the largest length of 65535.
    for (int i = 0; i < 65536; ++i) rows += "1\n";
    EXPECT_EQ(tqTXT2Array(dir.write("rows.csv", rows).c_str(), &x.m, ",", 0, 1, 1), -3);
    EXPECT_EQ(x.m.base, nullptr);
    rows.resize(rows.size() - 2);
    ASSERT_EQ(tqTXT2Array(dir.write("rows.csv", rows).c_str(), &x.m, ",", 0, 1, 1), 0);
    EXPECT_EQ(x.m.length, 65535);
}

}  // namespace
