// Loop and warm-up helpers shared by every indicator of the family.
//
// The indicators walk their arrays with signed 16-bit positions, so no loop
// goes beyond item 32767 and each loop stops at the first position that is
// not inside every array it touches. These helpers keep those rules in one
// place: where a loop ends, how warm-up items are zeroed, how arguments are
// checked and how a single-precision running sum advances.
#pragma once

#include "core/internal.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace tq {

// Largest number of items an indicator loop visits (positions 0 … 32766).
constexpr int kMaxLoopItems = 32767;

// First position that is outside at least one of the views: the shortest
// length, never more than kMaxLoopItems. A null or unallocated array has
// length 0, so a loop over it does not run.
inline int loopEnd(const FloatView &v) { return std::min(v.length, kMaxLoopItems); }

template <class... Rest>
inline int loopEnd(const FloatView &first, const Rest &...rest) {
    return std::min(loopEnd(first), loopEnd(rest...));
}

// Sets items from … to − 1 of out to 0, skipping those outside the array.
inline void zeroItems(const FloatView &out, int from, int to) {
    from = std::max(from, 0);
    to = std::min(to, loopEnd(out));
    for (int i = from; i < to; ++i) out[i] = 0.0f;
}

// Arguments every windowed indicator rejects with TQ_ERR_PARM (and then
// writes nothing): a period below 1 or a negative start position.
inline int16_t checkPeriodAndStart(int period, int start) {
    return (period < 1 || start < 0) ? int16_t(TQ_ERR_PARM) : int16_t(TQ_OK);
}

// A negative start position (for functions without a period).
inline int16_t checkStart(int start) { return start < 0 ? int16_t(TQ_ERR_PARM) : int16_t(TQ_OK); }

// One step of a sliding single-precision sum: the newest item comes in, the
// oldest goes out, each rounded to single before the next.
inline float slideSum(float sum, float incoming, float outgoing) {
    sum = sum + incoming;
    sum = sum - outgoing;
    return sum;
}

// The items of a plain (stride 1) view as a pointer, or null for an
// interleaved one; hot loops use it to pick a contiguous specialisation.
inline float *contiguous(const FloatView &v) { return v.stride == 1 ? v.base : nullptr; }

// Item access for hot loops. Indicators that want a contiguous fast path
// call withItemAccess(fn, views...): fn receives PlainItems for every view
// when all of them have stride 1, StridedItems for every view otherwise, so
// one templated loop body serves both layouts.
struct PlainItems {
    float *p;
    float &operator[](int i) const { return p[i]; }
    PlainItems operator+(int offset) const { return {p + offset}; }
};

struct StridedItems {
    float *p;
    std::ptrdiff_t stride;
    float &operator[](int i) const { return p[i * stride]; }
    StridedItems operator+(int offset) const { return {p + offset * stride, stride}; }
};

template <class Fn, class... Views>
inline void withItemAccess(Fn &&fn, const Views &...views) {
    if (((views.stride == 1) && ...))
        fn(PlainItems{views.base}...);
    else
        fn(StridedItems{views.base, views.stride}...);
}

// Four floats handled as one value. Arithmetic on it is element-wise IEEE
// single precision, exactly the scalar operations lane by lane, so loops that
// compute neighbouring items side by side give the same bits as one by one.
typedef float FloatLanes __attribute__((vector_size(4 * sizeof(float))));
constexpr int kLaneWidth = 4;

inline FloatLanes loadLanes(const float *p) {
    FloatLanes v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// A float array of n zeroed items that lives for one call. Its block comes
// from a small per-thread store of blocks that earlier calls gave back (see
// scratch.cpp), so a caller running indicator after indicator does not have
// the memory returned to the system and faulted in again on every call; only
// when no kept block is large enough is one allocated (TQ_ERR_MALLOC when
// that fails).
class ScratchArray {
public:
    explicit ScratchArray(uint16_t n);
    ~ScratchArray();
    ScratchArray(const ScratchArray &) = delete;
    ScratchArray &operator=(const ScratchArray &) = delete;

    int16_t status() const { return status_; }  // TQ_OK or TQ_ERR_MALLOC
    bool ok() const { return status_ == TQ_OK; }
    TqArray *get() { return &array_; }
    FloatView view() const { return floats(&array_); }

private:
    TqArray array_{};
    std::size_t capacity_ = 0;  // items the block holds
    int16_t status_;
};

namespace testing {
// Releases the blocks this thread's scratch store keeps, so that the next
// scratch array has to be allocated (for allocation failure tests).
void releaseScratch();
}  // namespace testing

}  // namespace tq
