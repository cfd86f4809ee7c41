// Chart layout: title, footer, scale column, panes, value ranges and the
// visible bars; and the mapping of a surface point back to bar, pane and value.
#include "chart/chart_internal.h"

#include <algorithm>
#include <cstring>

namespace {

using tq::chart::Canvas;

// Cuts a title field to 159 characters and trims spaces from both ends.
void trimField(char *field) {
    // Writing a terminator at index 159 bounds the following strlen even when the caller left the
    // field unterminated. Trailing spaces are cut before leading ones are counted.
    field[159] = '\0';
    std::size_t n = std::strlen(field);
    while (n > 0 && field[n - 1] == ' ') field[--n] = '\0';
    std::size_t lead = 0;
    while (lead < n && field[lead] == ' ') ++lead;
    // Moving n - lead + 1 bytes carries the terminator along with the text; e.g. "  Hi" gives n 4
    // and lead 2, so "Hi" and its terminator move to the start.
    std::memmove(field, field + lead, n - lead + 1);
}

// x offset of a title or footer: centred under a leading "^", else 1.
long textOffset(const TqChartScreen &s, const char *text, int charwidth) {
    if (text[0] != '^') return 1;
    // The centring spans the whole screen width, not the plot area; e.g. left 0, right 99,
    // "^Title" and charwidth 8 give (100 - 5 * 8) / 2 = 30.
    const long width = static_cast<long>(s.right) - s.left + 1;
    return (width - static_cast<long>(std::strlen(text + 1)) * charwidth) / 2;
}

const char *shown(const char *text) { return text[0] == '^' ? text + 1 : text; }

void writeTitle(Canvas &c, const TqChartScreen &s, TqChartLayout &l) {
    if (s.title[0] == '\0') return;
    const char *text = shown(s.title);
    c.text(s.left + textOffset(s, s.title, l.charwidth), l.plottop, text,
           static_cast<long>(std::strlen(text)));
    // The title takes the top text row, and the plot area starts one pixel below it. The separator
    // drawn later at plottop - 1 depends on this updated value.
    l.plottop = tq::chart::clamp16(l.plottop + l.charheight + 1);
}

// The footer takes one text row per line of its text, each written on its own.
void writeFooter(Canvas &c, const TqChartScreen &s, TqChartLayout &l) {
    if (s.footer[0] == '\0') return;
    const char *text = shown(s.footer);
    // The row count is one more than the number of newlines; e.g. "a\nb" gives 2 rows, so
    // plotbottom moves up by 2 * charheight + 1.
    const long rows = 1 + std::count(text, text + std::strlen(text), '\n');
    l.plotbottom = tq::chart::clamp16(l.plotbottom - (rows * l.charheight + 1));
    const long x = s.left + textOffset(s, s.footer, l.charwidth);
    // Rows start two pixels below the new plotbottom, below the separator drawn at plotbottom + 1
    // at the end.
    long y = l.plotbottom + 2;
    for (const char *row = text;; y += l.charheight) {
        const char *end = std::strchr(row, '\n');
        const long length = end ? end - row : static_cast<long>(std::strlen(row));
        // An empty row, from two newlines in a row, writes nothing but still advances y by one
        // text row.
        if (length > 0) c.text(x, y, row, length);
        if (end == nullptr) break;
        row = end + 1;
    }
    c.line(s.left, l.plotbottom + 1, s.right, l.plotbottom + 1);
}

void placeScaleColumn(const TqChartScreen &s, TqChartLayout &l) {
    // The scale column is six characters plus one pixel wide. Any scalepos other than 1 or 2
    // leaves scalex and scaleedge at the zero set by tqChartSetup.
    const long column = 6L * l.charwidth + 1;
    if (s.scalepos == 1) {
        l.scalex = l.plotleft;
        l.plotleft = tq::chart::clamp16(l.plotleft + column);
        l.scaleedge = l.plotleft;
    } else if (s.scalepos == 2) {
        l.scaleedge = tq::chart::clamp16(l.plotright + 2);
        l.plotright = tq::chart::clamp16(l.plotright - column);
        l.scalex = tq::chart::clamp16(l.plotright + 2);
    }
}

// A price pane is at least three times as high as an indicator pane unless
// the caller asked for more.
void settleWeights(TqChartScreen &s, int nlines) {
    for (int16_t &w : s.paneweight)
        if (w < 0) w = 0;  // a negative height means nothing: treat as unset
    // Only panes that some line uses are raised. A bar pane of weight 0 or 1 becomes 3, other
    // unused panes become 1, and weights above these are kept as given.
    for (int i = 0; i < nlines; ++i) {
        const TqChartLine &line = s.lines[i];
        if (line.pane < 0 || line.pane >= TQ_CHART_PANES) continue;
        int16_t &w = s.paneweight[line.pane];
        if (tq::chart::hasBars(line.bars) && w <= 1) w = 3;
        else if (w == 0) w = 1;
    }
}

void stackPanes(Canvas &c, const TqChartScreen &s, TqChartLayout &l) {
    long sum = 0;
    int highest = 0;
    for (int p = 0; p < TQ_CHART_PANES; ++p) {
        sum += s.paneweight[p];
        // Records the last pane with a non-zero weight, the one that absorbs the rounding
        // remainder.
        if (s.paneweight[p] != 0) highest = p;
    }
    // One weight unit is the plot height divided by the total weight; e.g. height 300 and weights
    // {3, 1} give a unit of 75. Pane 1 then starts 225 rows down, and a separator is drawn on that
    // row.
    const long unit = sum > 0 ? (static_cast<long>(l.plotbottom) - l.plottop + 1) / sum : 0;
    l.panetop[0] = l.plottop;
    for (int p = 1; p < TQ_CHART_PANES; ++p) {
        long top = l.panetop[p - 1] + s.paneweight[p - 1] * unit;
        if (s.paneweight[p] != 0) {
            c.line(s.left, top, s.right, top);
            // The separator row belongs to neither pane: the next pane starts one row below it.
            ++top;
        }
        l.panetop[p] = tq::chart::clamp16(top);
    }
    // Setting the entry after the highest used pane to plotbottom + 2 makes that pane end exactly
    // at plotbottom. It therefore takes up any rows left over by the integer division.
    l.panetop[highest + 1] = tq::chart::clamp16(l.plotbottom + 2L);
}

// panetop[pane + 1] - 1 is the separator row, so a pane ends one row above it.
int paneBottom(const TqChartLayout &l, int pane) { return l.panetop[pane + 1] - 2; }

// Range of a line's own data: all prices of its bars, or all items of its array.
void dataRange(TqChartLine &line) {
    // A line with neither bars nor data keeps its range of 0 and 0.
    if (tq::chart::hasBars(line.bars)) {
        const int n = tq::chart::usableBars(line.bars);
        if (n > 0) tqBarStats(&line.bars, &line.min, &line.max, 0, static_cast<uint16_t>(n - 1));
    } else if (tq::chart::hasData(line.data) && line.data.length > 0) {
        tqArrayStats(&line.data, &line.min, &line.max, nullptr, nullptr, 0,
                     static_cast<uint16_t>(line.data.length - 1), 0);
    }
}

void setRanges(const TqChartScreen &s, TqChartLayout &l, int nlines) {
    // First pass: a line whose range is 0 and 0 takes the range of its own data. Any non-flat
    // range is then handed to scaleStep with the pane's height, so it may be changed there.
    for (int i = 0; i < nlines; ++i) {
        TqChartLine &line = s.lines[i];
        if (line.pane < 0 || line.pane >= TQ_CHART_PANES) continue;
        if (line.min == 0 && line.max == 0) dataRange(line);
        if (line.min != line.max)
            tq::chart::scaleStep(l.panetop[line.pane], paneBottom(l, line.pane), &line.min,
                                 &line.max, l.charheight, true);
    }
    // Second pass: the pane range comes from the last line with bars in that pane. A line without
    // bars sets it only while it is still 0 and 0, which relies on the layout being zeroed.
    for (int i = 0; i < nlines; ++i) {
        const TqChartLine &line = s.lines[i];
        if (line.pane < 0 || line.pane >= TQ_CHART_PANES || line.min == line.max) continue;
        float &pmin = l.panemin[line.pane];
        float &pmax = l.panemax[line.pane];
        if (tq::chart::hasBars(line.bars) || (pmin == 0 && pmax == 0)) {
            pmin = line.min;
            pmax = line.max;
        }
    }
    // Third pass: a range of 1 and 1 marks a line that takes its pane's range. Such a line was
    // skipped by both earlier passes because its min equals its max.
    for (int i = 0; i < nlines; ++i) {
        TqChartLine &line = s.lines[i];
        if (line.pane < 0 || line.pane >= TQ_CHART_PANES) continue;
        if (line.min == 1 && line.max == 1) {
            line.min = l.panemin[line.pane];
            line.max = l.panemax[line.pane];
        }
    }
}

void chooseVisibleBars(TqChartScreen &s, TqChartLayout &l, int nlines) {
    long total = 0;
    bool dated = false;
    for (int i = 0; i < nlines; ++i) {
        const TqChartLine &line = s.lines[i];
        const bool bars = tq::chart::hasBars(line.bars);
        // The total is the longest series; the first line with bars then caps it at its bar count
        // and supplies the dates.
        total = std::max<long>(total, bars ? line.bars.barsize : line.data.length);
        if (bars && !dated) {
            l.datebars = line.bars;
            dated = true;
        }
    }
    if (dated) total = std::min<long>(total, l.datebars.barsize);
    l.total = tq::chart::clamp16(total);
    // A perscreen of 0 defaults to one slot per four pixels; e.g. a plot 400 wide gives 100.
    if (s.perscreen == 0) s.perscreen = tq::chart::clamp16((static_cast<long>(l.plotright) - l.plotleft + 1) / 4);
    s.last = static_cast<int16_t>(std::max<long>(l.total - 1L, -1));
    // The view ends at the newest item; e.g. a total of 250 and perscreen 100 give last 249 and
    // first 150. With no items, last is -1 and first is 0.
    s.first = tq::chart::clamp16(std::max<long>(0, static_cast<long>(s.last) - s.perscreen + 1));
}

}  // namespace

