/*
 * Holds an initialisation file as a list of byte lines, each with the line end it had, so
 * unchanged lines go back exactly as read. load fills the list and decides once whether the whole
 * file is UTF-8; textOf and encoded then convert every line in that one form. value and setValue
 * locate lines through findSection and findKey, and new lines are added by insertLine, which
 * reuses the file's line end.
 */
#include "files/ini_file.h"

#include "files/text_file.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <cerrno>

namespace tarvex {

namespace {

// The name of a "[name]" line, or nothing when the line is no section line.
std::optional<QString> sectionName(const QString &line) {
    const QString trimmed = line.trimmed();
    // A line of at least two characters starting with "[" is a section line; the name ends at the
    // first "]", so "[a]b" gives "a".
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
    utf8_ = true;
    error = Error{};
    const QFileInfo info(path);
    if (!info.exists())
        return true;
    if (info.isDir()) {
        error = systemError(EISDIR);
        return false;
    }
    if (!isPlainFile(path)) {
        error = Error{EINVAL, QStringLiteral("not a plain file")};
        return false;
    }
    if (info.size() > kMaxIniFileBytes) {
        error = systemError(EFBIG);
        return false;
    }
    QFile file(path);
    // errno is cleared so that only a failure of this open is reported; EACCES is used when the
    // open sets none.
    errno = 0;
    if (!file.open(QIODevice::ReadOnly)) {
        error = systemError(errno ? errno : EACCES);
        return false;
    }
    // One more byte than the limit tells a file that grew meanwhile.
    const QByteArray all = file.read(kMaxIniFileBytes + 1);
    if (file.error() != QFileDevice::NoError) {
        error = systemError(EIO);
        return false;
    }
    if (all.size() > kMaxIniFileBytes) {
        error = systemError(EFBIG);
        return false;
    }
    // The decoded text is not kept; decoding only decides whether the file is UTF-8, and one
    // invalid sequence anywhere makes every line Latin-1.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = utf8.decode(all);
    utf8_ = !utf8.hasError();
    qsizetype start = 0;
    // Lines are split on bytes: "a\r\nb\n" gives "a" with "\r\n" and "b" with "\n", and no empty
    // line follows a final line feed.
    while (start < all.size()) {
        const qsizetype feed = all.indexOf('\n', start);
        if (feed < 0) {
            lines_.append(Line{all.mid(start), QByteArray()});
            break;
        }
        QByteArray bytes = all.mid(start, feed - start);
        QByteArray end("\n");
        if (bytes.endsWith('\r')) {
            bytes.chop(1);
            end = "\r\n";
        }
        lines_.append(Line{bytes, end});
        start = feed + 1;
    }
    return true;
}

QByteArray IniFile::bytes() const {
    QByteArray out;
    for (const Line &line : lines_)
        out += line.bytes + line.end;
    return out;
}

bool IniFile::save(const QString &path, Error &error) const {
    error = Error{};
    QSaveFile file(path);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly)) {
        error = systemError(errno ? errno : EACCES);
        return false;
    }
    const QByteArray all = bytes();
    errno = 0;
    // A short write discards the temporary file, so the old file stays as it was.
    if (file.write(all) != all.size()) {
        error = systemError(errno ? errno : EIO);
        file.cancelWriting();
        return false;
    }
    errno = 0;
    if (!file.commit()) {
        error = systemError(errno ? errno : EIO);
        return false;
    }
    return true;
}

QString IniFile::textOf(const Line &line) const {
    return utf8_ ? QString::fromUtf8(line.bytes) : QString::fromLatin1(line.bytes);
}

std::optional<QByteArray> IniFile::encoded(const QString &text) const {
    if (utf8_)
        return text.toUtf8();
    // A Latin-1 file cannot hold a character above 0xff; such text yields nothing and setValue
    // reports EILSEQ.
    for (const QChar c : text)
        if (c.unicode() > 0xff)
            return std::nullopt;
    return text.toLatin1();
}

QByteArray IniFile::newLineEnd() const {
    for (const Line &line : lines_)
        if (!line.end.isEmpty())
            return line.end;
    return QByteArray("\n");
}

