// The standard streams of a batch command under test: two temporary files,
// and everything written to one as text.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdio>

namespace tqtest {

inline QString streamText(std::FILE *stream) {
    std::rewind(stream);
    QByteArray text;
    char buffer[4096];
    while (const size_t n = std::fread(buffer, 1, sizeof buffer, stream))
        text.append(buffer, static_cast<qsizetype>(n));
    return QString::fromLocal8Bit(text);
}

// Two temporary streams for one command.
struct Streams {
    std::FILE *out = std::tmpfile();
    std::FILE *err = std::tmpfile();
    Streams() = default;
    Streams(const Streams &) = delete;
    Streams &operator=(const Streams &) = delete;
    ~Streams() {
        std::fclose(out);
        std::fclose(err);
    }
};

}  // namespace tqtest
