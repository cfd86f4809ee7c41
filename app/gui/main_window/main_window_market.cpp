// The main window's market data controls: the history download button, its
// progress labels and the Stop button, the report of the last download or
// refresh, the quote refresh button, the "WAIT LOADING PRICE INFORMATION"
// button, the last-refresh label, the countdown bar of the refresh timer and
// the version notice.
#include "gui/main_window/main_window.h"

#include "core/program_folder.h"
#include "files/app_settings.h"
#include "gui/widgets/grid_control.h"
#include "market/history_download.h"
#include "market/quote_refresh.h"
#include "market/quote_table.h"
#include "market/refresh_timer.h"
#include "market/version_notice.h"
#include "platform/desktop.h"
#include "platform/twips.h"

#include <QDateTime>
#include <QDir>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <QUrl>

namespace tarvex {

namespace {
// Positions in twips.
constexpr int kButtonRowTop = 120;
// The refresh button runs from 1320 to 1860 twips, between cmdSettings (720 to 1260) and cmdPopUp
// at 1920.
constexpr int kRefreshLeft = 1320;
// The two progress labels share this column, from 3120 to 5370 twips, just left of Stop at 5400.
constexpr int kProgressLeft = 3120;
constexpr int kProgressWidth = 2250;
constexpr int kStopLeft = 5400;
// The wait button starts here and is 3120 twips wide, unless its caption needs more.
constexpr int kWaitLeft = 6360;
// The history button runs from 120 to 2020 twips at the bottom left, before the countdown bar at
// 2200.
constexpr int kHistoryLeft = 120;
constexpr int kHistoryWidth = 1900;
// The countdown frame starts 50 twips further left, at 2150.
constexpr int kBarLeft = 2200;
constexpr int kBarHeight = 150;
// The last-refresh label's width is whatever is left between this edge and kLinksWidth at the
// right.
constexpr int kLastRefreshLeft = 4300;
// The room the "IntraDay Charts" link and the "SIMULAATTORI" label take at
// the right of the row under the grid.
constexpr int kLinksWidth = 3900;
// The version notice sits above the last-refresh row, 330 twips above the bar's top.
constexpr int kNewVersionLeft = 6400;

void place(QWidget *widget, int left, int top, int width, int height) {
    // All four values are in twips and are turned into pixels here.
    widget->setGeometry(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width),
                        twipsToPixels(height));
}
}  // namespace