// Appending to "[a]\nx=1", whose last line has no end: x=1 first gets "\n", then the new line is
// added, also ending in "\n".
void IniFile::insertLine(qsizetype at, const QByteArray &bytes) {
    // The line before gets a line end if it was the unended last line.
    if (at > 0 && lines_[at - 1].end.isEmpty())
        lines_[at - 1].end = newLineEnd();
    lines_.insert(at, Line{bytes, newLineEnd()});
}

qsizetype IniFile::findSection(const QString &section) const {
    for (qsizetype i = 0; i < lines_.size(); ++i) {
        const auto name = sectionName(textOf(lines_[i]));
        if (name && sameName(*name, section))
            return i;
    }
    return -1;
}

qsizetype IniFile::findKey(qsizetype header, const QString &key, qsizetype &end) const {
    qsizetype found = -1;
    qsizetype i = header + 1;
    for (; i < lines_.size(); ++i) {
        const QString text = textOf(lines_[i]);
        if (sectionName(text))
            break;
        const QString trimmed = text.trimmed();
        if (trimmed.isEmpty() || isComment(trimmed))
            continue;
        const qsizetype equals = trimmed.indexOf(QLatin1Char('='));
        // Only the first matching key is kept, but the scan goes on to the section's end so that
        // `end` can be set; equals > 0 skips lines that start with "=".
        if (equals > 0 && found < 0 && sameName(trimmed.left(equals).trimmed(), key.trimmed()))
            found = i;
    }
    // New keys go after the section's last non-blank line.
    end = i;
    // For [header, "a=1", "", "[next]"], i stops at 3 and end backs up to 2, so a new key lands
    // before the blank line that separates the sections.
    while (end > header + 1 && textOf(lines_[end - 1]).trimmed().isEmpty())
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
    const QString line = textOf(lines_[at]);
    // For k=  "  x "  the result is the four characters between the quotes, inner blanks kept; the
    // cut to 255 comes after the quotes are removed.
    QString text = line.mid(line.indexOf(QLatin1Char('=')) + 1).trimmed();
    if (text.size() >= 2 && text.startsWith(QLatin1Char('"')) && text.endsWith(QLatin1Char('"')))
        text = text.mid(1, text.size() - 2);
    return text.left(kMaxIniValueLength);
}

bool IniFile::setValue(const QString &section, const QString &key, const QString &value, Error &error) {
    error = Error{};
    if (!validName(section) || !validName(key)) {
        error = systemError(EINVAL);
        return false;
    }
    // A line break in a value would start a line of its own when read back.
    QString stored = value.left(kMaxIniValueLength);
    stored.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    // Blanks around a value, or quotes around it, are kept by quoting it.
    const bool quoted = stored != stored.trimmed() ||
                        (stored.size() >= 2 && stored.startsWith(QLatin1Char('"')) &&
                         stored.endsWith(QLatin1Char('"')));
    // Text that already starts and ends with a quote keeps those quotes: "a" is stored as ""a"",
    // and value gives "a" back.
    if (quoted)
        stored = QLatin1Char('"') + stored + QLatin1Char('"');

    const qsizetype header = findSection(section);
    qsizetype end = 0;
    const qsizetype at = header < 0 ? -1 : findKey(header, key, end);
    // The key keeps the spelling it has in the file.
    const QString name = at >= 0 ? textOf(lines_[at]).left(textOf(lines_[at]).indexOf(QLatin1Char('='))).trimmed()
                                 : key.trimmed();
    // Both lines are encoded before any change, so an EILSEQ failure leaves the lines untouched.
    const auto keyLine = encoded(name + QLatin1Char('=') + stored);
    const auto sectionLine = encoded(QLatin1Char('[') + section.trimmed() + QLatin1Char(']'));
    if (!keyLine || !sectionLine) {
        error = systemError(EILSEQ);
        return false;
    }
    if (header < 0) {
        // A blank line is put between the last section and the new one unless the file already
        // ends in one; an empty file gets the header as its first line.
        if (!lines_.isEmpty() && !textOf(lines_.last()).trimmed().isEmpty())
            insertLine(lines_.size(), QByteArray());
        insertLine(lines_.size(), *sectionLine);
        insertLine(lines_.size(), *keyLine);
        return true;
    }
    if (at >= 0)
        lines_[at].bytes = *keyLine;
    else
        insertLine(end, *keyLine);
    return true;
}

}  // namespace tarvex
