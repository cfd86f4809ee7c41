#ifndef TQCORE32_CHART_H
#define TQCORE32_CHART_H

#include "core.h"

TQ_BEGIN_DECLS

TQ_END_DECLS

#endif
