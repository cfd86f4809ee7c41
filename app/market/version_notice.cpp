/*
 * Fetches the notice file from the update host, then reads its first line to decide whether a
 * newer revision exists and which caption goes with it.
 */
#include "market/version_notice.h"

#include "core/text_routines.h"
#include "files/app_settings.h"
#include "market/quote_refresh.h"
#include "market/quote_service.h"
#include "platform/http_client.h"
#include "tarvex_version.h"

namespace tarvex {

int programRevision() {
    // A third part that is not a number gives 0 from toInt.
    return QStringLiteral(TARVEX_VERSION_TEXT).section(QLatin1Char('.'), 2, 2).toInt();
}

QString Isupdate(HttpClient &client, const ServiceHosts &hosts) {
    const QString base = hostBaseUrl(hosts.update);
    if (base.isEmpty())
        return QString();
    const HttpResult answer = client.fetch(base + QStringLiteral("/brenvik/update.txt"));
    return answer.ok ? answer.body : QString();
}

VersionNotice readVersionNotice(const QString &text, int ownRevision) {
    QString line = text.section(QLatin1Char('\n'), 0, 0);
    if (line.endsWith(QLatin1Char('\r')))
        line.chop(1);
    VersionNotice notice;
    const qsizetype comma = line.indexOf(QLatin1Char(','));
    // Without a comma, the whole line is the revision and the caption stays empty.
    const QString revision = comma < 0 ? line : line.left(comma);
    const QString caption = comma < 0 ? QString() : line.mid(comma + 1).trimmed();
    // A blank revision, or one whose leading number is not above ours, leaves show false. Example:
    // "64,New" against 63 shows the caption "New".
    if (revision.trimmed().isEmpty() || leadingNumber(revision) <= ownRevision)
        return notice;
    notice.show = true;
    notice.caption = caption;
    return notice;
}

}  // namespace tarvex
