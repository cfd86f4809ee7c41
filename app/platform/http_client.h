// The program's HTTP client: plain GET requests that return the whole body as
// text, through an optional proxy. fetch() waits for one answer in a local
// event loop, so the windows stay responsive while it runs; start() sends a
// request and hands its result to a callback later, so that several requests
// of one client can be under way at once. busy() tells a caller (or a click
// handled meanwhile) that a request of this client has not finished. Every
// failure - no connection, no connection within the connect time-out, an
// error status, a time-out, a body over the size limit, a busy client, a
// request aborted - comes back as a result the caller can test. An answer
// counts only when it arrived whole: a wait ended early (the program
// quitting) fails too. A body is read in pieces into a buffer that never grows
// past the size limit, and an answer that declares a larger length is refused
// before its body is read.
#pragma once

#include <QDateTime>
#include <QNetworkAccessManager>
#include <QObject>
#include <QString>
#include <functional>
#include <list>
#include <memory>

namespace tarvex {

struct HttpResult {
    bool ok = false;
    int status = 0;       // the HTTP status, 0 when no answer came
    QString body;         // the whole body when ok
    QString error;        // why it failed, empty when ok
    // The wait ended before the answer was complete (the program is quitting),
    // or the request was aborted (the user stopped the work it was part of).
    bool interrupted = false;
    // The server's Retry-After in seconds (at most a day), -1 when it sent none.
    int retryAfterSeconds = -1;
    explicit operator bool() const { return ok; }
};

// A Retry-After value in seconds: a whole number of seconds or an HTTP date
// (seconds from `now`); at most a day, -1 when absent or unreadable.
int retryAfterSeconds(const QByteArray &value, const QDateTime &now);

class HttpClient : public QObject {
    Q_OBJECT
public:
    static constexpr int kDefaultTimeoutMs = 30000;
    // A host that has not taken the connection by then is not going to: a
    // dead host costs this long, not the whole time-out.
    static constexpr int kDefaultConnectTimeoutMs = 5000;
    static constexpr qint64 kDefaultMaxBodyBytes = 32 * 1024 * 1024;
    static constexpr qint64 kReadChunkBytes = 256 * 1024;

    explicit HttpClient(QObject *parent = nullptr);
    ~HttpClient() override;

    // Later requests go through the proxy once both server and port are set.
    void setProxyServer(const QString &server);
    void setProxyPort(int port);
    QString proxyServer() const { return proxyServer_; }
    int proxyPort() const { return proxyPort_; }

    bool busy() const { return !transfers_.empty(); }
    // Requests under way.
    int inFlight() const { return static_cast<int>(transfers_.size()); }

    // GET of an absolute http or https address; waits for the answer. Refused
    // while another request of this client is under way.
    HttpResult fetch(const QString &address);

    // Sends a GET and returns at once; `done` is called once with the result,
    // from the event loop (never from inside start). Any number of requests
    // may be under way; the caller bounds them. The number names the request
    // for abort().
    using Done = std::function<void(const HttpResult &)>;
    quint64 start(const QString &address, Done done);
    // Ends a request under way at once: its `done` is called before abort
    // returns, with an interrupted result saying `why`.
    void abort(quint64 request, const QString &why);
    void abortAll(const QString &why);

    // The longest a request may take in all, the longest it may wait for its
    // connection, and the largest body it accepts.
    void setTimeout(int milliseconds) { timeoutMs_ = milliseconds; }
    void setConnectTimeout(int milliseconds) { connectTimeoutMs_ = milliseconds; }
    void setMaxBodySize(qint64 bytes) { maxBodyBytes_ = bytes; }

    // The User-Agent header of later requests; empty keeps the network
    // library's own.
    void setUserAgent(const QString &agent) { userAgent_ = agent; }

private:
    struct Transfer;
    void applyProxy();
    void finish(Transfer *transfer);
    void failLater(const QString &error, Done done);

    QNetworkAccessManager manager_;
    QString proxyServer_;
    int proxyPort_ = 0;
    std::list<std::unique_ptr<Transfer>> transfers_;
    quint64 nextId_ = 1;
    int timeoutMs_ = kDefaultTimeoutMs;
    int connectTimeoutMs_ = kDefaultConnectTimeoutMs;
    qint64 maxBodyBytes_ = kDefaultMaxBodyBytes;
    QString userAgent_;
};

}  // namespace tarvex
