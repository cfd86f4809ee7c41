/*
 * Each routine loads a fresh IniFile from the path, so every call reads the file anew and nothing
 * is cached between calls. Reading routines give empty or 0 after reporting a load failure. The
 * writers change the file only after every entry has been set in memory.
 */
#include "files/ini_settings.h"

#include "files/ini_file.h"
#include "platform/message.h"

#include <cerrno>
#include <limits>

namespace tarvex {

namespace {

// The optional sign and leading decimal digits of the text, or nothing.
std::optional<long long> leadingNumber(const QString &text, bool &tooLarge) {
    // The value is capped at 1000000 while digits are read, so a long digit run cannot overflow
    // and still counts as too large; "-12x" gives -12, "x12" nothing.
    tooLarge = false;
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+')))
        negative = text[i++] == QLatin1Char('-');
    long long number = 0;
    const qsizetype firstDigit = i;
    for (; i < text.size() && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9'); ++i) {
        number = number * 10 + (text[i].unicode() - '0');
        if (number > 1000000) {
            tooLarge = true;
            number = 1000000;
        }
    }
    if (i == firstDigit)
        return std::nullopt;
    return negative ? -number : number;
}

}  // namespace

QString INIGetSettingString(const QString &section, const QString &key, const QString &path) {
    IniFile file;
    IniFile::Error error;
    if (!file.load(path, error)) {
        reportFileError("INIGetSettingString", error, path);
        return QString();
    }
    // A missing section or key is not reported; only a failed load is.
    return file.value(section, key).value_or(QString());
}

int16_t INIGetSettingInteger(const QString &section, const QString &key, const QString &path) {
    IniFile file;
    IniFile::Error error;
    if (!file.load(path, error)) {
        reportFileError("INIGetSettingInteger", error, path);
        return 0;
    }
    const auto text = file.value(section, key);
    if (!text)
        return 0;
    bool tooLarge = false;
    const auto number = leadingNumber(*text, tooLarge);
    if (!number)
        return 0;
    // For "40000" the number exceeds 32767 and is reported with the section, key and text before 0
    // is returned; a missing key or "abc" gives 0 silently.
    if (tooLarge || *number < std::numeric_limits<int16_t>::min() ||
        *number > std::numeric_limits<int16_t>::max()) {
        reportRoutineError(QStringLiteral("INIGetSettingInteger"), ERANGE,
                           systemError(ERANGE).description +
                               QStringLiteral(": [%1] %2=%3").arg(section, key, *text));
        return 0;
    }
    return static_cast<int16_t>(*number);
}

int16_t INIWriteSetting(const QString &section, const QString &key, const QString &value,
                        const QString &path) {
    return INIWriteSettings({{section, key, value}}, path);
}

int16_t INIWriteSettings(const QList<IniEntry> &entries, const QString &path) {
    IniFile file;
    IniFile::Error error;
    if (!file.load(path, error)) {
        reportFileError("INIWriteSetting", error, path);
        return 0;
    }
    // Entries are applied in order to the copy in memory; the first failing one ends the call
    // before save, so the file keeps all its old keys.
    for (const IniEntry &entry : entries) {
        if (!file.setValue(entry.section, entry.key, entry.value, error)) {
            reportFileError("INIWriteSetting", error,
                            QStringLiteral("[%1] %2 in %3").arg(entry.section, entry.key, path));
            return 0;
        }
    }
    if (!file.save(path, error)) {
        reportFileError("INIWriteSetting", error, path);
        return 0;
    }
    return 1;
}

}  // namespace tarvex
