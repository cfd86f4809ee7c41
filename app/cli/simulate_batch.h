// The batch command --simulate: the simulator window's run without a window.
// It writes TRADERPT.TXT in the program folder and prints the report's path.
#pragma once

#include <QString>
#include <QTextStream>
#include <cstdint>

namespace tarvex {

struct SimulateCommand {
    QString file;   // a price file of the program folder, by name or by path
    int16_t fast;   // periods of the short and the long average
    int16_t slow;
};

// Runs the command on the program folder in use. Returns 0 when the report
// was written (its path goes to `out`); 1 when the run failed, with the
// library message and what failed on `err` (a missing file gives
// "File Open Error in tqFILEread"); 2 when FILE lies outside the program
// folder.
int runSimulateCommand(const SimulateCommand &command, QTextStream &out, QTextStream &err);

}  // namespace tarvex
