#include "files/text_file.h"

#include "platform/message.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <cerrno>
#include <cstring>

namespace tarvex {

TextFileError systemError(int number) {
    return TextFileError{number, QString::fromLocal8Bit(std::strerror(number))};
}

void reportFileError(const char *routine, const TextFileError &error, const QString &path) {
    reportRoutineError(QString::fromLatin1(routine), error.number,
                       error.description + QStringLiteral(": ") + path);
}

bool isPlainFile(const QString &path) {
    const QFileInfo info(path);
    return !path.isEmpty() && info.exists() && info.isFile();
}

namespace {

// Drops the line end: the line feed and a carriage return just before it.
QByteArray withoutLineEnd(QByteArray line) {
    if (line.endsWith('\n'))
        line.chop(1);
    if (line.endsWith('\r'))
        line.chop(1);
    return line;
}
}  // namespace

bool readTextLines(const QString &path, int maxLines, QStringList &lines, TextFileError &error,
                   qsizetype maxLineBytes) {
    lines.clear();
    error = TextFileError{};
    QFile file(path);
    if (path.isEmpty() || !QFileInfo::exists(path)) {
        error = systemError(ENOENT);
        return false;
    }
    if (QFileInfo(path).isDir()) {
        error = systemError(EISDIR);
        return false;
    }
    // A pipe or a device (directly or through a link) never ends or never
    // answers: only plain files are read.
    if (!isPlainFile(path)) {
        error = TextFileError{EINVAL, QStringLiteral("not a plain file")};
        return false;
    }
    errno = 0;
    if (!file.open(QIODevice::ReadOnly)) {
        error = systemError(errno ? errno : EACCES);
        return false;
    }
    // One buffer for every line: a line is copied out at its own length.
    QByteArray buffer(maxLineBytes + 2, Qt::Uninitialized);
    auto readOne = [&]() -> QByteArray {
        const qint64 count = file.readLine(buffer.data(), buffer.size());
        return count > 0 ? QByteArray(buffer.constData(), count) : QByteArray();
    };
    while (lines.size() < maxLines && !file.atEnd()) {
        QByteArray line = readOne();
        if (line.isEmpty() && file.error() != QFileDevice::NoError) {
            error = systemError(EIO);
            return false;
        }
        // An overlong line: keep its start, skip to its end.
        if (!line.endsWith('\n') && line.size() > maxLineBytes) {
            while (!file.atEnd()) {
                const QByteArray rest = readOne();
                if (rest.isEmpty() || rest.endsWith('\n'))
                    break;
            }
            line.truncate(maxLineBytes);
        }
        lines.append(decodeText(withoutLineEnd(line)));
    }
    return true;
}

}  // namespace tarvex
