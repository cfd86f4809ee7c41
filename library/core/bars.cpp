// Bar sets in their two storage layouts.
//
// One block (n * 28 < 65000 bytes): rows of date, time (16-bit) and six
// floats; the eight arrays interleave over it. Seven blocks otherwise:
// date/time pairs in block 0 and one float block per price field.
#include "core/internal.h"

#include <cstring>

namespace {

constexpr std::size_t kRowBytes = 28;
constexpr std::size_t kOneBlockLimit = 65000;

TqArray *priceArrays(TqBars *b, int i) {
    TqArray *arrays[6] = {&b->open, &b->high, &b->low, &b->close, &b->volume, &b->openint};
    return arrays[i];
}

bool isOneBlock(const TqBars *b) { return b->open.stride == 7; }

void setArray(TqArray *a, void *base, int16_t stride, int16_t column, int16_t intflag) {
    a->base = base;
    a->stride = stride;
    a->column = column;
    a->intflag = intflag;
}

void pointOneBlock(TqBars *b, void *block) {
    setArray(&b->date, block, 14, 0, 1);
    setArray(&b->time, block, 14, 1, 1);
    for (int i = 0; i < 6; ++i) setArray(priceArrays(b, i), block, 7, static_cast<int16_t>(i + 1), 0);
}

void pointSevenBlocks(TqBars *b, void *const blocks[7]) {
    setArray(&b->date, blocks[0], 2, 0, 1);
    setArray(&b->time, blocks[0], 2, 1, 1);
    for (int i = 0; i < 6; ++i) setArray(priceArrays(b, i), blocks[i + 1], 1, 0, 0);
}

void setLengths(TqBars *b, uint16_t n) {
    b->barsize = static_cast<int16_t>(n);
    b->date.length = b->time.length = n;
    for (int i = 0; i < 6; ++i) priceArrays(b, i)->length = n;
}

void *blockOf(TqBars *b, int i) { return i == 0 ? b->date.base : priceArrays(b, i - 1)->base; }

// Grows a block to newBytes, zeroing what is added; nullptr when it fails
// (the old block is then still valid).
void *growZeroed(void *block, std::size_t oldBytes, std::size_t newBytes) {
    void *grown = tq::memRealloc(block, newBytes);
    if (grown != nullptr && newBytes > oldBytes)
        std::memset(static_cast<char *>(grown) + oldBytes, 0, newBytes - oldBytes);
    return grown;
}

}  // namespace

extern "C" {

int16_t tqAllocBars(TqBars *bars, uint16_t n) {
    if (bars == nullptr) return TQ_ERR_PARM;
    bars->path[0] = '\0';
    bars->name[0] = '\0';
    bars->barsize = static_cast<int16_t>(n);
    bars->datasize = static_cast<int16_t>(n);
    bars->reccnt = 0;
    bars->type = 0;

    if (static_cast<std::size_t>(n) * kRowBytes < kOneBlockLimit) {
        if (void *block = tq::memAlloc(n, kRowBytes)) {
            pointOneBlock(bars, block);
            setLengths(bars, n);
            return TQ_OK;
        }
    }
    void *blocks[7] = {};
    for (int i = 0; i < 7; ++i) {
        blocks[i] = tq::memAlloc(n, 4);
        if (blocks[i] == nullptr) {
            for (int j = i - 1; j >= 0; --j) tq::memFree(blocks[j]);
            bars->datasize = 0;
            return TQ_ERR_MALLOC;
        }
    }
    pointSevenBlocks(bars, blocks);
    setLengths(bars, n);
    return TQ_OK;
}

int16_t tqReSizeBars(TqBars *bars, uint16_t n) {
    if (bars == nullptr) return TQ_ERR_PARM;
    if (static_cast<int>(n) > bars->datasize) return TQ_ERR_MALLOC;
    setLengths(bars, n);
    return TQ_OK;
}

int16_t tqReAllocBars(TqBars *bars, uint16_t n) {
    if (bars == nullptr) return TQ_ERR_PARM;
    if (static_cast<int>(n) <= bars->datasize) return tqReSizeBars(bars, n);
    const std::size_t oldCount = bars->datasize > 0 ? static_cast<std::size_t>(bars->datasize) : 0;

    if (bars->date.base != nullptr && isOneBlock(bars)) {
        if (static_cast<std::size_t>(n) * kRowBytes >= kOneBlockLimit) return TQ_ERR_MALLOC;
        void *grown = growZeroed(bars->date.base, oldCount * kRowBytes, n * kRowBytes);
        if (grown == nullptr) return TQ_ERR_MALLOC;
        pointOneBlock(bars, grown);
    } else if (bars->date.base != nullptr) {
        // Seven blocks: each grows on its own. A block that grew stays in use
        // even when a later one fails, so the records never dangle.
        void *blocks[7];
        for (int i = 0; i < 7; ++i) blocks[i] = blockOf(bars, i);
        bool failed = false;
        for (int i = 0; i < 7 && !failed; ++i) {
            void *grown = growZeroed(blocks[i], oldCount * 4, static_cast<std::size_t>(n) * 4);
            if (grown == nullptr)
                failed = true;
            else
                blocks[i] = grown;
        }
        pointSevenBlocks(bars, blocks);
        if (failed) return TQ_ERR_MALLOC;
    } else {
        return TQ_ERR_MALLOC;  // never allocated: nothing to grow
    }
    bars->datasize = static_cast<int16_t>(n);
    setLengths(bars, n);
    return TQ_OK;
}

void tqFreeBars(TqBars *bars) {
    if (bars == nullptr) return;
    if (bars->date.base != nullptr) {
        if (isOneBlock(bars)) {
            tq::memFree(bars->date.base);
        } else {
            for (int i = 0; i < 7; ++i) tq::memFree(blockOf(bars, i));
        }
    }
    std::memset(bars, 0, sizeof *bars);
}

}  // extern "C"
