/*
 * Runs the moving-average crossover back-test from a window with three input boxes, a file chooser
 * button, a progress label and two buttons. A run, asked for by the first button or by Enter in
 * any box, goes through cmdTrade_Click to runSimulation. runSimulation checks the boxes with
 * checkedInput, calls RunCrossSystem with a progress callback, then opens the written report with
 * the desktop. running_ keeps a second run from starting while the callback processes events.
 * stopRequested_, set by closeEvent, is what the callback returns (negated) to the run.
 */
#include "gui/simulator_window/simulator_window.h"

#include "core/program_folder.h"
#include "platform/busy_pointer.h"
#include "platform/desktop.h"
#include "platform/file_chooser.h"
#include "platform/message.h"
#include "simulator/cross_system.h"
#include "simulator/simulator_input.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace tarvex {

namespace {

const char kTitle[] = "Simulaattori";

// Builds the warning for a bad period from the allowed range, so the message follows
// kMinSimulatorPeriod and kMaxSimulatorPeriod.
QString periodRule(const char *which) {
    return QStringLiteral("The period of the %1 average must be a whole number of bars from %2 to %3.")
        .arg(QLatin1String(which))
        .arg(kMinSimulatorPeriod)
        .arg(kMaxSimulatorPeriod);
}

// Compares folders by canonical path, which resolves links and "." or ".." parts but is empty for
// a path that does not exist. When the first path has no canonical form, the absolute paths are
// compared instead.
bool sameFolder(const QString &a, const QString &b) {
    const QFileInfo x(a), y(b);
    const QString cx = x.canonicalFilePath(), cy = y.canonicalFilePath();
    return !cx.isEmpty() ? cx == cy : x.absoluteFilePath() == y.absoluteFilePath();
}

}  // namespace

frmTrade::frmTrade(QWidget *parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("frmTrade"));
    setWindowTitle(QLatin1String(kTitle));

    Text1 = new QLineEdit(QLatin1String(kDefaultSimulatorFile), this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setToolTip(QStringLiteral("The price file to test, in the program folder"));
    Text2 = new QLineEdit(QString::number(kDefaultFastPeriod), this);
    Text2->setObjectName(QStringLiteral("Text2"));
    Text2->setToolTip(QStringLiteral("Period of the short simple moving average, in bars"));
    Text3 = new QLineEdit(QString::number(kDefaultSlowPeriod), this);
    Text3->setObjectName(QStringLiteral("Text3"));
    Text3->setToolTip(QStringLiteral("Period of the long simple moving average, in bars"));
    // Enter in any of the three boxes starts a run exactly as the run button does.
    for (QLineEdit *box : {Text1, Text2, Text3})
        connect(box, &QLineEdit::returnPressed, this, [this] { cmdTrade_Click(0); });

    cmdChooseFile = new QToolButton(this);
    cmdChooseFile->setObjectName(QStringLiteral("cmdChooseFile"));
    cmdChooseFile->setText(QStringLiteral("..."));
    cmdChooseFile->setToolTip(QStringLiteral("Choose a price file of the program folder"));
    connect(cmdChooseFile, &QToolButton::clicked, this, &frmTrade::cmdChooseFile_Click);

    fraProgress = new QGroupBox(QStringLiteral("Progress"), this);
    fraProgress->setObjectName(QStringLiteral("fraProgress"));
    lblProgress = new QLabel(fraProgress);
    lblProgress->setObjectName(QStringLiteral("lblProgress"));
    // Wide enough for "100% Done", which is longer than any text runSimulation puts there, so the
    // layout does not shift while the percentage changes.
    lblProgress->setMinimumWidth(lblProgress->fontMetrics().horizontalAdvance(QStringLiteral("100% Done")));
    auto *progress = new QVBoxLayout(fraProgress);
    progress->addWidget(lblProgress);

    const char *const captions[] = {"Aja", "Poistu"};
    const char *const names[] = {"cmdTradeRun", "cmdTradeExit"};
    for (int i = 0; i < 2; ++i) {
        cmdTrade[i] = new QPushButton(QLatin1String(captions[i]), this);
        cmdTrade[i]->setObjectName(QLatin1String(names[i]));
        // Each button passes its own index, captured by value; index 0 runs, and any other index
        // asks for the program's end.
        connect(cmdTrade[i], &QPushButton::clicked, this, [this, i] { cmdTrade_Click(i); });
    }
    cmdTrade[0]->setToolTip(QStringLiteral("Run the moving-average crossover test and open its report"));
    cmdTrade[1]->setToolTip(QStringLiteral("End the program"));

    auto *fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("Hintatiedosto"), this), 0, 0);
    fields->addWidget(Text1, 0, 1);
    fields->addWidget(cmdChooseFile, 0, 2);
    fields->addWidget(new QLabel(QStringLiteral("Lyhyt keskiarvo"), this), 1, 0);
    fields->addWidget(Text2, 1, 1);
    fields->addWidget(new QLabel(QStringLiteral("Pitkä keskiarvo"), this), 2, 0);
    fields->addWidget(Text3, 2, 1);
    fields->setColumnStretch(1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(fraProgress, 1);
    buttons->addWidget(cmdTrade[0], 0, Qt::AlignBottom);
    buttons->addWidget(cmdTrade[1], 0, Qt::AlignBottom);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    // The window is at least 36 widths of the letter M wide, whatever the font.
    setMinimumWidth(fontMetrics().horizontalAdvance(QLatin1Char('M')) * 36);
}

