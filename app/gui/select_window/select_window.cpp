/*
 * A dialog for choosing shares. Picking or typing a country fills lstUnselected with that
 * country's shares as tab-separated symbol and company lines, drawn at fixed tab stops. Lines are
 * copied to lstSelected by double click or Add and removed by double click or Remove; selection()
 * splits them back into symbol and company. Ok shows them in the quote table, while Save writes
 * them to a symbol file, may record it as the default and loads it. Both then emit quotesFilled
 * and close.
 */
#include "gui/select_window/select_window.h"

#include "core/cell_table.h"
#include "core/program_folder.h"
#include "core/share_lists.h"
#include "core/text_routines.h"
#include "files/app_settings.h"
#include "files/ini_settings.h"
#include "files/share_catalogue.h"
#include "gui/select_window/tab_stop_delegate.h"
#include "market/quote_table.h"
#include "market/refresh_timer.h"
#include "platform/file_chooser.h"
#include "platform/message.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace tarvex {

namespace {

// Shown as the combo's edit text while no country is chosen; cboCountry_TextEntered ignores it, so
// the prompt is never read as a country.
const char *const kCountryPrompt = "Select Country";
// The lists' tab stops in dialog units.
const QList<int> kTabStops = {50, 90, 135};

// selection() splits this back at the tab, with piece 1 the symbol and piece 2 the company.
QString entryText(const SymbolLine &share) {
    return share.symbol + QLatin1Char('\t') + share.company;
}

// Every row gets the same height, and the delegate draws tabs at kTabStops.
QListWidget *entryList(QWidget *parent, const char *name, const char *toolTip) {
    auto *list = new QListWidget(parent);
    list->setObjectName(QLatin1String(name));
    list->setToolTip(QLatin1String(toolTip));
    list->setItemDelegate(new TabStopDelegate(kTabStops, list));
    list->setUniformItemSizes(true);
    return list;
}

QPushButton *button(QWidget *parent, const char *name, const char *text) {
    auto *push = new QPushButton(QLatin1String(text), parent);
    push->setObjectName(QLatin1String(name));
    // Not an auto-default button, so Enter in the country box ends the typing instead of pressing
    // this button.
    push->setAutoDefault(false);
    return push;
}

QLabel *picture(QWidget *parent, QStyle::StandardPixmap pixmap) {
    auto *label = new QLabel(parent);
    label->setPixmap(parent->style()->standardIcon(pixmap).pixmap(32, 32));
    return label;
}

}  // namespace

frmSelect::frmSelect(CellTable &quotes, QWidget *parent) : QDialog(parent), quotes_(quotes) {
    setObjectName(QStringLiteral("frmSelect"));
    setWindowTitle(QStringLiteral("Select Shares"));
    buildControls();
    cboCountry->addItems(readCountryList());
    // Index -1 leaves no country current, so the prompt can stand as the edit text.
    cboCountry->setCurrentIndex(-1);
    cboCountry->setEditText(QLatin1String(kCountryPrompt));
}

void frmSelect::buildControls() {
    cboCountry = new QComboBox(this);
    cboCountry->setObjectName(QStringLiteral("cboCountry"));
    cboCountry->setToolTip(QStringLiteral("Pick country, you get common stocks"));
    cboCountry->setEditable(true);
    cboCountry->setInsertPolicy(QComboBox::NoInsert);
    cboCountry->setMinimumContentsLength(24);
    // Choosing from the list always reloads, even for the same country, and records it in
    // lastCountry_, so the editingFinished that follows for that text does nothing.
    connect(cboCountry, &QComboBox::activated, this,
            [this](int index) { chooseCountry(cboCountry->itemText(index)); });
    connect(cboCountry->lineEdit(), &QLineEdit::editingFinished, this, &frmSelect::cboCountry_TextEntered);

    lstUnselected = entryList(this, "lstUnselected", "Double Click to select a share");
    lstSelected = entryList(this, "lstSelected", "Double Click to unselect share");
    connect(lstUnselected, &QListWidget::itemDoubleClicked, this, &frmSelect::lstUnselected_DblClick);
    connect(lstSelected, &QListWidget::itemDoubleClicked, this, [this] { cmdRemove_Click(); });

    cmdAdd = button(this, "cmdAdd", "Add share to list");
    cmdRemove = button(this, "cmdRemove", "Remove share from list");
    chkDefault = new QCheckBox(QStringLiteral("Open file as default"), this);
    chkDefault->setObjectName(QStringLiteral("chkDefault"));
    chkDefault->setToolTip(QStringLiteral("Using default symbol list"));
    cmdSave = button(this, "cmdSave", "Save to file");
    cmdOk = button(this, "cmdOk", "Ok");
    cmdCancel = button(this, "cmdCancel", "Cancel");
    cmdNewCompany = button(this, "cmdNewCompany", "Add New Company");
    connect(cmdAdd, &QPushButton::clicked, this, &frmSelect::cmdAdd_Click);
    connect(cmdRemove, &QPushButton::clicked, this, &frmSelect::cmdRemove_Click);
    connect(cmdSave, &QPushButton::clicked, this, &frmSelect::cmdSave_Click);
    connect(cmdOk, &QPushButton::clicked, this, &frmSelect::cmdOk_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmSelect::cmdCancel_Click);
    connect(cmdNewCompany, &QPushButton::clicked, this, &frmSelect::cmdNewCompany_Click);

    auto *top = new QHBoxLayout;
    top->addWidget(picture(this, QStyle::SP_DriveNetIcon));
    top->addWidget(cboCountry, 1);
    top->addStretch(1);
    top->addWidget(picture(this, QStyle::SP_FileDialogListView));

    auto *lists = new QGridLayout;
    lists->addWidget(new QLabel(QStringLiteral("Unselected"), this), 0, 0);
    lists->addWidget(new QLabel(QStringLiteral("Selected shares"), this), 0, 1);
    lists->addWidget(lstUnselected, 1, 0);
    lists->addWidget(lstSelected, 1, 1);
    lists->addWidget(cmdAdd, 2, 0, Qt::AlignLeft);
    lists->addWidget(cmdRemove, 2, 1, Qt::AlignLeft);

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(cmdNewCompany);
    bottom->addSpacing(24);
    bottom->addWidget(chkDefault);
    bottom->addWidget(cmdSave);
    bottom->addStretch(1);
    bottom->addWidget(cmdOk);
    bottom->addWidget(cmdCancel);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(lists, 1);
    layout->addLayout(bottom);
    resize(760, 460);
}

