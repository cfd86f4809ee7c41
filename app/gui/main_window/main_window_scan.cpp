// Image button 6 of the main window: the scan window, created afresh each
// time, which runs the five scans over the quote grid's shares as it loads.
#include "gui/main_window/main_window.h"

#include "gui/scan_window/scan_window.h"

namespace tarvex {

frmScanStocks *Heksi::scanWindow() const { return scanWindow_.data(); }

void Heksi::cmdScan_Click() {
    // A scan that is still running is not thrown away: its window comes up.
    if (scanWindow_ && scanWindow_->scanning()) {
        scanWindow_->show();
        scanWindow_->raise();
        return;
    }
    delete scanWindow_.data();
    scanWindow_ = new frmScanStocks(*quotes_, refreshTimer_, this);
    scanWindow_->show();
    scanWindow_->raise();
    scanWindow_->Form_Load();
}

}  // namespace tarvex
