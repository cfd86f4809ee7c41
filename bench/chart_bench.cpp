// Setup plus paint of a full chart through a surface that does nothing, so
// that the engine's own cost is what is timed: 3500 bars, 400 visible, seven
// lines and three reference lines.
#include "chart_data.h"
#include "tqcore32.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

// Fills every TqSurface callback with a stub that only counts the call, so the engine runs its
// full drawing logic without rendering; ctx points back at this object, so a copy would still
// count into the original.
struct NullSurface {
    TqSurface s{};
    long calls = 0;
    NullSurface() {
        s.ctx = this;
        s.pixelsPerInchY = [](void *) -> int16_t { return 96; };
        s.save = [](void *c) { ++static_cast<NullSurface *>(c)->calls; };
        // Callbacks that share a signature reuse one stub.
        s.restore = s.save;
        s.setPen = [](void *c, int16_t, int16_t, uint32_t) { ++static_cast<NullSurface *>(c)->calls; };
        s.setBrush = [](void *c, uint32_t) { ++static_cast<NullSurface *>(c)->calls; };
        s.setPatternBrush = [](void *c, const uint8_t *) { ++static_cast<NullSurface *>(c)->calls; };
        s.setTextColor = s.setBrush;
        s.setTextBackground = s.setBrush;
        s.setFont = [](void *c, int16_t) { ++static_cast<NullSurface *>(c)->calls; };
        // Fixed metrics of 7 pixels a character and 13 high give the layout text sizes to work
        // with; a five-character label measures 35 x 13.
        s.textExtent = [](void *, const char *, int16_t n, int16_t *w, int16_t *h) {
            *w = static_cast<int16_t>(7 * n);
            *h = 13;
        };
        s.textOut = [](void *c, int16_t, int16_t, const char *, int16_t) { ++static_cast<NullSurface *>(c)->calls; };
        s.moveTo = [](void *c, int16_t, int16_t) { ++static_cast<NullSurface *>(c)->calls; };
        s.lineTo = s.moveTo;
        s.setOrigin = s.moveTo;
        s.rectangle = [](void *c, int16_t, int16_t, int16_t, int16_t) { ++static_cast<NullSurface *>(c)->calls; };
        s.polygon4 = [](void *c, const int16_t *) { ++static_cast<NullSurface *>(c)->calls; };
        // Reports a 1920 x 1080 box, matching the screen that ChartData::define sets up.
        s.getClip = [](void *, int16_t box[4]) {
            box[0] = box[1] = 0;
            box[2] = 1920;
            box[3] = 1080;
        };
        s.setClip = [](void *c, const int16_t *) { ++static_cast<NullSurface *>(c)->calls; };
    }
};

void ChartSetupAndPaint(benchmark::State &state) {
    tqbench::ChartData data;
    NullSurface surface;
    TqChartScreen screen{};
    TqChartLayout layout{};
    tqChartScreenInit(&screen, 10, 10);
    for (auto _ : state) {
        // define resets nlines and ngrids, so each pass starts from the same ten definitions
        // rather than adding to the old ones; setup and paint are both timed.
        data.define(screen);
        tqChartSetup(&surface.s, &screen, &layout);
        tqChartPaint(&surface.s, &screen, &layout);
        benchmark::DoNotOptimize(layout);
    }
    // calls accumulates over every pass, so dividing by the iteration count gives the drawing
    // calls of one setup and paint.
    state.counters["calls"] = benchmark::Counter(static_cast<double>(surface.calls) / static_cast<double>(state.iterations()));
    tqChartScreenClose(&screen);
}
BENCHMARK(ChartSetupAndPaint)->Unit(benchmark::kMicrosecond);

}  // namespace
