/*
 * Builds the main window: the quote grid over a CellTable, the row of image buttons at the top, a
 * hidden pop-up list of web pages and a "Short Cuts" help frame, plus the controls that
 * buildMarketControls, buildLinkControls and buildSimulatorLabel add. The constructor only creates
 * and wires widgets. startUp must follow it: it reads the settings, loads the default symbol file,
 * starts the refresh timer and sets startedUp_, which saveWindowMemory checks before it writes the
 * geometry and column widths at closing. Positions are worked out in twips and turned into pixels
 * by twipsToPixels. layOut places everything again on each resize and whenever the report frame
 * shows or hides.
 */
#include "gui/main_window/main_window.h"

#include "chart/tech_settings.h"
#include "core/program_folder.h"
#include "core/share_lists.h"
#include "files/app_settings.h"
#include "files/file_routines.h"
#include "files/ini_settings.h"
#include "gui/chart_window/chart_window.h"
#include "gui/chart_window/tech_settings_dialog.h"
#include "gui/scan_window/scan_window.h"
#include "gui/scan_window/signal_pictures.h"
#include "gui/settings_window/settings_window.h"
#include "gui/widgets/grid_control.h"
#include "market/history_download.h"
#include "market/quote_refresh.h"
#include "market/quote_table.h"
#include "market/refresh_timer.h"
#include "market/version_notice.h"
#include "platform/desktop.h"
#include "platform/file_chooser.h"
#include "platform/http_client.h"
#include "platform/message.h"
#include "platform/pause.h"
#include "platform/twips.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace tarvex {

namespace {
// Left edge of the grid and of the first image button; layOut also keeps 500 twips free at the
// right, so the grid is the width minus 620 twips.
constexpr int kGridLeft = 120;   // twips
// The button row starts at 120 twips and is 540 high, so it ends at 660; the grid starts 60 twips
// below it.
constexpr int kGridTop = 720;    // twips
// layOut takes this from the grid's height only while fraReport is visible; the frame itself gets
// 120 twips less, with 60 twips of gap above it.
constexpr int kReportHeight = 1500;    // twips, the report under the grid when shown
// With the five pop-up items the list is 5 × 220 = 1100 twips high, plus two frame widths.
constexpr int kPopupItemHeight = 220;  // twips per item
// startUp replaces the window title with this text followed by the program folder.
const char *const kTitle = "Tarvex Globe";

// Shown until the first click or heading click on the grid, which both clear it.
const char *const kGridToolTip = "Double click to get a Chart, right click get news,profile,research";
// The order is the contract of webPageRequested: the clicked row index is emitted as the item, so
// 0 is "News" and 4 is "Options".
const char *const kPopupItems[] = {"News", "Profile", "Fundamentals", "Industry", "Options"};

// Each image button is a 540-twip square at the top row, holding a 420-twip icon. The buttons at
// 120 and 720 sit 600 twips apart, leaving a 60-twip gap; the refresh button at 1320 fits before
// cmdPopUp at 1920.
QToolButton *imageButton(QWidget *parent, const char *name, QStyle::StandardPixmap picture,
                         const QString &toolTip, int leftTwips) {
    auto *button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setIcon(parent->style()->standardIcon(picture));
    button->setIconSize(QSize(twipsToPixels(420), twipsToPixels(420)));
    button->setToolTip(toolTip);
    button->setAutoRaise(true);
    button->setGeometry(twipsToPixels(leftTwips), twipsToPixels(120), twipsToPixels(540),
                        twipsToPixels(540));
    return button;
}
}  // namespace

