// The chart screen record: its tables of lines and reference lines.
#include "chart/chart_internal.h"

#include <cstring>

namespace {

// tqChartScreenInit sets the magic value last, so a zeroed record, or one whose table allocation
// failed, is refused here.
bool initialised(const TqChartScreen *screen) {
    return screen != nullptr && screen->magic == TQ_CHART_MAGIC;
}

bool validPane(int16_t pane) { return pane >= 1 && pane <= TQ_CHART_PANES; }

}  // namespace

extern "C" {

// The whole record is cleared before anything else. A maxlines or maxgrids of 0 still yields a
// table block from memAlloc, but every later definition then reports the table as full.
int16_t tqChartScreenInit(TqChartScreen *screen, int16_t maxlines, int16_t maxgrids) {
    if (screen == nullptr || maxlines < 0 || maxgrids < 0) return TQ_ERR_PARM;
    std::memset(screen, 0, sizeof *screen);
    auto *lines = static_cast<TqChartLine *>(tq::memAlloc(static_cast<std::size_t>(maxlines),
                                                          sizeof(TqChartLine)));
    if (lines == nullptr) return TQ_ERR_MALLOC;
    auto *grids = static_cast<TqChartGridLine *>(tq::memAlloc(static_cast<std::size_t>(maxgrids),
                                                              sizeof(TqChartGridLine)));
    // When the grid table fails, the line table is released and the record stays zeroed without
    // magic, so later calls report it as uninitialised.
    if (grids == nullptr) {
        tq::memFree(lines);
        return TQ_ERR_MALLOC;
    }
    screen->lines = lines;
    screen->grids = grids;
    screen->maxlines = maxlines;
    screen->maxgrids = maxgrids;
    screen->magic = TQ_CHART_MAGIC;
    screen->scalepos = 1;
    screen->dateaxis = 1;
    screen->vgridstyle = 2;
    screen->hgridstyle = 2;
    screen->backcolor = 0xFFFFFF;
    screen->gridcolor = 0xC0C0C0;
    return TQ_OK;
}

// magic is left set, so later definitions pass the initialised check and stop at the null tables
// with TQ_ERR_MAX_LINES or TQ_ERR_MAX_GRIDS.
void tqChartScreenClose(TqChartScreen *screen) {
    if (screen == nullptr) return;
    tq::memFree(screen->lines);
    tq::memFree(screen->grids);
    // The tables are gone: a definition after closing finds them full
    // instead of writing into released memory.
    screen->lines = nullptr;
    screen->grids = nullptr;
    screen->maxlines = screen->maxgrids = 0;
    screen->nlines = screen->ngrids = 0;
}

int16_t tqChartLineDef(TqChartScreen *screen, int16_t pane, const TqArray *data,
                       const TqBars *bars, float min, float max, int16_t linetype,
                       uint32_t color, uint32_t color2, uint32_t color3) {
    if (!initialised(screen)) return TQ_ERR_CHART_UNINIT;
    // A negative count is also refused, so no index outside the table is ever used.
    if (screen->nlines < 0 || screen->nlines >= screen->maxlines || screen->lines == nullptr)
        return TQ_ERR_MAX_LINES;
    // Callers number panes from 1 to TQ_CHART_PANES; the stored pane is zero-based.
    if (!validPane(pane) || linetype < 1 || linetype > 8) return TQ_ERR_PARM;
    TqChartLine &line = screen->lines[screen->nlines];
    std::memset(&line, 0, sizeof line);
    // Only the records are copied; their base pointers still refer to the caller's storage, which
    // must outlive the screen's use of the line.
    if (data != nullptr) line.data = *data;
    if (bars != nullptr) line.bars = *bars;
    line.pane = static_cast<int16_t>(pane - 1);
    line.linetype = linetype;
    line.min = min;
    line.max = max;
    line.color = color;
    line.color2 = color2;
    line.color3 = color3;
    ++screen->nlines;
    return TQ_OK;
}

// The grid slot is not cleared first, so any fields that are not assigned below keep whatever the
// slot held.
int16_t tqChartGridDef(TqChartScreen *screen, int16_t pane, float value, float min, float max,
                       uint32_t color, int32_t style) {
    if (!initialised(screen)) return TQ_ERR_CHART_UNINIT;
    if (screen->ngrids < 0 || screen->ngrids >= screen->maxgrids || screen->grids == nullptr)
        return TQ_ERR_MAX_GRIDS;
    if (!validPane(pane)) return TQ_ERR_PARM;
    TqChartGridLine &grid = screen->grids[screen->ngrids];
    grid.pane = static_cast<int16_t>(pane - 1);
    grid.value = value;
    grid.min = min;
    grid.max = max;
    grid.color = color;
    grid.style = style;
    ++screen->ngrids;
    return TQ_OK;
}

}  // extern "C"
