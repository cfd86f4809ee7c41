// Painting a laid-out chart: background, date strip, per-pane grid and scale
// labels, reference lines, then every line in definition order.
#include "chart/chart_internal.h"

#include <algorithm>

namespace {

using tq::chart::Canvas;

bool inPanes(int pane) { return pane >= 0 && pane < TQ_CHART_PANES; }

void writeValue(Canvas &c, long x, long y, float v) {
    char label[24];
    const int16_t length = tq::chart::scaleLabel(label, sizeof label, v);
    c.text(x, y, label, length);
}

// Any reference line on a pane replaces that pane's automatic grid and its labels.
bool hasReferenceLine(const TqChartScreen &s, int ngrids, int pane) {
    for (int i = 0; i < ngrids; ++i)
        if (s.grids[i].pane == pane) return true;
    return false;
}

// The automatic grid of a pane: lines and labels at every step strictly
// inside its range.
void paintAutomaticGrid(TqSurface *surface, Canvas &c, const TqChartScreen &s,
                        const TqChartLayout &l, int p, int top, int bottom) {
    // The pane range is copied so that scaleStep's changes stay local to this grid.
    float min = l.panemin[p], max = l.panemax[p];
    const float step = tq::chart::scaleStep(top, bottom, &min, &max, l.charheight, false);
    if (step == 0) return;
    // A step too small to move a large value on would never end the loop.
    int guard = 0;
    // The first and last steps are skipped because paintPanes labels min and max itself. The guard
    // caps the grid at 1000 lines.
    for (float v = min + step; v <= max - step && guard < 1000; v += step, ++guard) {
        if (s.hgridstyle != tq::chart::kNullPen)
            tqChartGrid(surface, v, min, max, l.plotleft, static_cast<int16_t>(top), l.plotright,
                        static_cast<int16_t>(bottom), s.gridcolor, s.hgridstyle);
        if (s.scalepos != 0)
            writeValue(c, l.scalex, tq::chart::ypos(v, min, max, top + 1, bottom - 1) - l.charheight / 2, v);
        // Stops once adding the step no longer changes v in float precision.
        if (v + step == v) break;
    }
}

void paintPanes(TqSurface *surface, Canvas &c, const TqChartScreen &s, const TqChartLayout &l,
                int ngrids) {
    for (int p = 0; p < TQ_CHART_PANES; ++p) {
        if (s.paneweight[p] == 0) continue;
        // This gives the same pane bottom as layout's paneBottom, two rows above the next pane's
        // top.
        const int top = l.panetop[p], bottom = l.panetop[p + 1] - 2;
        if (!hasReferenceLine(s, ngrids, p)) paintAutomaticGrid(surface, c, s, l, p, top, bottom);
        if (s.scalepos != 0) {
            writeValue(c, l.scalex, bottom - l.charheight, l.panemin[p]);
            writeValue(c, l.scalex, top + 1, l.panemax[p]);
            c.pen(tq::chart::kSolid, 1, s.framecolor);
            // Redraws in the frame colour the separator above the pane, which for pane 0 is the
            // line under the title.
            c.line(l.plotleft, top - 1, l.plotright, top - 1);
        }
    }
}

void paintReferenceLines(TqSurface *surface, Canvas &c, const TqChartScreen &s,
                         const TqChartLayout &l, int ngrids) {
    // The labels use each reference line's own range and are all written before any line is drawn.
    if (s.scalepos != 0) {
        for (int i = 0; i < ngrids; ++i) {
            const TqChartGridLine &g = s.grids[i];
            if (!inPanes(g.pane)) continue;
            const long y = tq::chart::ypos(g.value, g.min, g.max, l.panetop[g.pane],
                                           l.panetop[g.pane + 1] - 2);
            writeValue(c, l.scalex, y - l.charheight / 2, g.value);
        }
    }
    for (int i = 0; i < ngrids; ++i) {
        const TqChartGridLine &g = s.grids[i];
        if (!inPanes(g.pane)) continue;
        // tqChartGrid draws nothing when the value falls outside the pane.
        tqChartGrid(surface, g.value, g.min, g.max, l.plotleft, l.panetop[g.pane], l.plotright,
                    static_cast<int16_t>(l.panetop[g.pane + 1] - 2), g.color,
                    tq::chart::clamp16(g.style));
    }
}

void paintLines(TqSurface *surface, const TqChartScreen &s, const TqChartLayout &l, int nlines) {
    for (int i = 0; i < nlines; ++i) {
        const TqChartLine &line = s.lines[i];
        if (!inPanes(line.pane)) continue;
        // Every line shares first, last and perscreen, so the slots line up across panes.
        // tqChart's error result is ignored, so a line it rejects is simply not drawn.
        tqChart(surface, &line.data, &line.bars, s.first, s.last, s.perscreen, line.min, line.max,
                l.plotleft, l.panetop[line.pane], l.plotright,
                static_cast<int16_t>(l.panetop[line.pane + 1] - 2), line.linetype, line.color,
                line.color2, line.color3);
    }
}

}  // namespace

