// Window geometry is written in twips (1440 per inch); the screen's logical
// resolution turns it into pixels (15 twips = 1 pixel at 96 DPI).
#pragma once

namespace tarvex {

int twipsToPixels(int twips);
int pixelsToTwips(int pixels);

}  // namespace tarvex
