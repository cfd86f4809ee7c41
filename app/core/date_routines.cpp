#include "core/date_routines.h"

#include "core/text_routines.h"

#include <QDate>
#include <QLocale>

namespace tarvex {

namespace {
QString shortDate(const QDate &date) {
    return QLocale().toString(date, QLocale::ShortFormat);
}

QString atLeastTwo(const QString &part) {
    return part.size() < 2 ? QStringLiteral("0") + part : part;
}
}  // namespace

QString ConvertQuoteDate(const QString &date) {
    static const char *const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const QString dash = QStringLiteral("-");
    const QString day = GetPieces(date, dash, 1, 1);
    const QString monthName = GetPieces(date, dash, 2, 2);
    const QString year = GetPieces(date, dash, 3, 3);
    QString month;
    for (int m = 0; m < 12; ++m)
        if (monthName == QLatin1String(kMonths[m]))
            month = QStringLiteral("%1").arg(m + 1, 2, 10, QLatin1Char('0'));
    return atLeastTwo(year) + QLatin1Char('/') + atLeastTwo(month) + QLatin1Char('/') +
           atLeastTwo(day);
}

QString DateSeparator() {
    const QString today = shortDate(QDate::currentDate());
    QString separator;
    for (const char *candidate : {"/", ".", "-"})
        if (today.contains(QLatin1String(candidate)))
            separator = QLatin1String(candidate);
    return separator;
}

int DateOrder() {
    // The first of January reads the same whichever comes first, so the probe
    // date is made directly; the last day of that year, written in the short
    // form, shows where the month stands.
    const QString separator = DateSeparator();
    const QString written = shortDate(QDate(1998, 1, 1).addDays(364));
    if (separator.isEmpty())
        return 2;
    return GetPieces(written, separator, 1, 1).trimmed() == QLatin1String("12") ? 1 : 2;
}

}  // namespace tarvex
