// The main of the benchmarks that need a QApplication: offscreen unless a
// platform is named, and the program's messages printed instead of shown.
#pragma once

#include "platform/message.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <cstdio>

namespace tqbench {

inline int runQtBenchmarks(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    tarvex::setMessageHandler([](const tarvex::Message &message) {
        std::fprintf(stderr, "%s\n", qPrintable(message.text));
        return tarvex::MessageAnswer::Ok;
    });
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace tqbench