// The unselected list is replaced, while lstSelected keeps its lines, so shares from several
// countries can be collected.
void frmSelect::chooseCountry(const QString &country) {
    lastCountry_ = country;
    lstUnselected->clear();
    for (const SymbolLine &share : readCountryShares(country))
        lstUnselected->addItem(entryText(share));
}

// A name typed into the combo counts when the typing ends (Enter or leaving
// the box), not at every key, and only once for the same text.
void frmSelect::cboCountry_TextEntered() {
    const QString text = cboCountry->currentText().trimmed();
    if (text.isEmpty() || text == QLatin1String(kCountryPrompt) || text == lastCountry_)
        return;
    chooseCountry(text);
}

void frmSelect::cmdAdd_Click() {
    const QList<QListWidgetItem *> highlighted = lstUnselected->selectedItems();
    // Only the first highlighted line is copied, and nothing stops the same line from being added
    // twice.
    if (!highlighted.isEmpty() && !highlighted.first()->text().isEmpty())
        lstSelected->addItem(highlighted.first()->text());
}

void frmSelect::lstUnselected_DblClick(QListWidgetItem *item) {
    if (item)
        lstSelected->addItem(item->text());
}

void frmSelect::cmdRemove_Click() {
    const QList<QListWidgetItem *> highlighted = lstSelected->selectedItems();
    // takeItem hands the item back to the caller, so it is deleted here.
    if (!highlighted.isEmpty())
        delete lstSelected->takeItem(lstSelected->row(highlighted.first()));
}

// Rows are read top to bottom; LastParsedSymbol ends as the last row's symbol and is untouched
// when the list is empty.
QList<SymbolLine> frmSelect::selection() const {
    QList<SymbolLine> shares;
    const QString tab = QStringLiteral("\t");
    for (int row = 0; row < lstSelected->count(); ++row) {
        const QString entry = lstSelected->item(row)->text();
        const SymbolLine share{GetPieces(entry, tab, 1, 1), GetPieces(entry, tab, 2, 2)};
        LastParsedSymbol = share.symbol;
        shares.append(share);
    }
    return shares;
}

void frmSelect::cmdSave_Click() {
    const OpenFileRequest request{programFolder(), QStringLiteral(".sym"), QStringLiteral("sym"),
                                  QLatin1String(kSymbolFileFilter)};
    const QString chosen = askFileToSave(this, request);
    // A dialog left with its first name ".sym" was cancelled, too.
    if (chosen.isEmpty() || QFileInfo(chosen).fileName() == QLatin1String(".sym"))
        return;
    QString error;
    // On a failed write, the message gives the error and the path, and the dialog stays open.
    if (!writeSymbolFile(chosen, selection(), error)) {
        showMessage(QStringLiteral("The selection was not saved: %1\n%2").arg(error, chosen),
                    windowTitle(), MessageKind::Warning);
        return;
    }
    // The default is recorded only after the file has been written.
    if (chkDefault->isChecked())
        INIWriteSetting(QStringLiteral("default"), QStringLiteral("symbolfile"), chosen,
                        appSettings().path);
    // Loading happens before quotesFilled is emitted, so receivers see the table after the load.
    LoadSymbolFile(quotes_, chosen);
    emit quotesFilled();
    close();
}

void frmSelect::cmdOk_Click() {
    // With nothing selected, Ok does nothing and the dialog stays open.
    if (lstSelected->count() == 0)
        return;
    RefreshCountdown = 30;
    showShares(quotes_, selection());
    emit quotesFilled();
    close();
}

void frmSelect::cmdCancel_Click() {
    // Cancel closes without emitting quotesFilled and leaves the quote table untouched.
    close();
}

// Entering new companies is not offered.
void frmSelect::cmdNewCompany_Click() {}

}  // namespace tarvex
