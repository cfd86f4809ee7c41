/*
 * Builds the status text and candlestick pattern names for the chart position under the mouse.
 * readoutAt maps the pixel through tqChartPosition to a slot and a value, turns the slot into a
 * bar of ChartBars through ChartView, prefixes the value with the bar's time, and replaces the
 * whole text with the date and price line when the bar has a date. candlePatternsAt builds a
 * candle classification for the whole bar set, runs each of the 42 pattern tests at one bar and
 * frees the classification before returning.
 */
#include "chart/crosshair_readout.h"

#include "chart/chart_module.h"
#include "chart/date_row.h"
#include "chart/number_format.h"
#include "platform/message.h"

#include <cmath>

namespace tarvex {

namespace {

using PatternTest = int16_t (*)(const TqBars *, const TqCandle *, int16_t);

struct Pattern {
    const char *name;
    PatternTest test;
};

// TQ_PATTERN(Hammer) expands to {"Hammer", tqHammer}, so each shown name is exactly the suffix of
// its test function.
#define TQ_PATTERN(name) {#name, tq##name}
const Pattern kPatterns[] = {
    TQ_PATTERN(AbandonedBabyBottom), TQ_PATTERN(AbandonedBabyTop),    TQ_PATTERN(AdvanceBlock),
    TQ_PATTERN(BeltHoldLineBear),    TQ_PATTERN(BeltHoldLineBull),    TQ_PATTERN(CounterAttackBear),
    TQ_PATTERN(CounterAttackBull),   TQ_PATTERN(DarkCloudCover),      TQ_PATTERN(EngulfingLineBear),
    TQ_PATTERN(EngulfingLineBull),   TQ_PATTERN(EveningDojiStar),     TQ_PATTERN(EveningStar),
    TQ_PATTERN(Falling3Method),      TQ_PATTERN(GravestoneDoji),      TQ_PATTERN(Hammer),
    TQ_PATTERN(Hangingman),          TQ_PATTERN(HaramiBlack),         TQ_PATTERN(HaramiCrossBlack),
    TQ_PATTERN(HaramiCrossWhite),    TQ_PATTERN(HaramiWhite),         TQ_PATTERN(HighWave),
    TQ_PATTERN(InNeckLine),          TQ_PATTERN(InvertedHammer),      TQ_PATTERN(LongLeggedDoji),
    TQ_PATTERN(MatHoldPattern),      TQ_PATTERN(MorningDojiStar),     TQ_PATTERN(MorningStar),
    TQ_PATTERN(PiercingLine),        TQ_PATTERN(Rising3Method),       TQ_PATTERN(SeperatingLineBear),
    TQ_PATTERN(SeperatingLineBull),  TQ_PATTERN(ShootingStar),        TQ_PATTERN(SideBySideWhiteGapDn),
    TQ_PATTERN(SideBySideWhiteGapUp), TQ_PATTERN(StalledPattern),     TQ_PATTERN(TasukiDownsideGap),
    TQ_PATTERN(TasukiUpsideGap),     TQ_PATTERN(ThreeGapsUp),         TQ_PATTERN(ThreeGapsDown),
    TQ_PATTERN(ThreeWhiteSoldiers),  TQ_PATTERN(ThrustingLine),       TQ_PATTERN(UpsideGap2Crows),
};
#undef TQ_PATTERN
// The build fails if the table does not hold exactly 42 entries.
static_assert(std::size(kPatterns) == 42);

// The first eight characters of a date or time text.
QString firstEight(const char *text) { return QString::fromLatin1(text).left(8); }

}  // namespace

std::optional<QString> candlePatternsAt(const TqBars &bars, int bar, int16_t *failure) {
    TqCandle candle{};
    // The shadow and doji thresholds are set before tqCandleConstruct, which receives them in the
    // candle.
    candle.longshadow = 2.0f;
    candle.shortshadow = 0.75f;
    candle.dojibody = 0.005f;
    const int16_t status = tqCandleConstruct(&bars, &candle);
    if (failure)
        *failure = status;
    if (status != TQ_OK)
        return std::nullopt;
    QString names;
    const auto at = static_cast<int16_t>(bar);
    for (const Pattern &pattern : kPatterns) {
        // A nonzero result means the pattern completes at this bar; names follow table order with
        // a trailing space each, e.g. "Hammer HaramiWhite ".
        if (pattern.test(&bars, &candle, at) != 0) {
            names += QLatin1String(pattern.name);
            names += QLatin1Char(' ');
        }
    }
    tqCandleFree(&candle);
    return names;
}

std::optional<Readout> readoutAt(int x, int y) {
    // A nonpositive bar width means there is no usable layout, so no position can be read.
    if (ChartBars.reccnt == 0 || ChartScreen.magic != TQ_CHART_MAGIC || ChartLayout.barwidth <= 0)
        return std::nullopt;
    int16_t slot = 0, barx = 0, pane = 0;
    float value = 0;
    if (tqChartPosition(&ChartScreen, &ChartLayout, static_cast<int16_t>(x),
                        static_cast<int16_t>(y), &slot, &barx, &pane, &value) == 0)
        return std::nullopt;
    // The engine counts from the first visible bar; a slot left of the first
    // or right of the last visible bar holds no bar.
    const int visible = ChartView.last - ChartView.first + 1;
    // Example: with ChartView 100..159 (60 visible) slot 5 gives bar 105, while slot -1 or slot 60
    // gives -1.
    const int bar = slot >= 0 && slot < visible ? ChartView.first + slot : -1;

    Readout readout;
    readout.bar = bar;
    readout.status = groupedNumber(value);
    // Without a bar the status is only the pointer's value, and patterns is an empty text rather
    // than nothing.
    if (bar < 0) {
        readout.patterns = QString();
        return readout;
    }
    const auto index = static_cast<uint16_t>(bar);
    const float time = tqGetArrayItem(&ChartBars.time, index);
    // A time of 0 means the bar has none; otherwise only the first eight characters of the time
    // text precede the value.
    if (time > 0) {
        char text[12] = {};
        tqJulianToTimeTxt(static_cast<uint16_t>(time), 1, ":", text);
        readout.status = firstEight(text) + QLatin1Char(' ') + readout.status;
    }
    const float date = tqGetArrayItem(&ChartBars.date, index);
    // A date within the uint16 day range replaces the whole status, including any time prefix,
    // with the date and the five prices.
    if (date > 0 && date <= 65535) {
        readout.status = isoDate(static_cast<uint16_t>(date)) +
                         QStringLiteral("   O: ") + priceNumber(tqGetArrayItem(&ChartBars.open, index)) +
                         QStringLiteral("  H: ") + priceNumber(tqGetArrayItem(&ChartBars.high, index)) +
                         QStringLiteral("  L: ") + priceNumber(tqGetArrayItem(&ChartBars.low, index)) +
                         QStringLiteral("  C: ") + priceNumber(tqGetArrayItem(&ChartBars.close, index)) +
                         QStringLiteral("  V: ") + priceNumber(tqGetArrayItem(&ChartBars.volume, index));
    }

    int16_t failure = 0;
    // The classification is rebuilt for the full bar set on each call, although only one bar is
    // tested.
    readout.patterns = candlePatternsAt(ChartBars, bar, &failure);
    if (!readout.patterns) {
        // The failing status goes into a message while patterns stays empty, so the caller leaves
        // the pattern label as it was.
        showMessage(statusMessage(failure) + QStringLiteral(" Error in tqCandleConstruct"),
                    QStringLiteral("Tarvex"));
    }
    return readout;
}

}  // namespace tarvex
