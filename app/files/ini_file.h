// The program's reader and writer of initialisation files: "[section]" lines
// followed by "key=value" lines. Sections and keys are compared without regard
// to letter case; values are at most 255 characters. The file is held whole,
// as its bytes: every line a write does not touch (comments, blank lines,
// unknown keys, long lines, their line ends and their 8-bit text) is written
// back byte for byte, and new lines take the file's own line end and text
// form (UTF-8 when the file is valid UTF-8, Latin-1 otherwise). A file larger
// than kMaxIniFileBytes is refused, never shortened. Saving writes a temporary
// file and renames it over the old one, so a settings file is never left half
// written.
#pragma once

#include "files/text_file.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

namespace tarvex {

constexpr int kMaxIniValueLength = 255;
constexpr qint64 kMaxIniFileBytes = 16 * 1024 * 1024;

class IniFile {
public:
    using Error = TextFileError;

    // Reads the file; a missing file reads as empty. False when it exists but
    // cannot be read, is not a plain file or is larger than kMaxIniFileBytes.
    bool load(const QString &path, Error &error);
    // Writes the lines through a temporary file; false when that fails.
    bool save(const QString &path, Error &error) const;

    // The value of the key, surrounding blanks and one pair of double quotes
    // removed; nothing when the section or the key is missing.
    std::optional<QString> value(const QString &section, const QString &key) const;
    // Replaces the key's value, adding the key at the end of its section or the
    // section at the end of the file. False, with the reason in `error`, for a
    // section or key name that would not read back (empty, or holding "]",
    // "=" or a line break) or a text a Latin-1 file cannot hold.
    bool setValue(const QString &section, const QString &key, const QString &value, Error &error);
    bool setValue(const QString &section, const QString &key, const QString &value) {
        Error ignored;
        return setValue(section, key, value, ignored);
    }

    // The file's bytes as they would be saved.
    QByteArray bytes() const;

private:
    struct Line {
        QByteArray bytes;  // without its line end
        QByteArray end;    // "\n", "\r\n" or nothing (the last line)
    };

    QString textOf(const Line &line) const;
    // The line as the file's text form writes it; nothing when it cannot.
    std::optional<QByteArray> encoded(const QString &text) const;
    QByteArray newLineEnd() const;
    // Index of the "[section]" line, -1 when absent.
    qsizetype findSection(const QString &section) const;
    // Index of the key's line inside the section starting at `header`, -1 when
    // absent; `end` receives the index after the section's last line.
    qsizetype findKey(qsizetype header, const QString &key, qsizetype &end) const;
    void insertLine(qsizetype at, const QByteArray &bytes);

    QList<Line> lines_;
    bool utf8_ = true;
};

}  // namespace tarvex
