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
