// Bar grouping: one bar from N bars, rolling N-bar bars, and calendar or
// intraday-interval bars from finer bars.
#include "indicators/loops.h"

#include <algorithm>

using namespace tq;

namespace {

// The six price fields of a bar set as float views, the date and time fields
// through the generic accessors (they are 16-bit integer arrays), and the
// number of bars every field really holds.
struct BarFields {
    explicit BarFields(const TqBars &b)
        : bars(&b),
          open(floats(&b.open)),
          high(floats(&b.high)),
          low(floats(&b.low)),
          close(floats(&b.close)),
          volume(floats(&b.volume)),
          openint(floats(&b.openint)),
          count(std::min({int(std::max<int16_t>(b.barsize, 0)), loopEnd(open, high, low, close, volume, openint),
                          int(b.date.length), int(b.time.length)})) {}

    uint16_t date(int i) const { return uint16_t(tqGetArrayItem(&bars->date, uint16_t(i))); }
    uint16_t time(int i) const { return uint16_t(tqGetArrayItem(&bars->time, uint16_t(i))); }

    const TqBars *bars;
    FloatView open, high, low, close, volume, openint;
    int count;
};

struct Bar {
    float open, high, low, close, volume, openint;
};

// One bar made of the bars first … last: the first open, the last close, the
// extremes, and the volume and open interest summed in single precision.
Bar combine(const BarFields &in, int first, int last) {
    Bar bar{in.open[first], in.high[first], in.low[first], in.close[last], in.volume[first], in.openint[first]};
    for (int i = first + 1; i <= last; ++i) {
        bar.high = std::max(bar.high, in.high[i]);
        bar.low = std::min(bar.low, in.low[i]);
        bar.volume = bar.volume + in.volume[i];
        bar.openint = bar.openint + in.openint[i];
    }
    return bar;
}

void setDateTime(TqBars &out, int i, uint16_t date, uint16_t time) {
    tqSetArrayItem(&out.date, uint16_t(i), float(date));
    tqSetArrayItem(&out.time, uint16_t(i), float(time));
}

void store(const BarFields &out, int i, const Bar &bar) {
    out.open[i] = bar.open;
    out.high[i] = bar.high;
    out.low[i] = bar.low;
    out.close[i] = bar.close;
    out.volume[i] = bar.volume;
    out.openint[i] = bar.openint;
}

// Groups the input bars from (d0, t0) through (d1, t1) into `work`, starting
// a new output bar whenever startsGroup(previous, current, groupFirst) says
// so. Each output bar takes open, high, low, volume and open interest from its
// first input bar, merges the later ones, and is closed with date, time and
// close of its last input bar. Returns the number of output bars.
template <class StartsGroup>
int groupByPeriod(const TqBars &bars, TqBars &work, uint16_t d0, uint16_t t0, uint16_t d1, uint16_t t1,
                  StartsGroup startsGroup) {
    const BarFields in(bars), out(work);
    const auto before = [&](int i) { return in.date(i) < d0 || (in.date(i) == d0 && in.time(i) < t0); };
    const auto after = [&](int i) { return in.date(i) > d1 || (in.date(i) == d1 && in.time(i) > t1); };
    int i = 0;
    while (i < in.count && before(i)) ++i;
    if (i >= in.count || after(i)) return 0;

    int k = 0, groupFirst = i, previous = i;
    Bar bar{in.open[i], in.high[i], in.low[i], 0.0f, in.volume[i], in.openint[i]};
    const auto closeBar = [&](int last) {
        bar.close = in.close[last];
        store(out, k, bar);
        setDateTime(work, k, in.date(last), in.time(last));
    };
    for (++i; i < in.count && !after(i); previous = i++) {
        if (startsGroup(in, previous, i, groupFirst)) {
            closeBar(previous);
            ++k;
            groupFirst = i;
            bar = Bar{in.open[i], in.high[i], in.low[i], 0.0f, in.volume[i], in.openint[i]};
        } else {
            bar.high = std::max(bar.high, in.high[i]);
            bar.low = std::min(bar.low, in.low[i]);
            bar.volume = bar.volume + in.volume[i];
            bar.openint = bar.openint + in.openint[i];
        }
    }
    closeBar(previous);
    return k + 1;
}

// Allocates the working bar set with the input's bar count, groups into it,
// hands it to the caller's (empty) record and shrinks it to the bars made.
template <class StartsGroup>
int16_t groupInto(const TqBars *bars, TqBars *out, uint16_t d0, uint16_t t0, uint16_t d1, uint16_t t1,
                  StartsGroup startsGroup) {
    TqBars work{};
    if (const int16_t status = tqAllocBars(&work, uint16_t(std::max<int16_t>(bars->barsize, 0)))) return status;
    const int made = groupByPeriod(*bars, work, d0, t0, d1, t1, startsGroup);
    *out = work;
    return tqReAllocBars(out, uint16_t(made));
}

}  // namespace

