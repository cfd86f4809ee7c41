// Setup plus paint of a full chart through a surface that does nothing, so
// that the engine's own cost is what is timed: 3500 bars, 400 visible, seven
// lines and three reference lines.
#include "chart_data.h"
#include "tqcore32.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

struct NullSurface {
    TqSurface s{};
    long calls = 0;
    NullSurface() {
        s.ctx = this;
        s.pixelsPerInchY = [](void *) -> int16_t { return 96; };
        s.save = [](void *c) { ++static_cast<NullSurface *>(c)->calls; };
        s.restore = s.save;
        s.setPen = [](void *c, int16_t, int16_t, uint32_t) { ++static_cast<NullSurface *>(c)->calls; };
        s.setBrush = [](void *c, uint32_t) { ++static_cast<NullSurface *>(c)->calls; };
        s.setPatternBrush = [](void *c, const uint8_t *) { ++static_cast<NullSurface *>(c)->calls; };
        s.setTextColor = s.setBrush;
        s.setTextBackground = s.setBrush;
        s.setFont = [](void *c, int16_t) { ++static_cast<NullSurface *>(c)->calls; };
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
    const TqArray none{};
    const TqBars noBars{};
    for (auto _ : state) {
        screen.nlines = screen.ngrids = 0;
        screen.right = 1919;
        screen.bottom = 1079;
        screen.perscreen = 400;
        tqChartLineDef(&screen, 1, &data.bars.volume, &noBars, 0, 4.0f * 1.4e6f, 4, 0x808080, 0xC0C0C0, 0);
        tqChartLineDef(&screen, 1, &none, &data.bars, 0, 0, 3, 0, 0xFFFFFF, 0);
        tqChartLineDef(&screen, 1, &data.lines[0], &noBars, 1, 1, 5, 0xFF0000, 0, 0);
        tqChartLineDef(&screen, 1, &data.lines[1], &noBars, 1, 1, 5, 0x00FF00, 0, 0);
        tqChartLineDef(&screen, 2, &data.lines[2], &noBars, 0, 100, 5, 0x0000FF, 0, 0);
        tqChartLineDef(&screen, 2, &data.lines[3], &noBars, 0, 100, 5, 0x000080, 0, 0);
        tqChartLineDef(&screen, 3, &data.bars.volume, &noBars, 0, 0, 7, 0x808080, 0xC0C0C0, 0x0F0F);
        tqChartGridDef(&screen, 2, 30, 0, 100, 0x008000, 2);
        tqChartGridDef(&screen, 2, 70, 0, 100, 0x008000, 2);
        tqChartGridDef(&screen, 3, 1e6f, 0, 2e6f, 0x008000, 1);
        tqChartSetup(&surface.s, &screen, &layout);
        tqChartPaint(&surface.s, &screen, &layout);
        benchmark::DoNotOptimize(layout);
    }
    state.counters["calls"] = benchmark::Counter(static_cast<double>(surface.calls) / static_cast<double>(state.iterations()));
    tqChartScreenClose(&screen);
}
BENCHMARK(ChartSetupAndPaint)->Unit(benchmark::kMicrosecond);

}  // namespace
