/*
 * Edits the global technical analysis settings: the kinds and periods of two top lines and two
 * bottom indicators, the pivot window and whether pivot lines show, and the chart type. Form_Load
 * copies the globals into the controls; cmdOk_Click checks every period box, then writes the
 * globals, saves them with WriteTechSettings, closes the dialog and rebuilds the open chart.
 * Cancel only closes, so edits reach nothing. g_dialog keeps one dialog at a time:
 * openTechSettingsDialog closes the old one and creates a new one parented to the chart window.
 * The two top lists are tied so that the Bollinger bands, chosen in either, are chosen in both.
 */
#include "gui/chart_window/tech_settings_dialog.h"

#include "chart/tech_settings.h"
#include "gui/chart_window/chart_window.h"
#include "platform/message.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tarvex {

namespace {

// A list position is stored as the setting itself (TIndicator1 to TIndicator4), and topChosen
// compares it with kBollingerBands.
const char *const kTopKinds[] = {"Simple Moving Average", "Exponential Moving Average",
                                 "Weighted Average", "LeastSqrMean", "Bollinger Bands"};
const char *const kBottomKinds[] = {"RSI", "Williams % R", "Ulitimate Oscilator", "CCI", "ADX",
                                    "VHF", "Stockhastic Fast %K", "Stockhastic Slow %D"};
// Put into the first top box whenever the bands are chosen.
constexpr int kBollingerPeriod = 20;

QPointer<frmSetTech> g_dialog;

// N is deduced from the array, so each list gets every entry of its table.
template <size_t N>
QComboBox *choiceList(QWidget *parent, const char *name, const char *const (&items)[N]) {
    auto *list = new QComboBox(parent);
    list->setObjectName(QLatin1String(name));
    for (const char *item : items)
        list->addItem(QLatin1String(item));
    return list;
}

QLineEdit *periodBox(QWidget *parent, const char *name) {
    auto *box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setMaximumWidth(70);
    return box;
}

// The "First line" and "Second line" rows of a group: a kind and a period each.
QGridLayout *lineRows(QGroupBox *group, QComboBox *kind1, QLineEdit *period1, QComboBox *kind2,
                      QLineEdit *period2) {
    auto *grid = new QGridLayout(group);
    grid->addWidget(new QLabel(QStringLiteral("First line"), group), 0, 0);
    grid->addWidget(kind1, 0, 1);
    grid->addWidget(period1, 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("Second line"), group), 1, 0);
    grid->addWidget(kind2, 1, 1);
    grid->addWidget(period2, 1, 2);
    return grid;
}

}  // namespace

// The index signals are connected last, so filling the lists, which moves an empty list to index
// 0, does not call topChosen. optCandle is only a default until Form_Load sets the stored chart
// type.
frmSetTech::frmSetTech(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmSetTech"));
    setWindowTitle(QStringLiteral("Technical Analysis settings"));
    setAttribute(Qt::WA_DeleteOnClose);

    auto *top = new QGroupBox(QStringLiteral("Top Graph / Moving averages"), this);
    cboTop1 = choiceList(top, "cboTop1", kTopKinds);
    cboTop2 = choiceList(top, "cboTop2", kTopKinds);
    txtTop1 = periodBox(top, "txtTop1");
    txtTop2 = periodBox(top, "txtTop2");
    chkPivot = new QCheckBox(QStringLiteral("Show support / resistance (Pivot Point)"), top);
    chkPivot->setObjectName(QStringLiteral("chkPivot"));
    txtPivotDays = periodBox(top, "txtPivotDays");
    QGridLayout *topGrid = lineRows(top, cboTop1, txtTop1, cboTop2, txtTop2);
    // The pivot check box spans the first two columns so its day box lines up with the period
    // boxes.
    topGrid->addWidget(chkPivot, 2, 0, 1, 2);
    topGrid->addWidget(txtPivotDays, 2, 2);

    auto *bottom = new QGroupBox(QStringLiteral("Bottom Graph / Indicators / Oscilators"), this);
    cboBottom1 = choiceList(bottom, "cboBottom1", kBottomKinds);
    cboBottom2 = choiceList(bottom, "cboBottom2", kBottomKinds);
    txtBottom1 = periodBox(bottom, "txtBottom1");
    txtBottom2 = periodBox(bottom, "txtBottom2");
    lineRows(bottom, cboBottom1, txtBottom1, cboBottom2, txtBottom2);

    optBar = new QRadioButton(QStringLiteral("Bar chart"), this);
    optBar->setObjectName(QStringLiteral("optBar"));
    optCandle = new QRadioButton(QStringLiteral("Candle stick chart"), this);
    optCandle->setObjectName(QStringLiteral("optCandle"));
    optLine = new QRadioButton(QStringLiteral("Line chart"), this);
    optLine->setObjectName(QStringLiteral("optLine"));
    optCandle->setChecked(true);
    auto *options = new QHBoxLayout;
    options->addWidget(optBar);
    options->addWidget(optCandle);
    options->addWidget(optLine);
    options->addStretch();

    auto *ok = new QPushButton(QStringLiteral("Ok"), this);
    ok->setObjectName(QStringLiteral("cmdOk"));
    ok->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    connect(ok, &QPushButton::clicked, this, [this] { cmdOk_Click(); });
    connect(cancel, &QPushButton::clicked, this, &frmSetTech::cmdCancel_Click);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(top);
    layout->addWidget(bottom);
    layout->addLayout(options);
    layout->addLayout(buttons);

    // Choosing the Bollinger bands in either top list chooses them in both.
    connect(cboTop1, &QComboBox::currentIndexChanged, this, [this] { topChosen(cboTop1, cboTop2); });
    connect(cboTop2, &QComboBox::currentIndexChanged, this, [this] { topChosen(cboTop2, cboTop1); });
}

