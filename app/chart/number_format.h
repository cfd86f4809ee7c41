// The two number forms of the chart window's labels.
#pragma once

#include <QString>

namespace tarvex {

// Thousands grouping and three decimals ("#,##0.000"), with the grouping and
// decimal signs of the current locale.
QString groupedNumber(double value);

// The shortest general form of a single float: up to seven significant
// digits, no grouping, a point as decimal sign, exponent form for very large
// or very small values.
QString singleText(float value);

}  // namespace tarvex
