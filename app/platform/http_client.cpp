#include "platform/http_client.h"

#include "platform/text_codec.h"

#include <QEventLoop>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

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

    QByteArray body;
    bool tooLarge = false;
    bool timedOut = false;
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    connect(&timer, &QTimer::timeout, reply, [&] {
        timedOut = true;
        reply->abort();
    });
    connect(reply, &QNetworkReply::readyRead, reply, [&] {
        body += reply->readAll();
        if (body.size() > maxBodyBytes_) {
            tooLarge = true;
            reply->abort();
        }
    });
    connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    timer.start(timeoutMs_);
    if (!reply->isFinished())
        loop.exec();
    timer.stop();
    if (!tooLarge && !timedOut && reply->isOpen())
        body += reply->readAll();

    result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (timedOut) {
        result.error = QStringLiteral("no complete answer within %1 ms").arg(timeoutMs_);
    } else if (tooLarge || body.size() > maxBodyBytes_) {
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
