/*
 * Finds and holds the program folder. chooseProgramFolder picks it from the --home option, then
 * TARVEX_HOME, then a Tarvex folder under the XDG data directory. setProgramFolder stores it as an
 * absolute path, and programFolder gives the current directory until that happens. The remaining
 * helpers join file names onto it.
 */
#include "core/program_folder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace tarvex {

namespace {

QString &currentFolder() {
    // A function-local static is built on first use, so its start-up order against other files
    // does not matter.
    static QString folder;
    return folder;
}

}  // namespace

QString chooseProgramFolder(const QString &homeOption) {
    if (!homeOption.isEmpty())
        return QDir(homeOption).absolutePath();
    const QString fromEnvironment = qEnvironmentVariable("TARVEX_HOME");
    if (!fromEnvironment.isEmpty())
        return QDir(fromEnvironment).absolutePath();
    QString data = qEnvironmentVariable("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is ignored, as the XDG rules require an absolute path;
    // ~/.local/share is used instead.
    if (data.isEmpty() || !QDir::isAbsolutePath(data))
        data = QDir::home().filePath(QStringLiteral(".local/share"));
    return QDir(data).filePath(QStringLiteral("Tarvex"));
}

QString programFolder() {
    if (currentFolder().isEmpty())
        return QDir::currentPath();
    return currentFolder();
}

void setProgramFolder(const QString &folder) {
    currentFolder() = QDir(folder).absolutePath();
}

QString inProgramFolder(const QString &name) {
    // Joined by hand: QDir::filePath takes a name that starts with ":" (a
    // symbol or a country may) for a Qt resource and gives it back alone.
    if (name.startsWith(QLatin1Char('/')))
        return name;
    const QString folder = programFolder();
    return folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
}

QString inFolderUnlessPath(const QString &path) {
    // A name holding any slash is returned as given; a relative one then resolves against the
    // current directory.
    return path.contains(QLatin1Char('/')) ? path : inProgramFolder(path);
}

QString appSettingsPath() { return inProgramFolder(QLatin1String(kAppSettingsFileName)); }

}  // namespace tarvex
