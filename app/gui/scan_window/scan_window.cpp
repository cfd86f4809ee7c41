/*
 * Builds the scan window's controls at fixed twip positions; the scans first run when Form_Load
 * calls Command1_Click. Each run gets a fresh Scanner from scanner(). Its callbacks send hits to
 * addHit and unreadable shares to unreadable_, and the scanner is destroyed when the run ends. A
 * click on a result line shows its signal's explanation, while a double click, or a single click
 * in List2, opens that share's chart through openChartOf. closeEvent stops a running scanner, and
 * resizeEvent ties the explanation and the end of the picture list to the window's bottom edge.
 */
#include "gui/scan_window/scan_window.h"

#include "core/cell_table.h"
#include "core/program_folder.h"
#include "core/share_lists.h"
#include "core/text_routines.h"
#include "files/ini_settings.h"
#include "gui/chart_window/chart_window.h"
#include "gui/scan_window/signal_pictures.h"
#include "gui/widgets/grid_control.h"
#include "platform/busy_pointer.h"
#include "platform/message.h"
#include "platform/twips.h"
#include "scanner/scanner.h"

#include <QCloseEvent>
#include <QDir>
#include <QFontMetrics>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <pictolist/control_factory.h>
#include <pictolist/custom_list_box.h>

namespace tarvex {

namespace {

// Geometry in twips.
constexpr int kMargin = 120;
// The picture list ends 2200 twips above the window's bottom edge and the
// explanation starts 1850 above it: from this top the two do not overlap.
constexpr int kListTop = 330;
constexpr int kPictureListWidth = 5200;
// The right-hand column starts at 120 + 5200 + 120 = 5440 twips, so the default width is 5440 +
// 3600 + 120 = 9160 twips.
constexpr int kRightLeft = kMargin + kPictureListWidth + 120;
constexpr int kRightWidth = 3600;
constexpr int kDefaultWidth = kRightLeft + kRightWidth + kMargin;
constexpr int kDefaultHeight = 7800;
// The resize rules: from this height on, the explanation sits this far above
// the window's bottom edge and the picture list ends this far above it.
constexpr int kMinResizeHeight = 1000;
// At the default height of 7800, the picture list runs from 330 to 330 + 5600 = 5930 twips and the
// explanation from 5950 to 7450.
constexpr int kExplanationFromBottom = 1850;
constexpr int kPictureListFromBottom = 2200;
constexpr int kExplanationHeight = 1500;
// The scan grid's second column.
constexpr int kGridColumn1Width = 3700;
// Room beside a result list line's text, in pixels.
constexpr int kLineMargin = 6;
// At most this many unreadable shares are named in the message.
constexpr int kMaxNamedShares = 20;

const char kInitialText[] = "Click once you get explanation, Double click ,shows Chart\n";
const char kHighVolumeRemark[] = ", maybe support conclusion.";

void place(QWidget *widget, int left, int top, int width, int height) {
    widget->setGeometry(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width),
                        twipsToPixels(height));
}

// Only the left edge is in twips; the label is kSignalPictureSize pixels square, and Form_Load
// later reads its pixmap back to fill the picture list.
QLabel *pictureLabel(QWidget *parent, const char *name, SignalPicture kind, const QString &tip, int left) {
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setPixmap(signalPicture(kind));
    label->setToolTip(tip);
    label->setGeometry(twipsToPixels(left), twipsToPixels(30), kSignalPictureSize, kSignalPictureSize);
    return label;
}

// Takes piece n of a tab-separated result line through GetPieces; openChartOf reads piece 1 as the
// symbol and explain reads piece 2 as the signal name.
QString field(const QString &line, int n) { return GetPieces(line, QStringLiteral("\t"), n, n); }

}  // namespace

