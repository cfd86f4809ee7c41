// Text routines the windows share: delimited fields, counting, searching and
// removing characters. Positions and field numbers count from 1.
#pragma once

#include <QString>

namespace tarvex {

// The text from the start of field `first` to the end of field `last`, the
// delimiters between them included. Fewer fields than `first` gives an empty
// text; fewer than `last` runs to the end. The delimiter may be several
// characters long and is matched case-sensitively; an empty delimiter makes
// every field empty.
QString GetPieces(const QString &text, const QString &delimiter, int first, int last);

// How many characters of the text equal the one-character text `ch`.
int CountChar(const QString &text, const QString &ch);

// True when `searched` occurs in the text (exact, case-sensitive).
bool ContainsText(const QString &text, const QString &searched);

// The text without any character equal to the one-character text `ch`.
QString StripChars(const QString &text, const QString &ch);

}  // namespace tarvex
