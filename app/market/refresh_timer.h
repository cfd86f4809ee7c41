// The main window's one timer: a tick every 10 seconds counts RefreshCountdown
// down and runs the quote refresh when it runs out, 30 ticks (300 seconds)
// after the countdown was last set to 30. The countdown bar under the grid
// shows the ticks left, 60 twips each.
#pragma once

#include <QObject>
#include <QTimer>
#include <cstdint>
#include <functional>

namespace tarvex {

// Ticks left until the next automatic refresh. Set to 30 when an automatic
// refresh starts, after each parsed quote and when a share selection is
// confirmed.
extern int16_t RefreshCountdown;

class RefreshTimer : public QObject {
    Q_OBJECT
public:
    static constexpr int kTickMs = 10000;
    static constexpr int kBarTwipsPerTick = 60;

    explicit RefreshTimer(QObject *parent = nullptr);

    // Runs the refresh when the countdown runs out.
    std::function<void()> onRefresh;
    // Given the countdown bar's new width in twips after every tick.
    std::function<void(int twips)> onBarWidth;

    // Start-up: interval 1000 ms, countdown 1, pending events handled, then
    // the interval of 10 seconds.
    void arm();
    void start() { timer_.start(); }
    void stop() { timer_.stop(); }
    bool isActive() const { return timer_.isActive(); }
    int interval() const { return timer_.interval(); }

    // One tick (what the timer calls).
    void tick();

private:
    QTimer timer_;
};

}  // namespace tarvex