extern "C" {

int16_t tqChartPaint(TqSurface *surface, TqChartScreen *screen, TqChartLayout *layout) {
    if (screen == nullptr || layout == nullptr || !tq::chart::usable(surface)) return TQ_ERR_PARM;
    const TqChartScreen &s = *screen;
    TqChartLayout &l = *layout;
    // Counts are capped by the array sizes and kept non-negative; a null array gives a count of 0.
    const int nlines = s.lines ? std::max<int>(0, std::min(s.nlines, s.maxlines)) : 0;
    const int ngrids = s.grids ? std::max<int>(0, std::min(s.ngrids, s.maxgrids)) : 0;

    Canvas c(surface);
    c.save();
    c.brush(s.backcolor);
    c.textColor(s.labelcolor);
    c.textBackground(s.backcolor);
    c.font(tq::chart::fontHeight(c));
    c.nullPen();
    c.rectangle(l.plotleft, l.plottop, l.plotright + 2L, l.plotbottom + 2L);

    // Bar slots, with the unused pixels split on both sides.
    const long width = static_cast<long>(l.plotright) - l.plotleft + 1;
    const long perscreen = s.perscreen;
    // Slot width is the plot width divided by perscreen, rounded down; e.g. width 405 and
    // perscreen 100 give 4. firstbarx is then plotleft + 2, which tqChart also derives, so the
    // slots match.
    l.barwidth = perscreen > 0 ? tq::chart::clamp16(static_cast<long>(std::floor(static_cast<double>(width) / perscreen))) : 0;
    l.firstbarx = tq::chart::clamp16(l.plotleft + (width - perscreen * l.barwidth) / 2);

    // The date strip and tqChartPosition both read the barwidth and firstbarx stored just above,
    // so this call must follow them.
    tq::chart::paintDateStrip(c, s, l);
    c.pen(tq::chart::kSolid, 1, s.framecolor);
    c.line(s.right, l.plotbottom + 2L, s.right, l.plotbottom + 1L + l.charheight);

    // The data end before the right edge: mark where.
    if (s.vgridstyle != tq::chart::kNullPen && perscreen > 0 && s.last < s.first + perscreen - 1) {
        // The marker sits at the slot after the last item; e.g. total 60, first 0 and barwidth 4
        // put it 240 pixels right of firstbarx.
        const long x = l.firstbarx + (static_cast<long>(l.total) - s.first) * l.barwidth;
        c.pen(s.vgridstyle, 1, s.gridcolor);
        c.line(x, l.plottop, x, l.plotbottom);
    }
    // Grids and labels are painted before the lines, so the lines are drawn over them.
    paintPanes(surface, c, s, l, ngrids);
    paintReferenceLines(surface, c, s, l, ngrids);
    paintLines(surface, s, l, nlines);
    c.restore();
    return TQ_OK;
}

}  // extern "C"
