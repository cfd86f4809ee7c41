// Synthetic daily price history for the offline demo folder.
//
// The series come from a small stochastic model that looks like a real share
// on a chart: trends that last a few weeks to a few months and then change,
// quiet stretches and volatile ones, the odd overnight gap, proper candles and
// volume that swells when prices move a lot. Everything is driven by one seed,
// so the same parameters always give the same bars, byte for byte.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace tarvex::demo {

// What makes one synthetic share different from another.
struct ShareModel {
    double startPrice;    // close before the first bar
    double dailyVol;      // typical daily standard deviation of log returns
    double baseVolume;    // shares traded on an ordinary quiet day
    std::uint64_t seed;
};

// One daily bar; prices in cents so that every value has exactly two decimals.
struct Bar {
    std::chrono::year_month_day date;
    std::int64_t open, high, low, close;
    std::int64_t volume;
};

// The last `count` weekdays up to and including `last` (moved back to a Friday
// when it falls on a weekend), oldest first.
std::vector<std::chrono::year_month_day> weekdaysEndingAt(std::chrono::year_month_day last,
                                                          int count);

// One bar for each of the given days, oldest first.
std::vector<Bar> simulateBars(const ShareModel &model,
                              const std::vector<std::chrono::year_month_day> &days);

// The text price file of the history download: the heading
// "DATE,OPEN,HIGH,LOW,CLOSE,VOLUME", then one line per bar with the date as
// YY/MM/DD and the prices with two decimals; every line ends in CR LF.
std::string priceFileText(const std::vector<Bar> &bars);

}  // namespace tarvex::demo