// Setting the other list fires its own signal and calls this again with the roles swapped; both
// lists then show the bands, so the guard ends the chain. While the bands are chosen the second
// period box is disabled.
void frmSetTech::topChosen(QComboBox *chosen, QComboBox *other) {
    if (chosen->currentIndex() == kBollingerBands) {
        if (other->currentIndex() != kBollingerBands)
            other->setCurrentIndex(kBollingerBands);
        txtTop1->setText(QString::number(kBollingerPeriod));
        txtTop2->setEnabled(false);
    } else {
        txtTop2->setEnabled(true);
    }
}

void frmSetTech::Form_Load() {
    txtPivotDays->setText(QString::number(PivotDays));
    txtTop1->setText(QString::number(Tmadays1));
    txtTop2->setText(QString::number(Tmadays2));
    txtBottom1->setText(QString::number(TIndicator1Days));
    txtBottom2->setText(QString::number(TIndicator2Days));
    cboTop1->setCurrentIndex(TIndicator1);
    cboTop2->setCurrentIndex(TIndicator2);
    cboBottom1->setCurrentIndex(TIndicator3);
    // Setting these indexes can fire topChosen, which may overwrite txtTop1 and enable or disable
    // txtTop2.
    cboBottom2->setCurrentIndex(TIndicator4);
    // Choosing the bands above put their period into the first box; the stored
    // period is what the dialog shows.
    txtTop1->setText(QString::number(Tmadays1));
    // The drawing of the open chart is the one chosen.
    switch (ChartType) {
    case kBarChart: optBar->setChecked(true); break;
    case kLineChart: optLine->setChecked(true); break;
    // Any stored type other than bar or line shows as candles.
    default: optCandle->setChecked(true); break;
    }
    chkPivot->setChecked(ShowPivotLines);
}

bool frmSetTech::cmdOk_Click() {
    struct Field {
        QLineEdit *box;
        const char *what;
        int *setting;
    };
    // Each box is paired with its message text and the global it sets.
    const Field fields[] = {
        {txtPivotDays, "support / resistance window", &PivotDays},
        {txtTop1, "first top line", &Tmadays1},
        {txtTop2, "second top line", &Tmadays2},
        {txtBottom1, "first bottom line", &TIndicator1Days},
        {txtBottom2, "second bottom line", &TIndicator2Days},
    };
    int values[std::size(fields)];
    // All boxes are parsed before anything is stored, so one bad box leaves every setting
    // unchanged and the dialog open with that box selected.
    for (size_t i = 0; i < std::size(fields); ++i) {
        const Field &field = fields[i];
        if (parsePeriod(field.box->text(), values[i]))
            continue;
        if (!field.box->isEnabled()) {
            values[i] = *field.setting;  // a disabled box cannot be corrected; keep the setting
            continue;
        }
        showMessage(QStringLiteral("The period of the %1 must be a whole number from %2 to %3.")
                        .arg(QLatin1String(field.what))
                        .arg(kMinPeriod)
                        .arg(kMaxPeriod),
                    windowTitle(), MessageKind::Warning);
        field.box->setFocus();
        field.box->selectAll();
        return false;
    }

    // Ties the lists again; the topChosen calls this fires may rewrite txtTop1, but the periods
    // were already read above.
    if (cboTop1->currentIndex() == kBollingerBands)
        cboTop2->setCurrentIndex(kBollingerBands);
    if (cboTop2->currentIndex() == kBollingerBands)
        cboTop1->setCurrentIndex(kBollingerBands);
    // With the bands chosen, Tmadays1 takes the first box as read (20 unless edited) and Tmadays2
    // keeps its value when its disabled box does not parse.
    for (size_t i = 0; i < std::size(fields); ++i)
        *fields[i].setting = values[i];
    TIndicator1 = cboTop1->currentIndex();
    TIndicator2 = cboTop2->currentIndex();
    TIndicator3 = cboBottom1->currentIndex();
    TIndicator4 = cboBottom2->currentIndex();
    if (optCandle->isChecked())
        ChartType = kCandleChart;
    if (optBar->isChecked())
        ChartType = kBarChart;
    if (optLine->isChecked())
        ChartType = kLineChart;
    ShowPivotLines = chkPivot->isChecked();
    // The dialog closes before the rebuild, and the rebuild reads the globals just written.
    WriteTechSettings();
    close();
    if (frmChart *chart = chartWindow())
        chart->rebuildChart();
    return true;
}

void frmSetTech::cmdCancel_Click() { close(); }

frmSetTech *openTechSettingsDialog() {
    // The old dialog is closed first; with no chart window open, the new one has no parent.
    closeTechSettingsDialog();
    g_dialog = new frmSetTech(chartWindow());
    g_dialog->Form_Load();
    g_dialog->show();
    g_dialog->raise();
    return g_dialog.data();
}

frmSetTech *techSettingsDialog() { return g_dialog.data(); }

void closeTechSettingsDialog() {
    if (g_dialog)
        g_dialog->close();
    // Cleared even when close is still pending, so techSettingsDialog reads null at once.
    g_dialog = nullptr;
}

}  // namespace tarvex
