// Lets the windows handle pending events during a long loop, at most every few
// milliseconds: asking on every step would make loops over thousands of rows
// spend their time in the event loop.
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>

namespace tarvex {

class EventPump {
public:
    explicit EventPump(int intervalMs = 30) : intervalMs_(intervalMs) { clock_.start(); }
    // Call once per step.
    void step() {
        if (clock_.elapsed() >= intervalMs_) {
            QCoreApplication::processEvents();
            clock_.restart();
        }
    }

private:
    QElapsedTimer clock_;
    int intervalMs_;
};

}  // namespace tarvex
