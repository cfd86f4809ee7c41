// The batch command --chart: the chart window's picture of one share, as it
// shows after opening (the same chart computation, three zoom steps in, the
// pivot lines), written to a PNG or BMP file without opening a window.
#pragma once

#include <QSize>
#include <QString>
#include <QTextStream>

namespace tarvex {

struct ChartCommand {
    QString symbol;
    QString out;      // file name ending in .png or .bmp
    QSize size;       // picture size in pixels; empty for the window's default
};

// Parses "WxH" (e.g. 1600x900); false for anything else or a size outside
// kMinChartSize to kMaxChartSize pixels a side.
bool parseChartSize(const QString &text, QSize &size);
inline constexpr int kMinChartSize = 100;
inline constexpr int kMaxChartSize = 8000;

// True when the file name asks for a format the command writes.
bool chartImageFormat(const QString &out, const char *&format);

// Runs the command on the program folder in use: reads the technical settings
// and the share's price file, draws the picture and writes it. Every message
// the program would show goes to `err`. Returns 0 on success, 1 on failure.
int runChartCommand(const ChartCommand &command, QTextStream &err);

}  // namespace tarvex
