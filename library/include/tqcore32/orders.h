#ifndef TQCORE32_ORDERS_H
#define TQCORE32_ORDERS_H

#include "core.h"

TQ_BEGIN_DECLS

TQ_END_DECLS

#endif
