/*
 * Turns a share symbol into the name of its price file, and decides whether that name may be used.
 * nameByRule joins slash parts, drops a leading point, adds the market suffix and ".txt", then
 * replaces unsafe characters with "_". priceFileRefusal runs that rule on the trimmed symbol and
 * checks the name's length and whether it matches one of the program's own files. priceFileName
 * gives the name only when the refusal is empty, so the two always agree.
 */
#include "files/price_file_name.h"

namespace tarvex {

namespace {

// Compared without regard to case, so the symbol CANDLE becomes CANDLE.txt and is refused as
// candle.txt.
const char *const kProgramFiles[] = {"TXTINFO.TXT", "candle.txt", "countries.txt", "TRADERPT.TXT",
                                     "tradedtl.txt", "brenvik.ini", "tech.ini"};

bool unsafeInName(QChar c) {
    static const QString kUnsafe = QStringLiteral("\\:*?\"<>|");
    // Each QChar is one UTF-16 unit, so both halves of a character outside the Basic Multilingual
    // Plane are surrogates and it becomes two underscores.
    return c.unicode() < 0x20 || c.unicode() == 0x7f || kUnsafe.contains(c) ||
           c.category() == QChar::Other_Format || c.isSurrogate() ||
           c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

// The name by the rule, before the checks.
QString nameByRule(const QString &symbol) {
    QString t = symbol;
    const qsizetype slash = t.indexOf(QLatin1Char('/'));
    if (slash >= 0) {
        const qsizetype second = t.indexOf(QLatin1Char('/'), slash + 1);
        t = t.left(slash) + QLatin1Char('&') +
            t.mid(slash + 1, second < 0 ? -1 : second - slash - 1);
    }
    if (t.startsWith(QLatin1Char('.'))) {
        const qsizetype next = t.indexOf(QLatin1Char('.'), 1);
        t = t.mid(1, next < 0 ? -1 : next - 1);
    }
    const qsizetype point = t.indexOf(QLatin1Char('.'));
    if (point >= 0)
        t.truncate(point);
    QString name = t;
    // The suffix comes from the symbol, not from t. So .DJI has its first point at 0 and gets DJI
    // again, giving DJI_DJI.txt.
    const qsizetype first = symbol.indexOf(QLatin1Char('.'));
    if (first >= 0) {
        const qsizetype second = symbol.indexOf(QLatin1Char('.'), first + 1);
        name += QLatin1Char('_') + symbol.mid(first + 1, second < 0 ? -1 : second - first - 1);
    }
    name += QStringLiteral(".txt");
    // This runs after ".txt" is added, so a slash in the suffix is replaced too: A.B/C gives
    // A_B_C.txt.
    for (QChar &c : name)
        if (unsafeInName(c) || c == QLatin1Char('/'))
            c = QLatin1Char('_');
    return name;
}

}  // namespace

bool isProgramFileName(const QString &name) {
    for (const char *own : kProgramFiles)
        if (name.compare(QLatin1String(own), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QString priceFileRefusal(const QString &symbol) {
    const QString trimmed = symbol.trimmed();
    if (trimmed.isEmpty())
        return QStringLiteral("an empty symbol names no price file");
    const QString name = nameByRule(trimmed);
    if (name.size() > kMaxPriceFileName)
        return QStringLiteral("the symbol \"%1\" is too long for a file name").arg(trimmed.left(40) + QStringLiteral("..."));
    if (isProgramFileName(name))
        return QStringLiteral("the symbol \"%1\" would write its prices over the program's own file \"%2\"")
            .arg(trimmed, name);
    return QString();
}

QString priceFileName(const QString &symbol) {
    if (!priceFileRefusal(symbol).isEmpty())
        return QString();
    return nameByRule(symbol.trimmed());
}

}  // namespace tarvex
