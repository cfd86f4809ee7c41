// Decoding the bytes of files and service answers: UTF-8 when they are valid
// UTF-8, the 8-bit Latin-1 code page otherwise, so that older files keep their
// accented letters.
#pragma once

#include <QByteArray>
#include <QString>

namespace tarvex {

QString decodeText(const QByteArray &bytes);

}  // namespace tarvex
