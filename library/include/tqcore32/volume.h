#ifndef TQCORE32_VOLUME_H
#define TQCORE32_VOLUME_H

#include "core.h"

TQ_BEGIN_DECLS

TQ_END_DECLS

#endif
