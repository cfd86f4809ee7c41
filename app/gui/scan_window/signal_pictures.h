// The three pictures of the scan window's picture list, drawn at `size`
// pixels square: a green upward triangle (buy), a red downward triangle
// (sell) and a pair of dark up and down arrows (neutral).
#pragma once

#include <QPixmap>

namespace tarvex {

enum class SignalPicture { Buy, Sell, Neutral };

inline constexpr int kSignalPictureSize = 18;

QPixmap signalPicture(SignalPicture kind, int size = kSignalPictureSize);

}  // namespace tarvex
