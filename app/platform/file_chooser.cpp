#include "platform/file_chooser.h"

#include <QFileDialog>

namespace tarvex {

namespace {
OpenFileAsker &currentAsker() {
    static OpenFileAsker asker;
    return asker;
}

QString askWithDialog(QWidget *parent, const OpenFileRequest &request) {
    QFileDialog dialog(parent, QString(), request.folder, request.filter);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(request.defaultSuffix);
    dialog.selectFile(request.fileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}
}  // namespace

QString askFileToOpen(QWidget *parent, const OpenFileRequest &request) {
    if (currentAsker())
        return currentAsker()(parent, request);
    return askWithDialog(parent, request);
}

OpenFileAsker setOpenFileAsker(OpenFileAsker asker) {
    OpenFileAsker previous = std::move(currentAsker());
    currentAsker() = std::move(asker);
    return previous;
}

}  // namespace tarvex
