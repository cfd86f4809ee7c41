// Shows the busy (hourglass) pointer for as long as the guard lives. Guards
// nest: the pointer returns to normal when the outermost one ends.
#pragma once

#include <QApplication>

namespace tarvex {

class BusyPointer {
public:
    BusyPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyPointer() { QApplication::restoreOverrideCursor(); }
    BusyPointer(const BusyPointer &) = delete;
    BusyPointer &operator=(const BusyPointer &) = delete;
};

}  // namespace tarvex
