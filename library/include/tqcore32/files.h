#ifndef TQCORE32_FILES_H
#define TQCORE32_FILES_H

#include "core.h"

TQ_BEGIN_DECLS

TQ_END_DECLS

#endif
