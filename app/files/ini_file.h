// The program's reader and writer of initialisation files: "[section]" lines
// followed by "key=value" lines. Sections and keys are compared without regard
// to letter case; values are at most 255 characters; every other line (comments,
// blank lines, unknown keys) is kept as it stands. Saving writes a temporary
// file and renames it over the old one, so a settings file is never left half
// written.
#pragma once

#include "files/text_file.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace tarvex {

constexpr int kMaxIniValueLength = 255;

class IniFile {
public:
    using Error = TextFileError;

    // Reads the file; a missing file reads as empty. False when it exists but
    // cannot be read.
    bool load(const QString &path, Error &error);
    // Writes the lines through a temporary file; false when that fails.
    bool save(const QString &path, Error &error) const;

    // The value of the key, surrounding blanks and one pair of double quotes
    // removed; nothing when the section or the key is missing.
    std::optional<QString> value(const QString &section, const QString &key) const;
    // Replaces the key's value, adding the key at the end of its section or the
    // section at the end of the file. False for a section or key name that
    // would not read back (empty, or holding "]", "=" or a line break).
    bool setValue(const QString &section, const QString &key, const QString &value);

    const QStringList &lines() const { return lines_; }

private:
    // Index of the "[section]" line, -1 when absent.
    qsizetype findSection(const QString &section) const;
    // Index of the key's line inside the section starting at `header`, -1 when
    // absent; `end` receives the index after the section's last line.
    qsizetype findKey(qsizetype header, const QString &key, qsizetype &end) const;

    QStringList lines_;
};

}  // namespace tarvex
