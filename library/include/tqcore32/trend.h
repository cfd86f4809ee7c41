#ifndef TQCORE32_TREND_H
#define TQCORE32_TREND_H

#include "core.h"

TQ_BEGIN_DECLS

TQ_END_DECLS

#endif
