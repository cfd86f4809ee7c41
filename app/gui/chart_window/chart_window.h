// The chart window "Historical Chart": the chart picture with its readout
// labels, the support and resistance table, the two arrow pictures and the
// menus. Keys, the mouse wheel and dragging scroll and zoom; every repaint
// rescales the panes to the visible bars and places the pivot lines and the
// readout afresh. The mouse shows the readout and draws trend lines with two
// clicks. There is at most one chart window; it is opened by OpenChart and
// closing it frees the chart.
#pragma once

#include "chart/chart_module.h"
#include "gui/widgets/picture_area.h"

#include <QMainWindow>
#include <QPointer>
#include <optional>

class QAction;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;

namespace tarvex {

// Where the chart window was when it was last closed (twips), for this run.
struct ChartWindowPosition {
    float top = 0, left = 0, height = 0, width = 0;
};
extern ChartWindowPosition SavedChartPos;

class frmChart : public QMainWindow {
    Q_OBJECT
public:
    explicit frmChart(QWidget *parent = nullptr);
    ~frmChart() override;

    // Loads the current share and, when it loaded, opens three zoom steps in
    // and shows the pivots.
    void Form_Load();
    // True when the last load read the share and computed its chart.
    bool isLoaded() const { return loaded_; }

    // Sends a virtual key code to the chart and repaints the picture.
    void sendChartKey(int key);
    // Recomputes and repaints the chart (after a change of the settings).
    void rebuildChart();
    // The pivots: the four table texts and the two level lines, at their
    // prices on the price pane's scale (hidden when switched off in the
    // settings or off the scale).
    void Drawsupres();
    // The readout of the point (x, y) of the picture.
    void Picchart_MouseMove(int x, int y);
    // A left click on the picture: starts or ends a trend line.
    void Picchart_MouseDown(int x, int y);
    // Saves the picture as a bitmap and says where; the path, empty when it
    // failed.
    QString mnuSaveChart_Click();
    // The title: the symbol and company of the chart and the window's name.
    static QString titleFor(const QString &symbol, const QString &company);

    PictureArea *Picchart = nullptr;
    QLineEdit *txtLabel9 = nullptr;
    QLabel *lblstatus = nullptr;
    QLabel *candlests = nullptr;
    QFrame *Frame1 = nullptr;
    QLabel *txtsup1 = nullptr;
    QLabel *txtsup2 = nullptr;
    QLabel *txtres1 = nullptr;
    QLabel *txtres2 = nullptr;
    QCheckBox *Check1 = nullptr;
    QLabel *Image1 = nullptr;
    QLabel *Image2 = nullptr;
    QAction *mnuPrint = nullptr;
    QAction *mnuSaveChart = nullptr;
    QAction *mnuExit = nullptr;
    QAction *mnuTechSet = nullptr;
    QAction *mnuZoomIn = nullptr;
    QAction *mnuZoomOut = nullptr;
    QAction *mnuRefresh = nullptr;

    // The first point of a trend line; an x of 0 means none.
    QPoint LineStart;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildMenus();
    void layOutControls();
    void keepBarSpacing();
    void printChart();
    // What every repaint of the chart is followed by: the pivot lines at
    // their prices and the readout of the bar now under the pointer.
    void afterRepaint();
    bool pictureEvent(QEvent *event);

    // The pointer's last place over the picture, for the readout after a
    // repaint.
    std::optional<QPoint> pointer_;
    // A press of the left button on the picture: where, and the range then;
    // it becomes a drag once the pointer has moved a few pixels.
    std::optional<QPoint> pressAt_;
    VisibleRange pressRange_;
    bool dragging_ = false;
    int wheelDelta_ = 0;

    // Where the pivot lines start: seven tenths of the first picture width.
    int levelLeft_ = 0;
    bool closed_ = false;
    bool loaded_ = false;
};

// The open chart window, if any.
frmChart *chartWindow();

// Closes a chart window that is still open, allocates the chart, creates the
// window at its remembered place, loads the current share and shows the
// window when the load succeeded (closes it again when it did not).
void OpenChart();

// Closes the chart window if one is open.
void closeChartWindow();

// The picture size of a chart window of the default size.
QSize defaultChartPictureSize();

}  // namespace tarvex
