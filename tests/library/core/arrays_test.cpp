/*
 * Checks TqArray, a vector of floats or of unsigned 16-bit integers described by base, length,
 * stride, column and intflag, and TqBars, eight such arrays for date, time, open, high, low,
 * close, volume and open interest. Up to 2321 bars, all eight fields are interleaved in one block
 * and told apart by column. From 2322 bars on, date and time share one block with stride 2, and
 * each of the six float fields gets its own block, seven blocks in all. barsize is the number of
 * bars in use and datasize the number allocated. Resizing moves barsize within datasize, and
 * reallocating grows the blocks.
 */
#include "core/internal.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Frees the record on scope exit so that a failing assertion does not leak its blocks.
struct Bars {
    TqBars b{};
    ~Bars() { tqFreeBars(&b); }
};

// Returns the eight fields in storage order. Indexes 0 and 1 are the integer date and time, and 2
// to 7 the float prices, volume and open interest.
TqArray *field(TqBars &b, int i) {
    TqArray *all[8] = {&b.date, &b.time, &b.open, &b.high, &b.low, &b.close, &b.volume, &b.openint};
    return all[i];
}

// Reads and writes beyond length are bounds-checked. A write is dropped and a read gives 0, even
// at index 65535.
TEST(Arrays, AllocatedItemsAreZeroAndOutOfRangeIsHarmless) {
    TqArray a{};
    ASSERT_EQ(tqAllocArray(&a, 5), TQ_OK);
    EXPECT_EQ(a.length, 5);
    EXPECT_EQ(a.stride, 1);
    EXPECT_EQ(a.intflag, 0);
    for (uint16_t i = 0; i < 5; ++i) EXPECT_EQ(tqGetArrayItem(&a, i), 0.0f);
    tqSetArrayItem(&a, 4, 2.5f);
    tqSetArrayItem(&a, 5, 9.0f);  // beyond the end: ignored
    EXPECT_EQ(tqGetArrayItem(&a, 4), 2.5f);
    EXPECT_EQ(tqGetArrayItem(&a, 5), 0.0f);
    EXPECT_EQ(tqGetArrayItem(&a, 65535), 0.0f);
    tqFreeArray(&a);
}

// An integer item stores the value truncated toward zero and reduced modulo 65536, and reads it
// back unsigned. For example, 65537.5 truncates to 65537, which stores as 1. -1.0 stores as 65535.
// -0.7 truncates to 0.
TEST(Arrays, IntegerItemsKeepLow16BitsOfTruncatedValue) {
    TqArray a{};
    ASSERT_EQ(tqAllocArrayI(&a, 1), TQ_OK);
    struct { float in; float out; } cases[] = {
        {123.9f, 123}, {-1.0f, 65535}, {65536.0f, 0}, {65537.5f, 1}, {-0.7f, 0},
        {70000.0f, 70000 - 65536}, {1e10f, float(10000000000ULL % 65536)},
    };
    for (auto c : cases) {
        tqSetArrayItem(&a, 0, c.in);
        EXPECT_EQ(tqGetArrayItem(&a, 0), c.out) << c.in;
    }
    tqFreeArrayI(&a);
}

// A matrix of 3 columns and 4 rows has stride 3 and length 4. Item (column 2, row 1) lies at
// base[1*3+2], which is index 5. Row 4 is past the end and reads 0.
TEST(Arrays, MatrixAccessUsesExplicitColumn) {
    TqArray m{};
    ASSERT_EQ(tqAllocArrayM(&m, 3, 4), TQ_OK);
    EXPECT_EQ(m.length, 4);
    EXPECT_EQ(m.stride, 3);
    tqSetArrayItemM(&m, 2, 1, 7.0f);
    EXPECT_EQ(static_cast<float *>(m.base)[1 * 3 + 2], 7.0f);
    EXPECT_EQ(tqGetArrayItemM(&m, 2, 1), 7.0f);
    EXPECT_EQ(tqGetArrayItemM(&m, 2, 4), 0.0f);
    tqFreeArray(&m);

    TqArray im{};
    ASSERT_EQ(tqAllocArrayIM(&im, 2, 2), TQ_OK);
    tqSetArrayItemM(&im, 1, 1, 40000.0f);
    // 40000 does not fit a signed 16-bit value, but it reads back exactly because integer items
    // are unsigned.
    EXPECT_EQ(tqGetArrayItemM(&im, 1, 1), 40000.0f);
    tqFreeArrayI(&im);
}

// failAllocAfter(0) fails only the next request, so the retry succeeds without resetting the hook.
TEST(Arrays, FailedAllocationReturnsMalloc) {
    TqArray a{};
    tq::testing::failAllocAfter(0);
    EXPECT_EQ(tqAllocArray(&a, 10), TQ_ERR_MALLOC);
    EXPECT_EQ(tqAllocArray(&a, 10), TQ_OK);  // only the one request failed
    tqFreeArray(&a);
}

