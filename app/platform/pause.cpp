#include "platform/pause.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

namespace tarvex {

void Pause(int seconds) {
    if (seconds <= 0)
        return;
    // Each round sleeps until an event arrives (the wake-up timer at the latest),
    // so the round limit is a safety net, not the clock; the deadline runs on
    // the monotonic clock and does not stop at midnight.
    const QDeadlineTimer deadline(static_cast<qint64>(seconds) * 1000);
    QTimer wake;
    wake.setSingleShot(true);
    wake.setTimerType(Qt::PreciseTimer);
    wake.start(static_cast<int>(deadline.remainingTime()));
    for (int round = 0; round < 100000 && !deadline.hasExpired(); ++round) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        if (!wake.isActive() && !deadline.hasExpired())
            wake.start(static_cast<int>(deadline.remainingTime()));
    }
}

}  // namespace tarvex
