#include "cli/simulate_batch.h"

#include "cli/command_line.h"
#include "core/program_folder.h"
#include "simulator/cross_system.h"
#include "simulator/simulator_input.h"

#include <QDir>
#include <QFileInfo>

namespace tarvex {

int runSimulateCommand(const SimulateCommand &command, QTextStream &out, QTextStream &err) {
    const QString folder = programFolder();
    QString name = command.file;
    // A path names its file in the program folder; the column description of
    // the price files lies there too.
    if (name.contains(QLatin1Char('/'))) {
        const QFileInfo given(name);
        if (QFileInfo(given.absolutePath()).canonicalFilePath() != QFileInfo(folder).canonicalFilePath()) {
            err << "tarvex: --simulate takes a price file of the program folder "
                << QDir::toNativeSeparators(folder) << Qt::endl;
            return kExitUsage;
        }
        name = given.fileName();
    }
    const QString found = findPriceFile(folder, name);
    CrossSystemRun run;
    run.folder = folder;
    run.file = found.isEmpty() ? name : found;  // a missing file is told by the reader
    run.fast = command.fast;
    run.slow = command.slow;
    const CrossSystemResult result = RunCrossSystem(run);
    if (!result.ok) {
        err << result.message << Qt::endl;
        return kExitFailure;
    }
    out << QDir::toNativeSeparators(result.reportPath) << Qt::endl;
    return 0;
}

}  // namespace tarvex
