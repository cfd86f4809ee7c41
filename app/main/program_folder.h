// The program folder: where the settings, symbol files, price files and
// reports live. It is chosen by --home, else the TARVEX_HOME environment
// variable, else $XDG_DATA_HOME/Tarvex (~/.local/share/Tarvex); made on first
// start and seeded with the default data files; the program works in it as its
// current folder.
#pragma once

#include <QString>

namespace tarvex {

// The application settings file's name inside the program folder.
inline constexpr char kAppSettingsFileName[] = "brenvik.ini";
// The symbol file a new program folder starts with.
inline constexpr char kStarterSymbolFile[] = "starter.sym";

// The folder the command line, the environment or the default names.
QString chooseProgramFolder(const QString &homeOption);

// The folder of the default data files: beside the program, where it was
// installed, or the source tree it was built from.
QString resourcesFolder();

struct PreparedFolder {
    bool ok = false;
    bool firstStart = false;  // the folder had no settings file
    QString error;
};

// Creates the folder, copies in every default data file it lacks (never
// overwriting one), makes it the current folder and, on the first start, names
// the starter symbol file as the default symbol file.
PreparedFolder prepareProgramFolder(const QString &folder, const QString &resources);

// The program folder in use (absolute), and a file inside it.
QString programFolder();
void setProgramFolder(const QString &folder);
QString inProgramFolder(const QString &name);
// A file name as the settings give it: a bare name lies in the program
// folder, anything with a "/" is a path of its own.
QString inFolderUnlessPath(const QString &path);
// The application settings file of the program folder.
QString appSettingsPath();

}  // namespace tarvex
