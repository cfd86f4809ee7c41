#ifndef TQCORE32_CANDLES_H
#define TQCORE32_CANDLES_H

#include "core.h"

TQ_BEGIN_DECLS

TQ_END_DECLS

#endif
