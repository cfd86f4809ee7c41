// What the program's fuzz targets share: one offscreen QApplication, messages
// that never open a box (they are counted instead), a private program folder,
// and the input as text the way the program decodes what it reads.
#pragma once

#include "core/program_folder.h"
#include "platform/message.h"
#include "platform/text_codec.h"

#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>

namespace fuzzapp {

inline int &messagesShown() {
    static int count = 0;
    return count;
}

inline void startApplication() {
    static int argc = 1;
    static char name[] = "fuzz";
    static char *argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Never destroyed: the fuzzer ends the process from its own code.
    static auto *app = new QApplication(argc, argv);
    (void)app;
    static auto *home = new QTemporaryDir;
    if (!home->isValid())
        std::abort();
    tarvex::setProgramFolder(home->path());
    tarvex::setMessageHandler([](const tarvex::Message &) {
        ++messagesShown();
        return tarvex::MessageAnswer::Ok;
    });
}

inline QString text(const uint8_t *data, size_t size) {
    return tarvex::decodeText(QByteArray(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size)));
}

// Writes the bytes as a file of the program folder and gives its path.
inline QString writeFile(const QString &name, const uint8_t *data, size_t size) {
    const QString path = tarvex::inProgramFolder(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        std::abort();
    file.write(reinterpret_cast<const char *>(data), static_cast<qint64>(size));
    return path;
}

// The quote cells of the data rows show no value out of range and no field
// longer than a number can be written.
template <typename Table>
void checkQuoteCells(const Table &quotes) {
    for (int row = 1; row < quotes.rows(); ++row)
        for (int col = 2; col < quotes.cols(); ++col) {
            const QString cell = quotes.textMatrix(row, col);
            if (cell.size() > 64 || cell.contains(QLatin1String("inf"), Qt::CaseInsensitive) ||
                cell.contains(QLatin1String("nan"), Qt::CaseInsensitive))
                std::abort();
        }
}

}  // namespace fuzzapp
