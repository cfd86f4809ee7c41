/*
 * Converts twips to pixels and back through the primary screen's logical DPI, or 96 DPI when none
 * is usable.
 */
#include "platform/twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace tarvex {

namespace {
double logicalDpi() {
    const QScreen *screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInch() : 96.0;
    return dpi > 0 ? dpi : 96.0;
}
}  // namespace

int twipsToPixels(int twips) {
    // At 96 DPI, 1440 twips give 96 pixels.
    return static_cast<int>(std::lround(twips * logicalDpi() / 1440.0));
}

int pixelsToTwips(int pixels) {
    return static_cast<int>(std::lround(pixels * 1440.0 / logicalDpi()));
}

}  // namespace tarvex