frmScanStocks::frmScanStocks(CellTable &quotes, RefreshTimer *timer, QWidget *parent)
    : QWidget(parent, Qt::Window), quotes_(quotes), timer_(timer) {
    setObjectName(QStringLiteral("frmScanStocks"));
    setWindowTitle(QStringLiteral("Scan"));

    Label1 = new QLabel(QStringLiteral("Chart patterns / Candle sticks  / buy & sell signals"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);
    place(Label1, kMargin, 30, 5200, 270);

    Image1 = pictureLabel(this, "Image1", SignalPicture::Buy, QStringLiteral("Buy"), 5500);
    Image2 = pictureLabel(this, "Image2", SignalPicture::Sell, QStringLiteral("Sell"), 5820);
    Image3 = pictureLabel(this, "Image3", SignalPicture::Neutral, QStringLiteral("Neutral"), 6140);

    Command1 = new QPushButton(QStringLiteral("Suorita"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    // Sits below List2, which spans 3150 to 4050 twips from the top, so the button starts at 4170.
    place(Command1, kRightLeft, kListTop + 3840, 1500, 400);
    connect(Command1, &QPushButton::clicked, this, &frmScanStocks::Command1_Click);

    CustomListBox1 = qobject_cast<pictolist::CustomListBox *>(
        pictolist::createControl(QLatin1String(pictolist::kCustomListBoxId), this));
    CustomListBox1->setObjectName(QStringLiteral("CustomListBox1"));
    place(CustomListBox1, kMargin, kListTop, kPictureListWidth, kDefaultHeight - kPictureListFromBottom);
    connect(CustomListBox1, &pictolist::CustomListBox::Click, this, &frmScanStocks::CustomListBox1_Click);
    connect(CustomListBox1, &pictolist::CustomListBox::DblClick, this,
            &frmScanStocks::CustomListBox1_DblClick);

    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    place(List1, kRightLeft, kListTop, kRightWidth, 2700);
    connect(List1, &QListWidget::itemClicked, this, &frmScanStocks::List1_Click);
    connect(List1, &QListWidget::itemDoubleClicked, this, &frmScanStocks::List1_DblClick);

    List2 = new QListWidget(this);
    List2->setObjectName(QStringLiteral("List2"));
    place(List2, kRightLeft, kListTop + 2820, kRightWidth, 900);
    connect(List2, &QListWidget::itemClicked, this, &frmScanStocks::List2_Click);

    MSHFlexGrid1 = new GridControl(this);
    MSHFlexGrid1->widget()->setObjectName(QStringLiteral("MSHFlexGrid1"));
    MSHFlexGrid1->move(kRightLeft, kListTop + 4400, kRightWidth, 700);
    // The candlestick scan shapes it, but it never holds data: not shown.
    MSHFlexGrid1->widget()->hide();

    Text1 = new QPlainTextEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setReadOnly(true);
    Text1->setPlainText(QLatin1String(kInitialText));
    // A read-only QPlainTextEdit gives no click signal, so eventFilter catches a press on its
    // viewport and hides the text.
    Text1->viewport()->installEventFilter(this);
    place(Text1, kMargin, kDefaultHeight - kExplanationFromBottom, kDefaultWidth - 2 * kMargin,
          kExplanationHeight);

    resize(twipsToPixels(kDefaultWidth), twipsToPixels(kDefaultHeight));
}

frmScanStocks::~frmScanStocks() = default;

// Created on first use and reset at the end of Command1_Click, so each run starts with a new
// scanner whose callbacks write into this window.
Scanner &frmScanStocks::scanner() {
    if (!scanner_) {
        scanner_ = std::make_unique<Scanner>(quotes_, timer_);
        scanner_->onHit = [this](const ScanHit &hit) { addHit(hit); };
        scanner_->onSkipped = [this](const SkippedShare &share) {
            unreadable_.append(share.symbol + QStringLiteral(": ") + share.reason);
        };
    }
    return *scanner_;
}

// The pictures are added in the order Buy, Sell, Neutral before any hit can reach the picture
// list; relative paths used afterwards resolve in the program folder.
void frmScanStocks::Form_Load() {
    CustomListBox1->AddImage(Image1->pixmap());
    CustomListBox1->AddImage(Image2->pixmap());
    CustomListBox1->AddImage(Image3->pixmap());
    QDir::setCurrent(programFolder());
    Command1_Click();
}

void frmScanStocks::Command1_Click() {
    // A call during a run returns at once; scanning_ is also what the main window checks before
    // replacing this window.
    if (scanning_)
        return;
    scanning_ = true;
    Command1->setEnabled(false);
    unreadable_.clear();
    {
        BusyPointer busy;
        scanner();
        // stopped() is checked before each scan, so a stop from closeEvent skips every scan not
        // yet started.
        for (void (frmScanStocks::*scan)() : {&frmScanStocks::ScanCandle, &frmScanStocks::ScanRSI,
                                              &frmScanStocks::ScanUltimate, &frmScanStocks::ScanWMA,
                                              &frmScanStocks::ScanWilliams})
            if (!scanner_->stopped())
                (this->*scan)();
        MSHFlexGrid1->setCol(0);
    }
    // Read before reset(), which destroys the scanner.
    const bool stopped = scanner_->stopped();
    scanner_.reset();
    Command1->setEnabled(true);
    scanning_ = false;
    // There is no message when every share was read, or when closing the window stopped the run.
    if (unreadable_.isEmpty() || stopped)
        return;
    // Example: 25 unreadable shares give 20 named lines plus "... and 5 more".
    QStringList named = unreadable_.mid(0, kMaxNamedShares);
    if (unreadable_.size() > kMaxNamedShares)
        named.append(QStringLiteral("... and %1 more").arg(unreadable_.size() - kMaxNamedShares));
    showMessage(QStringLiteral("These shares were left out of the scan (load their historical data "
                               "first):\n") +
                    named.join(QLatin1Char('\n')),
                QStringLiteral("Scan"), MessageKind::Warning);
}

// Only this scan gives the hidden grid its three columns and column 1's width, and it does so
// before running.
void frmScanStocks::ScanCandle() {
    MSHFlexGrid1->setCols(3);
    MSHFlexGrid1->setColWidth(1, kGridColumn1Width);
    scanner().ScanCandle();
}
void frmScanStocks::ScanRSI() { scanner().ScanRSI(); }
void frmScanStocks::ScanUltimate() { scanner().ScanUltimate(); }
void frmScanStocks::ScanWMA() { scanner().ScanWMA(); }
void frmScanStocks::ScanWilliams() { scanner().ScanWilliams(); }

// Every hit becomes a List1 line carrying its volume percentage, which explain reads later; only
// hits marked inPictureList also go to the picture list, with their own text and picture.
void frmScanStocks::addHit(const ScanHit &hit) {
    auto *item = new QListWidgetItem(hit.line, List1);
    item->setData(Qt::UserRole, hit.volumePercent);
    // Each line measured once here, so that the list does not measure every
    // line again whenever it grows.
    const QFontMetrics metrics(List1->font());
    const int width = metrics.boundingRect(QRect(), Qt::TextExpandTabs, hit.line).width();
    // Tabs are expanded so the width matches the drawn line; for example, a 200-pixel line gets a
    // 212-pixel hint, 2 pixels taller than the font.
    item->setSizeHint(QSize(width + 2 * kLineMargin, metrics.height() + 2));
    if (hit.inPictureList)
        CustomListBox1->AddItem(hit.pictureLine, hit.picture);
}

// The signal name is the INI section and "expl" the key in the program folder's candle file; an
// empty result still replaces the text but leaves the box as it is. The remark reads the List1 row
// at position, whichever list was clicked: 250 adds it, 190 does not.
void frmScanStocks::explain(const QString &line, int position) {
    QString signal = field(line, 2);
    // Otherwise the spaces padding the field would become part of the section name.
    while (signal.endsWith(QLatin1Char(' ')))
        signal.chop(1);
    const QString text =
        INIGetSettingString(signal, QStringLiteral("expl"), inProgramFolder(QLatin1String(kCandleFile)));
    Text1->setPlainText(text);
    if (!text.isEmpty())
        Text1->show();
    // A position without a List1 line leaves the text as it is.
    if (position >= 0 && position < List1->count() &&
        List1->item(position)->data(Qt::UserRole).toInt() > kHighVolumePercent)
        Text1->setPlainText(Text1->toPlainText() + QLatin1String(kHighVolumeRemark));
}

// Any open chart is closed first, even when the line has no symbol. Only a row above 0 from
// FindSymbolIndex moves the quote table's current cell and sets CurrentCompany; otherwise
// CurrentCompany keeps its earlier value, while CurrentSymbol still changes.
void frmScanStocks::openChartOf(const QString &line) {
    closeChartWindow();
    const QString symbol = field(line, 1);
    if (symbol.isEmpty())
        return;
    const int row = FindSymbolIndex(symbol);
    if (row > 0) {
        quotes_.setCurrentCell(row, 1);
        CurrentCompany = quotes_.textMatrix(row, 1);
    }
    CurrentSymbol = symbol;
    OpenChart();
}

void frmScanStocks::List1_Click() {
    const int position = List1->currentRow();
    if (position >= 0)
        explain(List1->item(position)->text(), position);
}

void frmScanStocks::CustomListBox1_Click() {
    // List() gives nothing for an index without a line, and the click is then ignored.
    const short position = CustomListBox1->Listindex();
    if (const auto line = CustomListBox1->List(position))
        explain(*line, position);
}

void frmScanStocks::List1_DblClick() {
    if (List1->currentItem())
        openChartOf(List1->currentItem()->text());
}

void frmScanStocks::CustomListBox1_DblClick() {
    if (const auto line = CustomListBox1->List(CustomListBox1->Listindex()))
        openChartOf(*line);
}

void frmScanStocks::List2_Click() {
    if (List2->currentItem())
        openChartOf(List2->currentItem()->text());
}

void frmScanStocks::Text1_Click() { Text1->hide(); }

// Below 1000 twips nothing moves. Otherwise the explanation keeps its left edge and height and
// stretches to the window's width less both margins, while the picture list keeps its width.
// Example at 9000 twips: the explanation's top is at 7150 and the list is 6800 twips high.
void frmScanStocks::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    const int heightTwips = pixelsToTwips(height());
    if (heightTwips < kMinResizeHeight)
        return;
    Text1->move(Text1->x(), twipsToPixels(heightTwips - kExplanationFromBottom));
    Text1->resize(std::max(0, width() - 2 * twipsToPixels(kMargin)), Text1->height());
    CustomListBox1->resize(CustomListBox1->width(),
                           std::max(0, twipsToPixels(heightTwips - kPictureListFromBottom)));
}

// Stopping makes the loop in Command1_Click skip the remaining scans and the warning about
// unreadable shares.
void frmScanStocks::closeEvent(QCloseEvent *event) {
    // A scan in progress ends with the share in hand.
    if (scanner_)
        scanner_->stop();
    QWidget::closeEvent(event);
}

bool frmScanStocks::eventFilter(QObject *watched, QEvent *event) {
    if (watched == Text1->viewport() && event->type() == QEvent::MouseButtonPress)
        Text1_Click();
    return QWidget::eventFilter(watched, event);
}

}  // namespace tarvex
