// The main window: the quote grid with its pop-up list of web pages, the
// buttons around it and the start-up of the whole program. Windows that come
// with other parts of the program hook onto its signals: chartRequested on a
// double click, webPageRequested from the pop-up list, closing when it closes.
#pragma once

#include <QDateTime>
#include <QMainWindow>
#include <QPointer>
#include <QStringList>
#include <memory>

class QFrame;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace tarvex {

class CellTable;
class GridControl;
class HistoryDownload;
class HttpClient;
class LinkLabel;
class QuoteRefresh;
class RefreshTimer;
class SettingsWindow;
class frmScanStocks;
class frmSelect;
class frmTrade;

class Heksi : public QMainWindow {
    Q_OBJECT
public:
    explicit Heksi(QWidget *parent = nullptr);
    ~Heksi() override;

    // Reads the settings, hands the proxy to the HTTP clients, loads the
    // default symbol file, on the first start shows the "Short Cuts" help,
    // starts the refresh timer and then asks for the version notice.
    void startUp(bool firstStart);

    GridControl &grid() { return *Grid1; }
    CellTable &quotes() { return *quotes_; }
    HttpClient &quoteClient() { return *quoteClient_; }
    HttpClient &downloadClient() { return *downloadClient_; }
    HttpClient &noticeClient() { return *noticeClient_; }
    bool downloading() const { return downloading_; }
    QuoteRefresh &quoteRefresh() { return *quoteRefresh_; }
    RefreshTimer &refreshTimer() { return *refreshTimer_; }

    // Start-up, once the timer runs: fetches the version notice on a client of
    // its own (the quote refresh's stays free for the timer) and shows its
    // label when it announces a newer revision.
    void showVersionNotice();

    void LoadSymbolFile(const QString &path);
    void findrow(const QString &symbol, const QString &change, const QString &bid,
                 const QString &ask, const QString &high, const QString &low, const QString &last,
                 const QString &volume);

    // The quote table the grid shows and the market layer writes.
    CellTable *quotes_ = nullptr;
    // Controls the handlers and the tests reach.
    GridControl *Grid1 = nullptr;
    QListWidget *List1 = nullptr;  // the grid's pop-up list of web pages
    QToolButton *cmdPopUp = nullptr;  // opens the pop-up list without a grid click
    QToolButton *cmdOpenSymbols = nullptr;
    QToolButton *cmdSettings = nullptr;
    QFrame *fraShortCuts = nullptr;
    QPushButton *cmdLoadHistory = nullptr;   // "Load Historical Data"
    QToolButton *cmdRefresh = nullptr;       // quote refresh
    QPushButton *cmdWait = nullptr;          // "WAIT LOADING PRICE INFORMATION"
    QLabel *lblLoadHistory = nullptr;        // progress of the history download: "n of N"
    QLabel *lblLoadingWait = nullptr;        // "Loading historical data wait"
    QPushButton *cmdStop = nullptr;          // stops a running download or refresh
    // What the last download or refresh brought: a summary line and the failed
    // shares with their reasons; it stays until the next one starts or the
    // user closes it.
    QFrame *fraReport = nullptr;
    QLabel *lblReport = nullptr;
    QPlainTextEdit *txtReport = nullptr;
    QLabel *lblLastRefresh = nullptr;        // time of the last refresh that brought quotes
    QLabel *lblNewVersion = nullptr;         // version notice
    QFrame *shpCountdown = nullptr;          // countdown bar of the automatic refresh
    QFrame *shpCountdownFrame = nullptr;
    QToolButton *cmdScan = nullptr;          // image button 6: the scan window
    QToolButton *cmdSelect = nullptr;        // opens the share selection window
    QLabel *lblIntraday = nullptr;           // "IntraDay Charts"
    LinkLabel *lblSimulator = nullptr;       // "SIMULAATTORI"
    SettingsWindow *settingsWindow() const;
    frmScanStocks *scanWindow() const;
    frmSelect *selectWindow() const;
    frmTrade *simulatorWindow() const;

signals:
    // A double click on a share: CurrentSymbol and CurrentCompany name it.
    void chartRequested();
    // An item of the pop-up list: 0 "News", 1 "Profile", 2 "Fundamentals",
    // 3 "Industry", 4 "Options", for CurrentSymbol.
    void webPageRequested(int item);
    // The window is closing; other windows close with it.
    void closing();
    // A symbol file was opened through the file dialog.
    void symbolFileOpened(const QString &path);

public slots:
    void Grid1_Click();
    void Grid1_DblClick();
    // A heading click sorts by that column: text columns A to Z, numbers
    // largest first.
    void Grid1_HeadingClick(int col);
    void Grid1_MouseDown(Qt::MouseButton button, int x, int y);
    void cmdPopUp_Click();
    void cmdOpenSymbols_Click();
    void cmdSettings_Click();
    void cmdLoadHistory_Click();
    void cmdRefresh_Click();
    void cmdStop_Click();
    void lblNewVersion_DblClick();
    void cmdScan_Click();
    // The share selection window, the web page of a pop-up item and the
    // intraday page (main_window_links.cpp).
    void cmdSelect_Click();
    void List1_Click(int item);
    void lblIntraday_Click();
    void lblSimulator_Click();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildShortCuts();
    // The "SIMULAATTORI" label (main_window_simulator.cpp), kept at the
    // bottom right, below the grid's right end.
    void buildSimulatorLabel(QWidget *face);
    void placeSimulatorLabel(int widthTwips, int heightTwips);
    // The history download, quote refresh, timer and version notice controls
    // (heksi_market.cpp).
    void buildMarketControls(QWidget *face);
    void layOutMarketControls(int widthTwips, int heightTwips);
    void buildLinkControls(QWidget *face);
    void layOutLinkControls(int widthTwips, int heightTwips);
    void runTimedRefresh();
    void runRefresh();
    void takeCurrentShare();
    // The quote grid's column widths, after every fill and refresh: the
    // remembered (else the standard) width, widened to what the cells hold.
    void applyQuoteWidths();
    // The current share's row becomes current again after the rows moved.
    void followCurrentShare();
    void layOut();
    void showReport(const QString &summary, const QStringList &failures);
    void hideReport();
    // The window's geometry and the grid's column widths, kept in the
    // settings file and given back at the next start.
    void restoreWindowMemory();
    void saveWindowMemory();

    HttpClient *quoteClient_;
    HttpClient *downloadClient_;
    HttpClient *noticeClient_;
    std::unique_ptr<QuoteRefresh> quoteRefresh_;
    RefreshTimer *refreshTimer_;
    bool downloading_ = false;
    bool startedUp_ = false;  // startUp ran: the settings file is this run's
    HistoryDownload *download_ = nullptr;  // the download running, for the Stop button
    QList<int> rememberedWidths_;          // column widths in twips, 0 for the standard one
    QDateTime lastQuotesAt_;              // the last refresh that brought quotes
    QPointer<SettingsWindow> settingsWindow_;
    QPointer<frmScanStocks> scanWindow_;
    QPointer<frmSelect> selectWindow_;
    QPointer<frmTrade> simulatorWindow_;
};

}  // namespace tarvex
