// The moving-average crossover back-test, "MA Cross System": over one share's
// text price file it goes long when the short simple average of the closes
// crosses above the long one, goes short on the opposite cross, and closes a
// position when a bar reaches through the long average. The order engine
// fills the orders; the trade list and the performance summary are written to
// TRADERPT.TXT in the program folder.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>

namespace tarvex {

inline constexpr char kTradeReportFile[] = "TRADERPT.TXT";
inline constexpr char kCrossSystemName[] = "MA Cross System";
// The window's first texts: the price file and the two periods.
inline constexpr char kDefaultSimulatorFile[] = "NOK1V_HE.TXT";
inline constexpr int16_t kDefaultFastPeriod = 10;
inline constexpr int16_t kDefaultSlowPeriod = 20;

struct CrossSystemRun {
    QString folder;      // the program folder: price file, TXTINFO.TXT and report
    QString file;        // the price file's name in the folder
    int16_t fast = kDefaultFastPeriod;  // period of the short average
    int16_t slow = kDefaultSlowPeriod;  // period of the long average
    // Called after every processed bar with the progress in percent; returning
    // false stops the run, which then leaves no report.
    std::function<bool(int percent)> onBar;
};

struct CrossSystemResult {
    bool ok = false;
    bool stopped = false;  // onBar asked to stop
    QString message;       // why the run failed: the library message and what failed
    QString reportPath;    // the report written (absolute)
};

// Runs the system over the price file and writes the report. The program
// folder becomes the current folder. Whatever the run allocated is freed
// again on every path; a run that fails or is stopped leaves no report.
CrossSystemResult RunCrossSystem(const CrossSystemRun &run);

// The progress in percent after processing bar `current` of `barsize`,
// rounded to the nearest whole number, halves to the even one.
int progressPercent(int current, int barsize);

}  // namespace tarvex