extern "C" {

int16_t tqChartSetup(TqSurface *surface, TqChartScreen *screen, TqChartLayout *layout) {
    if (screen == nullptr || screen->magic != TQ_CHART_MAGIC || screen->nlines <= 0 ||
        screen->lines == nullptr)
        return TQ_ERR_CHART_UNINIT;
    // A bad screen reports TQ_ERR_CHART_UNINIT, and a bad layout or surface reports TQ_ERR_PARM.
    if (layout == nullptr || !tq::chart::usable(surface)) return TQ_ERR_PARM;
    TqChartScreen &s = *screen;
    TqChartLayout &l = *layout;
    const int nlines = std::min(s.nlines, s.maxlines);
    // Zeroing gives setRanges pane ranges of 0 and 0, and leaves barwidth at 0 until tqChartPaint
    // sets it.
    std::memset(&l, 0, sizeof l);

    Canvas c(surface);
    c.save();
    c.pen(tq::chart::kSolid, 1, s.framecolor);
    c.brush(s.backcolor);
    c.textColor(s.titlecolor);
    c.textBackground(s.backcolor);
    c.font(tq::chart::fontHeight(c));
    int16_t w = 0, h = 0;
    c.textExtent("Yy", 2, &w, &h);
    // The character width is half the extent of two glyphs; e.g. an extent of 15 gives 7.
    l.charwidth = static_cast<int16_t>(w / 2);
    l.charheight = h;

    c.rectangle(s.left, s.top, s.right + 1L, s.bottom + 1L);
    l.plottop = tq::chart::clamp16(s.top + 1L);
    l.plotbottom = tq::chart::clamp16(s.bottom - 1L);
    l.plotleft = tq::chart::clamp16(s.left + 1L);
    l.plotright = tq::chart::clamp16(s.right - 1L);
    placeScaleColumn(s, l);

    // Trimming must come before writing, because centring counts every remaining character.
    trimField(s.title);
    trimField(s.footer);
    writeTitle(c, s, l);
    writeFooter(c, s, l);
    // Reserves the date strip row below the panes; paintDateStrip paints it from plotbottom + 2.
    if (s.dateaxis != 0) l.plotbottom = tq::chart::clamp16(l.plotbottom - (l.charheight + 1L));

    c.line(s.left, l.plottop - 1L, s.right, l.plottop - 1L);
    c.line(s.left, l.plotbottom + 1L, s.right, l.plotbottom + 1L);
    if (s.scalepos != 0) {
        c.line(l.scalex - 1L, l.plottop, l.scalex - 1L, l.plotbottom + 1L);
        c.line(l.scaleedge - 1L, l.plottop, l.scaleedge - 1L, l.plotbottom + 1L);
    }

    // The order matters here. Weights must be settled before panes are stacked, and pane tops must
    // exist before setRanges fits ranges to pane heights. chooseVisibleBars then sets first, last
    // and perscreen on the screen for tqChartPaint.
    settleWeights(s, nlines);
    stackPanes(c, s, l);
    setRanges(s, l, nlines);
    chooseVisibleBars(s, l, nlines);
    c.restore();
    return TQ_OK;
}

int16_t tqChartPosition(const TqChartScreen *screen, const TqChartLayout *layout, int16_t x,
                        int16_t y, int16_t *bar, int16_t *barx, int16_t *pane, float *value) {
    if (screen == nullptr || layout == nullptr) return 0;
    const TqChartLayout &l = *layout;
    if (x < l.plotleft || x > l.plotright || y < l.plottop || y > l.plotbottom) return 0;
    // Before the first paint there are no bar slots to map to.
    if (l.barwidth <= 0) return 0;
    // The bar index comes from the slot under x; e.g. firstbarx 10, barwidth 4, first 150 and x 23
    // give 150 + 13 / 4 = 153. barx is then the slot's middle, 10 + 3 * 4 + 2 = 24.
    const long b = screen->first + (static_cast<long>(x) - l.firstbarx) / l.barwidth;
    if (bar) *bar = tq::chart::clamp16(b);
    if (barx)
        *barx = tq::chart::clamp16(l.firstbarx + (b - screen->first) * l.barwidth + l.barwidth / 2);
    int16_t found = -1;
    float v = 0;
    for (int p = 0; p < TQ_CHART_PANES; ++p) {
        const int top = l.panetop[p], next = l.panetop[p + 1];
        // Panes of zero weight are skipped. A pane covers rows top to next - 1, including its
        // trailing separator row.
        if (screen->paneweight[p] == 0 || y < top || y > next - 1) continue;
        found = static_cast<int16_t>(p);
        // The value falls linearly from panemax at top; e.g. top 0, next 100, range 0 to 50 and y
        // 50 give 25.
        v = l.panemin[p] + (l.panemax[p] - l.panemin[p]) * static_cast<float>(next - y) /
                               static_cast<float>(next - top);
        break;
    }
    // A point in no weighted pane still returns 1, with pane -1 and value 0.
    if (pane) *pane = found;
    if (value) *value = v;
    return 1;
}

}  // extern "C"
