// Selecting a moving average by its type code.
#pragma once

#include "tqcore32.h"

namespace tq {

// Computes the average of the given type code (TQ_MA_EXPONENTIAL …
// TQ_MA_WELLES) of source into result; TQ_ERR_PARM for an unknown code.
int16_t movingAverage(int16_t type, const TqArray *source, TqArray *result, int16_t period,
                      int16_t start);

inline bool isAverageType(int16_t type) { return type >= TQ_MA_EXPONENTIAL && type <= TQ_MA_WELLES; }

}  // namespace tq