// 2321 bars is the largest count kept in one block, and 2322 switches to seven blocks. A count of
// 0 still gives a valid, empty layout.
TEST(Bars, LayoutFollowsTheOneBlockThreshold) {
    struct { uint16_t n; int16_t openStride; } cases[] = {{0, 7}, {1, 7}, {2321, 7}, {2322, 1}, {3500, 1}, {32000, 1}};
    for (auto c : cases) {
        Bars s;
        ASSERT_EQ(tqAllocBars(&s.b, c.n), TQ_OK);
        EXPECT_EQ(s.b.open.stride, c.openStride) << c.n;
        // After a fresh allocation, the bars in use and the bars allocated are both the requested
        // count.
        EXPECT_EQ(s.b.barsize, int16_t(c.n));
        EXPECT_EQ(s.b.datasize, int16_t(c.n));
        for (int f = 0; f < 8; ++f) {
            EXPECT_EQ(field(s.b, f)->length, c.n);
            if (c.n) {
                EXPECT_EQ(tqGetArrayItem(field(s.b, f), uint16_t(c.n - 1)), 0.0f);
            }
        }
        EXPECT_EQ(s.b.date.intflag, 1);
        EXPECT_EQ(s.b.time.intflag, 1);
        EXPECT_EQ(s.b.close.intflag, 0);
        // Date's stride is twice open's in both layouts (14 against 7, and 2 against 1). In one
        // block, every field starts from the same base, so date and openint differ only in column.
        if (c.openStride == 7) {
            EXPECT_EQ(s.b.date.stride, 14);
            EXPECT_EQ(s.b.time.column, 1);
            EXPECT_EQ(s.b.openint.column, 6);
            EXPECT_EQ(s.b.date.base, s.b.openint.base);
        } else {
            EXPECT_EQ(s.b.date.stride, 2);
            EXPECT_NE(s.b.open.base, s.b.close.base);
        }
    }
}

// Allocation clears path, reccnt and type, but leaves symbol and frequency as the caller set them.
TEST(Bars, AllocResetsOnlyTheNamedHeaderFields) {
    Bars s;
    std::strcpy(s.b.path, "old");
    std::strcpy(s.b.symbol, "KEEP");
    s.b.reccnt = 99;
    s.b.type = 7;
    s.b.frequency = 2;
    ASSERT_EQ(tqAllocBars(&s.b, 10), TQ_OK);
    EXPECT_STREQ(s.b.path, "");
    EXPECT_STREQ(s.b.symbol, "KEEP");
    EXPECT_EQ(s.b.reccnt, 0);
    EXPECT_EQ(s.b.type, 0);
    EXPECT_EQ(s.b.frequency, 2);
}

// The interleaved fields of one bar must not overlap each other.
void fillAndCheck(TqBars &b, uint16_t n) {
    for (uint16_t i = 0; i < n; ++i)
        for (int f = 0; f < 8; ++f) tqSetArrayItem(field(b, f), i, float(i % 1000 * 10 + f));
    for (uint16_t i = 0; i < n; ++i)
        for (int f = 0; f < 8; ++f) ASSERT_EQ(tqGetArrayItem(field(b, f), i), float(i % 1000 * 10 + f));
}

// 50 bars uses the one-block layout and 3000 the seven-block one.
TEST(Bars, FieldsAreIndependentInBothLayouts) {
    for (uint16_t n : {uint16_t(50), uint16_t(3000)}) {
        Bars s;
        ASSERT_EQ(tqAllocBars(&s.b, n), TQ_OK);
        fillAndCheck(s.b, n);
    }
}

// Resizing never allocates. 101 exceeds datasize 100, so it is refused with TQ_ERR_MALLOC and
// barsize stays 100. Shrinking to 50 hides item 80, which then reads 0, but keeps its storage, so
// growing back to 100 shows 5.0 again.
TEST(Bars, ReSizeChangesOnlyTheCounts) {
    Bars s;
    ASSERT_EQ(tqAllocBars(&s.b, 100), TQ_OK);
    tqSetArrayItem(&s.b.close, 80, 5.0f);
    EXPECT_EQ(tqReSizeBars(&s.b, 101), TQ_ERR_MALLOC);
    EXPECT_EQ(s.b.barsize, 100);
    ASSERT_EQ(tqReSizeBars(&s.b, 50), TQ_OK);
    EXPECT_EQ(s.b.barsize, 50);
    EXPECT_EQ(s.b.close.length, 50);
    EXPECT_EQ(s.b.datasize, 100);
    EXPECT_EQ(tqGetArrayItem(&s.b.close, 80), 0.0f);
    ASSERT_EQ(tqReSizeBars(&s.b, 100), TQ_OK);
    EXPECT_EQ(tqGetArrayItem(&s.b.close, 80), 5.0f);
}

