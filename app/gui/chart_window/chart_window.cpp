/*
 * Runs the single chart window: it builds the picture, readout labels, support and resistance
 * table, arrow pictures and menus, and lays them out from twips converted to pixels. Keys, wheel
 * notches, arrow presses and menu commands all go through sendChartKey, which lets the chart
 * module paint and then calls afterRepaint to redraw the pivots and the readout. Presses on the
 * picture are filtered here: a press that moves a few pixels scrolls ChartView from the range
 * saved at the press, and a press released without moving becomes a trend line click. The window
 * reads and writes the chart module's globals (ChartView, ChartBars, ChartLayout, ChartScreen) and
 * is tracked by g_chartWindow. Closing it stores its place in SavedChartPos and calls CloseChart
 * once. OpenChart orders the steps: close any old window, AllocateChart, create, place, Form_Load,
 * then show or close.
 */
#include "gui/chart_window/chart_window.h"

#include "chart/chart_module.h"
#include "chart/chart_navigation.h"
#include "chart/chart_print.h"
#include "chart/chart_save.h"
#include "chart/crosshair_readout.h"
#include "chart/pivots.h"
#include "chart/tech_settings.h"
#include "core/share_lists.h"
#include "gui/chart_window/tech_settings_dialog.h"
#include "gui/widgets/arrow_pictures.h"
#include "platform/message.h"
#include "platform/twips.h"

#include <QCheckBox>
#include <QDir>
#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPrintDialog>
#include <QPrinter>
#include <QToolTip>
#include <QWheelEvent>
#include <cmath>

namespace tarvex {

// Stays zero until a window closes; OpenChart applies it only when left is above 0, so the first
// window of a run gets the default size.
ChartWindowPosition SavedChartPos;

namespace {

// Layout in twips.
constexpr int kDefaultWidth = 13500;
constexpr int kDefaultHeight = 9000;
// Also the room under the picture: the picture is the window height less this, and the labels and
// the arrow row sit in it.
constexpr int kMinHeight = 1455;     // below it the window is not laid out
constexpr int kSideRoom = 400;       // window width less the picture width
constexpr int kPictureLeft = 120;
constexpr int kPictureTop = 0;
constexpr int kLabelHeight = 255;
constexpr int kPatternWidth = 4200;  // width of the pattern label
constexpr int kArrowSize = 300;
constexpr int kCrossLineTop = 15;
constexpr int kTableGap = 300;       // between the check box and the table
// Below this size the readout and the support and resistance table would no
// longer fit beside each other under the chart.
constexpr int kMinWidth = 12900;
// Enforced through setMinimumSize; kMinHeight only guards the layout.
constexpr int kMinHeight2 = 7800;
// A press becomes a drag once the pointer has moved this many pixels.
constexpr int kDragDistance = 4;
// Wheel deltas are summed in pictureEvent, so wheels that report smaller steps still zoom once per
// 120 in total.
constexpr int kWheelStep = 120;      // one notch of the wheel

// A QPointer, so it reads null once the window deleted by WA_DeleteOnClose is gone.
QPointer<frmChart> g_chartWindow;

int px(int twips) { return twipsToPixels(twips); }

// Platform virtual key code of a key the chart answers to, 0 for others.
int virtualKey(const QKeyEvent &event) {
    switch (event.key()) {
    case Qt::Key_End: return kKeyEnd;
    case Qt::Key_Home: return kKeyHome;
    case Qt::Key_Left: return kKeyLeft;
    case Qt::Key_Right: return kKeyRight;
    case Qt::Key_Plus:
    case Qt::Key_Equal: return kKeyZoomIn;
    case Qt::Key_Minus: return kKeyZoomOut;
    default: return 0;
    }
}

QLabel *tableLabel(QWidget *parent, const char *name) {
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

}  // namespace

// The picture, labels and menus must exist before resize and layOutControls, and the layout must
// be done before levelLeft_ is read from the picture width. levelLeft_ is set only here, not on
// later resizes.
frmChart::frmChart(QWidget *parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("frmChart"));
    setWindowTitle(titleFor(CurrentSymbol, CurrentCompany));
    setAttribute(Qt::WA_DeleteOnClose);
    setMinimumSize(px(kMinWidth), px(kMinHeight2));
    auto *face = new QWidget(this);
    setCentralWidget(face);