void Heksi::buildMarketControls(QWidget *face) {
    // Must run after quotes_ and quoteClient_ exist. Grid1_HeadingClick and every refresh
    // dereference quoteRefresh_.
    quoteRefresh_ = std::make_unique<QuoteRefresh>(*quotes_, *quoteClient_);
    // lastQuotesAt_ changes only when a refresh brings quotes. runRefresh builds the label text
    // from it.
    quoteRefresh_->onRefreshed = [this](const QDateTime &when) { lastQuotesAt_ = when; };

    cmdLoadHistory = new QPushButton(QStringLiteral("Load Historical Data"), face);
    cmdLoadHistory->setObjectName(QStringLiteral("cmdLoadHistory"));
    connect(cmdLoadHistory, &QPushButton::clicked, this, &Heksi::cmdLoadHistory_Click);

    cmdRefresh = new QToolButton(face);
    cmdRefresh->setObjectName(QStringLiteral("cmdRefresh"));
    cmdRefresh->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    cmdRefresh->setIconSize(QSize(twipsToPixels(420), twipsToPixels(420)));
    cmdRefresh->setToolTip(QStringLiteral("Refresh quotes"));
    cmdRefresh->setAutoRaise(true);
    place(cmdRefresh, kRefreshLeft, kButtonRowTop, 540, 540);
    connect(cmdRefresh, &QToolButton::clicked, this, &Heksi::cmdRefresh_Click);

    lblLoadingWait = new QLabel(QStringLiteral("Loading historical data wait"), face);
    lblLoadingWait->setObjectName(QStringLiteral("lblLoadingWait"));
    // The wait label takes the upper half of the 540-twip row, from 120, and lblLoadHistory the
    // lower half, from 390.
    place(lblLoadingWait, kProgressLeft, kButtonRowTop, kProgressWidth, 270);
    lblLoadingWait->hide();
    lblLoadHistory = new QLabel(QStringLiteral("Load history"), face);
    lblLoadHistory->setObjectName(QStringLiteral("lblLoadHistory"));
    lblLoadHistory->setTextFormat(Qt::PlainText);
    place(lblLoadHistory, kProgressLeft, kButtonRowTop + 270, kProgressWidth, 270);
    lblLoadHistory->hide();
    cmdStop = new QPushButton(QStringLiteral("Stop"), face);
    cmdStop->setObjectName(QStringLiteral("cmdStop"));
    cmdStop->setToolTip(QStringLiteral("Stop fetching; shares not reached keep what they have"));
    // The button is 420 twips high and 60 below the row's top, so (540 − 420) / 2 centres it in
    // the row.
    place(cmdStop, kStopLeft, kButtonRowTop + 60, 900, 420);
    cmdStop->hide();
    connect(cmdStop, &QPushButton::clicked, this, &Heksi::cmdStop_Click);

    // Does nothing when clicked; it only says the first quotes are coming.
    cmdWait = new QPushButton(QStringLiteral("WAIT LOADING PRICE INFORMATION"), face);
    cmdWait->setObjectName(QStringLiteral("cmdWait"));
    place(cmdWait, kWaitLeft, kButtonRowTop, 3120, 540);
    // Wide enough for its caption in any font.
    cmdWait->resize(std::max(cmdWait->width(), cmdWait->sizeHint().width()), cmdWait->height());

    // Hidden until showReport. While it is visible, layOut shortens the grid by kReportHeight and
    // places this frame below it.
    fraReport = new QFrame(face);
    fraReport->setObjectName(QStringLiteral("fraReport"));
    fraReport->setFrameShape(QFrame::StyledPanel);
    lblReport = new QLabel(fraReport);
    lblReport->setObjectName(QStringLiteral("lblReport"));
    lblReport->setTextFormat(Qt::PlainText);
    lblReport->setStyleSheet(QStringLiteral("font-weight: bold;"));
    auto *closeReport = new QPushButton(QStringLiteral("Close"), fraReport);
    closeReport->setObjectName(QStringLiteral("cmdCloseReport"));
    connect(closeReport, &QPushButton::clicked, this, &Heksi::hideReport);
    txtReport = new QPlainTextEdit(fraReport);
    txtReport->setObjectName(QStringLiteral("txtReport"));
    txtReport->setReadOnly(true);
    // No wrapping, so each failed share stays on one line.
    txtReport->setLineWrapMode(QPlainTextEdit::NoWrap);
    auto *heading = new QHBoxLayout;
    heading->addWidget(lblReport, 1);
    heading->addWidget(closeReport);
    auto *reportLayout = new QVBoxLayout(fraReport);
    reportLayout->setContentsMargins(4, 2, 4, 4);
    reportLayout->setSpacing(2);
    reportLayout->addLayout(heading);
    reportLayout->addWidget(txtReport, 1);
    fraReport->hide();

    lblLastRefresh = new QLabel(QStringLiteral("No update done"), face);
    lblLastRefresh->setObjectName(QStringLiteral("lblLastRefresh"));
    lblLastRefresh->setTextFormat(Qt::PlainText);
    // A narrow window gives the text a second line rather than cutting it.
    lblLastRefresh->setWordWrap(true);
    lblLastRefresh->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    lblNewVersion = new QLabel(QStringLiteral("New Version, Click and Load"), face);
    lblNewVersion->setObjectName(QStringLiteral("lblNewVersion"));
    // The caption comes from the network: never read as markup.
    lblNewVersion->setTextFormat(Qt::PlainText);
    lblNewVersion->setStyleSheet(QStringLiteral("color: #c00000; font-weight: bold;"));
    // Sends the label's double click to eventFilter, which calls lblNewVersion_DblClick.
    lblNewVersion->installEventFilter(this);
    lblNewVersion->hide();

    shpCountdownFrame = new QFrame(face);
    shpCountdownFrame->setObjectName(QStringLiteral("shpCountdownFrame"));
    shpCountdownFrame->setFrameShape(QFrame::Box);
    // The bar is a sibling of the box frame, not its child; layOutMarketControls places it inside
    // the box.
    shpCountdown = new QFrame(face);
    shpCountdown->setObjectName(QStringLiteral("shpCountdown"));
    shpCountdown->setAutoFillBackground(true);
    shpCountdown->setStyleSheet(QStringLiteral("background-color: #000080;"));

    // The timer drives the window through these callbacks: a due refresh goes to runTimedRefresh,
    // and each tick sets the bar's width in twips.
    refreshTimer_->onRefresh = [this] { runTimedRefresh(); };
    refreshTimer_->onBarWidth = [this](int twips) {
        shpCountdown->resize(twipsToPixels(twips), shpCountdown->height());
    };
}

