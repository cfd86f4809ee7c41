// Asking the user for a file to open. One replaceable function: tests install
// their own asker, so no test waits on a file dialog.
#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace tarvex {

struct OpenFileRequest {
    QString folder;         // where the dialog starts
    QString fileName;       // the name it shows first
    QString defaultSuffix;  // added to a name typed without one
    QString filter;         // "Name (*.ext);;Other (*)"
};

using OpenFileAsker = std::function<QString(QWidget *parent, const OpenFileRequest &)>;

// The chosen file, or an empty text when the user cancelled.
QString askFileToOpen(QWidget *parent, const OpenFileRequest &request);

// Replaces the asker and returns the previous one (an empty asker restores the
// file dialog).
OpenFileAsker setOpenFileAsker(OpenFileAsker asker);

}  // namespace tarvex
