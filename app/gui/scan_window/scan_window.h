// The scan window "Scan": the result of the five scans as a plain list
// (List1, each line's item data its volume percentage) and as a picture list
// (CustomListBox1, the Pictolist control) of the same lines. A click on a line
// shows the signal's explanation from "candle.txt", with a remark when the
// last bar traded unusually much; a double click opens the share's chart.
// Loading the window runs the scans; "Suorita" runs them again.
#pragma once

#include <QStringList>
#include <QWidget>
#include <memory>

class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace pictolist {
class CustomListBox;
}

namespace tarvex {

class CellTable;
class GridControl;
class RefreshTimer;
class Scanner;
struct ScanHit;

// Above this volume percentage the explanation adds its remark.
inline constexpr int kHighVolumePercent = 190;

class frmScanStocks : public QWidget {
    Q_OBJECT
public:
    // The scans walk the quote table; `timer` (may be null) is held off while
    // they run.
    frmScanStocks(CellTable &quotes, RefreshTimer *timer, QWidget *parent = nullptr);
    ~frmScanStocks() override;

    // Adds the three pictures to the picture list, makes the program folder
    // current and runs the scans.
    void Form_Load();
    // The five scans in order; a click while they run is ignored.
    void Command1_Click();
    bool scanning() const { return scanning_; }

    void ScanCandle();
    void ScanRSI();
    void ScanUltimate();
    void ScanWMA();
    void ScanWilliams();

    void List1_Click();
    void List1_DblClick();
    void CustomListBox1_Click();
    void CustomListBox1_DblClick();
    void List2_Click();
    void Text1_Click();

    QLabel *Label1 = nullptr;
    QListWidget *List1 = nullptr;
    pictolist::CustomListBox *CustomListBox1 = nullptr;
    QPlainTextEdit *Text1 = nullptr;
    QLabel *Image1 = nullptr;
    QLabel *Image2 = nullptr;
    QLabel *Image3 = nullptr;
    QPushButton *Command1 = nullptr;
    QListWidget *List2 = nullptr;
    GridControl *MSHFlexGrid1 = nullptr;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The scanner of the current run: its hits go to both lists, and each
    // share it cannot read is remembered once for the message at the end.
    Scanner &scanner();
    void addHit(const ScanHit &hit);
    void explain(const QString &line, int position);
    void openChartOf(const QString &line);

    CellTable &quotes_;
    RefreshTimer *timer_;
    std::unique_ptr<Scanner> scanner_;
    QStringList unreadable_;
    bool scanning_ = false;
};

}  // namespace tarvex
