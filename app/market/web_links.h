// The web pages of a share that the quote grid's pop-up list opens: news,
// profile, fundamentals, industry and option chain at the quote service's web
// site, or its India regional site for Bombay and National Stock Exchange of
// India shares. The addresses are only built here; the browser seam opens them.
#pragma once

#include "files/app_settings.h"

#include <QString>
#include <QStringList>
#include <QUrl>

namespace tarvex {

// The pop-up list's items, in the list's order.
enum class WebLink { News, Profile, Fundamentals, Industry, Options };
inline constexpr int kWebLinkCount = 5;

// "News", "Profile", "Fundamentals", "Industry", "Options".
QStringList webLinkItems();

// The address of one item for a symbol, with the hosts "web" and "web_in".
// A symbol character that cannot stand in an address is percent-encoded.
// Invalid (empty) when the symbol is empty or the item out of range.
QUrl webLinkUrl(WebLink item, const QString &symbol, const ServiceHosts &hosts);
QUrl webLinkUrl(int item, const QString &symbol, const ServiceHosts &hosts);

}  // namespace tarvex