void Heksi::layOutMarketControls(int widthTwips, int heightTwips) {
    const int barTop = heightTwips - 700;
    // The bar's width follows the countdown left: ticks times the twips per tick.
    const int barWidth = RefreshCountdown * RefreshTimer::kBarTwipsPerTick;
    // The box fits 30 ticks plus 50 twips at each side. It starts 50 twips above the bar and is
    // 250 high, so it also ends 50 below the 150-twip bar.
    place(shpCountdownFrame, kBarLeft - 50, heightTwips - 750, 30 * RefreshTimer::kBarTwipsPerTick + 100,
          kBarHeight + 100);
    place(shpCountdown, kBarLeft, barTop, barWidth, kBarHeight);
    // As wide as the room left of the links allows (they are placed after
    // this, from the same width), two lines high.
    place(lblLastRefresh, kLastRefreshLeft, barTop - 60,
          std::max(2400, widthTwips - kLastRefreshLeft - kLinksWidth), 560);
    // The history button starts 100 twips above the bar's top.
    place(cmdLoadHistory, kHistoryLeft, barTop - 100, kHistoryWidth, 400);
    place(lblNewVersion, kNewVersionLeft, barTop - 330, 4500, 270);
}

void Heksi::showReport(const QString &summary, const QStringList &failures) {
    lblReport->setText(summary);
    txtReport->setPlainText(failures.join(QLatin1Char('\n')));
    // With no failures, only the summary line shows.
    txtReport->setVisible(!failures.isEmpty());
    fraReport->show();
    // layOut runs again so the grid gives up room for the report.
    layOut();
}

void Heksi::hideReport() {
    fraReport->hide();
    layOut();
}

void Heksi::runTimedRefresh() {
    // Not while a download waits for its answers: the refresh would run inside
    // that wait. It comes at the first tick after the download.
    if (downloading_) {
        // Setting the countdown to 1 makes the next tick retry.
        RefreshCountdown = 1;
        return;
    }
    runRefresh();
}

void Heksi::cmdRefresh_Click() {
    // A click during a refresh is ignored. Otherwise the old report is cleared before the new
    // refresh.
    if (quoteRefresh_->running())
        return;
    hideReport();
    runRefresh();
}

