#include "market/quote_refresh.h"

#include "core/cell_table.h"
#include "core/share_lists.h"
#include "core/text_routines.h"
#include "files/price_file_writer.h"
#include "market/quote_service_chart.h"
#include "market/quote_table.h"
#include "market/refresh_timer.h"
#include "platform/http_client.h"

#include <QLocale>
#include <QMap>
#include <charconv>
#include <cmath>

namespace tarvex {

namespace {
constexpr int kQuoteFields = 11;
constexpr int kRepaintEvery = 15;
// How far back a chart request for the day's quote reaches, so that the
// previous trading day is in the answer after a weekend or a holiday.
constexpr int kQuoteDays = 7;

QLocale numberLocale() {
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale;
}

// The locale's decimal separator, but always the plain minus sign: a falling
// share is recognised by its change text starting with "-".
QString plainMinus(const QLocale &locale, QString text) {
    const QString minus = locale.negativeSign();
    if (minus != QLatin1String("-") && text.startsWith(minus))
        text.replace(0, minus.size(), QStringLiteral("-"));
    return text;
}

// The digits after the point of the number a field starts with ("54.90" has
// two), so that a price keeps the decimals it was quoted with.
int decimalsOf(const QString &field) {
    const QString text = field.trimmed();
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    if (point < 0)
        return 0;
    int digits = 0;
    for (qsizetype i = point + 1; i < text.size() && text[i].isDigit() && text[i].unicode() < 128; ++i)
        ++digits;
    return std::min(digits, 6);
}

// A price in the locale's number form with the decimals it was quoted with.
QString numberForm(double value, const QString &field) {
    const QLocale locale = numberLocale();
    return plainMinus(locale, locale.toString(value, 'f', decimalsOf(field)));
}

// The regional layout (semicolons, decimal commas, the company name second)
// turned into the main host's comma form keyed by the grid's own symbol.
QString regionalToMain(const QString &symbol, QString body) {
    body.replace(QLatin1Char(','), QLatin1Char('.'));
    body.replace(QLatin1Char(';'), QLatin1Char(','));
    return symbol + QLatin1Char(',') + GetPieces(body, QStringLiteral(","), 2, 30);
}
}  // namespace

bool isQuoteNumber(double value) {
    return std::isfinite(value) && std::fabs(value) <= kMaxQuoteValue;
}

QString quoteText(const QString &field) {
    const QString text = field.trimmed();
    if (text == QLatin1String("N/A"))
        return text;
    if (text.size() > kMaxNumberLength)
        return QString();
    static const QString kNumberCharacters = QStringLiteral("0123456789.,+-eE");
    for (const QChar c : text)
        if (!kNumberCharacters.contains(c))
            return QString();
    // The number the text starts with, exponent included, must be one a
    // quote can have.
    const QByteArray latin = text.toLatin1();
    double value = 0;
    const auto read = std::from_chars(latin.constData(), latin.constData() + latin.size(), value);
    if (read.ec == std::errc::result_out_of_range || (read.ec == std::errc() && !isQuoteNumber(value)))
        return QString();
    return text;
}

double leadingNumber(const QString &text) {
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && text[i].isSpace())
        ++i;
    const qsizetype from = i;
    if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')))
        ++i;
    int digits = 0;
    while (i < n && text[i].isDigit() && text[i].unicode() < 128)
        ++i, ++digits;
    if (i < n && text[i] == QLatin1Char('.')) {
        ++i;
        while (i < n && text[i].isDigit() && text[i].unicode() < 128)
            ++i, ++digits;
    }
    if (digits == 0)
        return 0.0;
    return QStringView(text).mid(from, i - from).toString().toDouble();
}

QString changeText(double last, double change) {
    if (!(last > 0) || !isQuoteNumber(last + change))
        return QString();
    const float sum = static_cast<float>(last + change);
    const double percent = (static_cast<double>(sum) - last) / last * 100.0;
    // A tiny last price against a huge change gives no percent worth showing
    // (it would read "inf %" or run to sixty digits).
    if (!(std::fabs(percent) < kMaxChangePercent))
        return QString();
    const QLocale locale = numberLocale();
    return plainMinus(locale, locale.toString(percent, 'f', 2)) + QStringLiteral(" %");
}

bool QuoteRefresh::applyQuoteFields(const QStringList &fields) {
    if (fields.size() < kQuoteFields || fields.at(0).trimmed().isEmpty())
        return false;
    // A value no price can have (beyond what the grid and the files hold)
    // makes the answer unusable: it would show as "inf %".
    for (const int field : {1, 4, 9, 10})
        if (!isQuoteNumber(leadingNumber(fields.at(field))))
            return false;
    RefreshCountdown = 30;

    const bool hasShares = quotes_.rows() > 1;
    quotes_.setCols(kQuoteColumns);
    if (quotes_.rows() == 0)
        quotes_.addItem(quoteGridHeading());

    const QString symbol = fields.at(0).trimmed();
    LastParsedSymbol = symbol;
    QString bid;
    QString ask;
    if (!fields.at(10).contains(QLatin1String("N/A"))) {
        bid = numberForm(leadingNumber(fields.at(10)), fields.at(10));
        ask = numberForm(leadingNumber(fields.at(9)), fields.at(9));
    }
    const double last = leadingNumber(fields.at(1));
    const double change = leadingNumber(fields.at(4));
    const QString lastText = numberForm(last, fields.at(1));
    const QString percent = changeText(last, change);
    const QString high = quoteText(fields.at(6));
    const QString low = quoteText(fields.at(7));
    const QString volume = quoteText(fields.at(8));

    if (hasShares) {
        findrow(quotes_, symbol, percent, bid, ask, high, low, lastText, volume);
    } else {
        quotes_.addItem(QStringList{symbol, QString(), percent, lastText, bid, ask, high, low, volume}
                          .join(QLatin1Char('\t')));
        SymbolList = gridSymbols(quotes_);
    }
    return true;
}

