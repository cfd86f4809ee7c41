// Views of a run of items of an array or a bar set: records that share the
// storage of the original but start at a later item and hold fewer items. The
// chart engine scales a pane to the data of its lines, so handing it views of
// the visible bars scales each pane to what is on screen.
#pragma once

#include "tqcore32.h"

namespace tarvex {

// Items first to first + count - 1 of the array, cut to the items it holds;
// an empty record when the array has no storage.
TqArray arrayView(const TqArray &array, int first, int count);

// Bars first to first + count - 1 of the bar set, cut to the bars it holds,
// with the header of the original.
TqBars barsView(const TqBars &bars, int first, int count);

}  // namespace tarvex
