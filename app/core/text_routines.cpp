/*
 * Pure string helpers over QString. GetPieces walks delimiter matches to cut out a range of
 * fields. The character helpers accept only a one-character text and give 0, or the text
 * unchanged, for anything else.
 */
#include "core/text_routines.h"

namespace tarvex {

QString GetPieces(const QString &text, const QString &delimiter, int first, int last) {
    if (first < 1 || last < first || delimiter.isEmpty())
        return QString();
    // Find where field `first` begins.
    qsizetype begin = 0;
    // Each pass skips one delimiter; for "a;b;c" with first 2, begin lands on 2, just past the
    // first ";".
    for (int field = 1; field < first; ++field) {
        const qsizetype at = text.indexOf(delimiter, begin, Qt::CaseSensitive);
        if (at < 0)
            return QString();
        begin = at + delimiter.size();
    }
    // Find where field `last` ends.
    qsizetype end = begin;
    // With last 3, the second ";" is passed and no third is found, so the result runs to the end:
    // "b;c".
    for (int field = first; field <= last; ++field) {
        const qsizetype at = text.indexOf(delimiter, end, Qt::CaseSensitive);
        if (at < 0)
            return text.mid(begin);
        if (field == last)
            return text.mid(begin, at - begin);
        end = at + delimiter.size();
    }
    return text.mid(begin);
}

int CountChar(const QString &text, const QString &ch) {
    if (ch.size() != 1)
        return 0;
    return static_cast<int>(text.count(ch.at(0)));
}

bool ContainsText(const QString &text, const QString &searched) {
    return text.contains(searched, Qt::CaseSensitive);
}

QString StripChars(const QString &text, const QString &ch) {
    if (ch.size() != 1)
        return text;
    QString result;
    result.reserve(text.size());
    for (const QChar c : text)
        if (c != ch.at(0))
            result.append(c);
    return result;
}

}  // namespace tarvex
