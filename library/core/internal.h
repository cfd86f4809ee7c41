// Helpers shared by the library's own code; nothing here is exported.
#pragma once

#include "tqcore32.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace tq {

// ---- memory -------------------------------------------------------------
// Every block the library hands to a caller's record goes through these, so
// that the 16-bit size rules stay in one place and tests can make a request
// fail on purpose.
void *memAlloc(std::size_t count, std::size_t size);   // zero-filled, like calloc
void *memRealloc(void *block, std::size_t bytes);
void memFree(void *block);

// Scratch blocks are requested with a 16-bit byte size.
void *scratchAlloc(uint16_t bytes);
void scratchFree(void *block);

namespace testing {
// Makes the one allocation request after the next `okCount` ones fail; the
// requests after it succeed again. A negative count turns the failure off.
void failAllocAfter(int okCount);
}  // namespace testing

// ---- item access ----------------------------------------------------------
// A float view of one array: item i is base[i * stride]. The indicator code
// reads and writes every array as floats, whatever its intflag says.
struct FloatView {
    float *base = nullptr;
    std::ptrdiff_t stride = 1;
    int length = 0;
    float &operator[](int i) const { return base[i * stride]; }
};

inline FloatView floats(const TqArray *a) {
    if (a == nullptr || a->base == nullptr) return {};
    return {static_cast<float *>(a->base) + a->column, a->stride, a->length};
}

// ---- formatted output -----------------------------------------------------
// The library's writers format with its own fixed formats only; caller texts
// are never used as a format.
int writef(std::FILE *out, const char *format, ...) __attribute__((format(printf, 2, 3)));
int16_t sformat(char *out, std::size_t capacity, const char *format, ...)
    __attribute__((format(printf, 3, 4)));

// A value with decimals written as integer part, point and `digits` decimal
// digits (like "%8li.%02li" with width 8 and 2 digits): the integer part is
// truncated toward zero and right-aligned in `width`; a value between -1 and 0
// keeps its minus sign. Returns the text.
std::string fixedText(double value, int width, int digits);

// ---- paths ----------------------------------------------------------------
// Folder and file name joined with one "/" unless the folder is empty or
// already ends in "/".
std::string joinPath(const char *folder, const char *name);

// Names and keys the library looks up are compared without regard to the
// case of ASCII letters.
bool sameIgnoringCase(std::string_view a, std::string_view b);

// Copies text into a fixed field, always NUL-terminated, cut to fit.
void copyField(char *field, std::size_t capacity, const char *text);

}  // namespace tq
