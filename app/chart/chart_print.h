// Printing the current chart on a page: the chart is laid out afresh for the
// page (landscape requested; a portrait page carries it in its upper half)
// with the window's visible bar count.
#pragma once

class QPrinter;

namespace tarvex {

// Prints the chart module's chart on the printer (a PDF printer works too).
// False when nothing is loaded or the printer could not start the page.
bool PrintChart(QPrinter &printer);

}  // namespace tarvex
