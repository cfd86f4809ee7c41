// The one rule that turns a share's symbol into the name of its text price
// file in the program folder; the history download writes that file and the
// chart and the scanner read it.
#pragma once

#include <QString>

namespace tarvex {

// The price file of a symbol (surrounding blanks ignored):
//  - "/" joins the first two parts with "&" (BRK/A gives BRK&A, anything after
//    a second "/" is dropped);
//  - a leading point is dropped (.DJI is read as DJI.DJI);
//  - the text before the first point, "_", the market suffix (the text between
//    the first and the second point of the symbol), ".txt"; without a point,
//    the symbol and ".txt".
// So NOK1V.HE gives NOK1V_HE.txt, ^DJI gives ^DJI.txt, .DJI gives
// DJI_DJI.txt, A.B.C gives A_B.txt. Any character a file name cannot safely
// hold (control characters, "\" and : * ? " < > |) becomes "_".
// Empty when no file may be named so: an empty symbol, a name longer than
// kMaxPriceFileName characters, or a name that is, without regard to letter
// case, one of the program's own files (its data files and reports).
QString priceFileName(const QString &symbol);

// Why priceFileName gives no name for the symbol, as a sentence naming it;
// empty when it gives one.
QString priceFileRefusal(const QString &symbol);

// True for the names of the files the program itself keeps in its folder
// (letter case ignored): "TXTINFO.TXT", "candle.txt", "countries.txt",
// "TRADERPT.TXT", "tradedtl.txt", the settings files.
bool isProgramFileName(const QString &name);

inline constexpr int kMaxPriceFileName = 200;

}  // namespace tarvex
