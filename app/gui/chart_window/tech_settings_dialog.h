// The dialog "Technical Analysis settings": the kinds and periods of the two
// lines over the prices and of the two indicators under them, the drawing of
// the prices and the pivot window. "Ok" stores the settings in "tech.ini" and
// redraws the open chart; it refuses a period or pivot window that is not a
// whole number of bars the chart can hold.
#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;

namespace tarvex {

class frmSetTech : public QDialog {
    Q_OBJECT
public:
    explicit frmSetTech(QWidget *parent = nullptr);

    // Shows the settings in memory.
    void Form_Load();
    // Checks and stores the settings, closes and redraws the chart; false (the
    // dialog stays open) when a number was refused.
    bool cmdOk_Click();
    void cmdCancel_Click();

    QComboBox *cboTop1 = nullptr;
    QComboBox *cboTop2 = nullptr;
    QComboBox *cboBottom1 = nullptr;
    QComboBox *cboBottom2 = nullptr;
    QLineEdit *txtTop1 = nullptr;
    QLineEdit *txtTop2 = nullptr;
    QLineEdit *txtBottom1 = nullptr;
    QLineEdit *txtBottom2 = nullptr;
    QLineEdit *txtPivotDays = nullptr;
    QCheckBox *chkPivot = nullptr;
    QRadioButton *optBar = nullptr;
    QRadioButton *optCandle = nullptr;
    QRadioButton *optLine = nullptr;

private:
    void topChosen(QComboBox *chosen, QComboBox *other);
};

// Opens the dialog (a fresh one, reading the current settings) without
// blocking the chart window.
frmSetTech *openTechSettingsDialog();
// The open dialog, if any; and closing it.
frmSetTech *techSettingsDialog();
void closeTechSettingsDialog();

}  // namespace tarvex
