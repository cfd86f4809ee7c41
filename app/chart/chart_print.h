// Printing the current chart on a page: the chart is laid out afresh for the
// page (landscape requested; a portrait page carries it in its upper half)
// with the window's visible bar count. The page is drawn as an image, the way
// the picture is drawn on the screen, so that the one-pixel lines of the chart
// print as they show.
#pragma once

#include <QImage>
#include <QSize>

class QPrinter;

namespace tarvex {

// The finest resolution the page image is drawn at.
inline constexpr int kPrintDpi = 200;

// The chart drawn for a page of `page` device pixels at `dpi` dots per inch:
// an image of the page, scaled down to at most kPrintDpi. A null image when
// nothing is loaded or the chart cannot be laid out.
QImage chartPageImage(QSize page, int dpi);

// Prints the chart module's chart on the printer (a PDF printer works too).
// False when nothing is loaded or the printer could not start the page.
bool PrintChart(QPrinter &printer);

}  // namespace tarvex
