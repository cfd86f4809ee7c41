// Array records: allocation and item access honouring the element type.
#include "core/internal.h"

#include <cmath>

namespace {

// The block holds rows × columns elements, each 2 bytes for integer arrays and 4 for floats: 3
// columns of 10 float rows take 120 bytes. column starts at 0, so single-item access reads the
// first column.
int16_t allocate(TqArray *a, int16_t columns, uint16_t rows, int16_t intflag) {
    if (a == nullptr || columns < 0) return TQ_ERR_PARM;
    const std::size_t elementSize = intflag ? sizeof(uint16_t) : sizeof(float);
    void *block = tq::memAlloc(static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns),
                               elementSize);
    if (block == nullptr) return TQ_ERR_MALLOC;
    a->base = block;
    a->length = rows;
    a->stride = columns;
    a->column = 0;
    a->intflag = intflag;
    return TQ_OK;
}

// Element offset of (index, column), or -1 when it lies outside the array.
std::ptrdiff_t elementAt(const TqArray *a, int16_t column, uint16_t index) {
    if (a == nullptr || a->base == nullptr || index >= a->length) return -1;
    // Rows are laid out one after another: stride 3, index 2 and column 1 give offset 7. column is
    // not checked against stride; only a negative offset is rejected.
    const std::ptrdiff_t offset = static_cast<std::ptrdiff_t>(index) * a->stride + column;
    return offset < 0 ? -1 : offset;
}

float read(const TqArray *a, std::ptrdiff_t offset) {
    if (offset < 0) return 0.0f;
    if (a->intflag) return static_cast<float>(static_cast<const uint16_t *>(a->base)[offset]);
    return static_cast<const float *>(a->base)[offset];
}

// Integer items keep the low 16 bits of the value truncated toward zero.
uint16_t low16(float value) {
    // Negative values wrap: -1 becomes 65535, and 70000.7 becomes 70000 − 65536 = 4464. NaN and
    // infinities become 0.
    if (!std::isfinite(value)) return 0;
    double t = std::fmod(std::trunc(static_cast<double>(value)), 65536.0);
    if (t < 0) t += 65536.0;
    return static_cast<uint16_t>(t);
}

void write(TqArray *a, std::ptrdiff_t offset, float value) {
    // An out-of-range write is dropped without any report, just as an out-of-range read gives 0.
    if (offset < 0) return;
    if (a->intflag)
        static_cast<uint16_t *>(a->base)[offset] = low16(value);
    else
        static_cast<float *>(a->base)[offset] = value;
}

}  // namespace

extern "C" {

int16_t tqAllocArray(TqArray *array, uint16_t n) { return allocate(array, 1, n, 0); }
int16_t tqAllocArrayI(TqArray *array, uint16_t n) { return allocate(array, 1, n, 1); }
int16_t tqAllocArrayM(TqArray *array, int16_t columns, uint16_t rows) {
    return allocate(array, columns, rows, 0);
}
int16_t tqAllocArrayIM(TqArray *array, int16_t columns, uint16_t rows) {
    return allocate(array, columns, rows, 1);
}

void tqFreeArray(TqArray *array) {
    if (array != nullptr) tq::memFree(array->base);
}
void tqFreeArrayI(TqArray *array) { tqFreeArray(array); }

// A null array reads as 0; the item comes from the array's current column.
float tqGetArrayItem(const TqArray *array, uint16_t index) {
    return array ? read(array, elementAt(array, array->column, index)) : 0.0f;
}
float tqGetArrayItemM(const TqArray *array, int16_t column, uint16_t index) {
    return read(array, elementAt(array, column, index));
}
void tqSetArrayItem(TqArray *array, uint16_t index, float value) {
    if (array != nullptr) write(array, elementAt(array, array->column, index), value);
}
void tqSetArrayItemM(TqArray *array, int16_t column, uint16_t index, float value) {
    write(array, elementAt(array, column, index), value);
}

}  // extern "C"
