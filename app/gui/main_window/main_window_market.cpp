// The main window's market data controls: the history download button and its
// progress labels, the quote refresh button, the "WAIT LOADING PRICE
// INFORMATION" button, the last-refresh label, the countdown bar of the
// refresh timer and the version notice.
#include "gui/main_window/main_window.h"

#include "files/app_settings.h"
#include "gui/widgets/grid_control.h"
#include "market/history_download.h"
#include "market/quote_refresh.h"
#include "market/quote_table.h"
#include "market/refresh_timer.h"
#include "market/version_notice.h"
#include "platform/desktop.h"
#include "platform/message.h"
#include "platform/pause.h"
#include "platform/twips.h"

#include <QFrame>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QUrl>

namespace tarvex {

namespace {
// Positions in twips.
constexpr int kButtonRowTop = 120;
constexpr int kRefreshLeft = 1320;
constexpr int kProgressLeft = 2520;
constexpr int kWaitLeft = 5400;
constexpr int kHistoryLeft = 120;
constexpr int kHistoryWidth = 1900;
constexpr int kBarLeft = 2200;
constexpr int kBarHeight = 150;
constexpr int kLastRefreshLeft = 4300;
constexpr int kNewVersionLeft = 6400;

void place(QWidget *widget, int left, int top, int width, int height) {
    widget->setGeometry(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width),
                        twipsToPixels(height));
}
}  // namespace

void Heksi::buildMarketControls(QWidget *face) {
    quoteRefresh_ = std::make_unique<QuoteRefresh>(*quotes_, *quoteClient_);
    quoteRefresh_->onRefreshed = [this](const QDateTime &when) {
        lblLastRefresh->setText(QLocale().toString(when, QLocale::ShortFormat));
    };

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
    place(lblLoadingWait, kProgressLeft, kButtonRowTop, 3200, 270);
    lblLoadingWait->hide();
    lblLoadHistory = new QLabel(QStringLiteral("Load history"), face);
    lblLoadHistory->setObjectName(QStringLiteral("lblLoadHistory"));
    lblLoadHistory->setTextFormat(Qt::PlainText);
    place(lblLoadHistory, kProgressLeft, kButtonRowTop + 270, 3200, 270);
    lblLoadHistory->hide();

    // Does nothing when clicked; it only says the first quotes are coming.
    cmdWait = new QPushButton(QStringLiteral("WAIT LOADING PRICE INFORMATION"), face);
    cmdWait->setObjectName(QStringLiteral("cmdWait"));
    place(cmdWait, kWaitLeft, kButtonRowTop, 4200, 540);

    lblLastRefresh = new QLabel(QStringLiteral("No update done"), face);
    lblLastRefresh->setObjectName(QStringLiteral("lblLastRefresh"));

    lblNewVersion = new QLabel(QStringLiteral("New Version, Click and Load"), face);
    lblNewVersion->setObjectName(QStringLiteral("lblNewVersion"));
    // The caption comes from the network: never read as markup.
    lblNewVersion->setTextFormat(Qt::PlainText);
    lblNewVersion->setStyleSheet(QStringLiteral("color: #c00000; font-weight: bold;"));
    lblNewVersion->installEventFilter(this);
    lblNewVersion->hide();

    shpCountdownFrame = new QFrame(face);
    shpCountdownFrame->setObjectName(QStringLiteral("shpCountdownFrame"));
    shpCountdownFrame->setFrameShape(QFrame::Box);
    shpCountdown = new QFrame(face);
    shpCountdown->setObjectName(QStringLiteral("shpCountdown"));
    shpCountdown->setAutoFillBackground(true);
    shpCountdown->setStyleSheet(QStringLiteral("background-color: #000080;"));

    refreshTimer_->onRefresh = [this] { runTimedRefresh(); };
    refreshTimer_->onBarWidth = [this](int twips) {
        shpCountdown->resize(twipsToPixels(twips), shpCountdown->height());
    };
}

void Heksi::layOutMarketControls(int heightTwips) {
    const int barTop = heightTwips - 700;
    const int barWidth = RefreshCountdown * RefreshTimer::kBarTwipsPerTick;
    place(shpCountdownFrame, kBarLeft - 50, heightTwips - 750, 30 * RefreshTimer::kBarTwipsPerTick + 100,
          kBarHeight + 100);
    place(shpCountdown, kBarLeft, barTop, barWidth, kBarHeight);
    place(lblLastRefresh, kLastRefreshLeft, barTop, 3200, 270);
    place(cmdLoadHistory, kHistoryLeft, barTop - 100, kHistoryWidth, 400);
    place(lblNewVersion, kNewVersionLeft, barTop, 4500, 270);
}

void Heksi::runTimedRefresh() {
    // Not while a download waits for an answer: the refresh would run inside
    // that wait. It comes at the first tick after the download.
    if (downloading_) {
        RefreshCountdown = 1;
        return;
    }
    quoteRefresh_->refreshCommand();
    applyQuoteWidths();
    cmdWait->hide();
}

void Heksi::cmdRefresh_Click() {
    quoteRefresh_->refreshCommand();
    applyQuoteWidths();
    cmdWait->hide();
}

void Heksi::cmdLoadHistory_Click() {
    // A second click while a download runs does not start another.
    if (downloading_)
        return;
    downloading_ = true;
    lblLoadHistory->show();
    lblLoadingWait->show();
    lblLoadHistory->setText(QStringLiteral("Loading history data"));

    HistoryDownload download(*downloadClient_);
    QStringList unsafe;
    download.onShareStarted = [this](const QString &symbol) { lblLoadHistory->setText(symbol); };
    download.onShareDone = [&unsafe](const ShareDownload &share) {
        if (share.outcome == ShareDownload::Outcome::Unsafe)
            unsafe.append(share.error);
    };
    const DownloadSummary summary = download.run(gridSymbols(*quotes_));

    lblLoadHistory->setText(summary.text());
    QStringList notes;
    if (!unsafe.isEmpty())
        notes.append(QStringLiteral("No price file was written:\n") +
                     unsafe.join(QLatin1Char('\n')));
    if (!summary.hostsGivenUp.isEmpty())
        notes.append(givenUpText(summary.hostsGivenUp));
    if (!notes.isEmpty())
        showMessage(notes.join(QStringLiteral("\n\n")), QStringLiteral("Load Historical Data"),
                    MessageKind::Warning);
    Pause(1);
    lblLoadHistory->clear();
    lblLoadHistory->hide();
    lblLoadingWait->hide();
    downloading_ = false;
}

void Heksi::showVersionNotice() {
    applyProxySetting(*noticeClient_);
    const VersionNotice notice =
        readVersionNotice(Isupdate(*noticeClient_, appSettings().hosts), programRevision());
    if (!notice.show)
        return;
    if (!notice.caption.isEmpty())
        lblNewVersion->setText(notice.caption);
    lblNewVersion->show();
}

void Heksi::lblNewVersion_DblClick() {
    const QUrl address(appSettings().hosts.downloadUrl.trimmed(), QUrl::StrictMode);
    const QString scheme = address.scheme().toLower();
    if (address.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")))
        openInDesktop(address);
}

}  // namespace tarvex