// The three HTTP clients and the timer have the window as their Qt parent, so they are deleted
// with it. Quotes, history downloads and the version notice each get their own client.
Heksi::Heksi(QWidget *parent)
    : QMainWindow(parent),
      quoteClient_(new HttpClient(this)),
      downloadClient_(new HttpClient(this)),
      noticeClient_(new HttpClient(this)),
      refreshTimer_(new RefreshTimer(this)) {
    setObjectName(QStringLiteral("Heksi"));
    setWindowTitle(QLatin1String(kTitle));
    auto *face = new QWidget(this);
    setCentralWidget(face);
    // The window can grow to the whole screen; narrower than this the
    // controls above the grid would overlap and the scan button (its left
    // edge 9720 twips in) would be cut.
    setMinimumWidth(twipsToPixels(10500));

    // quotes_ must exist before Grid1, which shows it, and before buildMarketControls, which
    // builds QuoteRefresh on it.
    quotes_ = new CellTable(this);
    Grid1 = new GridControl(face, quotes_);
    Grid1->widget()->setObjectName(QStringLiteral("Grid1"));
    Grid1->setToolTipText(QLatin1String(kGridToolTip));
    connect(Grid1, &GridControl::clicked, this, &Heksi::Grid1_Click);
    connect(Grid1, &GridControl::doubleClicked, this, &Heksi::Grid1_DblClick);
    connect(Grid1, &GridControl::headingClicked, this, &Heksi::Grid1_HeadingClick);
    // Prices, changes and volumes right-aligned, so that their digits line up.
    for (int col = 2; col < kQuoteColumns; ++col)
        Grid1->setColAlignment(col, Qt::AlignRight | Qt::AlignVCenter);
    // The double click goes through chartRequested, so OpenChart runs alongside anything else
    // connected to that signal.
    connect(this, &Heksi::chartRequested, this, [] { OpenChart(); });
    connect(Grid1, &GridControl::mouseDown, this, &Heksi::Grid1_MouseDown);

    // Hidden until a right-button press. The event filter gets its key presses, so Escape, Return
    // or Enter closes it.
    List1 = new QListWidget(face);
    List1->setObjectName(QStringLiteral("List1"));
    List1->hide();
    List1->installEventFilter(this);
    connect(List1, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        // The row is read before the list hides. Its index follows kPopupItems; buildLinkControls
        // connects the signal to List1_Click.
        const int index = List1->row(item);
        List1->hide();
        emit webPageRequested(index);
    });

    cmdOpenSymbols = imageButton(face, "cmdOpenSymbols", QStyle::SP_DialogOpenButton,
                                 QStringLiteral("Open a symbol file"), kGridLeft);
    connect(cmdOpenSymbols, &QToolButton::clicked, this, &Heksi::cmdOpenSymbols_Click);
    cmdSettings = imageButton(face, "cmdSettings", QStyle::SP_FileDialogDetailedView,
                              QStringLiteral("Settings"), kGridLeft + 600);
    connect(cmdSettings, &QToolButton::clicked, this, &Heksi::cmdSettings_Click);
    cmdPopUp = imageButton(face, "cmdPopUp", QStyle::SP_FileDialogContentsView,
                           QStringLiteral("News, profile and research"), 1920);
    connect(cmdPopUp, &QToolButton::clicked, this, &Heksi::cmdPopUp_Click);
    cmdSelect = imageButton(face, "cmdSelect", QStyle::SP_FileDialogListView,
                            QStringLiteral("Select shares by country"), 2520);
    connect(cmdSelect, &QToolButton::clicked, this, &Heksi::cmdSelect_Click);
    // Needs quotes_, quoteClient_ and refreshTimer_, which were all made before it, and it creates
    // quoteRefresh_, which the heading click uses.
    buildMarketControls(face);
    cmdScan = imageButton(face, "cmdScan", QStyle::SP_FileDialogListView,
                          QStringLiteral("Remeber load historical data"), 10020);
    // Replaces the standard icon that imageButton gave the scan button.
    cmdScan->setIcon(QIcon(signalPicture(SignalPicture::Neutral, 28)));
    connect(cmdScan, &QToolButton::clicked, this, &Heksi::cmdScan_Click);
    buildLinkControls(face);
    buildSimulatorLabel(face);

    // buildShortCuts uses centralWidget(), and layOut resizes fraShortCuts, so it must come after
    // setCentralWidget and before layOut.
    buildShortCuts();
    // The starting size is 11000 × 8000 twips. restoreWindowMemory in startUp may replace it with
    // the remembered geometry.
    resize(twipsToPixels(11000), twipsToPixels(8000));
    layOut();
}

