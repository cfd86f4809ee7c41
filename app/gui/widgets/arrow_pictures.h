// The two small arrow pictures under the chart that scroll it half a screen.
#pragma once

#include <QPixmap>

namespace tarvex {

enum class ArrowDirection { Left, Right };

// A filled arrow on a light rounded button face, `size` pixels square.
QPixmap arrowPicture(ArrowDirection direction, int size);

}  // namespace tarvex
