// The main window's "SIMULAATTORI" label: it opens the simulator window,
// whose "Poistu" ends the program through the main window's own closing, so
// that everything the shut-down saves is saved.
#include "gui/main_window/main_window.h"

#include "gui/simulator_window/simulator_window.h"
#include "gui/widgets/link_label.h"
#include "platform/twips.h"

namespace tarvex {

namespace {
// Position in twips: the right end of the top row of controls.
constexpr int kSimulatorLeft = 9700;
constexpr int kSimulatorTop = 255;
constexpr int kSimulatorWidth = 1300;
constexpr int kSimulatorHeight = 270;
}  // namespace

void Heksi::buildSimulatorLabel(QWidget *face) {
    lblSimulator = new LinkLabel(QStringLiteral("SIMULAATTORI"), face);
    lblSimulator->setObjectName(QStringLiteral("lblSimulator"));
    lblSimulator->setToolTip(QStringLiteral("Back-test a moving-average crossover system on a price file"));
    lblSimulator->setStyleSheet(QStringLiteral("color: #000080; font-weight: bold;"));
    lblSimulator->setGeometry(twipsToPixels(kSimulatorLeft), twipsToPixels(kSimulatorTop),
                              twipsToPixels(kSimulatorWidth), twipsToPixels(kSimulatorHeight));
    connect(lblSimulator, &LinkLabel::clicked, this, &Heksi::lblSimulator_Click);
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