extern "C" {

int16_t tqGroupBars(const TqBars *bars, float *open, float *high, float *low, float *close, float *volume,
                    float *openint, int16_t n, int16_t last) {
    if (bars == nullptr || n < 1 || last < 0) return TQ_ERR_PARM;
    const BarFields in(*bars);
    if (last - n < -1 || last >= in.count) return TQ_ERR_PARM;
    const Bar bar = combine(in, last - n + 1, last);
    if (open) *open = bar.open;
    if (high) *high = bar.high;
    if (low) *low = bar.low;
    if (close) *close = bar.close;
    if (volume) *volume = bar.volume;
    if (openint) *openint = bar.openint;
    return TQ_OK;
}

int16_t tqGroupBarsArray(const TqBars *bars, TqBars *out, int16_t n, int16_t start) {
    if (bars == nullptr || out == nullptr || n < 1 || start < 0) return TQ_ERR_PARM;
    if (start > bars->barsize || start > out->barsize) return TQ_ERR_PARM;
    const BarFields in(*bars), dst(*out);
    const int end = std::min(in.count, dst.count);
    // Walking down from the last bar lets the output be the input itself: a
    // bar is overwritten only after every group that reads it is made.
    for (int i = end - 1; i >= start; --i) {
        const int first = i < start + n - 1 ? i : i - n + 1;
        store(dst, i, combine(in, first, i));
        setDateTime(*out, i, in.date(i), in.time(i));
    }
    return TQ_OK;
}

int16_t tqGroupBarsDate(const TqBars *bars, TqBars *out, int16_t kind, uint16_t startDate, uint16_t startTime,
                        uint16_t endDate, uint16_t endTime) {
    if (bars == nullptr || out == nullptr) return TQ_ERR_PARM;
    const auto month = [](uint16_t day) {
        int16_t y = 0, m = 0, d = 0;
        tqJulianToYMD(day, &y, &m, &d);
        return y * 12 + m;
    };
    const auto startsGroup = [&](const BarFields &in, int previous, int i, int) {
        const uint16_t was = in.date(previous), is = in.date(i);
        switch (kind) {
        case 1: return is != was;
        case 2: return tqJulianDOW(is) < tqJulianDOW(was) || int(is) - int(was) > 6;
        default: return month(is) != month(was);
        }
    };
    if (kind < 1 || kind > 3) return TQ_ERR_PARM;
    return groupInto(bars, out, startDate, startTime, endDate, endTime, startsGroup);
}

int16_t tqGroupBarsTime(const TqBars *bars, TqBars *out, int16_t seconds, uint16_t startDate, uint16_t startTime,
                        uint16_t endDate, uint16_t endTime) {
    if (bars == nullptr || out == nullptr || seconds < 1) return TQ_ERR_PARM;
    const int steps = seconds / 2;  // time numbers count 2-second steps
    const auto startsGroup = [steps](const BarFields &in, int previous, int i, int groupFirst) {
        return in.date(i) != in.date(previous) || int(in.time(i)) - int(in.time(groupFirst)) >= steps;
    };
    return groupInto(bars, out, startDate, startTime, endDate, endTime, startsGroup);
}

}  // extern "C"
