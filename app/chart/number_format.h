// The two number forms of the chart window's labels.
#pragma once

#include <QString>

namespace tarvex {

// Thousands grouping and three decimals ("#,##0.000"), with the grouping and
// decimal signs of the current locale.
QString groupedNumber(double value);

// The one form of the readout's prices and volumes: thousands grouping, no
// exponent, and as many decimals as the value has, at most four ("12.98",
// "14,542,100").
QString priceNumber(float value);

}  // namespace tarvex
