// The share catalogues the share selection window picks from: the country list
// file "countries.txt" of the program folder names the countries, one a line,
// and each country has a symbol file of its shares beside it, named after it
// ("Finland" -> "Finland.sym"). A selection is saved as a symbol file of the
// same form.
#pragma once

#include "files/file_routines.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace tarvex {

inline constexpr char kCountryListFile[] = "countries.txt";
// The longest symbol or company name a catalogue entry keeps.
inline constexpr int kMaxEntryField = 255;

// The countries in file order, each line trimmed. Blank lines and names that
// cannot name a symbol file of the program folder are left out. A missing or
// unreadable list is said in a message and gives no countries.
QStringList readCountryList();

// The country's symbol file in the program folder; empty when the name cannot
// be a file name there (empty, a "/" or "\", a control character, too long).
QString countrySymbolFile(const QString &country);

// The shares of the country's symbol file in file order (through
// ReadSymbolList). A name that is no file name or a country without a symbol
// file is said in a message and gives no shares.
QList<SymbolLine> readCountryShares(const QString &country);

// The entries of a ReadSymbolList text: pieces between "|", each split at its
// TAB into symbol and company name; each cut to kMaxEntryField characters.
QList<SymbolLine> symbolListEntries(const QString &text);

// Writes the shares as a symbol file, one "symbol,company" line each, leaving
// out entries without a symbol (empty or blank). The old file is replaced only by a complete
// new one. False, with the reason, when it could not be written.
bool writeSymbolFile(const QString &path, const QList<SymbolLine> &shares, QString &error);

}  // namespace tarvex
