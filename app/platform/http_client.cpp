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

// One request under way: its reply, the body gathered so far and why it
// ended, when it ended early.
struct HttpClient::Transfer {
    quint64 id = 0;
    QNetworkReply *reply = nullptr;
    QByteArray body;
    bool tooLarge = false;
    bool timedOut = false;
    bool noConnection = false;
    bool aborted = false;
    QString abortReason;
    // Children of the reply, so that they go with it (never inside their own
    // signal): the whole request, and until the request has gone out.
    QTimer *timer = nullptr;
    QTimer *connectTimer = nullptr;
    Done done;
};

HttpClient::~HttpClient() {
    // Nobody waits any more: the callbacks are not called.
    for (auto &transfer : transfers_) {
        transfer->reply->disconnect();
        transfer->reply->abort();
        transfer->reply->deleteLater();
    }
}

namespace {
// Why the address cannot be asked for; empty when it can.
QString addressError(const QUrl &url, const QString &address) {
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return QStringLiteral("not an http address: ") + address;
    return QString();
}
}  // namespace

void HttpClient::failLater(const QString &error, Done done) {
    QTimer::singleShot(0, this, [error, done = std::move(done)] {
        HttpResult result;
        result.error = error;
        done(result);
    });
}

quint64 HttpClient::start(const QString &address, Done done) {
    const QUrl url(address, QUrl::TolerantMode);
    const QString error = addressError(url, address);
    if (!error.isEmpty()) {
        failLater(error, std::move(done));
        return 0;
    }

    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    if (!userAgent_.isEmpty())
        request.setHeader(QNetworkRequest::UserAgentHeader, userAgent_);
    transfers_.push_back(std::make_unique<Transfer>());
    Transfer *t = transfers_.back().get();
    t->id = nextId_++;
    t->done = std::move(done);
    QNetworkReply *reply = manager_.get(request);
    t->reply = reply;
    // The network layer keeps no more than this much unread; the rest waits in
    // the socket until the body below has room for it.
    reply->setReadBufferSize(kReadChunkBytes);

    const auto refuseTooLarge = [t] {
        if (t->tooLarge)
            return;
        t->tooLarge = true;
        // Not from inside the reply's own signal: the reply ends on its next turn.
        QMetaObject::invokeMethod(t->reply, &QNetworkReply::abort, Qt::QueuedConnection);
    };
    t->timer = new QTimer(reply);
    t->connectTimer = new QTimer(reply);
    t->timer->setSingleShot(true);
    t->connectTimer->setSingleShot(true);
    connect(t->timer, &QTimer::timeout, reply, [t] {
        if (t->reply->isFinished())
            return;
        t->timedOut = true;
        t->reply->abort();
    });
    connect(t->connectTimer, &QTimer::timeout, reply, [t] {
        if (t->reply->isFinished())
            return;
        t->noConnection = true;
        t->reply->abort();
    });
    // The request has gone out (or an answer begins): the host took the connection.
    connect(reply, &QNetworkReply::requestSent, t->connectTimer, &QTimer::stop);
    connect(reply, &QNetworkReply::metaDataChanged, reply, [this, t, refuseTooLarge] {
        t->connectTimer->stop();
        const QVariant declared = t->reply->header(QNetworkRequest::ContentLengthHeader);
        if (declared.isValid() && declared.toLongLong() > maxBodyBytes_)
            refuseTooLarge();
    });
    connect(reply, &QNetworkReply::readyRead, reply, [this, t, refuseTooLarge] {
        t->connectTimer->stop();
        if (t->tooLarge)
            return;
        // At most one byte over the limit is taken: enough to know it is over.
        const qint64 room = maxBodyBytes_ + 1 - t->body.size();
        t->body += t->reply->read(std::max<qint64>(room, 0));
        if (t->body.size() > maxBodyBytes_)
            refuseTooLarge();
    });
    connect(reply, &QNetworkReply::finished, this, [this, t] { finish(t); });
    t->timer->start(timeoutMs_);
    if (connectTimeoutMs_ > 0 && connectTimeoutMs_ < timeoutMs_)
        t->connectTimer->start(connectTimeoutMs_);
    return t->id;
}

void HttpClient::finish(Transfer *t) {
    t->timer->stop();
    t->connectTimer->stop();
    QNetworkReply *reply = t->reply;
    if (!t->aborted && !reply->isFinished())
        reply->abort();
    if (!t->tooLarge && !t->timedOut && !t->noConnection && !t->aborted && reply->isOpen()) {
        t->body += reply->read(std::max<qint64>(maxBodyBytes_ + 1 - t->body.size(), 0));
        t->tooLarge = t->body.size() > maxBodyBytes_;
    }

    HttpResult result;
    result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    result.retryAfterSeconds =
        retryAfterSeconds(reply->rawHeader("Retry-After"), QDateTime::currentDateTimeUtc());
    if (t->aborted) {
        result.interrupted = true;
        result.error = t->abortReason;
    } else if (t->noConnection) {
        result.error = QStringLiteral("no connection within %1 ms").arg(connectTimeoutMs_);
    } else if (t->timedOut) {
        result.error = QStringLiteral("no complete answer within %1 ms").arg(timeoutMs_);
    } else if (t->tooLarge) {
        result.error = QStringLiteral("the answer is larger than %1 bytes").arg(maxBodyBytes_);
    } else if (result.status != 0 && (result.status < 200 || result.status > 299)) {
        result.error = QStringLiteral("HTTP status %1").arg(result.status);
    } else if (reply->error() != QNetworkReply::NoError) {
        result.error = reply->errorString();
    } else {
        result.ok = true;
        result.body = decodeText(t->body);
    }
    reply->disconnect();
    reply->deleteLater();
    // Off the list before the callback, which may start the next request.
    Done done = std::move(t->done);
    transfers_.remove_if([t](const std::unique_ptr<Transfer> &each) { return each.get() == t; });
    done(result);
}

void HttpClient::abort(quint64 request, const QString &why) {
    for (auto &transfer : transfers_) {
        if (transfer->id != request)
            continue;
        Transfer *t = transfer.get();
        t->aborted = true;
        t->abortReason = why;
        t->reply->disconnect();
        t->reply->abort();
        finish(t);
        return;
    }
}

void HttpClient::abortAll(const QString &why) {
    while (!transfers_.empty())
        abort(transfers_.front()->id, why);
}

HttpResult HttpClient::fetch(const QString &address) {
    HttpResult result;
    if (busy()) {
        result.error = QStringLiteral("an earlier request has not finished");
        return result;
    }
    result.error = addressError(QUrl(address, QUrl::TolerantMode), address);
    if (!result.error.isEmpty())
        return result;
    bool finished = false;
    QEventLoop loop;
    const quint64 id = start(address, [&](const HttpResult &answer) {
        result = answer;
        finished = true;
        loop.quit();
    });
    if (!finished)
        loop.exec();
    // The wait can end before the answer is complete: the program is quitting
    // and every event loop is told to end. What came so far is not the answer.
    if (!finished)
        abort(id, QStringLiteral("the wait for the answer was ended before it was complete"));
    return result;
}

}  // namespace tarvex
