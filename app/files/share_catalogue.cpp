/*
 * Reads and writes the share catalogues of the share selection window. readCountryList keeps the
 * country names that countrySymbolFile accepts. readCountryShares maps a country to its symbol
 * file and parses the text from ReadSymbolList through symbolListEntries. writeSymbolFile saves a
 * selection. A missing list or symbol file is shown to the user as a warning under the window's
 * title and gives an empty result.
 */
#include "files/share_catalogue.h"

#include "core/program_folder.h"
#include "core/text_routines.h"
#include "platform/message.h"

#include <QFileInfo>
#include <QSaveFile>

namespace tarvex {

namespace {

const char *const kWindowTitle = "Select Shares";

void tell(const QString &text) {
    showMessage(text, QLatin1String(kWindowTitle), MessageKind::Warning);
}

// A file name's longest length in bytes on the usual file systems.
constexpr qsizetype kMaxFileNameBytes = 255;

}  // namespace

// A slash, backslash or control character would take the name out of the program folder or make it
// unusable, so it gives no file.
QString countrySymbolFile(const QString &country) {
    if (country.isEmpty())
        return QString();
    for (const QChar c : country)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 0x20 ||
            c.unicode() == 0x7f)
            return QString();
    const QString name = country + QStringLiteral(".sym");
    // The limit is measured in UTF-8 bytes, not characters: 64 three-byte characters plus ".sym"
    // make 196 bytes.
    if (name.toUtf8().size() > kMaxFileNameBytes)
        return QString();
    return inProgramFolder(name);
}

QStringList readCountryList() {
    const QString path = inProgramFolder(QLatin1String(kCountryListFile));
    if (!QFileInfo::exists(path)) {
        tell(QStringLiteral("The country list %1 is missing from the program folder (%2), so there "
                            "are no countries to choose from.")
                 .arg(QLatin1String(kCountryListFile), programFolder()));
        return {};
    }
    QStringList lines;
    ReadLines(path, lines);
    QStringList countries;
    for (QString line : lines) {
        // A byte order mark may open the file.
        if (line.startsWith(QChar(0xfeff)))
            line.remove(0, 1);
        line = line.trimmed();
        // A blank line is empty after trimming and fails countrySymbolFile's first check, so it
        // drops out here.
        if (!countrySymbolFile(line).isEmpty())
            countries.append(line);
    }
    return countries;
}

QList<SymbolLine> readCountryShares(const QString &country) {
    const QString file = countrySymbolFile(country);
    if (file.isEmpty()) {
        tell(QStringLiteral("\"%1\" cannot be a country: a country's name is also the name of its "
                            "symbol file.")
                 .arg(country.left(kMaxEntryField)));
        return {};
    }
    if (!QFileInfo(file).isFile()) {
        tell(QStringLiteral("There is no share list for %1: the symbol file %2 is not in the "
                            "program folder (%3).")
                 .arg(country, QFileInfo(file).fileName(), programFolder()));
        return {};
    }
    return symbolListEntries(ReadSymbolList(file));
}

QList<SymbolLine> symbolListEntries(const QString &text) {
    QList<SymbolLine> entries;
    const QString bar = QStringLiteral("|");
    const QString tab = QStringLiteral("\t");
    // One piece is read per bar, so text after the last bar is ignored. indexOf always finds a bar
    // inside the loop.
    const int count = CountChar(text, bar);
    // Walked piece by piece rather than through GetPieces(i, i), which would
    // search the text from its start for every piece.
    qsizetype from = 0;
    for (int i = 0; i < count; ++i) {
        const qsizetype end = text.indexOf(QLatin1Char('|'), from);
        const QString piece = text.mid(from, end - from);
        from = end + 1;
        entries.append({GetPieces(piece, tab, 1, 1).left(kMaxEntryField),
                        GetPieces(piece, tab, 2, 2).left(kMaxEntryField)});
    }
    return entries;
}

bool writeSymbolFile(const QString &path, const QList<SymbolLine> &shares, QString &error) {
    QByteArray bytes;
    for (const SymbolLine &share : shares)
        if (!share.symbol.trimmed().isEmpty())
            bytes += (share.symbol + QLatin1Char(',') + share.company).toUtf8() + '\n';
    QSaveFile file(path);
    // The checks stop at the first failing step, so errorString describes that step. Without a
    // commit, QSaveFile leaves the old file as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        error = file.errorString();
        return false;
    }
    return true;
}

}  // namespace tarvex