bool QuoteRefresh::updyahoo2(const QString &answer) {
    QString text = StripChars(answer, QStringLiteral("\""));
    // One answer is one line; the line end is not part of the last field.
    const qsizetype end = text.indexOf(QLatin1Char('\n'));
    if (end >= 0)
        text.truncate(end);
    if (text.endsWith(QLatin1Char('\r')))
        text.chop(1);
    QStringList fields = text.split(QLatin1Char(','));
    if (ContainsText(text, QStringLiteral(".DE")) || ContainsText(text, QStringLiteral(".PA"))) {
        // Twelve fields with the name second: keep symbol and last, leave date
        // and time empty, then change, open, high, low, volume, ask and bid.
        if (fields.size() < 12)
            return false;
        fields = QStringList{fields.at(0), fields.at(2), QString(), QString()} + fields.mid(5, 7);
    }
    return applyQuoteFields(fields);
}

QString QuoteRefresh::requestOf(const QString &symbol) const {
    const AppSettings &settings = appSettings();
    if (settings.protocol == QuoteProtocol::Chart) {
        const QDateTime now = QDateTime::currentDateTimeUtc();
        return chartUrl(symbol, now.addDays(-kQuoteDays), now, settings.hosts.api);
    }
    return classicQuoteUrl(symbol, settings.hosts);
}

bool QuoteRefresh::applyAnswer(const QString &symbol, const HttpResult &answer, QString &error) {
    if (!answer.ok) {
        error = answer.error;
        return false;
    }
    if (appSettings().protocol == QuoteProtocol::Chart) {
        const ChartQuote quote = parseChartQuote(answer.body, symbol);
        if (!quote.ok) {
            error = quote.error;
            return false;
        }
        if (!applyQuoteFields(quote.fields)) {
            error = QStringLiteral("unusable answer");
            return false;
        }
        return true;
    }
    const QString text = classicQuoteLayout(symbol) == QuoteAnswerLayout::Regional
                             ? regionalToMain(symbol, answer.body)
                             : answer.body;
    if (!updyahoo2(text)) {
        error = QStringLiteral("the answer is not a quote line");
        return false;
    }
    return true;
}

void QuoteRefresh::stop() {
    if (queue_)
        queue_->stop(QStringLiteral("stopped before its answer came"));
}

RefreshSummary QuoteRefresh::updatedatayh() {
    RefreshSummary summary;
    if (client_.busy()) {
        summary.stoppedEarly = true;
        return summary;
    }
    hosts_ = HostHealth{};
    applyProxySetting(client_);
    const bool classic = appSettings().protocol == QuoteProtocol::Classic;
    client_.setUserAgent(classic ? QString() : browserUserAgent());
    // A copy: a handler run while events are processed may refill the grid.
    const QStringList symbols = SymbolList;

    FetchQueue queue(client_, retry, hosts_, limits);
    // Failures are told in the order of the shares, whatever order the answers came in.
    QMap<int, QString> failures;
    int asked = 0;
    int finished = 0;
    for (const QString &entry : symbols) {
        const QString symbol = entry.trimmed();
        if (symbol.isEmpty())
            continue;
        if (classic && classicQuoteLayout(symbol) == QuoteAnswerLayout::None) {
            ++summary.notRequested;
            continue;
        }
        const int index = asked++;
        queue.add(requestOf(symbol), [&, symbol, index](const HttpResult &answer) {
            ++finished;
            if (answer.interrupted) {
                ++summary.notFetched;
            } else {
                QString error;
                if (applyAnswer(symbol, answer, error)) {
                    ++summary.updated;
                } else {
                    ++summary.failed;
                    failures.insert(index, symbol + QStringLiteral(": ") + error);
                }
            }
            // Views catch up every so many shares; the queue's wait runs the
            // event loop, so they repaint from there.
            if (finished % kRepaintEvery == 0) {
                quotes_.setNotifying(true);
                quotes_.setNotifying(false);
            }
            if (onProgress)
                onProgress(finished, asked);
        });
    }
    queue_ = &queue;
    const bool whole = queue.run();
    queue_ = nullptr;
    summary.stoppedEarly = !whole || queue.stopped();
    summary.failures = failures.values();
    summary.hostsGivenUp = hosts_.givenUpHosts();
    if (summary.updated > 0 && onRefreshed)
        onRefreshed(QDateTime::currentDateTime());
    quotes_.setNotifying(false);
    return summary;
}

RefreshSummary QuoteRefresh::refreshCommand() {
    if (running_) {
        RefreshSummary busy;
        busy.alreadyRunning = true;
        return busy;
    }
    running_ = true;
    quotes_.setNotifying(false);
    RefreshSummary summary = updatedatayh();
    quotes_.setNotifying(true);
    if (quotes_.rows() > 0)
        quotes_.setFixedRows(1);
    quotes_.sort(sortColumn, sortOrder);
    running_ = false;
    return summary;
}

}  // namespace tarvex
