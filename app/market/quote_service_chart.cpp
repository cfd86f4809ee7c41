/*
 * Turns a chart API answer into price file text or into the fields of a classic quote line. Both
 * parsers first call firstResult, which rejects JSON that does not parse and errors the service
 * reports, and yields chart.result[0]. The history dates each timestamp in the exchange's zone
 * through exchangeZone and barDay and passes each bar to PriceFileBuilder. The quote reads meta
 * and the close series. Prices pass through priceText in single-precision form, while last and
 * change keep full double precision through plainDoubleText.
 */
#include "market/quote_service_chart.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimeZone>
#include <charconv>
#include <cmath>
#include <limits>

namespace tarvex {

namespace {

struct ChartResult {
    QJsonObject result;
    QString error;
};

// chart.result[0], or the reason there is none.
ChartResult firstResult(const QString &json) {
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json.toUtf8(), &parseError);
    // A top-level array or invalid text both end here, before any key is read.
    if (parseError.error != QJsonParseError::NoError || !document.isObject())
        return {{}, QStringLiteral("the answer is not chart data")};
    const QJsonObject chart = document.object().value(QLatin1String("chart")).toObject();
    const QJsonValue error = chart.value(QLatin1String("error"));
    // A chart.error object wins even when a result is present; a null error is not an object and
    // lets parsing go on.
    if (error.isObject()) {
        const QJsonObject e = error.toObject();
        QString text = e.value(QLatin1String("description")).toString();
        // The description is preferred, then the code, then a generic sentence, so the error text
        // is never empty.
        if (text.isEmpty())
            text = e.value(QLatin1String("code")).toString();
        return {{}, text.isEmpty() ? QStringLiteral("the service reported an error") : text};
    }
    const QJsonArray results = chart.value(QLatin1String("result")).toArray();
    if (results.isEmpty() || !results.first().isObject())
        return {{}, QStringLiteral("the answer holds no chart data")};
    return {results.first().toObject(), QString()};
}

// The exchange's clock: its named time zone, else its UTC offset, else UTC.
QTimeZone exchangeZone(const QJsonObject &meta) {
    const QByteArray name = meta.value(QLatin1String("exchangeTimezoneName")).toString().toUtf8();
    // A name the system's time zone database does not know falls through to the numeric offset.
    if (!name.isEmpty() && QTimeZone::isTimeZoneIdAvailable(name))
        return QTimeZone(name);
    const QJsonValue offset = meta.value(QLatin1String("gmtoffset"));
    // The offset is read as seconds east of UTC.
    if (offset.isDouble())
        return QTimeZone(offset.toInt());
    return QTimeZone::utc();
}

bool isNumber(const QJsonValue &value) {
    // JSON null, which marks a missing value in the series, fails isDouble and counts as no
    // number.
    return value.isDouble() && std::isfinite(value.toDouble());
}

QString numberText(const QJsonValue &value) {
    return isNumber(value) ? priceText(value.toDouble()) : QString();
}

// The largest volume written; anything larger (or negative) is no volume.
constexpr double kMaxVolume = 1e15;

QString volumeText(const QJsonValue &value) {
    // A missing, negative or larger-than-kMaxVolume volume is written as "0" rather than left
    // empty.
    if (!isNumber(value) || value.toDouble() < 0 || value.toDouble() > kMaxVolume)
        return QStringLiteral("0");
    // Rounded to the nearest whole share: 1234.6 gives "1235".
    return QString::number(static_cast<qint64>(std::llround(value.toDouble())));
}

// The trading day of a bar's time stamp at the exchange; invalid when the
// stamp is no number or names a moment outside the days a price file holds.
QDate barDay(const QJsonValue &stamp, const QTimeZone &zone) {
    // 1 January 1961 and 1 January 2061, with a day of room for the zones.
    constexpr double kFirst = -284083200.0 - 86400.0;
    constexpr double kEnd = 2871763200.0 + 86400.0;
    // The range test runs before the cast to qint64, so the cast always gets a value in range; the
    // exact day range is then left to isFileDay.
    if (!isNumber(stamp) || !(stamp.toDouble() >= kFirst && stamp.toDouble() < kEnd))
        return QDate();
    const QDate day = QDateTime::fromSecsSinceEpoch(static_cast<qint64>(stamp.toDouble()), zone).date();
    return isFileDay(day) ? day : QDate();
}

QString plainDoubleText(double value) {
    char buffer[64];
    // The fixed format with no precision gives the shortest text that reads back to the same
    // double, never an exponent: 1e-7 gives "0.0000001".
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    return QString::fromLatin1(buffer, result.ptr - buffer);
}

}  // namespace

QString priceText(double value) {
    // Written as a negated test so that NaN and infinity, which fail every comparison or exceed
    // the bound, also return empty.
    if (!(std::fabs(value) <= std::numeric_limits<float>::max()))
        return QString();
    char buffer[64];
    // The value is narrowed to float first, so the shortest text is taken for the float; float's
    // largest value in fixed form has 39 digits, well within the buffer.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<float>(value),
                                      std::chars_format::fixed);
    if (result.ec != std::errc())
        return QString();
    return QString::fromLatin1(buffer, result.ptr - buffer);
}

