/*
 * Builds a static HTML page of intraday chart images for the grid's shares and saves it in the
 * program folder. intradayShares() reads symbols and company names from the shared SymbolList and
 * CompanyList. intradayPage() lays them out three to a table row through the cell helpers, which
 * pick an image host by market suffix and escape every text. The result is Latin-1 bytes with CR
 * LF line ends, and writeIntradayPage() stores them through QSaveFile.
 */
#include "market/intraday_page.h"

#include "core/program_folder.h"
#include "core/share_lists.h"
#include "market/quote_service.h"

#include <QSaveFile>
#include <QUrl>
#include <algorithm>

namespace tarvex {

namespace {

// Written verbatim before the table, as kTailLines are after its last row.
const char *const kHeadLines[] = {
    "<html>",
    "<head>",
    "<title>Intraday Charts 20 minutes delay</title>",
    "</head>",
    "<body>",
    "<p>Intraday Charts 20 minutes delay.",
    "</p>",
    "<table border=\"1\" width=\"89\" height=\"318\">",
};
const char *const kTailLines[] = {
    "</p>",
    "<p><i>Charts provide a great financial portal Yahoo&nbsp; visit they site.</i></p>",
    "</body>",
    "</html>",
};

// Markup characters become entities and everything outside ASCII a numeric
// character reference.
QString htmlText(const QString &text) {
    // Escaping first turns & < > " into entities, then each character outside ASCII becomes a
    // numeric reference. For example, é becomes "&#233;", a surrogate pair for U+1F600 becomes the
    // single "&#128512;", and a lone surrogate is written as its own number.
    const QString escaped = text.toHtmlEscaped();
    QString ascii;
    ascii.reserve(escaped.size());
    for (qsizetype i = 0; i < escaped.size(); ++i) {
        const QChar c = escaped.at(i);
        if (c.unicode() < 0x80) {
            ascii += c;
            continue;
        }
        char32_t code = c.unicode();
        if (c.isHighSurrogate() && i + 1 < escaped.size() && escaped.at(i + 1).isLowSurrogate())
            code = QChar::surrogateToUcs4(c, escaped.at(++i));
        ascii += QStringLiteral("&#%1;").arg(static_cast<quint32>(code));
    }
    return ascii;
}

QString imageAddress(const QString &host, const QString &symbol) {
    // The symbol is percent-encoded, so "^GSPC" goes in as "%5EGSPC". cell() escapes the whole
    // address again for HTML.
    return hostBaseUrl(host) + QStringLiteral("/t?s=") +
           QString::fromLatin1(QUrl::toPercentEncoding(symbol));
}

// The chart image host of a market; null for a market without one.
const QString *imageHost(const QString &suffix, const ServiceHosts &hosts) {
    // The returned pointer refers into `hosts`, which must outlive its use. A suffix not listed
    // here gives null, and fullCell() then drops the share's cell.
    if (suffix.isEmpty() || suffix == QLatin1String("BO") || suffix == QLatin1String("NS") ||
        suffix == QLatin1String("HK"))
        return &hosts.image;
    if (suffix == QLatin1String("L"))
        return &hosts.imageUk;
    if (suffix == QLatin1String("PA"))
        return &hosts.imageFr;
    if (suffix == QLatin1String("MC"))
        return &hosts.imageEs;
    if (suffix == QLatin1String("MI"))
        return &hosts.imageIt;
    return nullptr;
}

QString cell(const QString &address, const QString *company) {
    QString line = QStringLiteral("<td width=\"33%\" height=\"125\"><img src=\"") + htmlText(address) +
                   QLatin1Char('"');
    if (company)
        line += QStringLiteral(" alt=\"") + htmlText(*company) + QLatin1Char('"');
    return line + QStringLiteral("></td>");
}

// The cell of a share in a full row: the market's image host, the symbol in
// lower case except for a share without a market suffix.
QString fullCell(const SymbolLine &share, const ServiceHosts &hosts) {
    const QString suffix = marketSuffix(share.symbol);
    const QString *host = imageHost(suffix, hosts);
    if (!host)
        return QString();
    const QString symbol = suffix.isEmpty() ? share.symbol : share.symbol.toLower();
    return cell(imageAddress(*host, symbol), &share.company);
}

// The cell of a share left over at the end: the main image host, the symbol
// as it stands, no alternative text.
QString shortCell(const SymbolLine &share, const ServiceHosts &hosts) {
    return cell(imageAddress(hosts.image, share.symbol), nullptr);
}

}  // namespace

QList<SymbolLine> intradayShares(int rowCount) {
    QList<SymbolLine> shares;
    // Row 0 is the heading, so grid row r reads SymbolList[r - 1]. A CompanyList shorter than
    // SymbolList gives an empty company name.
    for (int row = 1; row < rowCount; ++row) {
        const QString symbol = row <= SymbolList.size() ? SymbolList.at(row - 1) : QString();
        if (symbol.isEmpty())
            break;
        shares.append({symbol, row <= CompanyList.size() ? CompanyList.at(row - 1) : QString()});
    }
    return shares;
}

QByteArray intradayPage(const QList<SymbolLine> &shares, const ServiceHosts &hosts) {
    QStringList lines;
    for (const char *line : kHeadLines)
        lines.append(QLatin1String(line));
    // `full` is the share count rounded down to a multiple of three. With 7 shares it is 6, so
    // shares 0 to 5 get full cells in two rows and share 6 a short cell in a third row. A row
    // whose shares all lack an image host is still written, as an empty "<tr></tr>".
    const qsizetype full = shares.size() - shares.size() % 3;
    for (qsizetype first = 0; first < shares.size(); first += 3) {
        lines.append(QStringLiteral("<tr>"));
        for (qsizetype i = first; i < std::min(first + 3, shares.size()); ++i) {
            const QString line = first < full ? fullCell(shares.at(i), hosts) : shortCell(shares.at(i), hosts);
            if (!line.isEmpty())
                lines.append(line);
        }
        lines.append(QStringLiteral("</tr>"));
    }
    for (const char *line : kTailLines)
        lines.append(QLatin1String(line));
    QByteArray page;
    for (const QString &line : lines)
        page += line.toLatin1() + "\r\n";
    return page;
}

QString writeIntradayPage(const QList<SymbolLine> &shares, const ServiceHosts &hosts, QString &error) {
    const QString path = inProgramFolder(QLatin1String(kIntradayPageName));
    QSaveFile file(path);
    // QSaveFile replaces the target only on commit(), so a failed open, write or commit leaves any
    // existing page and returns an empty path with the reason.
    if (!file.open(QIODevice::WriteOnly) || file.write(intradayPage(shares, hosts)) < 0 ||
        !file.commit()) {
        error = file.errorString() + QStringLiteral(": ") + path;
        return QString();
    }
    return path;
}

}  // namespace tarvex