Heksi::~Heksi() = default;

SettingsWindow *Heksi::settingsWindow() const { return settingsWindow_.data(); }

// A boxed frame that layOut keeps centred over the face. Its background is filled so the grid does
// not show through. Its Ok button hides it, and startUp shows it.
void Heksi::buildShortCuts() {
    fraShortCuts = new QFrame(centralWidget());
    fraShortCuts->setObjectName(QStringLiteral("fraShortCuts"));
    fraShortCuts->setFrameShape(QFrame::Box);
    fraShortCuts->setAutoFillBackground(true);
    auto *title = new QLabel(QStringLiteral("Short Cuts"), fraShortCuts);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    auto *help = new QPlainTextEdit(fraShortCuts);
    help->setReadOnly(true);
    help->setPlainText(QStringLiteral(
        "Click a symbol or company to  activate a company, then double click to \n"
        "get Technical Analysis Chart window.\n\n"
        "If you use a right mouse button you can get news, profile, fundamentals, \n"
        "option chain etc...  \n\n"
        "Remember to load historical data before using charts."));
    auto *ok = new QPushButton(QStringLiteral("Ok"), fraShortCuts);
    ok->setObjectName(QStringLiteral("cmdShortCutsOk"));
    connect(ok, &QPushButton::clicked, fraShortCuts, &QFrame::hide);
    auto *layout = new QVBoxLayout(fraShortCuts);
    layout->addWidget(title);
    layout->addWidget(help);
    layout->addWidget(ok, 0, Qt::AlignRight);
    fraShortCuts->hide();
}

void Heksi::startUp(bool firstStart) {
    // Set first: readWindowMemory, INIWriteSetting and saveWindowMemory all use this path.
    appSettings().path = appSettingsPath();
    // Set early, so a close at any later point still saves to this run's settings file.
    startedUp_ = true;
    setWindowTitle(QStringLiteral("%1 - %2").arg(QLatin1String(kTitle), QDir::toNativeSeparators(programFolder())));
    // Defaults are set first, and ReadTechSettings then runs over them.
    SetDefaultTechSettings();
    ReadTechSettings();
    refreshTimer_->arm();
    ReadAppSettings(*quoteClient_, *downloadClient_);
    // Before LoadSymbolFile, so rememberedWidths_ is already filled when LoadSymbolFile calls
    // applyQuoteWidths.
    restoreWindowMemory();
    LoadSymbolFile(appSettings().defaultSymbolFile);
    // The help comes on the first start of a program folder, including one
    // that came with its settings file (such as a demo folder): the settings
    // file remembers that it was shown.
    if (firstStart || !readWindowMemory(appSettings().path).shortCutsShown) {
        fraShortCuts->show();
        fraShortCuts->raise();
        INIWriteSetting(QStringLiteral("window"), QStringLiteral("shortcuts"), QStringLiteral("1"),
                        appSettings().path);
    }
    // The timer first: a notice host that never answers must not hold the
    // refresh back. The notice arrives when it arrives.
    refreshTimer_->start();
    // A zero-delay single shot: the notice is fetched only after startUp returns and the event
    // loop runs.
    QTimer::singleShot(0, this, &Heksi::showVersionNotice);
}

// For each column, a remembered width above 0 wins; otherwise the standard width is used. With no
// saved widths, value(col) returns 0 for every column, so each gets quoteColumnWidth(col).
void Heksi::applyQuoteWidths() {
    for (int col = 0; col < kQuoteColumns; ++col) {
        const int remembered = rememberedWidths_.value(col);
        Grid1->fitColWidth(col, remembered > 0 ? remembered : quoteColumnWidth(col));
    }
}

