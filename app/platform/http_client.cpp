#include "platform/http_client.h"

#include "platform/text_codec.h"

#include <QDateTime>
#include <QEventLoop>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>
#include <algorithm>

namespace tarvex {

HttpClient::HttpClient(QObject *parent) : QObject(parent) {
    applyProxy();
}

void HttpClient::setProxyServer(const QString &server) {
    proxyServer_ = server.trimmed();
    applyProxy();
}

void HttpClient::setProxyPort(int port) {
    proxyPort_ = port;
    applyProxy();
}

void HttpClient::applyProxy() {
    if (!proxyServer_.isEmpty() && proxyPort_ > 0 && proxyPort_ <= 65535)
        manager_.setProxy(QNetworkProxy(QNetworkProxy::HttpProxy, proxyServer_,
                                        static_cast<quint16>(proxyPort_)));
    else
        manager_.setProxy(QNetworkProxy(QNetworkProxy::NoProxy));
}

int retryAfterSeconds(const QByteArray &value, const QDateTime &now) {
    const QByteArray text = value.trimmed();
    if (text.isEmpty())
        return -1;
    bool ok = false;
    const qlonglong seconds = text.toLongLong(&ok);
    if (ok)
        return seconds < 0 ? -1 : static_cast<int>(std::min<qlonglong>(seconds, 24 * 3600));
    // The other form is an HTTP date: "Wed, 21 Oct 2015 07:28:00 GMT".
    QString date = QString::fromLatin1(text);
    if (date.endsWith(QLatin1String(" GMT")))
        date.replace(date.size() - 3, 3, QStringLiteral("+0000"));
    const QDateTime when = QDateTime::fromString(date, Qt::RFC2822Date);
    if (!when.isValid())
        return -1;
    const qint64 left = now.secsTo(when);
    return static_cast<int>(std::clamp<qint64>(left, 0, 24 * 3600));
}

HttpResult HttpClient::fetch(const QString &address) {
    HttpResult result;
    if (busy_) {
        result.error = QStringLiteral("an earlier request has not finished");
        return result;
    }
    const QUrl url(address, QUrl::TolerantMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        result.error = QStringLiteral("not an http address: ") + address;
        return result;
    }

    busy_ = true;
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    if (!userAgent_.isEmpty())
        request.setHeader(QNetworkRequest::UserAgentHeader, userAgent_);
    QNetworkReply *reply = manager_.get(request);
    // The network layer keeps no more than this much unread; the rest waits in
    // the socket until the body below has room for it.
    reply->setReadBufferSize(kReadChunkBytes);

    QByteArray body;
    bool tooLarge = false;
    bool timedOut = false;
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    const auto refuseTooLarge = [&] {
        if (tooLarge)
            return;
        tooLarge = true;
        // Not from inside the reply's own signal: the reply ends on its next turn.
        QMetaObject::invokeMethod(reply, &QNetworkReply::abort, Qt::QueuedConnection);
    };
    // The time-out covers this request alone: once its answer is complete,
    // a wait that goes on (another request run meanwhile) is not its fault.
    connect(&timer, &QTimer::timeout, reply, [&] {
        if (reply->isFinished())
            return;
        timedOut = true;
        reply->abort();
    });
    connect(reply, &QNetworkReply::metaDataChanged, reply, [&] {
        const QVariant declared = reply->header(QNetworkRequest::ContentLengthHeader);
        if (declared.isValid() && declared.toLongLong() > maxBodyBytes_)
            refuseTooLarge();
    });
    connect(reply, &QNetworkReply::readyRead, reply, [&] {
        if (tooLarge)
            return;
        // At most one byte over the limit is taken: enough to know it is over.
        const qint64 room = maxBodyBytes_ + 1 - body.size();
        body += reply->read(std::max<qint64>(room, 0));
        if (body.size() > maxBodyBytes_)
            refuseTooLarge();
    });
    connect(reply, &QNetworkReply::finished, &timer, &QTimer::stop);
    connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    timer.start(timeoutMs_);
    if (!reply->isFinished())
        loop.exec();
    timer.stop();
    // The wait can end before the answer is complete: the program is quitting
    // and every event loop is told to end. What came so far is not the answer.
    const bool interrupted = !reply->isFinished();
    if (interrupted)
        reply->abort();
    if (!tooLarge && !timedOut && !interrupted && reply->isOpen()) {
        body += reply->read(std::max<qint64>(maxBodyBytes_ + 1 - body.size(), 0));
        tooLarge = body.size() > maxBodyBytes_;
    }

    result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    result.retryAfterSeconds =
        retryAfterSeconds(reply->rawHeader("Retry-After"), QDateTime::currentDateTimeUtc());
    if (interrupted) {
        result.interrupted = true;
        result.error = QStringLiteral("the wait for the answer was ended before it was complete");
    } else if (timedOut) {
        result.error = QStringLiteral("no complete answer within %1 ms").arg(timeoutMs_);
    } else if (tooLarge) {
        result.error = QStringLiteral("the answer is larger than %1 bytes").arg(maxBodyBytes_);
    } else if (result.status != 0 && (result.status < 200 || result.status > 299)) {
        result.error = QStringLiteral("HTTP status %1").arg(result.status);
    } else if (reply->error() != QNetworkReply::NoError) {
        result.error = reply->errorString();
    } else {
        result.ok = true;
        result.body = decodeText(body);
    }
    reply->disconnect();
    reply->deleteLater();
    busy_ = false;
    return result;
}

}  // namespace tarvex
