// A small HTTP/1.1 server on 127.0.0.1 for tests: canned answers by path,
// error statuses, slow answers, large bodies, a connection closed without an
// answer. It runs on the test's own thread, so the client under test must wait
// in an event loop (as the program's HTTP client does). Every request is kept
// for inspection.
#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QString>
#include <functional>

class QTcpServer;
class QTcpSocket;

namespace tqtest {

struct HttpAnswer {
    int status = 200;
    QByteArray body;
    QByteArray contentType = "text/plain";
    QList<QPair<QByteArray, QByteArray>> headers;  // more header lines
    int delayMs = 0;           // wait this long before answering
    bool dropConnection = false;  // close the connection without an answer
    // Sends the body in pieces of this many bytes, one every `trickleMs`
    // (0: all at once).
    int trickleBytes = 0;
    int trickleMs = 0;
    // Sends only this many bytes of the body and then keeps the connection
    // open without sending more (-1: the whole body).
    qsizetype stallAfter = -1;
    // The Content-Length header sent (-1: the body's true size).
    qint64 declaredLength = -1;

    static HttpAnswer text(const QByteArray &body, int status = 200) {
        HttpAnswer answer;
        answer.status = status;
        answer.body = body;
        return answer;
    }
};

struct HttpRequestSeen {
    QByteArray method;
    QByteArray target;  // as sent: origin form (/p?q) or absolute form
    QByteArray path;    // the path alone, without query
    QByteArray query;   // after "?", without it
    QMap<QByteArray, QByteArray> headers;  // names in lower case
    QByteArray header(const QByteArray &name) const { return headers.value(name.toLower()); }
};

class TestHttpServer : public QObject {
    Q_OBJECT
public:
    explicit TestHttpServer(QObject *parent = nullptr);
    ~TestHttpServer() override;

    // Listens on a free port of 127.0.0.1; false when that fails.
    bool start();
    quint16 port() const;
    // "http://127.0.0.1:<port>" and that with the path appended.
    QString baseUrl() const;
    QString url(const QString &pathAndQuery) const;

    // The answer for one path (the query is ignored when matching).
    void route(const QByteArray &path, const HttpAnswer &answer);
    // Decides every answer itself; takes precedence over the routes.
    void setHandler(std::function<HttpAnswer(const HttpRequestSeen &)> handler);
    // Paths without a route get 404 "not found".

    const QList<HttpRequestSeen> &requests() const { return requests_; }
    void clearRequests() { requests_.clear(); }

    // Requests received and not yet answered (a delayed answer counts as open
    // until it is sent), now and at most since the last reset. The handler is
    // called with the new request already counted.
    int openRequests() const { return open_; }
    int maxOpenRequests() const { return maxOpen_; }
    void resetMaxOpenRequests() { maxOpen_ = open_; }

private:
    void accept();
    void readFrom(QTcpSocket *socket);
    void answer(QTcpSocket *socket, const HttpRequestSeen &request);

    QTcpServer *server_;
    QMap<QByteArray, HttpAnswer> routes_;
    std::function<HttpAnswer(const HttpRequestSeen &)> handler_;
    QList<HttpRequestSeen> requests_;
    int open_ = 0;
    int maxOpen_ = 0;
};

// The reason phrase of common statuses.
QByteArray reasonPhrase(int status);

}  // namespace tqtest
