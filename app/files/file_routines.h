// Whole-file readers the windows share. Failures are shown in the routine's own
// message form and give an empty result.
#pragma once

#include <QString>
#include <QStringList>

namespace tarvex {

// The most lines ReadLines and the symbol file loader take from a file.
constexpr int kMaxFileLines = 10000;

// Reads the file's lines into `lines` (line k at lines[k - 1]), stopping after
// kMaxFileLines lines, and returns how many were read; 0 when the file cannot
// be read.
int ReadLines(const QString &path, QStringList &lines);

// One line of a symbol file: the symbol before the first comma, the company
// name between the first and the second comma, both without surrounding
// blanks (TABs included); a TAB inside the company name becomes a space.
struct SymbolLine {
    QString symbol;
    QString company;
};
SymbolLine parseSymbolLine(const QString &line);

// The file dialogs' filter for symbol files.
inline constexpr char kSymbolFileFilter[] = "Symboli tiedostot (*.sym);;Kaikki Tiedostot (*)";

// For every line of the symbol file with a symbol: symbol, TAB, company name,
// "|". Lines without a symbol (blank lines) are skipped; a TAB or "|" inside a
// symbol or name becomes a space, so that the text splits back into its lines.
QString ReadSymbolList(const QString &path);

}  // namespace tarvex
