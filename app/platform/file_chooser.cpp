/*
 * Keeps separate replaceable askers for opening and saving. Each entry point calls its installed
 * asker if there is one, and otherwise the shared dialog routine set for open or save.
 */
#include "platform/file_chooser.h"

#include <QFileDialog>

namespace tarvex {

namespace {
OpenFileAsker &currentAsker() {
    static OpenFileAsker asker;
    return asker;
}

OpenFileAsker &currentSaveAsker() {
    static OpenFileAsker asker;
    return asker;
}

// Starts in request.folder with request.filter. Save mode accepts any name, and open mode accepts
// only an existing file.
QString askWithDialog(QWidget *parent, const OpenFileRequest &request, bool save) {
    QFileDialog dialog(parent, QString(), request.folder, request.filter);
    if (save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
    } else
        dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(request.defaultSuffix);
    dialog.selectFile(request.fileName);
    // A rejected dialog, or one with no selection, gives an empty string, which callers take as
    // cancelled.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}
}  // namespace

QString askFileToOpen(QWidget *parent, const OpenFileRequest &request) {
    if (currentAsker())
        return currentAsker()(parent, request);
    return askWithDialog(parent, request, false);
}

OpenFileAsker setOpenFileAsker(OpenFileAsker asker) {
    // The old asker is moved out before the new one goes in, so the caller gets back the exact
    // previous asker to restore later.
    OpenFileAsker previous = std::move(currentAsker());
    currentAsker() = std::move(asker);
    return previous;
}

QString askFileToSave(QWidget *parent, const OpenFileRequest &request) {
    if (currentSaveAsker())
        return currentSaveAsker()(parent, request);
    return askWithDialog(parent, request, true);
}

OpenFileAsker setSaveFileAsker(OpenFileAsker asker) {
    OpenFileAsker previous = std::move(currentSaveAsker());
    currentSaveAsker() = std::move(asker);
    return previous;
}

}  // namespace tarvex