void frmTrade::cmdTrade_Click(int index) {
    if (index == 0)
        runSimulation();
    else
        emit endProgramRequested();
}

void frmTrade::cmdChooseFile_Click() {
    // The chooser opens in the program folder with the current name proposed and txt as the
    // default suffix.
    const OpenFileRequest request{programFolder(), Text1->text().trimmed(), QStringLiteral("txt"),
                                  QStringLiteral("Price files (*.txt *.TXT);;All files (*)")};
    const QString chosen = askFileToOpen(this, request);
    // An empty result means the chooser was cancelled; the box keeps its text.
    if (chosen.isEmpty())
        return;
    const QFileInfo file(chosen);
    if (!sameFolder(file.absolutePath(), programFolder())) {
        showMessage(QStringLiteral("Choose a price file of the program folder %1: the simulator reads "
                                   "the prices there, with the column description TXTINFO.TXT.")
                        .arg(QDir::toNativeSeparators(programFolder())),
                    QLatin1String(kTitle), MessageKind::Warning);
        return;
    }
    // Only the bare file name is kept, since checkedInput looks the name up in the program folder
    // again.
    Text1->setText(file.fileName());
}

// Shows the warning first, then gives the focus to the box with its text selected, so the user can
// type over it.
void frmTrade::reject(QLineEdit *box, const QString &message) {
    showMessage(message, QLatin1String(kTitle), MessageKind::Warning);
    box->setFocus();
    box->selectAll();
}

std::optional<frmTrade::Input> frmTrade::checkedInput() {
    // The checks run in box order and stop at the first failure, so at most one warning is shown
    // per attempt.
    const QString name = Text1->text().trimmed();
    const QString folder = QDir::toNativeSeparators(programFolder());
    if (name.isEmpty()) {
        reject(Text1, QStringLiteral("Give the name of a price file in the program folder %1.").arg(folder));
        return std::nullopt;
    }
    // An empty result means no matching file; otherwise the name as returned is what the run uses.
    const QString file = findPriceFile(programFolder(), name);
    if (file.isEmpty()) {
        reject(Text1, QStringLiteral("There is no price file %1 in the program folder %2. Load the "
                                     "historical data first, or choose a file with the button beside the name.")
                          .arg(name, folder));
        return std::nullopt;
    }
    const auto fast = parseSimulatorPeriod(Text2->text());
    if (!fast) {
        reject(Text2, periodRule("short"));
        return std::nullopt;
    }
    const auto slow = parseSimulatorPeriod(Text3->text());
    if (!slow) {
        reject(Text3, periodRule("long"));
        return std::nullopt;
    }
    return Input{file, *fast, *slow};
}

void frmTrade::runSimulation() {
    // The run button is disabled during a run, but Enter in a box still reaches here while the
    // progress callback processes events. This flag keeps that from starting a nested run.
    if (running_)
        return;
    const auto input = checkedInput();
    if (!input)
        return;
    running_ = true;
    // Cleared for each run, so a stop asked for during an earlier run does not end this one.
    stopRequested_ = false;
    cmdTrade[0]->setEnabled(false);
    lblProgress->clear();

    CrossSystemResult result;
    {
        // The busy object lives only for this block, so it is gone before any message box appears
        // or the report opens.
        BusyPointer busy;
        int shown = -1;
        CrossSystemRun run{programFolder(), input->file, input->fast, input->slow, [&](int percent) {
                               // The label is redrawn only when its text changes.
                               if (percent != shown) {
                                   shown = percent;
                                   lblProgress->setText(QString::number(percent) + QLatin1Char('%'));
                                   // repaint draws the label at once instead of waiting for the
                                   // event loop.
                                   lblProgress->repaint();
                               }
                               // Events are handled during the run, so the window stays responsive
                               // and a close can reach closeEvent. The callback returns false once
                               // stopRequested_ is set.
                               QCoreApplication::processEvents();
                               return !stopRequested_;
                           }};
        result = RunCrossSystem(run);
        if (result.ok) {
            lblProgress->setText(QStringLiteral("Done"));
            lblProgress->repaint();
        }
    }
    running_ = false;
    cmdTrade[0]->setEnabled(true);

    // A run that ended on a stop request only clears the label; any other failure also shows the
    // run's message.
    if (!result.ok) {
        lblProgress->clear();
        if (!result.stopped)
            showMessage(result.message, QLatin1String(kTitle), MessageKind::Warning);
        return;
    }
    // The report is opened through its file URL; when that fails, the user is told its path
    // instead.
    if (!openInDesktop(QUrl::fromLocalFile(result.reportPath)))
        showMessage(QStringLiteral("The report was written to %1, but no text editor could be started for it.")
                        .arg(QDir::toNativeSeparators(result.reportPath)),
                    QLatin1String(kTitle), MessageKind::Warning);
}

void frmTrade::closeEvent(QCloseEvent *event) {
    // Set before the base handler, so the next progress callback of a running simulation returns
    // false.
    stopRequested_ = true;
    QWidget::closeEvent(event);
}

}  // namespace tarvex
