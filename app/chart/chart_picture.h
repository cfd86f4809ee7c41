// Where the chart module paints: a picture that keeps its drawn image between
// repaints. The chart window's picture area and the batch command's image are
// pictures; tests use one over a recording surface.
#pragma once

#include "tqcore32.h"

#include <functional>

namespace tarvex {

class ChartPicture {
public:
    virtual ~ChartPicture() = default;
    // Inner size in whole pixels.
    virtual int innerWidth() const = 0;
    virtual int innerHeight() const = 0;
    // Runs `draw` with a drawing surface over the stored image, then shows the
    // image again.
    virtual void paint(const std::function<void(TqSurface *)> &draw) = 0;
};

}  // namespace tarvex
