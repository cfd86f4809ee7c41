// Helpers the date code shares with the file readers; nothing here is exported.
#pragma once

#include <cstdint>

namespace tq {

// Day number of a packed date number YYYMMDD (years since 1900 times 10000,
// month times 100, day) as vendor files store it in a float; each part is
// split off by truncating division.
uint16_t packedDateToJulian(float packed);
// Time number of a packed time HHMMSS held in a float, split the same way.
uint16_t packedTimeToJulian(float packed);

}  // namespace tq
