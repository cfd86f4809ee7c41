// The history download of 60 shares against a local server that answers each
// request after 40 ms: several requests in flight (the program's limits)
// against one request at a time, timed in the same run. The ratio of the two
// is the figure to watch; the server's delay stands in for a round trip.
#include "core/program_folder.h"
#include "files/app_settings.h"
#include "market/history_download.h"
#include "platform/http_client.h"
#include "test_http_server.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using namespace tarvex;

constexpr int kShares = 60;
constexpr int kDelayMs = 40;

struct Setting {
    QCoreApplication *app = nullptr;
    QTemporaryDir folder;
    tqtest::TestHttpServer server;
    QStringList symbols;
};

Setting &setting() {
    static Setting *s = [] {
        static int argc = 1;
        static char name[] = "download_bench";
        static char *argv[] = {name, nullptr};
        auto *app = new QCoreApplication(argc, argv);
        auto *made = new Setting;
        made->app = app;
        setProgramFolder(made->folder.path());
        QDir::setCurrent(made->folder.path());
        made->server.start();
        made->server.setHandler([](const tqtest::HttpRequestSeen &) {
            tqtest::HttpAnswer answer = tqtest::HttpAnswer::text(
                "Date,Open,High,Low,Close,Volume\n6-Jan-04,1,2,0.5,1.5,10\n5-Jan-04,1,2,0.5,1.5,10\n");
            answer.delayMs = kDelayMs;
            return answer;
        });
        AppSettings &settings = appSettings();
        settings.protocol = QuoteProtocol::Classic;
        settings.hosts.chart = QStringLiteral("127.0.0.1:%1").arg(made->server.port());
        for (int i = 0; i < kShares; ++i)
            made->symbols << QStringLiteral("S%1").arg(i);
        return made;
    }();
    return *s;
}

void runDownload(benchmark::State &state, FetchLimits limits) {
    Setting &s = setting();
    HttpClient client;
    for (auto _ : state) {
        HistoryDownload download(client);
        download.limits = limits;
        const DownloadSummary summary = download.run(s.symbols);
        if (summary.updated != kShares)
            state.SkipWithError("not every share was downloaded");
    }
    state.counters["shares"] = kShares;
}

// The yardstick: one request at a time, as the download used to fetch.
void BM_DownloadOneAtATime(benchmark::State &state) { runDownload(state, FetchLimits{1, 1}); }
void BM_DownloadConcurrent(benchmark::State &state) { runDownload(state, FetchLimits{}); }

BENCHMARK(BM_DownloadOneAtATime)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_DownloadConcurrent)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace
