// Single-key access to the program's settings files. Each routine reports a
// failure of the file access as "Error: <number>. <description>" in a message
// titled with its own name, and then gives its empty result.
#pragma once

#include <QList>
#include <QString>
#include <cstdint>

namespace tarvex {

// The key's value (at most 255 characters); empty when the file, the section or
// the key is missing.
QString INIGetSettingString(const QString &section, const QString &key, const QString &path);

// The key's value read as a whole number (an optional sign and the leading
// decimal digits); 0 when missing or not a number. A number outside the 16-bit
// range is reported as a failure and gives 0.
int16_t INIGetSettingInteger(const QString &section, const QString &key, const QString &path);

// Writes or replaces the key's value, creating the section and the file as
// needed. Non-zero on success.
int16_t INIWriteSetting(const QString &section, const QString &key, const QString &value,
                        const QString &path);

// Several keys written in one go: the file is read once, every key set, and
// the file written once; a failure is reported once (in INIWriteSetting's
// form) and nothing is written. Non-zero on success.
struct IniEntry {
    QString section;
    QString key;
    QString value;
};
int16_t INIWriteSettings(const QList<IniEntry> &entries, const QString &path);

}  // namespace tarvex
