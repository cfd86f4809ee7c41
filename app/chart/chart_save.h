// Saving the chart picture as a bitmap file in the program folder, named from
// the share's symbol.
#pragma once

#include <QImage>
#include <QString>

namespace tarvex {

// The bitmap's name: the symbol's text before its first point, with every
// character that is not safe in a file name replaced by "_", and ".BMP"
// (NOK1V.HE gives NOK1V.BMP, BRK/A gives BRK_A.BMP).
QString chartBitmapName(const QString &symbol);

// Writes the image as a BMP file of that name in the program folder, replacing
// an older one; the path written, or an empty text when it failed.
QString saveChartBitmap(const QImage &image, const QString &symbol);

}  // namespace tarvex
