/*
 * Drives the shared RefreshCountdown from one QTimer: each tick lowers it, runs the refresh and
 * resets it to 30 when it runs out, then reports the bar width.
 */
#include "market/refresh_timer.h"

#include <QCoreApplication>

namespace tarvex {

int16_t RefreshCountdown = 1;

RefreshTimer::RefreshTimer(QObject *parent) : QObject(parent) {
    connect(&timer_, &QTimer::timeout, this, &RefreshTimer::tick);
}

void RefreshTimer::arm() {
    timer_.setInterval(1000);
    RefreshCountdown = 1;
    QCoreApplication::processEvents();
    timer_.setInterval(kTickMs);
}

void RefreshTimer::tick() {
    const int16_t before = RefreshCountdown;
    RefreshCountdown = static_cast<int16_t>(before - 1);
    // A countdown of 1 runs out on this tick, so the refresh runs and the bar shows 30 × 60 = 1800
    // twips.
    if (before < 2) {
        RefreshCountdown = 30;
        if (onRefresh)
            onRefresh();
    }
    if (onBarWidth)
        onBarWidth(RefreshCountdown * kBarTwipsPerTick);
}

}  // namespace tarvex
