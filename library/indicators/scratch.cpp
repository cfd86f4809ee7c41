// The per-thread store behind ScratchArray.
//
// A scratch array of a long series is large (up to 256 KiB). Released to the
// C library, a block of that size at the top of the heap is handed back to the
// system and the next call faults every page in again, which costs more than
// the indicator's own arithmetic. The store keeps the blocks of finished
// scratch arrays for the next call on the same thread instead.
#include "indicators/loops.h"

#include <cstring>

namespace tq {
namespace {

struct Block {
    float *items = nullptr;
    std::size_t capacity = 0;
};

// Enough for the deepest nesting of scratch arrays (six at once).
constexpr int kKeptBlocks = 8;

class Store {
public:
    ~Store() { release(); }

    // A kept block of at least n items (the smallest that fits), or none.
    Block take(std::size_t n) {
        int best = -1;
        for (int k = 0; k < count_; ++k)
            if (kept_[k].capacity >= n && (best < 0 || kept_[k].capacity < kept_[best].capacity)) best = k;
        if (best < 0) return {};
        const Block block = kept_[best];
        kept_[best] = kept_[--count_];
        return block;
    }

    // Keeps the block, or frees the smallest one when the store is full.
    void give(Block block) {
        if (count_ < kKeptBlocks) {
            kept_[count_++] = block;
            return;
        }
        int smallest = 0;
        for (int k = 1; k < count_; ++k)
            if (kept_[k].capacity < kept_[smallest].capacity) smallest = k;
        if (kept_[smallest].capacity < block.capacity) std::swap(kept_[smallest], block);
        memFree(block.items);
    }

    void release() {
        while (count_ > 0) memFree(kept_[--count_].items);
    }

private:
    Block kept_[kKeptBlocks];
    int count_ = 0;
};

thread_local Store store;

}  // namespace

ScratchArray::ScratchArray(uint16_t n) : status_(TQ_OK) {
    Block block = store.take(n);
    if (block.items != nullptr) {
        std::memset(block.items, 0, std::size_t(n) * sizeof(float));
    } else {
        block.items = static_cast<float *>(memAlloc(n, sizeof(float)));
        block.capacity = n;
        if (block.items == nullptr) {
            status_ = TQ_ERR_MALLOC;
            return;
        }
    }
    array_ = TqArray{block.items, n, 1, 0, 0};
    capacity_ = block.capacity;
}

ScratchArray::~ScratchArray() {
    if (status_ == TQ_OK) store.give(Block{static_cast<float *>(array_.base), capacity_});
}

namespace testing {
void releaseScratch() { store.release(); }
}  // namespace testing

}  // namespace tq