void Heksi::restoreWindowMemory() {
    const WindowMemory memory = readWindowMemory(appSettings().path);
    // With no saved geometry, the constructor's size stays.
    if (!memory.geometry.isEmpty())
        restoreGeometry(memory.geometry);
    rememberedWidths_ = memory.columnWidths;
    // Lays the controls out again for the restored size.
    layOut();
}

void Heksi::saveWindowMemory() {
    // Only a window started on a program folder has a settings file to keep
    // it in, and one whose folder is gone is not worth a message at closing.
    if (!startedUp_ || !QFileInfo(appSettings().path).dir().exists())
        return;
    // shortCutsShown is stored as true at every save: once the window has closed, the help counts
    // as shown.
    WindowMemory memory;
    memory.geometry = saveGeometry();
    // Saves as many widths as the grid has columns, in the grid's own units.
    for (int col = 0; col < Grid1->cols(); ++col)
        memory.columnWidths.append(Grid1->colWidth(col));
    memory.shortCutsShown = true;
    writeWindowMemory(memory, appSettings().path);
}

void Heksi::followCurrentShare() {
    // Only a found row above 0 is taken. Any other result leaves the grid's current row as it is.
    const int row = quotes_->findRowOfKey(CurrentSymbol);
    if (row > 0)
        Grid1->setRow(row);
}

void Heksi::LoadSymbolFile(const QString &path) {
    // Fills quotes_ through the free function, then fits the column widths to the new cells.
    tarvex::LoadSymbolFile(*quotes_, path);
    applyQuoteWidths();
}

void Heksi::findrow(const QString &symbol, const QString &change, const QString &bid,
                    const QString &ask, const QString &high, const QString &low,
                    const QString &last, const QString &volume) {
    tarvex::findrow(*quotes_, symbol, change, bid, ask, high, low, last, volume);
}

void Heksi::takeCurrentShare() {
    // Column 1 of the current row holds the company and column 0 the symbol; the chart and web
    // pages use both.
    CurrentCompany = Grid1->textMatrix(Grid1->row(), 1);
    CurrentSymbol = Grid1->textMatrix(Grid1->row(), 0);
}

void Heksi::Grid1_Click() {
    // A click on a share only chooses it: rows never move under the pointer
    // between the two clicks of a double click.
    List1->hide();
    takeCurrentShare();
    // Clearing the tool tip stops the usage hint after the first click.
    Grid1->setToolTipText(QString());
}

void Heksi::Grid1_DblClick() {
    // The grid made the cell under the pointer current.
    takeCurrentShare();
    emit chartRequested();
}

void Heksi::Grid1_HeadingClick(int col) {
    List1->hide();
    // Columns 0 and 1 (symbol, company) sort as text A to Z; every other column sorts as numbers,
    // largest first.
    const GridSort order = col <= 1 ? GridSort::StringAscending : GridSort::NumericDescending;
    quotes_->sort(col, order);
    // quoteRefresh_ also gets the column and order.
    quoteRefresh_->sortColumn = col;
    quoteRefresh_->sortOrder = order;
    // The rows moved, so the current share's row is selected again.
    followCurrentShare();
    Grid1->setToolTipText(QString());
}

void Heksi::Grid1_MouseDown(Qt::MouseButton button, int x, int y) {
    // Only a right press opens the list, and never while it is already open.
    if (button != Qt::RightButton || List1->isVisible())
        return;
    // x and y are relative to the grid. Adding the grid's top-left corner places the list in the
    // face's coordinates.
    const QRect grid = Grid1->widget()->geometry();
    // The list is filled afresh on each opening.
    List1->clear();
    for (const char *item : kPopupItems)
        List1->addItem(QLatin1String(item));
    // Height per item in twips, plus the frame above and below. For example, 5 items give 1100
    // twips.
    const int height = twipsToPixels(kPopupItemHeight * List1->count()) + 2 * List1->frameWidth();
    List1->setGeometry(grid.left() + x, grid.top() + y, twipsToPixels(1500), height);
    List1->show();
    List1->raise();
    // Focus goes to the list so that its key presses reach eventFilter.
    List1->setFocus();
}

