/*
 * Accepts loopback connections, gathers each socket's request head, parses it into an
 * HttpRequestSeen that is recorded, and answers once per connection with the handler's answer,
 * else the route's, else a 404. An answer can be delayed, dropped, trickled by a timer or stalled.
 * open_ counts a request from the moment it is parsed until its answer starts or its socket is
 * destroyed, whichever comes first. Unless it stalls or is dropped, every answer ends by closing
 * the connection.
 */
#include "test_http_server.h"

#include <QHostAddress>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <algorithm>
#include <memory>

namespace tqtest {

namespace {
// A head that grows past this size without its blank line makes the server abort the connection.
constexpr qsizetype kMaxRequestHead = 64 * 1024;
}

QByteArray reasonPhrase(int status) {
    switch (status) {
    case 200: return "OK";
    case 204: return "No Content";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 400: return "Bad Request";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 429: return "Too Many Requests";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    // Any status not listed still carries its number in the status line, with this generic phrase.
    default: return "Status";
    }
}

TestHttpServer::TestHttpServer(QObject *parent) : QObject(parent), server_(new QTcpServer(this)) {
    connect(server_, &QTcpServer::newConnection, this, &TestHttpServer::accept);
}

TestHttpServer::~TestHttpServer() = default;

bool TestHttpServer::start() {
    return server_->listen(QHostAddress::LocalHost, 0);
}

quint16 TestHttpServer::port() const { return server_->serverPort(); }

QString TestHttpServer::baseUrl() const {
    return QStringLiteral("http://127.0.0.1:%1").arg(port());
}

QString TestHttpServer::url(const QString &pathAndQuery) const {
    return baseUrl() + pathAndQuery;
}

void TestHttpServer::route(const QByteArray &path, const HttpAnswer &answer) {
    routes_.insert(path, answer);
}

void TestHttpServer::setHandler(std::function<HttpAnswer(const HttpRequestSeen &)> handler) {
    handler_ = std::move(handler);
}

void TestHttpServer::accept() {
    while (QTcpSocket *socket = server_->nextPendingConnection()) {
        // Parented to the server, so sockets still open when the server dies go with it.
        socket->setParent(this);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readFrom(socket); });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
}

void TestHttpServer::readFrom(QTcpSocket *socket) {
    // The request head is gathered in the socket's own buffer until it is whole.
    QByteArray head = socket->property("head").toByteArray() + socket->readAll();
    // Bytes that arrive after the answer, such as a request body, are still read so they do not
    // pile up, and are then ignored.
    if (socket->property("answered").toBool())
        return;
    const qsizetype end = head.indexOf("\r\n\r\n");
    if (end < 0) {
        if (head.size() > kMaxRequestHead)
            socket->abort();
        else
            socket->setProperty("head", head);
        return;
    }
    // Marked before parsing, so a later readyRead on the same socket never answers twice.
    socket->setProperty("answered", true);

    HttpRequestSeen request;
    // Splitting on '\n' leaves '\r' on each line; the trimmed() calls below remove it.
    const QList<QByteArray> lines = head.left(end).split('\n');
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    request.method = first.value(0);
    request.target = first.value(1);
    QByteArray target = request.target;
    if (target.startsWith("http://") || target.startsWith("https://")) {
        const qsizetype slash = target.indexOf('/', target.indexOf("//") + 2);
        target = slash < 0 ? QByteArray("/") : target.mid(slash);
    }
    // "/a?b=1" gives the path "/a" and the query "b=1".
    const qsizetype question = target.indexOf('?');
    request.path = question < 0 ? target : target.left(question);
    request.query = question < 0 ? QByteArray() : target.mid(question + 1);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        const qsizetype colon = line.indexOf(':');
        // Lines with no name before a colon are skipped; for a repeated header name, the last
        // value wins.
        if (colon > 0)
            request.headers.insert(line.left(colon).trimmed().toLower(), line.mid(colon + 1).trimmed());
    }
    requests_.append(request);
    answer(socket, request);
}

void TestHttpServer::answer(QTcpSocket *socket, const HttpRequestSeen &request) {
    // Counted before the handler runs, so the handler sees its own request; maxOpen_ is the
    // high-water mark.
    maxOpen_ = std::max(maxOpen_, ++open_);
    HttpAnswer answer;
    if (handler_)
        answer = handler_(request);
    else if (routes_.contains(request.path))
        answer = routes_.value(request.path);
    else
        answer = HttpAnswer::text("not found", 404);

    // A delayed answer whose socket is gone meanwhile is never sent: the
    // request stops counting as open with its socket.
    auto *counted = new QObject(socket);
    connect(counted, &QObject::destroyed, this, [this] { --open_; });
    auto send = [socket, answer, counted] {
        // Deleting the marker ends the count as soon as sending starts, dropped connections
        // included.
        delete counted;
        if (answer.dropConnection) {
            socket->abort();
            return;
        }
        // A declared length that differs from the body lets tests send a short or an overlong
        // body.
        const qint64 declared = answer.declaredLength >= 0 ? answer.declaredLength : answer.body.size();
        QByteArray out = "HTTP/1.1 " + QByteArray::number(answer.status) + ' ' +
                         reasonPhrase(answer.status) + "\r\n";
        out += "Content-Type: " + answer.contentType + "\r\n";
        out += "Content-Length: " + QByteArray::number(declared) + "\r\n";
        out += "Connection: close\r\n";
        for (const auto &header : answer.headers)
            out += header.first + ": " + header.second + "\r\n";
        out += "\r\n";
        socket->write(out);
        // For a 100-byte body, stallAfter 40 sends 40 bytes and keeps the connection open;
        // stallAfter 100 or more sends everything and closes.
        const QByteArray body =
            answer.stallAfter >= 0 ? answer.body.left(answer.stallAfter) : answer.body;
        const bool stall = answer.stallAfter >= 0 && answer.stallAfter < answer.body.size();
        if (answer.trickleBytes <= 0) {
            socket->write(body);
            if (!stall)
                socket->disconnectFromHost();
            return;
        }
        // One piece now, the next ones from a timer that lives with the socket.
        auto *timer = new QTimer(socket);
        // Shared, because connect stores its own copy of the lambda, and that copy and the direct
        // call below must advance one counter.
        auto sent = std::make_shared<qsizetype>(0);
        auto piece = [socket, timer, body, sent, stall, step = answer.trickleBytes] {
            // The socket has disconnected, so the remaining pieces are abandoned.
            if (socket->state() != QAbstractSocket::ConnectedState) {
                timer->stop();
                return;
            }
            socket->write(body.mid(*sent, step));
            *sent += step;
            // With a 10-byte body and a step of 4, the pieces are 4, 4 and 2 bytes; sent reaches
            // 12 and the timer stops.
            if (*sent >= body.size()) {
                timer->stop();
                if (!stall)
                    socket->disconnectFromHost();
            }
        };
        QObject::connect(timer, &QTimer::timeout, socket, piece);
        piece();
        // The timer starts only when the first piece left something behind.
        if (*sent < body.size())
            timer->start(answer.trickleMs);
    };
    // With the socket as context, a delayed send never runs once the socket is gone.
    if (answer.delayMs > 0)
        QTimer::singleShot(answer.delayMs, socket, send);
    else
        send();
}

}  // namespace tqtest
