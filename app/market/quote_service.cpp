#include "market/quote_service.h"

#include "core/date_routines.h"
#include "core/text_routines.h"

#include <QDate>
#include <QEventLoop>
#include <QLocale>
#include <QTimeZone>
#include <QTimer>
#include <QUrl>

namespace tarvex {

namespace {
QString encoded(const QString &symbol) {
    return QString::fromLatin1(QUrl::toPercentEncoding(symbol));
}

// Waits while the windows stay responsive.
void waitResponsive(int milliseconds) {
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}
}  // namespace

QString marketSuffix(const QString &symbol) {
    return GetPieces(symbol, QStringLiteral("."), 2, 2);
}

QString priceFileName(const QString &symbol) {
    if (symbol.isEmpty() || symbol.contains(QLatin1String("..")))
        return QString();
    for (const QChar c : symbol)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 0x20 ||
            c.unicode() == 0x7f)
            return QString();
    const qsizetype point = symbol.indexOf(QLatin1Char('.'));
    const QString base = point < 0 ? symbol : symbol.left(point);
    if (base.isEmpty())
        return QString();
    if (point < 0)
        return base + QStringLiteral(".txt");
    return base + QLatin1Char('_') + marketSuffix(symbol) + QStringLiteral(".txt");
}

QString hostBaseUrl(const QString &hostValue) {
    QString base = hostValue.trimmed();
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    if (base.isEmpty())
        return base;
    if (!base.contains(QLatin1String("://")))
        base.prepend(QLatin1String("http://"));
    return base;
}

DateParts datePartsOf(const QString &shortDate, const QString &separator, int order, int fullYear) {
    const QString first = GetPieces(shortDate, separator, 1, 1).trimmed();
    const QString second = GetPieces(shortDate, separator, 2, 2).trimmed();
    const QString month = order == 1 ? first : second;
    DateParts parts;
    parts.day = order == 1 ? second : first;
    parts.monthIndex = QString::number(month.toInt() - 1);
    parts.year = GetPieces(shortDate, separator, 3, 3).trimmed();
    if (parts.year.size() < 4)
        parts.year = QString::number(fullYear);
    return parts;
}

DateParts todayDateParts() {
    const QDate today = QDate::currentDate();
    const QString text = QLocale().toString(today, QLocale::ShortFormat);
    const QString separator = DateSeparator();
    if (separator.isEmpty())
        return {QString::number(today.month() - 1), QString::number(today.day()),
                QString::number(today.year())};
    return datePartsOf(text, separator, DateOrder(), today.year());
}

QString classicHistoryUrl(const QString &symbol, const DateParts &today, const ServiceHosts &hosts) {
    const QString suffix = marketSuffix(symbol);
    const QString end = QStringLiteral("d=%1&e=%2&f=%3").arg(today.monthIndex, today.day, today.year);
    const QString s = encoded(symbol);
    if (suffix == QLatin1String("PA") || suffix == QLatin1String("L") ||
        suffix == QLatin1String("AS")) {
        const QString &host = suffix == QLatin1String("PA") ? hosts.tableFr : hosts.tableUk;
        return hostBaseUrl(host) + QStringLiteral("/table.csv?a=2&b=16&c=2002&") + end +
               QStringLiteral("&s=") + s + QStringLiteral("&y=0&g=d&ignore=.csv");
    }
    return hostBaseUrl(hosts.chart) + QStringLiteral("/table.csv?s=") + s + QLatin1Char('&') + end +
           QStringLiteral("&g=d&a=4&b=25&c=2002&ignore=.csv");
}

QuoteAnswerLayout classicQuoteLayout(const QString &symbol) {
    static const char *const kMainMarkets[] = {"",   "SS", "SA", "AX", "OL", "ST", "L",
                                               "HK", "BO", "MC", "AS", "MI", "NS"};
    const QString suffix = marketSuffix(symbol);
    if (suffix == QLatin1String("PA") || suffix == QLatin1String("DE"))
        return QuoteAnswerLayout::Regional;
    for (const char *market : kMainMarkets)
        if (suffix == QLatin1String(market))
            return QuoteAnswerLayout::Main;
    return QuoteAnswerLayout::None;
}

QString classicQuoteUrl(const QString &symbol, const ServiceHosts &hosts) {
    const QString s = encoded(symbol);
    switch (classicQuoteLayout(symbol)) {
    case QuoteAnswerLayout::Regional: {
        const QString &host =
            marketSuffix(symbol) == QLatin1String("PA") ? hosts.quoteFr : hosts.quoteDe;
        return hostBaseUrl(host) + QStringLiteral("/d/quotes.csv?s=") + s +
               QStringLiteral("&m=PA&f=snl1d1t1c1ohgvab&e=.csv");
    }
    case QuoteAnswerLayout::Main:
        return hostBaseUrl(hosts.quote) + QStringLiteral("/d/quotes.csv?s=") + s +
               QStringLiteral("&f=sl1d1t1c1ohgvab&e=.csv");
    case QuoteAnswerLayout::None:
        break;
    }
    return QString();
}

QString chartUrl(const QString &symbol, const QDateTime &from, const QDateTime &to,
                 const QString &apiHost) {
    return hostBaseUrl(apiHost) + QStringLiteral("/v8/finance/chart/") + encoded(symbol) +
           QStringLiteral("?period1=%1&period2=%2&interval=1d")
               .arg(from.toSecsSinceEpoch())
               .arg(to.toSecsSinceEpoch());
}

QDateTime historyStart() {
    return QDateTime(QDate(2002, 5, 25), QTime(0, 0), Qt::UTC);
}

QString browserUserAgent() {
    return QStringLiteral(
        "Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/537.36 (KHTML, like Gecko) "
        "Chrome/124.0 Safari/537.36");
}

HttpResult fetchWithRetry(HttpClient &client, const QString &url, const RetryPolicy &policy) {
    int wait = policy.firstWaitMs;
    HttpResult result;
    for (int attempt = 1; attempt <= std::max(1, policy.attempts); ++attempt) {
        result = client.fetch(url);
        const bool slowDown = result.status == 429 || (result.status >= 500 && result.status <= 599);
        if (result.ok || !slowDown || attempt == policy.attempts)
            break;
        waitResponsive(wait);
        wait *= 2;
    }
    return result;
}

void applyProxySetting(HttpClient &client) {
    const AppSettings &settings = appSettings();
    if (settings.proxyOn == 1)
        applyProxy(client, settings.proxyServer, settings.proxyPort);
}

}  // namespace tarvex
