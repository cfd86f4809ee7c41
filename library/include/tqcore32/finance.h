#ifndef TQCORE32_FINANCE_H
#define TQCORE32_FINANCE_H

#include "core.h"

TQ_BEGIN_DECLS

TQ_END_DECLS

#endif
