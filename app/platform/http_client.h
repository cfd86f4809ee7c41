// The program's HTTP client: plain GET requests that return the whole body as
// text, through an optional proxy. A fetch waits in a local event loop, so the
// windows stay responsive while it runs; busy() tells a caller (or a click
// handled meanwhile) that a request of this client has not finished. Every
// failure - no connection, an error status, a time-out, a body over the size
// limit, a busy client - comes back as a result the caller can test. An
// answer counts only when it arrived whole: a wait ended early (the program
// quitting) fails too. A body is read in pieces into a buffer that never grows
// past the size limit, and an answer that declares a larger length is refused
// before its body is read.
#pragma once

#include <QDateTime>
#include <QNetworkAccessManager>
#include <QObject>
#include <QString>

namespace tarvex {

struct HttpResult {
    bool ok = false;
    int status = 0;       // the HTTP status, 0 when no answer came
    QString body;         // the whole body when ok
    QString error;        // why it failed, empty when ok
    // The wait ended before the answer was complete (the program is quitting).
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
    static constexpr qint64 kDefaultMaxBodyBytes = 32 * 1024 * 1024;
    static constexpr qint64 kReadChunkBytes = 256 * 1024;

    explicit HttpClient(QObject *parent = nullptr);

    // Later requests go through the proxy once both server and port are set.
    void setProxyServer(const QString &server);
    void setProxyPort(int port);
    QString proxyServer() const { return proxyServer_; }
    int proxyPort() const { return proxyPort_; }

    bool busy() const { return busy_; }

    // GET of an absolute http or https address.
    HttpResult fetch(const QString &address);

    // The longest a fetch may take in all, and the largest body it accepts.
    void setTimeout(int milliseconds) { timeoutMs_ = milliseconds; }
    void setMaxBodySize(qint64 bytes) { maxBodyBytes_ = bytes; }

    // The User-Agent header of later requests; empty keeps the network
    // library's own.
    void setUserAgent(const QString &agent) { userAgent_ = agent; }

private:
    void applyProxy();

    QNetworkAccessManager manager_;
    QString proxyServer_;
    int proxyPort_ = 0;
    bool busy_ = false;
    int timeoutMs_ = kDefaultTimeoutMs;
    qint64 maxBodyBytes_ = kDefaultMaxBodyBytes;
    QString userAgent_;
};

}  // namespace tarvex
