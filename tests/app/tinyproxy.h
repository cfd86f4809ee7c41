// A real HTTP proxy for the tests: Debian's tinyproxy on a free loopback
// port, with its own configuration and log in a temporary folder; stopped
// with the test. It names itself "tarvextest" in the Via header of every
// request it forwards, so a test can tell that a request went through it.
#pragma once

#include "test_support.h"

#include <QFile>
#include <QHostAddress>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <string>

namespace tqtest {

// A free loopback port (taken and released at once).
inline quint16 freePort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

class Tinyproxy {
public:
    // The installed program, or an empty text when the package is missing.
    static QString program() {
        for (const char *path : {"/usr/sbin/tinyproxy", "/usr/bin/tinyproxy"})
            if (QFile::exists(QString::fromLatin1(path)))
                return QString::fromLatin1(path);
        return QString();
    }

    ~Tinyproxy() {
        if (process_.state() != QProcess::NotRunning) {
            process_.terminate();
            if (!process_.waitForFinished(3000))
                process_.kill();
            process_.waitForFinished(3000);
        }
    }

    // False when tinyproxy is not installed or does not come up.
    bool start() {
        const QString path = program();
        if (path.isEmpty())
            return false;
        port_ = freePort();
        const std::string folder = dir_.str();
        const std::string config = dir_.write(
            "tinyproxy.conf",
            "Port " + std::to_string(port_) + "\n"
            "Listen 127.0.0.1\n"
            "Timeout 30\n"
            "MaxClients 10\n"
            "Allow 127.0.0.1\n"
            "LogFile \"" + folder + "/tinyproxy.log\"\n"
            "LogLevel Info\n"
            "PidFile \"" + folder + "/tinyproxy.pid\"\n"
            "ViaProxyName \"tarvextest\"\n");
        process_.setProcessChannelMode(QProcess::MergedChannels);
        process_.start(path, {QStringLiteral("-d"), QStringLiteral("-c"), QString::fromStdString(config)});
        if (!process_.waitForStarted(5000))
            return false;
        // Ready once it accepts connections.
        for (int attempt = 0; attempt < 50; ++attempt) {
            QTcpSocket socket;
            socket.connectToHost(QHostAddress::LocalHost, port_);
            if (socket.waitForConnected(100))
                return true;
            QThread::msleep(100);
        }
        return false;
    }

    quint16 port() const { return port_; }
    // What the proxy printed, for failure messages.
    QString output() { return QString::fromLocal8Bit(process_.readAll()); }
    // The proxy's log of the requests it handled.
    std::string log() const { return readFile(dir_.str() + "/tinyproxy.log"); }

private:
    TempDir dir_;
    QProcess process_;
    quint16 port_ = 0;
};

}  // namespace tqtest
