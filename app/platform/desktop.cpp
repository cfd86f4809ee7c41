/*
 * Opens addresses through a replaceable opener kept in a function-local static, and uses
 * QDesktopServices when none is installed.
 */
#include "platform/desktop.h"

#include <QDesktopServices>

namespace tarvex {

namespace {
UrlOpener &currentOpener() {
    static UrlOpener opener;
    return opener;
}
}  // namespace

bool openInDesktop(const QUrl &url) {
    // An invalid address fails here, so no opener sees it.
    if (!url.isValid())
        return false;
    if (currentOpener())
        return currentOpener()(url);
    return QDesktopServices::openUrl(url);
}

UrlOpener setUrlOpener(UrlOpener opener) {
    UrlOpener previous = std::move(currentOpener());
    currentOpener() = std::move(opener);
    return previous;
}

}  // namespace tarvex
