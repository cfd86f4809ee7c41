// The date strip under the panes: month or week labels with their ticks and
// the vertical grid lines through the panes.
#include "chart/chart_internal.h"

#include <cstring>

namespace tq::chart {
namespace {

const char *const kInitials[12] = {"J", "F", "M", "A", "M", "J", "J", "A", "S", "O", "N", "D"};
const char *const kAbbreviations[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
const char *const kNames[12] = {"January", "February", "March",     "April",   "May",      "June",
                                "July",    "August",   "September", "October", "November", "December"};

struct Date {
    int16_t year = 0, month = 0, day = 0;
    bool valid() const { return month >= 1 && month <= 12; }
};

Date dateOf(uint16_t dayNumber) {
    Date d;
    tqJulianToYMD(dayNumber, &d.year, &d.month, &d.day);
    return d;
}

// Mode 1 picks the widest labels that fit: a week's worth of slots for day
// labels, a month's worth for month words.
int16_t chooseMode(const TqChartScreen &s, const TqChartLayout &l, uint16_t firstDay,
                   uint16_t lastDay) {
    const float d = static_cast<float>(lastDay - firstDay) / static_cast<float>(s.last - s.first + 1);
    const float bw = l.barwidth;
    if (7 / d * bw > 5 * l.charwidth) return 5;
    if (30 / d * bw > 9 * l.charwidth) return 4;
    if (30 / d * bw > 3 * l.charwidth) return 3;
    return 2;
}

// The label of a month change: the two-digit year in January, else the month.
int16_t monthLabel(int16_t mode, const Date &d, char *out, std::size_t capacity) {
    if (d.month == 1) {
        int year = d.year - 1900;
        if (year > 99) year = d.year - 2000;
        return sformat(out, capacity, "%2.2i", year);
    }
    const char *const *words = mode == 2 ? kInitials : mode == 3 ? kAbbreviations : kNames;
    return sformat(out, capacity, "%s", words[d.month - 1]);
}

void writeLabel(Canvas &c, const TqChartScreen &s, const TqChartLayout &l, long p,
                const char *label, long length) {
    const long x = l.firstbarx + p * l.barwidth;
    const long y = l.plotbottom + 2L;
    c.nullPen();
    c.rectangle(x + 1, y, x + 1 + length * l.charwidth, l.plotbottom + 1L + l.charheight);
    c.text(x + 1, y, label, length);
    c.pen(kSolid, 1, s.framecolor);
    c.line(x, y, x, y + l.charheight);
    if (s.vgridstyle != kNullPen && p > 0) {
        c.pen(s.vgridstyle, 1, s.gridcolor);
        c.line(x, l.plottop, x, l.plotbottom);
    }
}

}  // namespace

void paintDateStrip(Canvas &c, const TqChartScreen &s, const TqChartLayout &l) {
    const TqBars &bars = l.datebars;
    if (s.dateaxis == 0 || !hasBars(bars) || s.perscreen < 1 || s.last < s.first) return;
    const uint16_t firstDay = dayOf(bars, s.first), lastDay = dayOf(bars, s.last);
    if (lastDay <= firstDay) return;
    const int16_t mode = s.dateaxis == 1 ? chooseMode(s, l, firstDay, lastDay) : s.dateaxis;

    c.nullPen();
    c.rectangle(l.plotleft, l.plotbottom + 2L, s.right, l.plotbottom + 3L + l.charheight);
    int16_t previousMonth = -1;
    char label[32];
    for (long p = 0; p < s.perscreen && s.first + p < s.last; ++p) {
        const long i = s.first + p;
        int16_t length = 0;
        if (mode >= 2 && mode <= 4) {
            const Date d = dateOf(dayOf(bars, i));
            if (d.month != previousMonth && d.valid()) length = monthLabel(mode, d, label, sizeof label);
            previousMonth = d.month;
        } else if (mode == 5 && i + 1 < bars.barsize && i + 1 < bars.date.length) {
            // The last trading day of a week: the next bar falls earlier in its week.
            const uint16_t day = dayOf(bars, i);
            const Date d = dateOf(day);
            if (tqJulianDOW(dayOf(bars, i + 1)) < tqJulianDOW(day) && d.valid())
                length = sformat(label, sizeof label, "%i%s", d.day, kAbbreviations[d.month - 1]);
        }
        if (length > 0) writeLabel(c, s, l, p, label, length);
    }
}

}  // namespace tq::chart
