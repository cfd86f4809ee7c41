// The version notice: at start-up the program fetches a one-line file from
// its maker's site, "revision,caption", and shows the notice label when the
// revision there is newer than its own. A notice that cannot be fetched shows
// nothing.
#pragma once

#include <QString>

namespace tarvex {

class HttpClient;
struct ServiceHosts;

// The revision of this program (the third part of its version, 63 of
// "1.00.0063").
int programRevision();

// The notice file's text, empty when the host is not set or the fetch fails.
QString Isupdate(HttpClient &client, const ServiceHosts &hosts);

struct VersionNotice {
    bool show = false;
    QString caption;  // empty: the label keeps its own caption
};
// Reads "revision,caption" (the first line of the text).
VersionNotice readVersionNotice(const QString &text, int ownRevision);

}  // namespace tarvex
