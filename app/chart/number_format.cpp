/*
 * Formats numbers with the default locale, with thousands grouping switched on even where the
 * locale's options would omit it.
 */
#include "chart/number_format.h"

#include <QLocale>

namespace tarvex {

QString groupedNumber(double value) {
    QLocale locale;
    locale.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
    return locale.toString(value, 'f', 3);
}

QString priceNumber(float value) {
    QLocale locale;
    locale.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
    QString text = locale.toString(static_cast<double>(value), 'f', 4);
    const QString point = locale.decimalPoint();
    // 14542100 prints as 14,542,100.0000 and 12.98 as 12.9800; stripping stops at the point,
    // giving 14,542,100 and 12.98.
    if (text.contains(point)) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(point))
            text.chop(point.size());
    }
    // A tiny negative such as -0.00001 prints as -0.0000 and strips to -0.
    if (text == QLatin1String("-0"))
        text = QStringLiteral("0");
    return text;
}


}  // namespace tarvex
