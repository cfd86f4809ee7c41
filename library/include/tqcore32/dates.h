#ifndef TQCORE32_DATES_H
#define TQCORE32_DATES_H

#include "core.h"

TQ_BEGIN_DECLS

TQ_END_DECLS

#endif