    Picchart = new PictureArea(face);
    // pointer_ is kept so afterRepaint can redo the readout for the bar now under a pointer that
    // has not moved.
    connect(Picchart, &PictureArea::mouseMoved, this, [this](QPoint at) {
        pointer_ = at;
        Picchart_MouseMove(at.x(), at.y());
    });
    // Presses, drags and the wheel are read here: a click (a press released
    // where it was made) draws trend lines, a drag scrolls.
    Picchart->installEventFilter(this);

    // Read-only and without focus, so keys still reach the window; Form_Load fills it with the
    // company and layOutControls raises it over the top of the picture.
    txtLabel9 = new QLineEdit(face);
    txtLabel9->setObjectName(QStringLiteral("txtLabel9"));
    txtLabel9->setReadOnly(true);
    txtLabel9->setFrame(false);
    txtLabel9->setFocusPolicy(Qt::NoFocus);
    txtLabel9->setAlignment(Qt::AlignCenter);
    txtLabel9->setStyleSheet(QStringLiteral("background: #e0e0e0; font-weight: bold;"));

    lblstatus = new QLabel(face);
    lblstatus->setObjectName(QStringLiteral("lblstatus"));
    lblstatus->setToolTip(QStringLiteral("The bar under the pointer"));
    candlests = new QLabel(face);
    candlests->setObjectName(QStringLiteral("candlests"));
    candlests->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    candlests->setStyleSheet(QStringLiteral("color: #000080;"));

    Frame1 = new QFrame(face);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFrameShape(QFrame::Box);
    Frame1->setAutoFillBackground(true);
    // One row under the chart, lowest level first, so it never covers bars.
    auto *table = new QHBoxLayout(Frame1);
    table->setContentsMargins(6, 1, 6, 1);
    table->setSpacing(16);
    txtres2 = tableLabel(Frame1, "txtres2");
    txtres1 = tableLabel(Frame1, "txtres1");
    txtsup1 = tableLabel(Frame1, "txtsup1");
    txtsup2 = tableLabel(Frame1, "txtsup2");
    for (QLabel *label : {txtsup2, txtsup1, txtres1, txtres2})
        table->addWidget(label);
    // Hidden until Check1 is checked, through the toggled connection below.
    Frame1->hide();

    Check1 = new QCheckBox(QStringLiteral("Show S/R  table"), face);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check1->setFocusPolicy(Qt::NoFocus);
    connect(Check1, &QCheckBox::toggled, Frame1, &QWidget::setVisible);

    Image1 = new QLabel(face);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(arrowPicture(ArrowDirection::Left, px(kArrowSize)));
    Image1->setToolTip(QStringLiteral("Back half a screen"));
    // Both arrows are filtered so that a press sends kKeyLeft or kKeyRight in eventFilter.
    Image1->installEventFilter(this);
    Image2 = new QLabel(face);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setPixmap(arrowPicture(ArrowDirection::Right, px(kArrowSize)));
    Image2->setToolTip(QStringLiteral("Forward half a screen"));
    Image2->installEventFilter(this);

