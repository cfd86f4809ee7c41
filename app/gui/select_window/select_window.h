// The share selection window: the user picks a country, moves shares from the
// country's list into the selection, and then shows the selection in the quote
// grid at once ("Ok") or saves it as a symbol file, optionally as the default
// list loaded at every start ("Save to file"). It opens empty every time.
#pragma once

#include "files/file_routines.h"

#include <QDialog>
#include <QList>

class QCheckBox;
class QComboBox;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace tarvex {

class CellTable;

class frmSelect : public QDialog {
    Q_OBJECT
public:
    // `quotes` is the quote grid's table; it must outlive the window.
    explicit frmSelect(CellTable &quotes, QWidget *parent = nullptr);

    // The controls, for the tests and for the window's own handlers. Both
    // lists hold entries "symbol TAB company name".
    QComboBox *cboCountry = nullptr;
    QListWidget *lstUnselected = nullptr;
    QListWidget *lstSelected = nullptr;
    QPushButton *cmdAdd = nullptr;
    QPushButton *cmdRemove = nullptr;
    QCheckBox *chkDefault = nullptr;
    QPushButton *cmdSave = nullptr;
    QPushButton *cmdOk = nullptr;
    QPushButton *cmdCancel = nullptr;
    QPushButton *cmdNewCompany = nullptr;

signals:
    // The quote grid was filled anew (by "Ok" or with a saved file).
    void quotesFilled();

public slots:
    // Fills the unselected list with the country's shares.
    void chooseCountry(const QString &country);
    void cmdAdd_Click();
    void lstUnselected_DblClick(QListWidgetItem *item);
    void cmdRemove_Click();
    void cmdSave_Click();
    void cmdOk_Click();
    void cmdCancel_Click();
    void cmdNewCompany_Click();

private:
    void buildControls();
    void cboCountry_TextEntered();
    // The selected list's entries, in list order; each symbol becomes
    // LastParsedSymbol in turn.
    QList<SymbolLine> selection() const;

    CellTable &quotes_;
    QString lastCountry_;  // the country last asked for through the combo's text
};

}  // namespace tarvex
