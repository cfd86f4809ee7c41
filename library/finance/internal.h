// What the finance calculators share; nothing here is exported.
#pragma once

#include "tqcore32.h"

#include <cstdint>

namespace tq::finance {

// The result of a calculator whose arguments give no number.
constexpr double kNoValue = -1.0;

// Days between two day numbers, in either order.
inline double daysBetween(uint16_t a, uint16_t b) { return tqJulianDif(a, b); }

}  // namespace tq::finance