    buildMenus();
    resize(px(kDefaultWidth), px(kDefaultHeight));
    layOutControls();
    levelLeft_ = pivotLineLeft(Picchart->width());
    g_chartWindow = this;
}

// A window deleted without a closeEvent still frees the chart; closed_ stops a second CloseChart
// after closeEvent.
frmChart::~frmChart() {
    if (!closed_)
        CloseChart();
}

void frmChart::buildMenus() {
    // Real separators; a menu collapses the one that leads it.
    const auto separator = [](QMenu *menu) { menu->addSeparator(); };
    QMenu *commands = menuBar()->addMenu(QStringLiteral("&Commands"));
    commands->setObjectName(QStringLiteral("mnuCmd"));
    separator(commands);
    mnuPrint = commands->addAction(QStringLiteral("&Print Chart"), this, &frmChart::printChart);
    separator(commands);
    mnuSaveChart = commands->addAction(QStringLiteral("Save Chart to file"), this,
                                       [this] { mnuSaveChart_Click(); });
    mnuSaveChart->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    separator(commands);
    commands->addAction(QStringLiteral("&Help"));
    separator(commands);
    mnuExit = commands->addAction(QStringLiteral("&Close"), this, &QWidget::close);

    QMenu *view = menuBar()->addMenu(QStringLiteral("&Settings"));
    view->setObjectName(QStringLiteral("mnuView"));
    mnuTechSet = view->addAction(QStringLiteral("&Technical Analysis Parameters"), this,
                                 [] { openTechSettingsDialog(); });
    mnuTechSet->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
    mnuZoomIn = view->addAction(QStringLiteral("&Zoom In           +"), this,
                                [this] { sendChartKey(kKeyZoomIn); });
    mnuZoomOut = view->addAction(QStringLiteral("&Zoom Out            -"), this,
                                 [this] { sendChartKey(kKeyZoomOut); });
    // Only repaints the current picture; nothing is recomputed.
    mnuRefresh = view->addAction(QStringLiteral("Refresh"), Picchart,
                                 [this] { Picchart->update(); });
}

// "ABC" and "Acme" give "ABC  Acme - Historical Chart"; an empty symbol gives "Acme - Historical
// Chart"; both empty give "Historical Chart".
QString frmChart::titleFor(const QString &symbol, const QString &company) {
    QString title = symbol;
    if (!company.isEmpty())
        title += (title.isEmpty() ? QString() : QStringLiteral("  ")) + company;
    return title.isEmpty() ? QStringLiteral("Historical Chart")
                           : title + QStringLiteral(" - Historical Chart");
}

void frmChart::Form_Load() {
    LineStart = QPoint(0, 0);
    // Lays the picture out before LoadChartData receives it.
    layOutControls();
    const int16_t status = LoadChartData(CurrentSymbol, *Picchart);
    // Both the status and ChartLoaded must hold; otherwise loaded_ stays false and OpenChart
    // closes the window.
    loaded_ = status == TQ_OK && ChartLoaded;
    if (!loaded_)
        return;
    for (int i = 0; i < 3; ++i)
        sendChartKey(kKeyZoomIn);
    // A short history is drawn in fewer, wider slots.
    if (ChartBars.barsize > 0 && ChartBars.barsize < ChartView.perscreen) {
        // With plotleft 10 and plotright 609 the plot is 600 pixels; for 40 bars the range then
        // ends at bar 39, using the spacing of perscreen slots over those 600 pixels.
        const int plotWidth = ChartLayout.plotright - ChartLayout.plotleft + 1;
        ChartView = rangeEndingAt(ChartBars.barsize - 1, ChartBars.barsize, plotWidth,
                                  pixelsPerBar(plotWidth, ChartView.perscreen));
        Picchart->paint([](TqSurface *dc) { PaintVisibleBars(dc); });
        afterRepaint();
    }
    txtLabel9->setText(CurrentCompany);
    Drawsupres();
}

// ChartKey reports whether it painted; only then are the pivots and the readout redone, so keys
// with no effect leave them alone.
void frmChart::sendChartKey(int key) {
    bool painted = false;
    Picchart->paint([key, &painted](TqSurface *dc) { painted = ChartKey(dc, key); });
    if (painted)
        afterRepaint();
}

// Called by the settings dialog after OK, so the new globals take effect at once.
void frmChart::rebuildChart() {
    BuildChartInto(*Picchart);
    afterRepaint();
}

void frmChart::afterRepaint() {
    // pointer_ is empty until the pointer first crosses the picture; until then only the pivots
    // are redrawn.
    Drawsupres();
    if (pointer_)
        Picchart_MouseMove(pointer_->x(), pointer_->y());
}

void frmChart::Drawsupres() {
    // With no levels, the lines and the four table texts keep what they last showed.
    const auto levels = pivotLevels(ChartBars, PivotDays);
    if (!levels)
        return;
    // Only the first support and first resistance get lines; the second levels appear only in the
    // table.
    const PivotLineHeights lines = pivotLineHeights(*levels, ChartLayout);
    const auto place = [&](PictureArea::Level &level, const std::optional<int> &y) {
        if (ShowPivotLines && y)
            Picchart->setLevel(level, levelLeft_, *y);
        else
            level.shown = false;
    };
    place(Picchart->support1, lines.support1);
    place(Picchart->resistance1, lines.resistance1);
    Picchart->update();
    const PivotTexts texts = pivotTexts(*levels);
    txtsup1->setText(texts.support1);
    txtsup2->setText(texts.support2);
    txtres1->setText(texts.resistance1);
    txtres2->setText(texts.resistance2);
}

// The cross line moves even over the scale. When there is no readout lblstatus keeps its last
// text, and when the readout has no patterns the pattern label and tooltip keep theirs.
void frmChart::Picchart_MouseMove(int x, int y) {
    Picchart->moveCrossLine(x, px(kCrossLineTop));
    const auto readout = readoutAt(x, y);
    if (!readout) {
        // Over the scale or the date strip there is no bar to name.
        Picchart->setToolTip(QString());
        QToolTip::hideText();
        return;
    }
    lblstatus->setText(readout->status);
    if (readout->patterns) {
        const QString names = readout->patterns->trimmed();
        candlests->setText(names);
        Picchart->setToolTip(names);
        // A tip already showing follows the bar, and goes where there is none.
        if (names.isEmpty())
            QToolTip::hideText();
        else if (QToolTip::isVisible())
            QToolTip::showText(Picchart->mapToGlobal(QPoint(x, y)), names, Picchart);
    }
}

void frmChart::Picchart_MouseDown(int x, int y) {
    const QPoint at(x, y);
    // An x of 0 means no start, so a first click at x 0 leaves none and the next click starts the
    // line again.
    if (LineStart.x() != 0) {
        Picchart->drawTrendLine(LineStart, at);
        LineStart = QPoint(0, 0);
    } else {
        LineStart = at;
    }
}

// An empty path means failure; the warning then names the file through chartBitmapName, since
// there is no path to show.
QString frmChart::mnuSaveChart_Click() {
    const QString path = saveChartBitmap(Picchart->image(), CurrentSymbol);
    if (path.isEmpty())
        showMessage(QStringLiteral("The chart could not be saved as ") +
                        chartBitmapName(CurrentSymbol),
                    QStringLiteral("Tarvex"), MessageKind::Warning);
    else
        showMessage(QStringLiteral("The chart was saved as ") + QDir::toNativeSeparators(path),
                    QStringLiteral("Tarvex"));
    return path;
}

void frmChart::printChart() {
    // With no records there is nothing to print and no dialog opens; a cancelled dialog also
    // returns quietly.
    if (ChartBars.reccnt == 0)
        return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(QPageLayout::Landscape);
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (!PrintChart(printer))
        showMessage(QStringLiteral("The chart could not be printed."), QStringLiteral("Tarvex"),
                    MessageKind::Warning);
}

// For the default 13500 by 9000 twips the picture is 13100 by 7545 twips (window less kSideRoom
// and kMinHeight), at least 1 pixel each way. Labels go 100 twips below it, and the arrow row 50
// twips below the labels.
void frmChart::layOutControls() {
    const int width = pixelsToTwips(this->width());
    const int height = pixelsToTwips(this->height());
    if (height < kMinHeight)
        return;
    Picchart->move(px(kPictureLeft), px(kPictureTop));
    Picchart->resizePicture(QSize(std::max(1, px(width - kSideRoom)), std::max(1, px(height - kMinHeight))));
    const QRect pic = Picchart->geometry();

    txtLabel9->setGeometry(pic.left() + 1, pic.top() + 1, pic.width() - 2, px(kLabelHeight));
    const int labelTop = pic.height() + px(100);
    // The pattern label takes the right part, at most half the picture; the status label gets the
    // rest.
    const int patternWidth = std::min(px(kPatternWidth), pic.width() / 2);
    candlests->setGeometry(pic.left() + pic.width() - patternWidth, labelTop, patternWidth,
                           px(kLabelHeight));
    lblstatus->setGeometry(pic.left(), labelTop, pic.width() - patternWidth, px(kLabelHeight));
    const int rowTop = labelTop + px(kLabelHeight) + px(50);
    Image1->setGeometry(pic.left(), rowTop, px(kArrowSize), px(kArrowSize));
    Image2->setGeometry(pic.left() + pic.width() - px(kArrowSize), rowTop, px(kArrowSize),
                        px(kArrowSize));
    Check1->adjustSize();
    Check1->move(pic.left() + px(kArrowSize) + px(200),
                 rowTop + (px(kArrowSize) - Check1->height()) / 2);
    // The table in the same row, between the check box and the right arrow.
    Frame1->adjustSize();
    const int tableLeft = Check1->geometry().right() + px(kTableGap);
    // The table's width is clipped to the room before the right arrow, and to 0 when there is
    // none.
    const int tableRoom = Image2->x() - px(kTableGap) - tableLeft;
    Frame1->setGeometry(tableLeft, rowTop + (px(kArrowSize) - Frame1->height()) / 2,
                        std::max(0, std::min(Frame1->width(), tableRoom)), Frame1->height());
    txtLabel9->raise();
}

// On a resize the spacing per bar is kept and the number of bars in view changes instead.
void frmChart::keepBarSpacing() {
    if (centralWidget()->width() - 2 * Picchart->x() <= 0 || ChartBars.reccnt <= 0 ||
        ChartView.perscreen <= 0 || ChartScreen.nlines <= 0)
        return;
    // The plot keeps its distance from the picture's edges; only its width
    // changes with the picture's.
    const int oldPlot = ChartLayout.plotright - ChartLayout.plotleft + 1;
    const int spacing = std::max(1, pixelsPerBar(oldPlot, ChartView.perscreen));
    // The old plot width changes by the gap between the new inner right edge (innerWidth - 1) and
    // ChartScreen.right: 600 + 900 - 1 - 799 gives 700.
    const int plotWidth = oldPlot + Picchart->innerWidth() - 1 - ChartScreen.right;
    const int total = ChartBars.barsize;
    // Slots that fit whole, so the bars fill the new width; the newest bars
    // stay in sight when they were.
    VisibleRange range = rangeEndingAt(ChartView.first + slotsFor(plotWidth, spacing) - 1, total,
                                       plotWidth, spacing);
    if (ChartView.last == total - 1)
        range = rangeEndingAt(total - 1, total, plotWidth, spacing);
    ChartView = range;
}

void frmChart::resizeEvent(QResizeEvent *event) {
    QMainWindow::resizeEvent(event);
    // Before a load there are no bars to keep or rebuild, so only the controls move.
    if (!loaded_ || !ChartLoaded) {
        layOutControls();
        return;
    }
    // The same bound as in layOutControls; below it the chart is left as it was.
    if (pixelsToTwips(height()) < kMinHeight)
        return;
    layOutControls();
    keepBarSpacing();
    if (ChartBars.reccnt != 0)
        BuildChartInto(*Picchart);
    // The cross line stays at its x, with its top set again for the new size.
    if (const auto x = Picchart->crossLineX())
        Picchart->moveCrossLine(*x, px(kCrossLineTop));
    afterRepaint();
}

void frmChart::keyPressEvent(QKeyEvent *event) {
    const QString text = event->text();
    // "e" or "E" closes the window before any other key handling.
    if (text == QLatin1String("e") || text == QLatin1String("E")) {
        close();
        return;
    }
    if (const int key = virtualKey(*event)) {
        sendChartKey(key);
        return;
    }
    QMainWindow::keyPressEvent(event);
}

bool frmChart::eventFilter(QObject *watched, QEvent *event) {
    // Arrow presses are consumed and step half a screen through sendChartKey.
    if (event->type() == QEvent::MouseButtonPress && (watched == Image1 || watched == Image2)) {
        sendChartKey(watched == Image1 ? kKeyLeft : kKeyRight);
        return true;
    }
    if (watched == Picchart && pictureEvent(event))
        return true;
    return QMainWindow::eventFilter(watched, event);
}

// A true result consumes the event; false lets the picture see it, so its mouseMoved still fires.
bool frmChart::pictureEvent(QEvent *event) {
    switch (event->type()) {
    case QEvent::Wheel: {
        auto *wheel = static_cast<QWheelEvent *>(event);
        wheelDelta_ += wheel->angleDelta().y();
        // The sum keeps its remainder and sign: 240 gives two zoom-ins, and -130 gives one
        // zoom-out and leaves -10.
        while (std::abs(wheelDelta_) >= kWheelStep) {
            sendChartKey(wheelDelta_ > 0 ? kKeyZoomIn : kKeyZoomOut);
            wheelDelta_ -= wheelDelta_ > 0 ? kWheelStep : -kWheelStep;
        }
        return true;
    }
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton)
            return false;
        pressAt_ = mouse->position().toPoint();
        // The range at the press is the base of every drag step, so each move scrolls by the whole
        // distance from the press and rounding does not add up.
        pressRange_ = ChartView;
        dragging_ = false;
        return true;
    }
    case QEvent::MouseMove: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (!pressAt_ || !(mouse->buttons() & Qt::LeftButton))
            return false;
        const int dx = mouse->position().toPoint().x() - pressAt_->x();
        // The threshold only counts before the drag starts; once dragging, any dx scrolls.
        if (!dragging_ && std::abs(dx) < kDragDistance)
            return false;
        dragging_ = true;
        // The bars follow the pointer: dragging right brings older bars in.
        const int width = std::max<int>(1, ChartLayout.barwidth);
        VisibleRange range = pressRange_;
        // dx is turned into whole bars: 25 pixels at a bar width of 10 rounds to 3 bars.
        scrollBy(range, static_cast<int>(std::lround(static_cast<double>(dx) / width)), ChartBars.barsize);
        // It repaints only when the scroll moved the first bar, and then redraws the pivots
        // without a full afterRepaint.
        if (range.first != ChartView.first && ChartBars.barsize > 0) {
            ChartView = range;
            Picchart->paint([](TqSurface *dc) { PaintVisibleBars(dc); });
            Drawsupres();
        }
        return false;  // the readout follows the pointer as well
    }
    case QEvent::MouseButtonRelease: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton || !pressAt_)
            return false;
        const QPoint at = *pressAt_;
        const bool dragged = dragging_;
        pressAt_.reset();
        dragging_ = false;
        // A press released without a drag is a click at the press point, which starts or ends a
        // trend line.
        if (!dragged)
            Picchart_MouseDown(at.x(), at.y());
        return true;
    }
    default:
        return false;
    }
}

