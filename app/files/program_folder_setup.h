// Setting up the program folder at start: finding the default data files and
// seeding a new or incomplete folder with them.
#pragma once

#include <QString>

namespace tarvex {

// The folder of the default data files: beside the program, where it was
// installed, or the source tree it was built from.
QString resourcesFolder();

// Copies one default data file into the folder; true when it is there
// afterwards, also when another instance of the program put it there first.
bool seedFile(const QString &source, const QString &target);

struct PreparedFolder {
    bool ok = false;
    bool firstStart = false;  // the folder had no settings file
    QString error;
};

// Creates the folder, copies in every default data file it lacks (never
// overwriting one), makes it the current folder and, on the first start, names
// the starter symbol file as the default symbol file.
PreparedFolder prepareProgramFolder(const QString &folder, const QString &resources);

}  // namespace tarvex
