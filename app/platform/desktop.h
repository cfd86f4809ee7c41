// Opening web addresses and local files (pages, reports) in the user's browser
// or editor. One replaceable function: tests install their own opener and read
// what would have been opened.
#pragma once

#include <QUrl>
#include <functional>

namespace tarvex {

using UrlOpener = std::function<bool(const QUrl &)>;

// Opens the address (http, https or file) with the desktop's handler; false when
// it could not be handed over.
bool openInDesktop(const QUrl &url);

// Replaces the opener and returns the previous one (an empty opener restores
// QDesktopServices).
UrlOpener setUrlOpener(UrlOpener opener);

}  // namespace tarvex
