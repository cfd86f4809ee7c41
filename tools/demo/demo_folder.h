// The offline demo folder: five synthetic shares with their price files, a
// symbol file listing them and a settings file that makes that list the one
// the program opens at start. The program seeds the rest of its data files
// itself when it starts on the folder.
#pragma once

#include "price_model.h"

#include <chrono>
#include <filesystem>
#include <iosfwd>
#include <span>
#include <string>
#include <string_view>

namespace tarvex::demo {

struct DemoShare {
    std::string_view symbol;   // as the quote grid shows it, market suffix included
    std::string_view company;  // says plainly that the share is made up
    ShareModel model;
};

// Trading days in each price file; the chart and the scanner hold 3500 bars,
// so every file fits whole.
inline constexpr int kDemoDays = 3000;
// The last trading day of every demo series.
inline constexpr std::chrono::year_month_day kDemoLastDay{std::chrono::year{2026}, std::chrono::June,
                                                          std::chrono::day{30}};
inline constexpr std::string_view kDemoSymbolFile = "demo.sym";
inline constexpr std::string_view kSettingsFile = "brenvik.ini";

std::span<const DemoShare> demoShares();

// Price file name of a symbol, as the history download names it: NOK1V.HE
// gives NOK1V_HE.txt; anything after a second point is dropped.
std::string priceFileName(std::string_view symbol);

// Lines of the demo symbol file ("symbol,company"), one per share.
std::string symbolFileText();

// The settings file written into a folder that has none.
std::string settingsFileText();

// Creates `dir` when needed and writes the demo files into it. Files it
// generates are replaced on every run; an existing settings file is left as
// it is. Returns 0 on success, 1 on failure; reports on `out` and `err`.
int makeDemoFolder(const std::filesystem::path &dir, std::ostream &out, std::ostream &err);

}  // namespace tarvex::demo
