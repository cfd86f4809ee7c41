// Line-oriented reading of the program's text files (symbol files, lists,
// settings). A line ends at a line feed, a carriage return before it belongs to
// the line end; the text is decoded by decodeText.
#pragma once

#include "platform/text_codec.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace tarvex {

struct TextFileError {
    int number = 0;  // the system's error number, 0 when there was none
    QString description;
};

// The error of a system error number, described in the system's words.
TextFileError systemError(int number);

// Reports a file routine's failure in the routines' "Error: " form, naming
// the file.
void reportFileError(const char *routine, const TextFileError &error, const QString &path);

// True when the path names a plain file, directly or through links: not a
// folder, a pipe, a socket or a device.
bool isPlainFile(const QString &path);

// Reads at most `maxLines` lines into `lines` (which is cleared first). A line
// longer than `maxLineBytes` is cut there; the rest of it is skipped. Returns
// false, with the reason, when the file cannot be opened or read, or is not a
// plain file.
bool readTextLines(const QString &path, int maxLines, QStringList &lines, TextFileError &error,
                   qsizetype maxLineBytes = 1 << 20);

}  // namespace tarvex
