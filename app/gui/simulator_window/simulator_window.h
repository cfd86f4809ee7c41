// The simulator window "Simulaattori": the price file and the two periods of
// the moving-average crossover back-test, the run's progress, "Aja" to run it
// and "Poistu" to end the program. A run writes TRADERPT.TXT in the program
// folder and opens it in the system's text editor. The window is not modal;
// "Aja" stays disabled while a run is in progress.
#pragma once

#include <QWidget>
#include <cstdint>
#include <optional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace tarvex {

class frmTrade : public QWidget {
    Q_OBJECT
public:
    explicit frmTrade(QWidget *parent = nullptr);

    // The controls, for the window's own handlers and for the tests.
    QLineEdit *Text1 = nullptr;  // price file in the program folder
    QLineEdit *Text2 = nullptr;  // period of the short average
    QLineEdit *Text3 = nullptr;  // period of the long average
    QToolButton *cmdChooseFile = nullptr;  // picks the price file with a file chooser
    QGroupBox *fraProgress = nullptr;
    QLabel *lblProgress = nullptr;
    QPushButton *cmdTrade[2] = {};  // 0 "Aja", 1 "Poistu"

    bool isRunning() const { return running_; }

signals:
    // "Poistu": the program is to end through the main window's shut-down.
    void endProgramRequested();

public slots:
    void cmdTrade_Click(int index);
    void cmdChooseFile_Click();

protected:
    // Closing the window stops a run in progress; it leaves no report.
    void closeEvent(QCloseEvent *event) override;

private:
    struct Input {
        QString file;  // as found in the program folder
        int16_t fast;
        int16_t slow;
    };
    // The three boxes checked; a bad value is said, its box gets the focus,
    // and nothing is returned.
    std::optional<Input> checkedInput();
    void reject(QLineEdit *box, const QString &message);
    void runSimulation();

    bool running_ = false;
    bool stopRequested_ = false;
};

}  // namespace tarvex
