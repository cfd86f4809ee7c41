/*
 * Runs the download and refresh batch commands without a window. A BatchSession reads the
 * settings, fills an unseen quote grid from the symbol file and sends every message to the error
 * stream. Each command then prints one line per share or per grid row to the output stream, and
 * failures go to the error stream. The exit status is 0 only when no share failed and the run did
 * not stop early.
 */
#include "main/batch_market.h"

#include "main/history_download.h"
#include "main/message.h"
#include "main/program_folder.h"
#include "main/quote_grid.h"
#include "main/quote_refresh.h"
#include "settings/app_settings.h"
#include "settings/grid_control.h"
#include "settings/http_client.h"

#include <QWidget>

namespace tarvex {

namespace {

// The flush after every line keeps output and error lines in the order they were written when both
// streams go to the same file or pipe.
void printLine(std::FILE *stream, const QString &line) {
    std::fputs(line.toLocal8Bit().constData(), stream);
    std::fputc('\n', stream);
    std::fflush(stream);
}

// The settings, the two HTTP clients and a grid no one sees, filled from the
// symbol file; messages go to the error stream instead of a dialog.
class BatchSession {
public:
    // grid_ takes face_ as its parent widget, so face_ must be declared, and therefore built,
    // before grid_.
    explicit BatchSession(std::FILE *err) : err_(err), grid_(&face_) {
        // Every message is answered Ok, since no one is there to choose, and is counted. The
        // handler it replaces is kept in previous_ and restored by the destructor.
        previous_ = setMessageHandler([this](const Message &message) {
            printLine(err_, QStringLiteral("tarvex: ") + message.title + QStringLiteral(": ") +
                                message.text);
            ++messages_;
            return MessageAnswer::Ok;
        });
        appSettings().path = appSettingsPath();
        // The settings path is set first so that both HTTP clients are configured from the program
        // folder's settings file.
        ReadAppSettings(quoteClient_, downloadClient_);
    }
    ~BatchSession() { setMessageHandler(std::move(previous_)); }

    // False when the symbol file could not be read.
    bool loadShares(const QString &symbolFile) {
        const QString file = symbolFile.isEmpty() ? appSettings().defaultSymbolFile : symbolFile;
        if (file.isEmpty()) {
            printLine(err_, QStringLiteral("tarvex: no symbol file: give --symbols FILE or set a "
                                           "default symbol file"));
            return false;
        }
        // LoadSymbolFile returns nothing and reports a failed read as a message. Any message that
        // arrives during the load is therefore taken as a failure.
        const int before = messages_;
        LoadSymbolFile(grid_, file);
        return messages_ == before;
    }

    GridControl &grid() { return grid_; }
    HttpClient &quoteClient() { return quoteClient_; }
    HttpClient &downloadClient() { return downloadClient_; }

private:
    std::FILE *err_;
    QWidget face_;
    GridControl grid_;
    HttpClient quoteClient_;
    HttpClient downloadClient_;
    MessageHandler previous_;
    int messages_ = 0;
};

}  // namespace

int runDownloadCommand(const QString &symbolFile, std::FILE *out, std::FILE *err) {
    BatchSession session(err);
    if (!session.loadShares(symbolFile))
        return 1;
    HistoryDownload download(session.downloadClient());
    download.onShareDone = [out](const ShareDownload &share) {
        QString line = share.symbol + QLatin1Char('\t');
        if (share.outcome == ShareDownload::Outcome::Updated) {
            line += QStringLiteral("updated\t%1 days").arg(share.days);
            if (share.skipped > 0)
                line += QStringLiteral(", %1 lines left out").arg(share.skipped);
        } else {
            line += QStringLiteral("failed\t") + share.error;
        }
        printLine(out, line);
    };
    // gridSymbols leaves out row 0, the heading, so only the shares are downloaded, in grid order.
    const DownloadSummary summary = download.run(gridSymbols(session.grid()));
    QString text = summary.text();
    if (summary.skippedLines > 0)
        text += QStringLiteral(" %1 lines left out.").arg(summary.skippedLines);
    printLine(out, text);
    if (summary.stoppedEarly)
        printLine(err, QStringLiteral("tarvex: the download stopped early"));
    // An empty symbol file gives no failures and so exits 0.
    return summary.failed == 0 && !summary.stoppedEarly ? 0 : 1;
}

int runRefreshCommand(const QString &symbolFile, std::FILE *out, std::FILE *err) {
    BatchSession session(err);
    if (!session.loadShares(symbolFile))
        return 1;
    QuoteRefresh refresh(session.grid(), session.quoteClient());
    const RefreshSummary summary = refresh.refreshCommand();
    GridControl &grid = session.grid();
    // Row 0 is the heading, so the first printed line names the columns, like a TAB-separated
    // header.
    for (int row = 0; row < grid.rows(); ++row) {
        QStringList cells;
        for (int col = 0; col < grid.cols(); ++col)
            cells.append(grid.textMatrix(row, col));
        printLine(out, cells.join(QLatin1Char('\t')));
    }
    for (const QString &failure : summary.failures)
        printLine(err, QStringLiteral("tarvex: ") + failure);
    return summary.failed == 0 && !summary.stoppedEarly ? 0 : 1;
}

}  // namespace tarvex
