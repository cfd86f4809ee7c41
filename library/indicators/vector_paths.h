// Hot loops in two builds: one for processors with AVX2 (eight floats per
// vector operation) and one for the baseline instruction set; the heaviest
// kernels have a third, for processors with AVX-512 (sixteen floats). Both builds
// compile the same loop body, which computes neighbouring items side by side
// with the element-wise IEEE operations of the vector types below: every item
// keeps its own order of operations, and the library is built without fused
// multiply-add and without reassociation, so the two builds give the same
// bits. Which one runs is chosen once from the processor; tests can force
// either.
//
// A kernel is written once as an always-inline template or function and
// wrapped twice:
//     TQ_WIDE_PATH void kernelWide(args) { kernel(args); }
//     TQ_BASE_PATH void kernelBase(args) { kernel(args); }
// and called through widePath() ? kernelWide(...) : kernelBase(...). A kernel
// with an AVX-512 build wraps it in TQ_WIDEST_PATH as well and takes it when
// widestPath() is true.
// Vectors wider than 16 bytes only live inside such kernels (never as
// arguments or results of a function that is not inlined).
#pragma once

#include <cstdint>
#include <cstring>

// The eight-float vectors change the calling convention between the two
// builds; they never cross a call that is not inlined (the helpers below are
// always inlined and the kernels take pointers), so the warning about it does
// not apply.
#pragma GCC diagnostic ignored "-Wpsabi"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define TQ_WIDE_PATH __attribute__((target("avx2"), flatten, noinline))
#define TQ_WIDEST_PATH __attribute__((target("avx2,avx512f"), flatten, noinline))
#define TQ_HAVE_WIDE_PATH 1
#else
#define TQ_WIDE_PATH __attribute__((flatten, noinline))
#define TQ_WIDEST_PATH __attribute__((flatten, noinline))
#define TQ_HAVE_WIDE_PATH 0
#endif
#define TQ_BASE_PATH __attribute__((flatten, noinline))
#define TQ_INLINE inline __attribute__((always_inline))

namespace tq {

// The builds, each usable only where the processor has the ones before it.
enum class VectorPath { Base, Wide, Widest };

// True when the AVX2 build of the kernels is to run (also when the AVX-512
// build is chosen, for kernels that have none).
bool widePath();
// True when kernels that have an AVX-512 build are to run it.
bool widestPath();

namespace testing {
// Forces the baseline (false) or the AVX2 build (true, where the processor
// has it); restoreVectorPath() goes back to the processor's choice.
void forceWidePath(bool wide);
// Forces a build, or the best the processor has when it lacks that one.
void forceVectorPath(VectorPath path);
void restoreVectorPath();
// Whether the processor can run the AVX2 build at all.
bool wideAvailable();
// The best build the processor can run.
VectorPath bestAvailable();
}  // namespace testing

// Eight floats, four doubles: one AVX2 register each, two SSE registers in
// the baseline build. Sixteen floats, eight doubles: one AVX-512 register.
typedef float Floats8 __attribute__((vector_size(8 * sizeof(float))));
typedef double Doubles4 __attribute__((vector_size(4 * sizeof(double))));
typedef float Floats16 __attribute__((vector_size(16 * sizeof(float))));
typedef double Doubles8 __attribute__((vector_size(8 * sizeof(double))));
constexpr int kFloats8 = 8;

TQ_INLINE Floats8 load8(const float *p) {
    Floats8 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

TQ_INLINE void store8(float *p, const Floats8 &v) { std::memcpy(p, &v, sizeof v); }

// A float combined with a vector (x * v, v / x) stands for x in every lane;
// the compiler broadcasts it with one instruction, which it does not for a
// vector written out as {x, x, …}.

}  // namespace tq
