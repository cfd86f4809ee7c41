// What the market data tests share: a program folder of their own, the
// settings in memory pointed at local test servers, recorded service answers
// from the shared data folder, and a real HTTP proxy (tinyproxy) on loopback.
#pragma once

#include "core/program_folder.h"
#include "core/share_lists.h"
#include "files/app_settings.h"
#include "market/refresh_timer.h"
#include "test_http_server.h"
#include "test_support.h"
#include "tinyproxy.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <gtest/gtest.h>
#include <fstream>

namespace tqtest {

inline QString qs(const std::string &text) { return QString::fromStdString(text); }

// The bytes of a shared data file (empty when absent).
inline QByteArray sharedBytes(const std::string &relative) {
    QFile file(QString::fromStdString((sharedData() / relative).string()));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline QByteArray fileBytes(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class MarketTest : public ::testing::Test {
protected:
    void SetUp() override {
        previousFolder_ = QDir::currentPath();
        tarvex::setProgramFolder(qs(home_.str()));
        QDir::setCurrent(qs(home_.str()));
        tarvex::appSettings() = tarvex::AppSettings{};
        tarvex::appSettings().path = inHome("brenvik.ini");
        tarvex::appSettings().protocol = tarvex::QuoteProtocol::Classic;
        ASSERT_TRUE(server_.start());
        pointHostsAt(server_);
        tarvex::SymbolList.clear();
        tarvex::CompanyList.clear();
        tarvex::RefreshCountdown = 1;
        QLocale::setDefault(QLocale::c());
    }
    void TearDown() override {
        QLocale::setDefault(QLocale::system());
        QDir::setCurrent(previousFolder_);
    }

    static void pointHostsAt(const TestHttpServer &server) {
        tarvex::ServiceHosts &hosts = tarvex::appSettings().hosts;
        const QString host = QStringLiteral("127.0.0.1:%1").arg(server.port());
        hosts.chart = hosts.tableFr = hosts.tableUk = host;
        hosts.quote = hosts.quoteFr = hosts.quoteDe = host;
        hosts.update = host;
        hosts.api = server.baseUrl();
    }

    QString inHome(const QString &name) const { return QDir(qs(home_.str())).filePath(name); }
    QString write(const std::string &name, const std::string &contents) {
        return qs(home_.write(name, contents));
    }

    TempDir home_;
    TestHttpServer server_;
    QString previousFolder_;
};

}  // namespace tqtest
