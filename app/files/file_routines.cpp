/*
 * Reads whole files through readTextLines and reports a failure once under the calling routine's
 * name. ReadSymbolList turns each symbol file line, via parseSymbolLine, into a record ended by a
 * bar, with a TAB between symbol and company.
 */
#include "files/file_routines.h"

#include "core/text_routines.h"
#include "files/text_file.h"
#include "platform/message.h"

namespace tarvex {

namespace {
QString withoutSeparators(QString field) {
    return field.replace(QLatin1Char('\t'), QLatin1Char(' ')).replace(QLatin1Char('|'), QLatin1Char(' '));
}
}  // namespace

int ReadLines(const QString &path, QStringList &lines) {
    TextFileError error;
    if (!readTextLines(path, kMaxFileLines, lines, error)) {
        reportFileError("ReadLines", error, path);
        return 0;
    }
    return static_cast<int>(lines.size());
}

SymbolLine parseSymbolLine(const QString &line) {
    const QString comma = QStringLiteral(",");
    // A TAB would split the grid row the line becomes.
    QString company = GetPieces(line, comma, 2, 2);
    company.replace(QLatin1Char('\t'), QLatin1Char(' '));
    // For "ABC, Acme Corp ,x" this gives "ABC" and "Acme Corp"; a line with no comma has an empty
    // company.
    return SymbolLine{GetPieces(line, comma, 1, 1).trimmed(), company.trimmed()};
}

QString ReadSymbolList(const QString &path) {
    QStringList lines;
    TextFileError error;
    if (!readTextLines(path, kMaxFileLines, lines, error)) {
        reportFileError("ReadSymbolList", error, path);
        return QString();
    }
    QString result;
    for (const QString &line : lines) {
        const SymbolLine entry = parseSymbolLine(line);
        const QString symbol = withoutSeparators(entry.symbol);
        // Checked after separators became spaces, so a symbol made only of bars counts as blank
        // and is skipped.
        if (symbol.trimmed().isEmpty())
            continue;
        result += symbol + QLatin1Char('\t') + withoutSeparators(entry.company) + QLatin1Char('|');
    }
    return result;
}

}  // namespace tarvex