// The same list a right-button press near the grid's top left corner opens.
void Heksi::cmdPopUp_Click() {
    Grid1_MouseDown(Qt::RightButton, twipsToPixels(100), twipsToPixels(100));
}

void Heksi::cmdOpenSymbols_Click() {
    const OpenFileRequest request{programFolder(), QStringLiteral(".sym"), QStringLiteral("sym"),
                                  QLatin1String(kSymbolFileFilter)};
    const QString chosen = askFileToOpen(this, request);
    // A cancelled dialog changes nothing and fetches nothing.
    if (chosen.isEmpty() || chosen == QLatin1String(".sym"))
        return;
    LoadSymbolFile(chosen);
    emit symbolFileOpened(chosen);
    // Fetches quotes at once for the newly loaded shares.
    cmdRefresh_Click();
}

void Heksi::cmdSettings_Click() {
    // A fresh window each time: it opens with the settings read at start-up.
    if (settingsWindow_)
        settingsWindow_->close();
    settingsWindow_ = new SettingsWindow(*quoteClient_, *downloadClient_, this);
    settingsWindow_->setAttribute(Qt::WA_DeleteOnClose);
    settingsWindow_->show();
    settingsWindow_->raise();
}

void Heksi::layOut() {
    // Layout is worked out in twips. For example, at a width of 11000 the grid is 11000 − 500 −
    // 120 = 10380 wide.
    const int width = pixelsToTwips(centralWidget()->width());
    const int height = pixelsToTwips(centralWidget()->height());
    // A face under 1000 twips high is left as it is.
    if (height < 1000)
        return;
    const int gridWidth = width - 500 - kGridLeft;
    const int report = fraReport && !fraReport->isHidden() ? kReportHeight : 0;
    // For example, a face 7500 twips high gives a grid of 7500 − 1000 − 720 = 5780, or 4280 while
    // the report shows.
    const int gridHeight = height - 1000 - kGridTop - report;
    Grid1->move(kGridLeft, kGridTop, gridWidth, gridHeight);
    if (fraReport)
        fraReport->setGeometry(twipsToPixels(kGridLeft), twipsToPixels(kGridTop + gridHeight + 60),
                               twipsToPixels(gridWidth), twipsToPixels(kReportHeight - 120));
    const QRect face = centralWidget()->rect();
    // The help frame is at most 7200 × 3600 twips, and always at least 40 pixels smaller than the
    // face, so it stays inside it.
    const QSize help(std::min(face.width() - 40, twipsToPixels(7200)),
                     std::min(face.height() - 40, twipsToPixels(3600)));
    fraShortCuts->setGeometry(QRect(face.center() - QPoint(help.width() / 2, help.height() / 2), help));
    // The market, link and simulator controls are placed from the same face size in twips.
    layOutMarketControls(width, height);
    layOutLinkControls(width, height);
    placeSimulatorLabel(width, height);
}

void Heksi::resizeEvent(QResizeEvent *event) {
    QMainWindow::resizeEvent(event);
    layOut();
}

void Heksi::closeEvent(QCloseEvent *event) {
    // Saved first, while the geometry is still that of the open window.
    saveWindowMemory();
    // A download or refresh under way ends; its shares keep their files.
    cmdStop_Click();
    closeChartWindow();
    // Windows connected to closing, such as the share selection window, close here.
    emit closing();
    if (settingsWindow_)
        settingsWindow_->close();
    closeTechSettingsDialog();
    if (scanWindow_)
        scanWindow_->close();
    QMainWindow::closeEvent(event);
}

bool Heksi::eventFilter(QObject *watched, QEvent *event) {
    // lblNewVersion has this filter installed so that its double click can be caught; a plain
    // QLabel has no signal for it.
    if (watched == lblNewVersion && event->type() == QEvent::MouseButtonDblClick) {
        lblNewVersion_DblClick();
        return true;
    }
    if (watched == List1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // These keys close the list and are consumed. Other keys, and all events of other objects,
        // go to QMainWindow.
        if (key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter) {
            List1->hide();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

}  // namespace tarvex
