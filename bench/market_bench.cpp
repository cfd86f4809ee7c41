// Market data timings: a long history answer turned into its price file, and
// a quote refresh of 500 shares against a local server compared with the
// bare HTTP round trips of the same requests.
#include "core/share_lists.h"
#include "files/app_settings.h"
#include "files/price_file_writer.h"
#include "gui/widgets/grid_control.h"
#include "market/quote_refresh.h"
#include "market/quote_service.h"
#include "market/quote_table.h"
#include "platform/http_client.h"
#include "test_http_server.h"

#include <QApplication>
#include <QDate>
#include <QTemporaryDir>
#include <QWidget>
#include <benchmark/benchmark.h>

namespace {

using namespace tarvex;

// The widgets need an application object; the offscreen platform needs no display.
void ensureApplication() {
    // Made on the first call and kept for the rest of the run. The platform variable has to be set
    // before QApplication is constructed, and argc and argv are static because Qt keeps referring
    // to them for the application's lifetime.
    static QApplication *app = [] {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "market_bench";
        static char *argv[] = {name, nullptr};
        return new QApplication(argc, argv);
    }();
    (void)app;
}

// Builds the answer newest day first, going back one calendar day per row from 11 December 2026,
// weekends included; the first row's date reads "11-Dec-26".
QString historyAnswer(int days) {
    static const char *const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    QString text = QStringLiteral("Date,Open,High,Low,Close,Volume,Adj Close\n");
    QDate day(2026, 12, 11);
    for (int i = 0; i < days; ++i, day = day.addDays(-1)) {
        // Closes repeat every 97 rows, from 20.00 at i = 0 up to 44.00 at i = 96.
        const double close = 20.0 + (i % 97) * 0.25;
        // Placeholder %7 appears twice, so the adjusted close always equals the close.
        text += QStringLiteral("%1-%2-%3,%4,%5,%6,%7,%8,%7\n")
                    .arg(day.day())
                    .arg(QLatin1String(kMonths[day.month() - 1]))
                    .arg(day.year() % 100, 2, 10, QLatin1Char('0'))
                    .arg(close - 0.1, 0, 'f', 2)
                    .arg(close + 0.5, 0, 'f', 2)
                    .arg(close - 0.5, 0, 'f', 2)
                    .arg(close, 0, 'f', 2)
                    .arg(1000000 + i * 17);
    }
    return text;
}

void BM_HistoryAnswerToPriceFile(benchmark::State &state) {
    const QString answer = historyAnswer(6000);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("NOK1V_HE.txt"));
    for (auto _ : state) {
        const PriceFileText text = convertClassicHistory(answer);
        QString error;
        // Any row lost in conversion or a failed write marks the benchmark as an error.
        if (text.days != 6000 || !writePriceFile(path, text.text, error))
            state.SkipWithError("conversion failed");
    }
}
BENCHMARK(BM_HistoryAnswerToPriceFile)->Unit(benchmark::kMillisecond);

// The conversion alone, without the file system.
void BM_HistoryAnswerConversion(benchmark::State &state) {
    const QString answer = historyAnswer(6000);
    for (auto _ : state)
        benchmark::DoNotOptimize(convertClassicHistory(answer));
}
BENCHMARK(BM_HistoryAnswerConversion)->Unit(benchmark::kMillisecond);

constexpr int kShares = 500;

// The handler echoes the symbol taken from the query, between its first two characters and the
// first '&'; for "s=S0001&f" that is "S0001".
struct RefreshRig {
    RefreshRig() {
        server.setHandler([](const tqtest::HttpRequestSeen &request) {
            const QByteArray symbol = request.query.mid(2, request.query.indexOf('&') - 2);
            return tqtest::HttpAnswer::text("\"" + symbol +
                                            "\",20.00,\"8/8/2016\",\"5:35pm\",-0.5,19.50,21.00,19.00,1000,20.10,19.90\r\n");
        });
        // The server is started before its port is put into the quote host.
        server.start();
        appSettings().protocol = QuoteProtocol::Classic;
        appSettings().hosts.quote = QStringLiteral("127.0.0.1:%1").arg(server.port());
        grid.setCols(9);
        grid.addItem(quoteGridHeading());
        for (int i = 0; i < kShares; ++i)
            grid.addItem(QStringLiteral("S%1\tCompany %1").arg(i, 4, 10, QLatin1Char('0')));
        grid.setFixedRows(1);
        // After this call, the round-trip and parse benchmarks iterate SymbolList.
        captureQuoteLists(quotes);
        face.show();
    }
    tqtest::TestHttpServer server;
    QWidget face;
    CellTable quotes;
    // Declared after face and quotes, whose addresses it takes, so both already exist when the
    // grid is constructed.
    GridControl grid{&face, &quotes};
    HttpClient client;
};

void BM_RoundTripsOnly500(benchmark::State &state) {
    ensureApplication();
    RefreshRig rig;
    // One fetch at a time for each symbol, with no grid work, giving the network-only cost that
    // the refresh is compared against.
    for (auto _ : state)
        for (const QString &symbol : SymbolList)
            benchmark::DoNotOptimize(rig.client.fetch(classicQuoteUrl(symbol, appSettings().hosts)));
}
BENCHMARK(BM_RoundTripsOnly500)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_Refresh500(benchmark::State &state) {
    ensureApplication();
    RefreshRig rig;
    QuoteRefresh refresh(rig.quotes, rig.client);
    for (auto _ : state) {
        const RefreshSummary summary = refresh.refreshCommand();
        // Any share left without an update turns the run into an error.
        if (summary.updated != kShares)
            state.SkipWithError("refresh failed");
    }
}
BENCHMARK(BM_Refresh500)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// The grid side alone: 500 answers parsed and written into their rows, with
// the repaint every 15 shares and the sort of the refresh command.
void BM_ParseIntoGrid500(benchmark::State &state) {
    ensureApplication();
    RefreshRig rig;
    QuoteRefresh refresh(rig.quotes, rig.client);
    QStringList answers;
    for (const QString &symbol : SymbolList)
        answers << QLatin1Char('"') + symbol +
                       QStringLiteral("\",20.00,\"8/8/2016\",\"5:35pm\",-0.5,19.50,21.00,19.00,1000,20.10,19.90\r\n");
    for (auto _ : state) {
        // Painting stays off between batches, so each parsed answer only writes its row.
        rig.grid.setRedraw(false);
        for (int i = 0; i < answers.size(); ++i) {
            refresh.updyahoo2(answers.at(i));
            // Repaints after every 15th answer: 33 times for 500 answers, while the last 5 are
            // painted only when redraw is switched back on after the loop.
            if ((i + 1) % 15 == 0) {
                rig.grid.setRedraw(true);
                rig.grid.refresh();
                // Lets the queued repaint actually run on the offscreen platform.
                QCoreApplication::processEvents();
                rig.grid.setRedraw(false);
            }
        }
        rig.grid.setRedraw(true);
        rig.grid.setCol(0);
        rig.grid.sort(GridSort::StringAscending);
    }
}
BENCHMARK(BM_ParseIntoGrid500)->Unit(benchmark::kMillisecond);

}  // namespace
