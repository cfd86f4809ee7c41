#include "market/web_links.h"

#include "core/text_routines.h"
#include "market/quote_service.h"

namespace tarvex {

namespace {
QString encoded(const QString &text) {
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

// The market of the web pages: the symbol's suffix, the National Stock
// Exchange of India counted with Bombay.
bool isIndianShare(const QString &symbol) {
    const QString suffix = marketSuffix(symbol);
    return suffix == QLatin1String("BO") || suffix == QLatin1String("NS");
}

// The first character of the symbol (a whole character, even outside the
// basic plane).
QString firstCharacter(const QString &symbol) {
    return symbol.left(!symbol.isEmpty() && symbol.front().isHighSurrogate() ? 2 : 1);
}

// The India site's company page under `folder`: first letter, name part before
// the first point, ".bo.html", the whole address in lower case.
QString indianCompanyAddress(const QString &folder, const QString &symbol, const ServiceHosts &hosts) {
    const QString name = GetPieces(symbol, QStringLiteral("."), 1, 1);
    return hostBaseUrl(hosts.webIn).toLower() + folder + encoded(firstCharacter(symbol).toLower()) +
           QLatin1Char('/') + encoded(name.toLower()) + QStringLiteral(".bo.html");
}

// A page of the main site; in lower case when asked (the symbol is lowered
// before it is encoded, so the encoding keeps its form).
QString mainSiteAddress(const char *page, const QString &symbol, const ServiceHosts &hosts,
                        bool lowerCase = false) {
    const QString base = hostBaseUrl(hosts.web);
    if (lowerCase)
        return base.toLower() + QLatin1String(page) + encoded(symbol.toLower());
    return base + QLatin1String(page) + encoded(symbol);
}
}  // namespace

QStringList webLinkItems() {
    return {QStringLiteral("News"), QStringLiteral("Profile"), QStringLiteral("Fundamentals"),
            QStringLiteral("Industry"), QStringLiteral("Options")};
}

QUrl webLinkUrl(WebLink item, const QString &symbol, const ServiceHosts &hosts) {
    if (symbol.isEmpty())
        return QUrl();
    const bool india = isIndianShare(symbol);
    QString address;
    switch (item) {
    case WebLink::News:
        if (india)
            address = hostBaseUrl(hosts.webIn) + QStringLiteral("/local/");
        else
            address = mainSiteAddress("/q/h?s=", symbol, hosts,
                                      marketSuffix(symbol) == QLatin1String("L"));
        break;
    case WebLink::Profile:
        address = india ? indianCompanyAddress(QStringLiteral("/p/"), symbol, hosts)
                        : mainSiteAddress("/q/pr?s=", symbol, hosts);
        break;
    case WebLink::Fundamentals:
        address = india ? indianCompanyAddress(QStringLiteral("/z/a/"), symbol, hosts)
                        : mainSiteAddress("/q/ks?s=", symbol, hosts);
        break;
    case WebLink::Industry:
        address = mainSiteAddress("/q/in?s=", symbol, hosts);
        break;
    case WebLink::Options:
        address = mainSiteAddress("/q/op?s=", symbol, hosts);
        break;
    }
    return QUrl(address, QUrl::StrictMode);
}

QUrl webLinkUrl(int item, const QString &symbol, const ServiceHosts &hosts) {
    if (item < 0 || item >= kWebLinkCount)
        return QUrl();
    return webLinkUrl(static_cast<WebLink>(item), symbol, hosts);
}

}  // namespace tarvex
