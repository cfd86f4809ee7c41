// Creating a control by its programmatic identifier, as a host that knows the
// control only by name does.
#pragma once

#include "pictolist/export.h"

#include <QString>

class QWidget;

namespace pictolist {

// The identifier of the picture list control.
inline constexpr char kCustomListBoxId[] = "PictolistLib.CustomListBox";

// A new control of the given identifier (compared without regard to letter
// case) with the given parent; nullptr for an identifier this library does not
// know. A newly placed control gets its initial properties (InitProperties).
PICTOLIST_API QWidget *createControl(const QString &identifier, QWidget *parent = nullptr);

}  // namespace pictolist
