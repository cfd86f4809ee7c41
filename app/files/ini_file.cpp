#include "files/ini_file.h"

#include "files/text_file.h"

#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>

namespace tarvex {

namespace {

// The name of a "[name]" line, or nothing when the line is no section line.
std::optional<QString> sectionName(const QString &line) {
    const QString trimmed = line.trimmed();
    if (trimmed.size() < 2 || !trimmed.startsWith(QLatin1Char('[')))
        return std::nullopt;
    const qsizetype close = trimmed.indexOf(QLatin1Char(']'));
    if (close < 0)
        return std::nullopt;
    return trimmed.mid(1, close - 1).trimmed();
}

bool sameName(const QString &a, const QString &b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool isComment(const QString &trimmed) {
    return trimmed.startsWith(QLatin1Char(';')) || trimmed.startsWith(QLatin1Char('#'));
}

bool validName(const QString &name) {
    return !name.trimmed().isEmpty() && !name.contains(QLatin1Char(']')) &&
           !name.contains(QLatin1Char('=')) && !name.contains(QLatin1Char('\n')) &&
           !name.contains(QLatin1Char('\r'));
}

}  // namespace

bool IniFile::load(const QString &path, Error &error) {
    lines_.clear();
    error = Error{};
    if (!QFileInfo::exists(path))
        return true;
    TextFileError readError;
    // Settings files are small; the line limit only guards against a wrong file.
    if (!readTextLines(path, 100000, lines_, readError, 4096)) {
        error = Error{readError.number, readError.description};
        return false;
    }
    return true;
}

bool IniFile::save(const QString &path, Error &error) const {
    error = Error{};
    QSaveFile file(path);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly)) {
        error = systemError(errno ? errno : EACCES);
        return false;
    }
    for (const QString &line : lines_) {
        file.write(line.toUtf8());
        file.write("\n", 1);
    }
    if (!file.commit()) {
        error = systemError(errno ? errno : EIO);
        return false;
    }
    return true;
}

qsizetype IniFile::findSection(const QString &section) const {
    for (qsizetype i = 0; i < lines_.size(); ++i) {
        const auto name = sectionName(lines_[i]);
        if (name && sameName(*name, section))
            return i;
    }
    return -1;
}

qsizetype IniFile::findKey(qsizetype header, const QString &key, qsizetype &end) const {
    qsizetype found = -1;
    qsizetype i = header + 1;
    for (; i < lines_.size(); ++i) {
        if (sectionName(lines_[i]))
            break;
        const QString trimmed = lines_[i].trimmed();
        if (trimmed.isEmpty() || isComment(trimmed))
            continue;
        const qsizetype equals = trimmed.indexOf(QLatin1Char('='));
        if (equals > 0 && found < 0 && sameName(trimmed.left(equals).trimmed(), key.trimmed()))
            found = i;
    }
    // New keys go after the section's last non-blank line.
    end = i;
    while (end > header + 1 && lines_[end - 1].trimmed().isEmpty())
        --end;
    return found;
}

std::optional<QString> IniFile::value(const QString &section, const QString &key) const {
    const qsizetype header = findSection(section);
    if (header < 0)
        return std::nullopt;
    qsizetype end = 0;
    const qsizetype at = findKey(header, key, end);
    if (at < 0)
        return std::nullopt;
    const QString &line = lines_[at];
    QString text = line.mid(line.indexOf(QLatin1Char('=')) + 1).trimmed();
    if (text.size() >= 2 && text.startsWith(QLatin1Char('"')) && text.endsWith(QLatin1Char('"')))
        text = text.mid(1, text.size() - 2);
    return text.left(kMaxIniValueLength);
}

bool IniFile::setValue(const QString &section, const QString &key, const QString &value) {
    if (!validName(section) || !validName(key))
        return false;
    // A line break in a value would start a line of its own when read back.
    QString stored = value.left(kMaxIniValueLength);
    stored.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    // Blanks around a value, or quotes around it, are kept by quoting it.
    const bool quoted = stored != stored.trimmed() ||
                        (stored.size() >= 2 && stored.startsWith(QLatin1Char('"')) &&
                         stored.endsWith(QLatin1Char('"')));
    if (quoted)
        stored = QLatin1Char('"') + stored + QLatin1Char('"');
    qsizetype header = findSection(section);
    if (header < 0) {
        if (!lines_.isEmpty() && !lines_.last().trimmed().isEmpty())
            lines_.append(QString());
        lines_.append(QLatin1Char('[') + section.trimmed() + QLatin1Char(']'));
        lines_.append(key.trimmed() + QLatin1Char('=') + stored);
        return true;
    }
    qsizetype end = 0;
    const qsizetype at = findKey(header, key, end);
    if (at >= 0) {
        // The key keeps the spelling it has in the file.
        const QString existing = lines_[at].left(lines_[at].indexOf(QLatin1Char('='))).trimmed();
        lines_[at] = existing + QLatin1Char('=') + stored;
    } else {
        lines_.insert(end, key.trimmed() + QLatin1Char('=') + stored);
    }
    return true;
}

}  // namespace tarvex