ChartHistory parseChartHistory(const QString &json) {
    ChartHistory history;
    const ChartResult chart = firstResult(json);
    if (!chart.error.isEmpty()) {
        history.error = chart.error;
        return history;
    }
    const QJsonObject &result = chart.result;
    const QTimeZone zone = exchangeZone(result.value(QLatin1String("meta")).toObject());
    const QJsonArray timestamps = result.value(QLatin1String("timestamp")).toArray();
    // An empty quote array gives an undefined first element and so an empty object, and each
    // series below is then an empty array.
    const QJsonObject quote = result.value(QLatin1String("indicators"))
                                  .toObject()
                                  .value(QLatin1String("quote"))
                                  .toArray()
                                  .first()
                                  .toObject();
    const QJsonArray open = quote.value(QLatin1String("open")).toArray();
    const QJsonArray high = quote.value(QLatin1String("high")).toArray();
    const QJsonArray low = quote.value(QLatin1String("low")).toArray();
    const QJsonArray close = quote.value(QLatin1String("close")).toArray();
    const QJsonArray volume = quote.value(QLatin1String("volume")).toArray();

    // Oldest bar first: a second bar of the same trading day (the running
    // day's live bar repeated) replaces the earlier one.
    PriceFileBuilder builder;
    for (qsizetype i = 0; i < timestamps.size(); ++i) {
        const QDate day = barDay(timestamps.at(i), zone);
        if (!day.isValid()) {
            builder.countSkipped();
            continue;
        }
        // at() past the end of a shorter series returns an undefined value, which numberText turns
        // into an empty field instead of reading out of bounds.
        builder.addDay(day, numberText(open.at(i)), numberText(high.at(i)), numberText(low.at(i)),
                       numberText(close.at(i)), volumeText(volume.at(i)));
    }
    // The file text and skipped count are filled in even when no day was kept, so a failed answer
    // still reports how many bars it dropped.
    history.file = {builder.text(), builder.days(), builder.skipped()};
    if (builder.days() == 0) {
        history.error = QStringLiteral("the answer holds no days with prices");
        return history;
    }
    history.ok = true;
    return history;
}

ChartQuote parseChartQuote(const QString &json, const QString &symbol) {
    ChartQuote quote;
    const ChartResult chart = firstResult(json);
    if (!chart.error.isEmpty()) {
        quote.error = chart.error;
        return quote;
    }
    const QJsonObject meta = chart.result.value(QLatin1String("meta")).toObject();
    const QJsonValue last = meta.value(QLatin1String("regularMarketPrice"));
    if (!isNumber(last)) {
        quote.error = QStringLiteral("the answer holds no last price");
        return quote;
    }
    // The previous close is the close of the day before the last bar; an
    // answer of one bar falls back on the close before the asked period.
    double previous = std::nan("");
    const QJsonArray closes = chart.result.value(QLatin1String("indicators"))
                                  .toObject()
                                  .value(QLatin1String("quote"))
                                  .toArray()
                                  .first()
                                  .toObject()
                                  .value(QLatin1String("close"))
                                  .toArray();
    int seen = 0;
    // Walks back from the newest close, skipping nulls, and takes the second number: for closes
    // [10, null, 11, 12] it sees 12, then 11, so previous is 11.
    for (qsizetype i = closes.size() - 1; i >= 0 && seen < 2; --i) {
        if (!isNumber(closes.at(i)))
            continue;
        if (++seen == 2)
            previous = closes.at(i).toDouble();
    }
    if (std::isnan(previous)) {
        // Tried only when fewer than two closes are numbers, in this order; if neither key holds a
        // number, previous stays NaN.
        for (const char *key : {"previousClose", "chartPreviousClose"}) {
            const QJsonValue value = meta.value(QLatin1String(key));
            if (isNumber(value)) {
                previous = value.toDouble();
                break;
            }
        }
    }
    const double lastPrice = last.toDouble();
    // With a last of 12.5 and a previous of 11 the change is "1.5"; without any previous close it
    // is "0".
    const QString change = std::isnan(previous) ? QStringLiteral("0") : plainDoubleText(lastPrice - previous);
    const QJsonValue volume = meta.value(QLatin1String("regularMarketVolume"));
    // Date, time and open stay empty. Volume is empty only when it is missing; a negative or
    // oversized one still becomes "0" through volumeText.
    quote.fields = {symbol,
                    plainDoubleText(lastPrice),
                    QString(),
                    QString(),
                    change,
                    QString(),
                    numberText(meta.value(QLatin1String("regularMarketDayHigh"))),
                    numberText(meta.value(QLatin1String("regularMarketDayLow"))),
                    isNumber(volume) ? volumeText(volume) : QString(),
                    QStringLiteral("N/A"),
                    QStringLiteral("N/A")};
    quote.ok = true;
    return quote;
}

}  // namespace tarvex