// Growing from 1000 to 2000 bars stays in one block (stride 7), keeps every value and zeroes the
// new bars. 2322 would need the seven-block layout, so it is refused and datasize stays 2000. A
// smaller count only changes barsize.
TEST(Bars, ReAllocGrowsOneBlockKeepingValues) {
    Bars s;
    ASSERT_EQ(tqAllocBars(&s.b, 1000), TQ_OK);
    fillAndCheck(s.b, 1000);
    ASSERT_EQ(tqReAllocBars(&s.b, 2000), TQ_OK);
    EXPECT_EQ(s.b.datasize, 2000);
    EXPECT_EQ(s.b.open.stride, 7);
    for (uint16_t i = 0; i < 1000; ++i)
        for (int f = 0; f < 8; ++f) ASSERT_EQ(tqGetArrayItem(field(s.b, f), i), float(i % 1000 * 10 + f));
    EXPECT_EQ(tqGetArrayItem(&s.b.close, 1500), 0.0f);  // the new bars are zero
    EXPECT_EQ(tqReAllocBars(&s.b, 2322), TQ_ERR_MALLOC);
    EXPECT_EQ(s.b.datasize, 2000);
    EXPECT_EQ(tqReAllocBars(&s.b, 10), TQ_OK);  // shrinking only resizes
    EXPECT_EQ(s.b.datasize, 2000);
    EXPECT_EQ(s.b.barsize, 10);
}

// The seven-block record grows each block in turn. With three grows allowed, the fourth fails. The
// record then still reports 5000 bars, and values in both the time field and the open-interest
// field still read correctly.
TEST(Bars, ReAllocGrowsSevenBlocksAndFailsCleanly) {
    Bars s;
    ASSERT_EQ(tqAllocBars(&s.b, 3000), TQ_OK);
    fillAndCheck(s.b, 3000);
    ASSERT_EQ(tqReAllocBars(&s.b, 5000), TQ_OK);
    EXPECT_EQ(s.b.datasize, 5000);
    EXPECT_EQ(tqGetArrayItem(&s.b.volume, 2999), float(999 * 10 + 6));
    EXPECT_EQ(tqGetArrayItem(&s.b.volume, 4999), 0.0f);

    tq::testing::failAllocAfter(3);  // the fourth block cannot grow
    EXPECT_EQ(tqReAllocBars(&s.b, 6000), TQ_ERR_MALLOC);
    EXPECT_EQ(s.b.datasize, 5000);
    EXPECT_EQ(s.b.barsize, 5000);
    EXPECT_EQ(tqGetArrayItem(&s.b.time, 2999), float(999 * 10 + 1));
    EXPECT_EQ(tqGetArrayItem(&s.b.openint, 2999), float(999 * 10 + 7));
}

// When a seven-block allocation fails, nothing stays allocated (datasize 0), although barsize
// already holds the requested 5000.
TEST(Bars, FailedAllocationLeavesNothingAllocated) {
    Bars s;
    tq::testing::failAllocAfter(3);  // three of seven blocks, then failure
    EXPECT_EQ(tqAllocBars(&s.b, 5000), TQ_ERR_MALLOC);
    EXPECT_EQ(s.b.datasize, 0);
    EXPECT_EQ(s.b.barsize, 5000);

    // A failed one-block request falls back to seven blocks.
    Bars t;
    // The first request, for the single block, fails, and the ten bars are then laid out in seven
    // blocks (stride 1). This layout still keeps every field separate.
    tq::testing::failAllocAfter(0);
    ASSERT_EQ(tqAllocBars(&t.b, 10), TQ_OK);
    EXPECT_EQ(t.b.open.stride, 1);
    fillAndCheck(t.b, 10);
}

// Freeing zeroes the whole record, symbol included, in both layouts, and the record can be
// allocated again.
TEST(Bars, FreeZeroesTheRecord) {
    for (uint16_t n : {uint16_t(10), uint16_t(5000)}) {
        TqBars b{};
        ASSERT_EQ(tqAllocBars(&b, n), TQ_OK);
        std::strcpy(b.symbol, "X");
        tqFreeBars(&b);
        TqBars zero{};
        EXPECT_EQ(std::memcmp(&b, &zero, sizeof b), 0);
        ASSERT_EQ(tqAllocBars(&b, n), TQ_OK);  // usable again
        tqFreeBars(&b);
    }
}

}  // namespace
