// The program's own settings: proxy use, proxy server and port, and the default
// symbol file. They are read from the settings file once at start-up and stay
// as read for the whole run; the settings window writes the file, and its
// changes count from the next start.
#pragma once

#include <QString>
#include <cstdint>

namespace tarvex {

class HttpClient;

struct AppSettings {
    QString path;               // the settings file
    int16_t proxyOn = 0;        // on only when stored as exactly 1
    QString proxyServer;
    QString proxyPort;          // as typed
    QString defaultSymbolFile;
};

// The settings in memory.
AppSettings &appSettings();

// Reads the settings file named by appSettings().path into memory and, when
// the proxy is on, gives it to the quote client and then the download client.
void ReadAppSettings(HttpClient &quoteClient, HttpClient &downloadClient);

// Gives the client the proxy port and server. A port text that is not a port
// number leaves the client's proxy as it was; false then.
bool applyProxy(HttpClient &client, const QString &server, const QString &portText);

}  // namespace tarvex
