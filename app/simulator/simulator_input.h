// What the simulator is given: the name of a price file in the program folder
// and the periods of the two moving averages. The window and the batch
// command check them with the same rules.
#pragma once

#include <QString>
#include <cstdint>
#include <optional>

namespace tarvex {

// The periods are whole numbers of bars within the longest chart the program
// keeps.
inline constexpr int kMinSimulatorPeriod = 1;
inline constexpr int kMaxSimulatorPeriod = 3500;

// A period typed as a whole number from kMinSimulatorPeriod to
// kMaxSimulatorPeriod (spaces around it allowed); nothing for any other text.
std::optional<int16_t> parseSimulatorPeriod(const QString &text);

// The price file of the folder that `name` names: the file of exactly that
// name, else the one file whose name differs from it only in letter case
// (the history download writes "NOK1V_HE.txt", people type "NOK1V_HE.TXT").
// Empty when there is no such file or the name holds a folder part.
QString findPriceFile(const QString &folder, const QString &name);

}  // namespace tarvex
