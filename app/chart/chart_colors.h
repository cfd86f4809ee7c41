// The colours of the chart's lines, as the chart engine takes them
// (0x00BBGGRR); the legend names each line in its colour.
#pragma once

#include <cstdint>

namespace tarvex {

inline constexpr uint32_t kBlack = 0x000000;
inline constexpr uint32_t kWhite = 0xFFFFFF;
inline constexpr uint32_t kBlue = 0xFF0000;
inline constexpr uint32_t kRed = 0x0000FF;
inline constexpr uint32_t kGreen = 0x008000;
inline constexpr uint32_t kChartBack = 0xE0E0E0;
inline constexpr uint32_t kChartGrid = 0xC0C0C0;

}  // namespace tarvex
