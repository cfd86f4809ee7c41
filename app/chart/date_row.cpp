/*
 * Formats day numbers as year-month-day text and writes the line of dates or years under the
 * chart's plot. paintDateRow first tries one full date per bar slot, and when slots are too narrow
 * falls back to year labels at each year change plus the year of the first visible bar. yearOf
 * supplies the years and returns 0 for a bar outside the set or without a date, so such bars never
 * start a mark.
 */
#include "chart/date_row.h"

#include "chart/surface_writer.h"

#include <vector>

namespace tarvex {

namespace {

int yearOf(const TqBars &bars, int bar) {
    if (bar < 0 || bar >= bars.barsize)
        return 0;
    const float day = tqGetArrayItem(&bars.date, static_cast<uint16_t>(bar));
    // Dates are stored as floats; only values in 1..65535 fit the uint16 day number.
    if (!(day > 0 && day <= 65535))
        return 0;
    int16_t y = 0, m = 0, d = 0;
    tqJulianToYMD(static_cast<uint16_t>(day), &y, &m, &d);
    return y;
}

}  // namespace

QString isoDate(uint16_t day) {
    if (day == 0)
        return QString();
    int16_t y = 0, m = 0, d = 0;
    tqJulianToYMD(day, &y, &m, &d);
    return QStringLiteral("%1-%2-%3")
        .arg(y, 4, 10, QLatin1Char('0'))
        .arg(m, 2, 10, QLatin1Char('0'))
        .arg(d, 2, 10, QLatin1Char('0'));
}

void paintDateRow(TqSurface *dc, const TqChartScreen &screen, const TqChartLayout &layout,
                  const TqBars &bars, const VisibleRange &view) {
    if (layout.barwidth <= 0 || view.last < view.first || bars.barsize <= 0)
        return;
    SurfaceWriter writer(dc, screen.backcolor, screen.framecolor);
    // The row starts one text height plus three pixels below the plot's bottom edge.
    const int top = layout.plotbottom + layout.charheight + 3;
    const int bottom = screen.bottom - 1;
    const int count = view.last - view.first + 1;
    const auto slotX = [&](int p) { return layout.firstbarx + p * layout.barwidth; };

    // Every bar its date, centred on its slot, when the slots are wide enough.
    if (writer.width(QStringLiteral("0000-00-00")) + 4 <= layout.barwidth) {
        // Full dates need a 10-character date width plus 4 pixels per slot; each is centred, e.g.
        // a 60-pixel date in an 80-pixel slot starts 10 pixels in.
        for (int p = 0; p < count; ++p) {
            const float day = tqGetArrayItem(&bars.date, static_cast<uint16_t>(view.first + p));
            const QString text = day > 0 && day <= 65535 ? isoDate(static_cast<uint16_t>(day)) : QString();
            if (text.isEmpty())
                continue;
            const int x = slotX(p) + (layout.barwidth - writer.width(text)) / 2;
            writer.text(x, top, text, screen.labelcolor);
        }
        return;
    }

    // The year of each bar where it changes, with a tick; the year of the
    // first visible bar at the left unless a change follows too closely.
    struct Mark {
        int x;
        int year;
        bool tick;
    };
    std::vector<Mark> marks;
    for (int p = 0; p < count; ++p) {
        const int bar = view.first + p;
        const int year = yearOf(bars, bar);
        // Bar 0 never gets a mark, and an unknown previous year (0) counts as a change.
        if (year != 0 && year != yearOf(bars, bar - 1) && bar > 0)
            marks.push_back({slotX(p), year, true});
    }
    const int yearWidth = writer.width(QStringLiteral("0000")) + layout.charwidth;
    const int firstYear = yearOf(bars, view.first);
    // The leading year is added only when the first change lies more than one year label plus 2
    // pixels right of the plot's left edge, and not on the first slot, where its ticked mark
    // already names the year.
    if (firstYear != 0 && (marks.empty() || marks.front().x - layout.plotleft > yearWidth + 2) &&
        (marks.empty() || marks.front().x != slotX(0)))
        marks.insert(marks.begin(), {layout.plotleft + 1 - 2, firstYear, false});
    // The unticked leading mark sits at plotleft - 1, so its text starts at plotleft + 1 with the
    // same 2-pixel offset every mark's text has.
    int clearFrom = layout.plotleft;
    for (const Mark &mark : marks) {
        // Example: a mark at x = 100 with yearWidth 40 sets clearFrom to 142, so the next mark is
        // skipped unless its x is at least 140.
        if (mark.x + 2 < clearFrom)
            continue;  // too close to the previous year to be read
        if (mark.tick)
            writer.line(mark.x, top - 1, mark.x, bottom);
        writer.text(mark.x + 2, top, QString::number(mark.year), screen.labelcolor);
        clearFrom = mark.x + 2 + yearWidth;
    }
}

}  // namespace tarvex
