// Asking the user for a file to open or to save to. One replaceable function
// each: tests install their own askers, so no test waits on a file dialog.
#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace tarvex {

// What a file dialog starts with, for opening and for saving alike.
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

// The file to save to (an existing one only after the dialog asked whether to
// replace it), or an empty text when the user cancelled.
QString askFileToSave(QWidget *parent, const OpenFileRequest &request);

// Replaces the save asker and returns the previous one (an empty asker
// restores the file dialog).
OpenFileAsker setSaveFileAsker(OpenFileAsker asker);

}  // namespace tarvex