void frmChart::changeEvent(QEvent *event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Picchart->update();
}

void frmChart::closeEvent(QCloseEvent *event) {
    const QRect place = geometry();
    // Saved in twips, in the field order of ChartWindowPosition: top, left, height, width.
    SavedChartPos = {static_cast<float>(pixelsToTwips(place.top())),
                     static_cast<float>(pixelsToTwips(place.left())),
                     static_cast<float>(pixelsToTwips(place.height())),
                     static_cast<float>(pixelsToTwips(place.width()))};
    if (!closed_) {
        closed_ = true;
        CloseChart();
    }
    // A newer window may already be registered; only this window's own entry is cleared.
    if (g_chartWindow == this)
        g_chartWindow = nullptr;
    event->accept();
}

frmChart *chartWindow() { return g_chartWindow.data(); }

void closeChartWindow() {
    // close() runs closeEvent, which frees the chart; the window is deleted later through
    // WA_DeleteOnClose.
    if (frmChart *window = g_chartWindow.data()) {
        window->close();
        g_chartWindow = nullptr;
    }
}

void OpenChart() {
    closeChartWindow();
    if (!AllocateChart())
        return;
    auto *window = new frmChart;
    // A window last closed with its left edge at 0 reopens at the default place.
    if (SavedChartPos.left > 0)
        window->setGeometry(px(static_cast<int>(SavedChartPos.left)),
                            px(static_cast<int>(SavedChartPos.top)),
                            px(static_cast<int>(SavedChartPos.width)),
                            px(static_cast<int>(SavedChartPos.height)));
    window->Form_Load();
    if (window->isLoaded()) {
        window->show();
        window->raise();
        window->activateWindow();
        window->Picchart->setFocus();
    } else {
        // Closing runs closeEvent, which calls CloseChart for what AllocateChart set up.
        window->close();
    }
}

QSize defaultChartPictureSize() {
    // The same sums as layOutControls for the default window: 13100 by 7545 twips.
    return QSize(px(kDefaultWidth - kSideRoom), px(kDefaultHeight - kMinHeight));
}

}  // namespace tarvex
