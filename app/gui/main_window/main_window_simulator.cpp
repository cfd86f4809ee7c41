// The main window's "SIMULAATTORI" label: it opens the simulator window,
// whose "Poistu" ends the program through the main window's own closing, so
// that everything the shut-down saves is saved.
#include "gui/main_window/main_window.h"

#include "gui/simulator_window/simulator_window.h"
#include "gui/widgets/link_label.h"
#include "platform/twips.h"

namespace tarvex {

namespace {
// Size in twips; its right edge is the grid's (500 twips inside the window)
// and its top the countdown bar's (700 twips above the window's bottom).
constexpr int kSimulatorWidth = 1500;
constexpr int kSimulatorHeight = 270;
constexpr int kSimulatorRightMargin = 500;
constexpr int kSimulatorBottomMargin = 700;
}  // namespace

void Heksi::buildSimulatorLabel(QWidget *face) {
    lblSimulator = new LinkLabel(QStringLiteral("SIMULAATTORI"), face);
    lblSimulator->setObjectName(QStringLiteral("lblSimulator"));
    lblSimulator->setToolTip(QStringLiteral("Back-test a moving-average crossover system on a price file"));
    lblSimulator->setStyleSheet(QStringLiteral("color: #000080; font-weight: bold;"));
    lblSimulator->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    connect(lblSimulator, &LinkLabel::clicked, this, &Heksi::lblSimulator_Click);
}

void Heksi::placeSimulatorLabel(int widthTwips, int heightTwips) {
    lblSimulator->setGeometry(twipsToPixels(widthTwips - kSimulatorRightMargin - kSimulatorWidth),
                              twipsToPixels(heightTwips - kSimulatorBottomMargin),
                              twipsToPixels(kSimulatorWidth), twipsToPixels(kSimulatorHeight));
}

frmTrade *Heksi::simulatorWindow() const { return simulatorWindow_.data(); }

void Heksi::lblSimulator_Click() {
    if (!simulatorWindow_) {
        simulatorWindow_ = new frmTrade(this);
        connect(simulatorWindow_, &frmTrade::endProgramRequested, this, &QWidget::close);
        // Closing the main window closes the simulator and stops its run.
        connect(this, &Heksi::closing, simulatorWindow_, &QWidget::close);
    }
    simulatorWindow_->show();
    simulatorWindow_->raise();
    simulatorWindow_->activateWindow();
}

}  // namespace tarvex
