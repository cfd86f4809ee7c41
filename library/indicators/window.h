// Highest and lowest value of a sliding window.
//
// The oscillators and filters need, at every position i, the largest and
// smallest item of the window i - period + 1 ... i. Rescanning each window
// costs period comparisons per item; a monotonic queue gives the same values
// with a constant amortised cost: it keeps the positions whose items could
// still become the window's extreme, best first, and drops each position once.
#pragma once

#include "indicators/loops.h"

#include <cstdint>
#include <cstring>

namespace tq {

// Extreme of the last `period` items fed, in feeding order. Items are fed
// with consecutive positions; Better(a, b) tells whether a is at least as
// extreme as b, so an older item that the newcomer equals or beats can never
// be the extreme again and leaves the queue.
template <class Better>
class SlidingExtreme {
public:
    explicit SlidingExtreme(int period)
        : period_(period < 1 ? 1 : period),
          slots_(static_cast<Slot *>(memAlloc(static_cast<std::size_t>(period_), sizeof(Slot)))) {}
    ~SlidingExtreme() { memFree(slots_); }
    SlidingExtreme(const SlidingExtreme &) = delete;
    SlidingExtreme &operator=(const SlidingExtreme &) = delete;

    bool ok() const { return slots_ != nullptr; }

    // Feeds the item at position and returns the extreme of the window that
    // ends there (or of everything fed so far while fewer than period items
    // have come in).
    float push(int position, float value) {
        while (count_ > 0 && at(0).position <= position - period_) {
            head_ = head_ + 1 == period_ ? 0 : head_ + 1;
            --count_;
        }
        while (count_ > 0 && Better{}(value, at(count_ - 1).value)) --count_;
        at(count_) = Slot{position, value};
        ++count_;
        return at(0).value;
    }

private:
    struct Slot {
        int position;
        float value;
    };
    Slot &at(int k) {
        int slot = head_ + k;
        if (slot >= period_) slot -= period_;
        return slots_[slot];
    }

    int period_;
    Slot *slots_;
    int head_ = 0;
    int count_ = 0;
};

struct AtLeast {
    bool operator()(float a, float b) const { return a >= b; }
};
struct AtMost {
    bool operator()(float a, float b) const { return a <= b; }
};

using WindowHighest = SlidingExtreme<AtLeast>;
using WindowLowest = SlidingExtreme<AtMost>;

// Windows up to this many items are rescanned, eight neighbouring windows
// side by side (a few vector comparisons per item, no branches); longer ones
// go through the monotonic queues.
constexpr int kRescanPeriod = 32;
constexpr int kWindowLanesHL = 8;
// Two groups of four lanes make the eight.

// Calls emit(i, highest, lowest) for every i from start + period - 1 below
// end, in order, with the highest of highs and the lowest of lows over
// i - period + 1 ... i. TQ_ERR_MALLOC when the queues cannot be allocated.
template <class Emit>
inline __attribute__((always_inline)) int16_t forEachWindow(const FloatView &highs,
                                                             const FloatView &lows, int period,
                                                             int start, int end, Emit emit) {
    const int first = start + period - 1;
    const float *h = contiguous(highs), *l = contiguous(lows);
    if (h != nullptr && l != nullptr && period <= kRescanPeriod) {
        int i = first;
        for (; i + kWindowLanesHL <= end; i += kWindowLanesHL) {
            const float *hw = h + (i - period + 1), *lw = l + (i - period + 1);
            FloatLanes hi0 = loadLanes(hw), hi1 = loadLanes(hw + 4);
            FloatLanes lo0 = loadLanes(lw), lo1 = loadLanes(lw + 4);
            for (int j = 1; j < period; ++j) {
                const FloatLanes h0 = loadLanes(hw + j), h1 = loadLanes(hw + j + 4);
                const FloatLanes l0 = loadLanes(lw + j), l1 = loadLanes(lw + j + 4);
                hi0 = h0 > hi0 ? h0 : hi0;
                hi1 = h1 > hi1 ? h1 : hi1;
                lo0 = l0 < lo0 ? l0 : lo0;
                lo1 = l1 < lo1 ? l1 : lo1;
            }
            float hi[kWindowLanesHL], lo[kWindowLanesHL];
            std::memcpy(hi, &hi0, sizeof hi0);
            std::memcpy(hi + 4, &hi1, sizeof hi1);
            std::memcpy(lo, &lo0, sizeof lo0);
            std::memcpy(lo + 4, &lo1, sizeof lo1);
            for (int k = 0; k < kWindowLanesHL; ++k) emit(i + k, hi[k], lo[k]);
        }
        for (; i < end; ++i) {
            float hi = h[i - period + 1], lo = l[i - period + 1];
            for (int j = i - period + 2; j <= i; ++j) {
                hi = h[j] > hi ? h[j] : hi;
                lo = l[j] < lo ? l[j] : lo;
            }
            emit(i, hi, lo);
        }
        return TQ_OK;
    }
    WindowHighest highest(period);
    WindowLowest lowest(period);
    if (!highest.ok() || !lowest.ok()) return TQ_ERR_MALLOC;
    for (int i = start; i < end; ++i) {
        const float hi = highest.push(i, highs[i]);
        const float lo = lowest.push(i, lows[i]);
        if (i >= first) emit(i, hi, lo);
    }
    return TQ_OK;
}

}  // namespace tq
