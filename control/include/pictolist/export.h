// Symbol visibility of the Pictolist control library: only what carries
// PICTOLIST_API is exported from libpictolist.so.
#pragma once

#include <QtCore/qglobal.h>

#if defined(PICTOLIST_BUILDING)
#define PICTOLIST_API Q_DECL_EXPORT
#else
#define PICTOLIST_API Q_DECL_IMPORT
#endif
