#include "chart/number_format.h"

#include <QLocale>

namespace tarvex {

QString groupedNumber(double value) {
    QLocale locale;
    locale.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
    return locale.toString(value, 'f', 3);
}

QString singleText(float value) {
    return QString::number(static_cast<double>(value), 'g', 7).toUpper();
}

}  // namespace tarvex
