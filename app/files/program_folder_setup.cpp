/*
 * Gets the program folder ready at start. prepareProgramFolder creates it and notes whether a
 * settings file was already there. It then copies in every resource file the folder lacks, makes
 * it the current directory and passes it to setProgramFolder. On a first start it finally names
 * the starter symbol file in the settings. The first-start check comes before seeding, so a
 * settings file copied from resources still counts as a first start.
 */
#include "files/program_folder_setup.h"

#include "core/program_folder.h"
#include "files/ini_settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace tarvex {

bool seedFile(const QString &source, const QString &target) {
    // Another instance starting on the same folder may have put it there
    // between the look and the copy: a file already seeded counts as done.
    return QFile::copy(source, target) || QFileInfo::exists(target);
}

namespace {

// Copies every file below `from` that `to` lacks; false when a copy fails.
bool seedMissing(const QString &from, const QString &to, QString &error) {
    QDir source(from);
    if (!source.exists())
        return true;
    // Without QDir::Hidden the iterator lists no hidden files, so those are not seeded.
    QDirIterator it(from, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString relative = source.relativeFilePath(file);
        const QString target = QDir(to).filePath(relative);
        // An existing file is never overwritten, so the user's edits survive every start.
        if (QFileInfo::exists(target))
            continue;
        // Subfolders are made on demand. If this fails, the copy below fails and reports it.
        QDir().mkpath(QFileInfo(target).absolutePath());
        if (!seedFile(file, target)) {
            error = QStringLiteral("cannot copy %1 to %2").arg(file, target);
            return false;
        }
        // Copies of read-only installed files must stay writable for the user.
        QFile::setPermissions(target, QFile::permissions(target) | QFileDevice::WriteOwner);
    }
    return true;
}

}  // namespace

QString resourcesFolder() {
    const QString programDir = QCoreApplication::applicationDirPath();
    // The first candidate that is a folder wins, in this order; TARVEX_RESOURCES_DIR is fixed when
    // the program is built.
    const QStringList candidates = {
        QDir(programDir).filePath(QStringLiteral("resources")),
        QDir(programDir).filePath(QStringLiteral("../share/tarvex/resources")),
        QStringLiteral(TARVEX_RESOURCES_DIR),
    };
    for (const QString &candidate : candidates)
        if (QFileInfo(candidate).isDir())
            return QDir(candidate).absolutePath();
    return QString();
}

PreparedFolder prepareProgramFolder(const QString &folder, const QString &resources) {
    PreparedFolder result;
    const QString absolute = QDir(folder).absolutePath();
    if (!QDir().mkpath(absolute)) {
        result.error = QStringLiteral("cannot create the program folder ") + absolute;
        return result;
    }
    const QString settings = QDir(absolute).filePath(QLatin1String(kAppSettingsFileName));
    result.firstStart = !QFileInfo::exists(settings);
    // A failed copy returns with ok false, before the folder becomes current.
    if (!resources.isEmpty() && !seedMissing(resources, absolute, result.error))
        return result;
    if (!QDir::setCurrent(absolute)) {
        result.error = QStringLiteral("cannot work in the program folder ") + absolute;
        return result;
    }
    setProgramFolder(absolute);

    const QString starter = QDir(absolute).filePath(QLatin1String(kStarterSymbolFile));
    // Only on a first start, and only when the settings do not already name a symbol file, as a
    // seeded settings file might.
    if (result.firstStart && QFileInfo::exists(starter) &&
        INIGetSettingString(QStringLiteral("default"), QStringLiteral("symbolfile"), settings)
            .isEmpty()) {
        INIWriteSetting(QStringLiteral("default"), QStringLiteral("symbolfile"),
                        QLatin1String(kStarterSymbolFile), settings);
    }
    result.ok = true;
    return result;
}

}  // namespace tarvex
