#include "market/quote_refresh.h"

#include "core/cell_table.h"
#include "core/share_lists.h"
#include "core/text_routines.h"
#include "files/price_file_writer.h"
#include "market/quote_service_chart.h"
#include "market/quote_table.h"
#include "market/refresh_timer.h"
#include "platform/http_client.h"

#include <QCoreApplication>
#include <QLocale>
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

QString numberForm(double value) {
    const QLocale locale = numberLocale();
    return plainMinus(locale, locale.toString(value, 'f', QLocale::FloatingPointShortest));
}

void pumpEvents(int times) {
    for (int i = 0; i < times; ++i)
        QCoreApplication::processEvents();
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
        bid = numberForm(leadingNumber(fields.at(10)));
        ask = numberForm(leadingNumber(fields.at(9)));
    }
    const double last = leadingNumber(fields.at(1));
    const double change = leadingNumber(fields.at(4));
    const QString lastText = numberForm(last);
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

bool QuoteRefresh::refreshShare(const QString &symbol, QString &error) {
    const AppSettings &settings = appSettings();
    if (settings.protocol == QuoteProtocol::Chart) {
        client_.setUserAgent(browserUserAgent());
        const QDateTime now = QDateTime::currentDateTimeUtc();
        const HttpResult answer =
            fetchWithRetry(client_, chartUrl(symbol, now.addDays(-kQuoteDays), now, settings.hosts.api),
                           retry, &hosts_);
        if (!answer.ok) {
            error = answer.error;
            return false;
        }
        const ChartQuote quote = parseChartQuote(answer.body, symbol);
        if (!quote.ok) {
            error = quote.error;
            return false;
        }
        return applyQuoteFields(quote.fields) || (error = QStringLiteral("unusable answer"), false);
    }

    client_.setUserAgent(QString());
    const HttpResult answer = fetchWithRetry(client_, classicQuoteUrl(symbol, settings.hosts), retry, &hosts_);
    if (!answer.ok) {
        error = answer.error;
        return false;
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

RefreshSummary QuoteRefresh::updatedatayh() {
    RefreshSummary summary;
    hosts_ = HostHealth{};
    applyProxySetting(client_);
    const bool classic = appSettings().protocol == QuoteProtocol::Classic;
    // A copy: a handler run while events are processed may refill the grid.
    const QStringList symbols = SymbolList;
    for (int i = 1; i <= symbols.size(); ++i) {
        const QString symbol = symbols.at(i - 1).trimmed();
        if (symbol.isEmpty())
            continue;
        if (client_.busy()) {
            summary.stoppedEarly = true;
            break;
        }
        if (classic && classicQuoteLayout(symbol) == QuoteAnswerLayout::None) {
            ++summary.notRequested;
        } else {
            QString error;
            if (refreshShare(symbol, error)) {
                ++summary.updated;
            } else {
                ++summary.failed;
                summary.failures.append(symbol + QStringLiteral(": ") + error);
            }
        }
        if (i % kRepaintEvery == 0) {
            quotes_.setNotifying(true);
            pumpEvents(3);
            quotes_.setNotifying(false);
        }
        // The fetch itself waits in an event loop, so the windows stay
        // responsive; one round here takes what arrived since it returned.
        QCoreApplication::processEvents();
    }
    summary.hostsGivenUp = hosts_.givenUpHosts();
    if (onRefreshed)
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
    quotes_.sort(0, GridSort::StringAscending);
    running_ = false;
    return summary;
}

}  // namespace tarvex
