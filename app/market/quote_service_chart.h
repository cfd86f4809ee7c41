// Answers of the service's chart API (JSON): daily bars for the price file
// and the day's quote for the grid, in the same forms the classic answers
// give.
#pragma once

#include "files/price_file_writer.h"

#include <QString>
#include <QStringList>

namespace tarvex {

// The daily bars of a chart answer as price file text. Each bar is dated by
// its trading day at the exchange (its time zone, else its UTC offset); a bar
// whose open, high, low or close is missing is left out and counted.
struct ChartHistory {
    bool ok = false;
    QString error;  // chart.error's description, or why the answer is unusable
    PriceFileText file;
};
ChartHistory parseChartHistory(const QString &json);

// The day's quote as the eleven fields of a classic quote line: symbol, last,
// date, time, change, open, high, low, volume, ask, bid. Change is last minus
// the previous close; ask and bid are "N/A" (the chart API has none).
struct ChartQuote {
    bool ok = false;
    QString error;
    QStringList fields;
};
ChartQuote parseChartQuote(const QString &json, const QString &symbol);

// A price as the file and the grid show it: the shortest decimal form that
// reads back to the same single-precision value ("74.06", not
// "74.05999755859375").
QString priceText(double value);

}  // namespace tarvex
