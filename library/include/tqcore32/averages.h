#ifndef TQCORE32_AVERAGES_H
#define TQCORE32_AVERAGES_H

#include "core.h"

TQ_BEGIN_DECLS

TQ_END_DECLS

#endif
