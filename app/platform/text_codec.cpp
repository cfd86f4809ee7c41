/*
 * Decodes bytes as strict UTF-8, or the whole buffer as Latin-1 when any byte sequence is invalid.
 */
#include "platform/text_codec.h"

#include <QStringDecoder>

namespace tarvex {

QString decodeText(const QByteArray &bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        return QString::fromLatin1(bytes);
    return text;
}

}  // namespace tarvex