void Heksi::runRefresh() {
    if (quoteRefresh_->running())
        return;
    // Remembers whether this call showed Stop and the progress label, so that it hides only what
    // it showed itself.
    const bool shown = !cmdStop->isVisible();
    if (shown) {
        cmdStop->show();
        lblLoadHistory->show();
    }
    // The progress callback is set for this refresh only and cleared once refreshCommand returns.
    quoteRefresh_->onProgress = [this](int finished, int total) {
        lblLoadHistory->setText(QStringLiteral("Quotes: %1 of %2").arg(finished).arg(total));
    };
    const RefreshSummary summary = quoteRefresh_->refreshCommand();
    quoteRefresh_->onProgress = nullptr;
    if (shown) {
        cmdStop->hide();
        lblLoadHistory->hide();
    }
    applyQuoteWidths();
    followCurrentShare();
    // The wait notice goes after the first refresh.
    cmdWait->hide();

    // The time is that of the last refresh that brought quotes; failures are
    // counted beside it, never shown as a success.
    const int asked = summary.updated + summary.failed;
    // Today's quotes need only their time; older ones their date too.
    const bool today = lastQuotesAt_.isValid() && lastQuotesAt_.date() == QDate::currentDate();
    // For example, updated 17 and failed 3 give "Quotes of 14:05:10  (last refresh: 3 of 20
    // failed)" on the same day. Failures are shown in place of the stopped note.
    QString text = !lastQuotesAt_.isValid()
                       ? QStringLiteral("No update done")
                       : QStringLiteral("Quotes of ") +
                             (today ? lastQuotesAt_.time().toString(QStringLiteral("HH:mm:ss"))
                                    : QLocale().toString(lastQuotesAt_, QLocale::ShortFormat));
    if (summary.failed > 0)
        text += QStringLiteral("  (last refresh: %1 of %2 failed)").arg(summary.failed).arg(asked);
    else if (summary.stoppedEarly)
        text += QStringLiteral("  (last refresh stopped)");
    lblLastRefresh->setText(text);
    QStringList details = summary.failures;
    if (!summary.hostsGivenUp.isEmpty())
        details.append(givenUpText(summary.hostsGivenUp));
    // The tool tip lists each failed share and the hosts given up.
    lblLastRefresh->setToolTip(details.join(QLatin1Char('\n')));
}

void Heksi::cmdStop_Click() {
    // download_ is set only while a history download runs.
    if (download_)
        download_->stop();
    quoteRefresh_->stop();
}

void Heksi::cmdLoadHistory_Click() {
    // A second click while a download runs does not start another.
    if (downloading_)
        return;
    downloading_ = true;
    hideReport();
    lblLoadHistory->show();
    lblLoadingWait->show();
    cmdStop->show();
    cmdLoadHistory->setEnabled(false);
    lblLoadHistory->setText(QStringLiteral("Loading history data"));

    HistoryDownload download(*downloadClient_);
    // The download lives on this stack frame. download_ points at it only until run returns, so
    // cmdStop_Click can reach it while it runs.
    download_ = &download;
    download.onProgress = [this](int finished, int total, const QString &symbol) {
        lblLoadHistory->setText(QStringLiteral("%1 of %2: %3").arg(finished).arg(total).arg(symbol));
    };
    const DownloadSummary summary = download.run(gridSymbols(*quotes_));
    download_ = nullptr;

    QStringList failures = summary.failures();
    if (!summary.hostsGivenUp.isEmpty())
        failures.append(givenUpText(summary.hostsGivenUp));
    QString text = summary.text();
    // The price folder is named only when at least one share was updated.
    if (summary.updated > 0)
        text += QStringLiteral(" Price files are in ") + QDir::toNativeSeparators(programFolder());
    lblLoadHistory->clear();
    lblLoadHistory->hide();
    lblLoadingWait->hide();
    cmdStop->hide();
    cmdLoadHistory->setEnabled(true);
    // Cleared before the report, so the next timer tick can refresh again.
    downloading_ = false;
    showReport(text, failures);
}

void Heksi::showVersionNotice() {
    // The notice client gets the proxy setting before its request.
    applyProxySetting(*noticeClient_);
    const VersionNotice notice =
        readVersionNotice(Isupdate(*noticeClient_, appSettings().hosts), programRevision());
    // When no notice is to be shown, the label stays hidden.
    if (!notice.show)
        return;
    // An empty caption keeps the default text.
    if (!notice.caption.isEmpty())
        lblNewVersion->setText(notice.caption);
    lblNewVersion->show();
}

void Heksi::lblNewVersion_DblClick() {
    // A download address that is invalid under strict parsing, or whose scheme is not http or
    // https, makes the double click do nothing.
    const QUrl address(appSettings().hosts.downloadUrl.trimmed(), QUrl::StrictMode);
    const QString scheme = address.scheme().toLower();
    if (address.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")))
        openInDesktop(address);
}

}  // namespace tarvex
